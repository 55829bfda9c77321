// What the lock does to the book in memory. Single-threaded.
#pragma once

namespace velkora {

// Wipes every entry of the table and data_key, and forgets what the data
// file held, as at start: nothing of the book stays in memory, and a save
// must first have the phrase typed again (data_key_confirmed is false). The
// file is not touched.
void forget_book();

}  // namespace velkora
