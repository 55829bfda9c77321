// What save_data checks, with the lock of the book's directory held, before
// it replaces the data file, so that no save loses data the user has not
// seen:
//
// - "ReZodiz.dat" is a link whose file (or folder) is not there: nothing is
//   replaced, so that no new book hides the one that is out of reach.
// - The lock is not held (another copy is busy with the book, or its folder
//   cannot be reached), or the file may not be replaced (made read-only, not
//   a regular file): kind 2, and nothing is kept or replaced.
// - The file on disk changed since this process last loaded or saved it
//   (another copy of the program saved in between): nothing is replaced and
//   the user is told; the table stays as it is in memory.
// - The file cannot be compared because another program holds it open
//   without sharing (Windows; after waiting about a second): kind 2, as for
//   a file that cannot be opened. A file only in use is never taken for a
//   changed one.
// - A file exists that this process did not load (no pass phrase accepted,
//   a wrong one, a damaged file): it is first copied to
//   "<its name>.<YYYYMMDD-HHMMSS>.bak" beside it (local time, owner-only,
//   never over an existing file: a taken name moves on by a second) and the
//   user is told the name once. If no copy can be made, nothing is replaced.
//
// The messages are the program's own texts, shown through show_text or
// show_error. What the store remembers of the file belongs to the
// directory it was seen in; in another current directory it counts as never
// seen. Single-threaded.
#pragma once

#include <string_view>

#include "locked_book.h"
#include "store/data_file_format.h"

namespace velkora {

enum class guard_verdict {
  replace,       // go on
  replace_kept,  // go on: the file that was not loaded is kept as a backup
  refuse,        // stop: the user has been told why, the file stays
};

guard_verdict check_before_replace(const locked_book& book, data_file_status status);

// Whether a directory entry is a name the backup above gives for the file
// `of`: "<of>.<YYYYMMDD-HHMMSS>.bak".
bool is_backup_name(std::string_view entry, std::string_view of);

}  // namespace velkora
