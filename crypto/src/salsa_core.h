// Internal interface between scrypt's parameter handling and its cores.
//
// A core runs ROMix (RFC 7914) on one block of 128 r bytes in place, with
// the table v (32 r n words) and the work space xy (64 r words) from the
// caller's single allocation, which the caller wipes. Parameters are valid
// (n a power of two above 1, r >= 1) by the time a core sees them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora::detail {

using romix_fn = void (*)(std::uint8_t* block, std::size_t r, std::uint64_t n, std::uint32_t* v, std::uint32_t* xy);

void romix_portable(std::uint8_t* block, std::size_t r, std::uint64_t n, std::uint32_t* v, std::uint32_t* xy);
// Null where the build target lacks SSE2.
romix_fn romix_sse2();

}  // namespace velkora::detail
