// The find field and the grid's keys through the real main window: which
// rows are shown, and that every command reaches the entry in the row the
// user sees while the table keeps its order.
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>

#include "edit_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Japanese entries typed in the ways a user types them.
const std::vector<entry_row> book = {
    {cp932(QStringLiteral("アマゾン")), "taro@example.jp", "a-pw"},
    {"Gmail", "hanako", "g-pw"},
    {cp932(QStringLiteral("ゆうちょ銀行")), cp932(QStringLiteral("ｽｽﾞｷ")), "y-pw"},
    {"GitHub", cp932(QStringLiteral("ＧＭＡＩＬ係")), "h-pw"},
};

class find_test : public edit_test {
 protected:
  void start_with_book() {
    write_data_file("k", book);
    start({enter_phrase("k")});
    ASSERT_EQ(entry_count, static_cast<int>(book.size()));
  }
  void find(const QString& text) { retype(window->find_edit, text); }
  // The targets of the grid's rows, as shown.
  std::vector<QString> shown_targets() const {
    std::vector<QString> targets;
    for (int r = 1; r < window->passwd_grid->row_count(); ++r) targets.push_back(window->passwd_grid->cell(0, r));
    return targets;
  }
  QPoint centre(int col, int row) const {
    string_grid* g = window->passwd_grid;
    return g->visualRect(g->model()->index(row - 1, col)).center();
  }
};

struct find_case {
  const char* name;
  QString typed;
  std::vector<QString> shown;  // in the table's order; {""} is the blank row
};

std::vector<find_case> find_cases() {
  return {
      {"full width letters find ascii", QStringLiteral("Ｇｍａｉｌ"), {"Gmail", "GitHub"}},
      {"half width kana with voiced marks", QStringLiteral("ｱﾏｿﾞﾝ"), {QStringLiteral("アマゾン")}},
      {"hiragana finds katakana", QStringLiteral("あまぞん"), {QStringLiteral("アマゾン")}},
      {"kana finds a half width id", QStringLiteral("すずき"), {QStringLiteral("ゆうちょ銀行")}},
      {"case is ignored in the id", QStringLiteral("EXAMPLE"), {QStringLiteral("アマゾン")}},
      {"nothing found leaves one blank row", QStringLiteral("ないもの"), {""}},
      {"empty shows everything",
       QString(),
       {QStringLiteral("アマゾン"), "Gmail", QStringLiteral("ゆうちょ銀行"), "GitHub"}},
  };
}

class find_rows : public find_test, public ::testing::WithParamInterface<find_case> {};

TEST_P(find_rows, ShowOnlyWhatTheTextFindsInTheTablesOrder) {
  start_with_book();
  const std::string file_before = read_file(data_file_name);
  find(QStringLiteral("zz"));  // a text before, so that the case's text is a change
  find(GetParam().typed);
  EXPECT_EQ(shown_targets(), GetParam().shown);
  EXPECT_EQ(window->passwd_grid->cell(2, 1), GetParam().shown[0].isEmpty() ? "" : "**********");
  EXPECT_EQ(table_rows(), book) << "finding never reorders the table";
  EXPECT_EQ(read_file(data_file_name), file_before) << "nor writes the file";
}

INSTANTIATE_TEST_SUITE_P(Table, find_rows, ::testing::ValuesIn(find_cases()),
                         [](const auto& info) { return test_name(info.param.name); });

// The third entry, found by half-width text, is row 1: every way of acting
// on that row reaches it and nothing else.
struct row_command_case {
  const char* name;
  std::function<void(find_test&, Tmain_form&)> act;
  bool del;  // the delete dialog, else the input dialog
};

std::vector<row_command_case> row_command_cases() {
  return {
      {"enter opens the change", [](find_test&, Tmain_form& w) { press_key(w.passwd_grid, Qt::Key_Return); }, false},
      {"keypad enter opens the change",
       [](find_test&, Tmain_form& w) { press_key(w.passwd_grid, Qt::Key_Enter, Qt::KeypadModifier); }, false},
      {"double click opens the change",
       [](find_test&, Tmain_form& w) {
         QTest::mouseDClick(w.passwd_grid->viewport(), Qt::LeftButton, {},
                            w.passwd_grid->visualRect(w.passwd_grid->model()->index(0, 1)).center());
       },
       false},
      {"change button", [](find_test&, Tmain_form& w) { click(w.change_button); }, false},
      {"delete key opens the delete", [](find_test&, Tmain_form& w) { press_key(w.passwd_grid, Qt::Key_Delete); },
       true},
      {"delete button", [](find_test&, Tmain_form& w) { click(w.del_button); }, true},
  };
}

class found_row : public find_test, public ::testing::WithParamInterface<row_command_case> {};

