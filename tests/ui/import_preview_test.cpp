// What the import from another program's export shows before anything
// changes: rows checked by the entry dialog's rules and against the book.
#include "import_preview.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "store/entry_table.h"
#include "support/rows.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

std::string export_file(const std::string& name) {
  std::ifstream in(std::string(VELKORA_EXPORTS_DIR) + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A classic book of the given rows (UTF-8 text that CP932 holds), as it
// stores them.
std::vector<entry_row> book_of(const std::vector<entry_row>& rows) {
  std::vector<entry_row> book;
  for (const entry_row& r : rows)
    book.push_back({*to_cp932(r.target).bytes, *to_cp932(r.id).bytes, *to_cp932(r.passwd).bytes});
  return book;
}

std::vector<std::string> targets(const import_preview& p) {
  std::vector<std::string> out;
  for (const preview_row& r : p.rows) out.push_back(r.shown.target);
  return out;
}

TEST(ImportPreview, AKeePassXcExportShowsEveryLoginWithWhatTheBookCannotTakeApart) {
  const std::string bytes = export_file("keepassxc.csv");
  const import_reading reading = first_reading(bytes);
  EXPECT_TRUE(reading.header);
  const std::vector<entry_row> book = book_of({{"銀行", "山田太郎", "kakeibo#42"}});
  const import_preview p = preview_import(bytes, reading, book);
  ASSERT_EQ(p.format, export_format::keepassxc);
  EXPECT_EQ(targets(p), (std::vector<std::string>{"アマゾン", "銀行", "Gmail", "NAS", "社内システム"}));
  EXPECT_EQ(p.rows[0].verdict, row_verdict::add);
  EXPECT_TRUE(p.rows[0].chosen);
  EXPECT_EQ(p.rows[0].stored.passwd, *to_cp932("ソ十表-2026").bytes);
  EXPECT_EQ(p.rows[1].verdict, row_verdict::same_in_book);
  EXPECT_FALSE(p.rows[1].chosen) << "already in the book";
  EXPECT_EQ(p.rows[2].shown.passwd, "p@ss, \"w0rd\"");
  EXPECT_EQ(p.rows[4].refusal, "Passwd の欄の" + cp932_refusal_text(U'€')) << "the entry dialog's words";
  EXPECT_FALSE(p.rows[4].chosen);
  EXPECT_EQ(p.left_behind, (std::vector<std::string>{"URL", "Notes"}));
  EXPECT_EQ(chosen_rows(p).size(), 3u);
  EXPECT_EQ(p.room, 99);
}

// アマゾン in UTF-8 reads as 繧｢繝槭だ繝ｳ in CP932: the guess is UTF-8, and
// the user who switches sees the text change.
TEST(ImportPreview, TheEncodingCanBeSwitchedAndTheTextsFollow) {
  const std::string bytes = export_file("chrome.csv");
  import_reading reading = first_reading(bytes);
  ASSERT_EQ(reading.encoding, export_encoding::utf8);
  EXPECT_EQ(preview_import(bytes, reading, {}).rows[0].shown.target, "アマゾン");
  reading.encoding = export_encoding::cp932;
  const import_preview as_cp932 = preview_import(bytes, reading, {});
  EXPECT_EQ(as_cp932.rows[0].shown.target, "繧｢繝槭だ繝ｳ");
  EXPECT_EQ(as_cp932.rows[1].shown.target, "accounts.google.com") << "an untitled row: the URL's host";
  EXPECT_TRUE(as_cp932.rows[1].target_from_url);
}

TEST(ImportPreview, RowsOverTheLimitOrTheRoomAreNamedNotCut) {
  const std::string long_id(41, 'x');
  const std::string bytes = "site,login,secret\nA," + long_id + ",p\nB,b,p\nC,c,p\nD,d,p\n";
  const import_reading reading = first_reading(bytes);
  EXPECT_FALSE(reading.header) << "no known header: the first line is a row";
  std::vector<entry_row> full(98, entry_row{"t", "i", "p"});
  for (std::size_t i = 0; i < full.size(); ++i) full[i].target += std::to_string(i);
  const import_preview p = preview_import(bytes, reading, book_of(full));
  EXPECT_EQ(targets(p), (std::vector<std::string>{"site", "A", "B", "C", "D"}));
  EXPECT_EQ(p.rows[1].refusal, "ID の欄が長すぎます。" + cp932_length_text(field_text_max));
  EXPECT_EQ(p.rows[1].shown.id, long_id) << "shown whole";
  const std::vector<bool> chosen = {p.rows[0].chosen, p.rows[2].chosen, p.rows[3].chosen, p.rows[4].chosen};
  EXPECT_EQ(chosen, (std::vector<bool>{true, true, false, false})) << "two fit, in file order";
}

// A quoted line break is data in RFC 4180, but a field holds one line.
TEST(ImportPreview, AFieldOfTwoLinesIsRefusedNotJoined) {
  const std::string bytes = "name,url,username,password\nbank,,bob,\"line one\r\nline two\"\nmail,,ann,pw\n";
  const import_preview p = preview_import(bytes, first_reading(bytes), {});
  ASSERT_EQ(targets(p), (std::vector<std::string>{"bank", "mail"}));
  EXPECT_EQ(p.rows[0].refusal, "Passwd の欄に改行があります。1行の文字だけを登録できます。");
  EXPECT_EQ(chosen_rows(p), (std::vector<entry_row>{{"mail", "ann", "pw"}}));
}

// A header of no known program is still taken as one when it names its
// password column; a row is not, whatever its password.
TEST(ImportPreview, AnUnknownHeaderNamingItsPasswordIsNoRow) {
  struct {
    const char* first_line;
    bool header;
    int title, id, passwd;
  } cases[] = {
      {"サービス,アカウント,パスワード,メモ", true, 0, 1, 2},
      {"Password,Site,Login", true, 1, 2, 0},
      {"site,login,secret", false, 0, 1, 2},
      {"bank,bob,password", false, 0, 1, 2},
      {"pw1,bank,bob", false, 0, 1, 2},
  };
  for (const auto& c : cases) {
    for (const bool in_cp932 : {false, true}) {
      SCOPED_TRACE(std::string(c.first_line) + (in_cp932 ? " in CP932" : " in UTF-8"));
      const std::string text = std::string(c.first_line) + "\nx,y,z\n";
      const import_reading r = first_reading(in_cp932 ? *to_cp932(text).bytes : text);
      EXPECT_EQ(r.header, c.header);
      EXPECT_EQ(r.columns.title, c.title);
      EXPECT_EQ(r.columns.username, c.id);
      EXPECT_EQ(r.columns.password, c.passwd);
    }
  }
}

TEST(ImportPreview, NotesCardsAndEmptyRowsAreCountedNotShown) {
  const std::string bytes = export_file("bitwarden.csv") + ",,login,,,,0,,,,\n";
  const import_preview p = preview_import(bytes, first_reading(bytes), {});
  EXPECT_EQ(targets(p), (std::vector<std::string>{"アマゾン", "社内システム"}));
  EXPECT_EQ(p.not_logins, 2);
  EXPECT_EQ(p.empty_rows, 1);
}

}  // namespace
}  // namespace velkora
