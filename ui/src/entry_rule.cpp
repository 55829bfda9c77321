#include "ui/entry_rule.h"

#include "ui/main.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

std::string too_long_text(int field, book_format format) {
  const std::string limit =
      format == book_format::classic
          ? cp932_length_text(field_text_max)
          : arg_text("保存できるのは UTF-8 で%1バイト（半角英数字%1文字、かなや漢字なら%2文字）までです。",
                     {std::to_string(strong_field_max), std::to_string(strong_field_max / 3)});
  return arg_text("%1 の欄が長すぎます。%2", {column_titles[field], limit});
}

stored_field classic_field(int field, std::string_view utf8) {
  cp932_conversion cp932 = to_cp932(utf8);
  if (!cp932.bytes)
    return {std::nullopt, arg_text("%1 の欄の%2", {column_titles[field], cp932_refusal_text(cp932.refused)})};
  if (cp932.bytes->size() <= static_cast<std::size_t>(field_text_max)) return {std::move(cp932.bytes), {}};
  wipe_text(*cp932.bytes);
  return {std::nullopt, too_long_text(field, book_format::classic)};
}

stored_field strong_field(int field, std::string_view utf8) {
  std::optional<std::string> text = to_strong_text(utf8);
  if (!text)
    return {std::nullopt, arg_text("%1 の欄に保存できない文字 (U+0000) があります。その文字を取り除いてください。",
                                   {column_titles[field]})};
  if (text->size() <= strong_field_max) return {std::move(text), {}};
  wipe_text(*text);
  return {std::nullopt, too_long_text(field, book_format::strong)};
}

std::string utf8_of(std::string_view stored, book_format format) {
  return format == book_format::classic ? from_cp932(stored, undecodable::drop) : std::string(stored);
}

}  // namespace

stored_field store_as(int field, std::string_view utf8, book_format format) {
  return format == book_format::classic ? classic_field(field, utf8) : strong_field(field, utf8);
}

std::optional<entry_row> row_as(const entry_row& utf8, book_format format, std::string& refusal) {
  entry_row row;
  const std::string* const from[] = {&utf8.target, &utf8.id, &utf8.passwd};
  std::string* const to[] = {&row.target, &row.id, &row.passwd};
  for (int f = 0; f < 3; ++f) {
    stored_field stored = store_as(f, *from[f], format);
    if (!stored.bytes) {
      wipe_row(row);
      refusal = std::move(stored.refusal);
      return std::nullopt;
    }
    to[f]->swap(*stored.bytes);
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
