// A window of the face's own that is never shown, for timers, the
// clipboard's ownership and the system's notifications.
#pragma once

#include <windows.h>

namespace velkora {

// Registers the class and makes its one window: message-only, or, for the
// broadcasts that only top-level windows get, a top-level popup. Null when
// it could not.
HWND make_hidden_window(const wchar_t* class_name, WNDPROC proc, bool top_level);

}  // namespace velkora
