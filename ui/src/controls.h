// How every form makes its controls: each at its design rectangle (pixels
// at 96 dots per inch), labels as plain text, buttons wired to their
// handler. Main thread only.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velkora {

// Sized to its text, as an auto-sized label is.
QLabel* make_label(QWidget* parent, const QString& text, int left, int top);

// Placed without measuring its text, so no font is loaded for it yet; the
// text is drawn from the top left, where a label sized to it would put it.
QLabel* make_fixed_label(QWidget* parent, const QString& text, const QRect& place);

QPushButton* make_button(QWidget* parent, const QString& text, const QRect& place, std::function<void()> on_click);

QLineEdit* make_edit(QWidget* parent, const QRect& place);

}  // namespace velkora
