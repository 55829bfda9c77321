// The line under the main window's grid: what the last command did, in a
// few words, never a value. A copy is followed until the clipboard lets the
// value go: the seconds left, then whether it was taken off or, something
// else having been copied since, left alone. Main thread only.
#pragma once

#include <string_view>

namespace velkora {

// Shows the text (replacing whatever was said, the copy's countdown too).
void say_status(std::string_view text);

// Puts the stored value (entry_text) of the grid's column (0 target, 1 ID,
// 2 password) on the clipboard and says so.
void copy_and_say(int column, std::string_view stored_value);

// After a save: "done" and the entry count when the table and the key are
// now the file's, otherwise that the save was refused.
void say_saved(std::string_view done);

}  // namespace velkora
