#include "store/process_guard.h"

#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdlib>

#include "crypto/wipe.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"

namespace velkora {

namespace {

void wipe_secrets_at_exit() {
  clear_data_key();
  secure_wipe(entry_table, sizeof entry_table);
  forget_saved_table();
  entry_count = 0;
}

}  // namespace

bool protect_process_secrets() {
  static const bool registered = std::atexit(wipe_secrets_at_exit) == 0;
  const rlimit no_core{0, 0};
  const bool no_core_file = ::setrlimit(RLIMIT_CORE, &no_core) == 0;
  const bool not_dumpable = ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0) == 0;
  return registered && no_core_file && not_dumpable;
}

}  // namespace velkora
