// remove_book: what a conversion leaves behind goes, under the same lock
// as every load and save of it.
#include <string>
#include <string_view>

#include "locked_book.h"
#include "os/dir.h"
#include "os/file.h"
#include "save_guard.h"
#include "store/book_format.h"

namespace velkora {

bool remove_book(book_format which, bool with_backups) {
  const char* link_name = which == book_format::strong ? strong_book_name : data_file_name;
  const locked_book book(link_name);
  if (!book.held()) return false;
  const directory& dir = book.dir().dir();
  bool all_gone = true;
  if (with_backups) {
    const std::string name = book.name();
    os::for_each_name(dir, [&](const char* entry) {
      if (!is_backup_name(entry, name)) return;
      const std::optional<os::file_info> st = os::info(dir, entry, false);
      if (st && st->regular && st->mine) all_gone = os::remove(dir, entry) && all_gone;
    });
  }
  if (!os::nothing_named(dir, book.name())) all_gone = os::remove(dir, book.name()) && all_gone;
  if (book.file().through_link) {
    const directory here = directory::current_by_name();
    if (!os::nothing_named(here, link_name)) all_gone = os::remove(here, link_name) && all_gone;
  }
  return sync_dir(book.dir()) && all_gone;
}

}  // namespace velkora
