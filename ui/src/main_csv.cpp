// CSV export and import commands of the main window. The store reads and
// writes the files; these handlers run the dialogs, keep the current
// directory and tell the user what happened.
#include <QFile>
#include <span>
#include <string>

#include "csv_directory.h"
#include "store/csv.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "ui/main.h"
#include "ui/platform/dialogs.h"
#include "ui/platform/text.h"
#include "ui/save_rules.h"

namespace velkora {
namespace {

// The commands' own texts, all in one place.

QString directory_lost_text() {
  return QStringLiteral("作業フォルダを元に戻せないため、CSVの処理を中止しました。データは変更されていません。");
}

QString malformed_text(csv_status status, int line) {
  QString reason;
  switch (status) {
    case csv_status::unterminated_quote:
      reason = QStringLiteral("「\"」で始まる項目が閉じられていません");
      break;
    case csv_status::text_after_quote:
      reason = QStringLiteral("閉じた「\"」の後に余分な文字があります");
      break;
    default:
      reason = QStringLiteral("項目が3つありません");
      break;
  }
  return QStringLiteral("CSVファイルの%1行目を読み取れません（%2）。\n"
                        "取り込みを中止しました。データは変更されていません。")
      .arg(line)
      .arg(reason);
}

QString left_out_text(int rows) {
  return QStringLiteral("CSVファイルの先頭%1件を取り込みました。\n残りの%2件は取り込んでいません。")
      .arg(table_capacity)
      .arg(rows);
}

// The path as the file system spells it; the file is opened by these bytes.
std::string file_path(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The rows read hold passwords in clear: wiped however the command ends.
struct wiped_rows {
  csv_rows read;
  ~wiped_rows() { wipe_rows(read.rows); }
};

}  // namespace

void Tmain_form::CSVE1Click() {
  const csv_directory start;
  if (!start.recorded()) return ShowMessage(directory_lost_text());
  const QString path = SaveDialog.execute();
  if (path.isEmpty()) return;
  const std::span<const entry> entries(entry_table, static_cast<std::size_t>(entry_count));
  if (export_csv(file_path(path), entries) != csv_status::ok) show_error(msg_cannot_create_csv, "");
}

void Tmain_form::CSVI1Click() {
  const csv_directory start;
  if (!start.recorded()) return ShowMessage(directory_lost_text());
  const QString path = OpenDialog.execute();
  if (path.isEmpty()) return;
  const wiped_rows file{import_csv(file_path(path))};
  const csv_rows& read = file.read;
  if (read.status == csv_status::cannot_open) return show_error(msg_cannot_open, to_cp932_marked(path));
  if (read.status != csv_status::ok) return ShowMessage(malformed_text(read.status, read.line));
  // The file is read; the pass phrase prompt and the save belong to the
  // start-up directory.
  if (!start.restore()) return ShowMessage(directory_lost_text());
  if (!ready_to_save()) return;
  replace_all(read.rows);
  show_and_save();
  if (read.rows_left_out > 0) ShowMessage(left_out_text(read.rows_left_out));
}

}  // namespace velkora
