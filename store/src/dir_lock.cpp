#include "dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace velkora {

dir_lock::dir_lock(const char* dir) {
  fd_ = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd_ < 0) {
    // Without read permission a path handle still reaches the files by name.
    fd_ = ::open(dir, O_PATH | O_DIRECTORY | O_CLOEXEC);
    held_ = fd_ >= 0;
    return;
  }
  syncable_ = true;
  int r;
  do r = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (r < 0 && errno == EINTR);
  locked_ = r == 0;
  busy_ = r != 0 && errno == EWOULDBLOCK;
  held_ = !busy_;
}

dir_lock::~dir_lock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace velkora
