// The Win32 face's signs that the user has gone: input seen by the face's
// message loops, and a hidden top-level window of its own that holds the
// idle timer and gets the session notifications and power broadcasts.
#include "ui/platform/away.h"

#include <deque>
#include <utility>

#include "box_on_screen.h"
#include "face_internal.h"
#include "hidden_window.h"
#include "ui/platform/shown_on_failure.h"
#include "ui/platform/test_seams.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <wtsapi32.h>
// clang-format on

namespace velkora {
namespace {

constexpr UINT_PTR idle_timer = 1;
constexpr UINT run_posted = WM_APP + 1;

std::function<void()> idle_action;
std::function<void()> session_action;
UINT idle_ms = 0;
std::deque<std::function<void()>> posted;

void run_idle_action() {
  if (boxes_on_screen() > 0 || !idle_action) return;  // a box holds the time
  restart_idle_time();
  idle_action();
}

void run_session_action() {
  if (session_action) session_action();
}

LRESULT CALLBACK watcher_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_TIMER:
      if (wparam == idle_timer) {
        KillTimer(window, idle_timer);
        shown_on_failure(run_idle_action);
      }
      return 0;
    case WM_WTSSESSION_CHANGE:
      if (wparam == WTS_SESSION_LOCK) shown_on_failure(run_session_action);
      return 0;
    case WM_POWERBROADCAST:
      if (wparam == PBT_APMSUSPEND) shown_on_failure(run_session_action);
      return TRUE;
    case run_posted:
      while (!posted.empty()) {
        std::function<void()> action = std::move(posted.front());
        posted.pop_front();
        shown_on_failure(action);
      }
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

// Loaded from the system folder only, as no DLL may come from beside the
// program.
void register_session_notification(HWND window) {
  static const HMODULE library = LoadLibraryExW(L"wtsapi32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
  using register_function = BOOL(WINAPI*)(HWND, DWORD);
  const auto found = library ? GetProcAddress(library, "WTSRegisterSessionNotification") : nullptr;
  const auto run = reinterpret_cast<register_function>(reinterpret_cast<void (*)()>(found));
  if (run) run(window, NOTIFY_FOR_THIS_SESSION);
}

// Top-level, never shown: a message-only window gets no broadcasts.
HWND watcher() {
  static HWND window = [] {
    HWND made = make_hidden_window(L"VelkoraAwayWatcher", watcher_proc, true);
    if (made) register_session_notification(made);
    return made;
  }();
  return IsWindow(window) ? window : nullptr;
}

}  // namespace

void restart_idle_time() {
  if (!idle_action) return;
  if (HWND window = watcher()) SetTimer(window, idle_timer, idle_ms, nullptr);
}

void watch_idle(std::chrono::milliseconds after, std::function<void()> action) {
  if (HWND window = watcher()) KillTimer(window, idle_timer);
  idle_action = after.count() > 0 ? std::move(action) : nullptr;
  idle_ms = static_cast<UINT>(after.count());
  restart_idle_time();
}

void watch_session_lock(std::function<void()> action) {
  session_action = std::move(action);
  watcher();
}

bool box_showing() { return boxes_on_screen() > 0; }

void run_after_modal_loops(std::function<void()> action) {
  posted.push_back(std::move(action));
  if (HWND window = watcher()) PostMessageW(window, run_posted, 0, 0);
}

void run_out_idle_time() {
  if (idle_action) run_idle_action();
}

void signal_session_lock() { run_session_action(); }

}  // namespace velkora
