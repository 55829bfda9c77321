#include "ui/platform/dialogs.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>

#include "box_on_screen.h"
#include "qt_text.h"
#include "ui/platform/text.h"
#include "ui/qt/qt_dialogs.h"

namespace velkora {
namespace {

box_answers*& current_answers() {
  static box_answers* answers = nullptr;
  return answers;
}

// Shows the box modally, or records and answers it while a test hook lives.
bool ask(box_kind kind, const QString& text, const QString& caption) {
  auto box = make_box(kind, text, caption);
  if (box_answers* answers = current_answers()) {
    answers->asked.push_back({kind, box->text().toStdString(), box->windowTitle().toStdString()});
    if (answers->answers.empty()) return true;
    bool ok = answers->answers.front();
    answers->answers.pop_front();
    return ok;
  }
  const box_on_screen shown;
  return box->exec() == QMessageBox::Ok;
}

}  // namespace

QString title_from_program_path(const QString& path) {
  const QString name = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
  return name.left(1) + name.mid(1).toLower();
}

QString application_title() { return title_from_program_path(QCoreApplication::applicationFilePath()); }

QString exception_text(const QString& what) {
  if (!what.isEmpty() && what.back() > QLatin1Char('.')) return what + QLatin1Char('.');
  return what;
}

std::unique_ptr<QMessageBox> make_box(box_kind kind, const QString& text, const QString& caption) {
  auto box = std::make_unique<QMessageBox>();
  box->setWindowTitle(caption);
  box->setText(text);
  box->setTextFormat(Qt::PlainText);
  if (kind == box_kind::ok_cancel || kind == box_kind::ok_cancel_risky) {
    box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box->button(QMessageBox::Cancel)->setText(QStringLiteral("キャンセル"));
    box->setDefaultButton(kind == box_kind::ok_cancel_risky ? QMessageBox::Cancel : QMessageBox::Ok);
    box->setEscapeButton(QMessageBox::Cancel);
  } else {
    box->setStandardButtons(QMessageBox::Ok);
    box->setDefaultButton(QMessageBox::Ok);
  }
  box->setIcon(kind == box_kind::exception ? QMessageBox::Critical : QMessageBox::NoIcon);
  return box;
}

void ShowMessage(std::string_view text) { ask(box_kind::message, qt_text(text), application_title()); }

bool MessageBox(std::string_view text, std::string_view caption, question q) {
  const box_kind kind = q == question::risky ? box_kind::ok_cancel_risky : box_kind::ok_cancel;
  return ask(kind, qt_text(text), caption.empty() ? application_title() : qt_text(caption));
}

void ShowException(std::string_view what) {
  ask(box_kind::exception, exception_text(qt_text(what)), application_title());
}

void ShowException(const std::exception& error) { ShowException(from_cp932(error.what())); }

box_answers::box_answers() { current_answers() = this; }
box_answers::~box_answers() { current_answers() = nullptr; }

}  // namespace velkora
