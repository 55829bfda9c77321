// The top-level windows of ui/platform/form.h and main_window.h as the Win32
// face makes them: windows of the face's own class that call back the
// vocabulary's form and main_window. The face's own header: the forms cannot
// include it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/platform/form.h"
#include "ui/platform/main_window.h"
#include "ui/win32/win32_controls.h"

struct HMENU__;

namespace velkora {

// What form_window and main_frame share: caption, outer size, resize.
class top_window : public window_object {
 public:
  ~top_window() override;
  void set_caption(std::string_view text);
  std::string caption() const;
  void set_outer_size(int width, int height);
  void move_outer(int left, int top);
  design_rect outer_rect() const;
  // In the desktop's own pixels, so that it lands over other whatever the
  // dpi of each one's screen.
  void move_outer_over(const top_window& other, int dx, int dy);

 protected:
  explicit top_window(window_object* owner);
  // The window's messages; true when taken (result in result).
  virtual bool message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result);
  // The client area changed size.
  virtual void resized() {}

 private:
  friend struct top_window_access;
  int outer_width_ = 0, outer_height_ = 0;
};

class form_window : public top_window {
 public:
  form_window(form& owner_form, widget* owner);

  form& owner() const { return owner_; }
  void move_outer_over(const widget& other, int dx, int dy);
  void set_modal_result(int result);
  int modal_result() const { return modal_result_; }
  int show_modal();
  void centre_on_desktop();
  void when_on_screen(std::function<void()> fn);
  void set_cancel_button(button& cancel) { cancel_button_ = &cancel; }
  button* cancel_button() const { return cancel_button_; }

 protected:
  bool message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;
  void resized() override;

 private:
  void run_on_screen();
  form& owner_;
  int modal_result_ = mr_none;
  button* cancel_button_ = nullptr;
  bool painted_ = false;
  std::vector<std::function<void()>> on_screen_;
};

class menu {
 public:
  explicit menu(HMENU__* handle) : handle_(handle) {}
  HMENU__* handle() const { return handle_; }

 private:
  HMENU__* handle_;
};

class menu_bar : public menu {
 public:
  using menu::menu;
};

class menu_item {
 public:
  menu_item(HMENU__* owner, unsigned id) : owner_(owner), id_(id) {}
  HMENU__* owner() const { return owner_; }
  unsigned id() const { return id_; }

 private:
  HMENU__* owner_;
  unsigned id_;
};

void set_item_caption(menu_item& item, std::string_view caption);
void set_item_enabled(menu_item& item, bool enabled);

// The main window's window; its client area starts below the menu bar.
class main_frame : public top_window {
 public:
  explicit main_frame(main_window& owner);
  ~main_frame() override;

  main_window& owner() const { return owner_; }
  // The owner itself: its client area starts below the menu bar.
  widget* client();
  menu_bar* main_menu();
  menu* add_menu(std::string_view caption);
  menu_item* add_item(menu* m, std::string_view caption, std::function<void()> fn);
  menu_item* add_top_item(std::string_view caption, std::function<void()> fn);
  void show_window();
  void build_after_first_window(std::function<void()> fn);
  void finish_build();
  void add_shortcut(char letter, std::function<void()> fn);
  void close_window();
  // Runs the shortcut of Ctrl with the virtual key; false when it has none.
  bool run_shortcut(unsigned key);

 protected:
  bool message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) override;
  void resized() override;

 private:
  struct menus;
  main_window& owner_;
  std::unique_ptr<menus> menus_;
  std::function<void()> pending_build_;
  std::function<void()> shortcuts_[26];  // Ctrl+A to Ctrl+Z
};

// The Win32 windows of the forms, for the face and its tests.
inline form_window& win32_window(const form& f) { return f.face_window(); }
inline main_frame& win32_window(const main_window& w) { return w.face_window(); }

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

}  // namespace velkora
