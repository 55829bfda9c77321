#include "os/dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace velkora::os {

namespace {

constexpr int max_link_hops = 40;

int fd_of(const directory& dir) { return static_cast<int>(dir.native()); }

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

}  // namespace

const char separator[] = "/";

path_parts split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return {".", path};
  return {slash == 0 ? "/" : path.substr(0, slash), path.substr(slash + 1)};
}

bool remove(const directory& dir, const char* name) { return ::unlinkat(fd_of(dir), name, 0) == 0; }

bool rename_over(const directory& dir, const char* from, const char* to) {
  return ::renameat(fd_of(dir), from, fd_of(dir), to) == 0;
}

namespace {

// Lists the directory open on fd, which it takes over.
void list(int fd, const std::function<void(const char*)>& visit) {
  if (fd < 0) return;
  DIR* listing = ::fdopendir(fd);
  if (!listing) {
    ::close(fd);
    return;
  }
  while (const dirent* e = ::readdir(listing)) visit(e->d_name);
  ::closedir(listing);
}

}  // namespace

void for_each_name(const directory& dir, const std::function<void(const char*)>& visit) {
  list(::dup(fd_of(dir)), visit);
}

void for_each_name(const std::string& path, const std::function<void(const char*)>& visit) {
  list(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), visit);
}

bool may_replace(const directory& dir, const char* name) {
  struct stat st {};
  if (::fstatat(fd_of(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) return errno == ENOENT;
  if (!S_ISREG(st.st_mode)) return false;
  // One the user owns but made read-only counts as not writable even for root.
  if (st.st_uid == ::geteuid()) return (st.st_mode & S_IWUSR) != 0;
  return ::faccessat(fd_of(dir), name, W_OK, AT_EACCESS) == 0;
}

std::int64_t now() {
  timespec t{};
  ::clock_gettime(CLOCK_REALTIME, &t);
  return static_cast<std::int64_t>(t.tv_sec) * 1000000000 + t.tv_nsec;
}

std::optional<resolved> resolve_links(const char* name) {
  std::string path = name;
  for (int hop = 0; hop <= max_link_hops; ++hop) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return resolved{split_path(path), hop > 0};
    std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
    const ssize_t len = ::readlink(path.c_str(), link.data(), link.size());
    if (len <= 0 || static_cast<std::size_t>(len) >= link.size()) return std::nullopt;
    link.resize(static_cast<std::size_t>(len));
    const std::string from = split_path(path).dir;
    path = link.front() == '/' || from == "." ? link : from + "/" + link;
  }
  return std::nullopt;
}

bool same_directory(const directory& dir, const std::string& path) {
  struct stat a {
  }, b{};
  return ::fstat(fd_of(dir), &a) == 0 && ::stat(path.c_str(), &b) == 0 && same_file(a, b);
}

bool path_missing(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

std::string settings_folder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  if (config && config[0] == '/') return std::string(config) + "/velkora";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.config/velkora";
  return {};
}

bool make_folders(const std::string& path) {
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string part = path.substr(0, slash);
    ::mkdir(part.c_str(), 0700);  // what exists, or cannot be made, shows below
    if (slash == std::string::npos) break;
  }
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

file_id id_of(const struct stat& st) {
  return file_id{static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
}

}  // namespace

// O_PATH needs no read permission on the directory and keeps nothing from
// happening to it; the open descriptor keeps its inode from being reused.
dir_pin dir_pin::current() {
  const int fd = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  struct stat st {};
  if (fd < 0) return {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return {};
  }
  return {fd, id_of(st)};
}

void dir_pin::close() {
  if (native_ >= 0) ::close(static_cast<int>(native_));
  native_ = -1;
}

bool dir_pin::is_current() const {
  struct stat st {};
  return native_ >= 0 && ::stat(".", &st) == 0 && id_of(st) == id_;
}

}  // namespace velkora::os
