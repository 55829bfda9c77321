// The process-wide services of the system the store uses. Implemented once
// per system in os/unix and os/windows.
#pragma once

#include <cstddef>
#include <ctime>

namespace velkora::os {

// n bytes from the system's random source. False when it gives none.
bool random_bytes(unsigned char* out, std::size_t n);

// t as local time.
bool local_time(std::time_t t, std::tm& out);

// Keeps crash images of the process away from where the program puts them:
// no core file and no debugger attaching on Linux; no error box and no
// crash dump the program would write on Windows. True when each step took
// effect.
bool harden_process();

}  // namespace velkora::os
