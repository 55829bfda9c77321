#include "face_internal.h"
#include "ui/platform/shown_on_failure.h"
#include "ui/win32/win32_windows.h"
#include "wide.h"

namespace velkora {

struct top_window_access {
  static bool message(top_window& w, UINT message, WPARAM wparam, LPARAM lparam, std::intptr_t& result) {
    return w.message(message, wparam, lparam, result);
  }
};

namespace {

const wchar_t class_name[] = L"VelkoraWindow";

LRESULT CALLBACK top_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_NCCREATE) {
    auto* created = reinterpret_cast<CREATESTRUCTW*>(lparam);
    auto* w = static_cast<top_window*>(created->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(w));
    window_access::set_handle(*w, window);
    bind_widget(window, *w, false);
  }
  auto* w = reinterpret_cast<top_window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!w) return DefWindowProcW(window, message, wparam, lparam);
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    window_access::set_handle(*w, nullptr);
    return DefWindowProcW(window, message, wparam, lparam);
  }
  std::intptr_t result = 0;
  bool taken = false;
  // An exception must not unwind through the system's frames: it is shown
  // and the program goes on.
  shown_on_failure([&] { taken = top_window_access::message(*w, message, wparam, lparam, result); });
  if (taken) return result;
  return DefWindowProcW(window, message, wparam, lparam);
}

void each_descendant(window_object& w, void (*fn)(window_object&)) {
  for (window_object* child : window_access::children(w)) {
    fn(*child);
    each_descendant(*child, fn);
  }
}

bool is_descendant(HWND window, HWND ancestor) { return window && window != ancestor && IsChild(ancestor, window); }

}  // namespace

const wchar_t* top_window_class() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = top_window_proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    wc.lpszClassName = class_name;
    return RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
  return class_name;
}

top_window::top_window(window_object* owner) : window_object(nullptr) {
  HWND owner_window = owner && owner->handle() ? GetAncestor(owner->handle(), GA_ROOT) : nullptr;
  CreateWindowExW(WS_EX_CONTROLPARENT, top_window_class(), L"", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_window, nullptr, GetModuleHandleW(nullptr), this);
}

// The window outlives the derived parts by a little: its last messages go
// to the default procedure.
top_window::~top_window() {
  if (handle()) SetWindowLongPtrW(handle(), GWLP_USERDATA, 0);
}

void top_window::set_caption(std::string_view text) { set_window_text(handle(), text); }

std::string top_window::caption() const { return window_text(handle()); }

void top_window::set_outer_size(int width, int height) {
  outer_width_ = width;
  outer_height_ = height;
  const int dpi = this->dpi();
  SetWindowPos(handle(), nullptr, 0, 0, scale_design(width, dpi), scale_design(height, dpi),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void top_window::move_outer(int left, int top) {
  const int dpi = this->dpi();
  SetWindowPos(handle(), nullptr, scale_design(left, dpi), scale_design(top, dpi), 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void top_window::move_outer_over(const top_window& other, int dx, int dy) {
  RECT frame{};
  GetWindowRect(other.handle(), &frame);
  const int other_dpi = other.dpi(), dpi_before = dpi();
  const int left = frame.left + scale_design(dx, other_dpi), top = frame.top + scale_design(dy, other_dpi);
  SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Moved onto a screen of another dpi, the window takes its size for that
  // dpi with its top left where it was put, whatever the system suggested.
  const int dpi = this->dpi();
  if (dpi != dpi_before && outer_width_ > 0)
    SetWindowPos(handle(), nullptr, left, top, scale_design(outer_width_, dpi), scale_design(outer_height_, dpi),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

design_rect top_window::outer_rect() const {
  RECT r{};
  GetWindowRect(handle(), &r);
  const int dpi = this->dpi();
  return {unscale_design(r.left, dpi), unscale_design(r.top, dpi), unscale_design(r.right - r.left, dpi),
          unscale_design(r.bottom - r.top, dpi)};
}

bool top_window::message(unsigned message, std::uintptr_t wparam, std::intptr_t lparam, std::intptr_t& result) {
  HWND window = handle();
  switch (message) {
    case WM_COMMAND:
      if (lparam) {
        if (window_object* control = widget_from(reinterpret_cast<HWND>(lparam)))
          window_access::command(*control, HIWORD(wparam));
        result = 0;
        return true;
      }
      return false;
    case WM_SIZE:
      if (wparam != SIZE_MINIMIZED) resized();
      return false;
    case WM_DPICHANGED: {
      each_descendant(*this, [](window_object& w) { window_access::dpi_changed(w); });
      const RECT* suggested = reinterpret_cast<const RECT*>(lparam);
      SetWindowPos(window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                   suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
      result = 0;
      return true;
    }
    case WM_ACTIVATE: {
      // The focus goes back to the control that had it, as in a dialog.
      static const wchar_t focus_property[] = L"velkora.focus";
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (is_descendant(focus, window)) SetPropW(window, focus_property, focus);
      } else if (!HIWORD(wparam)) {
        HWND saved = static_cast<HWND>(GetPropW(window, focus_property));
        if (!is_descendant(saved, window)) saved = GetNextDlgTabItem(window, nullptr, FALSE);
        if (saved) SetFocus(saved);
        result = 0;
        return saved != nullptr;
      }
      return false;
    }
    default:
      return false;
  }
}

}  // namespace velkora
