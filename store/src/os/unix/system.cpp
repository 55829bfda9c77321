#include "os/system.h"

#include <sys/prctl.h>
#include <sys/random.h>
#include <sys/resource.h>
#include <time.h>

namespace velkora::os {

bool random_bytes(unsigned char* out, std::size_t n) { return ::getrandom(out, n, 0) == static_cast<ssize_t>(n); }

bool local_time(std::time_t t, std::tm& out) { return ::localtime_r(&t, &out) != nullptr; }

bool harden_process() {
  const rlimit no_core{0, 0};
  const bool no_core_file = ::setrlimit(RLIMIT_CORE, &no_core) == 0;
  const bool not_dumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return no_core_file && not_dumpable;
}

}  // namespace velkora::os
