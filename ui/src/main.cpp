#include "ui/main.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "main_start.h"
#include "shown_entries.h"
#include "status_line.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "ui/convert_book.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/form.h"
#include "ui/platform/string_grid.h"
#include "ui/platform/text.h"

namespace velkora {

Tmain_form* main_form = nullptr;
std::int32_t show_passwd = 0;

namespace {

// Set by new_main_form_built_after_first_prompt for the next Tmain_form.
bool build_after_first_prompt = false;

// The closing question: what is not in the data file, entries, a pass
// phrase change or both.
const char* unsaved_text(bool table, bool key) {
  if (!key) return "保存されていない変更があります。終了すると失われます。終了しますか？";
  if (!table)
    return "パスワードの変更が保存されていません。終了すると失われ、データファイルは元のパスワードのままです。"
           "終了しますか？";
  return "保存されていない変更があり、パスワードの変更も保存されていません。"
         "終了すると失われ、データファイルは元のパスワードのままです。終了しますか？";
}

// What the end of the user's session would lose, shown by the system while
// it waits; empty when everything is in the data file.
std::string unsaved_reason() {
  const bool table = table_unsaved(), key = key_unsaved();
  if (!table && !key) return {};
  if (!key) return "保存されていない変更があります。終了すると失われます。";
  if (!table) return "パスワードの変更が保存されていません。終了すると失われます。";
  return "保存されていない変更があり、パスワードの変更も保存されていません。終了すると失われます。";
}

button* make_tool_button(widget* parent, const char* text, int left, std::function<void()> on_click) {
  return make_button(parent, text, {left, 0, 65, 25}, std::move(on_click));
}

}  // namespace

Tmain_form::Tmain_form() : SaveDialog(this, file_dialog_kind::save), OpenDialog(this, file_dialog_kind::open) {
  main_form = this;
  set_caption("Velkora");
  set_outer_size(471, 398);
  on_close_query = [this] { return FormCloseQuery(); };
  on_session_end_query = unsaved_reason;
  auto build = [this] {
    create_menu();
    create_controls();
    on_resize = [this] { FormResize(); };
  };
  if (std::exchange(build_after_first_prompt, false))
    build_after_first_window(build);
  else
    build();
}

Tmain_form* new_main_form_built_after_first_prompt() {
  build_after_first_prompt = true;
  return new Tmain_form();
}

Tmain_form::~Tmain_form() {
  if (main_form == this) main_form = nullptr;
}

bool Tmain_form::FormCloseQuery() {
  const bool table = table_unsaved(), key = key_unsaved();
  return (!table && !key) || MessageBox(unsaved_text(table, key), {}, question::risky);
}

void Tmain_form::create_menu() {
  MainMenu1 = main_menu();
  auto item = [this](menu* m, const char* caption, void (Tmain_form::*handler)()) {
    return add_item(m, caption, [this, handler] { (this->*handler)(); });
  };
  File1 = add_menu("データ(&D)");
  N1 = item(File1, "データ追加(&A)", &Tmain_form::add_buttonClick);
  C1 = item(File1, "データ変更(&C)", &Tmain_form::change_buttonClick);
  D1 = item(File1, "データ削除(&D)", &Tmain_form::del_buttonClick);
  CSVE1 = item(File1, "CSV出力(&E)", &Tmain_form::CSVE1Click);
  CSVI1 = item(File1, "CSV入力(&I)", &Tmain_form::CSVI1Click);
  CSVO1 = item(File1, "ほかのソフトから取り込み(&O)...", &Tmain_form::CSVO1Click);
  P1 = add_menu("設定(&E)");
  C2 = item(P1, "管理パスワード変更(&C)", &Tmain_form::change_pass_buttonClick);
  Show1 = item(P1, "表示(&D)", &Tmain_form::Show1Click);
  F1 = add_item(P1, "データファイルの形式(&F)", convert_open_book);
  L1 = item(P1, "ロック(&L)\tCtrl+L", &Tmain_form::LockClick);
  L2 = item(P1, "自動ロックの設定(&A)", &Tmain_form::LockSettingsClick);
  V1 = add_top_item("バージョン(&V)", [this] { ver_buttonClick(); });
}

void Tmain_form::create_controls() {
  client = make_client();
  passwd_grid = make_string_grid(client, 3, 2);
  set_default_col_width(*passwd_grid, 128);
  set_default_row_height(*passwd_grid, 20);
  set_col_width(*passwd_grid, 0, 135);
  set_col_width(*passwd_grid, 1, 149);
  set_col_width(*passwd_grid, 2, 149);
  set_bounds(*passwd_grid, {0, 32, 457, 313});
  on_click(*passwd_grid, [this] { passwd_gridClick(); });
  add_button = make_tool_button(client, "追加", 8, [this] { add_buttonClick(); });
  change_button = make_tool_button(client, "変更", 80, [this] { change_buttonClick(); });
  del_button = make_tool_button(client, "削除", 392, [this] { del_buttonClick(); });
  on_open(*passwd_grid, [this] { change_buttonClick(); });
  on_delete_key(*passwd_grid, [this] { del_buttonClick(); });
  find_label = make_label(client, "検索", 152, 8);
  find_edit = make_edit(client, {180, 5, 200, 21});
  on_text_change(*find_edit, [this] { find_editChange(); });
  on_escape(*find_edit, [this] { find_editEscape(); });
  on_enter(*find_edit, [this] { set_focus(*passwd_grid); });
  add_shortcut('F', [this] { FindClick(); });
  add_shortcut('L', [this] { LockClick(); });
  status_label = make_fixed_label(client, "", {4, 345, 449, 20});
  set_tab_order({passwd_grid, add_button, del_button, change_button, find_edit});
  set_focus(*passwd_grid);
}

void Tmain_form::FormResize() {
  const design_rect area = bounds(*client);
  design_rect add = bounds(*add_button), change = bounds(*change_button), del = bounds(*del_button);
  add.left = 5, add.top = 3;
  change.left = add.left + add.width + 5, change.top = 3;
  del.left = area.width - del.width - 5, del.top = 3;
  set_bounds(*add_button, add);
  set_bounds(*change_button, change);
  set_bounds(*del_button, del);
  const int grid_top = add.top + add.height + 5;
  const int status_height = 20;
  set_bounds(*passwd_grid, {0, grid_top, area.width, area.height - grid_top - status_height});
  const int find_left = change.left + change.width + 40;
  set_bounds(*find_edit, {find_left, 5, std::max(del.left - 10 - find_left, 0), 21});
  design_rect caption = bounds(*find_label);
  caption.left = change.left + change.width + 10;
  set_bounds(*find_label, caption);
  set_bounds(*status_label, {4, area.height - status_height + 3, area.width - 8, status_height - 3});
}

void Tmain_form::passwd_gridClick() {
  const int index = entry_at_row(current_row(*passwd_grid));
  if (index < 0) return;
  const int col = current_col(*passwd_grid);
  if (col >= 0 && col < 3) copy_and_say(col, entry_text(index, col));
}

void Tmain_form::Show1Click() {
  show_passwd = (show_passwd + 1) & 1;
  show_data();
}

void Tmain_form::ver_buttonClick() { ShowMessage("Velkora Ver0.2"); }

void show_and_save() {
  show_data();
  save_data();
  say_saved("保存しました");
}

void show_data() {
  if (!main_form) return;
  string_grid& grid = *main_form->passwd_grid;
  std::vector<int> shown = entries_found(main_form->find_edit ? edit_text(*main_form->find_edit) : std::string());
  const int rows = static_cast<int>(shown.size());
  set_row_count(grid, rows == 0 ? 2 : rows + 1);
  for (int r = 0; r < rows; ++r) {
    const int i = shown[static_cast<std::size_t>(r)];
    set_cell(grid, 0, r + 1, from_book(entry_text(i, field_target)));
    set_cell(grid, 1, r + 1, from_book(entry_text(i, field_id)));
    set_cell(grid, 2, r + 1, show_passwd == 1 ? from_book(entry_text(i, field_passwd)) : std::string(password_mask));
  }
  if (rows == 0)
    for (int c = 0; c < 3; ++c) set_cell(grid, c, 1, std::string_view());
  set_shown_entries(std::move(shown));
}

}  // namespace velkora
