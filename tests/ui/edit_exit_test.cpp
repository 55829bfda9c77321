// Closing the main window asks first when the list is ahead of the data
// file, and only then.
#include <sys/stat.h>

#include <functional>

#include "edit_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Makes the data file read-only under a running main window, changes the list or the pass phrase
// so that the save fails, then closes the window and compares the question asked. Unsaved entries
// and an unsaved phrase are told apart in the wording, and a later successful save settles both.
// Failed saves raise boxes of their own, so boxes.asked is cleared after them, and the answer to
// the closing question is queued before the close.
const QString unsaved_question = "保存されていない変更があります。終了すると失われます。終了しますか？";

class exit_test : public edit_test {
 public:
  void add(const QString& target) {
    run([&] { click(window->add_button); }, {fill_in(target, "i", "p")});
  }
  void change_phrase(const char* phrase) {
    run([&] { window->C2->trigger(); }, new_phrase_twice(phrase));
  }
  // Closes the window as its close box does; true when it closed.
  bool close_window() {
    qt_window(*window).show();
    return qt_window(*window).close();
  }
};

TEST_F(exit_test, AnUnsavedListAsksAndCancelKeepsTheWindow) {
  start_with_rows("old", 2);
  ASSERT_EQ(::chmod(data_file_name, 0400), 0);  // the next save fails
  add("kept only in the window");
  ASSERT_EQ(box_texts().size(), 1u) << "the failed save was reported";
  boxes.asked.clear();

  boxes.then_answer(false);
  EXPECT_FALSE(close_window());
  EXPECT_TRUE(qt_window(*window).isVisible());
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].kind, box_kind::ok_cancel_risky) << "Enter keeps the window";
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), unsaved_question);

  boxes.then_answer(true);
  EXPECT_TRUE(close_window());
  EXPECT_EQ(boxes.asked.size(), 2u);
}

// With the book made read-only after start, what the closing question says
// about what was not written; nothing is asked when all of it was.
struct unsaved_case {
  const char* name;
  std::vector<std::function<void(exit_test&)>> steps;
  QString question;  // empty: none
};

void add_entry(exit_test& t) { t.add("kept only in the window"); }
void writable_again(exit_test&) { ASSERT_EQ(::chmod(data_file_name, 0600), 0); }

const QString phrase_question =
    "パスワードの変更が保存されていません。終了すると失われ、データファイルは元のパスワードのままです。終了しますか？";

// Changing to new and then back to old leaves the phrase equal to the file's, so nothing is lost
// although both saves failed. In the last case the add after the file is writable again saves the
// entry and the pending phrase together.
std::vector<unsaved_case> unsaved_cases() {
  auto to = [](const char* phrase) { return [phrase](exit_test& t) { t.change_phrase(phrase); }; };
  return {
      {"entry", {add_entry}, unsaved_question},
      {"pass_phrase", {to("new")}, phrase_question},
      {"entry_and_pass_phrase",
       {add_entry, to("new")},
       "保存されていない変更があり、パスワードの変更も保存されていません。"
       "終了すると失われ、データファイルは元のパスワードのままです。終了しますか？"},
      {"pass_phrase_changed_back", {to("new"), to("old")}, ""},
      {"pass_phrase_saved_later", {to("new"), writable_again, add_entry}, ""},
  };
}

class unsaved_at_exit : public exit_test, public ::testing::WithParamInterface<unsaved_case> {};

TEST_P(unsaved_at_exit, TheQuestionSaysWhatIsNotInTheFile) {
  start_with_rows("old", 2);
  ASSERT_EQ(::chmod(data_file_name, 0400), 0);
  for (const auto& step : GetParam().steps) step(*this);
  boxes.asked.clear();
  if (!GetParam().question.isEmpty()) {
    boxes.then_answer(false);
    EXPECT_FALSE(close_window());
    EXPECT_EQ(box_texts(), std::vector<QString>{GetParam().question});
    // Cleared so that the final count covers the second close alone: 1 here, 0 for the cases
    // without a question.
    boxes.asked.clear();
    boxes.then_answer(true);
  }
  EXPECT_TRUE(close_window());
  EXPECT_EQ(box_texts().size(), GetParam().question.isEmpty() ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, unsaved_at_exit, ::testing::ValuesIn(unsaved_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(exit_test, ASavedListClosesWithoutAWord) {
  start_with_rows("old", 2);
  add("saved");
  EXPECT_TRUE(close_window());
  EXPECT_TRUE(boxes.asked.empty());
}

// The window shows no entries while the file holds two, yet nothing is asked: a difference from
// the file counts only when a change made here caused it.
TEST_F(exit_test, AnUntouchedListAfterACancelledStartClosesWithoutAWord) {
  write_data_file("old", numbered_rows(2));
  start({press_cancel()});
  EXPECT_TRUE(close_window());
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(exit_test, ASaveThatSucceedsLaterClearsTheQuestion) {
  start_with_rows("old", 2);
  ASSERT_EQ(::chmod(data_file_name, 0400), 0);
  add("first");
  ASSERT_EQ(::chmod(data_file_name, 0600), 0);
  add("second");
  boxes.asked.clear();
  EXPECT_TRUE(close_window());
  EXPECT_TRUE(boxes.asked.empty());
}

}  // namespace
}  // namespace velkora
