// Zeroing of secrets that the compiler may not drop as a dead store.
#pragma once

#include <cstddef>

namespace velkora {

void secure_wipe(void* p, std::size_t n);

template <typename T>
void secure_wipe_object(T& object) {
  secure_wipe(&object, sizeof object);
}

}  // namespace velkora
