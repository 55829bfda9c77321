// The generator's seed for a phrase, shared by derive_key and the search
// for keys of other builds (key_search.h).
#pragma once

#include <cstdint>

namespace velkora {

// The seed of a phrase of len bytes (1 to 32): s = 2·s + byte, from the
// start value, wrapping modulo 2^32.
std::uint32_t phrase_seed(const std::uint8_t* phrase, int len, std::uint32_t seed_start);

}  // namespace velkora
