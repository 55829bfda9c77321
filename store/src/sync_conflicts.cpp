#include "store/sync_conflicts.h"

#include <algorithm>
#include <optional>

#include "os/dir.h"
#include "os/file.h"
#include "store/data_file_format.h"
#include "store/directory.h"

namespace velkora {

namespace {

bool same_ascii_letters(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool contains_ascii_letters(std::string_view text, std::string_view part) {
  for (std::size_t at = 0; at + part.size() <= text.size(); ++at)
    if (same_ascii_letters(text.substr(at, part.size()), part)) return true;
  return false;
}

// What a sync client put between the book's name and its extension.
bool is_conflict_infix(std::string_view infix) {
  // OneDrive's PC name; a date alone ("ReZodiz-2025-12-15.dat") is a copy
  // the user made.
  if (infix.size() > 1 && infix[0] == '-')
    return infix.find('.') == std::string_view::npos &&
           std::any_of(infix.begin(), infix.end(), [](char c) { return (c < '0' || c > '9') && c != '-'; });
  if (infix.size() > 3 && infix.substr(0, 2) == " (" && infix.back() == ')')
    return contains_ascii_letters(infix, "conflict") ||
           infix.find("\xe7\xab\xb6\xe5\x90\x88") != std::string_view::npos;
  for (std::string_view mark : {".sync-conflict-", "_conflict-"})
    if (infix.size() > mark.size() && same_ascii_letters(infix.substr(0, mark.size()), mark)) return true;
  return false;
}

}  // namespace

bool is_sync_conflict_copy(std::string_view name, std::string_view book) {
  const std::size_t dot = book.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return false;
  const std::string_view stem = book.substr(0, dot), extension = book.substr(dot);
  if (name.size() <= book.size() || !same_ascii_letters(name.substr(0, stem.size()), stem) ||
      !same_ascii_letters(name.substr(name.size() - extension.size()), extension))
    return false;
  return is_conflict_infix(name.substr(stem.size(), name.size() - stem.size() - extension.size()));
}

std::vector<std::string> sync_conflict_copies() {
  std::vector<std::string> copies;
  const std::optional<os::resolved> book = os::resolve_links(data_file_name);
  if (!book) return copies;
  const directory dir = directory::at(book->file.dir);
  if (!dir.valid()) return copies;
  os::for_each_name(book->file.dir, [&](const char* name) {
    if (!is_sync_conflict_copy(name, book->file.name)) return;
    const std::optional<os::file_info> st = os::info(dir, name, false);
    if (st && st->regular) copies.emplace_back(name);
  });
  std::sort(copies.begin(), copies.end());
  return copies;
}

}  // namespace velkora
