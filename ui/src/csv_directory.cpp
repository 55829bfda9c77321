#include "csv_directory.h"

#include <fcntl.h>
#include <unistd.h>

namespace velkora {

// O_PATH needs no read permission on the directory, only what chdir needs.
csv_directory::csv_directory() : fd_(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC)) {}

csv_directory::~csv_directory() {
  if (fd_ < 0) return;
  restore();
  ::close(fd_);
}

bool csv_directory::restore() const { return fd_ >= 0 && ::fchdir(fd_) == 0; }

}  // namespace velkora
