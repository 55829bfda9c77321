#include "crypto/hkdf_sha256.h"

#include <cstring>

#include "crypto/hmac_sha256.h"
#include "crypto/status.h"
#include "crypto/wipe.h"

namespace velkora {

void hkdf_sha256_extract(const std::uint8_t* salt, std::size_t salt_bytes, const std::uint8_t* ikm,
                         std::size_t ikm_bytes, std::uint8_t prk[sha256_bytes]) {
  // HMAC pads a short key with zeros, so an empty salt already is the
  // RFC's string of zeros.
  hmac_sha256(salt, salt_bytes, ikm, ikm_bytes, prk);
}

int hkdf_sha256_expand(const std::uint8_t prk[sha256_bytes], const std::uint8_t* info, std::size_t info_bytes,
                       std::uint8_t* out, std::size_t out_bytes) {
  if (prk == nullptr || out == nullptr || (info == nullptr && info_bytes != 0)) return bad_buffer;
  if (out_bytes == 0 || out_bytes > hkdf_sha256_max_bytes) return bad_length;
  hmac_sha256_state keyed;
  hmac_sha256_init(&keyed, prk, sha256_bytes);
  std::uint8_t t[sha256_bytes];
  std::size_t t_bytes = 0;
  for (std::uint8_t counter = 1; out_bytes != 0; ++counter) {
    hmac_sha256_state state = keyed;
    hmac_sha256_update(&state, t, t_bytes);
    hmac_sha256_update(&state, info, info_bytes);
    hmac_sha256_update(&state, &counter, 1);
    hmac_sha256_final(&state, t);
    t_bytes = sha256_bytes;
    const std::size_t take = out_bytes < sha256_bytes ? out_bytes : sha256_bytes;
    std::memcpy(out, t, take);
    out += take;
    out_bytes -= take;
  }
  secure_wipe_object(keyed);
  secure_wipe(t, sizeof t);
  return crypto_ok;
}

int hkdf_sha256(const std::uint8_t* salt, std::size_t salt_bytes, const std::uint8_t* ikm, std::size_t ikm_bytes,
                const std::uint8_t* info, std::size_t info_bytes, std::uint8_t* out, std::size_t out_bytes) {
  std::uint8_t prk[sha256_bytes];
  hkdf_sha256_extract(salt, salt_bytes, ikm, ikm_bytes, prk);
  const int result = hkdf_sha256_expand(prk, info, info_bytes, out, out_bytes);
  secure_wipe(prk, sizeof prk);
  return result;
}

}  // namespace velkora
