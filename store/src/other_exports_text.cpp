// Reading an export: its encoding and its RFC 4180 records.
#include <algorithm>
#include <cstdint>

#include "crypto/wipe.h"
#include "store/other_exports.h"
#include "store/utf8.h"

namespace velkora {
namespace {

constexpr std::string_view utf8_bom = "\xEF\xBB\xBF";
constexpr std::string_view utf16le_bom = "\xFF\xFE";
constexpr std::string_view utf16be_bom = "\xFE\xFF";

// UTF-16 as UTF-8; false for an odd length or a lone surrogate.
bool utf16_to_utf8(std::string_view bytes, bool little_endian, std::string& out) {
  if (bytes.size() % 2 != 0) return false;
  out.reserve(bytes.size() * 3 / 2);
  const auto unit = [&](std::size_t i) -> char32_t {
    const auto lo = static_cast<std::uint8_t>(bytes[i + (little_endian ? 0 : 1)]);
    const auto hi = static_cast<std::uint8_t>(bytes[i + (little_endian ? 1 : 0)]);
    return static_cast<char32_t>(hi << 8 | lo);
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t c = unit(i);
    if (c >= 0xDC00 && c <= 0xDFFF) return false;
    if (c >= 0xD800 && c <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return false;
      const char32_t low = unit(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return false;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    append_utf8(out, c);
  }
  return true;
}

// Splits text into records; quotes and separators are ASCII, which neither
// a UTF-8 nor a CP932 multi-byte character ever contains.
void split_records(std::string_view text, export_table& table) {
  export_record record;
  std::string field;
  bool in_quotes = false, quoted = false, any = false;
  int line = 1;
  int record_line = 1;
  const auto end_field = [&] {
    record.fields.push_back(std::move(field));
    field.clear();
    quoted = false;
  };
  const auto end_record = [&] {
    end_field();
    const bool blank = record.fields.size() == 1 && record.fields[0].empty() && !any;
    if (!blank) {
      record.line = record_line;
      table.records.push_back(std::move(record));
    }
    record = {};
    any = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool line_break = c == '\r' || c == '\n';
    if (line_break && c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (in_quotes) {
      if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        in_quotes = false;
      } else {
        field += line_break ? '\n' : c;
      }
      if (line_break) ++line;
      continue;
    }
    if (c == '"' && field.empty() && !quoted) {
      in_quotes = quoted = any = true;
    } else if (c == ',') {
      end_field();
      any = true;
    } else if (line_break) {
      end_record();
      record_line = ++line;
    } else {
      field += c;
      any = true;
    }
  }
  if (in_quotes) {
    table.unclosed_line = record_line;
    secure_wipe(field.data(), field.size());
    for (std::string& f : record.fields) secure_wipe(f.data(), f.size());
    return;
  }
  end_record();
}

}  // namespace

export_table::~export_table() {
  for (export_record& r : records)
    for (std::string& f : r.fields) secure_wipe(f.data(), f.size());
}

export_encoding guess_export_encoding(std::string_view bytes) {
  if (bytes.starts_with(utf8_bom)) return export_encoding::utf8;
  if (bytes.starts_with(utf16le_bom)) return export_encoding::utf16le;
  if (bytes.starts_with(utf16be_bom)) return export_encoding::utf16be;
  const bool non_ascii = std::any_of(bytes.begin(), bytes.end(), [](char c) { return (c & 0x80) != 0; });
  return non_ascii && is_utf8(bytes) ? export_encoding::utf8 : export_encoding::cp932;
}

export_table read_export(std::string_view bytes, export_encoding as) {
  export_table table;
  table.encoding = as;
  if (as == export_encoding::utf8 && bytes.starts_with(utf8_bom)) bytes.remove_prefix(utf8_bom.size());
  if (as == export_encoding::utf16le || as == export_encoding::utf16be) {
    const std::string_view bom = as == export_encoding::utf16le ? utf16le_bom : utf16be_bom;
    if (bytes.starts_with(bom)) bytes.remove_prefix(bom.size());
    std::string text;
    table.readable = utf16_to_utf8(bytes, as == export_encoding::utf16le, text);
    if (table.readable) split_records(text, table);
    secure_wipe(text.data(), text.size());
    return table;
  }
  split_records(bytes, table);
  return table;
}

}  // namespace velkora
