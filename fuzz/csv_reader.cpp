// parse_csv on arbitrary bytes. Oracles: an accepted text gives at most 100
// rows, of fields of at most 40 bytes when read as CP932, and no error
// line; a refused one gives no rows and a line number. Rows stored in the
// table read back the same from format_csv unless unwritable_field names a
// field; rows read from a file hold no line break, so it names one only
// when the written text would read as UTF-8.
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "store/csv.h"

using namespace velkora;

namespace {

bool fields_fit(const entry_row& row) {
  return row.target.size() <= field_text_max && row.id.size() <= field_text_max && row.passwd.size() <= field_text_max;
}

void check_round_trip() {
  const std::span<const entry> entries(entry_table, static_cast<std::size_t>(entry_count));
  const std::string written = format_csv(entries);
  if (unwritable_field(entries)) {
    fuzz::require(detect_encoding(written) == csv_encoding::utf8, "a field refused for export without cause");
    return;
  }
  const csv_rows again = parse_csv(written);
  fuzz::require(again.status == csv_status::ok, "written table does not read back");
  fuzz::require(again.rows.size() == entries.size(), "row count changed on the way back");
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const entry_row& row = again.rows[i];
    fuzz::require(row.target == field_text(entries[i].target) && row.id == field_text(entries[i].id) &&
                      row.passwd == field_text(entries[i].passwd),
                  "a field changed on the way back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  csv_rows parsed = parse_csv(text);
  if (parsed.status != csv_status::ok) {
    fuzz::require(parsed.rows.empty(), "rows of a refused text");
    fuzz::require(parsed.line >= 1, "no line for a refused text");
    return 0;
  }
  fuzz::require(parsed.line == 0, "a line number for an accepted text");
  fuzz::require(parsed.rows.size() <= table_capacity, "more than 100 rows");
  fuzz::require(parsed.rows_left_out == 0 || parsed.rows.size() == table_capacity,
                "rows left out before the table was full");
  const bool cp932 = parsed.encoding == csv_encoding::cp932;
  for (const entry_row& row : parsed.rows) fuzz::require(!cp932 || fields_fit(row), "a field over 40 bytes");
  replace_all(parsed.rows);
  wipe_rows(parsed.rows);
  check_round_trip();
  return 0;
}
