// The pass phrase change: the caution box, the prompt, the save under the
// new key, and a new start that takes only the new pass phrase.
#include <cstring>
#include <filesystem>

#include "edit_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Runs the pass phrase command from the main window with scripted boxes and prompts, then checks
// the key in memory, the bytes on disk and a fresh start. A change goes through only after the
// caution is accepted and two prompts agree; a mismatch or a declined empty phrase leads back to
// the first prompt. Success writes the list as it stands in memory under the new key, so the
// restart shows both which phrase opens the file and what was saved.
const QString caution = "パスワードを変更すると，現在のデータの状態で保存されてしまいます";

struct pass_change_case {
  const char* name;
  std::vector<bool> box_answers;             // the caution first
  std::vector<modal_script::action> prompt;  // empty when no prompt may show
  // The empty string is a real new phrase here, so only a null pointer means no change.
  const char* new_phrase;                    // nullptr: nothing may change
  std::vector<QString> boxes_after_caution;
};

// Box answers and prompts are separate queues. In empty_phrase_declined_then_another, true accepts
// the caution and false declines the empty phrase, then two more prompts take x: four prompts and
// two boxes in all. The mismatch box only informs, so its cases queue no answer for it.
std::vector<pass_change_case> pass_change_cases() {
  return {
      {"caution_cancelled", {false}, {}, nullptr, {}},
      {"prompt_cancelled", {true}, {first(press_cancel())}, nullptr, {}},
      {"prompt_closed", {true}, {first(close_window())}, nullptr, {}},
      {"second_prompt_cancelled", {true}, {first(enter_phrase("new")), again(press_cancel())}, nullptr, {}},
      {"second_prompt_closed", {true}, {first(enter_phrase("new")), again(close_window())}, nullptr, {}},
      {"typed_twice_alike", {true}, new_phrase_twice("new"), "new", {}},
      {"mismatch_asks_again_from_the_start",
       {true},
       {first(enter_phrase("new")), again(enter_phrase("nwe")), first(enter_phrase("new2")),
        again(enter_phrase("new2"))},
       "new2",
       {phrase_mismatch}},
      {"mismatch_then_cancelled",
       {true},
       {first(enter_phrase("new")), again(enter_phrase("nwe")), first(press_cancel())},
       nullptr,
       {phrase_mismatch}},
      {"empty_phrase_declined_then_cancelled",
       {true, false},
       {first(enter_phrase("")), again(enter_phrase("")), first(press_cancel())},
       nullptr,
       {empty_phrase_question}},
      {"empty_phrase_agreed", {true, true}, new_phrase_twice(""), "", {empty_phrase_question}},
      {"empty_phrase_declined_then_another",
       {true, false},
       {first(enter_phrase("")), again(enter_phrase("")), first(enter_phrase("x")), again(enter_phrase("x"))},
       "x",
       {empty_phrase_question}},
  };
}

class pass_change : public edit_test, public ::testing::WithParamInterface<pass_change_case> {};

TEST_P(pass_change, SavesUnderTheNewKeyOnlyWhenTypedTwiceAlike) {
  const pass_change_case& c = GetParam();
  start_with_rows("old", 2);
  std::uint8_t old_key[data_key_bytes];
  std::memcpy(old_key, data_key, sizeof old_key);
  const file_probe before = probe_data_file();

  for (bool answer : c.box_answers) boxes.then_answer(answer);
  EXPECT_EQ(run([&] { window->C2->trigger(); }, c.prompt), static_cast<int>(c.prompt.size()));
  ASSERT_FALSE(boxes.asked.empty());
  EXPECT_EQ(boxes.asked[0].kind, box_kind::ok_cancel);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), caution);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].caption), "Caution!");
  const std::vector<QString> texts = box_texts();
  EXPECT_EQ(std::vector<QString>(texts.begin() + 1, texts.end()), c.boxes_after_caution);
  for (const asked_box& box : boxes.asked) {
    if (QString::fromStdString(box.text) == phrase_mismatch) {
      EXPECT_EQ(box.kind, box_kind::message);
    }
    if (QString::fromStdString(box.text) == empty_phrase_question) {
      EXPECT_EQ(box.kind, box_kind::ok_cancel_risky) << "Enter keeps the book's phrase";
      EXPECT_EQ(box.caption, "Caution!");
    }
  }
  EXPECT_EQ(entry_count, 2);

  if (!c.new_phrase) {
    EXPECT_EQ(std::memcmp(data_key, old_key, sizeof old_key), 0) << "data_key untouched";
    EXPECT_EQ(probe_data_file(), before) << "file untouched";
    restart({enter_phrase("old")});
  } else {
    EXPECT_NE(probe_data_file().bytes, before.bytes);
    // The old pass phrase is now a wrong one: the prompt comes back.
    restart({enter_phrase("old"), enter_phrase(c.new_phrase)});
  }
  EXPECT_EQ(table_rows(), numbered_rows(2));
}

INSTANTIATE_TEST_SUITE_P(Answers, pass_change, ::testing::ValuesIn(pass_change_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(edit_test, PassPhraseChangeSavesTheTableAsItIsInMemory) {
  start_with_rows("old", 3);
  run([&] { click(window->del_button); }, {answer_with(answer::ok)});
  // No answer is queued for the caution, which goes ahead without one. The list in memory is down
  // to 3 - 1 = 2 entries by now, and that is what the new key must protect.
  run([&] { window->C2->trigger(); }, new_phrase_twice("new"));
  restart({enter_phrase("new")});
  EXPECT_EQ(entry_count, 2);
}

TEST_F(edit_test, PassPhraseChangeAfterACancelledStartKeepsTheOldFile) {
  write_data_file("old", numbered_rows(2));
  const std::string old_bytes = probe_data_file().bytes;
  start({press_cancel()});
  EXPECT_EQ(run([&] { window->C2->trigger(); }, new_phrase_twice("new")), 2);

  const std::vector<std::string> backups = test::backups();
  ASSERT_EQ(backups.size(), 1u);
  EXPECT_EQ(read_file(backups[0]), old_bytes) << "the old file is kept";
  ASSERT_EQ(boxes.asked.size(), 2u) << "the caution, then where the old file is";
  EXPECT_TRUE(QString::fromStdString(boxes.asked[1].text).contains(QString::fromStdString(backups[0])));

  restart({enter_phrase("new")});
  EXPECT_EQ(entry_count, 0) << "the empty list, as the caution warns";
}

}  // namespace
}  // namespace velkora
