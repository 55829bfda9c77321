// Pass-phrase key derivation and its subtractive generator.
//
// The generator keeps its words unsigned so that every subtraction wraps
// modulo 2^32 without undefined behaviour; the bytes are the same as with
// two's-complement signed words.
#include "store/pass_key.h"

#include <algorithm>
#include <cstring>

#include "crypto/wipe.h"
#include "phrase_seed.h"

namespace velkora {

std::uint8_t data_key[data_key_bytes];

namespace {

bool key_confirmed = false;
bool key_from_phrase = false;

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
  for (int i = 0; i + data_key_bytes < len; ++i) buf[i] = static_cast<std::uint8_t>(buf[i] + buf[i + data_key_bytes]);
}

void stretch_short_phrase(std::uint8_t (&buf)[phrase_max + 1], int len, key_constants constants) {
  if (len == 0) {
    buf[0] = constants.empty_phrase_byte;
    len = 1;
  }
  rnd_seed(phrase_seed(buf, len, constants.seed_start));
  for (int i = len; i < data_key_bytes; ++i) buf[i] = static_cast<std::uint8_t>(rnd_byte() ^ buf[i - len]);
  wipe_generator();
}

}  // namespace

int phrase_length(std::string_view pass_phrase) {
  const std::size_t n = std::min<std::size_t>(pass_phrase.size(), phrase_max);
  return static_cast<int>(std::find(pass_phrase.begin(), pass_phrase.begin() + n, '\0') - pass_phrase.begin());
}

void derive_key(std::string_view pass_phrase) { derive_key(pass_phrase, our_key_constants); }

void derive_key(std::string_view pass_phrase, key_constants constants) {
  std::uint8_t buf[phrase_max + 1] = {};
  const int len = phrase_length(pass_phrase);
  std::memcpy(buf, pass_phrase.data(), static_cast<std::size_t>(len));
  if (len > data_key_bytes)
    fold_long_phrase(buf, len);
  else
    stretch_short_phrase(buf, len, constants);
  std::memcpy(data_key, buf, data_key_bytes);
  key_confirmed = key_from_phrase = true;
  secure_wipe(buf, sizeof buf);
}

std::uint32_t phrase_seed(const std::uint8_t* phrase, int len, std::uint32_t seed_start) {
  std::uint32_t s = seed_start;
  for (int i = 0; i < len; ++i) s = 2 * s + phrase[i];
  return s;
}

void clear_data_key() {
  secure_wipe(data_key, sizeof data_key);
  key_confirmed = key_from_phrase = false;
}

bool data_key_confirmed() { return key_confirmed; }

void reject_data_key() { key_confirmed = false; }

void accept_data_key() { key_confirmed = key_from_phrase; }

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
