#include "os/system.h"

// bcrypt.h needs the types windows.h defines first.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on
#include <time.h>

namespace velkora::os {

bool random_bytes(unsigned char* out, std::size_t n) {
  return BCRYPT_SUCCESS(::BCryptGenRandom(nullptr, out, static_cast<ULONG>(n), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
}

bool local_time(std::time_t t, std::tm& out) { return ::localtime_s(&out, &t) == 0; }

// No error box for a crash or a missing drive: a dialog would keep the
// process, and the secrets in it, alive until someone answers it. Windows
// Error Reporting may still take a crash dump; the program cannot stop that
// without a registry change (docs/security.md).
bool harden_process() {
  const UINT wanted = SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX;
  ::SetErrorMode(wanted);
  return (::GetErrorMode() & wanted) == wanted;
}

}  // namespace velkora::os
