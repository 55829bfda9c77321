#include "os/dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <utility>

#include "store/data_file.h"

namespace velkora {

namespace {

std::function<int(int)> dir_sync_stand_in;

}  // namespace

dir_lock::dir_lock(const char* path) {
  const int fd = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    // Without read permission a path handle still reaches the files by name.
    dir_ = directory::at(path);
    held_ = dir_.valid();
    return;
  }
  dir_ = directory(fd, path);
  syncable_ = true;
  int r;
  do r = ::flock(fd, LOCK_EX | LOCK_NB);
  while (r < 0 && errno == EINTR);
  locked_ = r == 0;
  busy_ = r != 0 && errno == EWOULDBLOCK;
  held_ = !busy_;
}

// Closing the descriptor (dir_) releases the lock.
dir_lock::~dir_lock() = default;

void set_dir_sync_stand_in(std::function<int(int)> stand_in) { dir_sync_stand_in = std::move(stand_in); }

bool sync_dir(const dir_lock& dir) {
  if (!dir.syncable()) return true;  // no handle that can sync it
  const int fd = static_cast<int>(dir.dir().native());
  const int r = dir_sync_stand_in ? dir_sync_stand_in(fd) : ::fsync(fd);
  return r == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
}

bool sync_renamed(const dir_lock& dir, const char*) { return sync_dir(dir); }

}  // namespace velkora
