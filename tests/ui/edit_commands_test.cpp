// The add, change and delete commands through the real dialogs: what each
// answer does to the table, the grid and the data file.
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <functional>

#include "edit_support.h"
#include "store/messages.h"

namespace velkora {
namespace {

using namespace velkora::test;

enum class command { add, change, del };

struct command_case {
  const char* name;
  command cmd;
  answer reply;
  std::vector<entry_row> after;  // the table afterwards; started with rows 0 and 1, row 1 current
};

const entry_row row0{"target-0", "id-0", "pw-0"}, row1{"target-1", "id-1", "pw-1"}, typed{"new-t", "new-i", "new-p"};

std::vector<command_case> command_cases() {
  return {
      {"add_ok", command::add, answer::ok, {row0, row1, typed}},
      {"add_cancel", command::add, answer::cancel, {row0, row1}},
      {"add_close", command::add, answer::close, {row0, row1}},
      {"change_ok", command::change, answer::ok, {typed, row1}},
      {"change_cancel", command::change, answer::cancel, {row0, row1}},
      {"change_close", command::change, answer::close, {row0, row1}},
      {"delete_ok", command::del, answer::ok, {row1}},
      {"delete_cancel", command::del, answer::cancel, {row0, row1}},
      {"delete_close", command::del, answer::close, {row0, row1}},
  };
}

class edit_command : public edit_test, public ::testing::WithParamInterface<command_case> {};

TEST_P(edit_command, ChangesTableGridAndFileOnlyWhenConfirmed) {
  const command_case& c = GetParam();
  start_with_rows("k", 2);
  const file_probe before = probe_data_file();

  // Checks the input dialog as it opens, then types `typed` and answers.
  const auto input_dialog = [&c](std::function<void(Tinput_data_form&)> check) -> modal_script::action {
    return [&c, check](form& shown) {
      check(dynamic_cast<Tinput_data_form&>(shown));
      fill_in("new-t", "new-i", "new-p", c.reply)(shown);
    };
  };
  modal_script::action act;
  QPushButton* button = nullptr;
  switch (c.cmd) {
    case command::add:
      button = window->add_button;
      act = input_dialog([](Tinput_data_form& d) {
        EXPECT_TRUE(d.target_edit->text().isEmpty() && d.id_edit->text().isEmpty() && d.passwd_edit->text().isEmpty());
      });
      break;
    case command::change:
      button = window->change_button;
      act = input_dialog([](Tinput_data_form& d) {
        EXPECT_EQ(d.target_edit->text(), "target-0") << "right after start row 1 is current";
        EXPECT_EQ(d.id_edit->text(), "id-0");
        EXPECT_EQ(d.passwd_edit->text(), "pw-0") << "held, masked, for the user to keep or replace";
      });
      break;
    case command::del:
      button = window->del_button;
      act = [&](form& shown) {
        auto& d = dynamic_cast<Tdelet_data_form&>(shown);
        EXPECT_EQ(d.target_name->text(), "target-0");
        EXPECT_EQ(d.passwd_name->text(), "**********") << "masked as the grid masks";
        give(shown, c.reply);
      };
      break;
  }
  EXPECT_EQ(run([&] { click(button); }, {act}), 1);

  EXPECT_EQ(table_rows(), c.after);
  EXPECT_EQ(window->passwd_grid->row_count(), static_cast<int>(c.after.size()) + 1);
  for (std::size_t i = 0; i < c.after.size(); ++i) {
    EXPECT_EQ(window->passwd_grid->cell(0, static_cast<int>(i) + 1), QString::fromStdString(c.after[i].target));
    EXPECT_EQ(window->passwd_grid->cell(2, static_cast<int>(i) + 1), "**********");
  }
  EXPECT_TRUE(boxes.asked.empty()) << "no message on any of these paths";

  const bool confirmed = c.reply == answer::ok;
  if (!confirmed) {
    EXPECT_EQ(probe_data_file(), before) << "nothing written";
  }
  restart({enter_phrase("k")});
  EXPECT_EQ(table_rows(), c.after) << "the file holds exactly what the window showed";
}

INSTANTIATE_TEST_SUITE_P(Answers, edit_command, ::testing::ValuesIn(command_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(edit_test, MenuItemsRunTheSameCommands) {
  start_with_rows("k", 1);
  EXPECT_EQ(run([&] { window->N1->trigger(); }, {fill_in("a", "b", "c")}), 1);
  EXPECT_EQ(entry_count, 2);
  EXPECT_EQ(run([&] { window->C1->trigger(); }, {fill_in("x", "y", "z")}), 1);
  EXPECT_EQ(row_of(0), (entry_row{"x", "y", "z"}));
  EXPECT_EQ(run([&] { window->D1->trigger(); }, {answer_with(answer::ok)}), 1);
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"a", "b", "c"}}));
}

