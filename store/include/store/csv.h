// The CSV exchange format of the entry table, and the file access around it.
//
// One line per entry: target, id, passwd, separated by commas, each line
// ended by "\n". A field is quoted only when it holds a comma, a double
// quote, a CR or an LF (inner quotes doubled); every other field is written
// as its bytes, so a table without such bytes gives exactly the lines
// "%s,%s,%s\n". Reading accepts what writing produces and standard CSV
// quoting, so every table survives export and import unchanged.
//
// Text is CP932 bytes and passes through untouched. Parsing byte by byte is
// safe: a CP932 second byte is 0x40..0x7E or 0x80..0xFC, never ',' (0x2C),
// '"' (0x22), CR or LF, while 0x5C or 0x7C as a second byte is plain data.
//
// Results are values, never exceptions; the caller turns them into
// messages. The byte strings hold passwords in clear: wipe them when done
// (export_csv and import_csv do this for the bytes they own). Single-threaded.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/entry_table.h"

namespace velkora {

enum class csv_status {
  ok,
  too_few_fields,      // a row with fewer than three fields (an empty line too)
  unterminated_quote,  // a quoted field still open at the end of the file
  text_after_quote,    // a closing quote followed by other than ',' or a line end
  cannot_open,         // the import file could not be opened or read: kind 2
  cannot_write,        // the export file could not be made, written, synced or closed: kind 4
};

struct csv_rows {
  csv_status status = csv_status::ok;
  int line = 0;           // 1-based line where the malformed row starts; 0 when ok
  int rows_left_out = 0;  // complete rows after the 100th, not in rows
  std::vector<entry_row> rows;  // at most 100, each field at most 40 bytes
};

// One line per entry, in order, each field as field_text gives it.
std::string format_csv(std::span<const entry> entries);

// Reads rows. A line ends in LF, CR LF or a lone CR; the last line needs no
// line break and keeps all its characters. Every comma splits (empty fields
// are kept); a field that starts with '"' is quoted, "" in it stands for one
// quote, and commas and line breaks in it are data. Fields after the third
// are read and dropped. Fields are cut to their first 40 bytes, as
// store_field would. Empty lines at the very end are ignored; any other
// malformed row refuses the whole text, rows after the 100th included:
// status and line say which, and rows is empty.
csv_rows parse_csv(std::string_view bytes);

// Writes bytes to path: creates the file with mode 0600, or sets 0600 on an
// existing file before truncating it (a file whose mode cannot be set is
// left untouched), then writes, fsyncs and closes. ok or cannot_write.
csv_status write_csv_file(const std::string& path, std::string_view bytes);

// A CSV file larger than this is not read (100 rows fit many times over).
inline constexpr std::size_t csv_file_max = 16u << 20;

// The whole content of path. ok, or cannot_open with bytes empty when the
// file cannot be opened or read or is larger than csv_file_max.
csv_status read_csv_file(const std::string& path, std::string& bytes);

// format_csv then write_csv_file; 0 entries give an empty file.
csv_status export_csv(const std::string& path, std::span<const entry> entries);

// read_csv_file then parse_csv; status cannot_open when the file cannot be
// read. The caller stores rows with replace_all and wipes them.
csv_rows import_csv(const std::string& path);

// Wipes the text of the row and empties its fields.
void wipe_row(entry_row& row);

// Wipes the text of every row and empties the vector.
void wipe_rows(std::vector<entry_row>& rows);

}  // namespace velkora
