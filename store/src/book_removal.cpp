// remove_book: what a conversion leaves behind goes, under the same lock
// as every load and save of it.
#include <cctype>
#include <string>
#include <string_view>

#include "locked_book.h"
#include "os/dir.h"
#include "os/file.h"
#include "store/book_format.h"

namespace velkora {

namespace {

// "<name>.YYYYMMDD-HHMMSS.bak", as save_guard.h names a backup.
bool is_backup_of(std::string_view entry, std::string_view name) {
  constexpr std::string_view digits_then = "########-######";
  if (entry.size() != name.size() + 1 + digits_then.size() + 4 || !entry.starts_with(name) ||
      entry[name.size()] != '.' || !entry.ends_with(".bak"))
    return false;
  const std::string_view stamp = entry.substr(name.size() + 1, digits_then.size());
  for (std::size_t i = 0; i < stamp.size(); ++i)
    if (digits_then[i] == '#' ? !std::isdigit(static_cast<unsigned char>(stamp[i])) : stamp[i] != '-') return false;
  return true;
}

bool gone(const directory& dir, const char* name) {
  os::error why = os::error::none;
  return !os::info(dir, name, false, &why) && why == os::error::absent;
}

}  // namespace

bool remove_book(book_format which, bool with_backups) {
  const char* link_name = which == book_format::strong ? strong_book_name : data_file_name;
  const locked_book book(link_name);
  if (!book.held()) return false;
  const directory& dir = book.dir().dir();
  bool all_gone = true;
  if (with_backups) {
    const std::string name = book.name();
    os::for_each_name(dir, [&](const char* entry) {
      if (!is_backup_of(entry, name)) return;
      const std::optional<os::file_info> st = os::info(dir, entry, false);
      if (st && st->regular && st->mine) all_gone = os::remove(dir, entry) && all_gone;
    });
  }
  if (!gone(dir, book.name())) all_gone = os::remove(dir, book.name()) && all_gone;
  if (book.file().through_link) {
    const directory here = directory::current_by_name();
    if (!gone(here, link_name)) all_gone = os::remove(here, link_name) && all_gone;
  }
  return sync_dir(book.dir()) && all_gone;
}

}  // namespace velkora
