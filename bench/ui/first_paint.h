// Ends the event loop once the window has painted for the first time, so a
// process's run time measures start-up to a shown window.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace velkora::bench {

class quit_after_first_paint : public QObject {
 public:
  explicit quit_after_first_paint(QWidget* window) : QObject(window) { window->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace velkora::bench
