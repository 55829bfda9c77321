// An exclusive advisory lock (flock) on a directory, taken without waiting
// and held for one data file operation.
//
// The directory rather than the data file: a save replaces the file's inode
// by rename, so a lock on the old inode would not exclude a process that
// opens the new one, and the directory needs no companion lock file. All
// copies of the program lock the book's directory (locked_book.h), so they
// exclude each other; other programs are not kept out (the lock is
// advisory).
//
// Only another copy holding the lock stops an operation. A directory that
// may be entered but not listed (mode 0311) cannot be opened for a lock, and
// some file systems refuse flock: the operation then goes on unlocked rather
// than treat an existing book as missing.
#pragma once

namespace velkora {

class dir_lock {
 public:
  explicit dir_lock(const char* dir = ".");  // never blocks; check held()
  ~dir_lock();                               // closing the descriptor releases the lock
  dir_lock(const dir_lock&) = delete;
  dir_lock& operator=(const dir_lock&) = delete;

  // False when another opener holds the lock or the directory cannot be
  // reached at all: the operation must not run.
  bool held() const { return held_; }
  // Open on the directory while held; fit for the *at calls. Only a
  // syncable() one can be synced or listed.
  int dir_fd() const { return fd_; }
  bool syncable() const { return syncable_; }
  // Whether this lock excludes other copies: only then may their leftovers
  // be cleared away.
  bool locked() const { return locked_; }
  // Not held because another copy holds the lock.
  bool busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool held_ = false;
  bool syncable_ = false;
  bool locked_ = false;
  bool busy_ = false;
};

}  // namespace velkora
