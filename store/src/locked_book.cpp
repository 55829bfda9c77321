#include "locked_book.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "store/data_file_format.h"

namespace velkora {

namespace {

constexpr int max_link_hops = 40;
// Links changed under our feet this often in a row: give up.
constexpr int max_resolutions = 3;

struct resolved {
  path_parts file;
  bool through_link = false;
};

// The file the data file name leads to: the name itself, or the last file a
// chain of symbolic links leads to, which may not exist. Nothing on a loop
// or a chain too long.
std::optional<resolved> resolve_data_file() {
  std::string path = data_file_name;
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

bool same_directory(int dir_fd, const char* path) {
  struct stat a {
  }, b{};
  return ::fstat(dir_fd, &a) == 0 && ::stat(path, &b) == 0 && same_file(a, b);
}

bool missing(const char* path) {
  struct stat st {};
  return ::stat(path, &st) != 0 && (errno == ENOENT || errno == ENOTDIR);
}

}  // namespace

locked_book::locked_book() {
  for (int attempt = 0; attempt < max_resolutions; ++attempt) {
    const std::optional<resolved> target = resolve_data_file();
    if (!target) return;
    through_link_ = target->through_link;
    dir_path_ = target->file.dir;
    name_ = target->file.name;
    lock_.emplace(dir_path_.c_str());
    if (!lock_->held()) {
      leads_nowhere_ = through_link_ && !lock_->busy() && missing(dir_path_.c_str());
      return;
    }
    const std::optional<resolved> again = resolve_data_file();
    if (again && again->through_link == through_link_ && again->file.name == name_ &&
        same_directory(lock_->dir_fd(), again->file.dir.c_str())) {
      struct stat st {};
      leads_nowhere_ =
          through_link_ && ::fstatat(lock_->dir_fd(), name(), &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
      return;
    }
    lock_.reset();
  }
}

}  // namespace velkora
