#include <windows.h>

#include <memory>
#include <string_view>

#include "ui/win32/system_calls.h"
#include "ui/win32/win32_application.h"

namespace velkora {
namespace {

HHOOK window_watch = nullptr;

// Where the exclusion is refused (before Windows 10 2004) the window shows
// black in captures: its content stays out all the same.
void keep_out_of_captures(HWND window) {
  auto& calls = face_system_calls();
  if (!calls.set_display_affinity(window, WDA_EXCLUDEFROMCAPTURE)) calls.set_display_affinity(window, WDA_MONITOR);
}

// Message boxes and the common dialogs run loops of their own: the thread's
// window hook sees their windows made all the same. A window is also taken
// again when activated, in case the system would not take it while new.
LRESULT CALLBACK watch_windows(int code, WPARAM wparam, LPARAM lparam) {
  const auto window = reinterpret_cast<HWND>(wparam);
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTW* made = reinterpret_cast<CBT_CREATEWNDW*>(lparam)->lpcs;
    if (!(made->style & WS_CHILD) && made->hwndParent != HWND_MESSAGE) keep_out_of_captures(window);
  } else if (code == HCBT_ACTIVATE) {
    keep_out_of_captures(window);
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// ASCII letters alike in either case, whatever the user's locale.
bool same_switch(std::string_view given, std::string_view name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (given.size() != name.size()) return false;
  for (std::size_t at = 0; at < given.size(); ++at)
    if (lower(given[at]) != lower(name[at])) return false;
  return true;
}

}  // namespace

void keep_windows_out_of_captures(bool on) {
  if (on && !window_watch) {
    window_watch = SetWindowsHookExW(WH_CBT, watch_windows, nullptr, GetCurrentThreadId());
  } else if (!on && window_watch) {
    UnhookWindowsHookEx(window_watch);
    window_watch = nullptr;
  }
}

bool captures_allowed(int argc, char** argv) {
  for (int at = 1; at < argc; ++at)
    if (argv[at] && same_switch(argv[at], allow_capture_switch)) return true;
  return false;
}

// While it lives the windows stay out of captures, unless the command line
// allows them.
class face_application {
 public:
  face_application(int argc, char** argv) {
    if (!captures_allowed(argc, argv)) keep_windows_out_of_captures(true);
  }
  ~face_application() { keep_windows_out_of_captures(false); }
  face_application(const face_application&) = delete;
  face_application& operator=(const face_application&) = delete;
};

application::application(int& argc, char** argv) : face_(std::make_unique<face_application>(argc, argv)) {}

application::~application() = default;

void application::run() { run_message_loop(); }

}  // namespace velkora
