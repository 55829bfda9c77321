// Books written by another build of the program, whose derivation
// constants differ from ours, open through the real prompt with their own
// pass phrase, at start and before the first save; a pass phrase change
// keeps them readable by that build.
#include "edit_support.h"
#include "store/unlock.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

using namespace velkora::test;

struct other_build_book {
  const char* name;
  key_constants constants;
  QString phrase;
};

std::vector<other_build_book> other_build_books() {
  return {
      {"empty_phrase", {0x00000000u, 0x20}, ""},        {"one_byte", {0x12345679u, 0x00}, "x"},
      {"three_bytes", {0xFFFFFFFFu, 0x41}, "abc"},      {"seven_bytes", {0x0000002Bu, 0x5A}, "seven77"},
      {"eight_bytes", {0xDEADBEEFu, 0x01}, "eight888"}, {"twenty_bytes", {0x00000001u, 0xFF}, "twenty-bytes-phrase!"},
      {"japanese", {0x7F7F7F7Fu, 0x80}, "合言葉"},
  };
}

// A book of rows under the phrase and another build's constants.
void write_other_build_book(const other_build_book& b, const std::vector<entry_row>& rows) {
  forget_store_state();
  derive_key(phrase_to_cp932(b.phrase.toStdString()).value(), b.constants);
  replace_all(rows);
  save_data();
  entry_count = 0;
  clear_data_key();
  forget_store_state();
}

class other_build : public edit_test, public ::testing::WithParamInterface<other_build_book> {};

TEST_P(other_build, OpensAtStartWithItsOwnPhraseAndNotWithAWrongOne) {
  write_other_build_book(GetParam(), numbered_rows(3));
  start({enter_phrase("wrong"), enter_phrase(GetParam().phrase)});
  EXPECT_EQ(table_rows(), numbered_rows(3));
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_P(other_build, OpensBeforeTheFirstSaveAfterACancelledStart) {
  write_other_build_book(GetParam(), numbered_rows(2));
  start({press_cancel()});
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), enter_phrase(GetParam().phrase)}), 2);
  std::vector<entry_row> expected = numbered_rows(2);
  expected.push_back({"t", "i", "p"});
  EXPECT_EQ(table_rows(), expected);
  EXPECT_EQ(backups(), std::vector<std::string>{});
}

TEST_P(other_build, APassPhraseChangeKeepsItReadableByItsBuild) {
  write_other_build_book(GetParam(), numbered_rows(2));
  start({enter_phrase(GetParam().phrase)});
  const QString next = GetParam().phrase + "-new";  // never shorter: the constants are known
  boxes.then_answer(true);
  EXPECT_EQ(run([&] { window->C2->trigger(); }, new_phrase_twice(next)), 2);
  window.reset();
  entry_count = 0;
  forget_store_state();
  derive_key(phrase_to_cp932(next.toStdString()).value(), GetParam().constants);
  EXPECT_EQ(load_data(), 1) << "the other build opens it with the new phrase";
  EXPECT_EQ(table_rows(), numbered_rows(2));
}

INSTANTIATE_TEST_SUITE_P(Books, other_build, ::testing::ValuesIn(other_build_books()),
                         [](const auto& info) { return std::string(info.param.name); });

// Opened with "abc", the book shows only some bits of its build's
// constants; a shorter phrase would need the rest.
TEST_F(edit_test, AChangeThatItsBuildCouldNotOpenAsksFirst) {
  const other_build_book book{"", {0x12345679u, 0x20}, "abc"};
  write_other_build_book(book, numbered_rows(2));
  start({enter_phrase(book.phrase)});
  const file_probe before = probe_data_file();
  boxes.then_answer(true);   // the caution
  boxes.then_answer(false);  // the question about the other build
  EXPECT_EQ(run([&] { window->C2->trigger(); }, new_phrase_twice("ab")), 2);
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_TRUE(QString::fromStdString(boxes.asked[1].text).contains("別のプログラム"));
  EXPECT_EQ(probe_data_file(), before) << "declined: nothing written";

  boxes.then_answer(true);
  boxes.then_answer(true);
  EXPECT_EQ(run([&] { window->C2->trigger(); }, new_phrase_twice("ab")), 2);
  EXPECT_NE(probe_data_file(), before) << "confirmed: saved under the new phrase";
  restart({enter_phrase("ab")});
  EXPECT_EQ(table_rows(), numbered_rows(2));
}

TEST_F(edit_test, AWrongShortPhraseStillComesBack) {
  write_data_file("right", numbered_rows(1));
  start({enter_phrase("r"), enter_phrase(""), enter_phrase("righ"), enter_phrase("right")});
  EXPECT_EQ(table_rows(), numbered_rows(1));
}

}  // namespace
}  // namespace velkora
