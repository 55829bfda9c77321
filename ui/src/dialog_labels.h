// Labels of the entry dialogs: plain text placed at its design point and
// sized to what it shows, as an auto-sized label is.
#pragma once

#include <QLabel>

namespace velkora {

inline QLabel* make_label(QWidget* parent, const QString& text, int left, int top) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->move(left, top);
  label->adjustSize();
  return label;
}

}  // namespace velkora
