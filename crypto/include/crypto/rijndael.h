// rijndael: AES (FIPS-197) with a small record interface and padded CBC.
//
// The layer holds no state of its own except the choice of block core;
// everything else lives in the two records the caller passes in. Failures
// are negative return codes, never exceptions.
//
// Two block cores give identical results:
//  - the hardware core (x86-64 AES-NI), chosen at start when CPUID reports
//    the instructions; it runs in constant time and is preferred;
//  - the portable table core, used only where the processor lacks AES
//    instructions. It is NOT constant-time: its table look-ups depend on
//    key and data, so a local attacker measuring cache timing may learn key
//    bits.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

inline constexpr int dir_encrypt = 0;
inline constexpr int dir_decrypt = 1;

inline constexpr int mode_ecb = 1;   // accepted by mode_setup; the padded calls refuse it (-5)
inline constexpr int mode_cbc = 2;   // the only mode the program uses
inline constexpr int mode_cfb1 = 3;  // accepted by mode_setup; the padded calls refuse it (-5)

inline constexpr int block_size = 16;
inline constexpr int max_rounds = 14;
inline constexpr int round_key_words = 4 * (max_rounds + 1);

// Return codes.
inline constexpr int cipher_ok = 1;
inline constexpr int bad_direction = -1;
inline constexpr int bad_key_bits = -2;
inline constexpr int no_key = -3;
inline constexpr int bad_mode = -4;
inline constexpr int bad_cipher_use = -5;
inline constexpr int bad_data = -8;

// A set-up key. Holds key material: wipe it (secure_wipe) when done.
struct cipher_key {
  std::uint8_t direction;  // dir_encrypt or dir_decrypt
  std::int32_t key_bits;   // 128, 192 or 256
  std::int32_t rounds;     // 10, 12 or 14
  std::uint32_t round_keys[round_key_words];
};

struct cipher_state {
  std::uint8_t mode;  // mode_ecb, mode_cbc or mode_cfb1
  std::uint8_t chaining_vector[block_size];
};

// Checks, in this order: key given (-3), direction 0 or 1 (-1; stored once
// valid), key bits 128/192/256 (-2; stored once valid). Then expands
// key_bytes (key_bits / 8 raw bytes) into the schedule of that direction and
// returns 1.
int key_setup(cipher_key* key, int direction, int key_bits, const std::uint8_t* key_bytes);

// Mode not 1, 2 or 3: -4 and the state untouched. Otherwise stores the mode,
// sets the chaining vector to 16 zero bytes and returns 1.
int mode_setup(cipher_state* state, int mode);

// CBC with PKCS#7 padding. out must hold n + 16 bytes.
// Returns -5 for a missing state or key, a decryption key, or a mode other
// than CBC; 0 (nothing written) for missing input or n <= 0; else the
// number of bytes written, 16 * (n / 16) + 16. The chaining vector of the
// state is not changed.
int encrypt_padded(cipher_state* state, const cipher_key* key, const std::uint8_t* in, int n, std::uint8_t* out);

// Inverse of encrypt_padded. out must hold n bytes.
// Returns -5 for a missing state or key or an encryption key; 0 for missing
// input or n <= 0; -8 when n is not a multiple of 16; -5 for a mode other
// than CBC; -8 for bad padding (earlier blocks may already be in out);
// else the plaintext length.
// Afterwards the state's chaining vector holds the next-to-last ciphertext
// block (unchanged for a single block): the last block is never copied in.
int decrypt_padded(cipher_state* state, const cipher_key* key, const std::uint8_t* in, int n, std::uint8_t* out);

// FIPS-197 key expansion of key_bits / 8 raw key bytes. Returns the number
// of rounds, or 0 (writing nothing) when key_bits is not 128, 192 or 256.
// The decryption schedule is that of the equivalent inverse cipher
// (reversed, InvMixColumns on the inner round keys).
// Round-key words are big-endian over the key bytes.
int expand_encrypt_key(std::uint32_t round_keys[round_key_words], const std::uint8_t* key, int key_bits);
int expand_decrypt_key(std::uint32_t round_keys[round_key_words], const std::uint8_t* key, int key_bits);

// One block with a schedule from the expansions above. in and out may alias.
void encrypt_block(const std::uint32_t* round_keys, int rounds, const std::uint8_t in[16], std::uint8_t out[16]);
void decrypt_block(const std::uint32_t* round_keys, int rounds, const std::uint8_t in[16], std::uint8_t out[16]);

// AES-256 of one block under each of n keys: block i of out is block i of
// in encrypted under the 32 raw bytes of key i (keys holds 32 · n bytes, in
// and out 16 · n; out may be in). For searches that try many keys: the
// hardware core expands eight keys side by side, each round key made as
// its round needs it. Every round key is wiped.
void encrypt_block_per_key(const std::uint8_t* keys, const std::uint8_t* in, std::uint8_t* out, std::size_t n);

// The block core in use. The hardware core is chosen at start when present.
enum class cipher_core { table, hardware };
bool hardware_core_available();
cipher_core active_cipher_core();
// Forces a core (for tests and benchmarks). Returns false, changing nothing,
// when the hardware core is asked for and not available.
bool select_cipher_core(cipher_core core);

}  // namespace velkora
