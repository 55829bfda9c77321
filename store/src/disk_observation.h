// What this process last saw of the data file on disk: nothing yet, no
// file, or its exact bytes. compare_with_observed compares against it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file_io.h"

namespace velkora {

// Each observation belongs to the directory that was current when it was
// made, held by identity: it follows that directory when the user renames
// or moves it, and a new directory at the old path is another one.
void observe_nothing();
void observe_absent();
void observe_content(const std::uint8_t* bytes, std::size_t n);

// Observes what the data file (as `file` reaches it) holds on disk now:
// its bytes, or no file.
void observe_disk_now(const file_ref& file);

// True when the last observation was made in the current directory,
// whatever its path is now.
bool observed_here();

enum class on_disk {
  as_observed,  // or nothing observed here to compare with
  changed,
  in_use,  // another program holds the file without sharing: not known
};

// The check of data_file_changed_on_disk (store/data_file.h), of the data
// file as `file` reaches it. A file only held by another program is never
// taken for a changed one.
on_disk compare_with_observed(const file_ref& file);

}  // namespace velkora
