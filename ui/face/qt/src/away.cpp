// The Qt face's signs that the user has gone: input seen by an event filter
// on the application, logind's signals over D-Bus.
#include "ui/platform/away.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "box_on_screen.h"
#include "ui/platform/test_seams.h"

namespace velkora {
namespace {

std::function<void()> idle_action;
std::function<void()> session_action;

void run_idle_action();

// Lives with the application object; made again for a new one.
QTimer* idle_timer() {
  static QPointer<QTimer> timer;
  if (!timer) {
    timer = new QTimer(QCoreApplication::instance());
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, run_idle_action);
  }
  return timer;
}

void run_idle_action() {
  // A box holds the time; its closing starts it anew.
  if (boxes_on_screen() > 0 || !idle_action) return;
  idle_timer()->start();
  idle_action();
}

class input_filter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::Wheel:
        restart_idle_time();
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

void watch_input() {
  static QPointer<input_filter> filter;
  if (!filter) {
    filter = new input_filter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
  }
}

// Receives logind's signals; made once, with the application object.
class logind_watch : public QObject {
  Q_OBJECT
 public:
  explicit logind_watch(QObject* parent) : QObject(parent) {
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected()) return;
    bus.connect(service, "/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", this,
                SLOT(prepare_for_sleep(bool)));
    // Asked without waiting, so that no start waits for the bus.
    QDBusMessage ask = QDBusMessage::createMethodCall(service, "/org/freedesktop/login1",
                                                      "org.freedesktop.login1.Manager", "GetSessionByPID");
    ask << static_cast<quint32>(QCoreApplication::applicationPid());
    auto* answer = new QDBusPendingCallWatcher(bus.asyncCall(ask), this);
    connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
      const QDBusPendingReply<QDBusObjectPath> session = *call;
      if (session.isValid())
        QDBusConnection::systemBus().connect(service, session.value().path(), "org.freedesktop.login1.Session", "Lock",
                                             this, SLOT(lock()));
      call->deleteLater();
    });
  }

 public slots:
  void lock() {
    if (session_action) session_action();
  }
  void prepare_for_sleep(bool going) {
    if (going) lock();
  }

 private:
  static inline const QString service = QStringLiteral("org.freedesktop.login1");
};

}  // namespace

void restart_idle_time() {
  if (idle_action) idle_timer()->start();
}

void watch_idle(std::chrono::milliseconds after, std::function<void()> action) {
  idle_timer()->stop();
  idle_action = after.count() > 0 ? std::move(action) : nullptr;
  if (!idle_action) return;
  watch_input();
  idle_timer()->setInterval(after);
  idle_timer()->start();
}

void watch_session_lock(std::function<void()> action) {
  session_action = std::move(action);
  static QPointer<logind_watch> watch;
  if (!watch && QCoreApplication::instance()) watch = new logind_watch(QCoreApplication::instance());
}

bool box_showing() { return boxes_on_screen() > 0; }

void run_after_modal_loops(std::function<void()> action) {
  QTimer::singleShot(0, QCoreApplication::instance(), std::move(action));
}

void run_out_idle_time() {
  if (idle_action) run_idle_action();
}

void signal_session_lock() {
  if (session_action) session_action();
}

}  // namespace velkora

#include "away.moc"
