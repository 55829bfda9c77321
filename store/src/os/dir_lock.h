// An exclusive lock on a directory, taken without waiting and held for one
// data file operation; another process sees it, and it goes when the process
// dies.
//
// The directory rather than the data file: a save replaces the file by
// rename, so a lock on the old file would not exclude a process that opens
// the new one, and the directory needs no companion lock file. All copies of
// the program lock the book's directory (locked_book.h), so they exclude
// each other; other programs are not kept out (the lock is advisory).
//
// POSIX: flock on the directory. Windows: a named mutex whose name is made
// from the directory's volume serial number and file index, so every path to
// the same directory meets the same mutex; an abandoned mutex (its holder
// died) is taken over. A second lock of the same directory in one process is
// refused on both systems.
//
// Only another copy holding the lock stops an operation. A directory that
// may be entered but not listed (mode 0311) cannot be opened for a lock, and
// some file systems refuse flock: the operation then goes on unlocked rather
// than treat an existing book as missing.
#pragma once

#include <cstdint>

#include "store/directory.h"

namespace velkora {

class dir_lock {
 public:
  explicit dir_lock(const char* dir = ".");  // never blocks; check held()
  ~dir_lock();                               // releases the lock
  dir_lock(const dir_lock&) = delete;
  dir_lock& operator=(const dir_lock&) = delete;

  // False when another opener holds the lock or the directory cannot be
  // reached at all: the operation must not run.
  bool held() const { return held_; }
  // The directory, open while held. Only a syncable() one can be synced or
  // listed.
  const directory& dir() const { return dir_; }
  bool syncable() const { return syncable_; }
  // Whether this lock excludes other copies: only then may their leftovers
  // be cleared away.
  bool locked() const { return locked_; }
  // Not held because another copy holds the lock.
  bool busy() const { return busy_; }

 private:
  directory dir_;
  std::intptr_t mutex_ = 0;  // Windows only
  bool held_ = false;
  bool syncable_ = false;
  bool locked_ = false;
  bool busy_ = false;
};

// Syncs the locked directory, so that a file made or renamed in it is
// durable: fsync on POSIX, FlushFileBuffers on Windows. A file system that
// cannot sync directories (EINVAL, ENOTSUP; ERROR_INVALID_FUNCTION), or a
// directory reached only by a path handle, counts as done: the rename
// before it is all it offers.
bool sync_dir(const dir_lock& dir);

// Makes durable the rename of a synced file to `name` in the locked
// directory: on POSIX sync_dir; on Windows the renamed file is flushed
// first (on NTFS that writes the journal holding the rename), then the
// directory.
bool sync_renamed(const dir_lock& dir, const char* name);

}  // namespace velkora
