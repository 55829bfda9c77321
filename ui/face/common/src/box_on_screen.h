// Marks a message box or file dialog on screen for box_showing (away.h),
// written once: each face wraps its boxes' modal loops in one and restarts
// the idle time (restart_idle_time, in its away.cpp) when one closes.
#pragma once

namespace velkora {

void restart_idle_time();

inline int& boxes_on_screen() {
  static int count = 0;
  return count;
}

class box_on_screen {
 public:
  box_on_screen() { ++boxes_on_screen(); }
  ~box_on_screen() {
    --boxes_on_screen();
    restart_idle_time();
  }
  box_on_screen(const box_on_screen&) = delete;
  box_on_screen& operator=(const box_on_screen&) = delete;
};

}  // namespace velkora
