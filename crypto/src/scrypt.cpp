#include "crypto/scrypt.h"

#include <limits>
#include <memory>
#include <new>

#include "crypto/pbkdf2_sha256.h"
#include "crypto/status.h"
#include "crypto/wipe.h"
#include "romix.h"

namespace velkora {
namespace {

constexpr std::uint64_t max_output_bytes = std::uint64_t{0xffffffffu} * 32;

bool valid_cost(std::uint64_t n, std::uint32_t r, std::uint32_t p) {
  if (n < 2 || (n & (n - 1)) != 0 || r == 0 || p == 0) return false;
  if (std::uint64_t{r} * p >= (std::uint64_t{1} << 30)) return false;
  // N < 2^(16 r) binds only below r = 4: N is a 64-bit number.
  if (r < 4 && n >= (std::uint64_t{1} << (16 * r))) return false;
  return p <= max_output_bytes / (std::uint64_t{128} * r);
}

}  // namespace

std::uint64_t scrypt_memory_bytes(std::uint64_t n, std::uint32_t r, std::uint32_t p) {
  if (!valid_cost(n, r, p)) return 0;
  constexpr std::uint64_t most = std::numeric_limits<std::uint64_t>::max();
  if (n > most - p - 2) return 0;
  const std::uint64_t blocks = n + p + 2;
  const std::uint64_t block_bytes = std::uint64_t{128} * r;
  if (blocks > most / block_bytes) return 0;
  return blocks * block_bytes;
}

namespace {

// The checks both entry points share, in their order, up to the memory.
int check(const std::uint8_t* phrase, std::size_t phrase_bytes, const std::uint8_t* salt, std::size_t salt_bytes,
          std::uint64_t n, std::uint32_t r, std::uint32_t p, const std::uint8_t* out, std::size_t out_bytes) {
  if (out == nullptr || (phrase == nullptr && phrase_bytes != 0) || (salt == nullptr && salt_bytes != 0))
    return bad_buffer;
  if (out_bytes == 0 || std::uint64_t{out_bytes} > max_output_bytes) return bad_length;
  if (!valid_cost(n, r, p)) return bad_cost;
  const std::uint64_t bytes = scrypt_memory_bytes(n, r, p);
  if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max()) return no_memory;
  return crypto_ok;
}

// Laid out as B, then V, then X and Y.
void derive(std::uint32_t* work, const std::uint8_t* phrase, std::size_t phrase_bytes, const std::uint8_t* salt,
            std::size_t salt_bytes, std::uint64_t n, std::uint32_t r, std::uint32_t p, std::uint8_t* out,
            std::size_t out_bytes) {
  const std::size_t block_words = std::size_t{32} * r;
  const std::size_t b_bytes = std::size_t{128} * r * p;
  std::uint8_t* b = reinterpret_cast<std::uint8_t*>(work);
  std::uint32_t* v = work + block_words * p;
  std::uint32_t* xy = v + block_words * static_cast<std::size_t>(n);
  pbkdf2_hmac_sha256(phrase, phrase_bytes, salt, salt_bytes, 1, b, b_bytes);
  for (std::uint32_t i = 0; i < p; ++i) detail::romix(b + std::size_t{128} * r * i, r, n, v, xy);
  pbkdf2_hmac_sha256(phrase, phrase_bytes, b, b_bytes, 1, out, out_bytes);
  secure_wipe(work, static_cast<std::size_t>(scrypt_memory_bytes(n, r, p)));
}

}  // namespace

int scrypt(const std::uint8_t* phrase, std::size_t phrase_bytes, const std::uint8_t* salt, std::size_t salt_bytes,
           std::uint64_t n, std::uint32_t r, std::uint32_t p, std::uint8_t* out, std::size_t out_bytes) {
  const int checked = check(phrase, phrase_bytes, salt, salt_bytes, n, r, p, out, out_bytes);
  if (checked != crypto_ok) return checked;
  const std::size_t bytes = static_cast<std::size_t>(scrypt_memory_bytes(n, r, p));
  std::unique_ptr<std::uint32_t[]> memory;
  try {
    memory.reset(new std::uint32_t[bytes / 4]);
  } catch (const std::bad_alloc&) {
    return no_memory;
  }
  derive(memory.get(), phrase, phrase_bytes, salt, salt_bytes, n, r, p, out, out_bytes);
  return crypto_ok;
}

int scrypt_in(std::uint32_t* work, std::size_t work_bytes, const std::uint8_t* phrase, std::size_t phrase_bytes,
              const std::uint8_t* salt, std::size_t salt_bytes, std::uint64_t n, std::uint32_t r, std::uint32_t p,
              std::uint8_t* out, std::size_t out_bytes) {
  if (work == nullptr) return bad_buffer;
  const int checked = check(phrase, phrase_bytes, salt, salt_bytes, n, r, p, out, out_bytes);
  if (checked != crypto_ok) return checked;
  if (work_bytes < scrypt_memory_bytes(n, r, p)) return no_memory;
  derive(work, phrase, phrase_bytes, salt, salt_bytes, n, r, p, out, out_bytes);
  return crypto_ok;
}

}  // namespace velkora
