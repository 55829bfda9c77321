// Writing the table as CSV: plain fields exactly as "%s,%s,%s\n", quoting
// only where a field would otherwise not read back.
#include <gtest/gtest.h>

#include <vector>

#include "csv_test_util.h"
#include "store/csv.h"

namespace velkora {
namespace {

using csv_test::make_entry;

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
  EXPECT_EQ(format_csv(table), csv_test::plain_lines(table));
}

TEST(CsvFormat, QuotesOnlyFieldsThatHoldSeparatorsQuotesOrBreaks) {
  struct {
    const char* field;
    const char* written;
  } const cases[] = {
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"\"", "\"\"\"\""},
      {"cr\rin", "\"cr\rin\""},
      {"lf\nin", "\"lf\nin\""},
      {"\x95\x5c,", "\"\x95\x5c,\""},
      {"\x95\x5c\x83\x7c", "\x95\x5c\x83\x7c"},
  };
  for (const auto& c : cases) {
    const entry e[] = {make_entry(c.field, "i", c.field)};
    const std::string expected = std::string(c.written) + ",i," + c.written + "\n";
    EXPECT_EQ(format_csv(e), expected) << "field: " << c.field;
  }
}

}  // namespace
}  // namespace velkora
