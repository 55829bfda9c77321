// What the store does to directories and names: remove, replace, list,
// and finding the data file from the current directory. Implemented once per
// system in os/unix and os/windows.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "os/file.h"
#include "store/directory.h"

namespace velkora::os {

// A path's folder ("." when it names none, the root for one at the root)
// and its last name. Windows takes '\' and '/' alike.
struct path_parts {
  std::string dir, name;
};
path_parts split_path(const std::string& path);
// What joins a folder and a name in a path shown to the user.
extern const char separator[];

bool remove(const directory& dir, const char* name);
// Renames from over to, in one step (the old `to` is replaced, never
// missing in between), durable on Windows before it returns.
bool rename_over(const directory& dir, const char* from, const char* to);
// Calls visit with each name in dir; nothing when it cannot be listed.
void for_each_name(const directory& dir, const std::function<void(const char*)>& visit);
// The same for the directory path names.
void for_each_name(const std::string& path, const std::function<void(const char*)>& visit);

// Whether a save may replace the file `name` in dir: there is none, or a
// regular file the user may write. A file made read-only (mode without
// owner write, or FILE_ATTRIBUTE_READONLY) counts as not writable, even for
// an administrator.
bool may_replace(const directory& dir, const char* name);

// The time now, ns since 1970, on the clock of file_info::modified.
std::int64_t now();

// The file `name` in the current directory leads to: the name itself, or
// the file a chain of links leads to (through_link), which may be missing on
// POSIX. Nothing on a loop, a chain too long, or (Windows) a link that
// leads nowhere.
struct resolved {
  path_parts file;
  bool through_link = false;
};
std::optional<resolved> resolve_links(const char* name);

// Whether path names the directory dir holds.
bool same_directory(const directory& dir, const std::string& path);
// Whether path names nothing (it, or a folder on the way, is not there).
bool path_missing(const std::string& path);

// The folder of this user's settings for the program: $XDG_CONFIG_HOME/
// velkora ($HOME/.config/velkora when that is unset or not absolute) on
// POSIX, %APPDATA%\Velkora on Windows. Empty when none is known.
std::string settings_folder();
// Makes path and every missing folder above it, owner-only where made.
// True when path is a folder afterwards.
bool make_folders(const std::string& path);

// A directory held open by identity: while it is held its file id cannot
// pass to another directory, yet the user may still rename, move or remove
// it (no lock, every sharing allowed). Move-only.
class dir_pin {
 public:
  dir_pin() = default;  // holds nothing
  // The current directory; holds nothing when it cannot be opened.
  static dir_pin current();
  ~dir_pin();
  dir_pin(dir_pin&& other) noexcept;
  dir_pin& operator=(dir_pin&& other) noexcept;
  dir_pin(const dir_pin&) = delete;
  dir_pin& operator=(const dir_pin&) = delete;

  // Whether the current directory is the one held, under whatever path it
  // has now. False when nothing is held.
  bool is_current() const;

 private:
  dir_pin(std::intptr_t native, file_id id) : native_(native), id_(id) {}
  void close();
  std::intptr_t native_ = -1;
  file_id id_;
};

inline dir_pin::~dir_pin() { close(); }
inline dir_pin::dir_pin(dir_pin&& other) noexcept
    : native_(std::exchange(other.native_, -1)), id_(other.id_) {}
inline dir_pin& dir_pin::operator=(dir_pin&& other) noexcept {
  if (this != &other) {
    close();
    native_ = std::exchange(other.native_, -1);
    id_ = other.id_;
  }
  return *this;
}

}  // namespace velkora::os
