// The status line under the grid: what a copy, a save, an export or an
// import did, with the clipboard's countdown run by its clock seam; and the
// pass phrase prompt's notes.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <chrono>

#include "csv_support.h"

namespace velkora {
namespace {

using namespace std::chrono_literals;
using namespace velkora::test;

class status_test : public csv_test {
 protected:
  ~status_test() override { run_out_clipboard_time(); }
  QString status() const { return window->status_label->text(); }
  void copy_cell(int col, int row) {
    window->passwd_grid->set_current(col == 0 ? 1 : col - 1, row);
    press_key(window->passwd_grid, col == 0 ? Qt::Key_Left : Qt::Key_Right);
    ASSERT_EQ(window->passwd_grid->col(), col);
  }
};

TEST_F(status_test, ACopyCountsDownThenSaysTheValueWasTakenOff) {
  start_with_rows("k", 2);
  copy_cell(2, 1);
  EXPECT_EQ(status(), QStringLiteral("パスワードをコピーしました（あと30秒で消去）"));
  advance_clipboard_time(1s);
  EXPECT_EQ(status(), QStringLiteral("パスワードをコピーしました（あと29秒で消去）"));
  advance_clipboard_time(28500ms);
  EXPECT_EQ(status(), QStringLiteral("パスワードをコピーしました（あと1秒で消去）")) << "seconds round up";
  advance_clipboard_time(500ms);
  EXPECT_EQ(status(), QStringLiteral("コピーしたパスワードをクリップボードから消去しました"));
  EXPECT_EQ(clipboard_text(), "");
  EXPECT_FALSE(status().contains("pw-0")) << "never the value";
}

TEST_F(status_test, WhatWasCopiedElsewhereSinceIsLeftAloneAndSaidSo) {
  start_with_rows("k", 2);
  copy_cell(1, 2);
  EXPECT_EQ(status(), QStringLiteral("IDをコピーしました（あと30秒で消去）"));
  QGuiApplication::clipboard()->setText("mine");
  run_out_clipboard_time();
  EXPECT_EQ(status(), QStringLiteral("その後ほかの内容がコピーされたので、クリップボードはそのままです"));
  EXPECT_EQ(clipboard_text(), "mine");
}

TEST_F(status_test, ALaterCommandsWordEndsTheCountdown) {
  start_with_rows("k", 2);
  copy_cell(0, 1);
  EXPECT_EQ(status(), QStringLiteral("ターゲットをコピーしました（あと30秒で消去）"));
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("a", "b", "c")}), 1);
  EXPECT_EQ(status(), QStringLiteral("保存しました（3件）"));
  advance_clipboard_time(1s);
  run_out_clipboard_time();
  EXPECT_EQ(status(), QStringLiteral("保存しました（3件）")) << "the save's word stays";
}

TEST_F(status_test, SavesExportsAndImportsSayHowManyAndARefusedSaveSaysSo) {
  start_with_rows("k", 3);
  EXPECT_EQ(run([&] { click(window->del_button); }, {answer_with(answer::ok)}), 1);
  EXPECT_EQ(status(), QStringLiteral("保存しました（2件）"));

  export_to(path_text(chosen("out.csv")));
  EXPECT_EQ(status(), QStringLiteral("CSVファイルに出力しました（2件）"));
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("a", "b", "c")}), 1);
  import_from(path_text(chosen("out.csv")));
  EXPECT_EQ(status(), QStringLiteral("CSVファイルを読み込んで保存しました（2件）"));

  // Another program replaced the book: the save is refused.
  const std::string theirs = read_file(data_file_name) + "x";
  write_file(data_file_name, theirs);
  boxes.asked.clear();
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("d", "e", "f")}), 1);
  EXPECT_EQ(boxes.asked.size(), 1u) << "the refusal's own message";
  EXPECT_EQ(status(), QStringLiteral("保存できませんでした。変更はまだデータファイルに入っていません"));
  EXPECT_EQ(read_file(data_file_name), theirs);
}

// The prompt tells why it is back, and a first start where a new book will
// be made, in the prompt itself.
struct note_case {
  const char* name;
  bool file;
  QString typed_first;
  QString first_note, second_note;  // empty: none; second empty and no second prompt when the first opened
};

std::vector<note_case> note_cases() {
  const QString wrong = QStringLiteral("パスワードが違います。\n入力し直してください。");
  const QString new_book = QStringLiteral("データファイルがないので、\nこのフォルダに新しく作ります。");
  return {
      {"right phrase no note", true, "k", "", ""},
      {"wrong phrase is told", true, "nope", "", wrong},
      {"no book says a new one is made", false, "k", new_book, ""},
  };
}

class prompt_note : public edit_test, public ::testing::WithParamInterface<note_case> {};

TEST_P(prompt_note, TellsWhyInThePromptWithTheFieldEmptyAndFocused) {
  const note_case& c = GetParam();
  if (c.file) write_data_file("k", numbered_rows(1));
  std::vector<QString> notes;
  const auto record = [&](modal_script::action then) -> modal_script::action {
    return [&notes, then](form& shown) {
      auto& prompt = dynamic_cast<Tkey_input_form&>(shown);
      notes.push_back(prompt.note_label ? prompt.note_label->text() : QString());
      EXPECT_TRUE(prompt.key_edit->text().isEmpty());
      EXPECT_EQ(qt_window(prompt).focusWidget(), prompt.key_edit);
      EXPECT_GT(qt_window(prompt).height(), prompt.cancel_button->geometry().bottom()) << "everything fits";
      then(shown);
    };
  };
  std::vector<modal_script::action> prompts{record(enter_phrase(c.typed_first))};
  if (!c.second_note.isEmpty()) prompts.push_back(record(enter_phrase("k")));
  start(std::move(prompts));
  std::vector<QString> expected{c.first_note};
  if (!c.second_note.isEmpty()) expected.push_back(c.second_note);
  EXPECT_EQ(notes, expected);
  EXPECT_TRUE(boxes.asked.empty()) << "told in the prompt, not in a box";
}

INSTANTIATE_TEST_SUITE_P(Table, prompt_note, ::testing::ValuesIn(note_cases()),
                         [](const auto& info) { return test_name(info.param.name); });

}  // namespace
}  // namespace velkora
