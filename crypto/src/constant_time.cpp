#include "crypto/constant_time.h"

namespace velkora {

bool equal_in_constant_time(const std::uint8_t* a, const std::uint8_t* b, std::size_t n) {
  // Every byte is read whatever came before; the volatile accumulator keeps
  // the compiler from stopping at the first difference.
  volatile std::uint8_t differences = 0;
  for (std::size_t i = 0; i < n; ++i) differences = differences | static_cast<std::uint8_t>(a[i] ^ b[i]);
  return differences == 0;
}

}  // namespace velkora
