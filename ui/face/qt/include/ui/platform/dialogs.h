// Message boxes: ShowMessage, the application's MessageBox and its display of
// an exception. All three are modal, centred on the screen and carry the
// application title as caption unless a caption is given. Main thread only.
//
// Test seam: while a box_answers object lives, boxes are built as usual but
// not shown; each is recorded and answered from the queue (OK when the queue
// is empty), so tests run the real code path that asks.
#pragma once

#include <QString>
#include <deque>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

class QMessageBox;

namespace velkora {

// The program file's name without folder, cut at its first full stop, every
// letter after the first in lower case ("VELKORA.bin" -> "Velkora").
QString title_from_program_path(const QString& path);
// title_from_program_path of the running program's file.
QString application_title();

// The text with a full stop appended when its last character sorts after
// '.' (an empty text stays empty).
QString exception_text(const QString& what);

// ok_cancel_risky is an OK/Cancel question whose OK may cost the user
// something (a book anyone can open, entries replaced, changes dropped).
enum class box_kind { message, ok_cancel, ok_cancel_risky, exception };

// Whether OK of a question may cost the user something: then Enter answers
// Cancel and keeps what is.
enum class question { plain, risky };

// The box as shown: message = one OK button, no icon; ok_cancel = OK and
// "キャンセル", OK the default; ok_cancel_risky the same with キャンセル the
// default; exception = error icon and one OK. Escape answers キャンセル where
// there is one.
std::unique_ptr<QMessageBox> make_box(box_kind kind, const QString& text, const QString& caption);

// The forms' texts are UTF-8.
// One OK button, the application title as caption.
void ShowMessage(std::string_view text);
// OK and Cancel, no icon, OK the default unless the question is risky; the
// application title as caption when none is given. True when the answer is
// OK.
bool MessageBox(std::string_view text, std::string_view caption = {}, question q = question::plain);
// exception_text(what) with the error icon; returns when acknowledged.
void ShowException(std::string_view what);
void ShowException(const std::exception& error);  // what() as CP932

struct asked_box {
  box_kind kind;
  QString text;
  QString caption;
};

class box_answers {
 public:
  box_answers();
  ~box_answers();
  Q_DISABLE_COPY(box_answers)

  void then_answer(bool ok) { answers.push_back(ok); }

  std::deque<bool> answers;      // front answers the next box
  std::vector<asked_box> asked;  // every box, in order
};

}  // namespace velkora