TEST_F(edit_test, AddWithAFullTableSaysSoAndOpensNoDialog) {
  start_with_rows("k", table_capacity);
  const file_probe before = probe_data_file();
  EXPECT_EQ(run([&] { click(window->add_button); }, {}), 0);
  EXPECT_EQ(box_texts(), std::vector<QString>{"これ以上登録できません "});
  EXPECT_EQ(entry_count, table_capacity);
  EXPECT_EQ(probe_data_file(), before);
}

TEST_F(edit_test, AddWithOneFreeSlotStillWorks) {
  start_with_rows("k", table_capacity - 1);
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("last", "", "")}), 1);
  EXPECT_EQ(entry_count, table_capacity);
  EXPECT_EQ(row_of(table_capacity - 1), (entry_row{"last", "", ""}));
}

// The target the delete dialog shows for the current row; the dialog is
// then cancelled.
QString offered_by(Tmain_form& window) {
  QString offered;
  modal_script script({[&](form& shown) {
    offered = dynamic_cast<Tdelet_data_form&>(shown).target_name->text();
    give(shown, answer::cancel);
  }});
  click(window.del_button);
  EXPECT_TRUE(script.all_used()) << "no delete dialog";
  return offered;
}

TEST_F(edit_test, APressOnTheHeaderRowSelectsNoEntry) {
  start_with_rows("k", 2);
  window->passwd_grid->set_current(1, 2);
  QWidget* header = window->passwd_grid->horizontalHeader()->viewport();
  mouse_press(header, {10, 5});
  mouse_release(header, {10, 5});
  ASSERT_EQ(window->passwd_grid->row(), 2);
  EXPECT_EQ(offered_by(*window), "target-1");
}

TEST_F(edit_test, ChangeAndDeleteIgnoreTheBlankRowOfAnEmptyList) {
  start({enter_phrase("k")});
  ASSERT_EQ(window->passwd_grid->row(), 1);
  EXPECT_EQ(run([&] { click(window->change_button); }, {}), 0);
  EXPECT_EQ(run([&] { click(window->del_button); }, {}), 0);
  EXPECT_FALSE(probe_data_file().exists) << "nothing written";
  EXPECT_TRUE(boxes.asked.empty());
}

TEST_F(edit_test, AddWithEmptyFieldsStoresAnEmptyEntryAndSaves) {
  start_with_rows("k", 0);
  EXPECT_EQ(run([&] { click(window->add_button); }, {answer_with(answer::ok)}), 1);
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"", "", ""}}));
  restart({enter_phrase("k")});
  EXPECT_EQ(entry_count, 1);
}

TEST_F(edit_test, DeletingTheLastRowMovesTheCurrentRowUp) {
  start_with_rows("k", 3);
  window->passwd_grid->set_current(2, 3);
  EXPECT_EQ(run([&] { click(window->del_button); }, {answer_with(answer::ok)}), 1);
  EXPECT_EQ(window->passwd_grid->row(), 2);
  EXPECT_EQ(window->passwd_grid->col(), 2);
  EXPECT_EQ(offered_by(*window), "target-1") << "the second delete offers the new last entry";
}

TEST_F(edit_test, DeletingTheFirstShiftsTheOthersUp) {
  start_with_rows("k", 3);
  EXPECT_EQ(run([&] { click(window->del_button); }, {answer_with(answer::ok)}), 1);
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"target-1", "id-1", "pw-1"}, {"target-2", "id-2", "pw-2"}}));
  EXPECT_EQ(window->passwd_grid->cell(0, 1), "target-1");
}

