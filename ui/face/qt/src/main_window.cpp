#include <QChildEvent>
#include <QCloseEvent>
#include <QShortcut>
#include <QTimer>
#include <utility>

#include "one_shot.h"
#include "qt_text.h"
#include "ui/qt/qt_windows.h"

namespace velkora {
namespace {

// The client area: tells its window when it changes size.
class client_widget : public QWidget {
 public:
  client_widget(main_frame* frame) : QWidget(frame), frame_(frame) {}

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    if (frame_->owner().on_resize) frame_->owner().on_resize();
  }

 private:
  main_frame* frame_;
};

}  // namespace

main_frame::main_frame(main_window& owner) : owner_(owner) { apply_form_look(this); }

menu_bar* main_frame::main_menu() {
  if (!bar_) {
    bar_ = new menu_bar(this);
    setMenuBar(bar_);
  }
  return bar_;
}

client_area* main_frame::client() {
  if (!client_) {
    auto* area = new client_widget(this);
    setCentralWidget(area);
    client_ = std::make_unique<client_area>(*area);
  }
  return client_.get();
}

menu* main_frame::add_menu(std::string_view caption) {
  auto* m = new menu(qt_text(caption), main_menu());
  main_menu()->addMenu(m);
  return m;
}

menu_item* main_frame::add_item(menu* m, std::string_view caption, std::function<void()> on_click) {
  auto* item = new menu_item(qt_text(caption), m);
  m->addAction(item);
  QObject::connect(item, &QAction::triggered, this, std::move(on_click));
  return item;
}

menu_item* main_frame::add_top_item(std::string_view caption, std::function<void()> on_click) {
  auto* item = new menu_item(qt_text(caption), main_menu());
  main_menu()->addAction(item);
  QObject::connect(item, &QAction::triggered, this, std::move(on_click));
  return item;
}

void main_frame::set_caption(std::string_view text) { setWindowTitle(qt_text(text)); }

void main_frame::set_outer_size(int width, int height) { velkora::set_outer_size(this, QSize(width, height)); }

design_rect main_frame::outer_rect() const {
  const QSize outer = outer_size(this);
  return {x(), y(), outer.width(), outer.height()};
}

void main_frame::build_after_first_window(std::function<void()> build) {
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

void main_frame::finish_build() {
  for (QObject* child : children())
    if (auto* watch = dynamic_cast<one_shot_filter*>(child)) watch->fire();
}

void main_frame::add_shortcut(char letter, std::function<void()> action) {
  auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_A + (letter - 'A'))), this);
  shortcut->setContext(Qt::WindowShortcut);
  QObject::connect(shortcut, &QShortcut::activated, this, std::move(action));
}

void main_frame::closeEvent(QCloseEvent* event) {
  if (!owner_.on_close_query || owner_.on_close_query())
    event->accept();
  else
    event->ignore();
}

}  // namespace velkora

// Written once for both faces, over the definitions above.
#include "main_window_members.h"
