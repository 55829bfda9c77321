// A window with one of each control and Japanese text, to look at under
// Wine. With --dialog it also opens a modal form over it, with --box the
// OK / cancel message box.
#include <windows.h>

#include <cstring>

#include "ui/win32/win32_face.h"

using namespace velkora;

namespace {

class sample_dialog : public form {
 public:
  explicit sample_dialog(widget* owner) : form(owner) {
    set_caption("データ入力");
    set_outer_size(330, 190);
    make_label(this, "対象(&T)：", 12, 16);
    auto* target = make_edit(this, {100, 12, 200, 21});
    set_edit_text(*target, "銀行〜ネット");
    make_label(this, "パスワード：", 12, 48);
    auto* password = make_edit(this, {100, 44, 200, 21});
    set_edit_text(*password, "ひみつ");
    set_masked(*password, true);
    make_fixed_label(this, "ＭＳ Ｐゴシック 12px の表示", {12, 80, 290, 20});
    auto* ok = make_button(this, "OK", {100, 112, 75, 25}, [this] { set_modal_result(mr_ok); });
    auto* cancel = make_button(this, "キャンセル", {184, 112, 75, 25}, [this] { set_modal_result(mr_cancel); });
    set_tab_order({target, password, ok, cancel});
    centre_on_desktop();
  }
};

}  // namespace

int main(int argc, char** argv) {
  initialize_face();
  main_window w;
  w.set_caption("Velkora");
  menu* file = w.add_menu("ファイル(&F)");
  w.add_item(file, "CSV 書き出し(&E)...", [] {});
  w.add_item(file, "終了(&X)", [&w] { PostMessageW(win32_window(w).handle(), WM_CLOSE, 0, 0); });
  menu* edit_menu = w.add_menu("編集(&E)");
  w.add_item(edit_menu, "追加(&A)", [] {});
  w.add_top_item("バージョン(&V)", [] {});
  auto* grid = make_string_grid(w.make_client(), 3, 8);
  set_bounds(*grid, {8, 8, 420, 180});
  grid->set_default_row_height(20);
  grid->set_col_width(0, 140);
  grid->set_col_width(1, 130);
  grid->set_col_width(2, 130);
  const char* header[] = {"対象", "ユーザーＩＤ", "パスワード"};
  const char* rows[][3] = {{"三菱ＵＦＪ銀行", "yamada_taro", "＊＊＊＊＊＊"},
                           {"楽天市場", "たろう＠例え", "＊＊＊＊"},
                           {"ｶﾀｶﾅ半角のとても長い対象名が切れる", "id-3", "＊＊"},
                           {"メール〜個人", "taro", "＊＊＊"}};
  for (int c = 0; c < 3; ++c) grid->set_cell(c, 0, header[c]);
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 3; ++c) grid->set_cell(c, r + 1, rows[r][c]);
  grid->set_current(1, 2);
  make_label(w.make_client(), "セルをクリックするとクリップボードにコピーします", 8, 196);
  make_button(w.make_client(), "追加(&A)", {8, 222, 75, 25}, [] {});
  make_button(w.make_client(), "削除(&D)", {90, 222, 75, 25}, [] {});
  w.set_outer_size(460, 320);
  win32_window(w).move_outer(20, 20);
  w.show_window();
  set_focus(*grid);
  if (argc > 1 && std::strcmp(argv[1], "--dialog") == 0) {
    sample_dialog dialog(&w);
    win32_window(dialog).move_outer(520, 60);
    dialog.show_modal();
  }
  if (argc > 1 && std::strcmp(argv[1], "--box") == 0) MessageBox("選択した項目を削除しますか？", "確認");
  return run_message_loop();
}
