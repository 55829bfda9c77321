/*
 * Keeps one process-wide pointer to the block core in use, starting with the hardware core where
 * there is one and the table core otherwise. The pointer is read at each lookup, so a switch
 * applies from the next lookup on.
 */
#include <atomic>

#include "block_core.h"
#include "crypto/rijndael.h"

namespace velkora {
namespace {

const detail::block_core* preferred_core() {
  const detail::block_core* hardware = detail::hardware_core();
  return hardware != nullptr ? hardware : &detail::table_core();
}

std::atomic<const detail::block_core*>& active() {
  static std::atomic<const detail::block_core*> core{preferred_core()};
  return core;
}

}  // namespace

const detail::block_core& detail::active_core() { return *active().load(std::memory_order_relaxed); }

bool hardware_core_available() { return detail::hardware_core() != nullptr; }

cipher_core active_cipher_core() {
  return &detail::active_core() == &detail::table_core() ? cipher_core::table : cipher_core::hardware;
}

bool select_cipher_core(cipher_core core) {
  const detail::block_core* chosen = core == cipher_core::hardware ? detail::hardware_core() : &detail::table_core();
  // Only the hardware choice can be null; the active core then stays as it was.
  if (chosen == nullptr) return false;
  active().store(chosen, std::memory_order_relaxed);
  return true;
}

}  // namespace velkora
