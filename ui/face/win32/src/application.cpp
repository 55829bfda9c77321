#include "box_on_screen.h"
#include "face_internal.h"
#include "fresh_presses.h"
#include "store/messages.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/shown_on_failure.h"
#include "ui/platform/text.h"
#include "ui/win32/win32_application.h"
#include "ui/win32/win32_controls.h"
#include "ui/win32/win32_windows.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

#include <string>

namespace velkora {

void initialize_application() {
  initialize_face();
  set_message_display([](std::string_view cp932_text) { ShowMessage(from_cp932(cp932_text)); });
}

void initialize_face() {
  // Fails harmlessly when the manifest has declared it already.
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  take_fresh_presses_only();
}

namespace {

// The letter after the single '&' of a caption, upper case; 0 for none.
wchar_t access_key(const std::wstring& caption) {
  for (std::size_t at = 0; at + 1 < caption.size(); ++at) {
    if (caption[at] != L'&') continue;
    if (caption[at + 1] != L'&') {
      // CharUpperW takes and gives one character in the pointer's place.
      const auto one = reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(caption[at + 1]));
      return static_cast<wchar_t>(reinterpret_cast<ULONG_PTR>(CharUpperW(one)));
    }
    ++at;  // "&&" is a '&' shown
  }
  return 0;
}

struct key_search {
  WPARAM key;
  button* found;
};

BOOL CALLBACK find_button(HWND window, LPARAM search_address) {
  auto* search = reinterpret_cast<key_search*>(search_address);
  auto* b = dynamic_cast<button*>(widget_from(window));
  if (!b || !IsWindowVisible(window) || !IsWindowEnabled(window)) return TRUE;
  std::wstring caption(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  caption.resize(static_cast<std::size_t>(GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
  if (access_key(caption) != static_cast<wchar_t>(search->key)) return TRUE;
  search->found = b;
  return FALSE;
}

// Alt with a button's access key clicks it, as a focused button's Enter
// would; other Alt keys go on to the menu bar.
bool click_access_key(HWND root, WPARAM key) {
  const bool letter_or_digit = (key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9');
  if (!letter_or_digit) return false;
  key_search search{key, nullptr};
  EnumChildWindows(root, find_button, reinterpret_cast<LPARAM>(&search));
  if (!search.found) return false;
  search.found->click();
  return true;
}

bool take_face_key(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  HWND root = GetAncestor(msg.hwnd, GA_ROOT);
  wchar_t name[32] = {};
  if (!root || !GetClassNameW(root, name, 32) || lstrcmpW(name, top_window_class()) != 0) return false;
  if (msg.message == WM_SYSKEYDOWN) return click_access_key(root, msg.wParam);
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
      // An open drop-down list closes first, as in a dialog.
      if (dynamic_cast<choice_box*>(widget_from(GetFocus())) && SendMessageW(GetFocus(), CB_GETDROPPEDSTATE, 0, 0))
        return false;
      if (auto* e = dynamic_cast<edit*>(widget_from(GetFocus())); e && e->on_escape) {
        e->on_escape();
        return true;
      }
      if (auto* f = dynamic_cast<form_window*>(widget_from(root)); f && f->cancel_button()) f->cancel_button()->click();
      return true;
    default:
      if (auto* main = dynamic_cast<main_frame*>(widget_from(root)); main && GetKeyState(VK_CONTROL) < 0)
        return main->run_shortcut(static_cast<unsigned>(msg.wParam));
      return false;
  }
}

}  // namespace

// The keys run handlers from the message loops, outside every window
// procedure: a failure is shown here, as a window procedure shows it, and
// the loop goes on.
bool translate_face_keys(const MSG& msg) {
  if ((msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) ||
      (msg.message >= WM_MOUSEFIRST && msg.message <= WM_MOUSELAST))
    restart_idle_time();
  bool taken = true;
  shown_on_failure([&] { taken = take_face_key(msg); });
  return taken;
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
