#include "os/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace velkora::os {

namespace {

int fd_of(const directory& dir) { return static_cast<int>(dir.native()); }
int fd_of(const file& f) { return static_cast<int>(f.native()); }

error from_errno() {
  switch (errno) {
    case EEXIST:
      return error::exists;
    case ENOENT:
      return error::absent;
    case EACCES:
    case EPERM:
      return error::denied;
    default:
      return error::other;
  }
}

file opened(int fd, error* why) {
  if (fd < 0 && why) *why = from_errno();
  if (fd >= 0 && why) *why = error::none;
  return file(fd);
}

file_info info_of(const struct stat& st) {
  return {{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)},
          S_ISREG(st.st_mode),
          st.st_uid == ::geteuid(),
          static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
          st.st_size > 0 ? static_cast<std::uint64_t>(st.st_size) : 0};
}

}  // namespace

file::~file() {
  if (native_ >= 0) ::close(static_cast<int>(native_));
}

file::file(file&& other) noexcept : native_(std::exchange(other.native_, -1)) {}

file& file::operator=(file&& other) noexcept {
  if (this != &other) {
    if (native_ >= 0) ::close(static_cast<int>(native_));
    native_ = std::exchange(other.native_, -1);
  }
  return *this;
}

bool file::close() {
  const int fd = static_cast<int>(std::exchange(native_, -1));
  return fd >= 0 && ::close(fd) == 0;
}

file open_regular(const directory& dir, const char* name, error* why) {
  file f = opened(::openat(fd_of(dir), name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), why);
  struct stat st {};
  if (!f.valid() || (::fstat(fd_of(f), &st) == 0 && S_ISREG(st.st_mode))) return f;
  if (why) *why = error::other;
  return {};
}

// O_NONBLOCK: a FIFO without a reader fails instead of hanging the window.
file open_for_write(const directory& dir, const char* name, error* why) {
  return opened(::openat(fd_of(dir), name, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC), why);
}

file open_for_rewrite(const directory& dir, const char* name) {
  return file(::openat(fd_of(dir), name, O_RDWR | O_CLOEXEC | O_NOFOLLOW));
}

file create_owner_only(const directory& dir, const char* name, error* why) {
  file f = opened(::openat(fd_of(dir), name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600), why);
  // The mode given already keeps others out; fchmod only gives back owner
  // bits a umask took away. File systems without modes (vfat) refuse it.
  if (f.valid()) (void)::fchmod(fd_of(f), 0600);
  return f;
}

std::optional<file_info> info(const file& f) {
  struct stat st {};
  if (::fstat(fd_of(f), &st) != 0) return std::nullopt;
  return info_of(st);
}

std::optional<file_info> info(const directory& dir, const char* name, bool follow_links, error* why) {
  struct stat st {};
  if (::fstatat(fd_of(dir), name, &st, follow_links ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
    if (why) *why = from_errno();
    return std::nullopt;
  }
  if (why) *why = error::none;
  return info_of(st);
}

std::optional<file_info> info(const directory& dir) {
  struct stat st {};
  if (::fstatat(fd_of(dir), "", &st, AT_EMPTY_PATH) != 0) return std::nullopt;
  return info_of(st);
}

bool restrict_to_owner(file& f, const file_info& st) { return !st.mine || ::fchmod(fd_of(f), 0600) == 0; }

bool truncate(file& f, std::uint64_t n) { return ::ftruncate(fd_of(f), static_cast<off_t>(n)) == 0; }

bool rewind(file& f) { return ::lseek(fd_of(f), 0, SEEK_SET) == 0; }

bool sync(file& f) { return ::fsync(fd_of(f)) == 0; }

// A regular file gives a short read only at its end, which saves the call
// that would return 0.
long read_up_to(file& f, std::uint8_t* buf, std::size_t cap) {
  std::size_t done = 0;
  while (done < cap) {
    const std::size_t wanted = cap - done;
    const ssize_t r = ::read(fd_of(f), buf + done, wanted);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    done += static_cast<std::size_t>(r);
    if (static_cast<std::size_t>(r) < wanted) break;
  }
  return static_cast<long>(done);
}

bool write_all(file& f, const std::uint8_t* bytes, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd_of(f), bytes + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
  }
  return true;
}

}  // namespace velkora::os
