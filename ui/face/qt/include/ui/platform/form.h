// The modal form every dialog derives from, and the look every window shares.
//
// A form is created for one use, shown with show_modal() and destroyed by its
// owner afterwards. Its modal result is 1 for an OK path, -1 for a cancel
// button and 2 when the window was closed any other way (the close box,
// Alt+F4, QDialog::reject()). Escape clicks the cancel button, if the form
// names one. No button is a default button: Enter clicks only the button
// that has the focus, so from an edit a form confirms only where its own key
// handler says so. Main thread only.
#pragma once

#include <QDialog>
#include <QFont>
#include <functional>
#include <string_view>

#include "ui/platform/geometry.h"
#include "ui/platform/modal.h"

class QKeyEvent;
class QCloseEvent;
class QPushButton;

namespace velkora {

class form : public QDialog {
  Q_OBJECT
 public:
  explicit form(QWidget* owner);

  // Records the result and ends the modal loop (hides the form).
  void set_modal_result(int result);
  int modal_result() const { return modal_result_; }

  // Shows the form modally and returns its modal result (never mr_none).
  int show_modal();

  // Places the form by its outer size (frame included where the platform
  // reports a frame) in pixels at 96 dpi.
  void set_outer_geometry(int left, int top, int width, int height);
  void set_outer_size(int width, int height);
  // Moves the outer rectangle's top left.
  void move_outer(int left, int top) { move(left, top); }
  // Moves the outer rectangle's top left to dx, dy right of and below
  // other's (Qt's desktop coordinates are one space at every scale).
  void move_outer_over(const QWidget& other, int dx, int dy) { move(other.x() + dx, other.y() + dy); }
  // Centres the form's outer rectangle on the desktop.
  void centre_on_desktop();
  void set_caption(std::string_view text);
  // Escape clicks it, wherever the focus is in the form.
  void set_cancel_button(QPushButton& cancel) { cancel_button_ = &cancel; }

  // Runs the action once the window is on screen (before its first paint),
  // or at the latest when it hides.
  void when_on_screen(std::function<void()> action);

  // Called whenever the client area changes size.
  std::function<void()> on_resize;

  void reject() override;  // the platform's close: result 2

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;  // buttons lose any default role
  void resizeEvent(QResizeEvent* event) override;

 private:
  int modal_result_ = mr_none;
  QPushButton* cancel_button_ = nullptr;
  int outer_width_ = 0, outer_height_ = 0;
};

// Button-face colour, the form font and the default frame (sizeable, system
// menu, minimise, maximise, close box) for any top-level window.
void apply_form_look(QWidget* window);

// "ＭＳ Ｐゴシック" at 12 pixels; call install_form_font() first.
QFont form_font();

// Maps "ＭＳ Ｐゴシック" to IPA P Gothic and makes the form font the
// application font. Call once after the QApplication exists.
void install_form_font();

// Outer size of a top-level window where known, else its size.
QSize outer_size(const QWidget* window);

// Sizes a top-level window by its outer size, now and again when it is first
// shown, because a platform reports the frame only once the window exists.
void set_outer_size(QWidget* window, QSize outer);

// Test seam: while a stand-in is installed, show_modal() shows the form
// without a nested loop and calls the stand-in, which drives the form like a
// user (key events, clicks, close()); show_modal() then returns the result the
// form holds, 2 if none was set. Returns the previous stand-in.
using modal_stand_in = std::function<void(form&)>;
modal_stand_in set_modal_stand_in(modal_stand_in stand_in);

}  // namespace velkora
