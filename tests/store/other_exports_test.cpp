// The exports of browsers and other password managers: real files (a
// KeePassXC export written by keepassxc-cli) and files in the documented
// shapes of the others, in tests/store/exports.
#include "store/other_exports.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/import_plan.h"

namespace velkora {
namespace {

std::string export_file(const std::string& name) {
  std::ifstream in(std::string(VELKORA_EXPORTS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct format_case {
  const char* file;
  export_format format;
  export_encoding encoding;
  std::vector<std::vector<std::string>> logins;  // target, id, passwd of each login row
  int not_logins;
  std::vector<std::string> left_behind;
};

const std::vector<format_case> format_cases = {
    {"keepassxc.csv",
     export_format::keepassxc,
     export_encoding::utf8,
     {{"アマゾン", "yamada@example.jp", "ソ十表-2026"},
      {"銀行", "山田太郎", "kakeibo#42"},
      {"Gmail", "taro@gmail.com", "p@ss, \"w0rd\""},
      {"NAS", "nobody", "untitled-pw"},
      {"社内システム", "worker", "long-one-€"}},
     0,
     {"URL", "Notes"}},
    {"keepass2.csv",
     export_format::keepass2,
     export_encoding::utf8,
     {{"アマゾン", "yamada@example.jp", "ソ十表-2026"}, {"銀行", "山田太郎", "kakeibo#42"}},
     0,
     {"Web Site", "Comments"}},
    {"chrome.csv",
     export_format::chrome,
     export_encoding::utf8,
     {{"アマゾン", "yamada@example.jp", "ソ十表-2026"}, {"accounts.google.com", "taro@gmail.com", "p@ss, \"w0rd\""}},
     0,
     {"url", "note"}},
    {"firefox.csv",
     export_format::firefox,
     export_encoding::utf8,
     {{"www.amazon.co.jp", "yamada@example.jp", "ソ十表-2026"}, {"bank.example.jp", "山田太郎", "kakeibo#42"}},
     0,
     {"url"}},
    {"bitwarden.csv",
     export_format::bitwarden,
     export_encoding::utf8,
     {{"アマゾン", "yamada@example.jp", "ソ十表-2026"}, {"社内システム", "worker", "w0rker!"}},
     2,
     {"notes", "fields", "login_uri", "login_totp"}},
    {"onepassword.csv",
     export_format::onepassword,
     export_encoding::utf8,
     {{"アマゾン", "yamada@example.jp", "ソ十表-2026"}, {"銀行", "山田太郎", "kakeibo#42"}},
     0,
     {"Url", "OTPAuth"}},
    {"apple.csv",
     export_format::apple,
     export_encoding::utf8,
     {{"アマゾン (yamada@example.jp)", "yamada@example.jp", "ソ十表-2026"},
      {"bank.example.jp (山田太郎)", "山田太郎", "kakeibo#42"}},
     0,
     {"URL", "Notes"}},
};

class known_export : public ::testing::TestWithParam<format_case> {};

TEST_P(known_export, IsRecognisedByItsHeaderAndGivesItsLogins) {
  const format_case& c = GetParam();
  const std::string bytes = export_file(c.file);
  ASSERT_FALSE(bytes.empty()) << c.file;
  EXPECT_EQ(guess_export_encoding(bytes), c.encoding);
  const export_table table = read_export(bytes, guess_export_encoding(bytes));
  ASSERT_TRUE(table.readable);
  EXPECT_EQ(table.unclosed_line, 0);
  ASSERT_FALSE(table.records.empty());
  const std::optional<recognised_export> known = recognise_export(table.records[0].fields);
  ASSERT_TRUE(known);
  EXPECT_EQ(known->format, c.format) << format_name(known->format);

  std::vector<export_row> rows = export_rows(table, 1, known->columns);
  std::vector<std::vector<std::string>> logins;
  int not_logins = 0;
  for (const export_row& row : rows) {
    if (row.not_a_login) {
      ++not_logins;
      continue;
    }
    logins.push_back({row.fields.target, row.fields.id, row.fields.passwd});
  }
  EXPECT_EQ(logins, c.logins);
  EXPECT_EQ(not_logins, c.not_logins);
  std::vector<std::string> left;
  for (int column : columns_left_behind(table, 1, known->columns))
    left.push_back(table.records[0].fields[static_cast<std::size_t>(column)]);
  EXPECT_EQ(left, c.left_behind);
  wipe_export_rows(rows);
}

INSTANTIATE_TEST_SUITE_P(Formats, known_export, ::testing::ValuesIn(format_cases), [](const auto& info) {
  std::string name = info.param.file;
  return name.substr(0, name.find('.'));
});

TEST(OtherExports, HeadersMatchWithoutRegardToCaseOrderSpacesOrExtraColumns) {
  const auto chrome = recognise_export({"Password", " URL ", "extra", "USERNAME", "Name", "note"});
  ASSERT_TRUE(chrome);
  EXPECT_EQ(chrome->format, export_format::chrome);
  EXPECT_EQ(chrome->columns.title, 4);
  EXPECT_EQ(chrome->columns.url, 1);
  EXPECT_EQ(chrome->columns.username, 3);
  EXPECT_EQ(chrome->columns.password, 0);
  // An older KeePassXC, without the last columns.
  const auto old = recognise_export({"Group", "Title", "Username", "Password", "URL", "Notes"});
  ASSERT_TRUE(old);
  EXPECT_EQ(old->format, export_format::keepassxc);
  // Not a header, or one of a program not known.
  EXPECT_FALSE(recognise_export({"bank", "bob", "pw1"}));
  EXPECT_FALSE(recognise_export({"site", "login", "secret"}));
  EXPECT_FALSE(recognise_export({"title", "url", "username", "password"}));
}

// アマゾン in UTF-8 is also valid CP932 (繧｢繝槭だ繝ｳ): UTF-8 wins.
TEST(OtherExports, EncodingIsGuessedByTheMarkThenByValidUtf8) {
  const std::string amazon = "アマゾン,yamada,pw\n";
  const std::string cp932_amazon = "\x83\x41\x83\x7d\x83\x5d\x83\x93,yamada,pw\n";
  auto utf16 = [](bool little, std::u16string text) {
    std::string out = little ? "\xFF\xFE" : "\xFE\xFF";
    for (char16_t u : text) {
      const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
      out += little ? lo : hi;
      out += little ? hi : lo;
    }
    return out;
  };
  struct {
    const char* name;
    std::string bytes;
    export_encoding guessed;
    std::string first_field;  // as read in the guessed encoding
  } cases[] = {
      {"UTF-8 with a mark", "\xEF\xBB\xBF" + amazon, export_encoding::utf8, "アマゾン"},
      {"UTF-8 that is also CP932", amazon, export_encoding::utf8, "アマゾン"},
      {"CP932", cp932_amazon, export_encoding::cp932, "\x83\x41\x83\x7d\x83\x5d\x83\x93"},
      {"ASCII", "bank,bob,pw\n", export_encoding::cp932, "bank"},
      {"UTF-16 LE", utf16(true, u"アマゾン,yamada,pw😀\r\n"), export_encoding::utf16le, "アマゾン"},
      {"UTF-16 BE", utf16(false, u"アマゾン,yamada,pw\n"), export_encoding::utf16be, "アマゾン"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(guess_export_encoding(c.bytes), c.guessed);
    const export_table table = read_export(c.bytes, c.guessed);
    ASSERT_TRUE(table.readable);
    ASSERT_EQ(table.records.size(), 1u);
    EXPECT_EQ(table.records[0].fields[0], c.first_field);
  }
  EXPECT_EQ(read_export(utf16(true, u"a😀"), export_encoding::utf16le).records[0].fields[0], "a😀");
  // Read the other way, as the user may ask: the same bytes, other text.
  EXPECT_EQ(read_export(amazon, export_encoding::cp932).records[0].fields[0], amazon.substr(0, 12));
  std::string lone_surrogate = utf16(true, u"a");
  lone_surrogate += std::string("\x00\xD8", 2);
  EXPECT_FALSE(read_export(lone_surrogate, export_encoding::utf16le).readable);
  EXPECT_FALSE(read_export("\xFF\xFE"
                           "a",
                           export_encoding::utf16le)
                   .readable)
      << "odd length";
}

TEST(OtherExports, RecordsFollowRfc4180) {
  struct {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> fields;
    std::vector<int> lines;
  } cases[] = {
      {"quoted comma and quote", "\"a,b\",\"say \"\"hi\"\"\",c\n", {{"a,b", "say \"hi\"", "c"}}, {1}},
      {"CR LF, lone CR, no break at the end", "a,b\r\nc,d\re,f", {{"a", "b"}, {"c", "d"}, {"e", "f"}}, {1, 2, 3}},
      {"line break inside quotes", "t,\"one\r\ntwo\"\nu,v\n", {{"t", "one\ntwo"}, {"u", "v"}}, {1, 3}},
      {"blank lines skipped", "\n\na,b\n\n\nc,d\n\n", {{"a", "b"}, {"c", "d"}}, {3, 6}},
      {"empty fields kept", ",,\n\"\",x\n", {{"", "", ""}, {"", "x"}}, {1, 2}},
      {"quote inside an unquoted field", "ab\"c,d\n", {{"ab\"c", "d"}}, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const export_table table = read_export(c.text, export_encoding::utf8);
    std::vector<std::vector<std::string>> fields;
    std::vector<int> lines;
    for (const export_record& r : table.records) {
      fields.push_back(r.fields);
      lines.push_back(r.line);
    }
    EXPECT_EQ(fields, c.fields);
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(table.unclosed_line, 0);
  }
  const export_table open = read_export("a,b\nc,\"never closed\nd,e\n", export_encoding::utf8);
  EXPECT_EQ(open.unclosed_line, 2);
  EXPECT_EQ(open.records.size(), 1u) << "the records before it are kept";
}

TEST(OtherExports, TheTargetOfAnUntitledRowIsTheHostOfItsUrl) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://www.amazon.co.jp/ap/signin?x=1", "www.amazon.co.jp"},
      {"https://user:pw@host.example:8443/path", "host.example"},
      {"host.example/path", "host.example"},
      {"http://[2001:db8::1]:80/", "[2001:db8::1]"},
      {"android://hash@com.example.app/", "com.example.app"},
      {"", ""},
  };
  for (const auto& [url, host] : cases) EXPECT_EQ(url_host(url), host) << url;
}

TEST(ImportPlan, AddsNewRowsSkipsRepeatsAndMarksOtherPasswords) {
  const std::vector<entry_row> book = {{"bank", "bob", "pw1"}, {"mail", "bob", "pw2"}};
  const std::vector<entry_row> rows = {
      {"bank", "bob", "pw1"},  // as in the book
      {"mail", "bob", "new"},  // the book's login, another password
      {"shop", "bob", "pw3"},  // new
      {"shop", "bob", "pw3"},  // the row before again
      {"shop", "bob", "pw4"},  // the row before's login, another password
      {"Bank", "bob", "pw1"},  // another target: new
  };
  const std::vector<row_verdict> verdicts = plan_rows(book, rows);
  EXPECT_EQ(verdicts,
            (std::vector<row_verdict>{row_verdict::same_in_book, row_verdict::other_password, row_verdict::add,
                                      row_verdict::same_in_file, row_verdict::other_password, row_verdict::add}));
  EXPECT_EQ(first_choice(verdicts, 100), (std::vector<bool>{false, true, true, false, true, true}));
  EXPECT_EQ(first_choice(verdicts, 2), (std::vector<bool>{false, true, true, false, false, false}))
      << "what fits, in file order";
  EXPECT_EQ(first_choice(verdicts, 0), std::vector<bool>(6, false));
}

}  // namespace
}  // namespace velkora
