// The controls the forms are made of, Qt face: each is the Qt widget it
// stands for, so tests can drive it as Qt; the forms use only the functions
// below. Each is made at its design rectangle (pixels at 96 dots per inch),
// labels as plain text, buttons wired to their handler. Main thread only.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/platform/geometry.h"

namespace velkora {

using widget = QWidget;

class label : public QLabel {
 public:
  using QLabel::QLabel;
  bool sized_to_text = false;
};

class button : public QPushButton {
 public:
  using QPushButton::QPushButton;
};

// An Enter that reaches the edit while an input method shows its
// conversion (preedit text) belongs to the conversion: it goes no further.
class edit : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;
  std::function<void()> enter;  // on_enter's

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool converting_ = false;
};

// Relative to the parent; for a top-level window, its client area at 0, 0.
design_rect bounds(const widget& w);
void set_bounds(widget& w, design_rect place);
void set_focus(widget& w);
// The order Tab moves in.
void set_tab_order(std::initializer_list<widget*> order);

// Sized to its text, as an auto-sized label is.
label* make_label(widget* parent, std::string_view text, int left, int top);
// Placed without measuring its text, so no font is loaded for it yet; the
// text is drawn from the top left, where a label sized to it would put it.
label* make_fixed_label(widget* parent, std::string_view text, design_rect place);
// A label sized to its text sizes itself anew.
void set_label_text(label& l, std::string_view text);

button* make_button(widget* parent, std::string_view text, design_rect place, std::function<void()> on_click);

edit* make_edit(widget* parent, design_rect place);
std::string edit_text(const edit& e);
// Clears the edited mark.
void set_edit_text(edit& e, std::string_view text);
// The user changed the text since it was last set.
bool edit_modified(const edit& e);
// Dots for what is typed while masked.
void set_masked(edit& e, bool masked);
// Dots for a pass phrase. The input method stays on, asked only to learn
// nothing: one told the field is hidden may step aside, and a phrase may be
// Japanese.
void mask_phrase(edit& e);
void clear_edit(edit& e);
// Enter (or keypad Enter, with any modifier) in the edit goes to the
// function and no further.
void on_enter(edit& e, std::function<void()> action);

}  // namespace velkora
