// What tests use to run the real code paths that ask the user: message
// boxes, modal forms and file dialogs answered by the test, the clipboard's
// time run out. Declared once, implemented by each face. Main thread only.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/platform/file_dialogs.h"
#include "ui/platform/form.h"

namespace velkora {

// The message boxes of dialogs.h: message = one OK button, no icon;
// ok_cancel = OK and キャンセル, OK the default; ok_cancel_risky the same
// with キャンセル the default; exception = the error icon and one OK.
enum class box_kind { message, ok_cancel, ok_cancel_risky, exception };

struct asked_box {
  box_kind kind;
  std::string text;  // UTF-8, as the box shows them
  std::string caption;
};

// While one lives, boxes are built as usual but not shown; each is recorded
// and answered from the queue (OK when the queue is empty).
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

// While a stand-in is installed, show_modal() shows the form without a loop
// of its own and calls the stand-in, which drives the form like a user;
// show_modal() then returns the result the form holds, mr_closed if none was
// set. Returns the previous stand-in.
using modal_stand_in = std::function<void(form&)>;
modal_stand_in set_modal_stand_in(modal_stand_in stand_in);

// While installed, file_dialog::execute() calls the stand-in instead of
// showing a dialog and returns what it returns (it may also change the
// current directory, as a real dialog may). Returns the previous stand-in.
using file_dialog_stand_in = std::function<std::string(file_dialog_kind)>;
file_dialog_stand_in set_file_dialog_stand_in(file_dialog_stand_in stand_in);

// The clipboard's current text as UTF-8; empty when it has none.
std::string clipboard_text();
// Values put on the clipboard from now on are taken off after the given
// time instead of clipboard_forget_delay. Returns the previous one.
std::chrono::milliseconds set_clipboard_forget_delay(std::chrono::milliseconds delay);
// The time left before the last value put there is taken off; nothing when
// no value is waiting.
std::optional<std::chrono::milliseconds> clipboard_time_left();
// Ends the wait now, as if the time were up (nothing when no value is
// waiting).
void run_out_clipboard_time();
// The clipboard's clock moves on by the time given: the watch's tick runs
// once with the seconds then left, or the wait ends when none are.
void advance_clipboard_time(std::chrono::milliseconds by);

// Runs the idle watch's action now, as if its time were up (nothing when no
// watch is set).
void run_out_idle_time();
// Runs the session watch's action, as if the session had been locked.
void signal_session_lock();

}  // namespace velkora
