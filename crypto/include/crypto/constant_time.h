// Comparison of secrets (MAC tags, key checks) whose time depends only on
// the length, never on where the bytes differ.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

// Whether the n bytes at a and b are equal; true for n == 0.
bool equal_in_constant_time(const std::uint8_t* a, const std::uint8_t* b, std::size_t n);

}  // namespace velkora
