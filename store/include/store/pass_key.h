// Pass-phrase key derivation: turns the typed pass phrase (CP932 bytes)
// into data_key, the AES-256 key of the data file. No salt and no stored
// state: the same pass phrase always gives the same key. Short phrases are
// stretched with a subtractive generator seeded from the phrase, long ones
// folded. The two constants below are part of the file format forever.
#pragma once

#include <cstdint>
#include <string_view>

namespace velkora {

inline constexpr int data_key_bytes = 32;

// Start value of the seed accumulator.
inline constexpr std::uint32_t seed_start = 0x564C4B52u;  // "VLKR"
// Stands in for an empty pass phrase, as if that byte had been typed.
inline constexpr std::uint8_t empty_phrase_byte = 0x5Au;  // 'Z'

// Process-wide; zeroed at start-up, replaced by every derivation.
extern std::uint8_t data_key[data_key_bytes];

// Fills data_key from the first 40 bytes of the pass phrase. Never fails.
void derive_key(std::string_view pass_phrase);

// Zeroes data_key in a way the compiler keeps.
void clear_data_key();

// The generator (Knuth's subtractive generator, lags 55 and 24, wrapping
// 32-bit arithmetic). Process-wide state; used only by derive_key, which
// wipes it afterwards because its words are a function of the phrase.
void rnd_seed(std::uint32_t s);
int rnd_byte();  // 0..255
void rnd_refill();

}  // namespace velkora
