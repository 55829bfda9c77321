// Which of the two formats the open book is in: the classic "ReZodiz.dat"
// (store/data_file_format.h), which every build reads, or the strong
// "ReZodiz.vkb" (store/strong_book.h), which only this program reads. The
// format decides which file the store loads and saves, which table holds
// the entries (store/entry_table.h) and what a field may hold. Classic
// until set. Single-threaded.
#pragma once

#include <algorithm>
#include <cstddef>

#include "store/data_file_format.h"
#include "store/strong_book.h"

namespace velkora {

enum class book_format { classic, strong };

book_format open_book_format();
// Only switches: the entries stay where they are (see entry_table.h).
void set_open_book_format(book_format format);

// What the current directory holds: each book file, a link named so
// counting as one even when it leads nowhere.
struct books_here {
  bool classic = false;
  bool strong = false;
};
books_here find_books_here();

// The format a start opens: the strong book whenever it is there.
inline book_format format_to_open(books_here found) {
  return found.strong ? book_format::strong : book_format::classic;
}

// Removes the book file of the format from the current directory, with the
// lock of its directory held (a link named so: the file it leads to, then
// the link), and with_backups also the backups the store made of it beside
// it ("<name>.<YYYYMMDD-HHMMSS>.bak", regular files of this user); the
// directory is synced after. True when none of them is left.
bool remove_book(book_format which, bool with_backups);

// The longest book file of either format.
inline constexpr std::size_t max_book_file_bytes = std::max(max_data_file_bytes, max_strong_file_bytes);

}  // namespace velkora
