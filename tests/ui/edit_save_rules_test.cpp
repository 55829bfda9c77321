// Saving only under a pass phrase the user chose: after a start-up that
// accepted none, the first command that would save asks for one first.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "csv_support.h"
#include "ui/main.h"

namespace velkora {
namespace {

using namespace velkora::test;

struct no_phrase_start {
  const char* name;
  bool file_before;  // a data file under "right" exists
  std::vector<modal_script::action> prompts;
};

std::vector<no_phrase_start> no_phrase_starts() {
  return {
      {"cancel_without_file", false, {press_cancel()}},
      {"close_without_file", false, {close_window()}},
      {"cancel_with_file", true, {press_cancel()}},
      {"cancel_after_wrong_phrase", true, {enter_phrase("wrong"), press_cancel()}},
      {"close_then_cancel", true, {close_window(), press_cancel()}},
  };
}

class save_after_no_phrase : public edit_test, public ::testing::WithParamInterface<no_phrase_start> {
 protected:
  void SetUp() override {
    if (GetParam().file_before) write_data_file("right", numbered_rows(2));
    start(GetParam().prompts);
    ASSERT_FALSE(data_key_confirmed());
    ASSERT_EQ(entry_count, 0);
    before = probe_data_file();
  }
  file_probe before;
};

TEST_P(save_after_no_phrase, RefusedPromptChangesNothing) {
  for (auto refuse : {press_cancel(), close_window()}) {
    EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), refuse}), 2);
    EXPECT_EQ(entry_count, 0);
    EXPECT_EQ(probe_data_file(), before);
  }
}

// With a book on disk the prompt unlocks it and the command applies on top;
// with none, the phrase typed becomes the new book's.
TEST_P(save_after_no_phrase, FirstSaveUnlocksTheBookOrChoosesTheNewOnesPhrase) {
  const bool book = GetParam().file_before;
  const char* phrase = book ? "right" : "chosen";
  std::vector<entry_row> expected = book ? numbered_rows(2) : std::vector<entry_row>{};
  expected.push_back({"t", "i", "p"});
  // A new book's phrase is typed a second time; a book's own is not.
  std::vector<modal_script::action> forms{fill_in("t", "i", "p"), first(enter_phrase(phrase))};
  if (!book) forms.push_back(again(enter_phrase(phrase)));
  EXPECT_EQ(run([&] { click(window->add_button); }, forms), static_cast<int>(forms.size()));
  EXPECT_EQ(table_rows(), expected);
  EXPECT_EQ(window->passwd_grid->row_count(), static_cast<int>(expected.size()) + 1);
  EXPECT_TRUE(data_key_confirmed());
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t2", "i2", "p2")}), 1) << "asked once only";
  expected.push_back({"t2", "i2", "p2"});
  restart({enter_phrase(phrase)});
  EXPECT_EQ(table_rows(), expected);
  EXPECT_EQ(backups(), std::vector<std::string>{}) << "the book was loaded: nothing to keep";
}

TEST_P(save_after_no_phrase, PassPhraseChangeCountsAsChoosing) {
  EXPECT_EQ(run([&] { window->C2->trigger(); }, new_phrase_twice("chosen")), 2);
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1) << "typed twice already";
  restart({enter_phrase("chosen")});
  EXPECT_EQ(entry_count, 1);
}

TEST_F(edit_test, AWrongPhraseBeforeTheFirstSaveAsksAgain) {
  write_data_file("right", numbered_rows(2));
  start({press_cancel()});
  const file_probe before = probe_data_file();
  EXPECT_EQ(run([&] { click(window->add_button); },
                {fill_in("t", "i", "p"), enter_phrase("wrong"), enter_phrase("also wrong"), press_cancel()}),
            4);
  EXPECT_EQ(entry_count, 0);
  EXPECT_EQ(probe_data_file(), before);
  EXPECT_EQ(backups(), std::vector<std::string>{});
  EXPECT_TRUE(boxes.asked.empty()) << "a wrong phrase is not announced";
}