TEST_P(found_row, CommandsReachTheEntryShownInTheRow) {
  const row_command_case& c = GetParam();
  start_with_book();
  find(QStringLiteral("ﾕｳﾁｮ"));
  ASSERT_EQ(shown_targets(), std::vector<QString>{QStringLiteral("ゆうちょ銀行")});
  window->passwd_grid->setFocus();
  modal_script::action dialog;
  if (c.del) {
    dialog = [](form& shown) {
      auto& d = dynamic_cast<Tdelet_data_form&>(shown);
      EXPECT_EQ(d.target_name->text(), QStringLiteral("ゆうちょ銀行"));
      EXPECT_EQ(qt_window(d).focusWidget(), d.cancel_button) << "a delete still opens on やめとく";
      give(shown, answer::ok);
    };
  } else {
    dialog = [](form& shown) {
      auto& d = dynamic_cast<Tinput_data_form&>(shown);
      EXPECT_EQ(d.target_edit->text(), QStringLiteral("ゆうちょ銀行"));
      EXPECT_EQ(d.id_edit->text(), QStringLiteral("ｽｽﾞｷ"));
      retype(d.passwd_edit, "new-pw");
      give(shown, answer::ok);
    };
  }
  EXPECT_EQ(run([&] { c.act(*this, *window); }, {dialog}), 1);
  std::vector<entry_row> after = book;
  if (c.del)
    after.erase(after.begin() + 2);
  else
    after[2].passwd = "new-pw";
  EXPECT_EQ(table_rows(), after);
  restart({enter_phrase("k")});
  EXPECT_EQ(table_rows(), after) << "the file holds it in the same order";
}

INSTANTIATE_TEST_SUITE_P(Table, found_row, ::testing::ValuesIn(row_command_cases()),
                         [](const auto& info) { return test_name(info.param.name); });

TEST_F(find_test, AClickCopiesTheCellOfTheRowShown) {
  start_with_book();
  find(QStringLiteral("ｇｉｔ"));
  mouse_press(window->passwd_grid->viewport(), centre(2, 1));
  mouse_release(window->passwd_grid->viewport(), centre(2, 1));
  EXPECT_EQ(QString::fromStdString(clipboard_text()), "h-pw");
  run_out_clipboard_time();
  find(QStringLiteral("ないもの"));
  mouse_press(window->passwd_grid->viewport(), centre(0, 1));
  mouse_release(window->passwd_grid->viewport(), centre(0, 1));
  EXPECT_EQ(clipboard_text(), "") << "the blank row copies nothing";
}

// Another copy of the program saved the book with the entries moved; the
// prompt before the save loads that, and the change still reaches the entry
// the found row showed, and the grid shows it found again.
TEST_F(find_test, AChangeOnAFoundRowReachesItsEntryAfterAReload) {
  std::vector<entry_row> theirs = {book[2], book[0], book[3], book[1]};
  write_data_file("k", theirs);
  const std::string their_file = read_file(data_file_name);
  std::remove(data_file_name);
  start_with_book();
  find(QStringLiteral("ゆうちょ"));
  reject_data_key();
  write_file(data_file_name, their_file);
  EXPECT_EQ(run([&] { press_key(window->passwd_grid, Qt::Key_Return); },
                {fill_in(QStringLiteral("ゆうちょ"), "suzuki", "new-pw"), enter_phrase("k")}),
            2);
  theirs[0] = {cp932(QStringLiteral("ゆうちょ")), "suzuki", "new-pw"};
  EXPECT_EQ(table_rows(), theirs);
  EXPECT_EQ(shown_targets(), std::vector<QString>{QStringLiteral("ゆうちょ")});
}

TEST_F(find_test, CtrlFComesToTheFieldAndEscapeEmptiesItAndGoesBack) {
  start_with_book();
  qt_window(*window).show();
  QApplication::processEvents();
  window->passwd_grid->setFocus();
  press_key(window->passwd_grid, Qt::Key_F, Qt::ControlModifier);
  EXPECT_EQ(qt_window(*window).focusWidget(), window->find_edit);
  type_text(window->find_edit, QStringLiteral("ｇｍａｉｌ"));
  EXPECT_EQ(window->passwd_grid->row_count(), 3);
  window->passwd_grid->setFocus();
  press_key(window->passwd_grid, Qt::Key_F, Qt::ControlModifier);
  type_text(window->find_edit, QStringLiteral("ｱﾏｿﾞﾝ"));
  EXPECT_EQ(window->find_edit->text(), QStringLiteral("ｱﾏｿﾞﾝ")) << "Ctrl+F selects the text to replace";
  EXPECT_EQ(window->passwd_grid->row_count(), 2);
  press_key(window->find_edit, Qt::Key_Escape);
  EXPECT_TRUE(window->find_edit->text().isEmpty());
  EXPECT_EQ(qt_window(*window).focusWidget(), window->passwd_grid);
  EXPECT_EQ(window->passwd_grid->row_count(), 5);
}

TEST_F(find_test, GridKeysOnTheBlankRowOpenNothing) {
  start_with_book();
  find(QStringLiteral("ないもの"));
  EXPECT_EQ(run([&] { press_key(window->passwd_grid, Qt::Key_Return); }, {}), 0);
  EXPECT_EQ(run([&] { press_key(window->passwd_grid, Qt::Key_Delete); }, {}), 0);
  EXPECT_EQ(run([&] { press_key(window->passwd_grid, Qt::Key_Return, Qt::ShiftModifier); }, {}), 0);
  EXPECT_EQ(table_rows(), book);
}

}  // namespace
}  // namespace velkora
