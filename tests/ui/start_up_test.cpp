// Start-up: every way out of the unlock loop, and the prompt itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <cctype>
#include <cstring>
#include <memory>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "support/ui_test_support.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/platform/text.h"
#include "ui/qt/qt_face.h"

namespace velkora {
namespace {

using namespace velkora::test;

enum class file_state { none, under_right, damaged };

std::array<std::uint8_t, data_key_bytes> key_of(const char* phrase) {
  std::array<std::uint8_t, data_key_bytes> key{};
  if (phrase) {
    derive_key(phrase);
    std::memcpy(key.data(), data_key, key.size());
  }
  return key;  // all zero for no phrase
}

void prepare(file_state state) {
  if (state == file_state::under_right) {
    derive_key("right");
    entry_count = 0;
    append_entry("mail", "alice", "s3cret");
    append_entry("bank", "bob", "");
    save_data();
  } else if (state == file_state::damaged) {
    write_file(data_file_name, std::string("XXXX") + std::string(32 + 16, '\x01'));
  }
  clear_data_key();
  entry_count = 0;
}

struct unlock_case {
  const char* name;
  file_state file;
  std::vector<modal_script::action> prompts;  // one action per prompt shown
  int entries_after;
  const char* key_phrase_after;  // nullptr: 32 zero bytes
  std::vector<QString> messages;
};

std::vector<unlock_case> unlock_cases() {
  const QString damaged = QStringLiteral("データファイルが壊れています ");
  return {
      {"no file, Enter takes any phrase", file_state::none, {enter_phrase("abc")}, 0, "abc", {}},
      {"no file, empty phrase", file_state::none, {enter_phrase("")}, 0, "", {}},
      {"no file, Shift+Enter confirms", file_state::none, {enter_phrase("abc", Qt::ShiftModifier)}, 0, "abc", {}},
      {"no file, Ctrl+Enter confirms", file_state::none, {enter_phrase("abc", Qt::ControlModifier)}, 0, "abc", {}},
      {"no file, cancel at first prompt", file_state::none, {press_cancel()}, 0, nullptr, {}},
      {"no file, closing loads nothing and ends", file_state::none, {close_window()}, 0, nullptr, {}},
      {"right phrase loads", file_state::under_right, {enter_phrase("right")}, 2, "right", {}},
      {"wrong phrases come back silently",
       file_state::under_right,
       {enter_phrase("wrong"), enter_phrase("wrong"), enter_phrase("right")},
       2,
       "right",
       {}},
      {"cancel at first prompt leaves the list empty", file_state::under_right, {press_cancel()}, 0, nullptr, {}},
      {"cancel after a wrong phrase keeps its key",
       file_state::under_right,
       {enter_phrase("wrong"), press_cancel()},
       0,
       "wrong",
       {}},
      {"closing with a file shows the prompt again",
       file_state::under_right,
       {close_window(), enter_phrase("right")},
       2,
       "right",
       {}},
      {"Japanese phrase on a fresh start",
       file_state::none,
       {enter_phrase("合言葉")},
       0,
       "\x8d\x87\x8c\xbe\x97\x74",
       {}},
      {"damaged file: one message, empty list", file_state::damaged, {enter_phrase("x")}, 0, "x", {damaged}},
  };
}

class unlock_loop : public ::testing::TestWithParam<unlock_case> {};

TEST_P(unlock_loop, EndsAsTheTableSays) {
  const unlock_case& c = GetParam();
  temp_cwd dir;
  prepare(c.file);
  auto expected_key = key_of(c.key_phrase_after);
  clear_data_key();

  Tmain_form window;
  box_answers boxes;
  {
    modal_script script(c.prompts);
    window.FormCreate();
    EXPECT_EQ(script.shown(), static_cast<int>(c.prompts.size()));
    EXPECT_TRUE(script.all_used());
  }
  EXPECT_EQ(entry_count, c.entries_after);
  EXPECT_EQ(0, std::memcmp(data_key, expected_key.data(), data_key_bytes));
  ASSERT_EQ(boxes.asked.size(), c.messages.size());
  for (size_t i = 0; i < c.messages.size(); ++i) EXPECT_EQ(QString::fromStdString(boxes.asked[i].text), c.messages[i]);
  EXPECT_EQ(window.passwd_grid->cell(0, 0), "Target");
  EXPECT_EQ(window.passwd_grid->cell(2, 0), "Passwd");
  EXPECT_EQ(window.passwd_grid->row_count(), c.entries_after == 0 ? 2 : c.entries_after + 1);
  if (c.entries_after == 2) {
    EXPECT_EQ(window.passwd_grid->cell(1, 1), "alice");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, unlock_loop, ::testing::ValuesIn(unlock_cases()),
                         [](const auto& info) { return test_name(info.param.name); });

// A sync client's conflict copy beside the book is named once the book is
// unlocked; neither file is touched.
TEST(conflict_copies, AreNamedAfterTheUnlockAndLeftAlone) {
  temp_cwd dir;
  prepare(file_state::under_right);
  write_file("ReZodiz-YAMADA-PC.dat", "another PC's book");
  const bytes book = read_bytes(data_file_name), copy = read_bytes("ReZodiz-YAMADA-PC.dat");
  Tmain_form window;
  box_answers boxes;
  {
    modal_script script({enter_phrase("right")});
    window.FormCreate();
  }
  EXPECT_EQ(entry_count, 2);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(boxes.asked[0].kind, box_kind::message);
  EXPECT_EQ(
      QString::fromStdString(boxes.asked[0].text),
      QStringLiteral("データファイルと同じフォルダに、同期ソフトが残したとみられるデータファイルのコピーがあります。"
                     "別のパソコンで行った変更は、コピーのほうにだけ入っているかもしれません。"
                     "どちらのファイルもそのままにしてあります:\nReZodiz-YAMADA-PC.dat"));
  EXPECT_EQ(read_bytes(data_file_name), book);
  EXPECT_EQ(read_bytes("ReZodiz-YAMADA-PC.dat"), copy);
  EXPECT_EQ(dir_listing(), (std::set<std::string>{data_file_name, "ReZodiz-YAMADA-PC.dat"}));
}

TEST(ask_pass_phrase, ConfirmationIsRemembered) {
  clear_data_key();
  {
    modal_script script({press_cancel()});
    EXPECT_EQ(ask_pass_phrase(), mr_cancel);
  }
  EXPECT_FALSE(data_key_confirmed());
  {
    modal_script script({close_window()});
    EXPECT_EQ(ask_pass_phrase(), mr_closed);
  }
  EXPECT_FALSE(data_key_confirmed());
  {
    modal_script script({enter_phrase("p"), enter_phrase("p")});  // a new phrase is typed twice
    EXPECT_EQ(ask_pass_phrase(), mr_ok);
  }
  EXPECT_TRUE(data_key_confirmed());
}

TEST(key_input_form, RefusesTextShiftJisCannotHold) {
  auto before = key_of("before");
  box_answers boxes;
  int still_open_after_refusal = -1;
  modal_script script({[&](form& shown) {
    auto& prompt = dynamic_cast<Tkey_input_form&>(shown);
    type_text(prompt.key_edit, QString::fromUtf8("pass\xF0\x9F\x98\x80"));
    press_key(prompt.key_edit, Qt::Key_Return);
    still_open_after_refusal = prompt.modal_result();
    press_key(prompt.cancel_button, Qt::Key_Space);  // a focused button clicks with Space
  }});
  EXPECT_EQ(ask_pass_phrase(), mr_cancel);
  EXPECT_EQ(still_open_after_refusal, mr_none);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), QString::fromStdString(cp932_refusal_text()));
  EXPECT_EQ(0, std::memcmp(data_key, before.data(), data_key_bytes)) << "data_key untouched";
}

TEST(key_input_form, OpensOnTheEditConfirmsWithEnterAndCancelsWithEscape) {
  Tkey_input_form prompt(nullptr);
  EXPECT_EQ(qt_window(prompt).windowTitle(), "データ管理用パスワード");
  EXPECT_EQ(outer_size(&qt_window(prompt)), QSize(221, 120));
  EXPECT_EQ(prompt.Label1->text(), "パスワードを入力してください");
  EXPECT_EQ(prompt.Label1->pos(), QPoint(24, 16));
  EXPECT_EQ(prompt.key_edit->geometry(), QRect(16, 40, 169, 20));
  EXPECT_EQ(prompt.key_edit->echoMode(), QLineEdit::Password);
  EXPECT_EQ(prompt.cancel_button->geometry(), QRect(72, 64, 75, 25));
  EXPECT_EQ(prompt.cancel_button->text(), "キャンセル");

  modal_script script({[](form& shown) {
    auto& p = dynamic_cast<Tkey_input_form&>(shown);
    EXPECT_EQ(qt_window(p).focusWidget(), p.key_edit);
    EXPECT_EQ(outer_size(&qt_window(p)), QSize(221, 120));
    EXPECT_EQ(p.key_edit->nextInFocusChain(), p.cancel_button);
    press_key(p.key_edit, Qt::Key_Enter);  // the keypad's Enter confirms too
  }});
  EXPECT_EQ(prompt.show_modal(), mr_ok);

  modal_script escape({[](form& shown) { press_key(dynamic_cast<Tkey_input_form&>(shown).key_edit, Qt::Key_Escape); }});
  EXPECT_EQ(prompt.show_modal(), mr_cancel) << "Escape is キャンセル";
}

// Someone looking at the screen sees dots; the input method still reaches
// the edit (a pass phrase may be Japanese), asked to learn nothing from it.
TEST(key_input_form, ShowsDotsForWhatIsTypedYetTakesTheInputMethodsText) {
  Tkey_input_form prompt(nullptr);
  modal_script script({[](form& shown) {
    auto& p = dynamic_cast<Tkey_input_form&>(shown);
    type_text(p.key_edit, "ab");
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("合言葉"));
    QApplication::sendEvent(p.key_edit, &composed);
    const QString shown_text = p.key_edit->displayText();
    EXPECT_EQ(shown_text.size(), 5);
    EXPECT_EQ(shown_text, QString(5, shown_text.front()));
    EXPECT_FALSE(QStringLiteral("ab合言葉").contains(shown_text.front()));
    EXPECT_TRUE(p.key_edit->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_TRUE(p.key_edit->inputMethodHints() & Qt::ImhSensitiveData);
    EXPECT_FALSE(p.key_edit->inputMethodHints() & Qt::ImhHiddenText) << "input methods leave hidden fields alone";
    press_key(p.key_edit, Qt::Key_Return);
  }});
  EXPECT_EQ(prompt.show_modal(), mr_ok);
  EXPECT_EQ(prompt.accepted_phrase(), cp932(QStringLiteral("ab合言葉")));
}

}  // namespace
}  // namespace velkora
