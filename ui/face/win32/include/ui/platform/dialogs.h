// Message boxes: ShowMessage, the application's MessageBox and its display of
// an exception, as the system's MessageBoxW. All three are modal to the
// program (task modal), centred on the screen and carry the application
// title as caption unless a caption is given. The buttons are the system's
// own, named in its display language. Main thread only.
//
// Test seam: while a box_answers object lives, no box is shown; each is
// recorded and answered from the queue (OK when the queue is empty), so
// tests run the real code path that asks.
#pragma once

#include <deque>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

// <windows.h> maps MessageBox to MessageBoxW; here it is ours.
#undef MessageBox

namespace velkora {

// The program file's name without folder, cut at its first full stop, every
// letter after the first in lower case ("C:\\x\\VELKORA.EXE" -> "Velkora").
// Both '\\' and '/' end a folder name.
std::string title_from_program_path(std::string_view path);
// title_from_program_path of the running program's file.
std::string application_title();

// The text with a full stop appended when its last character sorts after
// '.' (an empty text stays empty).
std::string exception_text(std::string_view what);

// ok_cancel_risky is an OK/Cancel question whose OK may cost the user
// something (a book anyone can open, entries replaced, changes dropped).
enum class box_kind { message, ok_cancel, ok_cancel_risky, exception };

// Whether OK of a question may cost the user something: then Enter answers
// Cancel and keeps what is.
enum class question { plain, risky };

// The MessageBoxW style of each kind: message = MB_OK, no icon; ok_cancel =
// MB_OKCANCEL, OK the default; ok_cancel_risky the same with Cancel the
// default; exception = MB_OK with the error icon.
unsigned box_style(box_kind kind);

// One OK button, the application title as caption.
void ShowMessage(std::string_view text);
// OK and Cancel, no icon, OK the default unless the question is risky. True
// when the answer is OK.
bool MessageBox(std::string_view text, std::string_view caption = {}, question q = question::plain);
// exception_text(what) with the error icon; returns when acknowledged.
void ShowException(std::string_view what);
void ShowException(const std::exception& error);  // what() as CP932

struct asked_box {
  box_kind kind;
  std::string text;
  std::string caption;
};

class box_answers {
 public:
  box_answers();
  ~box_answers();
  box_answers(const box_answers&) = delete;
  box_answers& operator=(const box_answers&) = delete;

  void then_answer(bool ok) { answers.push_back(ok); }

  std::deque<bool> answers;      // front answers the next box
  std::vector<asked_box> asked;  // every box, in order
};

}  // namespace velkora
