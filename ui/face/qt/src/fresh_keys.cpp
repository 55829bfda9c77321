#include "fresh_keys.h"

#include <QEvent>
#include <QKeyEvent>

namespace velkora {

bool fresh_keys::fresh(const QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return true;
  const auto& key = static_cast<const QKeyEvent&>(event);
  for (key_state& state : keys_) {
    if (state.key != key.key()) continue;
    if (event.type() == QEvent::KeyRelease) {
      if (!key.isAutoRepeat()) state.released_at = key.timestamp();
      return true;
    }
    return !key.isAutoRepeat() && (key.timestamp() == 0 || key.timestamp() != state.released_at);
  }
  return true;
}

}  // namespace velkora
