// Replacing the data file so that a failure or a crash at any point leaves
// either the complete old file or the complete new one.
#pragma once

#include <cstddef>
#include <cstdint>

namespace velkora {

enum class replace_result {
  replaced,
  failed,               // nothing replaced, the temporary file removed
  unsynced_after_rename // the new file is in place but the directory sync failed
};

// Removes temporary files that a save killed half-way left beside `name`.
// Only safe while the directory lock is held: no other save is running.
void remove_stale_temporaries(int dir_fd, const char* name);

// Removes stale temporaries, then writes the bytes to a new temporary file (mode 0600) beside `name` in the
// current directory, syncs and closes it, renames it over `name` and syncs
// the directory dir_fd (the current directory, open).
replace_result replace_file(int dir_fd, const char* name, const std::uint8_t* bytes, std::size_t n);

}  // namespace velkora
