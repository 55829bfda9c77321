// What adding rows from another program's export to the book does, row by
// row: it adds, never replaces. Rows are as the open book stores them
// (CP932, or a strong book's UTF-8) and fit its table (the UI converts and
// checks them first); so is the book. Single-threaded.
#pragma once

#include <span>
#include <vector>

#include "store/entry_table.h"

namespace velkora {

enum class row_verdict {
  add,             // new to the book
  same_in_book,    // equal in all three fields to an entry: skipped
  same_in_file,    // equal to an earlier row of the file: skipped
  other_password,  // the target and ID of an entry (or earlier row), another password
};

std::vector<row_verdict> plan_rows(std::span<const entry_row> book, std::span<const entry_row> rows);

// The rows chosen at first: every add and other_password, as many as the
// room left in the book (table_capacity minus its entries), in file order.
std::vector<bool> first_choice(std::span<const row_verdict> verdicts, int room);

}  // namespace velkora
