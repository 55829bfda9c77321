// The strong book through the forms: the entry rule of each format, the
// phrase rule, the book chosen at start, the first save's offer, the
// conversion both ways and the CSV commands of a strong book.
#include <filesystem>

#include "csv_support.h"
#include "edit_support.h"
#include "field_rule.h"
#include "store/book_format.h"
#include "store/strong_file.h"
#include "store/unlock.h"
#include "support/strong_phrases.h"
#include "ui/convert_book.h"
#include "ui/entry_rule.h"
#include "ui/new_book_format.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

namespace fs = std::filesystem;
using namespace velkora::test;

constexpr strong_params small{10, 2, 1};
const std::string euro = "\xE2\x82\xAC";  // €

TEST(entry_rule, EachFormatTakesWhatItHoldsAndNamesTheFieldItRefuses) {
  struct rule_case {
    const char* name;
    book_format format;
    std::string text;
    const char* refusal_holds;  // nullptr: taken
  };
  const rule_case cases[] = {
      {"classic, 40 bytes", book_format::classic, std::string(40, 'a'), nullptr},
      {"classic, 41 bytes", book_format::classic, std::string(41, 'a'), "長すぎます"},
      {"classic, the euro sign", book_format::classic, euro, "U+20AC"},
      {"classic, a wave dash CP932 gives back as another", book_format::classic, "\xE3\x80\x9C", "U+301C"},
      {"strong, the euro sign", book_format::strong, euro, nullptr},
      {"strong, 255 bytes", book_format::strong, std::string(255, 'a'), nullptr},
      {"strong, 85 kanji of 3 bytes", book_format::strong,
       [] {
         std::string s;
         for (int i = 0; i < 85; ++i) s += "\xE6\xBC\xA2";
         return s;
       }(),
       nullptr},
      {"strong, 256 bytes", book_format::strong, std::string(256, 'a'), "255"},
      {"strong, a NUL", book_format::strong, std::string("a\0b", 3), "U+0000"},
      {"strong, a line break", book_format::strong, "a\nb", "改行"},
  };
  for (const rule_case& c : cases) {
    SCOPED_TRACE(c.name);
    const field_check stored = check_field(field_passwd, c.text, c.format);
    if (!c.refusal_holds) {
      ASSERT_TRUE(stored.bytes);
      if (c.format == book_format::strong) {
        EXPECT_EQ(*stored.bytes, c.text);
      }
      continue;
    }
    EXPECT_FALSE(stored.bytes);
    EXPECT_TRUE(stored.refusal.starts_with("Passwd")) << stored.refusal;
    EXPECT_NE(stored.refusal.find(c.refusal_holds), std::string::npos) << stored.refusal;
  }
}

TEST(strong_phrase, WhatEitherSystemTypesForOneKeyGivesTheSameBytes) {
  for (const typed_phrase_case& c : typed_phrase_cases()) EXPECT_EQ(strong_phrase_bytes(c.typed), c.bytes) << c.name;
  EXPECT_FALSE(strong_phrase_bytes("\xFF"));
}

// Writes a strong book of rows under phrase (UTF-8), as an earlier run
// would have, and leaves the process state as at start.
void write_strong_book(const std::string& phrase, const std::vector<entry_row>& rows) {
  reset_store();
  set_open_book_format(book_format::strong);
  ASSERT_TRUE(new_strong_key(phrase));
  replace_all(rows);
  save_data();
  reset_store();
}

// The rows the strong book holds under phrase, as a new process reads them;
// the process state is left as at start.
std::vector<entry_row> strong_book_rows(const std::string& phrase) {
  reset_store();
  set_open_book_format(book_format::strong);
  std::vector<entry_row> rows;
  if (unlock_data(phrase) == load_loaded) rows = all_rows();
  reset_store();
  return rows;
}

std::vector<entry_row> classic_book_rows(const char* phrase) {
  reset_store();
  std::vector<entry_row> rows;
  if (unlock_data(phrase) == load_loaded) rows = all_rows();
  reset_store();
  return rows;
}

modal_script::action choose_format(book_format format) {
  return [format](form& shown) {
    auto* offer = dynamic_cast<Tnew_book_form*>(&shown);
    ASSERT_NE(offer, nullptr) << "expected the question of the new book's format";
    EXPECT_EQ(qt_window(shown).focusWidget(), offer->strong_button) << "the strong format is preselected";
    click(format == book_format::strong ? offer->strong_button : offer->classic_button);
  };
}

