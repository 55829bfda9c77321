// What is stored is given back exactly as it was typed or imported: a field
// over 40 bytes in CP932, or a character CP932 would give back as another,
// is refused with a message naming the field (and the line of a file),
// through the entry dialog and the CSV import alike. The pass phrase prompt
// keeps the bytes it always gave.
#include <QLineEdit>
#include <tuple>

#include "csv_support.h"
#include "support/look_alikes.h"
#include "ui/key_input.h"

namespace velkora {
namespace {

using namespace velkora::test;

const QString kanji = QStringLiteral("表");  // two bytes in CP932

struct length_case {
  const char* name;
  QString text;
  bool taken;
};

void PrintTo(const length_case& c, std::ostream* os) { *os << c.name; }

std::vector<length_case> length_cases() {
  const QString a(1, QLatin1Char('a'));
  return {
      {"39_bytes_ending_in_a_double_byte_character", a.repeated(37) + kanji, true},
      {"40_bytes_ending_in_a_double_byte_character", a.repeated(38) + kanji, true},
      {"41_bytes_a_double_byte_character_across_the_limit", a.repeated(39) + kanji, false},
      {"20_double_byte_characters", kanji.repeated(20), true},
      {"21_double_byte_characters", kanji.repeated(21), false},
      {"41_single_bytes", a.repeated(41), false},
  };
}

QString title(int field) { return QString::fromLatin1(column_titles[field]); }

const QString length_limit =
    QStringLiteral("保存できるのは Shift-JIS (CP932) で40バイト（半角40文字、全角20文字）までです。");
const QString import_stopped = QStringLiteral("\n取り込みを中止しました。データは変更されていません。");

QString refusal_of(const look_alike& l) {
  return QStringLiteral(
             "「%1」(%2) は Shift-JIS (CP932) で保存すると別の文字に変わるため、受け付けられません。"
             "代わりに「%3」(%4) を使ってください。")
      .arg(QString::fromStdString(l.typed), l.typed_code, QString::fromStdString(l.instead), l.instead_code);
}

// The three texts a row is given, with text in field.
std::vector<QString> texts_with(int field, const QString& text) {
  std::vector<QString> texts = {"t", "i", "p"};
  texts[static_cast<std::size_t>(field)] = text;
  return texts;
}

entry_row cp932_row(const std::vector<QString>& texts) { return {cp932(texts[0]), cp932(texts[1]), cp932(texts[2])}; }

// A book of one entry; the add dialog is filled in and confirmed, then
// cancelled when it stays open.
class entry_dialog : public edit_test {
 protected:
  void SetUp() override {
    start_with_rows("k", 1);
    before = probe_data_file();
  }

  // True when OK closed the dialog.
  bool add(const std::vector<QString>& texts) {
    bool closed = false;
    run([&] { click(window->add_button); }, {[&](form& shown) {
          auto& d = dynamic_cast<Tinput_data_form&>(shown);
          QLineEdit* const edits[] = {d.target_edit, d.id_edit, d.passwd_edit};
          for (int i = 0; i < 3; ++i) retype(edits[i], texts[static_cast<std::size_t>(i)]);
          click(d.ok_button);
          closed = d.modal_result() == mr_ok;
          if (!closed) give(shown, answer::cancel);
        }});
    return closed;
  }

  void expect_stored(const std::vector<QString>& texts) {
    EXPECT_TRUE(boxes.asked.empty());
    EXPECT_EQ(table_rows(), (std::vector<entry_row>{numbered_rows(1)[0], cp932_row(texts)}));
    restart({enter_phrase("k")});
    EXPECT_EQ(row_of(1), cp932_row(texts)) << "saved as typed";
  }

  void expect_refused(const QString& message) {
    EXPECT_EQ(box_texts(), std::vector<QString>{message});
    EXPECT_EQ(table_rows(), numbered_rows(1));
    EXPECT_EQ(probe_data_file(), before);
  }

