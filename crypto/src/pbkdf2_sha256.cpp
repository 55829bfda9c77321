#include "crypto/pbkdf2_sha256.h"

#include <cstring>

#include "be_words.h"
#include "crypto/hmac_sha256.h"
#include "crypto/status.h"
#include "crypto/wipe.h"

namespace velkora {

int pbkdf2_hmac_sha256(const std::uint8_t* phrase, std::size_t phrase_bytes, const std::uint8_t* salt,
                       std::size_t salt_bytes, std::uint32_t iterations, std::uint8_t* out, std::size_t out_bytes) {
  if (out == nullptr || (phrase == nullptr && phrase_bytes != 0) || (salt == nullptr && salt_bytes != 0))
    return bad_buffer;
  if (iterations == 0) return bad_cost;
  if (out_bytes == 0 || std::uint64_t{out_bytes} > std::uint64_t{0xffffffffu} * sha256_bytes) return bad_length;

  // The keyed states are made once; every HMAC below starts from a copy.
  hmac_sha256_state keyed;
  hmac_sha256_init(&keyed, phrase, phrase_bytes);
  std::uint8_t u[sha256_bytes];
  std::uint8_t t[sha256_bytes];
  for (std::uint32_t block = 1; out_bytes != 0; ++block) {
    std::uint8_t index[4];
    detail::store_be32(index, block);
    hmac_sha256_state state = keyed;
    hmac_sha256_update(&state, salt, salt_bytes);
    hmac_sha256_update(&state, index, sizeof index);
    hmac_sha256_final(&state, u);
    std::memcpy(t, u, sizeof t);
    for (std::uint32_t i = 1; i < iterations; ++i) {
      state = keyed;
      hmac_sha256_update(&state, u, sizeof u);
      hmac_sha256_final(&state, u);
      for (std::size_t k = 0; k < sizeof t; ++k) t[k] ^= u[k];
    }
    const std::size_t take = out_bytes < sha256_bytes ? out_bytes : sha256_bytes;
    std::memcpy(out, t, take);
    out += take;
    out_bytes -= take;
  }
  secure_wipe_object(keyed);
  secure_wipe(u, sizeof u);
  secure_wipe(t, sizeof t);
  return crypto_ok;
}

}  // namespace velkora
