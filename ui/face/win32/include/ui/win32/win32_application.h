// The message loop and the process-wide settings of the Win32 face. The
// face's own header: the forms cannot include it.
#pragma once

#include "ui/platform/application.h"

namespace velkora {

// Once, before the first window: per-monitor dpi awareness (where the
// manifest did not declare it), the common controls, and the rule that only
// a fresh press of Enter, Esc or Space acts, in every loop of the thread
// (a held key's repeats do nothing; src/fresh_presses.h).
void initialize_face();

// Runs the messages of every window, with the forms' keyboard rules, until
// the main window closes; returns the exit code.
int run_message_loop();

// Runs the messages waiting now and returns (for tests).
void process_messages();

// While on, every top-level window this thread makes or activates (forms,
// the main window, message boxes, the common dialogs, the input method's
// windows) is left out of screen captures, screen sharing and Recall: the
// system's exclusion where it has it (Windows 10 2004 and later), else shown
// black in them; nothing where the system refuses both.
void keep_windows_out_of_captures(bool on);

// The switch that lets captures show the windows, for remote desktops,
// which show excluded windows black: "/allow-capture" in any case.
inline constexpr char allow_capture_switch[] = "/allow-capture";
// True when argv[1..argc) holds the switch.
bool captures_allowed(int argc, char** argv);

}  // namespace velkora
