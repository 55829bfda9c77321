// Replacing the data file so that a failure or a crash at any point leaves
// either the complete old file or the complete new one, wherever the user
// keeps it (a symbolic link is followed to the file it names).
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "dir_lock.h"

namespace velkora {

enum class replace_result {
  replaced,
  failed,                 // nothing replaced, the temporary file removed
  unsynced_after_rename,  // the new file is in place but the directory sync failed
  rewrite_lost,           // a rewrite in place failed and the old bytes could not be put back
};

// The file a save of `name` (in the current directory) writes: `name`
// itself, or the last file a chain of symbolic links leads to, which may
// not exist yet. Nothing on a loop or a chain too long.
struct write_target {
  std::string dir;   // "." for the current directory
  std::string name;  // no slash
};
std::optional<write_target> resolve_write_target(const char* name);

// True unless the file exists and the user may not write it: one the user
// owns but made read-only counts as not writable even for root.
bool may_replace(int dir_fd, const char* name);

// Syncs a directory. A file system that cannot sync directories (EINVAL,
// ENOTSUP) counts as done: the rename before it is all it offers.
bool sync_dir(int dir_fd);

// Removes, from dir, the temporary files of `name` that an earlier save
// killed half-way left: only regular files of this user, named exactly as
// replace_file names them and last changed before `before`. Only safe while
// the directory lock is held: no other save is running.
void remove_stale_temporaries(const dir_lock& dir, const char* name, const timespec& before);

// Writes the bytes to a new temporary file (mode 0600) beside `name` in the
// locked directory, syncs and closes it, renames it over `name` and syncs the
// directory. Stale temporaries go first. A directory where no file can be
// made (no write permission) falls back to rewriting `name` in place
// (write, truncate to n, sync); when that fails part-way the old bytes are
// written back. A crash in the middle of such a rewrite can damage the file.
replace_result replace_file(const dir_lock& dir, const char* name, const std::uint8_t* bytes, std::size_t n);

// replace_file for the file `name` (in the current directory, locked as
// `here`) leads to: a link stays a link and the file it names is replaced
// with the same care, in its own directory, locked too. A file the user may
// not write is not replaced.
replace_result replace_through_links(const dir_lock& here, const char* name, const std::uint8_t* bytes, std::size_t n);

}  // namespace velkora
