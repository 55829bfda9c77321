// An event filter whose action runs once, the first time fire() is called
// (by the subclass's eventFilter, or by anyone who needs it done now), and
// which then stops watching and goes away. Main thread only.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace velkora {

class one_shot_filter : public QObject {
 public:
  void fire() {
    if (!action_) return;
    std::exchange(action_, nullptr)();
    for (const QPointer<QObject>& watched : watched_)
      if (watched) watched->removeEventFilter(this);
    deleteLater();
  }

 protected:
  one_shot_filter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}

  void watch(QObject* object) {
    object->installEventFilter(this);
    watched_.emplace_back(object);
  }

 private:
  std::function<void()> action_;
  std::vector<QPointer<QObject>> watched_;
};

}  // namespace velkora
