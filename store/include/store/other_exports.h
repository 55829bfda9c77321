// The CSV exports of browsers and other password managers: reading them as
// RFC 4180 text in the encoding they were written in, recognising the
// program that wrote them by the column names of their header line, and
// taking out of each row what an entry holds (title, user name, password).
//
// Fields come out as bytes in the file's encoding, UTF-8 or CP932 (a UTF-16
// file is turned into UTF-8); the UI converts them for display and storing.
// They hold passwords in clear: wipe them when done (export_table's
// destructor does). Results are values, never exceptions. Single-threaded.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/entry_table.h"

namespace velkora {

enum class export_encoding { utf8, cp932, utf16le, utf16be };

// A byte-order mark decides (UTF-8, UTF-16 LE or BE). Otherwise UTF-8 when
// the bytes are valid UTF-8 and hold a byte above 0x7F (an export is far
// more likely UTF-8 than CP932 that happens to read as UTF-8); CP932
// otherwise.
export_encoding guess_export_encoding(std::string_view bytes);

// The records of an RFC 4180 text. A field may be quoted ("" inside for one
// quote; commas and line breaks inside are data); a quote inside an unquoted
// field is kept as data. Records end in CR LF, LF or a lone CR; empty lines
// are skipped. Every record keeps the 1-based line it starts on.
struct export_record {
  int line = 0;
  std::vector<std::string> fields;
};

struct export_table {
  export_encoding encoding = export_encoding::utf8;
  bool readable = true;   // false: the text is not in `encoding` (bad UTF-16, say)
  int unclosed_line = 0;  // a quoted field still open at the end: the line it starts on
  std::vector<export_record> records;

  export_table() = default;
  export_table(export_table&&) = default;
  export_table& operator=(export_table&&) = default;
  ~export_table();
};

// The bytes read as `as` (a byte-order mark of that encoding is skipped, not
// data). An unclosed quote at the end keeps the records before it.
export_table read_export(std::string_view bytes, export_encoding as);

// The programs whose exports are known, in the order the README lists them.
enum class export_format { keepassxc, keepass2, chrome, firefox, bitwarden, onepassword, apple };

// The program's name as its users know it ("KeePassXC", "Chrome / Edge", ...).
std::string_view format_name(export_format format);

// Which column holds what, -1 for none. type: the kind of item, where the
// format has one (only its logins are entries).
struct column_map {
  int title = -1;
  int url = -1;
  int username = -1;
  int password = -1;
  int type = -1;
};

struct recognised_export {
  export_format format;
  column_map columns;
};

// The format whose column names the header holds, matched without regard to
// case, order, surrounding spaces or extra columns; where several match, the
// one that names more of the header's columns. Nothing for a header that
// matches none, or a first line that is no header.
std::optional<recognised_export> recognise_export(const std::vector<std::string>& header);

// For a first line no known format matches: the column it names as the
// password ("Password", "passwd", "pwd", "パスワード", ... without regard to
// case or surrounding spaces) when another of its fields names a user name,
// title or site column ("login", "url", "アカウント", ...), so that a row whose
// password is "password" is no header; -1 otherwise.
int password_column(const std::vector<std::string>& header);

// Where a row's entry comes from.
struct export_row {
  int line = 0;
  entry_row fields;              // target, id, passwd in the file's encoding
  bool target_from_url = false;  // the title was empty: the target is the URL's host
  bool not_a_login = false;      // a note, card or identity: not taken
  bool empty = false;            // title, URL, user name and password all empty
};

// The entries of the records after the header (from records[first]): the
// target is the title, or the host of the URL where the title is empty; the
// id the user name; the password the password. Columns the map lacks give
// empty fields.
std::vector<export_row> export_rows(const export_table& table, std::size_t first, const column_map& columns);

// The columns not carried into entries (the URL, of which a target keeps at
// most the host; notes, one-time-password secrets, custom fields...), in
// file order: those holding a value in at least one login row from
// records[first] on. With a header (first > 0, records[0]), bookkeeping
// columns are left out (dates, ids, icons, favourites, tags, folders, the
// item type).
std::vector<int> columns_left_behind(const export_table& table, std::size_t first, const column_map& columns);

// The host of a URL: between "scheme://" (or the start) and the first '/',
// '?', '#' or ':' of the port, without "user@". Empty when there is none.
std::string url_host(std::string_view url);

// Wipes the fields of the rows and empties the vector.
void wipe_export_rows(std::vector<export_row>& rows);

}  // namespace velkora
