// The data file of the current directory for one load or save, with the
// lock of the directory that holds it: "ReZodiz.dat", or the strong book
// "ReZodiz.vkb", which follows the same rules.
//
// "ReZodiz.dat" may be a symbolic link (or a chain of them) to a book kept
// elsewhere; on Windows a link or junction is followed as CreateFileW
// follows it (os::resolve_links). Every copy of the program locks the directory of the book
// itself, wherever it was started, so a copy started beside the book and one
// started beside a link to it exclude each other, and a link that leads
// back into the current directory takes the one lock. The links are
// resolved, that directory locked, and the links resolved again under the
// lock: a link pointed elsewhere in between is followed anew. From then on
// the operation reaches the file through the locked directory and the
// resolved name only, never through the link, so the file it reads, checks,
// keeps and replaces is one and the same. Single-threaded.
#pragma once

#include <optional>
#include <string>

#include "file_io.h"
#include "os/dir_lock.h"
#include "store/data_file_format.h"

namespace velkora {

class locked_book {
 public:
  // Never blocks; check held(). link_name: the book's name in the current
  // directory.
  explicit locked_book(const char* link_name = data_file_name);
  locked_book(const locked_book&) = delete;
  locked_book& operator=(const locked_book&) = delete;

  // As dir_lock::held: false when another copy holds the lock or the
  // book's directory cannot be reached (a link into a folder that is not
  // there, a chain of links that loops); the operation must not run.
  bool held() const { return lock_ && lock_->held(); }
  // Not held because another copy holds the lock.
  bool busy() const { return lock_ && lock_->busy(); }
  // "ReZodiz.dat" is a link whose file is not there, nor perhaps its folder
  // (not mounted, not synced yet).
  bool link_leads_nowhere() const { return leads_nowhere_; }

  // Only while held.
  const dir_lock& dir() const { return *lock_; }
  const char* name() const { return name_.c_str(); }
  file_ref file() const { return {&lock_->dir(), name_.c_str(), through_link_}; }
  // The book's directory as the links spell it from the current directory
  // ("." without a link).
  const std::string& dir_path() const { return dir_path_; }

 private:
  std::optional<dir_lock> lock_;
  std::string dir_path_, name_;
  bool through_link_ = false;
  bool leads_nowhere_ = false;
};

}  // namespace velkora
