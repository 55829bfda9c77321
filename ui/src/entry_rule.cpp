#include "ui/entry_rule.h"

#include "field_rule.h"
#include "ui/main.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

std::string utf8_of(std::string_view stored, book_format format) {
  return format == book_format::classic ? from_cp932(stored, undecodable::drop) : std::string(stored);
}

}  // namespace

std::optional<entry_row> row_as(const entry_row& utf8, book_format format, std::string& refusal) {
  entry_row row;
  const std::string* const from[] = {&utf8.target, &utf8.id, &utf8.passwd};
  std::string* const to[] = {&row.target, &row.id, &row.passwd};
  for (int f = 0; f < 3; ++f) {
    field_check stored = check_field(f, *from[f], format);
    if (!stored.bytes) {
      wipe_row(row);
      refusal = std::move(stored.refusal);
      return std::nullopt;
    }
    to[f]->swap(*stored.bytes);
    wipe_text(*stored.bytes);
  }
  return row;
}

bool follow_open_format(entry_row& row, book_format was, std::string& refusal) {
  if (was == open_book_format()) return true;
  entry_row utf8{utf8_of(row.target, was), utf8_of(row.id, was), utf8_of(row.passwd, was)};
  std::optional<entry_row> now = row_as(utf8, open_book_format(), refusal);
  wipe_row(utf8);
  wipe_row(row);
  if (!now) return false;
  row = std::move(*now);
  return true;
}

std::optional<std::vector<entry_row>> rows_for(book_format to, std::string& refusal) {
  std::vector<entry_row> utf8 = rows_as_utf8();
  std::vector<entry_row> rows;
  rows.reserve(utf8.size());  // never moves, so none is left unwiped
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    std::string why;
    std::optional<entry_row> row = row_as(utf8[i], to, why);
    if (!row) {
      refusal = arg_text("%1件目（ターゲット「%2」）の %3", {std::to_string(i + 1), utf8[i].target, why});
      wipe_rows(utf8);
      wipe_rows(rows);
      return std::nullopt;
    }
    rows.push_back(std::move(*row));
  }
  wipe_rows(utf8);
  return rows;
}

bool move_table_to(book_format to, std::string& refusal) {
  std::optional<std::vector<entry_row>> rows = rows_for(to, refusal);
  if (!rows) return false;
  set_open_book_format(to);
  replace_all(*rows);
  wipe_rows(*rows);
  return true;
}

std::vector<entry_row> rows_as_utf8() {
  std::vector<entry_row> rows;
  rows.reserve(static_cast<std::size_t>(entry_count));  // never moves, so none is left unwiped
  for (int i = 0; i < entry_count; ++i)
    rows.push_back({from_book(entry_text(i, field_target), undecodable::drop),
                    from_book(entry_text(i, field_id), undecodable::drop),
                    from_book(entry_text(i, field_passwd), undecodable::drop)});
  return rows;
}

}  // namespace velkora
