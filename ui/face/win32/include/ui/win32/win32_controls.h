// The controls of ui/platform/controls.h as the Win32 face makes them: each
// a child window of the Windows API, kept by a window_object. The face's own
// header: the forms cannot include it.
//
// A window_object belongs to its parent, as a Qt widget does: the parent
// deletes the children it still has when it goes, and a child deleted
// earlier leaves its parent's list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/controls.h"

struct HWND__;

namespace velkora {

using window_handle = HWND__*;

// A design length or rectangle in pixels at dpi (rounded to nearest).
int scale_design(int length, int dpi);
design_rect scale_design(design_rect rect, int dpi);
// Pixels at dpi as design pixels.
int unscale_design(int pixels, int dpi);

// A window of the face: a control or a top-level window.
class window_object {
 public:
  virtual ~window_object();
  window_object(const window_object&) = delete;
  window_object& operator=(const window_object&) = delete;

  window_handle handle() const { return handle_; }
  window_object* parent() const { return parent_; }
  // The dpi of the screen the window is on (96 before it has a window).
  int dpi() const;

 protected:
  // A top-level window passes no parent: it owns itself.
  explicit window_object(window_object* parent);
  // Takes the window made for this object and places it at rect.
  void adopt(window_handle handle, design_rect rect);
  // A notification (BN_CLICKED, EN_CHANGE...) from the control to its parent.
  virtual void command(unsigned code) { (void)code; }
  // The window's dpi changed: the object sets its font and place again.
  virtual void dpi_changed();
  // A control's own messages before its class sees them; true when the
  // message is taken (result in result).
  virtual bool filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result);

 private:
  friend struct window_access;
  window_object* parent_;
  std::vector<window_object*> children_;
  window_handle handle_ = nullptr;
  design_rect design_{};
};

// The window of a form, the main window or a control; the window of a
// parent or owner (null stays null).
window_object* win32_object(control_ref c);
window_object* win32_parent(widget* w);

// bounds and set_bounds of ui/platform/controls.h, for the face's windows.
design_rect bounds(const window_object& w);
void set_bounds(window_object& w, design_rect rect);

class label : public window_object {
 public:
  label(window_object* parent, std::string_view text, design_rect rect, bool auto_size);
  void set_caption(std::string_view text);

 private:
  void fit();
  void dpi_changed() override;
  bool auto_size_;
};

class button : public window_object {
 public:
  button(window_object* parent, std::string_view text, design_rect rect, std::function<void()> on_click);
  void click();

 private:
  void command(unsigned code) override;
  std::function<void()> on_click_;
};

class check_box : public window_object {
 public:
  check_box(window_object* parent, std::string_view text, design_rect rect, bool checked);
};

// Masked, it shows a dot per character and the input method stays usable.
class edit : public window_object {
 public:
  edit(window_object* parent, design_rect rect);
  std::function<void()> on_enter;
  std::function<void()> on_escape;
  std::function<void()> on_change;

 private:
  void command(unsigned code) override;
  bool filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;
};

bool is_masked(const edit& e);

// A drop-down list (CBS_DROPDOWNLIST): nothing typed, one text chosen.
class choice_box : public window_object {
 public:
  choice_box(window_object* parent, design_rect rect);
  std::function<void()> on_choice;

 private:
  void command(unsigned code) override;
};

// A list view in report mode with check boxes. The face toggles a box
// itself, on a click on it or Space, so that it knows each toggle without
// the notifications that go to the parent.
class check_list : public window_object {
 public:
  check_list(window_object* parent, design_rect rect, std::vector<int> widths);
  // Checks or unchecks the row as the user would, running on_check.
  void toggle(int row);
  std::function<void()> on_check;

 private:
  bool filter(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;
  void dpi_changed() override;
  void set_widths();
  std::vector<int> widths_;  // design pixels
};

}  // namespace velkora
