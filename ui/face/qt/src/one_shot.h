// An event filter whose action runs once, the first time fire() is called
// (by its event rule, or by anyone who needs it done now), and which then
// stops watching and goes away. Main thread only.
#pragma once

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <functional>
#include <utility>
#include <vector>

namespace velkora {

class one_shot_filter : public QObject {
 public:
  // Sees each event of every watched object; calls watch() or fire() on
  // the filter as the events tell. Never consumes an event.
  using rule = std::function<void(one_shot_filter&, QObject* watched, QEvent* event)>;

  // Watches first, a child of parent (which owns the filter).
  one_shot_filter(QObject* parent, QObject* first, std::function<void()> action, rule on_event)
      : QObject(parent), action_(std::move(action)), rule_(std::move(on_event)) {
    watch(first);
  }

  void watch(QObject* object) {
    object->installEventFilter(this);
    watched_.emplace_back(object);
  }

  void fire() {
    if (!action_) return;
    std::exchange(action_, nullptr)();
    for (const QPointer<QObject>& watched : watched_)
      if (watched) watched->removeEventFilter(this);
    deleteLater();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (action_) rule_(*this, watched, event);
    return false;
  }

 private:
  std::function<void()> action_;
  rule rule_;
  std::vector<QPointer<QObject>> watched_;
};

}  // namespace velkora
