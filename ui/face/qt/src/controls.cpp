#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <utility>

#include "control_windows.h"
#include "crypto/wipe.h"
#include "qt_text.h"
#include "ui/qt/qt_controls.h"
#include "ui/qt/qt_string_grid.h"
#include "ui/qt/qt_windows.h"

namespace velkora {
namespace {

QRect qt_rect(design_rect r) { return QRect(r.left, r.top, r.width, r.height); }

// A control made once its window is on screen shows with it.
template <typename Control>
Control* shown_as_parent(Control* control) {
  if (control->parentWidget() && control->parentWidget()->isVisible()) control->show();
  return control;
}

// Qt's own UTF-8 makes a lone surrogate '?', which would be stored as if
// typed; U+FFFD is refused as it should be.
std::string utf8_of(const QString& text) {
  QString whole;
  whole.reserve(text.size());
  for (qsizetype at = 0; at < text.size(); ++at) {
    const QChar c = text.at(at);
    const bool pair = c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate();
    if (pair) {
      whole += c;
      whole += text.at(++at);
    } else {
      whole += c.isSurrogate() ? QChar(QChar::ReplacementCharacter) : c;
    }
  }
  std::string utf8 = whole.toStdString();
  secure_wipe(whole.data(), static_cast<std::size_t>(whole.size()) * sizeof(QChar));
  return utf8;
}

}  // namespace

void edit::keyPressEvent(QKeyEvent* event) {
  const bool is_enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (is_enter && (converting_ || enter)) {
    if (!converting_) enter();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Escape && escape && !converting_) {
    escape();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void edit::inputMethodEvent(QInputMethodEvent* event) {
  QLineEdit::inputMethodEvent(event);
  converting_ = !event->preeditString().isEmpty();
}

// Leaving the edit ends the conversion, whether the input method says so or not.
void edit::focusOutEvent(QFocusEvent* event) {
  converting_ = false;
  QLineEdit::focusOutEvent(event);
}

QWidget* qt_parent(widget* w) {
  if (!w) return nullptr;
  if (auto* f = dynamic_cast<form*>(w)) return &qt_window(*f);
  if (auto* m = dynamic_cast<main_window*>(w)) return &qt_window(*m);
  return &dynamic_cast<client_area&>(*w).area();
}

QWidget* qt_widget(control_ref c) { return control_window<QWidget>(c, qt_parent); }

design_rect bounds(control_ref c) {
  const QWidget& w = *qt_widget(c);
  const QRect r = w.isWindow() ? QRect(QPoint(0, 0), w.size()) : w.geometry();
  return {r.x(), r.y(), r.width(), r.height()};
}

void set_bounds(control_ref c, design_rect place) { qt_widget(c)->setGeometry(qt_rect(place)); }

void set_focus(control_ref c) { qt_widget(c)->setFocus(); }

void set_tab_order(std::initializer_list<control_ref> order) {
  QWidget* previous = nullptr;
  for (control_ref c : order) {
    QWidget* w = qt_widget(c);
    if (previous) QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

label* make_label(widget* parent, std::string_view text, int left, int top) {
  auto* l = new label(qt_text(text), qt_parent(parent));
  l->sized_to_text = true;
  l->setTextFormat(Qt::PlainText);
  l->move(left, top);
  l->adjustSize();
  return shown_as_parent(l);
}

label* make_fixed_label(widget* parent, std::string_view text, design_rect place) {
  auto* l = new label(qt_text(text), qt_parent(parent));
  l->setTextFormat(Qt::PlainText);
  l->setGeometry(qt_rect(place));
  l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return shown_as_parent(l);
}

void set_label_text(label& l, std::string_view text) {
  l.setText(qt_text(text));
  if (l.sized_to_text) l.adjustSize();
}

button* make_button(widget* parent, std::string_view text, design_rect place, std::function<void()> on_click) {
  QWidget* owner = qt_parent(parent);
  auto* b = new button(qt_text(text), owner);
  b->setGeometry(qt_rect(place));
  QObject::connect(b, &QPushButton::clicked, owner, std::move(on_click));
  return shown_as_parent(b);
}

check_box* make_check_box(widget* parent, std::string_view text, design_rect place, bool checked) {
  auto* c = new check_box(qt_text(text), qt_parent(parent));
  c->setGeometry(qt_rect(place));
  c->setChecked(checked);
  return shown_as_parent(c);
}

bool is_checked(const check_box& c) { return c.isChecked(); }

void set_checked(check_box& c, bool checked) { c.setChecked(checked); }

edit* make_edit(widget* parent, design_rect place) {
  auto* e = new edit(qt_parent(parent));
  e->setGeometry(qt_rect(place));
  return shown_as_parent(e);
}

std::string edit_text(const edit& e) { return utf8_of(e.text()); }

void set_edit_text(edit& e, std::string_view text) { e.setText(qt_text(text)); }

bool edit_modified(const edit& e) { return e.isModified(); }

void set_masked(edit& e, bool masked) { e.setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal); }

void mask_phrase(edit& e) {
  e.setEchoMode(QLineEdit::Password);
  e.setInputMethodHints(e.inputMethodHints() & ~Qt::ImhHiddenText);
}

void clear_edit(edit& e) { e.clear(); }

void select_all_text(edit& e) { e.selectAll(); }

void on_enter(edit& e, std::function<void()> action) { e.enter = std::move(action); }

void on_text_change(edit& e, std::function<void()> action) {
  QObject::connect(&e, &QLineEdit::textChanged, &e, std::move(action));
}

void on_escape(edit& e, std::function<void()> action) { e.escape = std::move(action); }

}  // namespace velkora