modal_script::action convert_with(bool remove_classic) {
  return [remove_classic](form& shown) {
    auto* dialog = dynamic_cast<Tconvert_form*>(&shown);
    ASSERT_NE(dialog, nullptr) << "expected the conversion dialog";
    EXPECT_EQ(qt_window(shown).focusWidget(), dialog->cancel_button);
    click(remove_classic ? dialog->remove_button : dialog->convert_button);
  };
}

class strong_ui : public edit_test {
 protected:
  strong_ui() : old_params(set_new_strong_params(small)) {}
  ~strong_ui() override {
    offer_strong_format_to_new_books(false);
    window.reset();
    reset_store();
    set_new_strong_params(old_params);
  }
  bool said(const std::string& part) const {
    for (const auto& b : boxes.asked)
      if (b.text.find(part) != std::string::npos) return true;
    return false;
  }
  strong_params old_params;
};

TEST_F(strong_ui, AtStartTheStrongBookOpensAndTheClassicOneBesideItIsNamedAndLeftAlone) {
  write_data_file("classic", numbered_rows(1));
  write_strong_book("p" + euro, {{"strong", "id", euro}});
  const std::string classic_before = read_file(data_file_name), strong_before = read_file(strong_book_name);
  start({enter_phrase(QString::fromStdString("p" + euro))});
  EXPECT_EQ(open_book_format(), book_format::strong);
  EXPECT_EQ(all_rows(), (std::vector<entry_row>{{"strong", "id", euro}}));
  EXPECT_EQ(window->passwd_grid->cell(0, 1), "strong");
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_TRUE(said("ReZodiz.dat"));
  EXPECT_EQ(read_file(data_file_name), classic_before);
  EXPECT_EQ(read_file(strong_book_name), strong_before);
}

TEST_F(strong_ui, AStrongBookTakesAnyTextUpTo255BytesAndRefusesBeyond) {
  write_strong_book("pw", {});
  start({enter_phrase("pw")});
  const QString long_target(255, 'x');
  run([&] { click(window->add_button); }, {fill_in(long_target, "id", QString::fromStdString("p\xC3\xA4ss" + euro))});
  EXPECT_EQ(strong_book_rows("pw"), (std::vector<entry_row>{{std::string(255, 'x'), "id", "p\xC3\xA4ss" + euro}}));
  start({enter_phrase("pw")});
  run([&] { click(window->add_button); }, {[&](form& shown) {
        fill_in(QString(256, 'y'), "", "")(shown);  // refused: the dialog stays
        EXPECT_TRUE(said("255"));
        answer_with(answer::cancel)(shown);
      }});
  EXPECT_EQ(entry_count, 1);
}

TEST_F(strong_ui, ANewBooksFirstSaveOffersTheStrongFormatPreselected) {
  offer_strong_format_to_new_books(true);
  const QString phrase = QString::fromStdString("p\xC3\xA4" + euro);  // no CP932 form
  start({enter_phrase(phrase)});
  run([&] { click(window->add_button); }, {fill_in("bank", "bob", QString::fromStdString(euro)),
                                           choose_format(book_format::strong), again(enter_phrase(phrase))});
  EXPECT_EQ(test::dir_listing(), (std::set<std::string>{strong_book_name}));
  EXPECT_EQ(strong_book_rows(phrase.toStdString()), (std::vector<entry_row>{{"bank", "bob", euro}}));
}

TEST_F(strong_ui, ANewBookMayBeClassicWhenItsEntriesFit) {
  offer_strong_format_to_new_books(true);
  start({enter_phrase("plain")});
  // An entry the classic format cannot hold keeps the book unsaved.
  run([&] { click(window->add_button); }, {fill_in("bank", "bob", QString::fromStdString(euro)),
                                           choose_format(book_format::classic), again(enter_phrase("plain"))});
  EXPECT_TRUE(test::dir_listing().empty());
  EXPECT_TRUE(said("U+20AC"));
  run([&] { click(window->add_button); }, {fill_in("bank", "bob", "pw")});
  EXPECT_EQ(test::dir_listing(), (std::set<std::string>{data_file_name}));
  EXPECT_EQ(classic_book_rows("plain"), (std::vector<entry_row>{{"bank", "bob", "pw"}}));
}

