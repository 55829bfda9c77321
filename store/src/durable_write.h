// Replacing the data file so that a failure or a crash at any point leaves
// either the complete old file or the complete new one. The file is named
// by its locked directory and its name there (locked_book.h finds both).
#pragma once

#include <cstddef>
#include <cstdint>

#include "os/dir_lock.h"

namespace velkora {

enum class replace_result {
  replaced,
  failed,                 // nothing replaced, the temporary file removed
  unsynced_after_rename,  // the new file is in place but the directory sync failed
  rewrite_lost,           // a rewrite in place failed and the old bytes could not be put back
};

// Replaces the file `name` in the locked directory (os::may_replace holds), so
// that a failure or crash leaves the old file or the new one whole. Stale
// temporaries of killed saves go first. The bytes go to a new temporary
// file (owner-only) beside it, synced and closed, renamed over it, and the
// directory synced (on Windows the renamed file and the directory flushed).
// A directory where no file can be made (no write permission) falls back to
// rewriting the file in place: its magic spoiled, the rest written and cut
// to n, the magic written back, each synced before the next; when that
// fails part-way the old bytes are written back the same way. A kill or
// crash in the middle of such a rewrite leaves a file that loads as damaged,
// never as a mixture of the two tables.
replace_result replace_file(const dir_lock& dir, const char* name, const std::uint8_t* bytes, std::size_t n);

}  // namespace velkora
