#include "face_internal.h"
#include "wide.h"

namespace velkora {

label::label(window_object* parent, std::string_view text, design_rect rect, bool auto_size)
    : window_object(parent), auto_size_(auto_size) {
  // '&' is shown as it is: labels here name no access key.
  HWND window = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0,
                                parent->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  bind_widget(window, *this, true);
  set_window_text(window, text);
  adopt(window, rect);
  if (auto_size_) fit();
}

void label::set_caption(std::string_view text) {
  set_window_text(handle(), text);
  if (auto_size_) fit();
}

// Measures the text in the control's font and takes that size.
void label::fit() {
  HWND window = handle();
  std::wstring text = widen(window_text(window));
  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0)));
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_NOPREFIX | DT_LEFT);
  SelectObject(dc, old);
  ReleaseDC(window, dc);
  design_rect rect = window_access::design(*this);
  const int dpi = this->dpi();
  // Rounded up so the scaled size is never below the measured one.
  rect.width = MulDiv(r.right, 96, dpi) + (MulDiv(MulDiv(r.right, 96, dpi), dpi, 96) < r.right ? 1 : 0);
  rect.height = MulDiv(r.bottom, 96, dpi) + (MulDiv(MulDiv(r.bottom, 96, dpi), dpi, 96) < r.bottom ? 1 : 0);
  set_bounds(*this, rect);
}

void label::dpi_changed() {
  window_object::dpi_changed();
  if (auto_size_) fit();
}

label* make_label(widget* parent, std::string_view text, int left, int top) {
  return new label(win32_parent(parent), text, {left, top, 0, 0}, true);
}

label* make_fixed_label(widget* parent, std::string_view text, design_rect rect) {
  return new label(win32_parent(parent), text, rect, false);
}

void set_label_text(label& l, std::string_view text) { l.set_caption(text); }

}  // namespace velkora
