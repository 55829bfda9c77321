// The top-level windows of ui/platform/form.h and main_window.h as the Qt
// face makes them: a QDialog and a QMainWindow that call back the
// vocabulary's form and main_window, and the look every window shares. The
// face's own header: the forms cannot include it.
#pragma once

#include <QAction>
#include <QDialog>
#include <QFont>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <memory>

#include "ui/platform/form.h"
#include "ui/platform/main_window.h"

class QKeyEvent;
class QCloseEvent;
class QPushButton;

namespace velkora {

class menu_bar : public QMenuBar {
 public:
  using QMenuBar::QMenuBar;
};

class menu : public QMenu {
 public:
  using QMenu::QMenu;
};

class menu_item : public QAction {
 public:
  using QAction::QAction;
};

// A form's window. close() and reject() are the platform's close: result
// mr_closed.
class form_window : public QDialog {
  Q_OBJECT
 public:
  form_window(form& owner, widget* parent);

  form& owner() const { return owner_; }

  void set_caption(std::string_view text);
  // Places the form by its outer size in pixels at 96 dpi.
  void set_outer_geometry(int left, int top, int width, int height);
  void set_outer_size(int width, int height);
  void move_outer(int left, int top) { move(left, top); }
  void move_outer_over(const widget& other, int dx, int dy);
  void centre_on_desktop();
  void set_cancel_button(QPushButton& cancel) { cancel_button_ = &cancel; }
  void set_modal_result(int result);
  int modal_result() const { return modal_result_; }
  int show_modal();
  void when_on_screen(std::function<void()> action);

  void reject() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;  // buttons lose any default role
  void resizeEvent(QResizeEvent* event) override;

 private:
  form& owner_;
  int modal_result_ = mr_none;
  QPushButton* cancel_button_ = nullptr;
  int outer_width_ = 0, outer_height_ = 0;
};

// The main window's client area below the menu bar: a widget of the
// vocabulary standing for a QWidget the frame owns.
class client_area : public widget {
 public:
  explicit client_area(QWidget& area) : area_(area) {}
  QWidget& area() const { return area_; }

 private:
  QWidget& area_;
};

// The main window's window.
class main_frame : public QMainWindow {
 public:
  explicit main_frame(main_window& owner);

  main_window& owner() const { return owner_; }
  void set_caption(std::string_view text);
  void set_outer_size(int width, int height);
  design_rect outer_rect() const;
  // Made on first use.
  menu_bar* main_menu();
  menu* add_menu(std::string_view caption);
  menu_item* add_item(menu* m, std::string_view caption, std::function<void()> on_click);
  menu_item* add_top_item(std::string_view caption, std::function<void()> on_click);
  // Made on first use, then the same.
  client_area* client();
  void show_window() { show(); }
  void build_after_first_window(std::function<void()> build);
  void finish_build();
  void add_shortcut(char letter, std::function<void()> action);
  void close_window() { close(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  main_window& owner_;
  menu_bar* bar_ = nullptr;
  std::unique_ptr<client_area> client_;
};

// The Qt windows of the forms, for the face and its tests.
inline form_window& qt_window(const form& f) { return f.face_window(); }
inline main_frame& qt_window(const main_window& w) { return w.face_window(); }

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

}  // namespace velkora