TEST_F(strong_ui, ConvertingToStrongRemovesOnlyTheClassicBookAndItsBackupsAndBackRefusesWhatDoesNotFit) {
  write_data_file("phrase", numbered_rows(2));
  for (const char* name : {"ReZodiz.dat.20270101-000000.bak", "notes.bak"}) write_file(name, "x");
  start({enter_phrase("phrase")});
  run(convert_open_book, {convert_with(true), enter_phrase("phrase")});
  EXPECT_EQ(test::dir_listing(), (std::set<std::string>{strong_book_name, "notes.bak"}));
  EXPECT_EQ(open_book_format(), book_format::strong);
  EXPECT_EQ(strong_book_rows("phrase"), numbered_rows(2));

  start({enter_phrase("phrase")});
  run([&] { click(window->add_button); }, {fill_in("bank", "bob", QString::fromStdString(euro))});
  boxes.asked.clear();
  run(convert_open_book, {convert_with(false)});  // refused before any prompt
  EXPECT_TRUE(said("3件目（ターゲット「bank」）"));
  EXPECT_TRUE(said("U+20AC"));
  EXPECT_FALSE(fs::exists(data_file_name));

  window->passwd_grid->set_current(0, 3);
  run([&] { click(window->del_button); }, {answer_with(answer::ok)});
  run(convert_open_book, {convert_with(false), enter_phrase("phrase")});
  EXPECT_EQ(test::dir_listing(), (std::set<std::string>{data_file_name, "notes.bak"}));
  EXPECT_EQ(classic_book_rows("phrase"), numbered_rows(2));
}

TEST_F(strong_ui, AWrongPhraseConvertsNothing) {
  write_data_file("phrase", numbered_rows(1));
  start({enter_phrase("phrase")});
  const std::string before = read_file(data_file_name);
  run(convert_open_book, {convert_with(true), enter_phrase("other")});
  EXPECT_EQ(test::dir_listing(), (std::set<std::string>{data_file_name}));
  EXPECT_EQ(read_file(data_file_name), before);
  EXPECT_EQ(open_book_format(), book_format::classic);
}

TEST_F(strong_ui, APassPhraseChangeGivesTheStrongBookANewSalt) {
  write_strong_book("old", numbered_rows(1));
  const std::string before = read_file(strong_book_name);
  start({enter_phrase("old")});
  run([&] { window->change_pass_buttonClick(); }, new_phrase_twice("new"));
  const std::string after = read_file(strong_book_name);
  EXPECT_NE(after.substr(16, strong_salt_bytes), before.substr(16, strong_salt_bytes));
  EXPECT_TRUE(strong_book_rows("old").empty());
  EXPECT_EQ(strong_book_rows("new"), numbered_rows(1));
}

TEST_F(strong_ui, AStrongBookSaveThatFailedIsAskedAboutAtTheClose) {
  write_strong_book("pw", numbered_rows(1));
  start({enter_phrase("pw")});
  fs::permissions(strong_book_name, fs::perms::owner_read);  // the next save fails
  run([&] { click(window->add_button); }, {fill_in("kept", "only", "here")});
  boxes.asked.clear();
  boxes.then_answer(false);
  EXPECT_FALSE(window->FormCloseQuery());
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].kind, box_kind::ok_cancel_risky);
  EXPECT_TRUE(said("保存されていない変更があります"));
  fs::permissions(strong_book_name, fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(strong_ui, CsvOfAStrongBookIsUtf8WithAByteOrderMarkAndComesBackWhole) {
  write_strong_book("pw", {{"bank", "bob", "p\xC3\xA4ss" + euro}});
  start({enter_phrase("pw")});
  const std::string path = (fs::current_path() / "out.csv").string();
  const file_dialog_stand_in old = set_file_dialog_stand_in([&](file_dialog_kind) { return path; });
  window->CSVE1Click();
  EXPECT_EQ(read_file(path),
            "\xEF\xBB\xBF"
            "bank,bob,p\xC3\xA4ss" +
                euro + "\n");
  write_file(path, "\xEF\xBB\xBF" + std::string(200, 'z') + ",id," + euro + "\n");
  window->CSVI1Click();
  set_file_dialog_stand_in(old);
  EXPECT_EQ(strong_book_rows("pw"), (std::vector<entry_row>{{std::string(200, 'z'), "id", euro}}));
}

}  // namespace
}  // namespace velkora
