// Writing the table as CSV: plain fields exactly as "%s,%s,%s\n", quoting
// only fields that hold a comma or a quote, and finding the fields no file
// can carry back.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "csv_support.h"
#include "store/csv.h"

namespace velkora {
namespace {

using test::make_entry;

TEST(CsvFormat, NoEntriesGiveNoBytes) { EXPECT_EQ(format_csv({}), ""); }

TEST(CsvFormat, PlainDataIsByteIdenticalToPlainFormat) {
  const std::vector<entry> table = {
      make_entry("mail", "user01", "s3cret"),
      make_entry("\x95\x5c\x83\x5c", "\x83\x7c|\\", "\x94\x5c\x97\x5c\x96\xf1"),  // 2nd bytes 0x5C, 0x7C
      make_entry("", "", ""),
      make_entry("t", "", "p"),
      make_entry(" lead and trail ", "\t", "\xca\xdf\xbd"),
      make_entry(std::string(40, 'x'), "a'b", "semi;colon"),
  };
  EXPECT_EQ(format_csv(table), test::plain_lines(table));
}

TEST(CsvFormat, QuotesOnlyFieldsThatHoldCommasOrQuotes) {
  struct {
    const char* field;
    const char* written;
  } const cases[] = {
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"\"abc\"", "\"\"\"abc\"\"\""},
      {"\x95\x5c,", "\"\x95\x5c,\""},
      {"\x95\x5c\x83\x7c", "\x95\x5c\x83\x7c"},
  };
  for (const auto& c : cases) {
    const entry e[] = {make_entry(c.field, "i", c.field)};
    const std::string expected = std::string(c.written) + ",i," + c.written + "\n";
    EXPECT_EQ(format_csv(e), expected) << "field: " << c.field;
    const csv_rows back = parse_csv(expected);
    ASSERT_EQ(back.rows.size(), 1u) << "field: " << c.field;
    EXPECT_EQ(back.rows[0].passwd, c.field);
  }
}

// Fields that would come back different are found before anything is
// written: line breaks (possible only in a data file made elsewhere), and
// text that would make the file read as UTF-8.
TEST(CsvFormat, FindsTheFirstFieldThatWouldNotReadBack) {
  const std::string cut = std::string(39, 'x') + "\x95";  // 40 bytes ending in half a character
  struct {
    const char* name;
    std::vector<entry> table;
    std::optional<csv_place> place;
  } const cases[] = {
      {"plain and quoted fields", {make_entry("a,b", "\"", "\x95\x5c"), make_entry("", "", "")}, std::nullopt},
      {"a character cut at 40 bytes", {make_entry("t", cut, "p")}, std::nullopt},
      {"LF in a target", {make_entry("t", "i", "p"), make_entry("a\nb", "i", "p")}, csv_place{2, 0}},
      {"CR in a password", {make_entry("t", "i", "p\r")}, csv_place{1, 2}},
      {"breaks come first", {make_entry("\xe3\x81\x82", "i", "p"), make_entry("t", "\r\n", "p")}, csv_place{2, 1}},
      // あ in UTF-8 is no CP932 text: the file would read as UTF-8.
      {"UTF-8 text", {make_entry("t", "i", "p"), make_entry("t", "i", "\xe3\x81\x82")}, csv_place{2, 2}},
      {"a leading byte-order mark", {make_entry("\xef\xbb\xbft", "i", "p")}, csv_place{1, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(unwritable_field(c.table), c.place) << c.name;
    if (!c.place) {
      EXPECT_EQ(test::triples(parse_csv(format_csv(c.table)).rows), test::triples(c.table)) << c.name;
    }
  }
}

}  // namespace
}  // namespace velkora
