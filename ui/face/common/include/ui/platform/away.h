// The signs that the user has gone from the program, for its lock: no input
// for a while, the desktop session locked, the machine going to sleep; and
// what the lock needs to unwind the modal loops first. Main thread only.
#pragma once

#include <chrono>
#include <functional>

namespace velkora {

// Runs the action once no key, mouse button, mouse move or wheel reached any
// window of the program for the time given; each input starts the time
// anew, and so does the action. A message box or file dialog on screen
// holds the time (its input is not seen): it starts anew when that closes.
// Zero watches nothing. Replaces the watch set before.
void watch_idle(std::chrono::milliseconds after, std::function<void()> action);

// Runs the action when the desktop session is locked or the machine is
// about to sleep, where the platform tells: Windows by its session
// notifications and power broadcasts, Linux by logind's Lock and
// PrepareForSleep signals on the system bus (nothing without one). Replaces
// the action set before.
void watch_session_lock(std::function<void()> action);

// Whether a message box or file dialog of the program is on screen.
bool box_showing();

// Runs the action from the program's outermost event loop, once the handler
// now running and every modal loop that has been told to end have returned.
void run_after_modal_loops(std::function<void()> action);

}  // namespace velkora
