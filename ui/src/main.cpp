#include "ui/main.h"

#include <string>
#include <utility>

#include "main_start.h"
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
  set_tab_order({passwd_grid, add_button, del_button, change_button});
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
  set_bounds(*passwd_grid, {0, grid_top, area.width, area.height - grid_top});
}

void Tmain_form::passwd_gridClick() {
  const int row = current_row(*passwd_grid);
  if (row < 1 || row > entry_count) return;
  const int col = current_col(*passwd_grid);
  if (col >= 0 && col < 3) set_clipboard_text(entry_text(row - 1, col));
}

void Tmain_form::Show1Click() {
  show_passwd = (show_passwd + 1) & 1;
  show_data();
}

void Tmain_form::ver_buttonClick() { ShowMessage("Velkora Ver0.2"); }

void show_and_save() {
  show_data();
  save_data();
}

void show_data() {
  if (!main_form) return;
  string_grid& grid = *main_form->passwd_grid;
  set_row_count(grid, entry_count == 0 ? 2 : entry_count + 1);
  for (int i = 0; i < entry_count; ++i) {
    set_cell(grid, 0, i + 1, from_book(entry_text(i, field_target)));
    set_cell(grid, 1, i + 1, from_book(entry_text(i, field_id)));
    set_cell(grid, 2, i + 1, show_passwd == 1 ? from_book(entry_text(i, field_passwd)) : std::string(password_mask));
  }
  if (entry_count == 0)
    for (int c = 0; c < 3; ++c) set_cell(grid, c, 1, std::string_view());
}

}  // namespace velkora
