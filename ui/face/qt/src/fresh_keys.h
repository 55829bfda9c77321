// Which presses of Enter, Space and Esc may act. A held key must act once,
// where it went down, and never in the window its press opened: a held
// Enter would otherwise run through every prompt and box that follows.
#pragma once

#include <Qt>
#include <QtGlobal>
#include <array>

class QEvent;

namespace velkora {

// Judges the key events the application delivers, in delivery order. A
// press of Enter (either key), Space or Esc is fresh unless Qt marks it
// auto-repeated or it carries the time of the key's last release: X repeats
// a held key as a release and a press at one time, and Qt marks the pair
// only when both are already in its queue. Events the program makes itself
// carry no time and are judged by the mark alone. A release may go to
// another program or to no window, so a press is never judged by whether
// its key was seen going up. Every other event is fresh. Main thread only.
class fresh_keys {
 public:
  bool fresh(const QEvent& event);

 private:
  struct key_state {
    int key;
    quint64 released_at;
  };

  std::array<key_state, 4> keys_{{{Qt::Key_Return, 0}, {Qt::Key_Enter, 0}, {Qt::Key_Space, 0}, {Qt::Key_Escape, 0}}};
};

}  // namespace velkora
