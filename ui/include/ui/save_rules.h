// The rule every command that saves the table follows before it changes
// anything: the data is written only under a key the user chose.
//
// The unlock loop can end without a pass phrase being accepted (Cancel at
// any prompt, or closing the first prompt when there is no data file); then
// data_key is zeros or the key of a rejected pass phrase, and
// pass_phrase_confirmed is false. Main thread only.
#pragma once

namespace velkora {

// Call after the user confirmed a command and before the table changes.
// True at once when pass_phrase_confirmed holds. Otherwise runs the unlock
// loop: a data file that was not loaded is unlocked by its pass phrase and
// its entries become the table the command then changes (a wrong phrase
// asks again); with no data file the phrase typed becomes the new book's.
// False when the prompt was cancelled or closed: the command must change
// nothing.
bool ready_to_save();

// Refills the grid from the table, then writes the table to the data file.
void show_and_save();

}  // namespace velkora
