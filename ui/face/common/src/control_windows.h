// The face's window behind a control_ref, written once: Window is the
// face's base of its controls (QWidget, window_object), parent_of its
// window of a form, the main window or its client area. Each face includes
// this after its controls and grid.
#pragma once

#include "ui/platform/controls.h"

namespace velkora {

template <typename Window>
Window* control_window(control_ref c, Window* (*parent_of)(widget*)) {
  switch (c.what()) {
    case control_ref::kind::label:
      return c.as<label>();
    case control_ref::kind::button:
      return c.as<button>();
    case control_ref::kind::edit:
      return c.as<edit>();
    case control_ref::kind::check_box:
      return c.as<check_box>();
    case control_ref::kind::grid:
      return c.as<string_grid>();
    case control_ref::kind::choice:
      return c.as<choice_box>();
    case control_ref::kind::list:
      return c.as<check_list>();
    case control_ref::kind::widget:
      break;
  }
  return parent_of(c.as<widget>());
}

}  // namespace velkora
