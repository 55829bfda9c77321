// The test program started again as a child that puts a value on the
// clipboard and exits, for the tests of what stays after the program.
#pragma once

namespace velkora {

// "--exit-child=WHAT": WHAT is "ours" (our value stays ours until the exit)
// or "copied_over" (another value is copied over it before the exit).
inline constexpr char exit_child_flag[] = "--exit-child=";

// Returns the child's exit code: 0 when the value went on the clipboard.
int run_exit_child(const char* what);

}  // namespace velkora
