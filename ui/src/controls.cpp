#include "controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

namespace velkora {

QLabel* make_label(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->move(left, top);
  label->adjustSize();
  return label;
}

QLabel* make_fixed_label(QWidget* parent, const QString& text, const QRect& place) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

field_captions make_field_captions(QWidget* parent, int target_top, int id_top, int passwd_top) {
  return {make_label(parent, QStringLiteral("ターゲット"), 8, target_top),
          make_label(parent, QStringLiteral("ID"), 24, id_top),
          make_label(parent, QStringLiteral("Password"), 8, passwd_top)};
}

QPushButton* make_button(QWidget* parent, const QString& text, const QRect& place, std::function<void()> on_click) {
  auto* button = new QPushButton(text, parent);
  button->setGeometry(place);
  QObject::connect(button, &QPushButton::clicked, parent, std::move(on_click));
  return button;
}

QLineEdit* make_edit(QWidget* parent, const QRect& place) {
  auto* edit = new QLineEdit(parent);
  edit->setGeometry(place);
  return edit;
}

}  // namespace velkora
