// Saving only under a pass phrase the user chose: after a start-up that
// accepted none, the first command that would save asks for one first.
#include <cstring>

#include "edit_support.h"
#include "ui/save_rules.h"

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
    ASSERT_FALSE(pass_phrase_confirmed);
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

TEST_P(save_after_no_phrase, FirstSaveIsUnderThePhraseTypedThen) {
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p"), enter_phrase("chosen")}), 2);
  EXPECT_EQ(entry_count, 1);
  EXPECT_TRUE(pass_phrase_confirmed);
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t2", "i2", "p2")}), 1) << "asked once only";
  restart({enter_phrase("chosen")});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"t", "i", "p"}, {"t2", "i2", "p2"}}));
}

TEST_P(save_after_no_phrase, PassPhraseChangeCountsAsChoosing) {
  EXPECT_EQ(run([&] { window->C2->trigger(); }, {enter_phrase("chosen")}), 1);
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1);
  restart({enter_phrase("chosen")});
  EXPECT_EQ(entry_count, 1);
}

INSTANTIATE_TEST_SUITE_P(StartUps, save_after_no_phrase, ::testing::ValuesIn(no_phrase_starts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(edit_test, AcceptedPhraseAtStartAsksNothingMore) {
  start({enter_phrase("")});  // first start in an empty directory
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1);
  restart({enter_phrase("wrong"), enter_phrase("")});
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1)
      << "a rejected phrase followed by the right one";
  EXPECT_EQ(entry_count, 2);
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
    modal_script script({enter_phrase("p")});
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