INSTANTIATE_TEST_SUITE_P(StartUps, save_after_no_phrase, ::testing::ValuesIn(no_phrase_starts()),
                         [](const auto& info) { return std::string(info.param.name); });

// The book on disk is unknown until its phrase opens it: the question comes
// once its entries can be counted.
TEST_F(csv_test, AnImportAfterACancelledStartAsksWithTheUnlockedBooksCount) {
  write_data_file("right", numbered_rows(2));
  const file_probe before = probe_data_file();
  start({press_cancel()});
  write_chosen("in.csv", "a,b,c\n");
  boxes.then_answer(false);
  import_from(path_text(chosen("in.csv")), {enter_phrase("right")});
  EXPECT_EQ(box_texts(), std::vector<QString>{replace_question(2, 1)});
  EXPECT_EQ(table_rows(), numbered_rows(2)) << "declined: the book as it was opened";
  EXPECT_EQ(probe_data_file(), before);

  import_from(path_text(chosen("in.csv")));
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"a", "b", "c"}}));
  EXPECT_EQ(backups(), std::vector<std::string>{});
  restart({enter_phrase("right")});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"a", "b", "c"}}));
}

TEST_F(edit_test, AFullBookUnlockedBeforeTheFirstSaveTakesNoMore) {
  write_data_file("right", numbered_rows(table_capacity));
  start({press_cancel()});
  const file_probe before = probe_data_file();
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), enter_phrase("right")}), 2);
  EXPECT_EQ(table_rows(), numbered_rows(table_capacity));
  EXPECT_EQ(box_texts(), std::vector<QString>{QString::fromStdString(from_cp932(compose_error(msg_table_full, "")))});
  EXPECT_EQ(probe_data_file(), before);
}

// Another copy holding the directory lock while a phrase is tried: the
// phrase was never checked, so it must not become the key a save uses.
class busy_book : public edit_test {
 protected:
  busy_book() { write_data_file("right", numbered_rows(2)); }
  ~busy_book() override { release(); }
  modal_script::action typed_while_busy(const QString& phrase) {
    return [this, phrase](form& prompt) {
      other_copy_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ASSERT_EQ(::flock(other_copy_, LOCK_EX), 0);
      enter_phrase(phrase)(prompt);
    };
  }
  modal_script::action once_free(modal_script::action then) {
    return [this, then](form& prompt) {
      release();
      then(prompt);
    };
  }
  const QString busy =
      "データファイルを別のVelkoraが使用中のため、開けませんでした。"
      "少し待ってから、もう一度パスワードを入力してください。";

 private:
  void release() {
    if (other_copy_ >= 0) ::close(other_copy_);
    other_copy_ = -1;
  }
  int other_copy_ = -1;
};

TEST_F(busy_book, AtStartThePromptComesBackWithAWord) {
  start({typed_while_busy("a typo"), once_free(enter_phrase("right"))});
  EXPECT_EQ(table_rows(), numbered_rows(2));
  EXPECT_EQ(box_texts(), std::vector<QString>{busy});
}

TEST_F(busy_book, BeforeTheFirstSaveTheUntriedPhraseChangesNothing) {
  start({press_cancel()});
  const file_probe before = probe_data_file();
  EXPECT_EQ(run([&] { click(window->add_button); },
                {fill_in("t", "i", "p"), typed_while_busy("a typo"), once_free(press_cancel())}),
            3);
  EXPECT_FALSE(data_key_confirmed());
  EXPECT_EQ(entry_count, 0);
  EXPECT_EQ(probe_data_file(), before);
  EXPECT_EQ(backups(), std::vector<std::string>{});
}

