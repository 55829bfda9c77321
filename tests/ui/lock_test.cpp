// The lock: what it wipes, when it waits so that nothing is lost, and that
// the right phrase brings back the same view. The idle time and the
// session's lock come through their seams; the lock itself runs from the
// event loop once the dialogs it closed have returned.
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "edit_support.h"
#include "profile_support.h"
#include "store/pass_key.h"
#include "store/settings.h"
#include "ui/lock_settings.h"
#include "ui/platform/away.h"

namespace velkora {
namespace {

using namespace velkora::test;

const QString locked_note = QStringLiteral("ロックしました。\nキャンセルすると終了します。");
const QString wrong_note = QStringLiteral("パスワードが違います。\n入力し直してください。");

const std::vector<entry_row> book = {
    {cp932(QStringLiteral("アマゾン")), "taro", "a-pw"},
    {cp932(QStringLiteral("ゆうちょ銀行")), cp932(QStringLiteral("ｽｽﾞｷ")), "y-pw"},
    {"Gmail", "hanako", "g-pw"},
};

class lock_test : public edit_test {
 protected:
  lock_test() { QGuiApplication::clipboard()->clear(); }
  own_profile profile{dir.path()};
  void start_with_book() {
    write_data_file("k", book);
    start({enter_phrase("k")});
    ASSERT_EQ(entry_count, 3);
  }
  // The event loop runs what the lock left for it, answering its prompts.
  void let_loop_run(std::vector<modal_script::action> prompts) {
    const std::size_t expected = prompts.size();
    modal_script script(std::move(prompts));
    QApplication::processEvents();
    EXPECT_TRUE(script.all_used()) << "fewer prompts than scripted";
    EXPECT_LE(static_cast<std::size_t>(script.shown()), expected);
  }
  QString status() const { return window->status_label->text(); }
  std::vector<QString> shown_targets() const {
    std::vector<QString> targets;
    for (int r = 1; r < window->passwd_grid->row_count(); ++r) targets.push_back(window->passwd_grid->cell(0, r));
    return targets;
  }
  // At the lock's prompt: nothing of the book is left in memory or on
  // screen, the note says it is locked (or that the phrase was wrong).
  modal_script::action at_lock_prompt(const QString& note, modal_script::action then) {
    return [this, note, then](form& shown) {
      auto& prompt = dynamic_cast<Tkey_input_form&>(shown);
      ASSERT_NE(prompt.note_label, nullptr);
      EXPECT_EQ(prompt.note_label->text(), note);
      EXPECT_EQ(entry_count, 0);
      for (const entry& e : entry_table)
        EXPECT_TRUE(std::all_of(e.target, e.passwd + sizeof e.passwd, [](char c) { return c == 0; }))
            << "the table is wiped";
      EXPECT_FALSE(data_key_confirmed());
      EXPECT_TRUE(std::all_of(std::begin(data_key), std::end(data_key), [](auto b) { return b == 0; }))
          << "the key is wiped";
      EXPECT_EQ(shown_targets(), std::vector<QString>{""});
      EXPECT_TRUE(window->find_edit->text().isEmpty()) << "the find text may name an entry";
      EXPECT_EQ(status(), QStringLiteral("ロック中です"));
      EXPECT_EQ(clipboard_text(), "");
      then(shown);
    };
  }
};

// The idle time runs out while the change dialog is open, untouched: the
// dialog closes as by キャンセル, the book locks, a wrong phrase is told,
// the right one brings back the found row, its cell current.
TEST_F(lock_test, AfterIdleTimeWithADialogOpenThenUnlockedToTheSameView) {
  start_with_book();
  retype(window->find_edit, QStringLiteral("ﾕｳﾁｮ"));
  window->passwd_grid->set_current(1, 1);
  press_key(window->passwd_grid, Qt::Key_Right);  // copies the password
  ASSERT_EQ(clipboard_text(), "y-pw");
  int dialog_result = mr_none;
  EXPECT_EQ(run([&] { press_key(window->passwd_grid, Qt::Key_Return); }, {[&](form& shown) {
                  run_out_idle_time();
                  dialog_result = shown.modal_result();
                }}),
            1);
  EXPECT_EQ(dialog_result, mr_cancel) << "closed as by やめとく";
  EXPECT_EQ(table_rows(), book) << "nothing changed by the closed dialog";
  let_loop_run({at_lock_prompt(locked_note, enter_phrase("wrong")), [](form& shown) {
                  EXPECT_EQ(dynamic_cast<Tkey_input_form&>(shown).note_label->text(), wrong_note);
                  enter_phrase("k")(shown);
                }});
  EXPECT_EQ(table_rows(), book);
  EXPECT_TRUE(data_key_confirmed());
  EXPECT_EQ(window->find_edit->text(), QStringLiteral("ﾕｳﾁｮ"));
  EXPECT_EQ(shown_targets(), std::vector<QString>{QStringLiteral("ゆうちょ銀行")});
  EXPECT_EQ(window->passwd_grid->col(), 2);
  EXPECT_EQ(window->passwd_grid->row(), 1);
  EXPECT_EQ(status(), QStringLiteral("ロックを解除しました"));
}

// Each way to lock: the command, its key, the menu, the session's lock.
struct trigger_case {
  const char* name;
  std::function<void(Tmain_form&)> lock;
};

class lock_trigger : public lock_test, public ::testing::WithParamInterface<trigger_case> {};

TEST_P(lock_trigger, LocksAndTheRightPhraseUnlocks) {
  start_with_book();
  qt_window(*window).show();
  make_active(&qt_window(*window));
  window->passwd_grid->setFocus();
  GetParam().lock(*window);
  let_loop_run({at_lock_prompt(locked_note, enter_phrase("k"))});
  EXPECT_EQ(table_rows(), book);
  EXPECT_EQ(shown_targets().size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Table, lock_trigger,
                         ::testing::Values(trigger_case{"command", [](Tmain_form& w) { w.LockClick(); }},
                                           trigger_case{"menu", [](Tmain_form& w) { w.L1->trigger(); }},
                                           trigger_case{"ctrl_l",
                                                        [](Tmain_form& w) {
                                                          QTest::keyClick(w.passwd_grid, Qt::Key_L,
                                                                          Qt::ControlModifier);
                                                        }},
                                           trigger_case{"session", [](Tmain_form&) { signal_session_lock(); }},
                                           trigger_case{"idle", [](Tmain_form&) { run_out_idle_time(); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// What would be lost keeps the book open at the idle time and at 「ロック」:
// the lock waits and says why, and the dialog keeps what was typed.
struct waiting_case {
  const char* name;
  std::function<void(Tinput_data_form&)> type;
  QString said;
};

class lock_waits : public lock_test, public ::testing::WithParamInterface<waiting_case> {};

TEST_P(lock_waits, WhileADialogHoldsTypedTextAndSaysWhy) {
  const waiting_case& c = GetParam();
  start_with_book();
  QString typed_password;
  EXPECT_EQ(run([&] { click(window->add_button); }, {[&](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  c.type(d);
                  run_out_idle_time();
                  window->LockClick();  // as Ctrl+L would, were the window not disabled
                  EXPECT_EQ(d.modal_result(), mr_none) << "the dialog stays open";
                  EXPECT_EQ(status(), c.said);
                  typed_password = d.passwd_edit->text();
                  click(d.ok_button);
                }}),
            1);
  QApplication::processEvents();
  EXPECT_EQ(entry_count, 4) << "what was typed reached the book";
  EXPECT_EQ(QString::fromStdString(row_of(3).passwd), typed_password);
}

INSTANTIATE_TEST_SUITE_P(
    Table, lock_waits,
    ::testing::Values(waiting_case{"typed_text", [](Tinput_data_form& d) { retype(d.target_edit, "t"); },
                                   QStringLiteral("入力中のデータがあるため、ロックしていません")},
                      waiting_case{"generated_password", [](Tinput_data_form& d) { click(d.gen_button); },
                                   QStringLiteral("入力中のデータがあるため、ロックしていません")}),
    [](const auto& info) { return std::string(info.param.name); });

// The session's lock does not wait for a dialog's typed text: it takes the
// texts along unseen, and the dialog opens again over the same entry once
// the phrase is typed; キャンセル at the prompt then asks before it drops
// them.
TEST_F(lock_test, TheSessionsLockTakesATypedDialogAlongAndOpensItAgain) {
  start_with_book();
  retype(window->find_edit, QStringLiteral("ｇｍａｉｌ"));
  EXPECT_EQ(run([&] { press_key(window->passwd_grid, Qt::Key_Return); }, {[&](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  retype(d.id_edit, "hanako2");
                  signal_session_lock();
                  EXPECT_EQ(d.modal_result(), mr_cancel) << "closed, its texts held";
                }}),
            1);
  EXPECT_EQ(table_rows(), book);
  boxes.then_answer(false);  // キャンセル at the question: back to the prompt
  let_loop_run({at_lock_prompt(locked_note, press_cancel()), enter_phrase("k"), [](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  EXPECT_EQ(d.target_edit->text(), "Gmail") << "over the same entry";
                  EXPECT_EQ(d.id_edit->text(), "hanako2") << "what was typed";
                  EXPECT_EQ(d.passwd_edit->text(), "g-pw");
                  click(d.ok_button);
                }});
  EXPECT_EQ(box_texts(),
            std::vector<QString>{QStringLiteral("ロックする前に入力していたデータは失われます。終了しますか？")});
  EXPECT_EQ(boxes.asked.front().kind, box_kind::ok_cancel_risky);
  std::vector<entry_row> after = book;
  after[2].id = "hanako2";
  EXPECT_EQ(table_rows(), after) << "the typed ID reached the book";
  EXPECT_EQ(window->find_edit->text(), QStringLiteral("ｇｍａｉｌ"));
}

TEST_F(lock_test, TheSessionsLockKeepsAGeneratedPasswordOfANewEntry) {
  start_with_book();
  std::string generated;
  EXPECT_EQ(run([&] { click(window->add_button); }, {[&](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  click(d.gen_button);
                  generated = d.passwd_edit->text().toStdString();
                  signal_session_lock();
                }}),
            1);
  let_loop_run({at_lock_prompt(locked_note, enter_phrase("k")), [&](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  EXPECT_TRUE(d.target_edit->text().isEmpty()) << "an add, as before";
                  EXPECT_EQ(d.passwd_edit->text().toStdString(), generated);
                  retype(d.target_edit, "site");
                  click(d.ok_button);
                }});
  ASSERT_EQ(entry_count, 4);
  EXPECT_EQ(row_of(3).passwd, generated) << "the password the user may have set on the site";
}

// A new book's first save asks for its phrase again: an idle lock then
// would drop the entry waiting behind the prompt.
TEST_F(lock_test, APromptBeforeASaveKeepsTheEntryWaitingBehindIt) {
  start({enter_phrase("new")});
  EXPECT_EQ(run([&] { click(window->add_button); },
                {fill_in("t", "i", "p"),
                 [this](form& shown) {
                   run_out_idle_time();
                   EXPECT_EQ(shown.modal_result(), mr_none);
                   EXPECT_EQ(status(), QStringLiteral("パスワードの入力中であるため、ロックしていません"));
                   enter_phrase("new")(shown);
                 }}),
            2);
  QApplication::processEvents();
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"t", "i", "p"}}));
}

TEST_F(lock_test, AChangeNotInTheFileKeepsTheBookOpen) {
  start_with_book();
  write_file(data_file_name, read_file(data_file_name) + "x");  // another program's: the save is refused
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1);
  ASSERT_TRUE(table_unsaved());
  window->LockClick();
  QApplication::processEvents();
  EXPECT_EQ(status(), QStringLiteral("保存されていない変更があるため、ロックしていません"));
  EXPECT_EQ(entry_count, 4) << "the change is still in memory";
  EXPECT_TRUE(data_key_confirmed());
}

TEST_F(lock_test, CancelAtTheLockPromptEndsTheProgram) {
  start_with_book();
  qt_window(*window).show();
  QApplication::processEvents();
  window->LockClick();
  let_loop_run({at_lock_prompt(locked_note, press_cancel())});
  QApplication::processEvents();
  EXPECT_FALSE(qt_window(*window).isVisible()) << "closed, nothing to ask about";
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(entry_count, 0);
}

TEST_F(lock_test, WhatAnotherProgramCopiedStaysOnTheClipboard) {
  start_with_book();
  press_key(window->passwd_grid, Qt::Key_Right);
  QGuiApplication::clipboard()->setText("mine");
  window->LockClick();
  let_loop_run({[](form& shown) {
    EXPECT_EQ(clipboard_text(), "mine");
    enter_phrase("k")(shown);
  }});
}

// 設定 sets the idle minutes, kept in the profile; 0 turns the idle lock
// off, and what is no number from 0 to a day's minutes is refused.
TEST_F(lock_test, TheSettingsDialogSetsTheIdleMinutesAndZeroTurnsTheIdleLockOff) {
  start_with_book();
  const auto set_minutes = [this](const QString& typed, bool refused) {
    std::vector<modal_script::action> dialog{[typed, refused](form& shown) {
      auto& d = dynamic_cast<Tlock_settings_form&>(shown);
      retype(d.minutes_edit, typed);
      click(d.ok_button);
      if (refused) {
        EXPECT_EQ(d.modal_result(), mr_none) << "stays open";
        click(d.cancel_button);
      }
    }};
    EXPECT_EQ(run([this] { window->L2->trigger(); }, std::move(dialog)), 1);
  };
  EXPECT_EQ(run([this] { window->L2->trigger(); }, {[](form& shown) {
                  EXPECT_EQ(dynamic_cast<Tlock_settings_form&>(shown).minutes_edit->text(), "10") << "the default";
                  press_key(dynamic_cast<Tlock_settings_form&>(shown).minutes_edit, Qt::Key_Escape);
                }}),
            1);
  set_minutes("0", false);
  EXPECT_EQ(load_settings().lock_minutes, 0);
  EXPECT_EQ(status(), QStringLiteral("時間では自動ロックしません"));
  run_out_idle_time();
  QApplication::processEvents();
  EXPECT_EQ(entry_count, 3) << "no idle lock";

  for (const QString& wrong : {QStringLiteral("abc"), QStringLiteral("-1"), QStringLiteral("1441")}) {
    boxes.asked.clear();
    set_minutes(wrong, true);
    EXPECT_EQ(box_texts(), std::vector<QString>{QStringLiteral("分数は 0 から 1440 までの数で入力してください")});
  }
  EXPECT_EQ(load_settings().lock_minutes, 0) << "nothing refused was kept";

  set_minutes("5", false);
  EXPECT_EQ(load_settings().lock_minutes, 5);
  run_out_idle_time();
  let_loop_run({at_lock_prompt(locked_note, enter_phrase("k"))});
}

}  // namespace
}  // namespace velkora
