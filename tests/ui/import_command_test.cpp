// 「ほかのソフトから取り込み」 as a user runs it: the preview before anything
// changes, rows appended and saved as any change is, キャンセル at each step,
// and 「CSV入力」 handing another program's export over.
#include <QComboBox>
#include <QTreeWidget>

#include "csv_support.h"
#include "store/book_format.h"
#include "store/strong_file.h"
#include "ui/import_data.h"

namespace velkora {
namespace {

using namespace velkora::test;

std::string export_file(const std::string& name) { return read_file(std::string(VELKORA_EXPORTS_DIR) + "/" + name); }

const QString reminder_tail =
    QStringLiteral("」には、すべてのパスワードが暗号化されずに入っています。要らなくなったら削除してください。");

QString reminder(int added, const std::filesystem::path& file) {
  return QStringLiteral("%1件を追加しました。\n\n取り込んだファイル「").arg(added) +
         QString::fromStdString(file.string()) + reminder_tail;
}

// The listed rows as the preview shows them: line, target, ID, password, note.
std::vector<QStringList> listed(const Timport_data_form& form) {
  std::vector<QStringList> rows;
  const QTreeWidget& list = *form.rows_list;
  for (int r = 0; r < list.topLevelItemCount(); ++r) {
    QStringList texts;
    for (int c = 0; c < list.columnCount(); ++c) texts << list.topLevelItem(r)->text(c);
    rows.push_back(texts);
  }
  return rows;
}

std::vector<bool> checks(const Timport_data_form& form) {
  std::vector<bool> out;
  for (int r = 0; r < form.rows_list->topLevelItemCount(); ++r) out.push_back(row_checked(*form.rows_list, r));
  return out;
}

// Space on a row of the list, as the user toggles its box.
void toggle(Timport_data_form& form, int row) {
  form.rows_list->setFocus();
  form.rows_list->setCurrentItem(form.rows_list->topLevelItem(row));
  press_key(form.rows_list, Qt::Key_Space);
}

// Moves a choice by the arrow keys, as the user does.
void choose(QComboBox* choice, int steps) {
  for (int i = 0; i < std::abs(steps); ++i) press_key(choice, steps > 0 ? Qt::Key_Down : Qt::Key_Up);
}

modal_script::action in_preview(std::function<void(Timport_data_form&)> then) {
  return [then](form& shown) {
    auto* preview = dynamic_cast<Timport_data_form*>(&shown);
    ASSERT_NE(preview, nullptr) << "expected the preview";
    then(*preview);
  };
}

modal_script::action preview_ok() {
  return in_preview([](Timport_data_form& f) { click(f.ok_button); });
}

class import_test : public csv_test {
 protected:
  // Runs the command with its dialog choosing file.
  int import_other(const std::filesystem::path& file, std::vector<modal_script::action> forms) {
    file_dialog_answer dialog(chosen_dir(), path_text(file));
    return run([this] { window->CSVO1->trigger(); }, std::move(forms));
  }
};

TEST_F(import_test, AKeePassXcExportIsAddedAfterTheBooksOwnAndSaved) {
  const std::vector<entry_row> book = {
      {"target-0", "id-0", "pw-0"}, {cp932(QStringLiteral("銀行")), cp932(QStringLiteral("山田太郎")), "kakeibo#42"}};
  write_data_file("k", book);
  start({enter_phrase("k")});
  write_chosen("keepassxc.csv", export_file("keepassxc.csv"));

  import_other(
      chosen("keepassxc.csv"), {in_preview([](Timport_data_form& f) {
        EXPECT_EQ(f.format_label->text(), "KeePassXC から書き出したファイルです。列は見出しの名前で選んであります。");
        EXPECT_EQ(listed(f), (std::vector<QStringList>{{"2", "アマゾン", "yamada@example.jp", "**********", ""},
                                                       {"4", "Gmail", "taro@gmail.com", "**********", ""},
                                                       {"6", "NAS", "nobody", "**********", ""}}))
            << "銀行 is in the book already; 社内システム's € is listed apart";
        EXPECT_EQ(f.refused_grid->cell(1, 1), "社内システム");
        EXPECT_TRUE(f.refused_grid->cell(3, 1).startsWith("Passwd の欄の"));
        EXPECT_TRUE(f.summary_label->text().contains("引き継がない列: URL, Notes"));
        EXPECT_TRUE(f.summary_label->text().contains("登録済みと同じ1件"));
        click(f.ok_button);
      })});
  std::vector<entry_row> expected = book;
  expected.push_back({cp932(QStringLiteral("アマゾン")), "yamada@example.jp", cp932(QStringLiteral("ソ十表-2026"))});
  expected.push_back({"Gmail", "taro@gmail.com", "p@ss, \"w0rd\""});
  expected.push_back({"NAS", "nobody", "untitled-pw"});
  EXPECT_EQ(table_rows(), expected);
  EXPECT_EQ(box_texts(), std::vector<QString>{reminder(3, chosen("keepassxc.csv"))});
  EXPECT_TRUE(in_start_directory());
  EXPECT_EQ(backups(), std::vector<std::string>{});
  restart({enter_phrase("k")});
  EXPECT_EQ(table_rows(), expected) << "saved";
}

// A strong book takes the row a classic one refuses, and weighs the rows
// against its own UTF-8 entries.
TEST_F(import_test, AStrongBookTakesWhatItHoldsAndKnowsItsOwnEntries) {
  const strong_params old = set_new_strong_params({10, 2, 1});
  set_open_book_format(book_format::strong);
  ASSERT_TRUE(new_strong_key("k"));
  replace_all(std::vector<entry_row>{{"銀行", "山田太郎", "kakeibo#42"}});
  save_data();
  reset_store();
  start({enter_phrase("k")});
  ASSERT_EQ(open_book_format(), book_format::strong);
  write_chosen("keepassxc.csv", export_file("keepassxc.csv"));
  import_other(chosen("keepassxc.csv"), {in_preview([](Timport_data_form& f) {
                 EXPECT_EQ(f.rows_list->topLevelItemCount(), 4) << "社内システム's € fits a strong book";
                 EXPECT_TRUE(f.summary_label->text().contains("登録済みと同じ1件"));
                 click(f.ok_button);
               })});
  EXPECT_EQ(entry_count, 5);
  EXPECT_EQ(entry_texts(4), (entry_row{"社内システム", "worker", "long-one-€"}));
  restart({enter_phrase("k")});
  EXPECT_EQ(entry_count, 5) << "saved";
  set_new_strong_params(old);
}

// Every way out before the rows go in leaves the table and the file as they were.
struct way_out {
  const char* name;
  bool new_book;  // started with no data file, the phrase typed once
  bool dialog_cancelled;
  std::vector<modal_script::action> forms;
};

std::vector<way_out> ways_out() {
  const auto cancelled_by = [](std::function<void(Timport_data_form&)> act) {
    return in_preview([act](Timport_data_form& f) {
      act(f);
      EXPECT_EQ(f.modal_result(), mr_cancel);
    });
  };
  return {
      {"file_dialog", false, true, {}},
      {"preview_cancel_button", false, false, {cancelled_by([](Timport_data_form& f) { click(f.cancel_button); })}},
      {"preview_escape", false, false, {cancelled_by([](Timport_data_form& f) {
         press_key(f.rows_list, Qt::Key_Escape);
       })}},
      {"preview_closed", false, false, {close_window()}},
      {"new_books_phrase_again", true, false, {preview_ok(), again(press_cancel())}},
  };
}

class import_way_out : public import_test, public ::testing::WithParamInterface<way_out> {};

TEST_P(import_way_out, ChangesNothing) {
  const way_out& c = GetParam();
  if (c.new_book)
    start({enter_phrase("k")});
  else
    start_with_rows("k", 2);
  const file_probe before = probe_data_file();
  write_chosen("chrome.csv", export_file("chrome.csv"));
  import_other(c.dialog_cancelled ? std::filesystem::path() : chosen("chrome.csv"), c.forms);
  EXPECT_EQ(table_rows(), c.new_book ? std::vector<entry_row>{} : numbered_rows(2));
  EXPECT_EQ(probe_data_file(), before);
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(in_start_directory());
}

INSTANTIATE_TEST_SUITE_P(Steps, import_way_out, ::testing::ValuesIn(ways_out()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(import_test, ANewBooksFirstImportAsksForItsPhraseAgainThenSaves) {
  start({enter_phrase("k")});
  write_chosen("chrome.csv", export_file("chrome.csv"));
  import_other(chosen("chrome.csv"), {preview_ok(), again(enter_phrase("k"))});
  restart({enter_phrase("k")});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{cp932(QStringLiteral("アマゾン")), "yamada@example.jp",
                                                   cp932(QStringLiteral("ソ十表-2026"))},
                                                  {"accounts.google.com", "taro@gmail.com", "p@ss, \"w0rd\""}}));
}

// The rows are weighed against the book, so a book on disk that the start
// left locked is unlocked before the preview.
TEST_F(import_test, AfterACancelledStartTheBookIsUnlockedBeforeThePreview) {
  write_data_file("right", numbered_rows(2));
  start({press_cancel()});
  write_chosen("in.csv", "name,url,username,password\ntarget-1,,id-1,pw-1\nnew,,n,p\n");
  import_other(chosen("in.csv"), {enter_phrase("right"), in_preview([](Timport_data_form& f) {
                                    EXPECT_EQ(listed(f).size(), 1u) << "target-1 is in the book";
                                    click(f.ok_button);
                                  })});
  std::vector<entry_row> expected = numbered_rows(2);
  expected.push_back({"new", "n", "p"});
  EXPECT_EQ(table_rows(), expected);
  EXPECT_EQ(backups(), std::vector<std::string>{});
  restart({enter_phrase("right")});
  EXPECT_EQ(table_rows(), expected);
}

// 98 entries: room for two of the file's four; another password is marked
// and goes in only while checked.
TEST_F(import_test, TheLimitIsKeptAndTheUserChoosesTheRows) {
  std::vector<entry_row> book = numbered_rows(98);
  write_data_file("k", book);
  start({enter_phrase("k")});
  write_chosen("in.csv", "name,url,username,password\ntarget-1,,id-1,changed\nA,,a,p\nB,,b,p\nC,,c,p\n");
  import_other(
      chosen("in.csv"), {in_preview([](Timport_data_form& f) {
        EXPECT_EQ(checks(f), (std::vector<bool>{true, true, false, false}));
        EXPECT_EQ(listed(f)[0][4], "同じターゲットとIDで、別のパスワードがあります");
        EXPECT_EQ(listed(f)[2][4], "空きがないため選んでいません");
        toggle(f, 2);
        EXPECT_TRUE(f.summary_label->text().contains("追加: チェックした3件（空きは2件）。空きを超えています"));
        click(f.ok_button);
        EXPECT_EQ(f.modal_result(), mr_none) << "three do not fit";
        toggle(f, 0);
        click(f.ok_button);
      })});
  book.push_back({"B", "b", "p"});
  book.insert(book.end() - 1, {"A", "a", "p"});
  EXPECT_EQ(table_rows(), book);
  ASSERT_EQ(boxes.asked.size(), 2u);
  EXPECT_EQ(box_texts()[0], "空きは2件です。チェックを2件までにしてください。");
}

// アマゾン in UTF-8 is also valid CP932: the guess is UTF-8, and switching
// shows what CP932 would make of it.
TEST_F(import_test, TheEncodingAndTheColumnsAreTheUsersToChange) {
  start_with_rows("k", 0);
  write_chosen("chrome.csv", export_file("chrome.csv"));
  write_chosen("plain.csv", "pw1,bank,bob\npw2,mail,ann\n");
  import_other(chosen("chrome.csv"), {in_preview([](Timport_data_form& f) {
                 EXPECT_EQ(f.encoding_choice->currentText(), "UTF-8");
                 EXPECT_EQ(listed(f)[0][1], "アマゾン");
                 choose(f.encoding_choice, 1);
                 EXPECT_EQ(f.encoding_choice->currentText(), "Shift-JIS (CP932)");
                 EXPECT_EQ(listed(f)[0][1], "繧｢繝槭だ繝ｳ");
                 choose(f.encoding_choice, -1);
                 click(f.ok_button);
               })});
  EXPECT_EQ(table_rows()[0].target, cp932(QStringLiteral("アマゾン")));

  import_other(chosen("plain.csv"), {in_preview([](Timport_data_form& f) {
                 EXPECT_EQ(f.header_choice->currentIndex(), 1) << "no known header: every line is a row";
                 choose(f.target_choice, 1);
                 choose(f.id_choice, 1);
                 choose(f.passwd_choice, -2);
                 EXPECT_EQ(f.lines_grid->cell(0, 1), "**********") << "the password column, masked";
                 click(f.ok_button);
               })});
  const std::vector<entry_row> rows = table_rows();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(std::vector<entry_row>(rows.begin() + 2, rows.end()),
            (std::vector<entry_row>{{"bank", "bob", "pw1"}, {"mail", "ann", "pw2"}}));
}

TEST_F(import_test, ThePreviewGivesItsListsTheRoomTheWindowGains) {
  Timport_data_form f(nullptr, export_file("chrome.csv"), {});
  qt_window(f).show();
  qt_window(f).resize(920, 700);
  QApplication::processEvents();
  EXPECT_EQ(f.rows_list->geometry(), QRect(8, 234, 904, 250));
  EXPECT_EQ(f.lines_grid->width(), 904);
  EXPECT_EQ(f.ok_button->geometry().topLeft(), QPoint(686, 666));
  EXPECT_EQ(f.cancel_button->geometry().topLeft(), QPoint(807, 666));
  qt_window(f).close();
}

TEST_F(import_test, CsvInputOffersTheImportForAnExportAndReplacesNothing) {
  start_with_rows("k", 2);
  const file_probe before = probe_data_file();
  write_chosen("keepassxc.csv", export_file("keepassxc.csv"));
  const QString offer = QStringLiteral(
      "このファイルは KeePassXC から書き出したファイルです。「CSV入力」で読むと、すべてのデータが正しくない内容で"
      "置き換わります。\n「ほかのソフトから取り込み」で、中身を確かめてから追加しますか？");
  boxes.then_answer(false);
  import_from(path_text(chosen("keepassxc.csv")));
  EXPECT_EQ(box_texts(), std::vector<QString>{offer});
  EXPECT_EQ(table_rows(), numbered_rows(2));
  EXPECT_EQ(probe_data_file(), before);

  boxes.asked.clear();
  import_from(path_text(chosen("keepassxc.csv")), {preview_ok()});
  EXPECT_EQ(box_texts(), (std::vector<QString>{offer, reminder(4, chosen("keepassxc.csv"))}));
  EXPECT_EQ(entry_count, 6) << "added after the book's two";
  EXPECT_TRUE(in_start_directory());
}

// Another copy saved since the book was loaded: the import's save is
// refused like any other, and the reminder still comes.
TEST_F(import_test, TheSaveKeepsABookAnotherCopyChanged) {
  write_data_file("k", numbered_rows(1));
  const std::string theirs = read_file(data_file_name);
  std::remove(data_file_name);
  start_with_rows("k", 2);
  write_file(data_file_name, theirs);
  write_chosen("chrome.csv", export_file("chrome.csv"));
  import_other(chosen("chrome.csv"), {preview_ok()});
  EXPECT_EQ(read_file(data_file_name), theirs);
  ASSERT_GE(boxes.asked.size(), 2u);
  EXPECT_EQ(box_texts().back(),
            QStringLiteral("取り込んだファイル「") + path_text(chosen("chrome.csv")) + reminder_tail);
}

}  // namespace
}  // namespace velkora
