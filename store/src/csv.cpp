// The CSV text: writing, reading and telling CP932 from UTF-8. The files
// themselves are in csv_file.cpp.
#include "store/csv.h"

#include <algorithm>
#include <cstdint>

#include "crypto/wipe.h"
#include "store/strong_book.h"
#include "store/utf8.h"

namespace velkora {
namespace {

constexpr char quote = '"';
constexpr std::size_t npos = std::string_view::npos;
constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
// Worst line: three fields of 40 quotes, each doubled and quoted, 2 commas, LF.
constexpr std::size_t line_max = 3 * (2 * field_text_max + 2) + 3;
constexpr std::size_t utf8_line_max = 3 * (2 * strong_field_max + 2) + 3;

std::uint8_t byte_at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

bool in(std::uint8_t b, std::uint8_t lo, std::uint8_t hi) { return b >= lo && b <= hi; }

// Lead bytes of the rows CP932 assigns characters to (0x85, 0x86, 0xEB,
// 0xEC and 0xEF hold nothing), with the last second byte of rows that end
// early. The user-defined rows 0xF0..0xF9 are left out: they are where the
// four-byte UTF-8 characters (emoji) start.
bool is_cp932_pair(std::uint8_t lead, std::uint8_t second) {
  const bool lead_ok = in(lead, 0x81, 0x84) || in(lead, 0x87, 0x9F) || in(lead, 0xE0, 0xEA) || in(lead, 0xED, 0xEE) ||
                       in(lead, 0xFA, 0xFC);
  if (!lead_ok || !(in(second, 0x40, 0x7E) || in(second, 0x80, 0xFC))) return false;
  if (lead == 0x88) return second >= 0x9F;
  if (lead == 0xEA) return second <= 0xA4;
  if (lead == 0xFC) return second <= 0x4B;
  return true;
}

bool is_cp932(std::string_view s) {
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::uint8_t b = byte_at(s, i);
    if (b < 0x80 || in(b, 0xA1, 0xDF)) continue;
    if (i + 1 >= s.size() || !is_cp932_pair(b, byte_at(s, i + 1))) return false;
    ++i;
  }
  return true;
}

void append_field(std::string& out, std::string_view text) {
  if (text.find_first_of(",\"") == npos) {
    out.append(text);
    return;
  }
  out.push_back(quote);
  for (char c : text) {
    if (c == quote) out.push_back(quote);
    out.push_back(c);
  }
  out.push_back(quote);
}

// A field of one line: its bytes [begin, end), whether they are quoted
// content (every quote doubled), and where the next field starts (npos when
// this one ends the line).
struct field_span {
  std::size_t begin, end;
  bool quoted;
  std::size_t next;
};

// The quoted form our writer makes, starting at s: closed before a comma or
// the line end, its content holding a comma or a quote. Nothing otherwise.
bool quoted_at(std::string_view line, std::size_t s, field_span& f) {
  if (s >= line.size() || line[s] != quote) return false;
  bool needs_quotes = false;
  for (std::size_t j = s + 1; j < line.size(); ++j) {
    if (line[j] == ',') needs_quotes = true;
    if (line[j] != quote) continue;
    if (j + 1 < line.size() && line[j + 1] == quote) {
      needs_quotes = true;
      ++j;
      continue;
    }
    const bool closes = j + 1 == line.size() || line[j + 1] == ',';
    if (!closes || !needs_quotes) return false;
    f = {s + 1, j, true, j + 1 == line.size() ? npos : j + 2};
    return true;
  }
  return false;
}

field_span field_at(std::string_view line, std::size_t s, bool quoting) {
  field_span f{};
  if (quoting && quoted_at(line, s, f)) return f;
  const std::size_t comma = line.find(',', s);
  if (comma == npos) return {s, line.size(), false, npos};
  return {s, comma, false, comma + 1};
}

// How many fields line has read with or without quoting; 4 stands for more
// than three.
int field_count(std::string_view line, bool quoting) {
  std::size_t s = 0;
  int n = 1;
  for (; n < 4; ++n) {
    s = field_at(line, s, quoting).next;
    if (s == npos) break;
  }
  return n;
}

void copy_field(std::string_view line, const field_span& f, std::string& out) {
  out.reserve(f.end - f.begin);  // one buffer: no copy is left unwiped
  for (std::size_t i = f.begin; i < f.end; ++i) {
    out.push_back(line[i]);
    if (f.quoted && line[i] == quote) ++i;  // "" stands for one quote
  }
}

// The first three fields of line, which field_count said it has.
void read_row(std::string_view line, bool quoting, entry_row& row) {
  std::size_t s = 0;
  for (std::string* out : {&row.target, &row.id, &row.passwd}) {
    const field_span f = field_at(line, s, quoting);
    copy_field(line, f, *out);
    s = f.next;
  }
}

bool has_break(std::string_view text) { return text.find_first_of("\r\n") != npos; }

std::string_view field_of(const entry& e, int field) {
  return field_text(field == 0 ? e.target : field == 1 ? e.id : e.passwd);
}

std::optional<csv_place> first_field(std::span<const entry> entries, bool (*bad)(std::string_view)) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    for (int f = 0; f < 3; ++f)
      if (bad(field_of(entries[i], f))) return csv_place{static_cast<int>(i) + 1, f};
  return std::nullopt;
}

