#include <utility>

#include "face_internal.h"
#include "ui/platform/shown_on_failure.h"
#include "ui/platform/test_seams.h"
#include "ui/win32/win32_windows.h"

namespace velkora {
namespace {

modal_stand_in& current_stand_in() {
  static modal_stand_in stand_in;
  return stand_in;
}

void focus_first(HWND window) {
  HWND focus = GetFocus();
  if (focus && IsChild(window, focus)) return;
  if (HWND first = GetNextDlgTabItem(window, nullptr, FALSE)) SetFocus(first);
}

// Disables the owner for as long as it lives, so that whatever way the
// modal loop is left the owner is usable again.
class owner_disabled {
 public:
  explicit owner_disabled(HWND owner) : owner_(owner && IsWindowEnabled(owner) ? owner : nullptr) {
    if (owner_) EnableWindow(owner_, FALSE);
  }
  ~owner_disabled() {
    if (owner_) EnableWindow(owner_, TRUE);
  }
  owner_disabled(const owner_disabled&) = delete;
  owner_disabled& operator=(const owner_disabled&) = delete;

 private:
  HWND owner_;
};

}  // namespace

form_window::form_window(form& owner_form, widget* owner) : top_window(win32_parent(owner)), owner_(owner_form) {}

void form_window::move_outer_over(const widget& other, int dx, int dy) {
  top_window::move_outer_over(static_cast<const top_window&>(*win32_parent(const_cast<widget*>(&other))), dx, dy);
}

void form_window::resized() {
  if (owner_.on_resize) owner_.on_resize();
}

void form_window::set_modal_result(int result) {
  modal_result_ = result;
  // Wakes the loop should nothing else be waiting.
  if (handle()) PostMessageW(handle(), WM_NULL, 0, 0);
}

int form_window::show_modal() {
  modal_result_ = mr_none;
  HWND window = handle();
  HWND owner = GetWindow(window, GW_OWNER);
  // Over an owner not on screen (the first prompt over the main window) the
  // form is all the user sees of the program: it takes the taskbar button
  // and the Alt+Tab entry an owned window has not.
  if (owner && !IsWindowVisible(owner))
    SetWindowLongW(window, GWL_EXSTYLE, GetWindowLongW(window, GWL_EXSTYLE) | WS_EX_APPWINDOW);
  if (auto& stand_in = current_stand_in()) {
    ShowWindow(window, SW_SHOWNOACTIVATE);
    run_on_screen();
    stand_in(owner_);
  } else {
    // The owner first when the loop ends, so that the activation goes back
    // to it.
    const owner_disabled disabled(owner);
    ShowWindow(window, SW_SHOW);
    SetForegroundWindow(window);
    focus_first(window);
    run_on_screen();
    MSG msg;
    while (modal_result_ == mr_none) {
      const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
      if (got <= 0) {
        // The quit is the outer loop's to see.
        if (got == 0) PostQuitMessage(static_cast<int>(msg.wParam));
        break;
      }
      if (translate_face_keys(msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  if (handle()) ShowWindow(handle(), SW_HIDE);
  run_on_screen();
  if (auto* main = dynamic_cast<main_frame*>(widget_from(owner))) shown_on_failure([main] { main->finish_build(); });
  if (modal_result_ == mr_none) modal_result_ = mr_closed;
  return modal_result_;
}

void form_window::centre_on_desktop() {
  HMONITOR monitor = MonitorFromWindow(handle(), MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return;
  RECT outer{};
  GetWindowRect(handle(), &outer);
  const RECT& desk = info.rcMonitor;
  const int left = desk.left + (desk.right - desk.left - (outer.right - outer.left)) / 2;
  const int top = desk.top + (desk.bottom - desk.top - (outer.bottom - outer.top)) / 2;
  SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void form_window::when_on_screen(std::function<void()> fn) {
  if (handle() && IsWindowVisible(handle())) {
    fn();
    return;
  }
  on_screen_.push_back(std::move(fn));
}

void form_window::run_on_screen() {
  auto waiting = std::exchange(on_screen_, {});
  for (auto& fn : waiting) shown_on_failure(fn);
}

bool form_window::message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) {
  if (message == WM_PAINT && !std::exchange(painted_, true))
    if (HWND owner = GetWindow(handle(), GW_OWNER)) SetTimer(owner, owner_build_timer, 0, nullptr);
  if (message == WM_CLOSE) {
    set_modal_result(mr_closed);
    result = 0;
    return true;
  }
  return top_window::message(message, wparam, lparam, result);
}

modal_stand_in set_modal_stand_in(modal_stand_in stand_in) {
  return std::exchange(current_stand_in(), std::move(stand_in));
}

}  // namespace velkora

// Written once for both faces, over the definitions above.
#include "form_members.h"
