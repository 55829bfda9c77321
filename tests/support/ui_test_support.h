// Helpers for tests that drive the real forms: the application object,
// scripted answers to modal forms, typing; the plain helpers they share with
// the store tests come along.
#pragma once

#include <QPoint>
#include <QString>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "support/cp932.h"
#include "support/files.h"
#include "support/temp_dir.h"
#include "ui/platform/form.h"
#include "ui/platform/test_seams.h"
#include "ui/qt/qt_face.h"

class QWidget;

namespace velkora::test {

// Answers each modal form shown while it lives with the next action, in
// order. A form shown with no action left fails the test and is closed.
class modal_script {
 public:
  using action = std::function<void(form&)>;
  explicit modal_script(std::vector<action> actions);
  ~modal_script();
  modal_script(const modal_script&) = delete;
  modal_script& operator=(const modal_script&) = delete;

  int shown() const { return shown_; }
  bool all_used() const { return actions_.empty(); }

 private:
  std::deque<action> actions_;
  int shown_ = 0;
  modal_stand_in old_;
};

// Types text into a widget as key events carrying the text (any script).
void type_text(QWidget* widget, const QString& text);
// Presses and releases a key on the widget.
void press_key(QWidget* widget, int key, Qt::KeyboardModifiers mods = Qt::NoModifier);
// Left-button press at a point of the widget, optional drag, release.
void mouse_press(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers mods = Qt::NoModifier);
void mouse_move(QWidget* widget, QPoint to, Qt::MouseButtons held);
void mouse_release(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton);
// Makes the window the application's active one at once, as a user's
// click would, so that its shortcuts and focus apply from the next event.
void make_active(QWidget* window);

// Prompt actions: type the text then press Enter (with modifiers), press
// cancel_button, close the window.
modal_script::action enter_phrase(const QString& phrase, Qt::KeyboardModifiers mods = Qt::NoModifier);
modal_script::action press_cancel();
modal_script::action close_window();

// A case description made into a test name (letters and digits, '_' else).
std::string test_name(const char* description);

// CP932 bytes of a text, by the iconv oracle.
inline std::string cp932(const QString& text) { return cp932(text.toStdString()); }

}  // namespace velkora::test
