#include "ui/platform/clipboard.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "store/entry_table.h"
#include "ui/platform/test_seams.h"
#include "ui/platform/text.h"

namespace velkora {
namespace {

std::chrono::milliseconds delay = clipboard_forget_delay;

// The value last put there; null once the clipboard dropped it (a new copy
// replaced it), so what the user copied since is never ours.
QPointer<QMimeData> ours;

// Takes our value off the clipboard if it is still there.
void forget_ours() {
  if (!ours) return;
  QClipboard* clipboard = QGuiApplication::clipboard();
  if (clipboard->mimeData() == ours.data()) clipboard->clear();
  ours = nullptr;
}

// Lives with the application object; made again for a new one.
QTimer* forget_timer() {
  static QPointer<QTimer> timer;
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);  // a coarse one may run 5% over
    QObject::connect(timer, &QTimer::timeout, forget_ours);
    // Runs as the application object goes, while the clipboard is still
    // ours to clear: afterwards the platform hands it to the keeper.
    qAddPostRoutine(forget_ours);
  }
  return timer;
}

}  // namespace

void set_clipboard_text(std::string_view stored_text) {
  auto* data = new QMimeData;
  std::string text = from_book(stored_text);
  data->setText(QString::fromStdString(text));
  wipe_text(text);
  // Clipboard history managers leave values marked so out of their history.
  data->setData(QStringLiteral("x-kde-passwordManagerHint"), QByteArrayLiteral("secret"));
  QGuiApplication::clipboard()->setMimeData(data);  // the clipboard owns it
  ours = data;
  forget_timer()->start(delay);
}

std::string clipboard_text() { return QGuiApplication::clipboard()->text().toStdString(); }

std::chrono::milliseconds set_clipboard_forget_delay(std::chrono::milliseconds new_delay) {
  return std::exchange(delay, new_delay);
}

std::optional<std::chrono::milliseconds> clipboard_time_left() {
  QTimer* timer = forget_timer();
  if (!timer->isActive()) return std::nullopt;
  return timer->remainingTimeAsDuration();
}

void run_out_clipboard_time() {
  QTimer* timer = forget_timer();
  if (!timer->isActive()) return;
  timer->stop();
  forget_ours();
}

}  // namespace velkora
