// Helpers for tests that drive the real forms: the application object, a
// fresh working directory, scripted answers to modal forms, typing.
#pragma once

#include <QPoint>
#include <QString>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ui/platform/form.h"

class QWidget;

namespace velkora::test {

// A fresh temporary directory made current for the object's life; the old
// current directory comes back and the directory is removed afterwards.
class temp_cwd {
 public:
  temp_cwd();
  ~temp_cwd();
  temp_cwd(const temp_cwd&) = delete;
  temp_cwd& operator=(const temp_cwd&) = delete;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path old_, dir_;
};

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

// Prompt actions: type the text then press Enter (with modifiers), press
// cancel_button, close the window.
modal_script::action enter_phrase(const QString& phrase, Qt::KeyboardModifiers mods = Qt::NoModifier);
modal_script::action press_cancel();
modal_script::action close_window();

// A case description made into a test name (letters and digits, '_' else).
std::string test_name(const char* description);

// Writes bytes to a file, replacing what it held.
void write_file(const std::string& name, const std::string& bytes);

}  // namespace velkora::test
