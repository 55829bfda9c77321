// The system calls of the Win32 face whose effect Wine does not show: it
// draws excluded windows anyway, has no input scopes or shut-down reasons,
// and gives every monitor the same dpi. The face makes them only through
// this table.
//
// Test seam: a test replaces an entry to see what the face asks, or to give
// a window another dpi, and puts the table back afterwards.
#pragma once

#include <functional>
#include <string>

#include "ui/win32/win32_controls.h"

namespace velkora {

struct system_calls {
  // SetWindowDisplayAffinity: true when the system took the affinity.
  std::function<bool(window_handle, unsigned affinity)> set_display_affinity;
  // SetInputScope of msctf.dll (loaded from the system folder only); false
  // when the system has none or refused it.
  std::function<bool(window_handle, int scope)> set_input_scope;
  // ShutdownBlockReasonCreate with the UTF-8 reason, or
  // ShutdownBlockReasonDestroy for an empty one.
  std::function<void(window_handle, const std::string& reason)> block_shutdown;
  // GetDpiForWindow: 0 when the system does not say.
  std::function<unsigned(window_handle)> dpi_for_window;
};

// The table the face calls through; the system's own calls until replaced.
system_calls& face_system_calls();

}  // namespace velkora
