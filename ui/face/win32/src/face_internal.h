// What the face's parts share behind the public headers.
#pragma once

#include <windows.h>

#include "ui/platform/controls.h"

namespace velkora {

// Reaches widget's private parts for the face's own code.
struct widget_access {
  static void set_handle(widget& w, HWND handle) { w.handle_ = handle; }
  static void command(widget& w, unsigned code) { w.command(code); }
  static void dpi_changed(widget& w) { w.dpi_changed(); }
  static bool filter(widget& w, UINT message, WPARAM wparam, LPARAM lparam, std::intptr_t& result) {
    return w.filter(message, wparam, lparam, result);
  }
  static std::vector<widget*>& children(widget& w) { return w.children_; }
  static design_rect& design(widget& w) { return w.design_; }
};

// The widget a window belongs to, or null for a window not ours.
widget* widget_from(HWND window);
// Records the widget on its window and subclasses a control for filter().
void bind_widget(HWND window, widget& w, bool subclass);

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
