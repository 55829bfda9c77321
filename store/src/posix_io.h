// Small POSIX file helpers that retry interrupted calls and report failure
// as a plain result, never errno left for the caller to inspect.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace velkora {

// Writes all n bytes. False on any error (EFBIG, ENOSPC, EIO ...).
bool write_all(int fd, const std::uint8_t* bytes, std::size_t n);

// Whether two stat results describe the same file (device and inode).
inline bool same_file(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A path's folder ("." when it names none, "/" for the root) and its last
// name.
struct path_parts {
  std::string dir, name;
};
path_parts split_path(const std::string& path);

// Creates name in dir_fd for writing, owner-only (mode 0600 whatever the
// umask, where the file system keeps modes), never over an existing file
// (EEXIST). The descriptor, or -1 with errno set.
int create_owner_only(int dir_fd, const char* name);

// Syncs and closes fd, closing it on every path; the close is checked too,
// as some file systems report write errors only there. False on any error.
bool sync_and_close(int fd);

// Reads fd to its end into out (replacing what it held, wiped), growing a
// wiped buffer as it goes. False on a read error or more than cap bytes.
bool read_whole(int fd, std::size_t cap, std::string& out);

// Reads until end of file or cap bytes. -1 on error.
long read_up_to(int fd, std::uint8_t* buf, std::size_t cap);

// Copies from the current offset of `from` to its end into `to`.
bool copy_to_end(int from, int to);

// Opens name in dir_fd (AT_FDCWD: the current directory) for reading,
// without waiting (a FIFO is never waited for), and only a regular file:
// anything else is closed again, -1 with errno EINVAL. The descriptor, or
// -1 with errno set.
int open_regular(int dir_fd, const char* name);

enum class read_outcome { read, absent, unreadable };

// A file by the directory that holds it (AT_FDCWD: the current one) and its
// name there; through_link: a symbolic link named elsewhere led to it.
struct file_ref {
  int dir_fd;
  const char* name;
  bool through_link;
};

// Reads the file into buf, at most cap bytes; count receives how many were
// read. absent only when no file of that name exists and no link led there;
// any other failure is unreadable: a symbolic link to a missing file, a
// file that is not a regular one (a FIFO is never waited for), one that
// cannot be opened or read.
read_outcome read_file(const file_ref& file, std::uint8_t* buf, std::size_t cap, std::size_t& count);

}  // namespace velkora
