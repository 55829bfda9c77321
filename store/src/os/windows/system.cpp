#include "os/system.h"

// bcrypt.h needs the types windows.h defines first.
// clang-format off
#include <windows.h>
#include <bcrypt.h>
// clang-format on
#include <time.h>

namespace velkora::os {

namespace {

using generate_random = NTSTATUS(WINAPI*)(BCRYPT_ALG_HANDLE, PUCHAR, ULONG, ULONG);

// bcrypt.dll is not one of Windows' known DLLs: imported, it would be looked
// for beside the program first. Loaded from the system folder alone.
generate_random system_random() {
  static const generate_random function = [] {
    const HMODULE library = ::LoadLibraryExW(L"bcrypt.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) return generate_random{};
    // Through a function type that takes no arguments, the one cast between
    // function types the compiler does not warn about.
    return reinterpret_cast<generate_random>(
        reinterpret_cast<void (*)()>(::GetProcAddress(library, "BCryptGenRandom")));
  }();
  return function;
}

}  // namespace

bool random_bytes(unsigned char* out, std::size_t n) {
  const generate_random generate = system_random();
  return generate && BCRYPT_SUCCESS(generate(nullptr, out, static_cast<ULONG>(n), BCRYPT_USE_SYSTEM_PREFERRED_RNG));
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
