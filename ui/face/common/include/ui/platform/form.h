// The modal form every dialog derives from.
//
// A form is created for one use, shown with show_modal() and destroyed by its
// owner afterwards. Its modal result is mr_ok for an OK path, mr_cancel for a
// cancel button and mr_closed when the window was closed any other way (the
// close box, Alt+F4, the system menu, the platform's close). Escape clicks
// the cancel button, if the form names one; a form without one ignores
// Escape. No button is a default button: Enter clicks only the button that
// has the focus, so from an edit a form confirms only where its own key
// handler says so.
//
// Every form has a caption bar with system menu, minimise, maximise and
// close boxes, a sizing frame, the button-face background and the form font
// ("ＭＳ Ｐゴシック" at 12 pixels, or the nearest the system has). Main thread
// only.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/platform/controls.h"
#include "ui/platform/geometry.h"
#include "ui/platform/modal.h"

namespace velkora {

// The face's window of a form.
class form_window;

class form : public widget {
 public:
  explicit form(widget* owner);
  ~form() override;

  void set_caption(std::string_view text);
  // The outer size (frame included where the platform reports one) in
  // design pixels.
  void set_outer_size(int width, int height);
  // Places the frame's top left on the desktop.
  void move_outer(int left, int top);
  // Places the frame's top left dx, dy design pixels of other's scale right
  // of and below the frame of other (a form or the main window): one
  // coordinate space, whatever the dpi of each window's screen.
  void move_outer_over(const widget& other, int dx, int dy);
  // Centres the frame on the desktop.
  void centre_on_desktop();

  // Shows the form modally, its owner disabled, and returns its modal result
  // (never mr_none).
  int show_modal();
  // Records the result and ends the modal loop (hides the form).
  void set_modal_result(int result);
  int modal_result() const;

  // Escape clicks it, wherever the focus is in the form.
  void set_cancel_button(button& cancel);

  // Runs the action once the window is on screen (before its first paint;
  // at once when it already is), or at the latest when it hides.
  void when_on_screen(std::function<void()> action);

  // Called whenever the client area changes size.
  std::function<void()> on_resize;

  // For the face.
  form_window& face_window() const { return *window_; }

 private:
  std::unique_ptr<form_window> window_;
};

// The forms now in show_modal(), outermost first.
std::vector<form*> modal_forms();
// Gives each of them the result (innermost first); their loops end as the
// caller returns to them.
void end_modal_forms(int result);

}  // namespace velkora
