#include "durable_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <utility>

#include "posix_io.h"
#include "step_hook.h"
#include "store/data_file_format.h"
#include "wiped_buffer.h"

namespace velkora {

namespace {

// Says what it is, and is no name a user would pick for a copy of their own.
constexpr char temp_infix[] = ".velkora-saving-";
constexpr std::size_t temp_random = 8;
constexpr char temp_alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::function<int(int)> dir_sync_stand_in;

std::string temp_prefix(const char* name) { return std::string(".") + name + temp_infix; }

bool is_temporary_of(const char* entry, const std::string& prefix) {
  if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return false;
  const char* tail = entry + prefix.size();
  return std::strlen(tail) == temp_random && std::strspn(tail, temp_alphabet) == temp_random;
}

bool older(const timespec& a, const timespec& b) {
  return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// A new temporary file of ours in dir; its descriptor, or -1 with errno.
int create_temporary(int dir_fd, const char* name, std::string& temp) {
  for (int tries = 0; tries < 100; ++tries) {
    unsigned char random[temp_random];
    if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random)) return -1;
    temp = temp_prefix(name);
    for (unsigned char r : random) temp.push_back(temp_alphabet[r % (sizeof temp_alphabet - 1)]);
    const int fd = create_owner_only(dir_fd, temp.c_str());
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool write_synced_and_closed(int fd, const std::uint8_t* bytes, std::size_t n) {
  const bool written = write_all(fd, bytes, n);
  if (written) notify_step(data_file_step::temp_written);
  return sync_and_close(fd) && written;
}

// Writes bytes over the open file from its start and cuts it to n, synced.
bool overwrite(int fd, const std::uint8_t* bytes, std::size_t n) {
  return ::lseek(fd, 0, SEEK_SET) == 0 && write_all(fd, bytes, n) && ::ftruncate(fd, static_cast<off_t>(n)) == 0 &&
         ::fsync(fd) == 0;
}

replace_result rewrite_in_place(int dir_fd, const char* name, const std::uint8_t* bytes, std::size_t n) {
  const int fd = ::openat(dir_fd, name, O_RDWR | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return replace_result::failed;
  wiped_buffer old(max_data_file_bytes + 1);
  const long old_n = read_up_to(fd, old.data(), old.size());
  replace_result r = replace_result::failed;
  if (old_n >= 0 && static_cast<std::size_t>(old_n) <= max_data_file_bytes) {
    if (overwrite(fd, bytes, n))
      r = replace_result::replaced;
    else if (!overwrite(fd, old.data(), static_cast<std::size_t>(old_n)))
      r = replace_result::rewrite_lost;
  }
  // close is checked too: some file systems report write errors only here.
  if (::close(fd) != 0 && r == replace_result::replaced) r = replace_result::rewrite_lost;
  return r;
}

// Removes, from dir, the temporary files of `name` that an earlier save
// killed half-way left: only regular files of this user, named exactly as
// ours and last changed before `before`. Only safe while the directory lock
// is held: no other save is running.
void remove_stale_temporaries(const dir_lock& dir, const char* name, const timespec& before) {
  // Without the lock another copy may be saving; a directory we may not list
  // keeps its leftovers.
  if (!dir.locked() || !dir.syncable()) return;
  const int fd = ::dup(dir.dir_fd());
  if (fd < 0) return;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return;
  }
  const std::string prefix = temp_prefix(name);
  const uid_t me = ::geteuid();
  while (const dirent* e = ::readdir(listing)) {
    struct stat st {};
    if (!is_temporary_of(e->d_name, prefix) || ::fstatat(dir.dir_fd(), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
      continue;
    if (S_ISREG(st.st_mode) && st.st_uid == me && older(st.st_mtim, before)) ::unlinkat(dir.dir_fd(), e->d_name, 0);
  }
  ::closedir(listing);
}

}  // namespace

bool may_replace(int dir_fd, const char* name) {
  struct stat st {};
  if (::fstatat(dir_fd, name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode)) return false;
  // One the user owns but made read-only counts as not writable even for root.
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  return ::faccessat(dir_fd, name, W_OK, AT_EACCESS) == 0;
}

replace_result replace_file(const dir_lock& dir, const char* name, const std::uint8_t* bytes, std::size_t n) {
  timespec started{};
  ::clock_gettime(CLOCK_REALTIME, &started);
  remove_stale_temporaries(dir, name, started);
  std::string temp;
  const int fd = create_temporary(dir.dir_fd(), name, temp);
  if (fd < 0) {
    const bool no_room_for_files = errno == EACCES || errno == EPERM;
    return no_room_for_files ? rewrite_in_place(dir.dir_fd(), name, bytes, n) : replace_result::failed;
  }
  if (!write_synced_and_closed(fd, bytes, n)) {
    ::unlinkat(dir.dir_fd(), temp.c_str(), 0);
    return replace_result::failed;
  }
  notify_step(data_file_step::temp_synced);
  if (::renameat(dir.dir_fd(), temp.c_str(), dir.dir_fd(), name) != 0) {
    ::unlinkat(dir.dir_fd(), temp.c_str(), 0);
    return replace_result::failed;
  }
  notify_step(data_file_step::renamed);
  return sync_dir(dir) ? replace_result::replaced : replace_result::unsynced_after_rename;
}

void set_dir_sync_stand_in(std::function<int(int)> stand_in) { dir_sync_stand_in = std::move(stand_in); }

bool sync_dir(const dir_lock& dir) {
  if (!dir.syncable()) return true;  // no handle that can sync it
  const int r = dir_sync_stand_in ? dir_sync_stand_in(dir.dir_fd()) : ::fsync(dir.dir_fd());
  return r == 0 || errno == EINVAL || errno == ENOTSUP || errno == EOPNOTSUPP;
}

}  // namespace velkora
