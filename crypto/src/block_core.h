// Internal interface between the padded CBC layer and the block cores.
//
// A core works on the schedules of expand_encrypt_key / expand_decrypt_key
// (big-endian words) and on whole blocks only; padding and the checks of the
// public interface stay in rijndael.cpp.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora::detail {

using block_fn = void (*)(const std::uint32_t* round_keys, int rounds, const std::uint8_t* in, std::uint8_t* out);

// CBC over `blocks` whole blocks. `iv` is read as the chaining value and left
// holding the last ciphertext block processed.
using cbc_fn = void (*)(const std::uint32_t* round_keys, int rounds, std::uint8_t iv[16], const std::uint8_t* in,
                        std::uint8_t* out, std::size_t blocks);

// encrypt_block_per_key of rijndael.h.
using per_key_fn = void (*)(const std::uint8_t* keys, const std::uint8_t* in, std::uint8_t* out, std::size_t n);

struct block_core {
  block_fn encrypt_block;
  block_fn decrypt_block;
  cbc_fn cbc_encrypt;
  cbc_fn cbc_decrypt;
  per_key_fn encrypt_per_key_256;
};

const block_core& table_core();
// Null when the processor (or the build target) lacks AES instructions.
const block_core* hardware_core();
const block_core& active_core();

}  // namespace velkora::detail
