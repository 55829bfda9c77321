// The runner, and the pictures of the main window, the prompt and the
// message boxes.
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>

#include "shots.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "ui/application.h"
#include "ui/key_input.h"
#include "ui/main.h"
#include "ui/platform/text.h"
#include "ui/qt/qt_face.h"

namespace velkora::shots {
namespace {

std::map<std::string, shot_fn>& registry() {
  static std::map<std::string, shot_fn> shots;
  return shots;
}

std::string cp932(const char* utf8) { return to_cp932(utf8).bytes.value_or(""); }

constexpr int caption_height = 22;

// The window at its outer size (a plain frame where the platform reports
// one) under a title strip with its caption.
QImage framed(QWidget* window) {
  const QPixmap body = window->grab();
  const QRect outer = window->frameGeometry();
  const QPoint inset = window->geometry().topLeft() - outer.topLeft();
  QImage image(outer.width(), outer.height() + caption_height, QImage::Format_RGB32);
  image.fill(QColor(0, 84, 166));
  QPainter painter(&image);
  QFont font = form_font();
  font.setBold(true);
  painter.setFont(font);
  painter.setPen(Qt::white);
  painter.drawText(QRect(6, 0, image.width() - 12, caption_height), Qt::AlignVCenter | Qt::AlignLeft,
                   window->windowTitle());
  painter.drawPixmap(inset.x(), caption_height + inset.y(), body);
  return image;
}

}  // namespace

void shot_context::save(QWidget* window) {
  window->show();
  QApplication::processEvents();
  QString path = QDir(folder_).filePath(name_ + ".png");
  if (!framed(window).save(path))
    std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(path));
  else
    std::printf("%s (outer %dx%d)\n", qPrintable(path), window->frameGeometry().width(),
                window->frameGeometry().height());
  window->hide();
}

bool register_shot(const char* name, shot_fn fn) {
  registry()[name] = fn;
  return true;
}

void sample_entries() {
  entry_count = 0;
  append_entry(cp932("メール"), cp932("tanaka@example.jp"), cp932("hanako-2024"));
  append_entry(cp932("銀行 オンライン"), cp932("田中太郎"), cp932("7Gh!x9#q"));
  append_entry(cp932("社内VPN"), cp932("t.tanaka"), cp932("パスワード123"));
  append_entry(cp932("example.com"), cp932("user01"), "");
}

namespace {

void save_box(shot_context& shot, box_kind kind, const QString& text, const QString& caption) {
  auto box = make_box(kind, text, caption);
  shot.save(box.get());
}

}  // namespace

VELKORA_SHOT(main_masked) {
  Tmain_form window;
  window.FormCreate();
  sample_entries();
  show_passwd = 0;
  show_data();
  shot.save(&qt_window(window));
}

VELKORA_SHOT(main_shown) {
  Tmain_form window;
  window.FormCreate();
  sample_entries();
  show_passwd = 0;
  window.Show1Click();
  shot.save(&qt_window(window));
  show_passwd = 0;
}

VELKORA_SHOT(main_empty) {
  Tmain_form window;
  window.FormCreate();
  shot.save(&qt_window(window));
}

VELKORA_SHOT(menu_data) {
  Tmain_form window;
  shot.save(window.File1);
}

VELKORA_SHOT(menu_settings) {
  Tmain_form window;
  shot.save(window.P1);
}

VELKORA_SHOT(prompt) {
  Tkey_input_form prompt(nullptr);
  shot.save(&qt_window(prompt));
}

VELKORA_SHOT(prompt_typed) {
  Tkey_input_form prompt(nullptr);
  prompt.key_edit->setText(QStringLiteral("ひみつの合言葉"));
  shot.save(&qt_window(prompt));
}

VELKORA_SHOT(prompt_again) {
  Tkey_input_form prompt(nullptr);
  prompt.Label1->setText(QStringLiteral("もう一度入力してください"));
  prompt.key_edit->setText(QStringLiteral("ひみつの合言葉"));
  shot.save(&qt_window(prompt));
}

VELKORA_SHOT(box_phrase_mismatch) {
  save_box(shot, box_kind::message,
           QStringLiteral("2回入力したパスワードが一致しません。\n新しいパスワードを、はじめから入力してください。"),
           title_from_program_path(QStringLiteral("velkora")));
}

VELKORA_SHOT(box_empty_phrase) {
  save_box(shot, box_kind::ok_cancel_risky,
           QStringLiteral(
               "パスワードが空です。\n空のパスワードでは、だれでもこのデータを開けます。\n空のパスワードにしますか？"),
           QStringLiteral("Caution!"));
}

VELKORA_SHOT(box_version) {
  save_box(shot, box_kind::message, QStringLiteral("Velkora Ver0.2"),
           title_from_program_path(QStringLiteral("velkora")));
}

VELKORA_SHOT(box_error_damaged) {
  save_box(shot, box_kind::message, QString::fromStdString(from_cp932(compose_error(3, ""))),
           title_from_program_path(QStringLiteral("velkora")));
}

VELKORA_SHOT(box_refusal) {
  save_box(shot, box_kind::message, QString::fromStdString(cp932_refusal_text()),
           title_from_program_path(QStringLiteral("velkora")));
}

VELKORA_SHOT(box_caution) {
  save_box(shot, box_kind::ok_cancel,
           QStringLiteral("パスワードを変更すると，現在のデータの状態で保存されてしまいます"),
           QStringLiteral("Caution!"));
}

VELKORA_SHOT(box_exception) {
  save_box(shot, box_kind::exception, exception_text(QStringLiteral("std::bad_alloc")),
           title_from_program_path(QStringLiteral("velkora")));
}

}  // namespace velkora::shots

int main(int argc, char** argv) {
  velkora::application app(argc, argv);
  velkora::initialize_application();
  QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots");
  QDir().mkpath(folder);
  // Every prompt the real start-up shows is left by its cancel button.
  velkora::set_modal_stand_in([](velkora::form& f) { f.set_modal_result(velkora::mr_cancel); });
  // Names after the folder choose shots; none means every shot.
  std::set<std::string> chosen(argv + std::min(argc, 2), argv + argc);
  for (auto& [name, fn] : velkora::shots::registry()) {
    if (!chosen.empty() && !chosen.count(name)) continue;
    velkora::shots::shot_context shot(folder, QString::fromStdString(name));
    fn(shot);
  }
  return 0;
}
