// The strong book on disk: loading and saving "ReZodiz.vkb" through the
// store's one data file path, under every rule the classic book follows.
// Keys use small scrypt parameters, except in the one test that pays the
// real cost.
#include "store/strong_file.h"

#include <algorithm>
#include <filesystem>

#include "store/csv.h"
#include "store/forget_book.h"
#include "strong_support.h"

namespace velkora {
namespace {

namespace fs = std::filesystem;
using test::bytes;
using test::phrase;
using test::read_bytes;
using test::sample_rows;
using test::sentinel;
using test::write_bytes;

using StrongFile = test::strong_dir_test;

TEST_F(StrongFile, ABookOpensUnderItsPhraseOnlyAndLeavesNoClassicFile) {
  save_book(sample_rows());
  EXPECT_EQ(test::dir_listing(), (std::set<std::string>{strong_book_name}));
  EXPECT_FALSE(table_unsaved());
  EXPECT_FALSE(key_unsaved());

  replace_all(sentinel());
  EXPECT_EQ(reopen("\xC3\x84rger"), load_wrong_phrase);
  EXPECT_EQ(rows_now(), sentinel());
  EXPECT_FALSE(book_key_confirmed());
  EXPECT_EQ(reopen(phrase), load_loaded);
  EXPECT_EQ(rows_now(), sample_rows());
  EXPECT_TRUE(book_key_confirmed());
  EXPECT_TRUE(messages.empty());
}

TEST_F(StrongFile, EverySaveHasANewIvAndEveryNewKeyANewSalt) {
  save_book(sample_rows());
  const bytes first = read_bytes(strong_book_name);
  save_data();
  const bytes second = read_bytes(strong_book_name);
  ASSERT_EQ(first.size(), second.size());
  auto span = [](const bytes& b, std::size_t at, std::size_t n) { return bytes(b.begin() + at, b.begin() + at + n); };
  EXPECT_EQ(span(first, 16, strong_salt_bytes), span(second, 16, strong_salt_bytes));
  EXPECT_NE(span(first, 48, strong_iv_bytes), span(second, 48, strong_iv_bytes));
  EXPECT_NE(span(first, 100, 16), span(second, 100, 16));

  ASSERT_TRUE(new_strong_key(phrase));  // as a pass phrase change does
  EXPECT_TRUE(key_unsaved());
  save_data();
  EXPECT_NE(span(read_bytes(strong_book_name), 16, strong_salt_bytes), span(second, 16, strong_salt_bytes));
  EXPECT_EQ(reopen(phrase), load_loaded);
}

TEST_F(StrongFile, AnAlteredBookIsRefusedWithTheTableUnchangedAndKeptBeforeItIsReplaced) {
  save_book(sample_rows());
  const bytes good = read_bytes(strong_book_name);
  struct alteration {
    const char* name;
    std::size_t at;  // byte flipped; npos: cut or grown instead
    int result;      // what unlock_data gives
    long resize = 0;
  };
  constexpr std::size_t none = std::string::npos;
  const std::size_t tag = good.size() - strong_tag_bytes;
  const alteration cases[] = {
      {"magic", 0, load_nothing},
      {"version", 8, load_nothing},
      {"key derivation", 10, load_nothing},
      {"log2 N", 11, load_wrong_phrase},
      {"r", 12, load_wrong_phrase},
      {"p, made 0", 14, load_nothing},
      {"salt", 20, load_wrong_phrase},
      {"IV", 50, load_nothing},
      {"key check", 70, load_wrong_phrase},
      {"length", 96, load_nothing},
      {"ciphertext", 120, load_nothing},
      {"last ciphertext byte", tag - 1, load_nothing},
      {"tag", tag + 5, load_nothing},
      {"cut", none, load_nothing, -1},
      {"a byte added", none, load_nothing, 1},
  };
  for (const alteration& c : cases) {
    SCOPED_TRACE(c.name);
    bytes bad = good;
    if (c.at != none) bad[c.at] ^= 0x01;
    if (c.resize) bad.resize(static_cast<std::size_t>(static_cast<long>(bad.size()) + c.resize), 0);
    write_bytes(strong_book_name, bad);
    replace_all(sentinel());
    messages.clear();
    EXPECT_EQ(reopen(phrase), c.result);
    EXPECT_EQ(rows_now(), sentinel());
    EXPECT_FALSE(book_key_confirmed());
    if (c.result == load_nothing) {
      EXPECT_FALSE(messages.empty());
    }
  }

  // The last one was not loaded: a save under a new key keeps it first.
  const bytes altered = read_bytes(strong_book_name);
  ASSERT_TRUE(new_strong_key(phrase));
  messages.clear();
  save_data();
  const std::vector<std::string> kept = test::backups();
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_TRUE(kept[0].starts_with(std::string(strong_book_name) + "."));
  EXPECT_EQ(read_bytes(kept[0]), altered);
  EXPECT_EQ(reopen(phrase), load_loaded);
}

TEST_F(StrongFile, AFileAskingForMoreThanTheCapsIsRefusedBeforeAnyDerivation) {
  save_book(sample_rows());
  bytes huge = read_bytes(strong_book_name);
  huge[11] = 30;  // N = 2^30: 256 GiB with r = 2
  write_bytes(strong_book_name, huge);
  EXPECT_EQ(reopen(phrase), load_nothing);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("Velkora"), std::string::npos);
}

TEST_F(StrongFile, AChangeByAnotherCopyIsNotOverwritten) {
  save_book(sample_rows());
  const bytes ours = read_bytes(strong_book_name);
  // Another copy saves the same book with one entry more.
  append_entry("theirs", "", "");
  save_data();
  const bytes theirs = read_bytes(strong_book_name);
  write_bytes(strong_book_name, ours);
  ASSERT_EQ(reopen(phrase), load_loaded);
  write_bytes(strong_book_name, theirs);
  append_entry("mine", "", "");
  messages.clear();
  save_data();
  EXPECT_EQ(read_bytes(strong_book_name), theirs);
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_TRUE(table_unsaved());
  EXPECT_TRUE(data_file_changed_on_disk());
}

TEST_F(StrongFile, WithNoFileThePhraseMakesANewBook) {
  EXPECT_EQ(reopen(phrase), load_nothing);
  EXPECT_EQ(last_load_status(), data_file_status::absent);
  EXPECT_TRUE(book_key_confirmed());
  append_entry("first", "", "");
  save_data();
  EXPECT_EQ(reopen(phrase), load_loaded);
  EXPECT_EQ(entry_count, 1);
}

// The lock leaves nothing of a strong book in memory: no entry, no key to
// save under, and only the phrase opens it again.
TEST_F(StrongFile, ForgettingTheBookWipesItsTableAndKeys) {
  save_book(sample_rows());
  forget_book();
  EXPECT_EQ(entry_count, 0);
  const auto* bytes_of_table = reinterpret_cast<const unsigned char*>(strong_table);
  EXPECT_TRUE(
      std::all_of(bytes_of_table, bytes_of_table + sizeof strong_table, [](unsigned char b) { return b == 0; }));
  EXPECT_FALSE(book_key_confirmed());
  EXPECT_EQ(load_data(), load_wrong_phrase) << "no key in hand opens it";
  EXPECT_EQ(unlock_data(phrase), load_loaded);
  EXPECT_EQ(rows_now(), sample_rows());
}

TEST_F(StrongFile, TheRealParametersCostWhatTheyShouldOnlyHere) {
  set_new_strong_params(strong_defaults);
  save_book({{"real", "cost", "\xE2\x82\xAC"}});
  const bytes file = read_bytes(strong_book_name);
  EXPECT_EQ(file[11], strong_defaults.log2_n);
  EXPECT_EQ(reopen(phrase), load_loaded);
  EXPECT_EQ(rows_now(), (std::vector<entry_row>{{"real", "cost", "\xE2\x82\xAC"}}));
}

TEST_F(StrongFile, CsvOfAStrongBookIsUtf8WithAByteOrderMarkAndReadsBack) {
  const std::string text = format_csv_utf8(sample_rows());
  EXPECT_TRUE(text.starts_with("\xEF\xBB\xBF"));
  const csv_rows read = parse_csv(text, csv_file_max);
  EXPECT_EQ(read.status, csv_status::ok);
  EXPECT_EQ(read.encoding, csv_encoding::utf8);
  EXPECT_EQ(read.rows, sample_rows());
  EXPECT_EQ(unwritable_field_utf8(std::vector<entry_row>{{"a", "line\nbreak", ""}}), (csv_place{1, 1}));
  // Neither book file is ever written over with passwords in clear.
  save_book(sample_rows());
  for (const char* name : {strong_book_name, data_file_name})
    EXPECT_EQ(write_csv_file(name, text, directory::current_by_name()), csv_status::is_data_file) << name;
  EXPECT_FALSE(fs::exists(data_file_name));
}

TEST(BookChoice, TheStrongBookOpensWheneverItIsThere) {
  struct place {
    const char* name;
    std::vector<const char*> files;
    book_format opened;
    bool classic_beside;
  };
  const place cases[] = {
      {"empty folder", {}, book_format::classic, false},
      {"classic only", {data_file_name}, book_format::classic, false},
      {"strong only", {strong_book_name}, book_format::strong, false},
      {"both", {data_file_name, strong_book_name}, book_format::strong, true},
  };
  for (const place& c : cases) {
    SCOPED_TRACE(c.name);
    test::temp_cwd dir;
    for (const char* name : c.files) test::write_file(name, "x");
    const books_here found = find_books_here();
    EXPECT_EQ(format_to_open(found), c.opened);
    EXPECT_EQ(found.strong && found.classic, c.classic_beside);
  }
}

TEST(BookRemoval, TheClassicBookGoesWithTheBackupsMadeOfItAndNothingElse) {
  test::temp_cwd dir;
  const std::vector<std::string> ours = {data_file_name, "ReZodiz.dat.20270104-101500.bak",
                                         "ReZodiz.dat.20270104-101501.bak"};
  const std::set<std::string> others = {"ReZodiz.dat.notes.bak", "other.bak", "ReZodiz.dat.20270104-1015.bak",
                                        strong_book_name};
  for (const std::string& name : ours) test::write_file(name, "x");
  for (const std::string& name : others) test::write_file(name, "x");
  EXPECT_TRUE(remove_book(book_format::classic, true));
  EXPECT_EQ(test::dir_listing(), others);
  EXPECT_TRUE(remove_book(book_format::strong, false));
  EXPECT_FALSE(fs::exists(strong_book_name));
}

}  // namespace
}  // namespace velkora
