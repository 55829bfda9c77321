// The import from another program's export: its preview over the sample
// book, for a KeePassXC export and for a file of unknown columns, and the
// messages around it. The form is shown as the command shows it and left
// by キャンセル, so nothing is added.
#include <QMessageBox>
#include <string>

#include "import_texts.h"
#include "shots.h"
#include "store/entry_table.h"
#include "ui/import_data.h"
#include "ui/main.h"
#include "ui/platform/text.h"
#include "ui/qt/qt_face.h"

namespace velkora::shots {
namespace {

// As keepassxc-cli writes it; against the sample book: one login there
// already, one with another password, one repeated, two the book cannot take.
const char keepassxc_export[] =
    "\"Group\",\"Title\",\"Username\",\"Password\",\"URL\",\"Notes\",\"TOTP\",\"Icon\",\"Last Modified\","
    "\"Created\"\n"
    "\"Passwords\",\"メール\",\"tanaka@example.jp\",\"hanako-2027\",\"https://mail.example.jp/\",\"\",\"\",\"0\","
    "\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n"
    "\"Passwords\",\"銀行 オンライン\",\"田中太郎\",\"7Gh!x9#q\",\"https://bank.example.jp/\",\"\",\"\",\"0\","
    "\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n"
    "\"Passwords\",\"アマゾン\",\"tanaka@example.jp\",\"ソ十表-2026\",\"https://www.amazon.co.jp/\",\"\",\"\",\"0\","
    "\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n"
    "\"Passwords\",\"\",\"nobody\",\"untitled-pw\",\"https://nas.example.com:8443/\",\"\",\"\",\"0\","
    "\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n"
    "\"Passwords\",\"Gmail\",\"taro@gmail.com\",\"p@ss, \"\"w0rd\"\"\",\"https://accounts.google.com/\","
    "\"回復コード: 1234-5678\",\"\",\"0\",\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n"
    "\"Passwords\",\"アマゾン\",\"tanaka@example.jp\",\"ソ十表-2026\",\"https://www.amazon.co.jp/\",\"\",\"\",\"0\","
    "\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n"
    "\"Passwords\",\"社内システム\",\"worker\",\"long-one-〜\",\"https://intranet.example.com\",\"\",\"\",\"0\","
    "\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n"
    "\"Passwords\",\"株式会社サンプル商事 オンラインバンキング\",\"sample\",\"pw\",\"\",\"\",\"\",\"0\","
    "\"2026-12-16T05:26:30Z\",\"2026-12-16T05:26:30Z\"\n";

// A CP932 file whose header no program is known to write.
std::string unknown_export() {
  return *to_cp932(
              "サービス,アカウント,パスワード,メモ\n"
              "アマゾン,yamada@example.jp,ソ十表-2026,\n"
              "楽天,yamada,rakuten#1,ポイント用\n"
              "ゆうちょ,0123456,pin-9876,\n")
              .bytes;
}

void shoot_preview(shot_context& shot, std::string_view bytes) {
  Tmain_form window;
  window.FormCreate();
  sample_entries();
  show_data();
  const std::vector<entry_row> book = all_rows();
  Timport_data_form dialog(&window, bytes, book);
  shot.save(&qt_window(dialog));
}

void save_box(shot_context& shot, box_kind kind, const std::string& text, const QString& caption) {
  auto box = make_box(kind, QString::fromStdString(text), caption);
  shot.save(box.get());
}

}  // namespace

VELKORA_SHOT(import_preview) { shoot_preview(shot, keepassxc_export); }

VELKORA_SHOT(import_columns) { shoot_preview(shot, unknown_export()); }

VELKORA_SHOT(box_import_done) {
  save_box(shot, box_kind::message, delete_export_reminder(4, true, "/home/tanaka/ダウンロード/Passwords.csv"),
           title_from_program_path(QStringLiteral("velkora")));
}

VELKORA_SHOT(box_csv_is_export) {
  save_box(shot, box_kind::ok_cancel, belongs_to_import_text(export_format::chrome), QStringLiteral("CSV入力"));
}

}  // namespace velkora::shots
