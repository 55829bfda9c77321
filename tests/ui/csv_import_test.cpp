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
  for (const named_path& c :
       {named_path{chosen("missing.csv"), path_text(chosen("missing.csv"))}, named_path{japanese, path_text(japanese)},
        named_path{emoji, path_text(chosen("x?.csv"))}, named_path{chosen_dir(), path_text(chosen_dir())}}) {
    boxes.asked.clear();
    import_from(path_text(c.path));
    ASSERT_EQ(boxes.asked.size(), 1u) << c.path;
    EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), error_box_text(msg_cannot_open, "") + c.shown);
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
      {"one_quoted_field_and_no_more", "a,b,c\n\"x,y\"\nq,r,s\n", 2},
      {"a_quote_joins_no_lines", "a,b,c\nd,\"e\nf\",g\n", 2},
  };
}

class malformed_file : public csv_import, public ::testing::WithParamInterface<malformed> {};

TEST_P(malformed_file, IsRefusedWithTheLineNumberAndChangesNothing) {
  write_chosen("in.csv", GetParam().content);
  import_from(path_text(chosen("in.csv")));
  ASSERT_EQ(boxes.asked.size(), 1u);
  EXPECT_TRUE(QString::fromStdString(boxes.asked[0].text).contains(QStringLiteral("%1行目").arg(GetParam().line)))
      << QString::fromStdString(boxes.asked[0].text).toStdString();
  expect_nothing_changed();
  EXPECT_EQ(read_file(chosen("in.csv")), GetParam().content);
}

INSTANTIATE_TEST_SUITE_P(Files, malformed_file, ::testing::ValuesIn(malformed_files()),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing is replaced before the user has seen how many entries go and
// how many come, and agreed.
struct replace_case {
  const char* name;
  int book_rows;
  std::string file;
  bool agree;
  QString question;
  std::vector<entry_row> rows_after_agreeing;
};

std::string lines_of(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) bytes += "t" + std::to_string(i) + ",i,p\n";
  return bytes;
}

std::vector<entry_row> rows_of(int n) {
  std::vector<entry_row> rows;
  for (int i = 0; i < n; ++i) rows.push_back({"t" + std::to_string(i), "i", "p"});
  return rows;
}

std::vector<replace_case> replace_cases() {
  const std::string header_file = "Target,ID,Passwd\na,b,c\n";
  const std::vector<entry_row> header_rows = {{"Target", "ID", "Passwd"}, {"a", "b", "c"}};
  return {
      {"header_line_over_16_entries_cancelled", 16, header_file, false, replace_question(16, 2), {}},
      {"header_line_over_16_entries_agreed", 16, header_file, true, replace_question(16, 2), header_rows},
      {"into_an_empty_book", 0, lines_of(3), true, replace_question(0, 3), rows_of(3)},
      {"empty_file_cancelled", 2, "", false, replace_question(2, 0), {}},
      {"empty_file_agreed", 2, "", true, replace_question(2, 0), {}},
      {"over_100_lines_cancelled", 2, lines_of(150), false, replace_question(2, 100, 50), {}},
      {"over_100_lines_agreed", 2, lines_of(150), true, replace_question(2, 100, 50), rows_of(100)},
  };
}

class replace_question_asked : public csv_test, public ::testing::WithParamInterface<replace_case> {};

TEST_P(replace_question_asked, BeforeTheBookIsReplaced) {
  const replace_case& c = GetParam();
  start_with_rows("k", c.book_rows);
  const file_probe before = probe_data_file();
  write_chosen("in.csv", c.file);
  boxes.then_answer(c.agree);
  import_from(path_text(chosen("in.csv")));
  ASSERT_FALSE(boxes.asked.empty());
  EXPECT_EQ(boxes.asked[0].kind, box_kind::ok_cancel_risky) << "Enter keeps the book";
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].text), c.question);
  EXPECT_EQ(QString::fromStdString(boxes.asked[0].caption), QStringLiteral("CSV入力"));
  if (c.agree) {
    EXPECT_EQ(table_rows(), c.rows_after_agreeing);
    EXPECT_NE(probe_data_file(), before);
  } else {
    EXPECT_EQ(boxes.asked.size(), 1u) << "nothing more to say";
    EXPECT_EQ(table_rows(), numbered_rows(c.book_rows));
    EXPECT_EQ(probe_data_file(), before);
  }
  EXPECT_TRUE(in_start_directory());
  restart({enter_phrase("k")});
  EXPECT_EQ(table_rows(), c.agree ? c.rows_after_agreeing : numbered_rows(c.book_rows));
}

