#include "status_line.h"

#include <string>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "ui/main.h"
#include "ui/platform/clipboard.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

constexpr const char* field_names[3] = {"ターゲット", "ID", "パスワード"};

void show(std::string_view text) {
  if (main_form && main_form->status_label) set_label_text(*main_form->status_label, text);
}

void say_countdown(int column, int seconds) {
  show(arg_text("%1をコピーしました（あと%2秒で消去）", {field_names[column], std::to_string(seconds)}));
}

void say_end(int column, clipboard_end end) {
  if (end == clipboard_end::taken_off)
    show(arg_text("コピーした%1をクリップボードから消去しました", {field_names[column]}));
  else
    show("その後ほかの内容がコピーされたので、クリップボードはそのままです");
}

}  // namespace

void say_status(std::string_view text) {
  watch_clipboard({});
  show(text);
}

void copy_and_say(int column, std::string_view stored_value) {
  watch_clipboard({[column](int seconds) { say_countdown(column, seconds); },
                   [column](clipboard_end end) { say_end(column, end); }});
  set_clipboard_text(stored_value);
}

void say_saved(std::string_view done) {
  if (table_unsaved() || key_unsaved())
    say_status("保存できませんでした。変更はまだデータファイルに入っていません");
  else
    say_status(arg_text("%1（%2件）", {done, std::to_string(entry_count)}));
}

}  // namespace velkora
