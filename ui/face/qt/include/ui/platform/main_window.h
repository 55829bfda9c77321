// The main window every program has one of, Qt face: a menu bar, a client
// area below it, a question before it closes. Main thread only.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <functional>
#include <string>
#include <string_view>

#include "ui/platform/controls.h"
#include "ui/platform/geometry.h"

namespace velkora {

using menu_bar = QMenuBar;
using menu = QMenu;
using menu_item = QAction;

class main_window : public QMainWindow {
 public:
  explicit main_window(QWidget* parent = nullptr);

  void set_caption(std::string_view text);
  // By its outer size, frame included where the platform reports one.
  void set_outer_size(int width, int height);
  // The frame's rectangle on the desktop.
  design_rect outer_rect() const;
  menu_bar* main_menu() { return menuBar(); }
  // A pull-down menu on the menu bar, an item on it, an item right on the
  // bar. Captions may carry '&' access keys.
  menu* add_menu(std::string_view caption);
  menu_item* add_item(menu* m, std::string_view caption, std::function<void()> on_click);
  menu_item* add_top_item(std::string_view caption, std::function<void()> on_click);
  // Makes the client area below the menu; on_resize follows its size.
  widget* make_client();
  void show_window() { show(); }

  // Runs the action once a window this one owns (the first prompt) has
  // painted, from the event loop, or at the latest when that window hides;
  // finish_build runs it now if none did.
  void build_after_first_window(std::function<void()> build);
  void finish_build();

  std::function<void()> on_resize;       // the client area changed size
  std::function<bool()> on_close_query;  // false keeps the window open
  // What would be lost if the user's session ended now (Windows holds its
  // shut-down with it); the desktop's session manager is not asked here, so
  // the Qt face never calls it.
  std::function<std::string()> on_session_end_query;

 protected:
  void closeEvent(QCloseEvent* event) override;
};

}  // namespace velkora
