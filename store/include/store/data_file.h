// Loading and saving the data file "ReZodiz.dat" in the current directory
// under data_key; its layout and vocabulary are in store/data_file_format.h.
// While the open book is strong (store/book_format.h) each operation below
// is the one of "ReZodiz.vkb" instead, under the same rules and results
// (store/strong_file.h): load_data then loads with the keys in hand.
//
// Both operations hold an exclusive lock on the directory of the book while
// they run (flock on POSIX, a named mutex on Windows: store/src/os/dir_lock.h): the current one, or, when "ReZodiz.dat"
// is a symbolic link, the one of the file it leads to, taken before that file is read, checked, kept or replaced
// (store/src/locked_book.h). A second copy of the program in the middle of one takes the "cannot be opened" path.
// Single-threaded.
#pragma once

#include <ctime>
#include <functional>
#include <string_view>

#include "store/data_file_format.h"
#include "store/unlock.h"  // unlock_data: load_data for a typed pass phrase

namespace velkora {

// Writes the table under data_key durably: a temporary file (mode 0600; on
// Windows the folder's ACL) in the same directory, fsync, rename over the
// data file, fsync of the directory (on Windows FlushFileBuffers of the
// temporary file, MoveFileExW, then FlushFileBuffers of the renamed file and
// of the directory). On Windows a file another program holds for a moment
// (a scanner, a sync client) is waited for, about a second at each call,
// before the save gives up. A data file that is a symbolic link stays one: the file it
// leads to is replaced, the same way, in its own directory. A file the user
// may not write (made read-only) or that is not a regular file is not
// replaced: kind 2. In a directory where no new file can be made the file is
// rewritten in place. First, with the lock held, the checks of
// store/src/save_guard.h: a file changed by others since this process last
// saw it is not replaced, and one this process did not load is kept as a
// backup (only when it may then be replaced). Any failure reports message
// kind 2 (5 or 6 for the cipher) and leaves the previous file byte-for-byte
// intact; the one exception is a failed sync of the directory, reported as
// kind 2 after the new file has already replaced the old one. Another
// process holding the lock: kind 2.
void save_data();

// load_loaded (1): the table is the file's, and data_key is accepted
// (data_key_confirmed). load_nothing (0): no data file, another copy of the
// program busy with it, or a failure already reported (the table
// unchanged); a file that exists but cannot be read, or is not a regular
// file, and a book whose directory cannot be reached (a link into a folder
// that is not there) are reported as kind 2 with the file's name. Busy or
// unreadable, the key was not tried: it counts as not confirmed.
// load_wrong_phrase (-1): the verifier differs, the pass phrase is wrong
// (nothing reported).
int load_data();

// Whether the open book's key may be saved under: data_key_confirmed, or
// for a strong book its keys (strong_key_confirmed).
bool book_key_confirmed();

// True when the last load_data gave load_nothing because another copy of
// the program was busy with the file: the pass phrase was not tried.
bool last_load_found_busy();

// True when the table in memory differs from what the last load_data that
// loaded or the last save_data that wrote left in the file (from an empty
// table before either): a failed or refused save leaves it true.
bool table_unsaved();
// True when data_key is not the key the file was left under by that load
// or save (a pass phrase change not yet written); false before either.
// Compares verifiers: no copy of the old key is kept.
bool key_unsaved();
// Wipes what table_unsaved and key_unsaved compare with, as at start.
void forget_saved_table();

// Forgets all the store saw of the open book's file, as at start: what the
// last load found, what it last read or wrote, the saved table and key (for
// a strong book also its keys). After a conversion, so that the first save
// in the new format is checked as one over a file this process never loaded.
void forget_book_file();

// What the last load_data found.
// Unknown when the last load was in another current directory.
data_file_status last_load_status();

// True when the data file on disk is no longer what this process last
// loaded or saved (another program wrote, replaced or removed it), or, when
// the last load found no file, when one has appeared since. False when this
// process has not yet seen the file's content or absence (no load or save
// yet, or the last load found it locked or unreadable). Compares the bytes
// on disk with the bytes last read or written; the file is at most 12340
// bytes (a strong book 76948), and unlike inode numbers and timestamps, content cannot repeat by
// chance after a replacement.
bool data_file_changed_on_disk();

// Test seam: a hook for crash-consistency tests that runs at each step of
// data_file_step. Empty by default.
void set_data_file_step_hook(std::function<void(data_file_step)> hook);

// Test seam: the clock that names backups (empty: the system clock).
// Returns the previous one.
using backup_clock = std::function<std::time_t()>;
backup_clock set_backup_clock_stand_in(backup_clock clock);

// Test seam: runs in place of fsync on a directory and returns as it would
// (0, or -1 with errno set). Empty by default. On Windows, in place of
// FlushFileBuffers on the directory: it gets -1 for the descriptor and
// anything but 0 counts as a failed flush.
void set_dir_sync_stand_in(std::function<int(int)> hook);

#ifdef _WIN32
// Test seam: told, in order, each call of a replace that makes it durable,
// once it succeeded: "move FROM TO" (the rename), "flush NAME" (a file in
// the book's folder), "flush folder". Empty by default.
void set_durable_trace(std::function<void(std::string_view)> trace);

// Test seam: while true, every new file the store makes (a save's temporary
// file or backup, a CSV file) is refused as in a folder whose rights forbid
// new files, so that a save rewrites the book in place. Wine creates files
// whatever the folder's rights say. False by default.
void set_new_files_refused(bool refused);
#endif

}  // namespace velkora