// Leaves no row behind: the whole text is refused.
void refuse(csv_rows& result, csv_status status, int line, int field = 0) {
  wipe_rows(result.rows);
  result.status = status;
  result.line = line;
  result.field = field;
  result.rows_left_out = 0;
}

void append_line(std::string& out, std::string_view target, std::string_view id, std::string_view passwd) {
  append_field(out, target);
  out.push_back(',');
  append_field(out, id);
  out.push_back(',');
  append_field(out, passwd);
  out.push_back('\n');
}

}  // namespace

std::string format_csv(std::span<const entry> entries) {
  std::string out;
  out.reserve(entries.size() * line_max);  // no reallocation leaves copies behind
  for (const entry& e : entries) append_line(out, field_text(e.target), field_text(e.id), field_text(e.passwd));
  return out;
}

std::string format_csv_utf8(std::span<const entry_row> rows) {
  std::string out(utf8_bom);
  out.reserve(utf8_bom.size() + rows.size() * utf8_line_max);  // no reallocation leaves copies behind
  for (const entry_row& r : rows) append_line(out, r.target, r.id, r.passwd);
  return out;
}

std::optional<csv_place> unwritable_field_utf8(std::span<const entry_row> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string* const fields[] = {&rows[i].target, &rows[i].id, &rows[i].passwd};
    for (int f = 0; f < 3; ++f)
      if (has_break(*fields[f])) return csv_place{static_cast<int>(i) + 1, f};
  }
  return std::nullopt;
}

std::optional<csv_place> unwritable_field(std::span<const entry> entries) {
  if (auto place = first_field(entries, has_break)) return place;
  std::string bytes = format_csv(entries);
  const csv_encoding read_as = detect_encoding(bytes);
  wipe_text(bytes);
  if (read_as == csv_encoding::cp932) return std::nullopt;
  // Only text that is not CP932 can make the whole read as UTF-8.
  if (auto place = first_field(entries, [](std::string_view s) { return !is_cp932(s); })) return place;
  return csv_place{1, 0};
}

csv_encoding detect_encoding(std::string_view bytes) {
  if (bytes.starts_with(utf8_bom)) return csv_encoding::utf8;
  const bool non_ascii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  return non_ascii && is_utf8(bytes) && !is_cp932(bytes) ? csv_encoding::utf8 : csv_encoding::cp932;
}

csv_rows parse_csv(std::string_view bytes, std::size_t cp932_field_max) {
  csv_rows result;
  result.encoding = detect_encoding(bytes);
  if (result.encoding == csv_encoding::utf8 && bytes.starts_with(utf8_bom)) bytes.remove_prefix(utf8_bom.size());
  result.rows.reserve(table_capacity);  // rows never move, so none is left unwiped
  std::size_t pos = 0;
  for (int line_no = 1; bytes.find_first_not_of("\r\n", pos) != npos; ++line_no) {
    const std::size_t end = std::min(bytes.find_first_of("\r\n", pos), bytes.size());
    const std::string_view line = bytes.substr(pos, end - pos);
    pos = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    // Our writer makes exactly three fields; any other line is read as the
    // plain format.
    const bool quoting = field_count(line, true) == 3;
    if (field_count(line, quoting) < 3) {
      refuse(result, csv_status::too_few_fields, line_no);
      return result;
    }
    if (result.rows.size() == static_cast<std::size_t>(table_capacity)) {
      ++result.rows_left_out;
      continue;
    }
    entry_row& row = result.rows.emplace_back();
    read_row(line, quoting, row);
    if (result.encoding != csv_encoding::cp932) continue;  // measured once converted
    if (const std::optional<int> field = overlong_field(row, cp932_field_max)) {
      refuse(result, csv_status::field_too_long, line_no, *field);
      return result;
    }
  }
  return result;
}

std::optional<int> overlong_field(const entry_row& row, std::size_t field_max) {
  const std::string* const fields[] = {&row.target, &row.id, &row.passwd};
  for (int f = 0; f < 3; ++f)
    if (fields[f]->size() > field_max) return f;
  return std::nullopt;
}

}  // namespace velkora
