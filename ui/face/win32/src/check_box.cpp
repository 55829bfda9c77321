#include "face_internal.h"
#include "wide.h"

namespace velkora {

check_box::check_box(window_object* parent, std::string_view text, design_rect rect, bool checked)
    : window_object(parent) {
  HWND window = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 0, 0, 0,
                                parent->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  bind_widget(window, *this, true);
  set_window_text(window, text);
  SendMessageW(window, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
  adopt(window, rect);
}

check_box* make_check_box(widget* parent, std::string_view text, design_rect rect, bool checked) {
  return new check_box(win32_parent(parent), text, rect, checked);
}

bool is_checked(const check_box& c) { return SendMessageW(c.handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void set_checked(check_box& c, bool checked) {
  SendMessageW(c.handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace velkora
