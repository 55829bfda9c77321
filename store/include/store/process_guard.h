// Keeps the program's secrets out of places it does not control: no core
// file on a crash, no debugger or /proc reader of the same user attaching,
// and the data key and the entry table wiped when the process exits.
// Linux only. Call once at start, before a pass phrase is asked for.
#pragma once

namespace velkora {

// Sets the core size limit (soft and hard) to 0, marks the process not
// dumpable, and registers an exit handler that wipes data_key and the whole
// entry table. Calling it again registers nothing more. True when every step
// took effect; the program runs on either way.
bool protect_process_secrets();

}  // namespace velkora