// A book closed by the prompt's close box once the other copy is done is
// loaded under the phrase typed before: the file's verifier accepted it.
TEST_F(busy_book, ClosingThePromptAfterTheWordConfirmsThePhraseTheBookAccepted) {
  write_data_file("right", {numbered_rows(2)[1], numbered_rows(2)[0]});
  const std::string theirs = read_file(data_file_name);  // another copy's later save
  std::remove(data_file_name);
  write_data_file("right", numbered_rows(2));
  start({typed_while_busy("right"), once_free(close_window())});
  ASSERT_EQ(table_rows(), numbered_rows(2));
  EXPECT_TRUE(data_key_confirmed());
  write_file(data_file_name, theirs);
  boxes.asked.clear();
  EXPECT_EQ(run([&] { click(window->del_button); }, {answer_with(answer::ok)}), 1) << "no second prompt";
  EXPECT_EQ(table_rows(), std::vector<entry_row>{numbered_rows(2)[1]}) << "the entry shown is the one deleted";
  EXPECT_EQ(read_file(data_file_name), theirs) << "their save is not replaced";
  EXPECT_EQ(box_texts(),
            std::vector<QString>{"データファイルが他のプログラムによって書き換えられているため、保存しませんでした。"
                                 "変更はこの画面にだけ残っています（CSV出力で書き出せます）。"});
}

// A book that exists but cannot be reached when the phrase is typed: the
// phrase was never checked, so the first change asks for it again, and the
// book then opens and takes the change.
struct out_of_reach {
  const char* name;
  void (*hide)();
  void (*bring_back)();
};

std::vector<out_of_reach> ways_out_of_reach() {
  return {
      {"folder_not_mounted", [] { ASSERT_EQ(std::rename("mnt", "mnt.away"), 0); },
       [] { ASSERT_EQ(std::rename("mnt.away", "mnt"), 0); }},
      {"book_not_synced_yet", [] { ASSERT_EQ(std::rename("mnt/ReZodiz.dat", "mnt/later"), 0); },
       [] { ASSERT_EQ(std::rename("mnt/later", "mnt/ReZodiz.dat"), 0); }},
  };
}

class unreachable_at_start : public edit_test, public ::testing::WithParamInterface<out_of_reach> {};

TEST_P(unreachable_at_start, TheFirstChangeAsksForThePhraseAndAddsToTheBook) {
  write_data_file("right", numbered_rows(2));
  ASSERT_EQ(::mkdir("mnt", 0700), 0);
  ASSERT_EQ(std::rename(data_file_name, "mnt/ReZodiz.dat"), 0);
  ASSERT_EQ(::symlink("mnt/ReZodiz.dat", data_file_name), 0);
  GetParam().hide();
  start({enter_phrase("typo")});
  EXPECT_EQ(box_texts(), std::vector<QString>{error_box_text(msg_cannot_open, data_file_name)});
  GetParam().bring_back();

  EXPECT_EQ(
      run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), enter_phrase("typo"), enter_phrase("right")}),
      3);
  std::vector<entry_row> expected = numbered_rows(2);
  expected.push_back({"t", "i", "p"});
  EXPECT_EQ(table_rows(), expected);
  for (const auto& e : std::filesystem::recursive_directory_iterator("."))
    EXPECT_NE(e.path().extension(), ".bak") << "the book was loaded: nothing to keep";
  restart({enter_phrase("right")});
  EXPECT_EQ(table_rows(), expected);
}

INSTANTIATE_TEST_SUITE_P(Books, unreachable_at_start, ::testing::ValuesIn(ways_out_of_reach()),
                         [](const auto& info) { return std::string(info.param.name); });

// A prompt before the save may load the book anew, as another copy left
// it: the command applies to the entry its dialog showed, found again by
// its three fields, or to none. (The key in hand is made unconfirmed while
// entries are shown; the rule holds for any way that could happen.)
struct reload_case {
  const char* name;
  bool del;                       // delete, else change to {"new-t", "new-i", "new-p"}
  std::vector<entry_row> theirs;  // the book another copy saved; entry 1 of three was chosen
  std::vector<entry_row> after;
  bool found;
};

