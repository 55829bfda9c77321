// What the lock does to the book in memory. Single-threaded.
#pragma once

namespace velkora {

// Wipes every entry of both tables, data_key and the strong book's keys,
// and forgets what either book file held, as at start: nothing of the book
// stays in memory, and a save must first have the phrase typed again
// (book_key_confirmed is false). The files are not touched.
void forget_book();

}  // namespace velkora
