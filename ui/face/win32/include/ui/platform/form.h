// The top-level windows: the modal form every dialog derives from and the
// main window with its menu bar. Both have a caption bar with system menu,
// minimise, maximise and close boxes, a sizing frame, the button-face
// background and the form font.
//
// A form is created for one use, shown with show_modal() and destroyed by its
// owner afterwards. Its modal result is mr_ok for an OK path, mr_cancel for a
// cancel button and mr_closed when the window was closed any other way (the
// close box, Alt+F4, the system menu). Escape clicks the cancel button, if
// the form names one. No button is a default button: Enter clicks only the
// button that has the focus. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/controls.h"
#include "ui/platform/modal.h"

struct HMENU__;

namespace velkora {

// What form and main_window share: caption, outer size, resize event.
class top_window : public widget {
 public:
  ~top_window() override;
  void set_caption(std::string_view text);
  std::string caption() const;
  // Outer size (frame included) in design pixels.
  void set_outer_size(int width, int height);
  // Places the frame's top left corner on the desktop, in design pixels.
  void move_outer(int left, int top);
  // The frame on the desktop, in design pixels.
  design_rect outer_rect() const;
  // Places the frame's top left dx, dy design pixels of other's scale right
  // of and below other's frame's top left: in the desktop's own pixels, so
  // that it lands over other whatever the dpi of each one's screen.
  void move_outer_over(const top_window& other, int dx, int dy);
  // Called when the client area changes size.
  std::function<void()> on_resize;

 protected:
  explicit top_window(widget* owner);
  // The window's messages; true when taken (result in result).
  virtual bool message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result);

 private:
  friend struct top_window_access;
  int outer_width_ = 0, outer_height_ = 0;
};

class form : public top_window {
 public:
  explicit form(widget* owner);

  // Records the result and ends the modal loop (hides the form).
  void set_modal_result(int result);
  int modal_result() const { return modal_result_; }
  // Shows the form modally, the owner disabled, and returns its modal result
  // (never mr_none).
  int show_modal();
  void centre_on_desktop();
  // Runs fn once the form is on screen (at once when it already is).
  void when_on_screen(std::function<void()> fn);
  // Escape clicks it, wherever the focus is in the form.
  void set_cancel_button(button& cancel) { cancel_button_ = &cancel; }
  button* cancel_button() const { return cancel_button_; }

 protected:
  bool message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;

 private:
  void run_on_screen();
  int modal_result_ = mr_none;
  button* cancel_button_ = nullptr;
  bool painted_ = false;
  std::vector<std::function<void()>> on_screen_;
};

// A pull-down menu of the menu bar.
class menu {
 public:
  explicit menu(HMENU__* handle) : handle_(handle) {}
  HMENU__* handle() const { return handle_; }

 private:
  HMENU__* handle_;
};

// One command on a menu or right on the menu bar.
class menu_item {
 public:
  menu_item(HMENU__* owner, unsigned id) : owner_(owner), id_(id) {}
  HMENU__* owner() const { return owner_; }
  unsigned id() const { return id_; }

 private:
  HMENU__* owner_;
  unsigned id_;
};

using menu_bar = menu;

void set_item_caption(menu_item& item, std::string_view caption);
void set_item_enabled(menu_item& item, bool enabled);

class main_window : public top_window {
 public:
  main_window();
  ~main_window() override;

  // The widget below the menu bar: the window itself, whose client area
  // starts there.
  widget* make_client() { return this; }
  // The menu bar.
  menu_bar* main_menu();

  // A pull-down menu on the menu bar; captions may carry '&' access keys.
  menu* add_menu(std::string_view caption);
  menu_item* add_item(menu* m, std::string_view caption, std::function<void()> fn);
  // An item right on the menu bar.
  menu_item* add_top_item(std::string_view caption, std::function<void()> fn);

  // False keeps the window open; otherwise the window closes and the
  // message loop ends.
  std::function<bool()> on_close_query;
  // The user's session is ending (log-off, shut-down): a short text saying
  // what would be lost holds it up, shown by the system beside the
  // program's name, where the user chooses to wait or to end it anyway;
  // empty lets it end. It asks nothing itself.
  std::function<std::string()> on_session_end_query;

  void show_window();
  // Runs fn once a form this window owns (the first prompt) has painted, or
  // at the latest when that form hides; finish_build runs it now if none did.
  void build_after_first_window(std::function<void()> fn);
  void finish_build();

 protected:
  bool message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;

 private:
  struct menus;
  std::unique_ptr<menus> menus_;
  std::function<void()> pending_build_;
};

// The face's font for forms and controls: the family chosen and its pixel
// size at 96 dpi.
struct font_choice {
  std::string family;  // UTF-8; empty when the system picks a Japanese face
  int pixel_size;
};
// "ＭＳ Ｐゴシック" at 12 pixels when installed, else the system's Japanese
// UI font, always with the Shift-JIS character set so kana and kanji have
// glyphs.
font_choice form_font();

// Test seam: while a stand-in is installed, show_modal() shows the form
// without a loop of its own and calls the stand-in, which drives the form
// like a user; show_modal() then returns the result the form holds,
// mr_closed if none was set. Returns the previous stand-in.
using modal_stand_in = std::function<void(form&)>;
modal_stand_in set_modal_stand_in(modal_stand_in stand_in);

}  // namespace velkora
