#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <utility>

#include "one_shot.h"
#include "qt_text.h"
#include "ui/platform/test_seams.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_windows.h"

namespace velkora {
namespace {

modal_stand_in& current_stand_in() {
  static modal_stand_in stand_in;
  return stand_in;
}

// The window's frame where the platform reports one (zero off screen and
// before a window manager has framed the window).
QSize frame_extra(const QWidget* window) { return window->frameGeometry().size() - window->geometry().size(); }

const QColor button_face(240, 240, 240);
const QString form_family = QStringLiteral("ＭＳ Ｐゴシック");

}  // namespace

form_window::form_window(form& owner, widget* parent) : QDialog(qt_parent(parent)), owner_(owner) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  apply_form_look(this);
}

void form_window::set_modal_result(int result) {
  modal_result_ = result;
  done(result);
}

void form_window::reject() { set_modal_result(mr_closed); }

int form_window::show_modal() {
  modal_result_ = mr_none;
  if (auto& stand_in = current_stand_in()) {
    show();
    stand_in(owner_);
    hide();
  } else {
    exec();
  }
  if (modal_result_ == mr_none) modal_result_ = mr_closed;
  return modal_result_;
}

void form_window::set_outer_size(int width, int height) {
  outer_width_ = width;
  outer_height_ = height;
  velkora::set_outer_size(this, QSize(width, height));
}

void form_window::set_caption(std::string_view text) { setWindowTitle(qt_text(text)); }

// Qt's desktop coordinates are one space at every scale.
void form_window::move_outer_over(const widget& other, int dx, int dy) {
  const QWidget* frame = qt_parent(const_cast<widget*>(&other));
  move(frame->x() + dx, frame->y() + dy);
}

void form_window::set_outer_geometry(int left, int top, int width, int height) {
  set_outer_size(width, height);
  move(left, top);
}

void form_window::centre_on_desktop() {
  QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect desk = screen->geometry();
  QSize outer = outer_width_ > 0 ? QSize(outer_width_, outer_height_) : outer_size(this);
  move(desk.x() + (desk.width() - outer.width()) / 2, desk.y() + (desk.height() - outer.height()) / 2);
}

void form_window::when_on_screen(std::function<void()> action) {
  if (windowHandle() && windowHandle()->isExposed()) {
    action();
    return;
  }
  new one_shot_filter(this, this, std::move(action), [this](one_shot_filter& f, QObject* watched, QEvent* event) {
    if (watched == this) {
      if (event->type() == QEvent::Show && windowHandle()) f.watch(windowHandle());
      if (event->type() == QEvent::Hide) f.fire();
    } else if (event->type() == QEvent::Expose && windowHandle()->isExposed()) {
      f.fire();
    }
  });
}

void form_window::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  if (owner_.on_resize) owner_.on_resize();
}

void form_window::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // A focused button takes Enter as a click, as users of the platform
      // expect; elsewhere Enter does nothing, since no button is the default.
      if (auto* button = qobject_cast<QPushButton*>(focusWidget())) button->click();
      event->accept();
      return;
    case Qt::Key_Escape:
      if (cancel_button_) cancel_button_->click();
      event->accept();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

void form_window::showEvent(QShowEvent* event) {
  for (auto* button : findChildren<QPushButton*>()) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }
  QDialog::showEvent(event);
}

void apply_form_look(QWidget* window) {
  QPalette palette = window->palette();
  palette.setColor(QPalette::Window, button_face);
  palette.setColor(QPalette::Button, button_face);
  window->setPalette(palette);
  window->setAutoFillBackground(true);
  window->setFont(form_font());
}

QFont form_font() {
  QFont font(form_family);
  font.setPixelSize(12);
  return font;
}

void install_form_font() {
  QFont::insertSubstitutions(form_family, {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")});
  QApplication::setFont(form_font());
}

QSize outer_size(const QWidget* window) { return window->frameGeometry().size(); }

namespace {

// Re-applies an outer size when the window is first shown, then goes away.
class first_show_sizer : public QObject {
 public:
  first_show_sizer(QWidget* window, QSize outer) : QObject(window), window_(window), outer_(outer) {
    window->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && !done) {
      done = true;
      window_->resize(outer_ - frame_extra(window_));
      deleteLater();
    }
    return false;
  }

  bool done = false;

 private:
  QWidget* window_;
  QSize outer_;
};

}  // namespace

void set_outer_size(QWidget* window, QSize outer) {
  window->resize(outer - frame_extra(window));
  for (QObject* child : window->children())
    if (auto* old = dynamic_cast<first_show_sizer*>(child)) {
      old->done = true;
      old->deleteLater();
    }
  new first_show_sizer(window, outer);
}

modal_stand_in set_modal_stand_in(modal_stand_in stand_in) {
  return std::exchange(current_stand_in(), std::move(stand_in));
}

}  // namespace velkora

// Written once for both faces, over the definitions above.
#include "form_members.h"
