
#include "face_internal.h"
#include "ui/win32/system_calls.h"
#include "wide.h"

// These need <windows.h> first.
// clang-format off
#include <windows.h>
#include <imm.h>
#include <inputscope.h>
// clang-format on

namespace velkora {
namespace {

// The dot Common Controls 6 shows for a masked character.
constexpr wchar_t mask_dot = L'\x25CF';

}  // namespace

edit::edit(window_object* parent, design_rect rect) : window_object(parent) {
  HWND window = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0,
                                0, 0, 0, parent->handle(), nullptr, GetModuleHandleW(nullptr), nullptr);
  bind_widget(window, *this, true);
  adopt(window, rect);
}

bool edit::filter(unsigned message, std::uintptr_t wparam, std::intptr_t, std::intptr_t& result) {
  if (message == WM_GETDLGCODE && wparam == VK_RETURN) {
    result = DLGC_WANTMESSAGE;
    return true;
  }
  if (message == WM_KEYDOWN && wparam == VK_RETURN) {
    if (on_enter) on_enter();
    result = 0;
    return true;
  }
  // The character Enter would type (Ctrl+Enter gives a line feed), or
  // Escape: a one-line edit only beeps at it.
  if (message == WM_CHAR && (wparam == L'\r' || wparam == L'\n' || (wparam == 0x1B && on_escape))) {
    result = 0;
    return true;
  }
  return false;
}

void edit::command(unsigned code) {
  if (code == EN_CHANGE && on_change) on_change();
}

edit* make_edit(widget* parent, design_rect rect) { return new edit(win32_parent(parent), rect); }

std::string edit_text(const edit& e) { return window_text(e.handle()); }

void set_edit_text(edit& e, std::string_view text) {
  set_window_text(e.handle(), text);
  SendMessageW(e.handle(), EM_SETMODIFY, FALSE, 0);
}

bool edit_modified(const edit& e) { return SendMessageW(e.handle(), EM_GETMODIFY, 0, 0) != 0; }

void set_masked(edit& e, bool masked) {
  SendMessageW(e.handle(), EM_SETPASSWORDCHAR, masked ? mask_dot : 0, 0);
  InvalidateRect(e.handle(), nullptr, TRUE);
}

void mask_phrase(edit& e) {
  set_masked(e, true);
  HWND window = e.handle();
  // The edit control takes the input method away from a masked edit; a pass
  // phrase in kana or kanji needs it. It is asked to keep nothing of what is
  // typed here, neither to learn nor to predict.
  ImmAssociateContextEx(window, nullptr, IACE_DEFAULT);
  face_system_calls().set_input_scope(window, IS_PRIVATE);
  // It starts off, whatever an earlier field left on: typed letters go in as
  // they are, never composed into kana in the clear. The user turns it on.
  if (HIMC context = ImmGetContext(window)) {
    ImmSetOpenStatus(context, FALSE);
    ImmReleaseContext(window, context);
  }
}

bool is_masked(const edit& e) { return SendMessageW(e.handle(), EM_GETPASSWORDCHAR, 0, 0) != 0; }

void clear_edit(edit& e) { set_edit_text(e, ""); }

void select_all_text(edit& e) { SendMessageW(e.handle(), EM_SETSEL, 0, -1); }

void on_enter(edit& e, std::function<void()> fn) { e.on_enter = std::move(fn); }

void on_text_change(edit& e, std::function<void()> fn) { e.on_change = std::move(fn); }

void on_escape(edit& e, std::function<void()> fn) { e.on_escape = std::move(fn); }

}  // namespace velkora
