// Helpers for driving the Win32 face in tests.
#pragma once

#include <windows.h>

#include "ui/win32/win32_face.h"

namespace velkora {

// A form to put controls on, on screen and active.
class test_form : public form {
 public:
  test_form() : form(nullptr) {
    set_outer_size(400, 300);
    ShowWindow(win32_window(*this).handle(), SW_SHOW);
    SetForegroundWindow(win32_window(*this).handle());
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

// The face's system calls, replaced for a test's time: the table comes back
// as it was when this goes.
class replaced_system_calls {
 public:
  replaced_system_calls() : saved_(face_system_calls()) {}
  ~replaced_system_calls() { face_system_calls() = saved_; }
  replaced_system_calls(const replaced_system_calls&) = delete;
  replaced_system_calls& operator=(const replaced_system_calls&) = delete;
  system_calls& calls() { return face_system_calls(); }
  const system_calls& system() const { return saved_; }

 private:
  system_calls saved_;
};

}  // namespace velkora
