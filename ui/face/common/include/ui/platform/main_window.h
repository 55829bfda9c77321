// The main window every program has one of: a menu bar, a client area below
// it, a question before it closes. The same frame, background and font as a
// form (form.h). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "ui/platform/controls.h"
#include "ui/platform/geometry.h"

namespace velkora {

class menu_bar;
// A pull-down menu of the menu bar.
class menu;
// One command on a menu or right on the menu bar.
class menu_item;

// The face's window of the main window.
class main_frame;

class main_window : public widget {
 public:
  main_window();
  ~main_window() override;

  void set_caption(std::string_view text);
  // The outer size (frame included where the platform reports one) in
  // design pixels.
  void set_outer_size(int width, int height);
  // The frame's rectangle on the desktop.
  design_rect outer_rect() const;

  menu_bar* main_menu();
  // A pull-down menu on the menu bar, an item on it, an item right on the
  // bar. Captions may carry '&' access keys.
  menu* add_menu(std::string_view caption);
  menu_item* add_item(menu* m, std::string_view caption, std::function<void()> on_click);
  menu_item* add_top_item(std::string_view caption, std::function<void()> on_click);

  // Ctrl with the letter ('A' to 'Z') runs the action while the focus is
  // anywhere in this window (not in a dialog it owns).
  void add_shortcut(char letter, std::function<void()> action);

  // Closes the window as the user's close box would, on_close_query asked.
  void close_window();

  // The widget below the menu bar that the controls go on.
  widget* make_client();
  void show_window();

  // The program's start: runs the action once a form this window owns (the
  // first prompt) has painted, from the event loop, or at the latest when
  // that form hides, so that the prompt reaches the screen first;
  // finish_build runs it now if none did.
  void build_after_first_window(std::function<void()> build);
  void finish_build();

  // Called whenever the client area changes size.
  std::function<void()> on_resize;
  // Asked when the user closes the window: false keeps it open; otherwise
  // it closes and the message loop ends.
  std::function<bool()> on_close_query;
  // What would be lost if the user's session ended now (log-off, shut-down),
  // a short text, or empty; it asks nothing itself. The Win32 face holds the
  // end of the session with it, shown by the system beside the program's
  // name, where the user chooses to wait or to end it anyway; the Qt face
  // does not ask the desktop's session manager and never calls it.
  std::function<std::string()> on_session_end_query;

  // For the face.
  main_frame& face_window() const { return *window_; }

 private:
  std::unique_ptr<main_frame> window_;
};

}  // namespace velkora
