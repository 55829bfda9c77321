#include "fresh_keys.h"

#include <QEvent>
#include <QKeyEvent>

namespace velkora {

fresh_keys::key_state* fresh_keys::state_of(int key) {
  for (key_state& state : keys_)
    if (state.key == key) return &state;
  return nullptr;
}

bool fresh_keys::fresh(const QEvent& event) {
  if (event.type() == QEvent::ApplicationStateChange) {
    if (static_cast<const QApplicationStateChangeEvent&>(event).applicationState() != Qt::ApplicationActive)
      for (key_state& state : keys_) state.down = false;
    return true;
  }
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return true;
  const auto& key = static_cast<const QKeyEvent&>(event);
  key_state* state = state_of(key.key());
  if (!state) return true;
  if (event.type() == QEvent::KeyRelease) {
    if (!key.isAutoRepeat()) {
      state->down = false;
      state->released_at = key.timestamp();
    }
    return true;
  }
  const bool repeat = key.isAutoRepeat() || state->down || (key.timestamp() != 0 && key.timestamp() == state->released_at);
  state->down = true;
  return !repeat;
}

}  // namespace velkora
