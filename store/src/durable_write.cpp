#include "durable_write.h"

#include <dirent.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>

#include "posix_io.h"
#include "step_hook.h"

namespace velkora {

namespace {

bool write_synced_and_closed(int fd, const std::uint8_t* bytes, std::size_t n) {
  bool ok = write_all(fd, bytes, n);
  if (ok) notify_step(data_file_step::temp_written);
  ok = ok && ::fsync(fd) == 0;
  // close is checked too: some file systems report write errors only here.
  const bool closed = ::close(fd) == 0;
  return ok && closed;
}

// A temporary name of ours: "." name "." and the six characters mkostemp
// puts in place of XXXXXX.
bool is_temporary_of(const char* entry, const std::string& prefix) {
  return std::strncmp(entry, prefix.c_str(), prefix.size()) == 0 &&
         std::strlen(entry) == prefix.size() + 6;
}

}  // namespace

void remove_stale_temporaries(int dir_fd, const char* name) {
  const int fd = ::dup(dir_fd);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  const std::string prefix = std::string(".") + name + ".";
  while (const dirent* e = ::readdir(dir))
    if (is_temporary_of(e->d_name, prefix)) ::unlinkat(dir_fd, e->d_name, 0);
  ::closedir(dir);
}

replace_result replace_file(int dir_fd, const char* name, const std::uint8_t* bytes, std::size_t n) {
  remove_stale_temporaries(dir_fd, name);
  // Hidden, and in the same directory so that rename stays atomic.
  std::string temp = std::string(".") + name + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
  if (fd < 0) return replace_result::failed;
  if (!write_synced_and_closed(fd, bytes, n)) {
    ::unlink(temp.c_str());
    return replace_result::failed;
  }
  notify_step(data_file_step::temp_synced);
  if (std::rename(temp.c_str(), name) != 0) {
    ::unlink(temp.c_str());
    return replace_result::failed;
  }
  notify_step(data_file_step::renamed);
  return ::fsync(dir_fd) == 0 ? replace_result::replaced : replace_result::unsynced_after_rename;
}

}  // namespace velkora
