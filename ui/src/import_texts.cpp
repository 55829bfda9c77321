#include "import_texts.h"

#include "ui/platform/text.h"

namespace velkora {
namespace {

std::string number(int n) { return std::to_string(n); }

// "A、B、C" of the parts that are not empty.
std::string joined(const std::vector<std::string>& parts, std::string_view between) {
  std::string out;
  for (const std::string& part : parts) {
    if (part.empty()) continue;
    if (!out.empty()) out += between;
    out += part;
  }
  return out;
}

std::string counted(std::string_view what, int n) {
  return n > 0 ? arg_text("%1%2件", {what, number(n)}) : std::string();
}

int count_of(const import_preview& p, row_verdict v) {
  int n = 0;
  for (const preview_row& row : p.rows)
    if (row.refusal.empty() && row.verdict == v) ++n;
  return n;
}

}  // namespace

std::vector<std::string> encoding_items() { return {"UTF-8", "Shift-JIS (CP932)", "UTF-16 LE", "UTF-16 BE"}; }

std::vector<std::string> header_items() { return {"1行目は見出し（列の名前）", "1行目からデータ"}; }

std::string column_caption(int column) { return arg_text("%1列目", {number(column + 1)}); }

std::vector<std::string> column_items(int columns) {
  std::vector<std::string> items{"（なし）"};
  for (int c = 0; c < columns; ++c) items.push_back(column_caption(c));
  return items;
}

std::string format_text(const import_preview& p) {
  if (p.format)
    return arg_text("%1 から書き出したファイルです。列は見出しの名前で選んであります。", {format_name(*p.format)});
  return "見出しのないファイルか、知らない形式のファイルです。ターゲット、ID、パスワードにする列を選んでください。";
}

std::string row_note(const preview_row& row) {
  std::vector<std::string> notes;
  if (row.verdict == row_verdict::other_password) notes.push_back("同じターゲットとIDで、別のパスワードがあります");
  if (row.target_from_url) notes.push_back("ターゲットはURLのホスト名");
  if (!row.chosen) notes.push_back("空きがないため選んでいません");
  return joined(notes, "。");
}

std::string summary_text(const import_preview& p, int checked) {
  std::vector<std::string> lines;
  if (!p.readable) lines.push_back("この文字コードでは読めません。文字コードを選び直してください。");
  if (p.unclosed_line > 0)
    lines.push_back(
        arg_text("%1行目の引用符が閉じていないため、そこから後は読んでいません。", {number(p.unclosed_line)}));
  int refused = 0;
  for (const preview_row& row : p.rows) refused += row.refusal.empty() ? 0 : 1;
  std::string added = arg_text("追加: チェックした%1件（空きは%2件）", {number(checked), number(p.room)});
  if (checked > p.room) added += "。空きを超えています";
  lines.push_back(added);
  const std::string skipped =
      joined({counted("登録済みと同じ", count_of(p, row_verdict::same_in_book)),
              counted("ファイル内の重複", count_of(p, row_verdict::same_in_file)), counted("取り込めない行", refused),
              counted("ログインではない項目（メモ、カードなど）", p.not_logins), counted("空の行", p.empty_rows)},
             "、");
  if (!skipped.empty()) lines.push_back("取り込まないもの: " + skipped);
  if (!p.left_behind.empty())
    lines.push_back("引き継がない列: " + joined(p.left_behind, ", ") +
                    "（メモなどに回復コードがあれば、別に控えてください）");
  return joined(lines, "\n");
}

std::string nothing_checked_text() { return "追加する行にチェックを入れてください。"; }

std::string over_room_text(int room) {
  return arg_text("空きは%1件です。チェックを%1件までにしてください。", {number(room)});
}

std::string belongs_to_import_text(export_format format) {
  return arg_text(
      "このファイルは %1 から書き出したファイルです。「CSV入力」で読むと、すべてのデータが正しくない内容で"
      "置き換わります。\n「ほかのソフトから取り込み」で、中身を確かめてから追加しますか？",
      {format_name(format)});
}

std::string delete_export_reminder(int added, bool saved, std::string_view path) {
  const std::string done = saved ? arg_text("%1件を追加しました。\n\n", {number(added)}) : std::string();
  return arg_text(
      "%1取り込んだファイル「%2」には、すべてのパスワードが暗号化されずに入っています。"
      "要らなくなったら削除してください。",
      {done, path});
}

}  // namespace velkora
