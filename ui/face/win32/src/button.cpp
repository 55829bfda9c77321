#include "face_internal.h"
#include "wide.h"

namespace velkora {

button::button(window_object* parent, std::string_view text, design_rect rect, std::function<void()> on_click)
    : window_object(parent), on_click_(std::move(on_click)) {
  // BS_PUSHBUTTON, never BS_DEFPUSHBUTTON: no button answers Enter from
  // elsewhere.
  HWND window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0,
                                parent->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  bind_widget(window, *this, true);
  set_window_text(window, text);
  adopt(window, rect);
}

void button::click() {
  if (on_click_) on_click_();
}

void button::command(unsigned code) {
  if (code == BN_CLICKED) click();
}

button* make_button(widget* parent, std::string_view text, design_rect rect, std::function<void()> on_click) {
  return new button(win32_parent(parent), text, rect, std::move(on_click));
}

}  // namespace velkora
