// Closing the main window asks first when the list is ahead of the data
// file, and only then.
#include <sys/stat.h>

#include "edit_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

const QString unsaved_question = "保存されていない変更があります。終了すると失われます。終了しますか？";

class exit_test : public edit_test {
 protected:
  void add(const QString& target) {
    run([&] { click(window->add_button); }, {fill_in(target, "i", "p")});
  }
  // Closes the window as its close box does; true when it closed.
  bool close_window() {
    window->show();
    return window->close();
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
  EXPECT_TRUE(window->isVisible());
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].kind, box_kind::ok_cancel);
  EXPECT_EQ(boxes.asked[0].text, unsaved_question);

  boxes.then_answer(true);
  EXPECT_TRUE(close_window());
  EXPECT_EQ(boxes.asked.size(), 2u);
}

TEST_F(exit_test, ASavedListClosesWithoutAWord) {
  start_with_rows("old", 2);
  add("saved");
  EXPECT_TRUE(close_window());
  EXPECT_TRUE(boxes.asked.empty());
}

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
