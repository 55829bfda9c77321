// CSV export and import commands of the main window. The store reads and
// writes the files; these handlers run the dialogs, keep the current
// directory and tell the user what happened.
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "csv_directory.h"
#include "field_rule.h"
#include "main_import.h"
#include "store/book_format.h"
#include "status_line.h"
#include "store/csv.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"
#include "ui/entry_rule.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/file_dialogs.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

// The commands' own texts, all in one place.

std::string malformed_text(int line) {
  return arg_text(
      "CSVファイルの%1行目を読み取れません（項目が3つありません）。\n"
      "取り込みを中止しました。データは変更されていません。",
      {std::to_string(line)});
}

// A field by the grid's column title.
std::string_view field_name(int field) { return column_titles[field]; }

std::string unconvertible_text(int line, int field, char32_t refused) {
  return arg_text(
      "UTF-8 のCSVファイルの%1行目、%2 の欄の%3\n"
      "取り込みを中止しました。データは変更されていません。",
      {std::to_string(line), field_name(field), cp932_refusal_text(refused)});
}

std::string too_long_text(int line, int field) {
  return arg_text(
      "CSVファイルの%1行目、%2 の欄が長すぎます。%3\n"
      "取り込みを中止しました。データは変更されていません。",
      {std::to_string(line), field_name(field), cp932_length_text(field_text_max)});
}

std::string unwritable_text(const csv_place& place) {
  const char* why =
      open_book_format() == book_format::strong ? "改行" : "改行か Shift-JIS (CP932) の文字として読めないバイト";
  return arg_text(
      "%1件目の %2 の欄に、%3があるため、"
      "CSVファイルからそのまま読み戻せません。\n"
      "書き出しを中止しました。ファイルには何も書いていません。",
      {std::to_string(place.row), field_name(place.field), why});
}

std::string data_file_text() {
  return arg_text(
      "選んだファイルはデータファイル「%1」です。CSVはパスワードを暗号化せずに書くため、"
      "書き出しを中止しました。\n別の名前を選んでください。ファイルには何も書いていません。",
      {open_book_format() == book_format::strong ? strong_book_name : data_file_name});
}

std::string unfit_text(int line, const std::string& refusal) {
  return arg_text("CSVファイルの%1行目、%2\n取り込みを中止しました。データは変更されていません。",
                  {std::to_string(line), refusal});
}

std::string left_out_text(int rows) {
  return arg_text("CSVファイルの先頭%1件を取り込みました。\n残りの%2件は取り込んでいません。",
                  {std::to_string(table_capacity), std::to_string(rows)});
}

std::string replace_question(int in_book, const csv_rows& read) {
  const std::string from_file = std::to_string(read.rows.size());
  if (read.rows_left_out > 0)
    return arg_text(
        "現在のデータ%1件を、CSVファイルの先頭%2件ですべて置き換えます（残りの%3件は取り込みません）。\n"
        "よろしいですか？",
        {std::to_string(in_book), from_file, std::to_string(read.rows_left_out)});
  return arg_text("現在のデータ%1件を、CSVファイルの%2件ですべて置き換えます。\nよろしいですか？",
                  {std::to_string(in_book), from_file});
}

// Whether the user agrees to replace the table's entries with the rows read.
bool replace_agreed(const csv_rows& read) {
  return MessageBox(replace_question(entry_count, read), "CSV入力", question::risky);
}

// Turns the fields of a UTF-8 file into CP932 in place. Gives the refusal to
// show when a field holds a character CP932 would not give back as it is,
// or is longer than a field holds once converted.
std::optional<std::string> convert_to_cp932(std::vector<entry_row>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int line = static_cast<int>(i) + 1;  // row i is line i + 1
    std::string* const fields[] = {&rows[i].target, &rows[i].id, &rows[i].passwd};
    for (int f = 0; f < 3; ++f) {
      cp932_conversion cp932 = to_cp932(*fields[f]);
      if (!cp932.bytes) return unconvertible_text(line, f, cp932.refused);
      fields[f]->swap(*cp932.bytes);
      wipe_text(*cp932.bytes);
    }
    if (const std::optional<int> field = overlong_field(rows[i])) return too_long_text(line, *field);
  }
  return std::nullopt;
}

