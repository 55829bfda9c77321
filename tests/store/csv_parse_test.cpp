// Reading CSV bytes into rows: plain-format lines byte for byte, only our
// writer's quoting undone, CR LF or LF, malformed rows and fields over 40
// bytes refuse the whole text naming their line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_support.h"
#include "store/csv.h"

namespace velkora {
namespace {

using test::triple;
using test::triples;

// Feeds literal texts to the parser and compares the status, the place of the fault and the rows
// with what is expected. Parsing is all or nothing: a malformed row or an overlong field among the
// kept rows leaves no rows and names its line, while well-formed rows past the hundredth are only
// counted. The helper here builds n rows from "t1,i,p" to "tn,i,p" and can put a two-field row at
// bad_line; its default of 0 matches none, as rows count from 1.
std::string lines(int n, int bad_line = 0) {
  std::string out;
  for (int i = 1; i <= n; ++i) out += i == bad_line ? "only,two\n" : "t" + std::to_string(i) + ",i,p\n";
  return out;
}

// Text that parses cleanly, and the rows it gives.
struct read_case {
  const char* name;
  std::string bytes;
  std::vector<triple> rows;
};

// Empty lines are dropped only at the end of the text: "a,b,c\n\r\n\n\r" gives one row, while an
// empty line between rows is malformed. A line ",," is not empty and gives a row of three empty
// fields.
TEST(CsvParse, ReadsWellFormedText) {
  const read_case cases[] = {
      {"empty text", "", {}},
      {"empty id kept", "t,,p\n", {{"t", "", "p"}}},
      {"all fields empty", ",,\n", {{"", "", ""}}},
      {"fields after the third dropped", "a,b,c,d,\"e,f\"\ng,h,i\n", {{"a", "b", "c"}, {"g", "h", "i"}}},
      {"quoted comma and quotes", "\"a,b\",\"x\"\"y\",\"\"\"\"\n", {{"a,b", "x\"y", "\""}}},
      {"quote inside a plain field is data", "a\"b,c,d\"\n", {{"a\"b", "c", "d\""}}},
      {"CR LF line ends leave no CR", "a,b,c\r\nd,e,f\r\n", {{"a", "b", "c"}, {"d", "e", "f"}}},
      {"lone CR ends a line", "a,b,c\rd,e,f\r", {{"a", "b", "c"}, {"d", "e", "f"}}},
      {"last line without a break keeps all", "a,b,c\nd,e,fff", {{"a", "b", "c"}, {"d", "e", "fff"}}},
      {"trailing comma gives an empty passwd", "a,b,", {{"a", "b", ""}}},
      {"empty lines at the very end ignored", "a,b,c\n\r\n\n\r", {{"a", "b", "c"}}},
      {"only empty lines", "\r\n\n", {}},
      {"second bytes 0x5C and 0x7C are data",
       "\x95\x5c,\x83\x7c,\x83\x5c\\\n",
       {{"\x95\x5c", "\x83\x7c", "\x83\x5c\\"}}},
  };
  for (const auto& c : cases) {
    const csv_rows got = parse_csv(c.bytes);
    EXPECT_EQ(got.status, csv_status::ok) << c.name;
    // Lines are numbered from 1, so 0 says that no line is at fault.
    EXPECT_EQ(got.line, 0) << c.name;
    EXPECT_EQ(got.rows_left_out, 0) << c.name;
    EXPECT_EQ(triples(got.rows), c.rows) << c.name;
  }
}

// Files of the plain format, as other copies of the program write them,
// keep every byte; only the quoted form our writer makes is undone.
TEST(CsvParse, PlainFormatLinesAreReadByteForByte) {
  // Quotes are undone only where they enclose a comma or a doubled quote and the line then gives
  // exactly three fields. So t,"a,b",p has the id a,b. But "a,b",c,d,e would give four fields that
  // way, so it is split at each comma into "a and b" and c, and the rest is dropped.
  const read_case cases[] = {
      {"quoted-looking password", "t,i,\"abc\"\n", {{"t", "i", "\"abc\""}}},
      {"two quotes", "t,i,\"\"\n", {{"t", "i", "\"\""}}},
      {"quote then text", "\"Work\" mail,i,p\n", {{"\"Work\" mail", "i", "p"}}},
      {"quotes in two lines join nothing",
       "a,u1,\"p1\nb,u2,p2\"\nc,u3,p3\n",
       {{"a", "u1", "\"p1"}, {"b", "u2", "p2\""}, {"c", "u3", "p3"}}},
      {"our quoted comma", "t,\"a,b\",p\n", {{"t", "a,b", "p"}}},
      {"our doubled quotes", "t,\"say \"\"hi\"\"\",p\n", {{"t", "say \"hi\"", "p"}}},
      {"unclosed quote", "\"x,y,z\r\n", {{"\"x", "y", "z"}}},
      {"text after the closing quote", "\"a,b\"c,d,e\n", {{"\"a", "b\"c", "d"}}},
      {"lone quote inside", "\"a\"b,c\",d\n", {{"\"a\"b", "c\"", "d"}}},
      {"quoted reading would leave two fields", "t,\"a,b\"\n", {{"t", "\"a", "b\""}}},
      {"quoted reading would give a fourth field", "\"a,b\",c,d,e\n", {{"\"a", "b\"", "c"}}},
  };
  for (const auto& c : cases) {
    const csv_rows got = parse_csv(c.bytes);
    EXPECT_EQ(got.status, csv_status::ok) << c.name;
    // The cases are pure ASCII, which is valid in both encodings, and such text is reported as
    // CP932.
    EXPECT_EQ(got.encoding, csv_encoding::cp932) << c.name;
    EXPECT_EQ(triples(got.rows), c.rows) << c.name;
  }
}

TEST(CsvParse, WindowsFileWithJapaneseText) {
  // 銀行,ユーザー,パスワード / メール,表示,予約十  (CP932, CR LF)
  const std::string bytes =
      "\x8b\xe2\x8d\x73,user,\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68\r\n"
      "\x83\x81\x81\x5b\x83\x8b,\x95\x5c\x8e\xa6,\x97\x5c\x96\xf1\x8f\x5c\r\n";
  // Three characters here, 表, 予 and 十, have 0x5C as their second byte, the code of the ASCII
  // backslash. Treating that byte as an escape would damage them.
  const csv_rows got = parse_csv(bytes);
  ASSERT_EQ(got.status, csv_status::ok);
  const std::vector<triple> want = {
      {"\x8b\xe2\x8d\x73", "user", "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68"},
      {"\x83\x81\x81\x5b\x83\x8b", "\x95\x5c\x8e\xa6", "\x97\x5c\x96\xf1\x8f\x5c"},
  };
  EXPECT_EQ(triples(got.rows), want);
}

TEST(CsvParse, MalformedRowRefusesEverythingAndNamesItsLine) {
  struct {
    const char* name;
    std::string bytes;
    csv_status status;
    int line;
  } const cases[] = {
      {"two fields in the middle", "a,b,c\nd,e\nf,g,h\n", csv_status::too_few_fields, 2},
      {"empty id unseparated", "a,b,c\r\nt,p\r\n", csv_status::too_few_fields, 2},
      {"empty line in the middle", "a,b,c\n\nd,e,f\n", csv_status::too_few_fields, 2},
      {"blank but not empty last line", "a,b,c\n \n", csv_status::too_few_fields, 2},
      {"last line without a break", "a,b,c\nlast", csv_status::too_few_fields, 2},
      {"a quote does not join lines", "a,b,c\nd,\"e\nf\",g\n", csv_status::too_few_fields, 2},
      {"one quoted field, two plain ones", "a,b,c\n\"x,y\"\n", csv_status::too_few_fields, 2},
      {"every break counts as a line", "a,b,c\rd,e,f\r\ng,h,i\nx,y\n", csv_status::too_few_fields, 4},
      {"row after the hundredth", lines(120, 110), csv_status::too_few_fields, 110},
  };
  for (const auto& c : cases) {
    const csv_rows got = parse_csv(c.bytes);
    EXPECT_EQ(got.status, c.status) << c.name;
    EXPECT_EQ(got.line, c.line) << c.name;
    // The good rows before the bad line are dropped as well, so a caller never gets part of a
    // table.
    EXPECT_TRUE(got.rows.empty()) << c.name;
    EXPECT_EQ(got.rows_left_out, 0) << c.name;
  }
}

// Surplus rows are no error: 150 lines give status ok, with t1 to t100 kept in order and 50
// counted in rows_left_out.
TEST(CsvParse, KeepsTheFirstHundredRowsAndCountsTheRest) {
  struct {
    int lines, kept, left_out;
  } const cases[] = {{100, 100, 0}, {101, 100, 1}, {150, 100, 50}};
  for (const auto& c : cases) {
    const csv_rows got = parse_csv(lines(c.lines));
    ASSERT_EQ(got.status, csv_status::ok) << c.lines;
    ASSERT_EQ(static_cast<int>(got.rows.size()), c.kept) << c.lines;
    EXPECT_EQ(got.rows_left_out, c.left_out) << c.lines;
    EXPECT_EQ(got.rows.front().target, "t1");
    EXPECT_EQ(got.rows.back().target, "t100");
  }
}

// Nothing is cut: a field over 40 bytes refuses the whole text, naming its
// line and field; up to 40 bytes it is read whole.
TEST(CsvParse, FieldOverFortyBytesRefusesTheTextNamingLineAndField) {
  const std::string kanji = "\x95\x5c";  // 表
  // The kanji takes two bytes, so appending it gives 39, 40 and 41 bytes. The limit counts bytes,
  // not characters.
  const std::string a37(37, 'a'), a38(38, 'a'), a39(39, 'a');
  struct {
    const char* name;
    // The limit applies to the content once unquoted: 38 letters, a doubled quote, a comma and the
    // outer quotes take 43 bytes in the file but 40 as read.
    std::string written, content;  // as in the file, and as read
    bool taken;
  } const cases[] = {
      {"39 bytes ending in a double-byte character", a37 + kanji, a37 + kanji, true},
      {"40 bytes ending in a double-byte character", a38 + kanji, a38 + kanji, true},
      {"41 bytes, a double-byte character across the limit", a39 + kanji, a39 + kanji, false},
      {"41 single bytes", a39 + "bb", a39 + "bb", false},
      {"40 bytes quoted, quotes counted once", "\"" + a38 + "\"\",\"", a38 + "\",", true},
      {"41 bytes quoted", "\"" + a39 + "\"\",\"", a39 + "\",", false},
  };
  for (const auto& c : cases) {
    for (int field = 0; field < 3; ++field) {
      std::string line2[3] = {"t", "i", "p"};
      line2[field] = c.written;
      const csv_rows got = parse_csv("x,y,z\n" + line2[0] + "," + line2[1] + "," + line2[2] + "\nq,r,s\n");
      SCOPED_TRACE(std::string(c.name) + ", field " + std::to_string(field));
      if (c.taken) {
        ASSERT_EQ(got.status, csv_status::ok);
        ASSERT_EQ(got.rows.size(), 3u);
        // In the order of the columns, so field picks the member it was written to: 0 is target, 1
        // is id, 2 is passwd.
        const std::string* const read[] = {&got.rows[1].target, &got.rows[1].id, &got.rows[1].passwd};
        EXPECT_EQ(*read[field], c.content);
      } else {
        EXPECT_EQ(got.status, csv_status::field_too_long);
        EXPECT_EQ(got.line, 2);
        EXPECT_EQ(got.field, field);
        EXPECT_TRUE(got.rows.empty());
      }
    }
  }
}

TEST(CsvParse, RowsLeftOutAreNotMeasured) {
  // The 41-byte id stands in row 101, which is not kept, so it does not refuse the text as it
  // would in the first hundred rows. The row still has its three fields, which rows left out need
  // as well.
  const csv_rows got = parse_csv(lines(100) + "t," + std::string(41, 'a') + ",p\n");
  EXPECT_EQ(got.status, csv_status::ok);
  EXPECT_EQ(got.rows.size(), 100u);
  EXPECT_EQ(got.rows_left_out, 1);
}

TEST(CsvParse, OverlongFieldNamesTheFirstFieldOverFortyBytes) {
  const std::string b40(40, 'b'), b41(41, 'b');
  // Exactly 40 bytes still fits. The result is the zero-based index of the first field over the
  // limit, so {b40, b41, b41} gives 1 although field 2 is too long as well.
  EXPECT_EQ(overlong_field({b40, b40, b40}), std::nullopt);
  EXPECT_EQ(overlong_field({b40, b41, b41}), 1);
  EXPECT_EQ(overlong_field({b41, "", b41}), 0);
  EXPECT_EQ(overlong_field({"", "", b41}), 2);
}

}  // namespace
}  // namespace velkora
