// ROMix of RFC 7914, the memory-hard core of scrypt.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora::detail {

// Mixes one block of 128 r bytes in place, with the table v (32 r n words)
// and the work space xy (64 r words) from the caller's single allocation,
// which the caller wipes. n is a power of two above 1 and r >= 1.
void romix(std::uint8_t* block, std::size_t r, std::uint64_t n, std::uint32_t* v, std::uint32_t* xy);

}  // namespace velkora::detail
