#include "posix_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "store/entry_table.h"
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

path_parts split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

int create_owner_only(int dir_fd, const char* name) {
  const int fd = ::openat(dir_fd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // The mode given already keeps others out; fchmod only gives back owner
  // bits a umask took away. File systems without modes (vfat) refuse it.
  if (fd >= 0) (void)::fchmod(fd, 0600);
  return fd;
}

bool sync_and_close(int fd) {
  const bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

bool read_whole(int fd, std::size_t cap, std::string& out) {
  wipe_text(out);
  struct stat st {};
  const bool sized = ::fstat(fd, &st) == 0 && st.st_size >= 0;
  if (sized && static_cast<std::size_t>(st.st_size) > cap) return false;
  // One byte more than the size, so the end is seen without growing.
  std::string buf(sized ? static_cast<std::size_t>(st.st_size) + 1 : 4096, '\0');
  std::size_t len = 0;
  for (;;) {
    if (len == buf.size()) {
      if (len > cap) break;
      std::string bigger(2 * len, '\0');
      std::memcpy(bigger.data(), buf.data(), len);
      wipe_text(buf);
      buf.swap(bigger);
    }
    const ssize_t n = ::read(fd, buf.data() + len, buf.size() - len);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0 && len <= cap) {
        buf.resize(len);  // shrinking keeps the buffer; nothing is copied
        out.swap(buf);
        return true;
      }
      break;
    }
    len += static_cast<std::size_t>(n);
  }
  wipe_text(buf);
  return false;
}

bool copy_to_end(int from, int to) {
  wiped_buffer chunk(64 * 1024);
  for (;;) {
    const long r = read_up_to(from, chunk.data(), chunk.size());
    if (r < 0 || !write_all(to, chunk.data(), static_cast<std::size_t>(r))) return false;
    if (static_cast<std::size_t>(r) < chunk.size()) return true;
  }
}

int open_regular(int dir_fd, const char* name) {
  const int fd = ::openat(dir_fd, name, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0 || (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode))) return fd;
  ::close(fd);
  errno = EINVAL;
  return -1;
}

read_outcome read_file(const file_ref& file, std::uint8_t* buf, std::size_t cap, std::size_t& count) {
  count = 0;
  const int fd = open_regular(file.dir_fd, file.name);
  if (fd < 0) {
    struct stat st {};
    // A link whose file is missing (a folder not mounted or not yet synced)
    // is a book out of reach, not a first start.
    const bool missing =
        errno == ENOENT && !file.through_link && ::fstatat(file.dir_fd, file.name, &st, AT_SYMLINK_NOFOLLOW) != 0;
    return missing ? read_outcome::absent : read_outcome::unreadable;
  }
  const long r = read_up_to(fd, buf, cap);
  ::close(fd);
  if (r < 0) return read_outcome::unreadable;
  count = static_cast<std::size_t>(r);
  return read_outcome::read;
}

}  // namespace velkora
