// The strong book format, byte for byte in docs/strong-format.md: a table
// of UTF-8 entries under a key derived with scrypt from the pass phrase and
// a salt of the book's own, encrypted with AES-256-CBC and authenticated
// with HMAC-SHA-256 over the whole file. Pure: the caller gives the random
// salt and IV and does the file access. Keys and plaintext are wiped when
// done; results are values, never exceptions.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "crypto/scrypt.h"
#include "store/entry_table.h"

namespace velkora {

inline constexpr char strong_book_name[] = "ReZodiz.vkb";

inline constexpr std::size_t strong_salt_bytes = 32;
inline constexpr std::size_t strong_iv_bytes = 16;
inline constexpr std::size_t strong_header_bytes = 100;
inline constexpr std::size_t strong_tag_bytes = 32;
inline constexpr std::size_t strong_field_max = 255;  // bytes of UTF-8
inline constexpr int strong_entries_max = 100;

// A full table of the longest fields, padded, between header and tag.
inline constexpr std::size_t max_strong_plain_bytes = 2 + strong_entries_max * 3 * (1 + strong_field_max);
inline constexpr std::size_t max_strong_file_bytes =
    strong_header_bytes + (max_strong_plain_bytes / 16 + 1) * 16 + strong_tag_bytes;
static_assert(max_strong_file_bytes == 76948);

// scrypt's N (as its base-2 logarithm), r and p; by default those of new
// books (crypto/scrypt.h: 128 MiB, about 0.8 s).
struct strong_params {
  std::uint8_t log2_n = std::countr_zero(scrypt_default_n);
  std::uint16_t r = scrypt_default_r;
  std::uint16_t p = scrypt_default_p;
  bool operator==(const strong_params&) const = default;
};

inline constexpr strong_params strong_defaults{};

// Beyond these a file is refused before any key is derived: more than
// 1 GiB of memory, or more than 16 times the work of the defaults.
inline constexpr std::uint64_t strong_memory_cap = std::uint64_t{1} << 30;
inline constexpr std::uint64_t strong_work_cap = 16 * scrypt_default_n * scrypt_default_r * scrypt_default_p;

enum class strong_status {
  ok,
  wrong_phrase,  // the key check differs
  damaged,       // not a whole strong book, or altered: the tag or the content does not hold
  refused,       // another version, or parameters beyond the caps (nothing derived)
  no_memory,     // the derivation's memory could not be had
  unfit,         // encoding: too many entries, a field too long, not UTF-8, or a NUL
};

// The keys of one book: what a pass phrase and the book's salt give.
// Kept while the book is open so that a save needs no new derivation.
struct strong_key {
  strong_params params;
  std::array<std::uint8_t, strong_salt_bytes> salt{};
  std::array<std::uint8_t, 32> encrypt{}, authenticate{}, check{};

  strong_key() = default;
  strong_key(const strong_key&) = default;
  strong_key& operator=(const strong_key&) = default;
  ~strong_key();
};

// What a file's header says, read before anything is derived.
struct strong_header {
  strong_status status = strong_status::damaged;  // ok, damaged or refused
  strong_params params;
  std::array<std::uint8_t, strong_salt_bytes> salt{};
};
strong_header read_strong_header(std::span<const std::uint8_t> file);

// Whether params are valid and within the caps.
bool strong_params_allowed(const strong_params& params);

// The keys for a phrase (UTF-8, already normalised by the caller) and a
// salt: ok, refused (parameters not allowed) or no_memory.
strong_status derive_strong_key(std::string_view phrase, const strong_params& params,
                                std::span<const std::uint8_t, strong_salt_bytes> salt, strong_key& key);

// The whole file for rows (UTF-8) under key with the given IV; unfit (and
// nothing) for rows the format cannot hold.
struct strong_encoding {
  strong_status status = strong_status::unfit;
  std::vector<std::uint8_t> file;
};
strong_encoding encode_strong_book(const strong_key& key, std::span<const entry_row> rows,
                                   std::span<const std::uint8_t, strong_iv_bytes> iv);

// The whole file for a plaintext as it stands, whether or not it parses
// (for tests and the fuzz target). False, file emptied, when the cipher
// fails or plain is empty (a book's plaintext always holds its count).
bool frame_strong_plaintext(const strong_key& key, std::span<const std::uint8_t> plain,
                            std::span<const std::uint8_t, strong_iv_bytes> iv, std::vector<std::uint8_t>& file);

// The rows of a file under key: ok with rows filled; wrong_phrase when the
// key check differs; damaged when the file is not whole or was altered.
// rows are emptied first and left empty unless ok. The caller wipes them.
strong_status decode_strong_book(std::span<const std::uint8_t> file, const strong_key& key,
                                 std::vector<entry_row>& rows);

}  // namespace velkora
