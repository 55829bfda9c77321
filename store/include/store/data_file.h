// The data file "ReZodiz.dat" in the current directory: magic "ZQ01", a
// 32-byte key verifier and the AES-256-CBC ciphertext of the table image,
// all under data_key. See docs/file-format.md.
//
// Both operations hold an exclusive advisory lock (flock on the directory)
// while they run, so a second copy of the program in the middle of one takes
// the "cannot be opened" path. Single-threaded.
#pragma once

namespace velkora {

inline constexpr char data_file_name[] = "ReZodiz.dat";

// Writes the table under data_key durably: a temporary file (mode 0600) in
// the same directory, fsync, rename over the data file, fsync of the
// directory. Any failure reports message kind 2 (5 or 6 for the cipher) and
// leaves the previous file byte-for-byte intact.
void save_data();

// 1: the table was loaded. 0: no data file, or a failure already reported
// (the table unchanged). -1: the verifier differs, the pass phrase is wrong
// (nothing reported).
int load_data();

// What the last load_data found.
enum class data_file_status {
  unknown,     // no load_data yet
  loaded,      // the file was loaded (or this process has saved it since)
  absent,      // there was no data file
  not_loaded,  // a file exists but was not loaded: wrong key, damaged, unreadable, locked
};
data_file_status last_load_status();

// True when the data file on disk is no longer what this process last
// loaded or saved (another program wrote, replaced or removed it).
// False when this process has neither loaded nor saved it.
bool data_file_changed_on_disk();

}  // namespace velkora
