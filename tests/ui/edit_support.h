// Helpers for the editing tests: a main window started the way a user starts
// it, in a fresh directory, with every message box recorded and answered,
// and probes of the data file on disk.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "support/rows.h"
#include "support/store_state.h"
#include "support/ui_test_support.h"
#include "ui/delet_data.h"
#include "ui/input_data.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/qt/qt_face.h"

namespace velkora::test {

// What the data file is right now: absent, or its inode and bytes. A save
// renames a new file into place, so an unchanged inode means no write.
struct file_probe {
  bool exists = false;
  ino_t inode = 0;
  std::string bytes;
  bool operator==(const file_probe&) const = default;
};

inline file_probe probe_data_file() {
  file_probe p;
  struct stat st {};
  if (::stat(data_file_name, &st) != 0) return p;
  p.exists = true;
  p.inode = st.st_ino;
  p.bytes = read_file(data_file_name);
  return p;
}

// Writes a data file holding rows under phrase, as an earlier run would
// have, and leaves the process state empty.
inline void write_data_file(const char* phrase, const std::vector<entry_row>& rows) {
  forget_store_state();
  derive_key(phrase);
  replace_all(rows);
  save_data();
  entry_count = 0;
  clear_data_key();
  forget_store_state();
}

// Clicks a dialog button as the mouse does.
inline void click(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Puts text into a widget as an input method commits it, which is how text
// outside the keyboard's reach (an emoji, say) arrives.
inline void commit_text(QWidget* widget, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(widget, &event);
}

// Replaces an edit's text by typing.
inline void retype(QLineEdit* edit, const QString& text) {
  edit->clear();
  type_text(edit, text);
}

// Dialog actions for modal_script.
enum class answer { ok, cancel, close };

inline void give(form& dialog, answer a) {
  if (a == answer::close) return (void)qt_window(dialog).close();
  if (auto* input = dynamic_cast<Tinput_data_form*>(&dialog))
    return click(a == answer::ok ? input->ok_button : input->cancel_button);
  auto* del = dynamic_cast<Tdelet_data_form*>(&dialog);
  ASSERT_NE(del, nullptr) << "not an entry dialog: " << qt_window(dialog).windowTitle().toStdString();
  click(a == answer::ok ? del->ok_button : del->cancel_button);
}

// Types the three texts into the input dialog, then answers it.
inline modal_script::action fill_in(const QString& target, const QString& id, const QString& passwd,
                                    answer a = answer::ok) {
  return [=](form& shown) {
    auto* input = dynamic_cast<Tinput_data_form*>(&shown);
    ASSERT_NE(input, nullptr) << "expected the input dialog";
    retype(input->target_edit, target);
    retype(input->id_edit, id);
    retype(input->passwd_edit, passwd);
    give(shown, a);
  };
}

inline modal_script::action answer_with(answer a) {
  return [a](form& shown) { give(shown, a); };
}

// The pass phrase prompt's labels: asking for the phrase, and for a new one
// a second time.
inline const QString phrase_label = QStringLiteral("パスワードを入力してください");
inline const QString again_label = QStringLiteral("もう一度入力してください");

// What is said when the two entries of a new pass phrase differ, and asked
// before an empty one is taken.
inline const QString phrase_mismatch =
    QStringLiteral("2回入力したパスワードが一致しません。\n新しいパスワードを、はじめから入力してください。");
inline const QString empty_phrase_question = QStringLiteral(
    "パスワードが空です。\n空のパスワードでは、だれでもこのデータを開けます。\n空のパスワードにしますか？");

// Runs the prompt action on a pass phrase prompt that asks for the phrase a
// second time (again) or the first time (first).
inline modal_script::action at_prompt(const QString& label, modal_script::action then) {
  return [label, then](form& shown) {
    auto* prompt = dynamic_cast<Tkey_input_form*>(&shown);
    ASSERT_NE(prompt, nullptr) << "expected the pass phrase prompt";
    EXPECT_EQ(prompt->Label1->text(), label);
    then(shown);
  };
}
inline modal_script::action again(modal_script::action then) { return at_prompt(again_label, std::move(then)); }
inline modal_script::action first(modal_script::action then) { return at_prompt(phrase_label, std::move(then)); }

// A new pass phrase typed twice alike.
inline std::vector<modal_script::action> new_phrase_twice(const QString& phrase) {
  return {first(enter_phrase(phrase)), again(enter_phrase(phrase))};
}

// A main window in a fresh directory, process state as at program start,
// every message box recorded and answered OK unless queued otherwise.
class edit_test : public ::testing::Test {
 protected:
  edit_test() { reset_process_state(); }

  // Runs start-up with the given prompt answers, all of which must be used.
  // A prompt beyond them fails the test and is cancelled, so a loop that
  // keeps asking ends.
  void start(std::vector<modal_script::action> prompts) {
    window = std::make_unique<Tmain_form>();
    const int expected = static_cast<int>(prompts.size());
    prompts.push_back([](form& shown) {
      ADD_FAILURE() << "start-up asked once more than scripted";
      press_cancel()(shown);
    });
    modal_script script(std::move(prompts));
    window->FormCreate();
    EXPECT_GE(script.shown(), expected) << "start-up showed fewer prompts than scripted";
  }

  // Starts with a data file of rows under phrase, unlocked with it.
  void start_with_rows(const char* phrase, int n) {
    write_data_file(phrase, numbered_rows(n));
    start({enter_phrase(phrase)});
    ASSERT_EQ(entry_count, n);
  }

  // Runs a command with the given answers to the forms it shows; returns
  // how many forms it showed.
  template <typename Command>
  int run(Command command, std::vector<modal_script::action> forms) {
    const std::size_t expected = forms.size();
    modal_script script(std::move(forms));
    command();
    EXPECT_TRUE(script.all_used()) << "the command showed fewer forms than scripted";
    EXPECT_LE(static_cast<std::size_t>(script.shown()), expected);
    return script.shown();
  }

  // Ends this run and starts anew with the prompt answers given: the table,
  // key and flags go back to their start values, as in a new process.
  void restart(std::vector<modal_script::action> prompts) {
    window.reset();
    reset_process_state();
    start(std::move(prompts));
  }

  std::vector<QString> box_texts() const {
    std::vector<QString> texts;
    for (const auto& b : boxes.asked) texts.push_back(QString::fromStdString(b.text));
    return texts;
  }

  temp_cwd dir;
  box_answers boxes;
  std::unique_ptr<Tmain_form> window;

 private:
  static void reset_process_state() {
    reset_store();
    show_passwd = 0;
  }
};

}  // namespace velkora::test
