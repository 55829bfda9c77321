#include "crypto/wipe.h"

#include <cstring>

namespace velkora {

void secure_wipe(void* p, std::size_t n) {
  if (p == nullptr || n == 0) return;
#if defined(__GNUC__) || defined(__clang__)
  std::memset(p, 0, n);
  // The barrier claims to read the memory, so the stores above are live.
  __asm__ __volatile__("" : : "r"(p) : "memory");
#else
  volatile unsigned char* bytes = static_cast<volatile unsigned char*>(p);
  while (n-- != 0) *bytes++ = 0;
#endif
}

}  // namespace velkora