  file_probe before;
};

class dialog_length : public entry_dialog, public ::testing::WithParamInterface<std::tuple<length_case, int>> {};

TEST_P(dialog_length, TakesFortyBytesWholeAndRefusesMoreNamingTheField) {
  const auto& [c, field] = GetParam();
  const std::vector<QString> texts = texts_with(field, c.text);
  const bool closed = add(texts);
  EXPECT_EQ(closed, c.taken);
  if (c.taken) return expect_stored(texts);
  expect_refused(title(field) + QStringLiteral(" の欄が長すぎます。") + length_limit);
}

std::string length_name(const ::testing::TestParamInfo<std::tuple<length_case, int>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + column_titles[std::get<1>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Lengths, dialog_length,
                         ::testing::Combine(::testing::ValuesIn(length_cases()), ::testing::Range(0, 3)), length_name);

class dialog_look_alike : public entry_dialog, public ::testing::WithParamInterface<look_alike> {};

TEST_P(dialog_look_alike, IsRefusedNamingTheCharacterToUseAndThatOneIsStored) {
  const look_alike& l = GetParam();
  EXPECT_FALSE(add(texts_with(2, "ab" + QString::fromStdString(l.typed) + "cd")));
  expect_refused(QStringLiteral("Passwd の欄の") + refusal_of(l));
  boxes.asked.clear();
  EXPECT_TRUE(add(texts_with(2, "ab" + QString::fromStdString(l.instead) + "cd")));
  EXPECT_EQ(row_of(1).passwd, "ab" + l.instead_bytes + "cd");
}

INSTANTIATE_TEST_SUITE_P(Pairs, dialog_look_alike, ::testing::ValuesIn(look_alikes()),
                         [](const auto& info) { return std::string(info.param.name); });

// The prompt gives the bytes glibc's CP932 maps the character to: 〜 typed
// on Linux opens a book whose phrase was typed as ～ on Windows.
class prompt_look_alike : public ::testing::TestWithParam<look_alike> {};

TEST_P(prompt_look_alike, KeepsTheMappingItAlwaysHad) {
  const look_alike& l = GetParam();
  for (const auto& [typed, bytes] : {std::pair{l.typed, l.typed_bytes}, std::pair{l.instead, l.instead_bytes}}) {
    box_answers boxes;
    Tkey_input_form prompt(nullptr);
    modal_script script({enter_phrase("ab" + QString::fromStdString(typed) + "cd")});
    EXPECT_EQ(prompt.show_modal(), mr_ok);
    EXPECT_EQ(prompt.accepted_phrase(), "ab" + bytes + "cd");
    EXPECT_TRUE(boxes.asked.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, prompt_look_alike, ::testing::ValuesIn(look_alikes()),
                         [](const auto& info) { return std::string(info.param.name); });

// A book of two entries; the file is imported with the lines x,y,z, the
// line given and q,r,s.
class import_file : public csv_test {
 protected:
  void SetUp() override {
    start_with_rows("k", 2);
    before = probe_data_file();
  }

  void import_line(const std::string& head, const std::string& line) {
    write_chosen("in.csv", head + "x,y,z\r\n" + line + "\r\nq,r,s\r\n");
    import_from(path_text(chosen("in.csv")));
  }

  // Only the question before the book is replaced.
  void expect_imported(const entry_row& second) {
    EXPECT_EQ(box_texts(), std::vector<QString>{replace_question(2, 3)});
    EXPECT_EQ(table_rows(), (std::vector<entry_row>{{"x", "y", "z"}, second, {"q", "r", "s"}}));
  }

  void expect_refused(const QString& message) {
    EXPECT_EQ(box_texts(), std::vector<QString>{message});
    EXPECT_EQ(table_rows(), numbered_rows(2));
    EXPECT_EQ(probe_data_file(), before);
  }

  file_probe before;
};

enum class encoding { cp932, utf8 };

class import_length : public import_file,
                      public ::testing::WithParamInterface<std::tuple<length_case, int, encoding>> {};

// A UTF-8 file is measured once converted: 表 is three bytes there, two in
// CP932.
TEST_P(import_length, TakesFortyBytesWholeAndRefusesMoreNamingLineAndField) {
  const auto& [c, field, enc] = GetParam();
  const std::vector<QString> texts = texts_with(field, c.text);
  if (enc == encoding::cp932)
    import_line("", cp932(texts[0]) + "," + cp932(texts[1]) + "," + cp932(texts[2]));
  else
    import_line("\xef\xbb\xbf", (texts[0] + "," + texts[1] + "," + texts[2]).toStdString());
  if (c.taken) return expect_imported(cp932_row(texts));
  expect_refused(QStringLiteral("CSVファイルの2行目、%1 の欄が長すぎます。").arg(title(field)) + length_limit +
                 import_stopped);
}

std::string import_length_name(const ::testing::TestParamInfo<std::tuple<length_case, int, encoding>>& info) {
  return std::string(std::get<0>(info.param).name) + "_" + column_titles[std::get<1>(info.param)] +
         (std::get<2>(info.param) == encoding::cp932 ? "_cp932" : "_utf8");
}

INSTANTIATE_TEST_SUITE_P(Lengths, import_length,
                         ::testing::Combine(::testing::ValuesIn(length_cases()), ::testing::Range(0, 3),
                                            ::testing::Values(encoding::cp932, encoding::utf8)),
                         import_length_name);

class import_look_alike : public import_file, public ::testing::WithParamInterface<look_alike> {};

// Only a UTF-8 file can hold the character: in a CP932 file its bytes are
// the look-alike's.
TEST_P(import_look_alike, IsRefusedNamingLineFieldAndTheCharacterToUse) {
  const look_alike& l = GetParam();
  import_line("\xef\xbb\xbf", "t,i,ab" + l.typed + "cd");
  expect_refused(QStringLiteral("UTF-8 のCSVファイルの2行目、Passwd の欄の") + refusal_of(l) + import_stopped);
  boxes.asked.clear();
  import_line("\xef\xbb\xbf", "t,i,ab" + l.instead + "cd");
  expect_imported({"t", "i", "ab" + l.instead_bytes + "cd"});
}

INSTANTIATE_TEST_SUITE_P(Pairs, import_look_alike, ::testing::ValuesIn(look_alikes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velkora
