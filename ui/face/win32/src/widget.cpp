

#include "control_windows.h"
#include "face_internal.h"
#include "ui/platform/shown_on_failure.h"
#include "ui/win32/system_calls.h"
#include "ui/win32/win32_string_grid.h"
#include "ui/win32/win32_windows.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on

namespace velkora {
namespace {

const wchar_t widget_property[] = L"velkora.window_object";

LRESULT CALLBACK control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR data) {
  auto* w = reinterpret_cast<window_object*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(window, control_proc, 0);
    RemovePropW(window, widget_property);
    window_access::set_handle(*w, nullptr);
    return DefSubclassProc(window, message, wparam, lparam);
  }
  std::intptr_t result = 0;
  bool taken = false;
  // As in the top windows' procedure: shown, and the program goes on.
  shown_on_failure([&] { taken = window_access::filter(*w, message, wparam, lparam, result); });
  if (taken) return result;
  return DefSubclassProc(window, message, wparam, lparam);
}

}  // namespace

int scale_design(int length, int dpi) { return MulDiv(length, dpi, 96); }

design_rect scale_design(design_rect r, int dpi) {
  return {scale_design(r.left, dpi), scale_design(r.top, dpi), scale_design(r.width, dpi), scale_design(r.height, dpi)};
}

int unscale_design(int pixels, int dpi) { return MulDiv(pixels, 96, dpi); }

int window_dpi(HWND window) {
  const unsigned dpi = window ? face_system_calls().dpi_for_window(window) : 0;
  return dpi ? static_cast<int>(dpi) : 96;
}

window_object* widget_from(HWND window) { return static_cast<window_object*>(GetPropW(window, widget_property)); }

void bind_widget(HWND window, window_object& w, bool subclass) {
  SetPropW(window, widget_property, &w);
  if (subclass) SetWindowSubclass(window, control_proc, 0, reinterpret_cast<DWORD_PTR>(&w));
}

window_object::window_object(window_object* parent) : parent_(parent) {
  if (parent_) parent_->children_.push_back(this);
}

window_object::~window_object() {
  while (!children_.empty()) delete children_.back();
  if (parent_) std::erase(parent_->children_, this);
  if (handle_) {
    HWND window = handle_;
    RemovePropW(window, widget_property);
    DestroyWindow(window);
  }
}

int window_object::dpi() const { return window_dpi(handle_); }

void window_object::adopt(window_handle window, design_rect rect) {
  handle_ = window;
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form_hfont(dpi())), FALSE);
  set_bounds(*this, rect);
}

void window_object::dpi_changed() {
  if (!handle_ || !parent_) return;
  SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(form_hfont(dpi())), FALSE);
  set_bounds(*this, design_);
}

bool window_object::filter(unsigned, std::uintptr_t, std::intptr_t, std::intptr_t&) { return false; }

design_rect bounds(const window_object& w) {
  HWND window = w.handle();
  if (!window) return {};
  const int dpi = w.dpi();
  RECT r{};
  if (!w.parent()) {
    GetClientRect(window, &r);
    return {0, 0, unscale_design(r.right, dpi), unscale_design(r.bottom, dpi)};
  }
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  return {unscale_design(r.left, dpi), unscale_design(r.top, dpi), unscale_design(r.right - r.left, dpi),
          unscale_design(r.bottom - r.top, dpi)};
}

void set_bounds(window_object& w, design_rect rect) {
  window_access::design(w) = rect;
  HWND window = w.handle();
  if (!window) return;
  const design_rect px = scale_design(rect, w.dpi());
  if (!w.parent()) {
    // A top-level window's bounds are its client area.
    RECT r{0, 0, px.width, px.height};
    AdjustWindowRectExForDpi(&r, GetWindowLongW(window, GWL_STYLE), GetMenu(window) != nullptr,
                             GetWindowLongW(window, GWL_EXSTYLE), static_cast<UINT>(w.dpi()));
    SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  SetWindowPos(window, nullptr, px.left, px.top, px.width, px.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

window_object* win32_parent(widget* w) {
  if (!w) return nullptr;
  if (auto* f = dynamic_cast<form*>(w)) return &win32_window(*f);
  return &win32_window(dynamic_cast<main_window&>(*w));
}

window_object* win32_object(control_ref c) { return control_window<window_object>(c, win32_parent); }

design_rect bounds(control_ref c) { return bounds(*win32_object(c)); }

void set_bounds(control_ref c, design_rect rect) { set_bounds(*win32_object(c), rect); }

void set_focus(control_ref c) {
  if (HWND window = win32_object(c)->handle()) SetFocus(window);
}

void set_tab_order(std::initializer_list<control_ref> order) {
  // Tab follows the windows' z-order among those with WS_TABSTOP: the listed
  // ones go first, in order; any other keeps its place after them.
  HWND previous = HWND_TOP;
  for (control_ref c : order) {
    HWND window = win32_object(c)->handle();
    if (!window) continue;
    SetWindowLongW(window, GWL_STYLE, GetWindowLongW(window, GWL_STYLE) | WS_TABSTOP);
    SetWindowPos(window, previous, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  }
}

}  // namespace velkora
