#include "store/directory.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace velkora {

directory::~directory() {
  if (native_ >= 0) ::close(static_cast<int>(native_));
}

directory::directory(directory&& other) noexcept
    : native_(std::exchange(other.native_, -1)), path_(std::move(other.path_)) {}

directory& directory::operator=(directory&& other) noexcept {
  if (this != &other) {
    if (native_ >= 0) ::close(static_cast<int>(native_));
    native_ = std::exchange(other.native_, -1);
    path_ = std::move(other.path_);
  }
  return *this;
}

// O_PATH needs no read permission on the directory, only what chdir needs.
directory directory::at(const std::string& path) {
  return {::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC), path};
}

directory directory::current() { return at("."); }

directory directory::current_by_name() { return {AT_FDCWD, "."}; }

bool directory::valid() const { return native_ >= 0 || native_ == AT_FDCWD; }

bool directory::make_current() const {
  if (native_ == AT_FDCWD) return true;
  return native_ >= 0 && ::fchdir(static_cast<int>(native_)) == 0;
}

}  // namespace velkora
