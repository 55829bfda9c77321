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
clipboard_watch watch;

// The value last put there; null once the clipboard dropped it (a new copy
// replaced it), so what the user copied since is never ours.
QPointer<QMimeData> ours;

// Takes our value off the clipboard if it is still there.
clipboard_end forget_ours() {
  QClipboard* clipboard = QGuiApplication::clipboard();
  const bool still_there = ours && clipboard->mimeData() == ours.data();
  if (still_there) clipboard->clear();
  ours = nullptr;
  return still_there ? clipboard_end::taken_off : clipboard_end::left_alone;
}

void forget_at_exit() { forget_ours(); }

QTimer* tick_timer();

// The time is up: the value goes, and the watch is told.
void end_wait() {
  tick_timer()->stop();
  const clipboard_end end = forget_ours();
  if (watch.ended) watch.ended(end);
}

int seconds_left(std::chrono::milliseconds left) { return static_cast<int>((left.count() + 999) / 1000); }

// Lives with the application object; made again for a new one.
QTimer* forget_timer() {
  static QPointer<QTimer> timer;
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);  // a coarse one may run 5% over
    QObject::connect(timer, &QTimer::timeout, end_wait);
    // Runs as the application object goes, while the clipboard is still
    // ours to clear: afterwards the platform hands it to the keeper.
    qAddPostRoutine(forget_at_exit);
  }
  return timer;
}

QTimer* tick_timer() {
  static QPointer<QTimer> timer;
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(1000);
    QObject::connect(timer, &QTimer::timeout, [] {
      if (watch.tick && forget_timer()->isActive()) watch.tick(seconds_left(forget_timer()->remainingTimeAsDuration()));
    });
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
  tick_timer()->start();
  if (watch.tick) watch.tick(seconds_left(delay));
}

void watch_clipboard(clipboard_watch new_watch) { watch = std::move(new_watch); }

std::string clipboard_text() { return QGuiApplication::clipboard()->text().toStdString(); }

std::chrono::milliseconds set_clipboard_forget_delay(std::chrono::milliseconds new_delay) {
  return std::exchange(delay, new_delay);
}

std::optional<std::chrono::milliseconds> clipboard_time_left() {
  QTimer* timer = forget_timer();
  if (!timer->isActive()) return std::nullopt;
  return timer->remainingTimeAsDuration();
}

void forget_clipboard_now() { run_out_clipboard_time(); }

void run_out_clipboard_time() {
  QTimer* timer = forget_timer();
  if (!timer->isActive()) return;
  timer->stop();
  end_wait();
}

void advance_clipboard_time(std::chrono::milliseconds by) {
  QTimer* timer = forget_timer();
  if (!timer->isActive()) return;
  const std::chrono::milliseconds left = timer->remainingTimeAsDuration() - by;
  if (left.count() <= 0) return run_out_clipboard_time();
  timer->start(left);
  if (watch.tick) watch.tick(seconds_left(left));
}

}  // namespace velkora
