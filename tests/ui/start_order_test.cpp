// The program's own start (create_main_form): the prompt comes first and the
// main form's controls and the prompt's edit are made around it, yet every
// way out of the unlock loop ends as with a form built at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <memory>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "support/ui_test_support.h"
#include "ui/application.h"
#include "ui/key_input.h"
#include "ui/main.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Runs the action once the prompt's controls exist, as a user can act only
// on a prompt on screen.
modal_script::action on_screen(modal_script::action action) {
  return [action](form& shown) {
    auto& prompt = dynamic_cast<Tkey_input_form&>(shown);
    for (int i = 0; i < 100 && !prompt.key_edit; ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_NE(prompt.key_edit, nullptr) << "the edit is made once the prompt is on screen";
    ASSERT_NE(prompt.cancel_button, nullptr);
    EXPECT_EQ(qt_window(prompt).focusWidget(), prompt.key_edit);
    EXPECT_EQ(prompt.key_edit->nextInFocusChain(), prompt.cancel_button);
    EXPECT_TRUE(prompt.key_edit->isVisible());
    EXPECT_TRUE(prompt.cancel_button->isVisible());
    const int below_note = prompt.note_label ? Tkey_input_form::note_height : 0;
    EXPECT_EQ(prompt.key_edit->geometry(), QRect(16, 40 + below_note, 169, 20));
    EXPECT_EQ(prompt.key_edit->echoMode(), QLineEdit::Password);
    action(shown);
  };
}

struct start_case {
  const char* name;
  bool file;  // a data file of two entries under "right"
  std::vector<modal_script::action> prompts;
  int entries_after;
};

std::vector<start_case> start_cases() {
  return {
      {"right phrase loads", true, {enter_phrase("right")}, 2},
      {"wrong phrase comes back", true, {enter_phrase("wrong"), enter_phrase("right")}, 2},
      {"cancel at first prompt", true, {press_cancel()}, 0},
      {"closing with a file asks again", true, {close_window(), enter_phrase("right")}, 2},
      {"closing without a file ends", false, {close_window()}, 0},
      {"no file, any phrase", false, {enter_phrase("abc")}, 0},
  };
}

class program_start : public ::testing::TestWithParam<start_case> {};

TEST_P(program_start, EndsAsWithAFormBuiltAtOnce) {
  const start_case& c = GetParam();
  temp_cwd dir;
  if (c.file) {
    derive_key("right");
    entry_count = 0;
    append_entry("mail", "alice", "s3cret");
    append_entry("bank", "bob", "");
    save_data();
  }
  entry_count = 0;
  clear_data_key();

  std::vector<modal_script::action> prompts;
  for (const auto& action : c.prompts) prompts.push_back(on_screen(action));
  std::unique_ptr<Tmain_form> window;
  {
    modal_script script(prompts);
    window.reset(create_main_form());
    EXPECT_EQ(script.shown(), static_cast<int>(c.prompts.size()));
  }
  ASSERT_EQ(main_form, window.get());
  EXPECT_EQ(entry_count, c.entries_after);
  ASSERT_NE(window->passwd_grid, nullptr);
  EXPECT_EQ(window->passwd_grid->cell(0, 0), "Target");
  EXPECT_EQ(window->passwd_grid->cell(1, 0), "ID");
  EXPECT_EQ(window->passwd_grid->cell(2, 0), "Passwd");
  EXPECT_EQ(window->passwd_grid->row_count(), c.entries_after == 0 ? 2 : c.entries_after + 1);
  EXPECT_EQ(window->passwd_grid->row(), 1);
  if (c.entries_after == 2) {
    EXPECT_EQ(window->passwd_grid->cell(2, 1), "**********");
  }
  ASSERT_NE(window->File1, nullptr);
  EXPECT_EQ(window->File1->actions().size(), 6);
  EXPECT_EQ(qt_window(*window).windowTitle(), "Velkora");

  qt_window(*window).show();
  QApplication::processEvents();
  EXPECT_EQ(window->del_button->x(), qt_widget(window->client)->width() - window->del_button->width() - 5);
  EXPECT_EQ(window->passwd_grid->width(), qt_widget(window->client)->width());
  EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget() : qt_window(*window).focusWidget(),
            window->passwd_grid);
}

INSTANTIATE_TEST_SUITE_P(Table, program_start, ::testing::ValuesIn(start_cases()),
                         [](const auto& info) { return test_name(info.param.name); });

}  // namespace
}  // namespace velkora
