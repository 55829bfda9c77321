// What taking in another program's export would do, as its preview shows
// it before anything changes: the file read in an encoding, its columns
// mapped to ターゲット, ID and パスワード, each login row checked by the rules
// of the entry dialog and against the book. Toolkit-free; the preview form
// shows it. Rows hold passwords in clear: the preview wipes them when it
// goes.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/entry_table.h"
#include "store/import_plan.h"
#include "store/other_exports.h"

namespace velkora {

// How the file is read: the user can change each of these in the preview.
struct import_reading {
  export_encoding encoding = export_encoding::utf8;
  bool header = false;  // the first record names the columns
  column_map columns;
};

struct preview_row {
  int line = 0;
  entry_row shown;      // UTF-8, as the preview shows it
  entry_row stored;     // CP932, what the book takes (when refusal is empty)
  std::string refusal;  // why the book cannot take the row; empty when it can
  row_verdict verdict = row_verdict::add;
  bool target_from_url = false;
  bool chosen = false;  // goes in when the user confirms
};

struct import_preview {
  import_reading reading;
  std::optional<export_format> format;   // the program the header names
  bool readable = true;                  // false: the bytes are not text in that encoding
  int unclosed_line = 0;                 // a quote left open from this line to the end
  std::vector<preview_row> rows;         // the login rows, in file order
  int not_logins = 0;                    // notes, cards, identities: skipped
  int empty_rows = 0;                    // rows with nothing in them: skipped
  std::vector<std::string> left_behind;  // the columns not carried over, by name
  int room = 0;                          // entries the book can still take

  import_preview() = default;
  import_preview(import_preview&&) = default;
  import_preview& operator=(import_preview&&) = default;
  ~import_preview();
};

// The first reading of a file: the encoding guess_export_encoding gives; a
// known header mapped by its names; a first line that names a password
// column (password_column) a header too, that column the password and the
// first two others ターゲット and ID; otherwise no header, and the first
// three columns taken as ターゲット, ID and パスワード, as this program's own
// CSV has them.
import_reading first_reading(std::string_view bytes);

// The program whose export header the first line is, read as first_reading
// reads it; nothing for any other file.
std::optional<export_format> export_format_of(std::string_view bytes);

// The preview of bytes read as `reading`, for a book holding `book` (its
// rows as the open book stores them). A row is refused when a field does
// not fit the open book's format (check_field, the entry dialog's rule and
// texts); the others
// get plan_rows' verdicts, and first_choice's choices for the room left.
import_preview preview_import(std::string_view bytes, const import_reading& reading, std::span<const entry_row> book);

// A field of the file as UTF-8 (bytes that CP932 does not decode shown as
// U+FFFD).
std::string export_text(std::string_view field, export_encoding encoding);

// The rows the user has chosen, as the book stores them, in file order.
std::vector<entry_row> chosen_rows(const import_preview& preview);

}  // namespace velkora
