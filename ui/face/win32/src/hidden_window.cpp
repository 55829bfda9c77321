#include "hidden_window.h"

namespace velkora {

HWND make_hidden_window(const wchar_t* class_name, WNDPROC proc, bool top_level) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = class_name;
  RegisterClassExW(&wc);
  return CreateWindowExW(top_level ? WS_EX_TOOLWINDOW : 0, class_name, L"", top_level ? WS_POPUP : 0, 0, 0, 0, 0,
                         top_level ? nullptr : HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

}  // namespace velkora