TEST_F(edit_test, DeletingTheOnlyEntryLeavesABlankRow) {
  start_with_rows("k", 1);
  EXPECT_EQ(run([&] { click(window->del_button); }, {answer_with(answer::ok)}), 1);
  EXPECT_EQ(entry_count, 0);
  EXPECT_EQ(window->passwd_grid->row_count(), 2);
  for (int col = 0; col < 3; ++col) EXPECT_TRUE(window->passwd_grid->cell(col, 1).isEmpty());
}

TEST_F(edit_test, TextShiftJisCannotHoldChangesNothing) {
  start_with_rows("k", 1);
  const file_probe before = probe_data_file();
  EXPECT_EQ(run([&] { click(window->change_button); }, {[](form& shown) {
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  d.target_edit->clear();
                  commit_text(d.target_edit, QString::fromUtf8("\xF0\x9F\x94\x91 key"));
                  click(d.ok_button);
                  give(shown, answer::cancel);
                }}),
            1);
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(boxes.asked[0].text).contains("Shift-JIS"));
  EXPECT_EQ(row_of(0).target, "target-0");
  EXPECT_EQ(probe_data_file(), before);
}

// A 40-byte cut can split a double-byte character; files made elsewhere can
// hold any bytes. Changing another field must not be refused for them nor
// alter them.
TEST_F(edit_test, FieldsLeftAsTheyWereKeepBytesThatDoNotDecode) {
  std::string target = "a";
  for (int i = 0; i < 20; ++i) target += "\x82\xa0";  // あ
  write_data_file("k", {{target, "old id", "pw"}});
  start({enter_phrase("k")});
  const std::string stored = row_of(0).target;
  ASSERT_EQ(stored.size(), 40u) << "cut inside the last character";
  window->passwd_grid->set_current(0, 1);
  QString shown;
  EXPECT_EQ(run([&] { click(window->change_button); }, {[&](form& dialog) {
                  auto& d = dynamic_cast<Tinput_data_form&>(dialog);
                  shown = d.target_edit->text();
                  retype(d.id_edit, "new id");
                  give(dialog, answer::ok);
                }}),
            1);
  EXPECT_EQ(shown, "a" + QString(19, QChar(0x3042))) << "the part that decodes, nothing that blocks OK";
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_EQ(row_of(0).target, stored);
  EXPECT_EQ(row_of(0).id, "new id");
  restart({enter_phrase("k")});
  EXPECT_EQ(row_of(0).target, stored);
}

const entry_row new_pw{"t", "i", "new-pw"};

struct view_case {
  const char* name;
  command cmd;
  bool shown;                    // show_passwd 1
  std::vector<entry_row> after;  // started with row 0; the input dialog gets "t", "i", "new-pw"
};

class password_view : public edit_test, public ::testing::WithParamInterface<view_case> {};

// The dialogs show the password as the grid does; a masked password can
// still be replaced.
TEST_P(password_view, DialogsShowThePasswordAsTheGridDoes) {
  const view_case& c = GetParam();
  start_with_rows("k", 1);
  if (c.shown) window->Show1->trigger();
  const QString in_grid = window->passwd_grid->cell(2, 1);
  ASSERT_EQ(in_grid, c.shown ? "pw-0" : "**********");
  const QLineEdit::EchoMode echo = c.shown ? QLineEdit::Normal : QLineEdit::Password;
  QPushButton* const button = c.cmd == command::add      ? window->add_button
                              : c.cmd == command::change ? window->change_button
                                                         : window->del_button;
  EXPECT_EQ(run([&] { click(button); }, {[&](form& shown) {
                  if (c.cmd == command::del) {
                    EXPECT_EQ(dynamic_cast<Tdelet_data_form&>(shown).passwd_name->text(), in_grid);
                    return give(shown, answer::ok);
                  }
                  auto& d = dynamic_cast<Tinput_data_form&>(shown);
                  EXPECT_EQ(d.passwd_edit->echoMode(), echo);
                  EXPECT_EQ(d.target_edit->echoMode(), QLineEdit::Normal);
                  EXPECT_EQ(d.id_edit->echoMode(), QLineEdit::Normal);
                  fill_in("t", "i", "new-pw")(shown);
                }}),
            1);
  EXPECT_EQ(table_rows(), c.after);
  EXPECT_TRUE(boxes.asked.empty());
}

