// Helpers for driving the Win32 face in tests.
#pragma once

#include <windows.h>

#include "ui/platform/application.h"
#include "ui/platform/form.h"

namespace velkora {

// A form to put controls on, on screen and active.
class test_form : public form {
 public:
  test_form() : form(nullptr) {
    set_outer_size(400, 300);
    ShowWindow(handle(), SW_SHOW);
    SetForegroundWindow(handle());
    process_messages();
  }
};

// Sets or clears the thread's Shift and Ctrl, as GetKeyState reports them.
inline void hold_keys(bool shift, bool ctrl) {
  BYTE keys[256];
  GetKeyboardState(keys);
  keys[VK_SHIFT] = shift ? 0x80 : 0;
  keys[VK_CONTROL] = ctrl ? 0x80 : 0;
  SetKeyboardState(keys);
}

}  // namespace velkora
