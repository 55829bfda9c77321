// The controls the forms are made of: labels, buttons and edits (the grid is
// in string_grid.h). The forms know them only by the functions below; each
// face defines them (the Qt face as the Qt widgets they are, the Win32 face
// as child windows of the Windows API).
//
// Each is made on a parent at its design rectangle (design_rect, pixels at
// 96 dpi), which the face scales for the screen the window is on and applies
// anew when the window moves to a screen of another dpi. A control belongs
// to its parent: the parent deletes the controls it still has when it goes.
// A control made once its window is on screen shows with it. Main thread
// only.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "ui/platform/geometry.h"

namespace velkora {

// What a control is made on, or what owns a form: a form, the main window or
// the main window's client area (main_window.h).
class widget {
 public:
  virtual ~widget() = default;
  widget(const widget&) = delete;
  widget& operator=(const widget&) = delete;

 protected:
  widget() = default;
};

class label;
class button;
class edit;
class check_box;
class string_grid;
class choice_box;
class check_list;

// Any control or widget, for the functions every one of them has: a pointer
// tagged with its kind, so that the forms need no complete control type.
class control_ref {
 public:
  enum class kind { widget, label, button, edit, check_box, grid, choice, list };

  control_ref(const widget& w) : kind_(kind::widget), to_(&w) {}
  control_ref(const label& l) : kind_(kind::label), to_(&l) {}
  control_ref(const button& b) : kind_(kind::button), to_(&b) {}
  control_ref(const edit& e) : kind_(kind::edit), to_(&e) {}
  control_ref(const check_box& c) : kind_(kind::check_box), to_(&c) {}
  control_ref(const string_grid& g) : kind_(kind::grid), to_(&g) {}
  control_ref(const choice_box& c) : kind_(kind::choice), to_(&c) {}
  control_ref(const check_list& l) : kind_(kind::list), to_(&l) {}
  control_ref(const widget* w) : kind_(kind::widget), to_(w) {}
  control_ref(const label* l) : kind_(kind::label), to_(l) {}
  control_ref(const button* b) : kind_(kind::button), to_(b) {}
  control_ref(const edit* e) : kind_(kind::edit), to_(e) {}
  control_ref(const check_box* c) : kind_(kind::check_box), to_(c) {}
  control_ref(const string_grid* g) : kind_(kind::grid), to_(g) {}
  control_ref(const choice_box* c) : kind_(kind::choice), to_(c) {}
  control_ref(const check_list* l) : kind_(kind::list), to_(l) {}

  kind what() const { return kind_; }
  // The control as the face's own type (the face checks what() first).
  template <typename Control>
  Control* as() const {
    return static_cast<Control*>(const_cast<void*>(to_));
  }

 private:
  kind kind_;
  const void* to_;
};

// Relative to the parent's client area; for a form or the main window, its
// client area's size at 0, 0.
design_rect bounds(control_ref c);
void set_bounds(control_ref c, design_rect place);
void set_focus(control_ref c);
// Tab moves through the controls in this order (Shift+Tab back); other
// controls that take the focus follow them.
void set_tab_order(std::initializer_list<control_ref> order);

// Sized to its text, placed at left, top.
label* make_label(widget* parent, std::string_view text, int left, int top);
// Placed without measuring its text, so no font is loaded for it yet; the
// text is drawn from the top left, where a label sized to it would put it.
label* make_fixed_label(widget* parent, std::string_view text, design_rect place);
// A label sized to its text sizes itself anew.
void set_label_text(label& l, std::string_view text);

// A push button that is never a default button: a focused button takes
// Enter and Space as a click (and, where the platform has access keys, Alt
// with the letter after '&' in its text clicks it from anywhere in its
// window).
button* make_button(widget* parent, std::string_view text, design_rect place, std::function<void()> on_click);

// A check box, its text to the right; a click or Space on it toggles it.
check_box* make_check_box(widget* parent, std::string_view text, design_rect place, bool checked);
bool is_checked(const check_box& c);
void set_checked(check_box& c, bool checked);

// A one-line edit box, no length limit of its own.
edit* make_edit(widget* parent, design_rect place);
std::string edit_text(const edit& e);
// Clears the edited mark.
void set_edit_text(edit& e, std::string_view text);
// The user changed the text since it was last set.
bool edit_modified(const edit& e);
// A dot for each character while masked.
void set_masked(edit& e, bool masked);
// Dots for a pass phrase. The input method stays on, asked only to learn
// nothing where the platform allows it: one told the field is hidden may
// step aside, and a phrase may be Japanese.
void mask_phrase(edit& e);
void clear_edit(edit& e);
// Selects the whole text, so that what is typed next replaces it.
void select_all_text(edit& e);
// Enter (or keypad Enter, with any modifier) in the edit goes to the
// function and no further; while an input method shows its conversion,
// Enter belongs to the conversion and reaches neither.
void on_enter(edit& e, std::function<void()> action);
// Runs after every change of the text, typed or set (an input method's
// conversion counts once it is committed).
void on_text_change(edit& e, std::function<void()> action);
// Escape in the edit goes to the function and no further (a form's cancel
// button is then not clicked); while an input method shows its conversion,
// Escape belongs to the conversion.
void on_escape(edit& e, std::function<void()> action);

}  // namespace velkora
