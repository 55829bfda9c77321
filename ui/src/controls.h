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

// The captions of an entry's fields (target, ID, password) as both entry
// dialogs show them, on the rows whose tops are given.
struct field_captions {
  QLabel *target, *id, *passwd;
};
field_captions make_field_captions(QWidget* parent, int target_top, int id_top, int passwd_top);

QPushButton* make_button(QWidget* parent, const QString& text, const QRect& place, std::function<void()> on_click);

QLineEdit* make_edit(QWidget* parent, const QRect& place);

}  // namespace velkora