std::vector<reload_case> reload_cases() {
  const std::vector<entry_row> rows = numbered_rows(3);
  const entry_row typed{"new-t", "new-i", "new-p"}, altered{"target-1", "id-1", "pw-other"};
  return {
      {"delete_moved", true, {rows[1], rows[2], rows[0]}, {rows[2], rows[0]}, true},
      {"change_moved", false, {rows[1], rows[2], rows[0]}, {typed, rows[2], rows[0]}, true},
      {"delete_removed", true, {rows[0], rows[2]}, {rows[0], rows[2]}, false},
      {"change_removed", false, {rows[0], rows[2]}, {rows[0], rows[2]}, false},
      {"delete_altered", true, {rows[0], altered, rows[2]}, {rows[0], altered, rows[2]}, false},
      {"change_altered", false, {rows[0], altered, rows[2]}, {rows[0], altered, rows[2]}, false},
  };
}

class reloaded_before_save : public edit_test, public ::testing::WithParamInterface<reload_case> {};

TEST_P(reloaded_before_save, TheCommandAppliesToTheEntryItsDialogShowed) {
  const reload_case& c = GetParam();
  write_data_file("k", c.theirs);
  const std::string theirs = read_file(data_file_name);
  std::remove(data_file_name);
  start_with_rows("k", 3);
  window->passwd_grid->set_current(0, 2);
  reject_data_key();
  write_file(data_file_name, theirs);

  QPushButton* button = c.del ? window->del_button : window->change_button;
  const modal_script::action dialog = c.del ? answer_with(answer::ok) : fill_in("new-t", "new-i", "new-p");
  EXPECT_EQ(run([&] { click(button); }, {dialog, enter_phrase("k")}), 2);
  EXPECT_EQ(table_rows(), c.after);
  EXPECT_EQ(window->passwd_grid->row_count(), static_cast<int>(c.after.size()) + 1);
  if (c.found) {
    EXPECT_TRUE(boxes.asked.empty());
    restart({enter_phrase("k")});
    EXPECT_EQ(table_rows(), c.after);
  } else {
    EXPECT_EQ(box_texts(), std::vector<QString>{"選んだデータが、読み込み直したデータファイルに見つかりません"
                                                "（別のプログラムで変更または削除されたようです）。"
                                                "何も変更していません。一覧から選び直してください。"});
    EXPECT_EQ(read_file(data_file_name), theirs) << "nothing saved";
  }
}

INSTANTIATE_TEST_SUITE_P(OtherSaves, reloaded_before_save, ::testing::ValuesIn(reload_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(edit_test, APhraseThatOpenedTheBookAsksNothingMore) {
  write_data_file("", {});
  restart({enter_phrase("")});
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1);
  restart({enter_phrase("wrong"), enter_phrase("")});
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1)
      << "a rejected phrase followed by the right one";
  EXPECT_EQ(entry_count, 2);
  EXPECT_TRUE(boxes.asked.empty());
}

// A new book (no data file when its pass phrase was typed) asks for the
// phrase a second time before its first save, and writes nothing unless
// both entries agree.
struct first_save_case {
  const char* name;
  const char* start_phrase;
  std::vector<bool> box_answers;
  std::vector<modal_script::action> prompts;  // after the input dialog
  const char* saved_under;                    // nullptr: nothing may be written
  std::vector<QString> boxes;
};

