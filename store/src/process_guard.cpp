#include "store/process_guard.h"

#include <cstdlib>

#include "crypto/wipe.h"
#include "os/system.h"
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
  const bool hardened = os::harden_process();
  return registered && hardened;
}

}  // namespace velkora
