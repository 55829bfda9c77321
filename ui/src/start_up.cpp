// Start-up of the main window: the unlock loop and the pass phrase prompt.
#include <optional>
#include <string>
#include <vector>

#include "lock.h"
#include "new_pass_phrase.h"
#include "store/book_format.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "store/strong_file.h"
#include "store/sync_conflicts.h"
#include "store/unlock.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/new_book_format.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

// The typed pass phrase in CP932, wiped when it goes.
struct typed_phrase {
  std::string bytes;
  ~typed_phrase() { wipe_text(bytes); }
};

const char* busy_text() {
  return "データファイルを別のVelkoraが使用中のため、開けませんでした。"
         "少し待ってから、もう一度パスワードを入力してください。";
}

const char* other_build_text() {
  return "このデータファイルは別のプログラムで作られています。"
         "このパスワードに変えると、そのプログラムでは開けなくなります。変更しますか？";
}

const char* classic_beside_text() {
  return "このフォルダには、開いた強い形式のデータファイル「ReZodiz.vkb」のほかに、"
         "従来の形式のデータファイル「ReZodiz.dat」もあります。"
         "別のプログラム（フォルダを共有する別のパソコンのものなど）が作ったのかもしれません。"
         "どちらのファイルもそのままにしてあります。";
}

const char* key_failed_text() {
  return "新しいパスワードの鍵を作れませんでした（メモリか乱数が足りません）。パスワードは変わっていません。";
}

const char* conflict_copies_text() {
  return "データファイルと同じフォルダに、同期ソフトが残したとみられるデータファイルのコピーがあります。"
         "別のパソコンで行った変更は、コピーのほうにだけ入っているかもしれません。"
         "どちらのファイルもそのままにしてあります:";
}

// Said at every start that opens the strong book: another build, perhaps on
// another PC sharing the folder, may have made the classic one since.
void report_classic_beside(books_here found) {
  if (found.strong && found.classic) ShowMessage(classic_beside_text());
}

// Two short lines over the prompt's own label.
const char* new_book_note() { return "データファイルがないので、\nこのフォルダに新しく作ります。"; }
const char* locked_note() { return "ロックしました。\nキャンセルすると終了します。"; }
const char* wrong_phrase_note() { return "パスワードが違います。\n入力し直してください。"; }

bool no_book_here() {
  const books_here found = find_books_here();
  return !found.classic && !found.strong;
}

// A sync client's copy beside the book may hold changes made on another PC.
// Said once, after the unlock, when the user first sees the list and can
// tell what is missing; neither file is touched.
void report_conflict_copies() {
  const std::vector<std::string> copies = sync_conflict_copies();
  if (copies.empty()) return;
  std::string text = conflict_copies_text();
  for (const std::string& name : copies) text += "\n" + name;
  ShowMessage(text);
}

}  // namespace

bool ready_to_save() {
  return (book_key_confirmed() || unlock_loop(unlock_moment::before_save)) && new_book_key_confirmed();
}

void Tmain_form::FormCreate() {
  clear_data_key();
  entry_count = 0;
  const books_here found = find_books_here();
  // A new book is strong unless its first save is told otherwise.
  const bool new_book = !found.classic && !found.strong;
  set_open_book_format(new_book && strong_format_offered_to_new_books() ? book_format::strong : format_to_open(found));
  unlock_loop(unlock_moment::start_up);
  // After the prompt: the program builds the grid only once that is shown.
  for (int col = 0; col < 3; ++col) set_cell(*passwd_grid, col, 0, std::string_view(column_titles[col]));
  show_data();
  report_classic_beside(found);
  report_conflict_copies();
  watch_for_lock();
}

bool unlock_loop(unlock_moment moment) {
  note_key_typed_once();
  const char* note = moment == unlock_moment::after_lock ? locked_note() : no_book_here() ? new_book_note() : "";
  for (;;) {
    typed_phrase typed;
    const int answer = prompt_pass_phrase(main_form, typed.bytes, false, note);
    if (answer == mr_cancel) return false;
    if (answer != mr_ok && moment != unlock_moment::start_up) return false;
    // Closing the prompt at start-up tries the key in hand again.
    const int loaded = answer == mr_ok ? unlock_data(typed.bytes) : load_data();
    if (last_load_found_busy()) {
      ShowMessage(busy_text());
      continue;
    }
    if (loaded == load_wrong_phrase) {
      if (answer == mr_ok) note = wrong_phrase_note();
      continue;
    }
    if (moment != unlock_moment::start_up && loaded == load_loaded) show_data();
    return book_key_confirmed();
  }
}

int ask_pass_phrase() {
  typed_phrase typed;
  const int result = ask_new_pass_phrase(typed.bytes);
  if (result != mr_ok) return result;
  if (open_book_format() == book_format::strong) {
    if (!new_strong_key(typed.bytes)) {  // a new salt with every new phrase
      ShowMessage(key_failed_text());
      return mr_cancel;
    }
    note_key_typed_twice();
    return result;
  }
  // The book's own build must still derive the same key from it.
  if (!book_key_constants_known_for(typed.bytes) && !MessageBox(other_build_text(), "Caution!", question::risky))
    return mr_cancel;
  derive_key(typed.bytes, book_key_constants());
  note_key_typed_twice();
  return result;
}

}  // namespace velkora
