#include "ui/platform/application.h"

#include "face_internal.h"
#include "ui/platform/controls.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace velkora {

void initialize_face() {
  // Fails harmlessly when the manifest has declared it already.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

bool translate_face_keys(const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  wchar_t name[32] = {};
  if (!root || !GetClassNameW(root, name, 32) || lstrcmpW(name, top_window_class()) != 0) return false;
  switch (msg.wParam) {
    case VK_TAB: {
      if (GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
      HWND focus = GetFocus();
      if (focus && !IsChild(root, focus)) focus = nullptr;
      HWND next = GetNextDlgTabItem(root, focus, GetKeyState(VK_SHIFT) < 0);
      if (next) {
        SetFocus(next);
        wchar_t next_class[16] = {};
        // An edit reached by Tab has its text selected, as in a dialog.
        if (GetClassNameW(next, next_class, 16) && lstrcmpiW(next_class, L"Edit") == 0)
          SendMessageW(next, EM_SETSEL, 0, -1);
      }
      return true;
    }
    case VK_RETURN:
      if (auto* b = dynamic_cast<button*>(widget_from(GetFocus()))) {
        b->click();
        return true;
      }
      return false;
    case VK_ESCAPE:
      return true;
    default:
      return false;
  }
}

int run_message_loop() {
  MSG msg;
  BOOL got;
  while ((got = GetMessageW(&msg, nullptr, 0, 0)) > 0) {
    if (translate_face_keys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return got == 0 ? static_cast<int>(msg.wParam) : 1;
}

void process_messages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (translate_face_keys(msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace velkora