INSTANTIATE_TEST_SUITE_P(Views, password_view,
                         ::testing::Values(view_case{"add_masked", command::add, false, {row0, new_pw}},
                                           view_case{"add_shown", command::add, true, {row0, new_pw}},
                                           view_case{"change_masked", command::change, false, {new_pw}},
                                           view_case{"change_shown", command::change, true, {new_pw}},
                                           view_case{"delete_masked", command::del, false, {}},
                                           view_case{"delete_shown", command::del, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the user edits such a field it holds what was typed, even when that
// looks just like what was shown, or is nothing.
struct edited_field {
  const char* name;
  std::string stored;  // the target's bytes in the book
  std::function<void(QLineEdit*)> edit;
  std::string after;
};

std::vector<edited_field> edited_fields() {
  std::string cut = "a", decodable = "a";
  for (int i = 0; i < 20; ++i) cut += "\x82\xa0";  // あ
  cut.resize(40);                                  // ends in half a character
  for (int i = 0; i < 19; ++i) decodable += "\x82\xa0";
  const QString shown = "a" + QString(19, QChar(0x3042));
  return {
      {"left_alone", cut, [](QLineEdit*) {}, cut},
      {"retyped_as_shown", cut, [shown](QLineEdit* e) { retype(e, shown); }, decodable},
      {"cleared", cut,
       [](QLineEdit* e) {
         press_key(e, Qt::Key_A, Qt::ControlModifier);
         press_key(e, Qt::Key_Backspace);
       },
       ""},
      {"nothing_shown_typed_and_erased", "\x82",
       [](QLineEdit* e) {
         type_text(e, "x");
         press_key(e, Qt::Key_Backspace);
       },
       ""},
  };
}

class edited_undecodable : public edit_test, public ::testing::WithParamInterface<edited_field> {};

TEST_P(edited_undecodable, AFieldTheUserEditedHoldsWhatWasTyped) {
  write_data_file("k", {{GetParam().stored, "id", "pw"}});
  start({enter_phrase("k")});
  EXPECT_EQ(run([&] { click(window->change_button); }, {[&](form& dialog) {
                  auto& d = dynamic_cast<Tinput_data_form&>(dialog);
                  GetParam().edit(d.target_edit);
                  give(dialog, answer::ok);
                }}),
            1);
  EXPECT_EQ(row_of(0), (entry_row{GetParam().after, "id", "pw"}));
  restart({enter_phrase("k")});
  EXPECT_EQ(row_of(0).target, GetParam().after);
}

INSTANTIATE_TEST_SUITE_P(Edits, edited_undecodable, ::testing::ValuesIn(edited_fields()),
                         [](const auto& info) { return std::string(info.param.name); });

class edit_placement : public edit_test, public ::testing::WithParamInterface<QRect> {};

// The main window's outer rectangle decides; the platform may add a frame.
TEST_P(edit_placement, DialogsOpenOverTheUpperLeftOfTheMainWindow) {
  start_with_rows("k", 1);
  qt_window(*window).move(GetParam().topLeft());
  qt_window(*window).resize(GetParam().size());
  const QRect outer = qt_window(*window).frameGeometry();
  ASSERT_EQ(outer.topLeft(), GetParam().topLeft());
  const QPoint expected(outer.x() + outer.width() / 8, outer.y() + outer.height() / 10);
  std::vector<QPoint> seen;
  auto note_place = [&](form& shown) {
    seen.push_back(qt_window(shown).pos());
    give(shown, answer::close);
  };
  run([&] { click(window->add_button); }, {note_place});
  run([&] { click(window->change_button); }, {note_place});
  run([&] { click(window->del_button); }, {note_place});
  EXPECT_EQ(seen, std::vector<QPoint>(3, expected));
}

// Sizes whose eighth and tenth are not whole, and a window partly off the
// screen (truncation toward zero).
INSTANTIATE_TEST_SUITE_P(Places, edit_placement,
                         ::testing::Values(QRect(200, 100, 471, 398), QRect(0, 0, 479, 409),
                                           QRect(-50, -30, 800, 600)));

}  // namespace
}  // namespace velkora
