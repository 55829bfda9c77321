// Keeps the program's secrets out of places it does not control: no core
// file on a crash, no debugger or /proc reader of the same user attaching
// (Linux), no crash dialog holding the process (Windows), and the data key
// and the entry table wiped when the process exits. Call once at start,
// before a pass phrase is asked for.
#pragma once

namespace velkora {

// Linux: sets the core size limit (soft and hard) to 0 and marks the
// process not dumpable; Windows: turns off the system's error boxes
// (SetErrorMode). Then registers an exit handler that wipes data_key and the whole
// entry table. Calling it again registers nothing more. True when every step
// took effect; the program runs on either way.
bool protect_process_secrets();

}  // namespace velkora
