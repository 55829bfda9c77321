// The CSV menu commands as a user runs them: what reaches the file and the
// table, what a cancelled dialog does, and that the current directory the
// data file depends on survives every outcome.
#include <sys/stat.h>

#include <QAction>

#include "csv_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Bytes the CSV format must carry back: CP932 (with 0x5C second bytes),
// empty fields, commas, quotes, quoted-looking text, 40-byte fields.
std::vector<entry_row> awkward_rows() {
  return {
      {cp932(QStringLiteral("日本語のサイト")), "", "pa,ss\"word"},
      {std::string(40, 'x'), "id \"quoted\"", "\"secret\""},
      {"", "", ""},
      {cp932(QStringLiteral("表示")), cp932(QStringLiteral("ソフト")), ",\""},
  };
}

TEST_F(csv_test, ExportThenImportGivesBackTheTableAndSavesIt) {
  write_data_file("k", awkward_rows());
  start({enter_phrase("k")});
  const auto file = chosen("out.csv");

  export_to(path_text(file));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the file holds every password in clear";

  replace_all(numbered_rows(5));
  save_data();
  import_from(path_text(file));
  EXPECT_EQ(table_rows(), awkward_rows());
  EXPECT_EQ(grid_column(0)[0], QStringLiteral("日本語のサイト"));
  EXPECT_EQ(box_texts(), std::vector<QString>{replace_question(5, 4)});

  restart({enter_phrase("k")});
  EXPECT_EQ(table_rows(), awkward_rows()) << "the import was saved";
}

TEST_F(csv_test, ExportWritesEveryEntryInTableOrderOverAnOldFile) {
  for (int n : {0, 3, 100}) {
    restart({enter_phrase("k")});
    replace_all(numbered_rows(n));
    write_chosen("out.csv", "old content that must go\n");
    export_to(path_text(chosen("out.csv")));
    std::string expected;
    for (int i = 0; i < n; ++i) {
      const std::string k = std::to_string(i);
      expected += "target-" + k + ",id-" + k + ",pw-" + k + "\n";
    }
    EXPECT_EQ(read_file(chosen("out.csv")), expected) << n << " entries";
  }
}

enum class command { csv_export, csv_import };

void trigger(Tmain_form& window, command c) { (c == command::csv_export ? window.CSVE1 : window.CSVI1)->trigger(); }

class cancelled_dialog : public csv_test, public ::testing::WithParamInterface<command> {};

TEST_P(cancelled_dialog, DoesNothingAndKeepsTheDirectory) {
  start_with_rows("k", 2);
  const file_probe before = probe_data_file();
  file_dialog_answer dialog(chosen_dir(), QString());
  EXPECT_EQ(run([&] { trigger(*window, GetParam()); }, {}), 0);
  EXPECT_EQ(dialog.asked.size(), 1u);
  EXPECT_TRUE(in_start_directory());
  EXPECT_EQ(table_rows(), numbered_rows(2));
  EXPECT_EQ(probe_data_file(), before);
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_TRUE(std::filesystem::is_empty(chosen_dir()));
}

INSTANTIATE_TEST_SUITE_P(Commands, cancelled_dialog, ::testing::Values(command::csv_export, command::csv_import),
                         [](const auto& info) {
                           return std::string(info.param == command::csv_export ? "export" : "import");
                         });

struct outcome {
  const char* name;
  command cmd;
  const char* chosen_name;  // in the dialog's directory
  const char* content;      // written there first unless null
};

std::vector<outcome> outcomes() {
  return {
      {"export_written", command::csv_export, "out.csv", nullptr},
      {"export_cannot_create", command::csv_export, "no-such-folder/out.csv", nullptr},
      {"import_read", command::csv_import, "in.csv", "a,b,c\n"},
      {"import_cannot_open", command::csv_import, "missing.csv", nullptr},
      {"import_malformed", command::csv_import, "in.csv", "a,b,c\nd,e\n"},
  };
}

class command_outcome : public csv_test, public ::testing::WithParamInterface<outcome> {};

TEST_P(command_outcome, NextSaveWritesTheDataFileInTheStartDirectory) {
  const outcome& o = GetParam();
  start_with_rows("k", 2);
  if (o.content) write_chosen(o.chosen_name, o.content);
  {
    file_dialog_answer dialog(chosen_dir(), path_text(chosen(o.chosen_name)));
    trigger(*window, o.cmd);
  }
  EXPECT_TRUE(in_start_directory());
  const file_probe before = probe_data_file();
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1);
  EXPECT_NE(probe_data_file(), before);
  EXPECT_FALSE(std::filesystem::exists(chosen(data_file_name)));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, command_outcome, ::testing::ValuesIn(outcomes()),
                         [](const auto& info) { return std::string(info.param.name); });

// The save dialog does not ask before replacing a file, so the data file
// itself can be chosen, by its name or through a link.
TEST_F(csv_test, ExportOntoTheDataFileIsRefusedAndWritesNothing) {
  start_with_rows("k", 2);
  const file_probe before = probe_data_file();
  std::filesystem::create_symlink(dir.path() / data_file_name, chosen("book.csv"));
  for (const auto& target : {dir.path() / data_file_name, chosen("book.csv")}) {
    boxes.asked.clear();
    export_to(path_text(target));
    ASSERT_EQ(boxes.asked.size(), 1u) << target;
    EXPECT_TRUE(QString::fromStdString(boxes.asked[0].text).contains(QStringLiteral("データファイル「ReZodiz.dat」")))
        << QString::fromStdString(boxes.asked[0].text).toStdString();
    EXPECT_EQ(probe_data_file(), before) << target;
  }
  // Later saves still take the book for their own.
  EXPECT_EQ(run([&] { click(window->add_button); }, {fill_in("t", "i", "p")}), 1);
  EXPECT_EQ(boxes.asked.size(), 1u) << "the save had nothing to say";
  restart({enter_phrase("k")});
  EXPECT_EQ(entry_count, 3);
}

TEST_F(csv_test, ExportOntoTheNameOfAnAbsentDataFileCreatesNothing) {
  start({press_cancel()});
  export_to(path_text(dir.path() / data_file_name));
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_FALSE(probe_data_file().exists);
}

// A data file made elsewhere may hold a line break in a field; the plain
// format has no way to carry it, so the export names the entry instead.
TEST_F(csv_test, ExportOfAFieldWithALineBreakNamesItAndCreatesNoFile) {
  write_data_file("k", {{"a", "b", "c"}, {"t", "i", "two\r\nlines"}});
  start({enter_phrase("k")});
  export_to(path_text(chosen("out.csv")));
  ASSERT_EQ(boxes.asked.size(), 1u);
  const QString& text = QString::fromStdString(boxes.asked[0].text);
  EXPECT_TRUE(text.contains(QStringLiteral("2件目の Passwd の欄"))) << text.toStdString();
  EXPECT_FALSE(std::filesystem::exists(chosen("out.csv")));
}

TEST_F(csv_test, ExportThatCannotWriteShowsKind4AndChangesNothing) {
  start_with_rows("k", 2);
  const file_probe before = probe_data_file();
  for (const auto& target : {chosen("no-such-folder") / "out.csv", chosen_dir()}) {
    boxes.asked.clear();
    export_to(path_text(target));
    ASSERT_EQ(boxes.asked.size(), 1u) << target;
    EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), error_box_text(msg_cannot_create_csv, ""));
  }
  EXPECT_EQ(table_rows(), numbered_rows(2));
  EXPECT_EQ(probe_data_file(), before);
}

}  // namespace
}  // namespace velkora
