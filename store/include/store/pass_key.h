// Pass-phrase key derivation: turns the typed pass phrase (CP932 bytes)
// into data_key, the AES-256 key of the data file. No salt and no stored
// state: the same pass phrase always gives the same key. Short phrases are
// stretched with a subtractive generator seeded from the phrase, long ones
// folded. Two constants of the derivation are each build's own choice; ours
// are part of our file format forever, and store/unlock.h opens the files of
// builds that chose others.
#pragma once

#include <cstdint>
#include <string_view>

namespace velkora {

inline constexpr int data_key_bytes = 32;

struct key_constants {
  std::uint32_t seed_start;        // start value of the seed accumulator
  std::uint8_t empty_phrase_byte;  // stands in for an empty pass phrase, as if typed
  bool operator==(const key_constants&) const = default;
};

// "VLKR" and 'Z'.
inline constexpr key_constants our_key_constants{0x564C4B52u, 0x5Au};

// The constants reach the key only through the low 8 bits of the seed, so
// they change the key of a phrase only when it is shorter than this.
inline constexpr int constants_matter_below = 8;

// Process-wide; zeroed at start-up, replaced by every derivation.
extern std::uint8_t data_key[data_key_bytes];

// Fills data_key from the first 40 bytes of the pass phrase under our
// constants. Never fails.
void derive_key(std::string_view pass_phrase);
// The same derivation under the given constants.
void derive_key(std::string_view pass_phrase, key_constants constants);

// The length derive_key counts: the bytes before the first NUL among the
// first 40 (0 to 40).
int phrase_length(std::string_view pass_phrase);

// Zeroes data_key in a way the compiler keeps.
void clear_data_key();

// Whether data_key is the key of a pass phrase the user typed that no data
// file has turned down: true after derive_key; false at start, after
// clear_data_key, and after load_data found the phrase wrong or could not
// try it; true again once a file's verifier accepts it. Only such a key may
// be saved under.
bool data_key_confirmed();

// load_data's verdicts on data_key: turned down or not tried, and accepted
// by the file's verifier. Accepting confirms only a key derived from a pass
// phrase, never the zeros of clear_data_key.
void reject_data_key();
void accept_data_key();

// The generator (Knuth's subtractive generator, lags 55 and 24, wrapping
// 32-bit arithmetic). Process-wide state; used only by the derivation, which
// wipes it afterwards because its words are a function of the phrase.
void rnd_seed(std::uint32_t s);
int rnd_byte();  // 0..255
void rnd_refill();

}  // namespace velkora
