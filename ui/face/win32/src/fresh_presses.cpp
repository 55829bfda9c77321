#include "fresh_presses.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace velkora {
namespace {

constexpr LPARAM key_was_down = LPARAM{1} << 30;

// Where Space acts: a button, and a list's check box.
bool space_acts(HWND window) {
  wchar_t name[16] = {};
  return GetClassNameW(window, name, 16) && (lstrcmpiW(name, L"Button") == 0 || lstrcmpiW(name, WC_LISTVIEWW) == 0);
}

bool is_repeated_press(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (!(msg.lParam & key_was_down)) return false;
  return msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE || (msg.wParam == VK_SPACE && space_acts(msg.hwnd));
}

// A hook of the message queue, not of the keyboard: Wine calls the keyboard
// hook for input alone, never for a posted key (an input method's key
// reaches the window posted), where the queue's hook sees every message any
// loop takes, also one only peeked at (the menus' loop looks before it
// removes), and may change it there.
LRESULT CALLBACK drop_repeats(int code, WPARAM removed, LPARAM message) {
  if (code == HC_ACTION) {
    auto& msg = *reinterpret_cast<MSG*>(message);
    if (is_repeated_press(msg)) msg = MSG{msg.hwnd, WM_NULL, 0, 0, msg.time, msg.pt};
  }
  return CallNextHookEx(nullptr, code, removed, message);
}

}  // namespace

void take_fresh_presses_only() {
  thread_local HHOOK hook = nullptr;
  if (!hook) hook = SetWindowsHookExW(WH_GETMESSAGE, drop_repeats, nullptr, GetCurrentThreadId());
}

}  // namespace velkora
