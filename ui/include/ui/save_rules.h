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
// True at once when pass_phrase_confirmed holds. Otherwise shows the
// start-up prompt (ask_pass_phrase): true when a pass phrase was confirmed
// there (data_key is then its key, and the flag holds from now on); false
// when the prompt was cancelled or closed, and the command must change
// nothing.
bool ready_to_save();

// Refills the grid from the table, then writes the table to the data file.
void show_and_save();

}  // namespace velkora
