// The checks of store/save_guard.h, called by save_data once it holds the
// directory lock.
#pragma once

#include "dir_lock.h"
#include "store/data_file_format.h"

namespace velkora {

enum class guard_verdict {
  replace,       // go on
  replace_kept,  // go on: the file that was not loaded is kept as a backup
  refuse,        // stop: the user has been told why, the file stays
};

guard_verdict check_before_replace(const dir_lock& dir, data_file_status status);

}  // namespace velkora
