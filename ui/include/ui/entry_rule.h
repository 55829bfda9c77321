// What a field of an entry may hold, by the format of the book it goes
// into: the one rule of the entry dialog, and of every command that stores
// text the user brought (an import, a conversion).
//
// A classic book: the text must come back from CP932 exactly as it is and
// its CP932 bytes fit 40 bytes. A strong book: any UTF-8 text without a
// NUL, up to 255 bytes. Main thread only; no I/O.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/book_format.h"
#include "store/entry_table.h"

namespace velkora {

struct stored_field {
  std::optional<std::string> bytes;  // as the format's table stores them
  std::string refusal;               // when bytes is empty: the field by its column title, and why
};

// field: field_target, field_id or field_passwd; utf8: the text as typed.
stored_field store_as(int field, std::string_view utf8, book_format format);

// The whole row (UTF-8) as the format stores it; nothing, with the first
// field's refusal in `refusal`, when a field does not fit.
std::optional<entry_row> row_as(const entry_row& utf8, book_format format, std::string& refusal);

// The entries of the open book as UTF-8 rows, to wipe when done.
std::vector<entry_row> rows_as_utf8();

// A row stored as a book of format `was` stores it, made what the open
// book's format stores (a first save may have chosen another format since
// the row was typed). False, the row wiped and the refusal given, when it
// does not fit.
bool follow_open_format(entry_row& row, book_format was, std::string& refusal);

// Every entry as a book of format `to` stores it; nothing when an entry
// does not fit: the refusal names the first such entry by its number and
// target, and the field. The caller wipes the rows.
std::optional<std::vector<entry_row>> rows_for(book_format to, std::string& refusal);

// Moves every entry into the table of `to` and makes it the open format.
// False, changing nothing, when an entry does not fit (as rows_for).
bool move_table_to(book_format to, std::string& refusal);

}  // namespace velkora
