#include "import_preview.h"

#include <algorithm>

#include "field_rule.h"
#include "import_texts.h"
#include "ui/main.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

// Fills shown and stored, or the refusal of the first field the entry
// dialog's rule refuses.
void check_row(const entry_row& fields, export_encoding encoding, preview_row& row) {
  const std::string* const from[] = {&fields.target, &fields.id, &fields.passwd};
  std::string* const shown[] = {&row.shown.target, &row.shown.id, &row.shown.passwd};
  std::string* const stored[] = {&row.stored.target, &row.stored.id, &row.stored.passwd};
  for (int f = 0; f < 3; ++f) {
    *shown[f] = export_text(*from[f], encoding);
    field_check checked = check_field(f, *shown[f]);
    if (checked.bytes) {
      stored[f]->swap(*checked.bytes);
      wipe_text(*checked.bytes);
    } else if (row.refusal.empty()) {
      row.refusal = std::move(checked.refusal);
    }
  }
  if (!row.refusal.empty()) wipe_row(row.stored);
}

std::string column_name(const export_table& table, const import_reading& reading, int column) {
  const auto at = static_cast<std::size_t>(column);
  if (reading.header && !table.records.empty() && at < table.records[0].fields.size())
    return export_text(table.records[0].fields[at], reading.encoding);
  return column_caption(column);
}

// Verdicts and first choices for the rows the book can take.
void plan(import_preview& preview, std::span<const entry_row> book) {
  std::vector<entry_row> storable;
  std::vector<preview_row*> of;
  for (preview_row& row : preview.rows)
    if (row.refusal.empty()) {
      storable.push_back(row.stored);
      of.push_back(&row);
    }
  const std::vector<row_verdict> verdicts = plan_rows(book, storable);
  const std::vector<bool> chosen = first_choice(verdicts, preview.room);
  for (std::size_t i = 0; i < of.size(); ++i) {
    of[i]->verdict = verdicts[i];
    of[i]->chosen = chosen[i];
  }
  wipe_rows(storable);
}

}  // namespace

import_preview::~import_preview() {
  for (preview_row& row : rows) {
    wipe_row(row.shown);
    wipe_row(row.stored);
  }
}

import_reading first_reading(std::string_view bytes) {
  import_reading reading;
  reading.encoding = guess_export_encoding(bytes);
  const export_table table = read_export(bytes, reading.encoding);
  const std::optional<recognised_export> known =
      table.records.empty() ? std::nullopt : recognise_export(table.records[0].fields);
  if (known) {
    reading.header = true;
    reading.columns = known->columns;
    return reading;
  }
  // A line naming a password column is a header all the same; the other
  // columns are the user's to pick, the first two offered.
  std::vector<std::string> names;
  if (!table.records.empty())
    for (const std::string& field : table.records[0].fields) names.push_back(export_text(field, reading.encoding));
  const int passwd = password_column(names);
  reading.header = passwd >= 0;
  reading.columns.password = passwd >= 0 ? passwd : 2;
  int next = 0;
  for (int* column : {&reading.columns.title, &reading.columns.username}) {
    if (next == reading.columns.password) ++next;
    *column = next++;
  }
  return reading;
}

std::optional<export_format> export_format_of(std::string_view bytes) {
  const export_table table = read_export(bytes, guess_export_encoding(bytes));
  if (table.records.empty()) return std::nullopt;
  const std::optional<recognised_export> known = recognise_export(table.records[0].fields);
  return known ? std::optional(known->format) : std::nullopt;
}

import_preview preview_import(std::string_view bytes, const import_reading& reading, std::span<const entry_row> book) {
  import_preview preview;
  preview.reading = reading;
  preview.room = table_capacity - static_cast<int>(book.size());
  const export_table table = read_export(bytes, reading.encoding);
  preview.readable = table.readable;
  preview.unclosed_line = table.unclosed_line;
  if (reading.header && !table.records.empty()) {
    if (const std::optional<recognised_export> known = recognise_export(table.records[0].fields))
      preview.format = known->format;
  }
  const std::size_t first = reading.header ? 1 : 0;
  std::vector<export_row> rows = export_rows(table, first, reading.columns);
  preview.rows.reserve(rows.size());  // rows never move, so none is left unwiped
  for (const export_row& row : rows) {
    if (row.not_a_login || row.empty) {
      ++(row.not_a_login ? preview.not_logins : preview.empty_rows);
      continue;
    }
    preview_row& shown = preview.rows.emplace_back();
    shown.line = row.line;
    shown.target_from_url = row.target_from_url;
    check_row(row.fields, reading.encoding, shown);
  }
  wipe_export_rows(rows);
  for (int column : columns_left_behind(table, first, reading.columns))
    preview.left_behind.push_back(column_name(table, reading, column));
  plan(preview, book);
  return preview;
}

std::string export_text(std::string_view field, export_encoding encoding) {
  return encoding == export_encoding::cp932 ? from_cp932(field) : std::string(field);
}

std::vector<entry_row> chosen_rows(const import_preview& preview) {
  std::vector<entry_row> rows;
  for (const preview_row& row : preview.rows)
    if (row.chosen && row.refusal.empty()) rows.push_back(row.stored);
  return rows;
}

}  // namespace velkora