// Turns the rows read into a strong book's UTF-8 in place. Gives the
// refusal to show when a field does not fit.
std::optional<std::string> convert_to_strong(std::vector<entry_row>& rows, csv_encoding encoding) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::string* const fields[] = {&rows[i].target, &rows[i].id, &rows[i].passwd};
    for (int f = 0; f < 3; ++f) {
      std::string utf8 = encoding == csv_encoding::cp932 ? from_cp932(*fields[f]) : *fields[f];
      field_check stored = check_field(f, utf8, book_format::strong);
      wipe_text(utf8);
      if (!stored.bytes) return unfit_text(static_cast<int>(i) + 1, stored.refusal);
      fields[f]->swap(*stored.bytes);
      wipe_text(*stored.bytes);
    }
  }
  return std::nullopt;
}

// A strong book's rows go out as UTF-8 with a byte-order mark.
csv_export_result export_book(const std::string& path, const directory& dir) {
  if (open_book_format() == book_format::classic)
    return export_csv(path, std::span<const entry>(entry_table, static_cast<std::size_t>(entry_count)), dir);
  std::vector<entry_row> rows = all_rows();
  const csv_export_result written = export_csv_utf8(path, rows, dir);
  wipe_rows(rows);
  return written;
}

// The rows read hold passwords in clear: wiped however the command ends.
struct wiped_rows {
  csv_rows read;
  ~wiped_rows() { wipe_rows(read.rows); }
};

}  // namespace

void Tmain_form::CSVE1Click() {
  const csv_directory start;
  if (!start.recorded()) return ShowMessage(directory_lost_text());
  const std::string path = SaveDialog.execute();
  if (path.empty()) return;
  const csv_export_result written = export_book(path, start.dir());
  if (written.status == csv_status::unwritable_field) return ShowMessage(unwritable_text(written.field));
  if (written.status == csv_status::is_data_file) return ShowMessage(data_file_text());
  if (written.status != csv_status::ok) return show_error(msg_cannot_create_csv, "");
  say_status(arg_text("CSVファイルに出力しました（%1件）", {std::to_string(entry_count)}));
}

void Tmain_form::CSVI1Click() {
  const csv_directory start;
  if (!start.recorded()) return ShowMessage(directory_lost_text());
  const std::string path = OpenDialog.execute();
  if (path.empty() || offered_as_export(start, path)) return;
  const book_format read_for = open_book_format();
  const bool strong = read_for == book_format::strong;
  wiped_rows file{import_csv(path, strong ? csv_file_max : field_text_max)};
  csv_rows& read = file.read;
  if (read.status == csv_status::cannot_open) return show_error(msg_cannot_open, to_cp932_marked(path_text(path)));
  if (read.status == csv_status::field_too_long) return ShowMessage(too_long_text(read.line, read.field));
  if (read.status != csv_status::ok) return ShowMessage(malformed_text(read.line));
  if (strong) {
    if (const std::optional<std::string> refusal = convert_to_strong(read.rows, read.encoding))
      return ShowMessage(*refusal);
  } else if (read.encoding == csv_encoding::utf8) {
    if (const std::optional<std::string> refusal = convert_to_cp932(read.rows)) return ShowMessage(*refusal);
  }
  // The file is read; the pass phrase prompt and the save belong to the
  // start-up directory.
  if (!start.restore()) return ShowMessage(directory_lost_text());
  // Asked before any pass phrase prompt, unless no phrase opened the book
  // yet: then its entries can be counted only once the prompt has opened it.
  const bool book_in_hand = book_key_confirmed();
  if (book_in_hand && !replace_agreed(read)) return;
  if (!ready_to_save()) return;
  if (!book_in_hand && !replace_agreed(read)) return;
  std::string refusal;
  for (entry_row& row : read.rows)
    if (!follow_open_format(row, read_for, refusal)) return ShowMessage(refusal);
  replace_all(read.rows);
  show_and_save();
  say_saved("CSVファイルを読み込んで保存しました");
  if (read.rows_left_out > 0) ShowMessage(left_out_text(read.rows_left_out));
}

}  // namespace velkora
