// Replacing the data file so that a failure or a crash at any point leaves
// either the complete old file or the complete new one, wherever the user
// keeps it (a symbolic link is followed to the file it names).
#pragma once

#include <cstddef>
#include <cstdint>

#include "dir_lock.h"

namespace velkora {

enum class replace_result {
  replaced,
  failed,                 // nothing replaced, the temporary file removed
  unsynced_after_rename,  // the new file is in place but the directory sync failed
  rewrite_lost,           // a rewrite in place failed and the old bytes could not be put back
};

// Syncs the locked directory. A file system that cannot sync directories
// (EINVAL, ENOTSUP), or a directory reached only by a path handle, counts
// as done: the rename before it is all it offers.
bool sync_dir(const dir_lock& dir);

// Replaces the file `name` (in the current directory, locked as `here`)
// leads to, so that a failure or crash leaves the old file or the new one
// whole: a link stays a link and the file it names is replaced in its own
// directory, locked too. A file the user may not write is not replaced.
// Stale temporaries of killed saves go first. The bytes go to a new
// temporary file (mode 0600) beside the target, synced and closed, renamed
// over it, and the directory synced. A directory where no file can be made
// (no write permission) falls back to rewriting the file in place (write,
// truncate to n, sync); when that fails part-way the old bytes are written
// back. A crash in the middle of such a rewrite can damage the file.
replace_result replace_through_links(const dir_lock& here, const char* name, const std::uint8_t* bytes, std::size_t n);

}  // namespace velkora
