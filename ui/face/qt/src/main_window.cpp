#include "ui/platform/main_window.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QTimer>
#include <utility>

#include "one_shot.h"
#include "qt_text.h"
#include "ui/platform/form.h"

namespace velkora {
namespace {

// The client area: tells its window when it changes size.
class client_area : public QWidget {
 public:
  client_area(main_window* owner) : QWidget(owner), owner_(owner) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (owner_->on_resize) owner_->on_resize();
  }

 private:
  main_window* owner_;
};

}  // namespace

main_window::main_window(QWidget* parent) : QMainWindow(parent) { apply_form_look(this); }

menu* main_window::add_menu(std::string_view caption) { return menuBar()->addMenu(qt_text(caption)); }

menu_item* main_window::add_item(menu* m, std::string_view caption, std::function<void()> on_click) {
  QAction* action = m->addAction(qt_text(caption));
  QObject::connect(action, &QAction::triggered, this, std::move(on_click));
  return action;
}

menu_item* main_window::add_top_item(std::string_view caption, std::function<void()> on_click) {
  QAction* action = menuBar()->addAction(qt_text(caption));
  QObject::connect(action, &QAction::triggered, this, std::move(on_click));
  return action;
}

void main_window::set_caption(std::string_view text) { setWindowTitle(qt_text(text)); }

void main_window::set_outer_size(int width, int height) { velkora::set_outer_size(this, QSize(width, height)); }

design_rect main_window::outer_rect() const {
  const QSize outer = outer_size(this);
  return {x(), y(), outer.width(), outer.height()};
}

widget* main_window::make_client() {
  auto* client = new client_area(this);
  setCentralWidget(client);
  return client;
}

void main_window::build_after_first_window(std::function<void()> build) {
  new one_shot_filter(this, this, std::move(build), [this](one_shot_filter& f, QObject* watched, QEvent* event) {
    if (watched == this) {
      if (event->type() == QEvent::ChildAdded)
        if (QObject* child = static_cast<QChildEvent*>(event)->child(); child->isWidgetType()) f.watch(child);
    } else if (static_cast<QWidget*>(watched)->isWindow()) {
      if (event->type() == QEvent::Paint) QTimer::singleShot(0, &f, [&f] { f.fire(); });
      if (event->type() == QEvent::Hide) f.fire();
    }
  });
}

void main_window::finish_build() {
  for (QObject* child : children())
    if (auto* watch = dynamic_cast<one_shot_filter*>(child)) watch->fire();
}

void main_window::closeEvent(QCloseEvent* event) {
  if (!on_close_query || on_close_query())
    event->accept();
  else
    event->ignore();
}

}  // namespace velkora
