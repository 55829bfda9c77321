// The CSV import command: files it refuses, leaving table and data file as
// they were, and files it takes, replacing the table and saving it.
#include <QAction>

#include "csv_support.h"

namespace velkora {
namespace {

using namespace velkora::test;

// Started with entries 0 and 1 under "k"; before is the data file then.
class csv_import : public csv_test {
 protected:
  void SetUp() override {
    start_with_rows("k", 2);
    before = probe_data_file();
  }

  void expect_nothing_changed() {
    EXPECT_EQ(table_rows(), numbered_rows(2));
    EXPECT_EQ(grid_column(0), (std::vector<QString>{"target-0", "target-1"}));
    EXPECT_EQ(probe_data_file(), before);
  }

  file_probe before;
};

TEST_F(csv_import, FileThatCannotBeOpenedShowsKind2WithItsPath) {
  struct named_path {
    std::filesystem::path path;
    QString shown;  // the detail as the box shows it
  };
  const auto japanese = chosen_dir() / "日本語" / "無い.csv";
  const auto emoji = chosen_dir() / "x😀.csv";
  for (const named_path& c : {named_path{chosen("missing.csv"), path_text(chosen("missing.csv"))},
                              named_path{japanese, path_text(japanese)},
                              named_path{emoji, path_text(chosen("x?.csv"))},
                              named_path{chosen_dir(), path_text(chosen_dir())}}) {
    boxes.asked.clear();
    import_from(path_text(c.path));
    ASSERT_EQ(boxes.asked.size(), 1u) << c.path;
    EXPECT_EQ(boxes.asked[0].text, error_box_text(msg_cannot_open, "") + c.shown);
  }
  expect_nothing_changed();
}

struct malformed {
  const char* name;
  const char* content;
  int line;  // named in the message
};

std::vector<malformed> malformed_files() {
  return {
      {"too_few_fields_in_the_middle", "a,b,c\nd,e,f\ng,h\nj,k,l\n", 3},
      {"empty_line_in_the_middle", "a,b,c\n\nd,e,f\n", 2},
      {"unterminated_quote", "a,b,c\n\"x,y,z\nq,r,s\n", 2},
      {"after_a_quoted_line_break", "\"two\nlines\",b,c\n\"q\"x,y,z\n", 3},
  };
}

class malformed_file : public csv_import, public ::testing::WithParamInterface<malformed> {};

TEST_P(malformed_file, IsRefusedWithTheLineNumberAndChangesNothing) {
  write_chosen("in.csv", GetParam().content);
  import_from(path_text(chosen("in.csv")));
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_TRUE(boxes.asked[0].text.contains(QStringLiteral("%1行目").arg(GetParam().line)))
      << boxes.asked[0].text.toStdString();
  expect_nothing_changed();
  EXPECT_EQ(file_bytes(chosen("in.csv")), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Files, malformed_file, ::testing::ValuesIn(malformed_files()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(csv_import, Over100RowsImportsTheFirst100AndSaysHowManyWereLeftOut) {
  std::string bytes;
  for (int i = 0; i < 150; ++i) bytes += "t" + std::to_string(i) + ",i,p\n";
  write_chosen("in.csv", bytes);
  import_from(path_text(chosen("in.csv")));
  ASSERT_EQ(entry_count, 100);
  EXPECT_EQ(row_of(99).target, "t99");
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_TRUE(boxes.asked[0].text.contains(QStringLiteral("50件"))) << boxes.asked[0].text.toStdString();
  restart({enter_phrase("k")});
  EXPECT_EQ(entry_count, 100) << "the first 100 were saved";
}

TEST_F(csv_import, EmptyFileEmptiesTheListAndSavesIt) {
  write_chosen("in.csv", "");
  import_from(path_text(chosen("in.csv")));
  EXPECT_EQ(entry_count, 0);
  EXPECT_EQ(grid_column(0), std::vector<QString>{QString()});
  EXPECT_TRUE(boxes.asked.empty());
  EXPECT_NE(probe_data_file(), before);
  restart({enter_phrase("k")});
  EXPECT_EQ(entry_count, 0);
  EXPECT_EQ(last_load_status(), data_file_status::loaded);
}

TEST_F(csv_import, WindowsFileWithJapaneseLeavesNoCarriageReturn) {
  const QString lines[][3] = {{"日本語", "ユーザー", "パス"}, {"ソフト", "表示", "能力"}};
  std::string bytes;
  std::vector<entry_row> expected;
  for (const auto& l : lines) {
    bytes += cp932(l[0]) + "," + cp932(l[1]) + "," + cp932(l[2]) + "\r\n";
    expected.push_back({cp932(l[0]), cp932(l[1]), cp932(l[2])});
  }
  write_chosen("windows.csv", bytes);
  import_from(path_text(chosen("windows.csv")));
  EXPECT_EQ(table_rows(), expected);
  EXPECT_EQ(grid_column(1), (std::vector<QString>{lines[0][1], lines[1][1]}));
  window->Show1->trigger();
  EXPECT_EQ(grid_column(2), (std::vector<QString>{lines[0][2], lines[1][2]}));
}

// After a start-up that accepted no pass phrase, the import asks for one
// before anything changes.
class import_without_phrase : public csv_test {
 protected:
  void SetUp() override {
    start({press_cancel()});
    ASSERT_FALSE(pass_phrase_confirmed);
    write_chosen("in.csv", "a,b,c\n");
  }
};

TEST_F(import_without_phrase, RefusedPromptChangesNothing) {
  for (auto refuse : {press_cancel(), close_window()}) {
    import_from(path_text(chosen("in.csv")), {refuse});
    EXPECT_EQ(entry_count, 0);
    EXPECT_FALSE(probe_data_file().exists);
  }
}

TEST_F(import_without_phrase, ImportIsSavedUnderThePhraseTypedThen) {
  auto check_then_enter = [this](form& prompt) {
    EXPECT_EQ(entry_count, 0) << "asked before the table changes";
    EXPECT_TRUE(in_start_directory());
    enter_phrase("chosen")(prompt);
  };
  import_from(path_text(chosen("in.csv")), {check_then_enter});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"a", "b", "c"}}));
  restart({enter_phrase("chosen")});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"a", "b", "c"}}));
}

TEST_F(import_without_phrase, MalformedFileAsksForNoPhrase) {
  write_chosen("bad.csv", "a,b\n");
  import_from(path_text(chosen("bad.csv")), {});
  EXPECT_EQ(boxes.asked.size(), 1u);
  EXPECT_FALSE(pass_phrase_confirmed);
}

}  // namespace
}  // namespace velkora
