#include "ui/import_data.h"

#include <algorithm>

#include "import_preview.h"
#include "import_texts.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"

namespace velkora {
namespace {

// The first lines the grid shows, and the most columns it names.
constexpr int lines_shown = 3;
constexpr int columns_max = 32;

int widest_record(const export_table& table) {
  std::size_t widest = 3;
  for (const export_record& r : table.records) widest = std::max(widest, r.fields.size());
  return static_cast<int>(std::min<std::size_t>(widest, columns_max));
}

choice_box* make_choice(widget* parent, design_rect place, const std::vector<std::string>& items, int index) {
  choice_box* c = make_choice_box(parent, place, items);
  set_choice_index(*c, index);
  return c;
}

// A choice's index for a column (-1: none) and back.
int item_of(int column) { return column + 1; }
int column_of(const choice_box& c) { return choice_index(c) - 1; }

std::string shown_password(const std::string& passwd, bool shown) { return shown ? passwd : password_mask; }

}  // namespace

Timport_data_form::Timport_data_form(widget* owner, std::string_view bytes, std::span<const entry_row> book,
                                     bool password_shown)
    : form(owner), bytes_(bytes), book_(book), password_shown_(password_shown) {
  const import_reading first = first_reading(bytes_);
  columns_ = widest_record(read_export(bytes_, first.encoding));
  format_label = make_fixed_label(this, "", {8, 8, 700, 16});
  make_choices(first);
  make_lists();
  summary_label = make_fixed_label(this, "", {8, 498, 704, 64});
  ok_button = make_button(this, "取り込む", {486, 566, 105, 25}, [this] { ok_buttonClick(); });
  cancel_button = make_button(this, "キャンセル", {606, 566, 105, 25}, [this] { cancel_buttonClick(); });
  set_caption("ほかのソフトから取り込み");
  set_tab_order({rows_list, ok_button, cancel_button, encoding_choice, header_choice, target_choice, id_choice,
                 passwd_choice, lines_grid, refused_grid});
  set_cancel_button(*cancel_button);
  set_outer_size(736, 640);
  FormResize();
  on_resize = [this] { FormResize(); };
  preview_ = std::make_unique<import_preview>(preview_import(bytes_, first, book_));
  show_preview();
  set_focus(*rows_list);
}

void Timport_data_form::make_choices(const import_reading& first) {
  make_label(this, "文字コード", 8, 34);
  encoding_choice = make_choice(this, {70, 30, 140, 22}, encoding_items(), static_cast<int>(first.encoding));
  header_choice = make_choice(this, {220, 30, 180, 22}, header_items(), first.header ? 0 : 1);
  const std::vector<std::string> columns = column_items(columns_);
  make_label(this, "ターゲット", 8, 62);
  target_choice = make_choice(this, {70, 58, 90, 22}, columns, item_of(first.columns.title));
  make_label(this, "ID", 180, 62);
  id_choice = make_choice(this, {200, 58, 90, 22}, columns, item_of(first.columns.username));
  make_label(this, "パスワード", 310, 62);
  passwd_choice = make_choice(this, {372, 58, 90, 22}, columns, item_of(first.columns.password));
  for (choice_box* c : {encoding_choice, header_choice, target_choice, id_choice, passwd_choice})
    on_choice(*c, [this] { reading_changed(); });
}

void Timport_data_form::make_lists() {
  make_label(this, "ファイルの最初の行", 8, 88);
  lines_grid = make_string_grid(this, columns_, lines_shown + 1);
  set_bounds(*lines_grid, {8, 104, 704, 106});
  set_default_row_height(*lines_grid, 20);
  set_default_col_width(*lines_grid, 110);
  for (int c = 0; c < columns_; ++c) set_cell(*lines_grid, c, 0, column_caption(c));
  make_label(this, "追加する行（チェックした行を、今のデータの後に追加します）", 8, 218);
  rows_list = make_check_list(this, {8, 234, 704, 150},
                              {{"行", 56}, {"ターゲット", 160}, {"ID", 160}, {"パスワード", 100}, {"備考", 200}});
  on_check(*rows_list, [this] { show_summary(); });
  refused_caption = make_label(this, "取り込めない行（登録できない文字か、長すぎる欄があります）", 8, 392);
  refused_grid = make_string_grid(this, 4, 2);
  set_bounds(*refused_grid, {8, 408, 704, 84});
  set_default_row_height(*refused_grid, 20);
  const int widths[] = {40, 140, 140, 1000};
  const char* titles[] = {"行", "ターゲット", "ID", "理由"};
  for (int c = 0; c < 4; ++c) {
    set_col_width(*refused_grid, c, widths[c]);
    set_cell(*refused_grid, c, 0, titles[c]);
  }
}

Timport_data_form::~Timport_data_form() {
  wipe_text(bytes_);
  set_list_rows(*rows_list, {}, {});
  set_row_count(*lines_grid, 2);
  set_row_count(*refused_grid, 2);
}

// Designed for a client area of 720 x 600: the list of rows takes what the
// height gains, every list what the width gains.
void Timport_data_form::FormResize() {
  const design_rect area = bounds(*this);
  const int width = std::max(area.width, 720) - 16, bottom = std::max(area.height, 600);
  const int list_bottom = bottom - 216;
  set_bounds(*lines_grid, {8, 104, width, 106});
  set_bounds(*rows_list, {8, 234, width, list_bottom - 234});
  design_rect caption = bounds(*refused_caption);
  caption.top = list_bottom + 8;
  set_bounds(*refused_caption, caption);
  set_bounds(*refused_grid, {8, list_bottom + 24, width, 84});
  set_bounds(*summary_label, {8, list_bottom + 114, width, 64});
  set_bounds(*ok_button, {width - 218, bottom - 34, 105, 25});
  set_bounds(*cancel_button, {width - 97, bottom - 34, 105, 25});
}

void Timport_data_form::reading_changed() {
  import_reading reading;
  reading.encoding = static_cast<export_encoding>(choice_index(*encoding_choice));
  reading.header = choice_index(*header_choice) == 0;
  reading.columns.title = column_of(*target_choice);
  reading.columns.username = column_of(*id_choice);
  reading.columns.password = column_of(*passwd_choice);
  // A known header keeps naming the column of the URL and of the item type.
  const import_reading first = first_reading(bytes_);
  if (reading.header && first.header) {
    reading.columns.url = first.columns.url;
    reading.columns.type = first.columns.type;
  }
  *preview_ = preview_import(bytes_, reading, book_);
  show_preview();
}

void Timport_data_form::show_preview() {
  set_label_text(*format_label, format_text(*preview_));
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> checked;
  std::vector<std::vector<std::string>> refused;
  listed_.clear();
  for (std::size_t i = 0; i < preview_->rows.size(); ++i) {
    const preview_row& row = preview_->rows[i];
    const std::string line = std::to_string(row.line);
    if (!row.refusal.empty()) {
      refused.push_back({line, row.shown.target, row.shown.id, row.refusal});
      continue;
    }
    if (row.verdict == row_verdict::same_in_book || row.verdict == row_verdict::same_in_file) continue;
    rows.push_back(
        {line, row.shown.target, row.shown.id, shown_password(row.shown.passwd, password_shown_), row_note(row)});
    checked.push_back(row.chosen);
    listed_.push_back(static_cast<int>(i));
  }
  set_list_rows(*rows_list, rows, checked);
  for (auto& r : rows) wipe_text(r[3]);
  show_refused(refused);
  show_lines();
  show_summary();
}

void Timport_data_form::show_refused(const std::vector<std::vector<std::string>>& refused) {
  set_row_count(*refused_grid, std::max<int>(2, static_cast<int>(refused.size()) + 1));
  for (int c = 0; c < 4; ++c) set_cell(*refused_grid, c, 1, "");
  for (std::size_t r = 0; r < refused.size(); ++r)
    for (int c = 0; c < 4; ++c) set_cell(*refused_grid, c, static_cast<int>(r) + 1, refused[r][c]);
}

void Timport_data_form::show_lines() {
  const import_reading& reading = preview_->reading;
  const export_table table = read_export(bytes_, reading.encoding);
  for (int r = 1; r <= lines_shown; ++r) {
    const std::size_t record = static_cast<std::size_t>(r - 1);
    const bool names = reading.header && record == 0;
    for (int c = 0; c < columns_; ++c) {
      std::string text;
      if (record < table.records.size() && static_cast<std::size_t>(c) < table.records[record].fields.size())
        text = export_text(table.records[record].fields[static_cast<std::size_t>(c)], reading.encoding);
      const bool masked = c == reading.columns.password && !names && !text.empty() && !password_shown_;
      set_cell(*lines_grid, c, r, masked ? std::string_view(password_mask) : std::string_view(text));
      wipe_text(text);
    }
  }
}

void Timport_data_form::show_summary() { set_label_text(*summary_label, summary_text(*preview_, checked_count())); }

int Timport_data_form::checked_count() const {
  int n = 0;
  for (int r = 0; r < list_row_count(*rows_list); ++r) n += row_checked(*rows_list, r) ? 1 : 0;
  return n;
}

std::vector<entry_row> Timport_data_form::chosen() const {
  std::vector<entry_row> rows;
  for (int r = 0; r < list_row_count(*rows_list); ++r)
    if (row_checked(*rows_list, r)) rows.push_back(preview_->rows[static_cast<std::size_t>(listed_[r])].stored);
  return rows;
}

void Timport_data_form::ok_buttonClick() {
  const int checked = checked_count();
  if (checked == 0) return ShowMessage(nothing_checked_text());
  if (checked > preview_->room) return ShowMessage(over_room_text(preview_->room));
  set_modal_result(mr_ok);
}

void Timport_data_form::cancel_buttonClick() { set_modal_result(mr_cancel); }

}  // namespace velkora
