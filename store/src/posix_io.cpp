#include "posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "wiped_buffer.h"

namespace velkora {

// A regular file gives a short read only at its end, which saves the call
// that would return 0.
long read_up_to(int fd, std::uint8_t* buf, std::size_t cap) {
  std::size_t done = 0;
  while (done < cap) {
    const std::size_t wanted = cap - done;
    const ssize_t r = ::read(fd, buf + done, wanted);
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    done += static_cast<std::size_t>(r);
    if (static_cast<std::size_t>(r) < wanted) break;
  }
  return static_cast<long>(done);
}

bool write_all(int fd, const std::uint8_t* bytes, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const ssize_t w = ::write(fd, bytes + done, n - done);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    done += static_cast<std::size_t>(w);
  }
  return true;
}

bool copy_to_end(int from, int to) {
  wiped_buffer chunk(64 * 1024);
  for (;;) {
    const long r = read_up_to(from, chunk.data(), chunk.size());
    if (r < 0 || !write_all(to, chunk.data(), static_cast<std::size_t>(r))) return false;
    if (static_cast<std::size_t>(r) < chunk.size()) return true;
  }
}

read_outcome read_file(const char* name, std::uint8_t* buf, std::size_t cap, std::size_t& count) {
  count = 0;
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    struct stat st {};
    // A link whose file is missing (a folder not mounted or not yet synced)
    // is a book out of reach, not a first start.
    const bool missing = errno == ENOENT && ::lstat(name, &st) != 0;
    return missing ? read_outcome::absent : read_outcome::unreadable;
  }
  const long r = read_up_to(fd, buf, cap);
  ::close(fd);
  if (r < 0) return read_outcome::unreadable;
  count = static_cast<std::size_t>(r);
  return read_outcome::read;
}

}  // namespace velkora
