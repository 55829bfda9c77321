// An entry dialog that the session's lock closed while it held typed text:
// what was typed stays in memory, unseen, and the dialog opens again over
// the same entry once the phrase has been typed. Main thread only.
#pragma once

#include <memory>

#include "store/entry_table.h"
#include "ui/input_data.h"

namespace velkora {

struct held_entry_dialog {
  bool changing = false;  // a change of `original`, else an add
  entry_row original;     // CP932: the entry the change dialog showed
  Tinput_data_form::typed_texts typed;
  ~held_entry_dialog() { wipe_row(original); }
};

// What the entry dialog now open holds, when it holds typed text; null
// otherwise.
std::unique_ptr<held_entry_dialog> hold_entry_dialog();

// Runs the add or change command again, its dialog holding what was typed;
// a change first finds its entry again in the table (a book changed by
// another program meanwhile may no longer hold it: the user is told).
void reopen_entry_dialog(const held_entry_dialog& held);

}  // namespace velkora
