// Helpers for the CSV command tests: the editing tests' main window in a
// fresh directory, plus a file dialog stand-in that wanders off to another
// directory, as a real dialog may, before it answers.
#pragma once

#include <QFile>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "edit_support.h"
#include "store/messages.h"
#include "ui/platform/text.h"
#include "ui/qt/qt_face.h"

namespace velkora::test {

// While it lives, each file dialog makes moves_to current and returns
// answer (empty: the user cancelled).
class file_dialog_answer {
 public:
  file_dialog_answer(std::filesystem::path moves_to, QString answer) {
    old_ = set_file_dialog_stand_in([this, moves_to, answer](file_dialog_kind kind) {
      asked.push_back(kind);
      std::filesystem::current_path(moves_to);
      return QFile::encodeName(answer).toStdString();
    });
  }
  ~file_dialog_answer() { set_file_dialog_stand_in(std::move(old_)); }
  file_dialog_answer(const file_dialog_answer&) = delete;
  file_dialog_answer& operator=(const file_dialog_answer&) = delete;

  std::vector<file_dialog_kind> asked;

 private:
  file_dialog_stand_in old_;
};

// What the message box shows for show_error(kind, detail).
inline QString error_box_text(int kind, const std::string& detail) {
  return QString::fromStdString(from_cp932(compose_error(kind, detail)));
}

// The question 「CSV入力」 asks before it replaces the book's entries with
// the file's (the file's first 100 when it holds more).
inline QString replace_question(int in_book, int from_file, int left_out = 0) {
  if (left_out > 0)
    return QStringLiteral(
               "現在のデータ%1件を、CSVファイルの先頭%2件ですべて置き換えます（残りの%3件は取り込みません）。\n"
               "よろしいですか？")
        .arg(in_book)
        .arg(from_file)
        .arg(left_out);
  return QStringLiteral("現在のデータ%1件を、CSVファイルの%2件ですべて置き換えます。\nよろしいですか？")
      .arg(in_book)
      .arg(from_file);
}

class csv_test : public edit_test {
 protected:
  csv_test() { std::filesystem::create_directory(chosen_dir()); }

  // Where the file dialogs take the current directory.
  std::filesystem::path chosen_dir() const { return dir.path() / "chosen"; }
  std::filesystem::path chosen(const std::string& name) const { return chosen_dir() / name; }
  static QString path_text(const std::filesystem::path& p) { return QString::fromStdString(p.string()); }

  void write_chosen(const std::string& name, const std::string& bytes) const { write_file(chosen(name), bytes); }

  // Runs a command whose dialog picks path, answering any forms it shows.
  void export_to(const QString& path, std::vector<modal_script::action> forms = {}) {
    file_dialog_answer dialog(chosen_dir(), path);
    run([this] { window->CSVE1Click(); }, std::move(forms));
    EXPECT_EQ(dialog.asked, std::vector<file_dialog_kind>{file_dialog_kind::save});
  }
  void import_from(const QString& path, std::vector<modal_script::action> forms = {}) {
    file_dialog_answer dialog(chosen_dir(), path);
    run([this] { window->CSVI1Click(); }, std::move(forms));
    EXPECT_EQ(dialog.asked, std::vector<file_dialog_kind>{file_dialog_kind::open});
  }

  bool in_start_directory() const { return std::filesystem::equivalent(std::filesystem::current_path(), dir.path()); }

  std::vector<QString> grid_column(int col) const {
    std::vector<QString> texts;
    for (int r = 1; r < window->passwd_grid->row_count(); ++r) texts.push_back(window->passwd_grid->cell(col, r));
    return texts;
  }
};

}  // namespace velkora::test
