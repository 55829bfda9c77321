// Pass-phrase key derivation and its subtractive generator.
//
// The generator keeps its words unsigned so that every subtraction wraps
// modulo 2^32 without undefined behaviour; the bytes are the same as with
// two's-complement signed words.
#include "store/pass_key.h"

#include <algorithm>
#include <cstring>

#include "crypto/wipe.h"

namespace velkora {

std::uint8_t data_key[data_key_bytes];

namespace {

constexpr int words = 55;
constexpr int short_lag = 24;
constexpr int phrase_max = 40;

std::uint32_t w[words + 1];  // w[0] unused
std::uint32_t p = words;

void wipe_generator() {
  secure_wipe(w, sizeof w);
  p = words;
}

void fold_long_phrase(std::uint8_t (&buf)[phrase_max + 1], int len) {
  for (int i = 0; i + data_key_bytes < len; ++i)
    buf[i] = static_cast<std::uint8_t>(buf[i] + buf[i + data_key_bytes]);
}

void stretch_short_phrase(std::uint8_t (&buf)[phrase_max + 1], int len) {
  if (len == 0) {
    buf[0] = empty_phrase_byte;
    len = 1;
  }
  std::uint32_t s = seed_start;
  for (int i = 0; i < len; ++i) s = 2 * s + buf[i];
  rnd_seed(s);
  for (int i = len; i < data_key_bytes; ++i)
    buf[i] = static_cast<std::uint8_t>(rnd_byte() ^ buf[i - len]);
  wipe_generator();
}

}  // namespace

void derive_key(std::string_view pass_phrase) {
  std::uint8_t buf[phrase_max + 1] = {};
  std::memcpy(buf, pass_phrase.data(), std::min<std::size_t>(pass_phrase.size(), phrase_max));
  const int len = static_cast<int>(std::strlen(reinterpret_cast<const char*>(buf)));
  if (len > data_key_bytes)
    fold_long_phrase(buf, len);
  else
    stretch_short_phrase(buf, len);
  std::memcpy(data_key, buf, data_key_bytes);
  secure_wipe(buf, sizeof buf);
}

void clear_data_key() { secure_wipe(data_key, sizeof data_key); }

void rnd_seed(std::uint32_t s) {
  w[words] = s;
  std::uint32_t a = s;
  std::uint32_t b = 1;
  for (int i = 1; i < words; ++i) {
    w[(21 * i) % words] = b;
    const std::uint32_t next = a - b;
    a = b;
    b = next;
  }
  p = words;
}

int rnd_byte() {
  if (++p > words) {
    rnd_refill();
    p = 1;
  }
  return static_cast<int>(w[p] & 0xFFu);
}

void rnd_refill() {
  for (int i = 1; i <= short_lag; ++i) w[i] -= w[i + words - short_lag];
  for (int i = short_lag + 1; i <= words; ++i) w[i] -= w[i - short_lag];
}

}  // namespace velkora
