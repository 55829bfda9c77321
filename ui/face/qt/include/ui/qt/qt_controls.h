// The controls of ui/platform/controls.h as the Qt face makes them: each is
// the Qt widget it stands for, so tests can drive it as Qt. The face's own
// header: the forms cannot include it.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>

#include "ui/platform/controls.h"

namespace velkora {

class label : public QLabel {
 public:
  using QLabel::QLabel;
  bool sized_to_text = false;
};

class button : public QPushButton {
 public:
  using QPushButton::QPushButton;
};

class check_box : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
};

class edit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void()> enter;   // on_enter's
  std::function<void()> escape;  // on_escape's

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool converting_ = false;  // an input method shows its conversion
};

class choice_box : public QComboBox {
 public:
  using QComboBox::QComboBox;
};

// Each row an item whose first column carries the check box.
class check_list : public QTreeWidget {
 public:
  using QTreeWidget::QTreeWidget;
  std::function<void()> checked;  // on_check's
};

// The Qt widget of a form, the main window, its client area or a control.
QWidget* qt_widget(control_ref c);
// The same for a parent or owner; null stays null.
QWidget* qt_parent(widget* w);

}  // namespace velkora