std::vector<first_save_case> first_save_cases() {
  return {
      {"typed_again_alike", "abc", {}, {again(enter_phrase("abc"))}, "abc", {}},
      {"typed_again_differently_then_a_new_one_twice",
       "abc",
       {},
       {again(enter_phrase("abd")), first(enter_phrase("xyz")), again(enter_phrase("xyz"))},
       "xyz",
       {phrase_mismatch}},
      {"typed_again_differently_then_cancelled",
       "abc",
       {},
       {again(enter_phrase("abd")), first(press_cancel())},
       nullptr,
       {phrase_mismatch}},
      {"new_ones_second_entry_differs_too",
       "abc",
       {},
       {again(enter_phrase("abd")), first(enter_phrase("xyz")), again(enter_phrase("xzy")), first(press_cancel())},
       nullptr,
       {phrase_mismatch, phrase_mismatch}},
      {"second_prompt_cancelled", "abc", {}, {again(press_cancel())}, nullptr, {}},
      {"second_prompt_closed", "abc", {}, {again(close_window())}, nullptr, {}},
      {"empty_phrase_agreed", "", {true}, {again(enter_phrase(""))}, "", {empty_phrase_question}},
      {"empty_phrase_declined_then_another",
       "",
       {false},
       {again(enter_phrase("")), first(enter_phrase("p")), again(enter_phrase("p"))},
       "p",
       {empty_phrase_question}},
  };
}

class new_book_first_save : public edit_test, public ::testing::WithParamInterface<first_save_case> {};

TEST_P(new_book_first_save, AsksForThePhraseAgainBeforeWriting) {
  const first_save_case& c = GetParam();
  start({enter_phrase(c.start_phrase)});
  ASSERT_FALSE(probe_data_file().exists);
  for (bool answer : c.box_answers) boxes.then_answer(answer);
  std::vector<modal_script::action> forms{fill_in("t", "i", "p")};
  forms.insert(forms.end(), c.prompts.begin(), c.prompts.end());
  EXPECT_EQ(run([&] { click(window->add_button); }, forms), static_cast<int>(forms.size()));
  EXPECT_EQ(box_texts(), c.boxes);

  const char* phrase = c.saved_under;
  if (!phrase) {
    EXPECT_FALSE(probe_data_file().exists);
    EXPECT_EQ(entry_count, 0);
    // The phrase typed at start is still the one to confirm.
    phrase = c.start_phrase;
    EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), again(enter_phrase(phrase))}), 2);
  }
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t2", "i2", "p2")}), 1) << "asked once only";
  restart({enter_phrase(phrase)});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"t", "i", "p"}, {"t2", "i2", "p2"}}));
}

INSTANTIATE_TEST_SUITE_P(Answers, new_book_first_save, ::testing::ValuesIn(first_save_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Before a new book's first save its folder is renamed, or another folder is
// current: the phrase typed once is still asked again, and the save is
// checked against what is on disk.
TEST_F(edit_test, ANewBooksPhraseIsAskedAgainWhereverItsFolderWent) {
  namespace fs = std::filesystem;
  const fs::path here = fs::current_path();
  const fs::path renamed = here.string() + " renamed";
  start({enter_phrase("abc")});
  fs::rename(here, renamed);
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), again(enter_phrase("abc"))}), 2)
      << "renamed";
  restart({enter_phrase("abc")});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"t", "i", "p"}}));

  fs::create_directory("fresh");
  fs::create_directory("elsewhere");
  fs::current_path("fresh");
  restart({enter_phrase("xyz")});
  fs::current_path("../elsewhere");
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), again(enter_phrase("xyz"))}), 2)
      << "another folder current";
  fs::current_path(renamed);
  fs::rename(renamed, here);
  fs::current_path(here);
}

TEST_F(edit_test, ReadyToSaveAsksOnlyWithoutAConfirmedPhrase) {
  start({press_cancel()});
  {
    modal_script script({press_cancel()});
    EXPECT_FALSE(ready_to_save());
  }
  std::uint8_t zero[data_key_bytes] = {};
  EXPECT_EQ(std::memcmp(data_key, zero, sizeof zero), 0);
  {
    modal_script script({first(enter_phrase("p")), again(enter_phrase("p"))});  // a new book's phrase
    EXPECT_TRUE(ready_to_save());
  }
  {
    modal_script script({});
    EXPECT_TRUE(ready_to_save());
    EXPECT_EQ(script.shown(), 0);
  }
}

}  // namespace
}  // namespace velkora
