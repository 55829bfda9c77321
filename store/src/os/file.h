// The files of the store as the operating system keeps them: one open file
// (class file) and the calls on it, and what the store asks about a file
// by name. Names are relative to a directory (store/directory.h); paths and
// names are bytes on POSIX and UTF-8 on Windows. Failures are plain results,
// never errno left for the caller to inspect. Implemented once per system
// in os/unix and os/windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "store/directory.h"

namespace velkora::os {

// Why an open or create failed, as far as the store cares. busy: another
// program holds the file open without sharing it (Windows only, after
// waiting about a second for it).
enum class error { none, exists, absent, denied, busy, other };

// A file's identity on its volume: device and inode, or volume serial
// number and file index.
struct file_id {
  std::uint64_t volume = 0, index = 0;
  bool operator==(const file_id&) const = default;
};

struct file_info {
  file_id id;
  bool regular = false;       // a plain file: no directory, link, FIFO or device
  bool mine = false;          // owned by this user (always on Windows)
  std::int64_t modified = 0;  // last change of the content, ns since 1970
  std::uint64_t size = 0;
};

// An open file, closed with the object (unchecked; close() checks).
class file {
 public:
  file() = default;
  explicit file(std::intptr_t native) : native_(native) {}
  ~file();
  file(file&& other) noexcept;
  file& operator=(file&& other) noexcept;
  file(const file&) = delete;
  file& operator=(const file&) = delete;

  bool valid() const { return native_ != -1; }
  std::intptr_t native() const { return native_; }
  // Closes, checked: some file systems report write errors only here.
  bool close();

 private:
  std::intptr_t native_ = -1;
};

// name in dir, for reading, only a regular file, never waited for (a FIFO
// opens and is refused). why: absent when no file of that name exists.
file open_regular(const directory& dir, const char* name, error* why = nullptr);
// An existing file name in dir (links followed), for writing, never waited
// for. why: absent when there is none.
file open_for_write(const directory& dir, const char* name, error* why = nullptr);
// An existing file name in dir for reading and writing; a link is refused.
file open_for_rewrite(const directory& dir, const char* name);
// A new file name in dir for writing, never over an existing one (exists),
// owner-only: mode 0600 whatever the umask on POSIX; on Windows it takes the
// ACL the directory passes on. why: exists, denied (no new files allowed
// there), absent or other.
file create_owner_only(const directory& dir, const char* name, error* why = nullptr);

std::optional<file_info> info(const file& f);
// name in dir, the link itself unless follow_links. why: absent when no
// such name.
std::optional<file_info> info(const directory& dir, const char* name, bool follow_links, error* why = nullptr);
// The directory itself.
std::optional<file_info> info(const directory& dir);
// True when nothing at all is named `name` in dir: no file, no link (even
// one leading nowhere), no entry that could not be looked at.
inline bool nothing_named(const directory& dir, const char* name) {
  error why = error::none;
  return !info(dir, name, false, &why) && why == error::absent;
}

// Restricts a file of this user to the user (mode 0600); another user's file
// keeps its mode, a Windows file its ACL. False when the mode cannot be set.
bool restrict_to_owner(file& f, const file_info& st);
// Cuts or extends the file to n bytes.
bool truncate(file& f, std::uint64_t n);
// Moves the file offset to the start.
bool rewind(file& f);
bool sync(file& f);
// Syncs and closes, closing on every path. False on any error.
inline bool sync_and_close(file& f) {
  const bool synced = sync(f);
  return f.close() && synced;
}
// Reads until end of file or cap bytes. -1 on error.
long read_up_to(file& f, std::uint8_t* buf, std::size_t cap);
// Writes all n bytes. False on any error (no room, I/O ...).
bool write_all(file& f, const std::uint8_t* bytes, std::size_t n);

}  // namespace velkora::os
