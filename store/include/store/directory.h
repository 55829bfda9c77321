// A directory held by handle, so that it stays the same directory when its
// path is renamed or the current directory changes. It names where the data
// file lives for the CSV export (store/csv.h). Move-only; the handle closes
// with the object.
//
// On Windows the handle is opened without delete sharing: while it is held,
// the directory cannot be renamed or removed, so its full path, kept beside
// the handle, stays valid.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace velkora {

class directory {
 public:
  directory() = default;  // none: valid() is false
  // Takes over an open native handle (a descriptor, or a Windows HANDLE) and
  // the path it was opened by. For the store's system layer.
  directory(std::intptr_t native, std::string path) : native_(native), path_(std::move(path)) {}
  ~directory();
  directory(directory&& other) noexcept;
  directory& operator=(directory&& other) noexcept;
  directory(const directory&) = delete;
  directory& operator=(const directory&) = delete;

  // The current directory, held; check valid(). Needs no read permission on
  // it, only what changing into it needs.
  static directory current();
  // The directory path names, held; check valid().
  static directory at(const std::string& path);
  // Not held: whichever directory is current at each use.
  static directory current_by_name();

  bool valid() const;
  // Makes this directory the current one. False when it cannot be.
  bool make_current() const;

  // For the store's system layer.
  std::intptr_t native() const { return native_; }
  const std::string& path() const { return path_; }

 private:
  std::intptr_t native_ = -1;
  std::string path_;
};

}  // namespace velkora
