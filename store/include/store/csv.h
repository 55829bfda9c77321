// The CSV exchange format of the entry table, and the file access around it.
//
// One line per entry: target, id, passwd, separated by commas, each line
// ended by "\n". Files of the plain format ("%s,%s,%s\n", no quoting at
// all) are what other copies of the program write, so reading keeps their
// bytes, except a plain field that looks exactly like our quoted form
// (`"a""b"`): the format cannot tell the two apart (parse_csv). The only
// quoting is the one our own writer adds to a field holding a comma or a
// double quote (inner quotes doubled). A table whose fields hold neither is
// written exactly as the plain lines.
//
// Text is CP932 bytes. Parsing byte by byte is safe: a CP932 second byte is
// 0x40..0x7E or 0x80..0xFC, never ',' (0x2C), '"' (0x22), CR or LF, while
// 0x5C or 0x7C as a second byte is plain data; UTF-8 never uses bytes below
// 0x80 inside a character. A file written in UTF-8 is read as UTF-8 (see
// detect_encoding); its rows are handed over as UTF-8 for the UI to convert.
// Nothing is cut: a field longer than the table holds refuses the import.
// A strong book's rows are UTF-8 and go out as UTF-8 with a byte-order mark,
// so that spreadsheet programs on Windows read them as such.
//
// Results are values, never exceptions; the caller turns them into
// messages. The byte strings hold passwords in clear: wipe them when done
// (export_csv and import_csv do this for the bytes they own). Single-threaded.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/directory.h"
#include "store/entry_table.h"

namespace velkora {

enum class csv_status {
  ok,
  too_few_fields,    // a row with fewer than three fields (an empty line too)
  field_too_long,    // a field over 40 bytes (in CP932)
  cannot_open,       // the import file could not be opened or read: kind 2
  cannot_write,      // the export file could not be made, written, synced or closed: kind 4
  unwritable_field,  // export: a field would not read back as it is; nothing written
  is_data_file,      // export: the chosen file is the data file; nothing written
};

enum class csv_encoding { cp932, utf8 };

// A field of the table or of a file: entry or line 1, 2, ... and field
// 0 (target), 1 (id) or 2 (passwd).
struct csv_place {
  int row = 0;
  int field = 0;
  bool operator==(const csv_place&) const = default;
};

struct csv_rows {
  csv_status status = csv_status::ok;
  csv_encoding encoding = csv_encoding::cp932;
  int line = 0;           // 1-based line of the refused row; 0 when ok
  int field = 0;          // field_too_long: 0 (target), 1 (id) or 2 (passwd)
  int rows_left_out = 0;  // complete rows after the 100th, not in rows
  // At most 100; rows[i] is line i + 1. CP932: each field at most 40
  // bytes. UTF-8: each field whole, for the caller to convert and check
  // with overlong_field.
  std::vector<entry_row> rows;
};

// One line per entry, in order, each field as field_text gives it; a field
// holding ',' or '"' is quoted. CR and LF are written as they are, so a
// field holding one does not read back: unwritable_field finds it.
std::string format_csv(std::span<const entry> entries);

// The first field that the text format_csv(entries) would not read back as
// it is: one holding CR or LF, or, when that text would be read as UTF-8
// (detect_encoding), the first field that is not CP932 text. Nothing when
// every field reads back unchanged.
std::optional<csv_place> unwritable_field(std::span<const entry> entries);

// The byte-order mark and one line per row of UTF-8 text, as format_csv
// quotes.
std::string format_csv_utf8(std::span<const entry_row> rows);
// The first field holding CR or LF, which would not read back.
std::optional<csv_place> unwritable_field_utf8(std::span<const entry_row> rows);

// UTF-8 when bytes start with the UTF-8 byte-order mark, or when they are
// valid UTF-8, hold a byte above 0x7F and are not valid CP932 text; CP932
// otherwise (a text valid as both is CP932, the format's own encoding).
csv_encoding detect_encoding(std::string_view bytes);

// Reads rows in the encoding detect_encoding gives (a byte-order mark is
// not part of the first field). A line ends in LF, CR LF or a lone CR; the
// last line needs no line break and keeps all its characters. Every comma
// splits, empty fields included, and every field is read literally, except
// one in the form only our writer makes: it starts with '"', its closing
// '"' comes before a comma or the line end, and its content (with "" for
// one quote) holds a comma or a quote. A line that gives fewer than three
// fields that way is not ours and is read literally. Fields after the third
// are dropped. Empty lines at the very end are ignored; any other row with
// fewer than three fields refuses the whole text, rows after the 100th
// included, and so does a CP932 field over 40 bytes in the first 100 rows
// (field_too_long; rows left out are not looked into): status, line and
// field say which, and rows is empty. A caller that measures CP932 rows
// itself (for a strong book, once converted) gives a larger cp932_field_max.
csv_rows parse_csv(std::string_view bytes, std::size_t cp932_field_max = field_text_max);

// The first field of row longer than field_max bytes (by default what a
// field of the classic table holds): 0 (target), 1 (id) or 2 (passwd).
std::optional<int> overlong_field(const entry_row& row, std::size_t field_max = field_text_max);

// Writes bytes to path, unless path is a book file of the directory
// data_dir (held, or directory::current_by_name()): the file data_file_name
// or strong_book_name there, reached by any name or link, or that name in
// that directory when no such file exists yet. That gives is_data_file and touches nothing.
// A new file is created with mode 0600; an existing file the user owns is
// set to 0600 before it is truncated (one whose mode cannot be set is left
// untouched), one owned by another user keeps its mode. On Windows a new
// file takes the ACL its folder passes on and an existing one keeps its own. Then writes,
// fsyncs and closes; when that fails, a file this call created is removed.
// ok, is_data_file or cannot_write.
csv_status write_csv_file(const std::string& path, std::string_view bytes, const directory& data_dir);

// A CSV file larger than this is not read (100 rows fit many times over).
inline constexpr std::size_t csv_file_max = 16u << 20;

// The whole content of path. ok, or cannot_open with bytes empty when the
// file cannot be opened or read, is not a regular file (a FIFO is never
// waited for) or is larger than csv_file_max.
csv_status read_csv_file(const std::string& path, std::string& bytes);

struct csv_export_result {
  csv_status status = csv_status::ok;
  csv_place field;  // unwritable_field only: entry and field
};

// unwritable_field, then format_csv and write_csv_file; 0 entries give an
// empty file.
csv_export_result export_csv(const std::string& path, std::span<const entry> entries, const directory& data_dir);

// The same for the UTF-8 rows of a strong book (unwritable_field_utf8,
// format_csv_utf8).
csv_export_result export_csv_utf8(const std::string& path, std::span<const entry_row> rows, const directory& data_dir);

// read_csv_file then parse_csv; status cannot_open when the file cannot be
// read. The caller stores rows with replace_all and wipes them.
csv_rows import_csv(const std::string& path, std::size_t cp932_field_max = field_text_max);

}  // namespace velkora
