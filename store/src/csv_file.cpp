// The CSV files: reading one whole, and writing one without harming the
// data file or leaving a partial new file behind.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "posix_io.h"
#include "store/csv.h"
#include "store/data_file_format.h"

namespace velkora {
namespace {

// Whether the file st describes is the data file of data_dir.
bool is_data_file(const struct stat& st, int data_dir) {
  struct stat data {};
  return ::fstatat(data_dir, data_file_name, &data, 0) == 0 && same_file(st, data);
}

// Removes name from dir if it is still the file st describes.
void remove_created(int dir, const std::string& name, const struct stat& st) {
  struct stat now {};
  if (::fstatat(dir, name.c_str(), &now, AT_SYMLINK_NOFOLLOW) == 0 && same_file(now, st))
    ::unlinkat(dir, name.c_str(), 0);
}

// Opens name in dir for writing: an existing file (links followed), or a
// new one made here with mode 0600 (created tells which). -1 on failure.
int open_for_export(int dir, const std::string& name, bool& created) {
  created = false;
  // O_NONBLOCK: a FIFO without a reader fails instead of hanging the window.
  const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 || errno != ENOENT) return fd;
  // O_EXCL: a dangling link is not followed to make a file elsewhere.
  const int made = create_owner_only(dir, name.c_str());
  created = made >= 0;
  return made;
}

csv_status write_in(int dir, const std::string& name, std::string_view bytes, int data_dir) {
  struct stat here {
  }, data_here{};
  if (::fstatat(dir, "", &here, AT_EMPTY_PATH) != 0 || ::fstatat(data_dir, "", &data_here, AT_EMPTY_PATH) != 0)
    return csv_status::cannot_write;
  if (same_file(here, data_here) && name == data_file_name) return csv_status::is_data_file;
  bool created = false;
  const int fd = open_for_export(dir, name, created);
  if (fd < 0) return csv_status::cannot_write;
  struct stat st {};
  const bool seen = ::fstat(fd, &st) == 0;
  const bool data = seen && is_data_file(st, data_dir);
  if (!seen || data || !S_ISREG(st.st_mode)) {
    ::close(fd);
    if (created && seen) remove_created(dir, name, st);
    return data ? csv_status::is_data_file : csv_status::cannot_write;
  }
  // The mode is set before truncating, so a file of ours we may not restrict
  // is kept; another user's file keeps the mode its owner gave it.
  bool ok = st.st_uid != ::geteuid() || ::fchmod(fd, 0600) == 0;
  ok =
      ok && ::ftruncate(fd, 0) == 0 && write_all(fd, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  ok = sync_and_close(fd) && ok;
  if (!ok && created) remove_created(dir, name, st);
  return ok ? csv_status::ok : csv_status::cannot_write;
}

}  // namespace

csv_status write_csv_file(const std::string& path, std::string_view bytes, int data_dir) {
  const path_parts parts = split_path(path);
  if (parts.name.empty() || parts.name == "." || parts.name == "..") return csv_status::cannot_write;
  const int dir = ::open(parts.dir.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return csv_status::cannot_write;
  const csv_status status = write_in(dir, parts.name, bytes, data_dir);
  ::close(dir);
  return status;
}

csv_status read_csv_file(const std::string& path, std::string& bytes) {
  wipe_text(bytes);
  const int fd = open_regular(AT_FDCWD, path.c_str());
  if (fd < 0) return csv_status::cannot_open;
  const bool ok = read_whole(fd, csv_file_max, bytes);
  ::close(fd);
  return ok ? csv_status::ok : csv_status::cannot_open;
}

csv_export_result export_csv(const std::string& path, std::span<const entry> entries, int data_dir) {
  if (const std::optional<csv_place> field = unwritable_field(entries)) return {csv_status::unwritable_field, *field};
  std::string bytes = format_csv(entries);
  const csv_status status = write_csv_file(path, bytes, data_dir);
  wipe_text(bytes);
  return {status, {}};
}

csv_rows import_csv(const std::string& path) {
  std::string bytes;
  if (read_csv_file(path, bytes) != csv_status::ok) {
    csv_rows failed;
    failed.status = csv_status::cannot_open;
    return failed;
  }
  csv_rows result = parse_csv(bytes);
  wipe_text(bytes);
  return result;
}

}  // namespace velkora
