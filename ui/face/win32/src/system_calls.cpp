#include "ui/win32/system_calls.h"

#include <windows.h>

#include "wide.h"

namespace velkora {
namespace {

// msctf.dll is no load-time import: only from the system folder, never one
// beside the program, and only when a pass phrase prompt first needs it.
bool system_input_scope(HWND window, int scope) {
  using set_input_scope = HRESULT(WINAPI*)(HWND, int);
  static const set_input_scope set = [] {
    const HMODULE library = LoadLibraryExW(L"msctf.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    auto* found = library ? reinterpret_cast<void (*)()>(GetProcAddress(library, "SetInputScope")) : nullptr;
    return reinterpret_cast<set_input_scope>(found);
  }();
  return set && SUCCEEDED(set(window, scope));
}

void system_block_shutdown(HWND window, const std::string& reason) {
  if (reason.empty())
    ShutdownBlockReasonDestroy(window);
  else
    ShutdownBlockReasonCreate(window, widen(reason).c_str());
}

}  // namespace

system_calls& face_system_calls() {
  static system_calls calls{
      [](HWND window, unsigned affinity) { return SetWindowDisplayAffinity(window, affinity) != FALSE; },
      system_input_scope,
      system_block_shutdown,
      [](HWND window) { return GetDpiForWindow(window); },
  };
  return calls;
}

}  // namespace velkora
