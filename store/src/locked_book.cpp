#include "locked_book.h"

#include "os/dir.h"

namespace velkora {

namespace {

// Links changed under our feet this often in a row: give up.
constexpr int max_resolutions = 3;

}  // namespace

locked_book::locked_book(const char* link_name) {
  for (int attempt = 0; attempt < max_resolutions; ++attempt) {
    const std::optional<os::resolved> target = os::resolve_links(link_name);
    if (!target) return;
    through_link_ = target->through_link;
    dir_path_ = target->file.dir;
    name_ = target->file.name;
    lock_.emplace(dir_path_.c_str());
    if (!lock_->held()) {
      leads_nowhere_ = through_link_ && !lock_->busy() && os::path_missing(dir_path_);
      return;
    }
    const std::optional<os::resolved> again = os::resolve_links(link_name);
    if (again && again->through_link == through_link_ && again->file.name == name_ &&
        os::same_directory(lock_->dir(), again->file.dir)) {
      os::error why = os::error::none;
      leads_nowhere_ = through_link_ && !os::info(lock_->dir(), name(), false, &why) && why == os::error::absent;
      return;
    }
    lock_.reset();
  }
}

}  // namespace velkora
