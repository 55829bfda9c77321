#include "ui/convert_book.h"

#include <initializer_list>
#include <optional>
#include <string>

#include "new_pass_phrase.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "store/strong_file.h"
#include "ui/entry_rule.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/modal.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

constexpr const char* formats_text[] = {
    "従来の形式（ReZodiz.dat）: ほかのビルドでも開けますが、盗まれると推測で開かれやすい形式です。",
    "強い形式（ReZodiz.vkb）: 推測に強く、書き換えも見つけます。この版からのVelkoraでだけ開けます。",
};

constexpr const char* lines_to_strong[] = {
    "いまのデータファイルは従来の形式です。",
    formats_text[0],
    formats_text[1],
    "強い形式にすると、ほかのビルド（フォルダを共有する別のパソコンのものも）はデータを見つけられず、",
    "空のデータで始めます。",
    "「削除して変換」は、変換のあと ReZodiz.dat と、このプログラムが作ったその控え（.bak）を削除します。",
    "ほかの場所にあるコピーや、ディスクの空き領域に残った内容は消えないことがあります。",
};

constexpr const char* lines_to_classic[] = {
    "いまのデータファイルは強い形式です。",
    formats_text[0],
    formats_text[1],
    "従来の形式に戻すと ReZodiz.dat に保存し、ReZodiz.vkb は削除します。",
    "盗まれたデータファイルは、推測で開かれやすくなります。",
};

constexpr int line_height = 20, width = 640;

const char* mismatch_text() { return "パスワードが違います。データファイルは変換していません。"; }

const char* not_converted_text() { return "変換できませんでした。データファイルは元の形式のままです。"; }

}  // namespace

Tconvert_form::Tconvert_form(widget* owner, book_format from) : form(owner), remove_button(nullptr) {
  const bool to_strong = from == book_format::classic;
  int top = 12;
  auto add_lines = [&](auto& texts) {
    for (const char* text : texts) {
      lines.push_back(make_label(this, text, 8, top));
      top += line_height;
    }
  };
  if (to_strong)
    add_lines(lines_to_strong);
  else
    add_lines(lines_to_classic);
  top += 12;
  cancel_button =
      make_button(this, "やめとく", {width - 24 - 150, top, 150, 25}, [this] { set_modal_result(mr_cancel); });
  if (to_strong) {
    remove_button = make_button(this, "削除して変換", {8, top, 150, 25}, [this] {
      chosen_ = conversion::to_strong_removing_classic;
      set_modal_result(mr_ok);
    });
  }
  convert_button = make_button(this, to_strong ? "変換だけする" : "従来の形式に戻す",
                               {to_strong ? 166 : 8, top, 150, 25}, [this, to_strong] {
                                 chosen_ = to_strong ? conversion::to_strong : conversion::to_classic;
                                 set_modal_result(mr_ok);
                               });
  set_caption("データファイルの形式");
  set_outer_size(width, top + 25 + 52);
  if (remove_button)
    set_tab_order({cancel_button, remove_button, convert_button});
  else
    set_tab_order({cancel_button, convert_button});
  set_cancel_button(*cancel_button);
  set_focus(*cancel_button);
}

namespace {

// The pass phrase once more, as the open book's prompt makes it; nothing
// when the prompt was left or the phrase is not the book's (said).
std::optional<std::string> phrase_again() {
  std::string typed;
  if (prompt_pass_phrase(main_form, typed) != mr_ok) return std::nullopt;
  if (gives_book_key(typed)) return typed;
  wipe_text(typed);
  ShowMessage(mismatch_text());
  return std::nullopt;
}

// Saves the book just moved into the other format; on failure moves it back.
bool saved_as(book_format to) {
  save_data();
  if (last_load_status() == data_file_status::loaded) return true;
  std::string unused;
  move_table_to(to == book_format::strong ? book_format::classic : book_format::strong, unused);
  ShowMessage(not_converted_text());
  return false;
}

void to_strong(bool remove_classic) {
  std::optional<std::string> cp932 = phrase_again();
  if (!cp932) return;
  std::string utf8 = from_cp932(*cp932);
  std::optional<std::string> phrase = strong_phrase_bytes(utf8);
  wipe_text(utf8);
  wipe_text(*cp932);
  std::string unused;
  if (!phrase || !move_table_to(book_format::strong, unused)) return;  // a classic entry always fits
  forget_book_file();
  const bool keyed = new_strong_key(*phrase);  // a salt of the book's own
  wipe_text(*phrase);
  if (!keyed) {
    move_table_to(book_format::classic, unused);
    return ShowMessage(not_converted_text());
  }
  if (!saved_as(book_format::strong)) return;
  if (remove_classic && !remove_book(book_format::classic, true))
    return ShowMessage("強い形式に変換しましたが、ReZodiz.dat かその控えを削除できませんでした。");
  ShowMessage("強い形式（ReZodiz.vkb）に変換しました。");
}

void to_classic() {
  std::string refusal;
  std::optional<std::vector<entry_row>> fit = rows_for(book_format::classic, refusal);
  if (!fit) return ShowMessage("従来の形式に入らないデータがあるため、戻せません。" + refusal);
  wipe_rows(*fit);
  std::optional<std::string> phrase = phrase_again();
  if (!phrase) return;
  std::optional<std::string> cp932 = phrase_to_cp932(*phrase);
  wipe_text(*phrase);
  if (!cp932)
    return ShowMessage(
        "このパスワードには従来の形式で使えない文字があるため、戻せません。先にパスワードを変更してください。");
  if (!move_table_to(book_format::classic, refusal)) return;
  forget_book_file();
  derive_key(*cp932);  // our constants: the book is new to the classic format
  wipe_text(*cp932);
  if (!saved_as(book_format::classic)) return;
  if (!remove_book(book_format::strong, false))
    return ShowMessage(
        "従来の形式に戻しましたが、ReZodiz.vkb を削除できませんでした。"
        "残っていると次の起動でそちらが開くため、ReZodiz.vkb を削除してください。");
  ShowMessage("従来の形式（ReZodiz.dat）に戻しました。");
}

}  // namespace

void convert_open_book() {
  if (!book_key_confirmed() && !unlock_loop(unlock_moment::before_save)) return;
  const book_format from = open_book_format();
  Tconvert_form dialog(main_form, from);
  if (dialog.show_modal() != mr_ok) return;
  switch (dialog.chosen()) {
    case conversion::to_strong:
      return to_strong(false);
    case conversion::to_strong_removing_classic:
      return to_strong(true);
    case conversion::to_classic:
      return to_classic();
  }
}

}  // namespace velkora
