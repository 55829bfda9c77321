// The vocabulary of the data file "ReZodiz.dat", and nothing else: its name
// and layout, the results of loading it, what a load found and the steps of
// a save. The layout is part of the file format forever; the page that
// explains it is docs/file-format.md.
//
//   offset 0   4 bytes   magic "ZQ01"
//   offset 4   32 bytes  verifier: the first 32 bytes of data_key encrypted
//                        under itself (AES-256-CBC, zero vector, padded)
//   offset 36  n bytes   AES-256-CBC of the table image, PKCS#7-padded
#pragma once

#include <cstddef>
#include <cstdint>

#include "crypto/rijndael.h"
#include "store/entry_table.h"
#include "store/pass_key.h"

namespace velkora {

inline constexpr char data_file_name[] = "ReZodiz.dat";

inline constexpr std::uint8_t data_file_magic[4] = {'Z', 'Q', '0', '1'};
inline constexpr std::size_t verifier_bytes = data_key_bytes;
inline constexpr std::size_t header_bytes = sizeof data_file_magic + verifier_bytes;

// The longest ciphertext: a full table and one block of padding.
inline constexpr std::size_t max_cipher_bytes = (table_bytes / block_size + 1) * block_size;
inline constexpr std::size_t max_data_file_bytes = header_bytes + max_cipher_bytes;
static_assert(header_bytes == 36);
static_assert(max_cipher_bytes == 12304);
static_assert(max_data_file_bytes == 12340);

// load_data's results, as the modal results name the forms' answers.
inline constexpr int load_loaded = 1;         // the table is the file's
inline constexpr int load_nothing = 0;        // no file, busy, or a failure already reported
inline constexpr int load_wrong_phrase = -1;  // the verifier differs; nothing reported

// What the last load_data found.
enum class data_file_status {
  unknown,     // no load_data yet
  loaded,      // the file was loaded (or this process has saved it since)
  absent,      // there was no data file
  not_loaded,  // a file exists but was not loaded: wrong key, damaged, unreadable, locked
  backed_up,   // a file that was not loaded has been kept as a backup; saves may replace it
};

// The steps of a save (and a load's lock), as the crash tests' hook sees
// them; each runs with the directory lock held.
enum class data_file_step {
  locked,        // load_data or save_data holds the lock
  checked,       // save: the checks before the replace passed, the file not yet touched
  temp_written,  // save: the temporary file holds all bytes, not yet synced
  temp_synced,   // save: temporary file synced and closed, not yet renamed
  renamed,       // save: the data file is the new one, directory not yet synced
  // A rewrite in place (a folder that takes no new files), in this order:
  unsealed,   // the magic spoiled and synced: the file reads as damaged
  rewritten,  // the new bytes after the magic written, the file not yet cut
  cut,        // cut to the new length and synced, the magic not yet back
  sealed,     // the new magic written and synced: the file is the new one
};

}  // namespace velkora
