#include "crypto/sha256.h"

#include <algorithm>
#include <cstring>

#include "be_words.h"
#include "crypto/wipe.h"

namespace velkora {
namespace {

constexpr std::uint32_t round_constants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::uint32_t initial_hash[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                           0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

inline std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Compresses `blocks` consecutive 64-byte blocks into h. The schedule and
// working variables are a function of the data, so they are wiped.
void compress(std::uint32_t h[8], const std::uint8_t* data, std::size_t blocks) {
  std::uint32_t w[64];
  std::uint32_t v[8];
  for (; blocks != 0; --blocks, data += sha256_block_bytes) {
    for (int t = 0; t < 16; ++t) w[t] = detail::load_be32(data + 4 * t);
    for (int t = 16; t < 64; ++t) {
      const std::uint32_t s0 = rotr(w[t - 15], 7) ^ rotr(w[t - 15], 18) ^ (w[t - 15] >> 3);
      const std::uint32_t s1 = rotr(w[t - 2], 17) ^ rotr(w[t - 2], 19) ^ (w[t - 2] >> 10);
      w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::memcpy(v, h, sizeof v);
    for (int t = 0; t < 64; ++t) {
      const std::uint32_t e = v[4];
      const std::uint32_t a = v[0];
      const std::uint32_t t1 = v[7] + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & v[5]) ^ (~e & v[6])) +
                               round_constants[t] + w[t];
      const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & v[1]) ^ (a & v[2]) ^ (v[1] & v[2]));
      v[7] = v[6];
      v[6] = v[5];
      v[5] = v[4];
      v[4] = v[3] + t1;
      v[3] = v[2];
      v[2] = v[1];
      v[1] = v[0];
      v[0] = t1 + t2;
    }
    for (int i = 0; i < 8; ++i) h[i] += v[i];
  }
  secure_wipe(w, sizeof w);
  secure_wipe(v, sizeof v);
}

}  // namespace

void sha256_init(sha256_state* state) {
  std::memcpy(state->h, initial_hash, sizeof initial_hash);
  state->total_bytes = 0;
  state->pending_bytes = 0;
}

void sha256_update(sha256_state* state, const std::uint8_t* data, std::size_t n) {
  if (n == 0) return;
  state->total_bytes += n;
  if (state->pending_bytes != 0) {
    const std::size_t take = std::min(n, sha256_block_bytes - state->pending_bytes);
    std::memcpy(state->pending + state->pending_bytes, data, take);
    state->pending_bytes += take;
    data += take;
    n -= take;
    if (state->pending_bytes < sha256_block_bytes) return;
    compress(state->h, state->pending, 1);
    state->pending_bytes = 0;
  }
  const std::size_t whole = n / sha256_block_bytes;
  compress(state->h, data, whole);
  data += whole * sha256_block_bytes;
  n -= whole * sha256_block_bytes;
  std::memcpy(state->pending, data, n);
  state->pending_bytes = n;
}

void sha256_final(sha256_state* state, std::uint8_t digest[sha256_bytes]) {
  const std::uint64_t bits = state->total_bytes * 8;
  std::uint8_t* p = state->pending;
  std::size_t used = state->pending_bytes;
  p[used++] = 0x80;
  if (used > sha256_block_bytes - 8) {
    std::memset(p + used, 0, sha256_block_bytes - used);
    compress(state->h, p, 1);
    used = 0;
  }
  std::memset(p + used, 0, sha256_block_bytes - 8 - used);
  detail::store_be32(p + 56, static_cast<std::uint32_t>(bits >> 32));
  detail::store_be32(p + 60, static_cast<std::uint32_t>(bits));
  compress(state->h, p, 1);
  for (int i = 0; i < 8; ++i) detail::store_be32(digest + 4 * i, state->h[i]);
  secure_wipe_object(*state);
}

void sha256(const std::uint8_t* data, std::size_t n, std::uint8_t digest[sha256_bytes]) {
  sha256_state state;
  sha256_init(&state);
  sha256_update(&state, data, n);
  sha256_final(&state, digest);
}

}  // namespace velkora
