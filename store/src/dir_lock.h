// An exclusive advisory lock (flock) on the current directory, taken without
// waiting and held for one data file operation.
//
// The directory rather than the data file: a save replaces the file's inode
// by rename, so a lock on the old inode would not exclude a process that
// opens the new one, and the directory needs no companion lock file. All
// copies of the program lock the same directory, so they exclude each other;
// other programs are not kept out (the lock is advisory).
#pragma once

namespace velkora {

class dir_lock {
 public:
  dir_lock();   // never blocks; check held()
  ~dir_lock();  // closing the descriptor releases the lock
  dir_lock(const dir_lock&) = delete;
  dir_lock& operator=(const dir_lock&) = delete;

  bool held() const { return held_; }
  int dir_fd() const { return fd_; }  // open on the directory while held

 private:
  int fd_ = -1;
  bool held_ = false;
};

}  // namespace velkora
