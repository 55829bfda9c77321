// What the face's parts share behind the public headers.
#pragma once

#include <windows.h>

#include "ui/win32/win32_controls.h"

namespace velkora {

// Reaches window_object's private parts for the face's own code.
struct window_access {
  static void set_handle(window_object& w, HWND handle) { w.handle_ = handle; }
  static void command(window_object& w, unsigned code) { w.command(code); }
  static void dpi_changed(window_object& w) { w.dpi_changed(); }
  static bool filter(window_object& w, UINT message, WPARAM wparam, LPARAM lparam, std::intptr_t& result) {
    return w.filter(message, wparam, lparam, result);
  }
  static std::vector<window_object*>& children(window_object& w) { return w.children_; }
  static design_rect& design(window_object& w) { return w.design_; }
};

// The window_object a window belongs to, or null for a window not ours.
window_object* widget_from(HWND window);
// Records the window_object on its window and subclasses a control for filter().
void bind_widget(HWND window, window_object& w, bool subclass);

// The form font at a dpi (made once per dpi, kept for the process).
HFONT form_hfont(int dpi);

// The timer a form sets on its owner at its first paint: when it fires,
// after every paint waiting, a main window builds what it left for then.
inline constexpr UINT_PTR owner_build_timer = 1;

// The window class of form and main_window.
const wchar_t* top_window_class();

// The keyboard rules of forms and the main window, for any message loop:
// Tab and Shift+Tab move the focus, Enter clicks the focused button,
// Escape clicks a form's cancel button. True when the message was taken.
bool translate_face_keys(const MSG& msg);

// The dpi of a window, 96 when the system does not say.
int window_dpi(HWND window);

}  // namespace velkora
