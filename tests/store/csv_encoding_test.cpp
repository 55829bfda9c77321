// Telling a UTF-8 file from a CP932 one: the byte-order mark, or valid
// UTF-8 that is not valid CP932. A UTF-8 file's fields come out whole, in
// UTF-8, for the UI to convert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "csv_support.h"
#include "store/csv.h"

namespace velkora {
namespace {

using test::triple;
using test::triples;

// 銀行,user,パスワード / メール,表示,予約十
const std::string utf8_text =
    "\xe9\x8a\x80\xe8\xa1\x8c,user,\xe3\x83\x91\xe3\x82\xb9\xe3\x83\xaf\xe3\x83\xbc\xe3\x83\x89\n"
    "\xe3\x83\xa1\xe3\x83\xbc\xe3\x83\xab,\xe8\xa1\xa8\xe7\xa4\xba,\xe4\xba\x88\xe7\xb4\x84\xe5\x8d\x81\n";
const std::vector<triple> utf8_rows = {
    {"\xe9\x8a\x80\xe8\xa1\x8c", "user", "\xe3\x83\x91\xe3\x82\xb9\xe3\x83\xaf\xe3\x83\xbc\xe3\x83\x89"},
    {"\xe3\x83\xa1\xe3\x83\xbc\xe3\x83\xab", "\xe8\xa1\xa8\xe7\xa4\xba", "\xe4\xba\x88\xe7\xb4\x84\xe5\x8d\x81"},
};
const std::string cp932_text =
    "\x8b\xe2\x8d\x73,user,\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68\r\n"
    "\x83\x81\x81\x5b\x83\x8b,\x95\x5c\x8e\xa6,\x97\x5c\x96\xf1\x8f\x5c\r\n";
const std::string bom = "\xef\xbb\xbf";

std::string repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(CsvEncoding, ReadsUtf8FilesAsUtf8AndEverythingElseAsCp932) {
  // パスワード x 4: 60 bytes of UTF-8. (あ x 20 would be CP932 text too.)
  const std::string long_field = repeat("\xe3\x83\x91\xe3\x82\xb9\xe3\x83\xaf\xe3\x83\xbc\xe3\x83\x89", 4);
  struct {
    const char* name;
    std::string bytes;
    csv_encoding encoding;
    std::vector<triple> rows;
  } const cases[] = {
      {"UTF-8 Japanese", utf8_text, csv_encoding::utf8, utf8_rows},
      {"UTF-8 Japanese after a byte-order mark", bom + utf8_text, csv_encoding::utf8, utf8_rows},
      {"byte-order mark before ASCII", bom + "a,b,c\n", csv_encoding::utf8, {{"a", "b", "c"}}},
      {"the same text in CP932",
       cp932_text,
       csv_encoding::cp932,
       {{"\x8b\xe2\x8d\x73", "user", "\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68"},
        {"\x83\x81\x81\x5b\x83\x8b", "\x95\x5c\x8e\xa6", "\x97\x5c\x96\xf1\x8f\x5c"}}},
      {"ASCII only", "a,b,c\n", csv_encoding::cp932, {{"a", "b", "c"}}},
      // 日本 in UTF-8 is also CP932 text (E697, A5, E69C, AC): the format's own wins.
      {"valid as both",
       "t,\xe6\x97\xa5\xe6\x9c\xac,p\n",
       csv_encoding::cp932,
       {{"t", "\xe6\x97\xa5\xe6\x9c\xac", "p"}}},
      {"only an emoji outside ASCII", "t,x\xf0\x9f\x98\x80,p\n", csv_encoding::utf8, {{"t", "x\xf0\x9f\x98\x80", "p"}}},
      {"neither", "t,\x80\xff,p\n", csv_encoding::cp932, {{"t", "\x80\xff", "p"}}},
      {"a UTF-16 surrogate is not UTF-8", "t,\xed\xa0\x80,p\n", csv_encoding::cp932, {{"t", "\xed\xa0\x80", "p"}}},
      {"UTF-8 fields are not cut", "t," + long_field + ",p\n", csv_encoding::utf8, {{"t", long_field, "p"}}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detect_encoding(c.bytes), c.encoding) << c.name;
    const csv_rows got = parse_csv(c.bytes);
    ASSERT_EQ(got.status, csv_status::ok) << c.name;
    EXPECT_EQ(got.encoding, c.encoding) << c.name;
    EXPECT_EQ(triples(got.rows), c.rows) << c.name;
  }
}

TEST(CsvEncoding, MalformedUtf8LineIsNamedAsInCp932) {
  const csv_rows got = parse_csv(bom + "a,b,c\n\xe3\x81\x82,x\n");
  EXPECT_EQ(got.status, csv_status::too_few_fields);
  EXPECT_EQ(got.line, 2) << "the byte-order mark is no line";
  EXPECT_TRUE(got.rows.empty());
}

}  // namespace
}  // namespace velkora
