// The controls the forms place: labels, buttons and edits, each a child
// window of the Windows API. Positions are design pixels (96 dpi), scaled by
// the dpi of the window the control lives on; the control keeps its design
// rectangle and is placed anew when the window moves to a screen of another
// dpi.
//
// A widget belongs to its parent, as a Qt widget does: the parent deletes
// the children it still has when it goes, and a child deleted earlier leaves
// its parent's list. The make_* functions return such parent-owned
// controls. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/geometry.h"

struct HWND__;

namespace velkora {

using window_handle = HWND__*;

// A design length or rectangle in pixels at dpi (rounded to nearest).
int scale_design(int length, int dpi);
design_rect scale_design(design_rect rect, int dpi);
// Pixels at dpi as design pixels.
int unscale_design(int pixels, int dpi);

class widget {
 public:
  virtual ~widget();
  widget(const widget&) = delete;
  widget& operator=(const widget&) = delete;

  window_handle handle() const { return handle_; }
  widget* parent() const { return parent_; }
  // The dpi of the screen the window is on (96 before it has a window).
  int dpi() const;

 protected:
  // A top-level window passes no parent: it owns itself.
  explicit widget(widget* parent);
  // Takes the window made for this widget and places it at rect.
  void adopt(window_handle handle, design_rect rect);
  // A notification (BN_CLICKED, EN_CHANGE...) from the control to its parent.
  virtual void command(unsigned code) { (void)code; }
  // The window's dpi changed: the widget sets its font and place again.
  virtual void dpi_changed();
  // A control's own messages before its class sees them; true when the
  // message is taken (result in result).
  virtual bool filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result);

 private:
  friend struct widget_access;
  widget* parent_;
  std::vector<widget*> children_;
  window_handle handle_ = nullptr;
  design_rect design_{};
};

// Relative to the parent's client area; a top-level window's client area
// size at 0, 0.
design_rect bounds(const widget& w);
void set_bounds(widget& w, design_rect rect);
void set_focus(widget& w);
// Tab moves through the widgets in this order (and Shift+Tab back); other
// controls that take the focus follow them.
void set_tab_order(std::initializer_list<widget*> order);

class label : public widget {
 public:
  label(widget* parent, std::string_view text, design_rect rect, bool auto_size);
  void set_caption(std::string_view text);

 private:
  void fit();
  void dpi_changed() override;
  bool auto_size_;
};

// Sized to its text, placed at left, top.
label* make_label(widget* parent, std::string_view text, int left, int top);
// Placed without measuring; the text starts at the top left.
label* make_fixed_label(widget* parent, std::string_view text, design_rect rect);
void set_label_text(label& l, std::string_view text);

// A push button that is never a default button: a focused button takes
// Enter and Space as a click, and Alt with the letter after '&' in its text
// clicks it from anywhere in its window.
class button : public widget {
 public:
  button(widget* parent, std::string_view text, design_rect rect, std::function<void()> on_click);
  void click();

 private:
  void command(unsigned code) override;
  std::function<void()> on_click_;
};

button* make_button(widget* parent, std::string_view text, design_rect rect, std::function<void()> on_click);

// A one-line edit box. Masked, it shows a dot per character and the input
// method stays usable.
class edit : public widget {
 public:
  edit(widget* parent, design_rect rect);
  std::function<void()> on_enter;

 private:
  bool filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;
};

edit* make_edit(widget* parent, design_rect rect);
std::string edit_text(const edit& e);
// Clears the edited mark.
void set_edit_text(edit& e, std::string_view text);
// The user typed since the text was last set.
bool edit_modified(const edit& e);
void set_masked(edit& e, bool masked);
// Dots for a pass phrase; the input method stays usable.
void mask_phrase(edit& e);
bool is_masked(const edit& e);
void clear_edit(edit& e);
// Enter or keypad Enter in the edit, with any modifier, is handed to fn and
// goes no further.
void on_enter(edit& e, std::function<void()> fn);

}  // namespace velkora
