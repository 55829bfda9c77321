// Whole rows by the rule of a field (check_field in ui/src/field_rule.h):
// for every command that stores text the user brought (an entry, an import,
// a conversion, a first save that changes the new book's format). Main
// thread only; no I/O.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "store/book_format.h"
#include "store/entry_table.h"

namespace velkora {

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