INSTANTIATE_TEST_SUITE_P(Answers, replace_question_asked, ::testing::ValuesIn(replace_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(csv_import, Over100RowsImportsTheFirst100AndSaysHowManyWereLeftOut) {
  std::string bytes;
  for (int i = 0; i < 150; ++i) bytes += "t" + std::to_string(i) + ",i,p\n";
  write_chosen("in.csv", bytes);
  import_from(path_text(chosen("in.csv")));
  ASSERT_EQ(entry_count, 100);
  EXPECT_EQ(row_of(99).target, "t99");
  ASSERT_EQ(boxes.asked.size(), 2u) << "the question, then what was left out";
  EXPECT_TRUE(QString::fromStdString(boxes.asked[1].text).contains(QStringLiteral("50件")))
      << QString::fromStdString(boxes.asked[1].text).toStdString();
  restart({enter_phrase("k")});
  EXPECT_EQ(entry_count, 100) << "the first 100 were saved";
}

TEST_F(csv_import, EmptyFileEmptiesTheListAndSavesIt) {
  write_chosen("in.csv", "");
  import_from(path_text(chosen("in.csv")));
  EXPECT_EQ(entry_count, 0);
  EXPECT_EQ(grid_column(0), std::vector<QString>{QString()});
  EXPECT_EQ(box_texts(), std::vector<QString>{replace_question(2, 0)});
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

// The same entries in the files other programs write: UTF-8 with or
// without a byte-order mark, and CP932 as Windows writes it.
struct same_text {
  const char* name;
  std::string bytes;
};

// 銀行,user,"パスワード" / メール,表示,予約十 in UTF-8, and a password of
// 20 kanji (60 bytes in UTF-8, 40 in CP932), stored whole.
const std::string utf8_lines =
    "\xe9\x8a\x80\xe8\xa1\x8c,user,\"\xe3\x83\x91\xe3\x82\xb9\xe3\x83\xaf\xe3\x83\xbc\xe3\x83\x89\"\n"
    "\xe3\x83\xa1\xe3\x83\xbc\xe3\x83\xab,\xe8\xa1\xa8\xe7\xa4\xba,\xe4\xba\x88\xe7\xb4\x84\xe5\x8d\x81\n";

std::string twenty(const std::string& character) {
  std::string out;
  for (int i = 0; i < 20; ++i) out += character;
  return out;
}
const std::string kanji_utf8 = "\xe6\xbc\xa2", kanji_cp932 = "\x8a\xbf";  // 漢

std::vector<same_text> same_texts() {
  const std::string long_line = "long,i," + twenty(kanji_utf8) + "\n";
  return {
      {"utf8", utf8_lines + long_line},
      {"utf8_with_byte_order_mark", "\xef\xbb\xbf" + utf8_lines + long_line},
      {"cp932",
       "\x8b\xe2\x8d\x73,user,\"\x83\x70\x83\x58\x83\x8f\x81\x5b\x83\x68\"\r\n"
       "\x83\x81\x81\x5b\x83\x8b,\x95\x5c\x8e\xa6,\x97\x5c\x96\xf1\x8f\x5c\r\n"
       "long,i," +
           twenty(kanji_cp932) + "\r\n"},
  };
}

class same_entries : public csv_import, public ::testing::WithParamInterface<same_text> {};

TEST_P(same_entries, ImportAsTheSameCp932Entries) {
  write_chosen("in.csv", GetParam().bytes);
  import_from(path_text(chosen("in.csv")));
  EXPECT_EQ(box_texts(), std::vector<QString>{replace_question(2, 3)});
  const std::vector<entry_row> expected = {
      {cp932(QStringLiteral("銀行")), "user", cp932(QStringLiteral("\"パスワード\""))},
      {cp932(QStringLiteral("メール")), cp932(QStringLiteral("表示")), cp932(QStringLiteral("予約十"))},
      {"long", "i", twenty(kanji_cp932)},
  };
  EXPECT_EQ(table_rows(), expected);
  EXPECT_EQ(grid_column(0), (std::vector<QString>{"銀行", "メール", "long"}));
  restart({enter_phrase("k")});
  EXPECT_EQ(table_rows(), expected) << "saved as CP932";
}

INSTANTIATE_TEST_SUITE_P(Files, same_entries, ::testing::ValuesIn(same_texts()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(csv_import, Utf8FileWithTextCp932CannotHoldIsRefusedNamingLineAndField) {
  const std::string bytes = utf8_lines + "x,y,pass\xf0\x9f\x98\x80\n";  // 😀 on line 3
  write_chosen("in.csv", bytes);
  import_from(path_text(chosen("in.csv")));
  EXPECT_EQ(box_texts(), std::vector<QString>{QString::fromUtf8(
                             "UTF-8 のCSVファイルの3行目、Passwd の欄の「\xf0\x9f\x98\x80」(U+1F600) は "
                             "Shift-JIS (CP932) で表せないため、受け付けられません。その文字を取り除いてください。\n"
                             "取り込みを中止しました。データは変更されていません。")});
  expect_nothing_changed();
  EXPECT_EQ(read_file(chosen("in.csv")), bytes);
}

// After a start-up that accepted no pass phrase, the import asks for one
// before anything changes.
class import_without_phrase : public csv_test {
 protected:
  void SetUp() override {
    start({press_cancel()});
    ASSERT_FALSE(data_key_confirmed());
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
  // A new book: its phrase is typed a second time.
  import_from(path_text(chosen("in.csv")), {first(check_then_enter), again(enter_phrase("chosen"))});
  EXPECT_EQ(box_texts(), std::vector<QString>{replace_question(0, 1)});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"a", "b", "c"}}));
  restart({enter_phrase("chosen")});
  EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"a", "b", "c"}}));
}

TEST_F(import_without_phrase, MalformedFileAsksForNoPhrase) {
  write_chosen("bad.csv", "a,b\n");
  import_from(path_text(chosen("bad.csv")), {});
  EXPECT_EQ(boxes.asked.size(), 1u);
  EXPECT_FALSE(data_key_confirmed());
}

}  // namespace
}  // namespace velkora
