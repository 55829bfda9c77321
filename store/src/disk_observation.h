// What this process last saw of the data file on disk: nothing yet, no
// file, or its exact bytes. data_file_changed_on_disk compares against it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

// The largest file the program writes: magic, verifier, 12304 bytes of
// ciphertext. Reading one byte more tells a longer file apart.
inline constexpr std::size_t max_data_file_bytes = 4 + 32 + 12304;

// Each observation belongs to the current directory it was made in.
void observe_nothing();
void observe_absent();
void observe_content(const std::uint8_t* bytes, std::size_t n);

// True when the last observation was made in the current directory.
bool observed_here();

}  // namespace velkora
