// Loading and saving the strong book "ReZodiz.vkb" in the current directory
// (store/strong_book.h, docs/strong-format.md) under every rule of the
// classic data file (store/data_file.h): the directory lock, the check for
// another copy's changes, the backup of a file this process did not load,
// the durable replace, the read-only and link rules, the same results and
// messages. store/data_file.h's operations come here while the open book is
// strong (store/book_format.h); the entries are strong_table's.
//
// The book's keys, derived from the pass phrase and the book's salt, are
// held from the load (or the new key) until forget_strong_book, so that a
// save derives nothing. Phrases are bytes, made by the one rule of
// docs/strong-format.md at the UI's edge. Single-threaded.
#pragma once

#include <string_view>

#include "store/data_file_format.h"
#include "store/strong_book.h"

namespace velkora {

// As load_data after the phrase's key was derived with the file's
// parameters and salt: load_loaded, load_wrong_phrase (key check differs,
// nothing reported) or load_nothing. A damaged or altered file is kind 3;
// one of another version, or asking for more than the caps, and a
// derivation without memory, are told in words; the key was then not tried.
// With no file, the phrase's key under a new salt becomes the book's
// (load_nothing, as for a classic book not there).
int load_strong(std::string_view phrase);
// Loads with the keys in hand (closing the prompt at start): without a
// confirmed key a book that is there gives load_wrong_phrase.
int reload_strong();

// As save_data: the table under the book's keys with a fresh IV; kind 6
// when no key is held or no random bytes come, kind 5 when the table does
// not fit the format.
void save_strong();

// A new salt and the phrase's keys under it with the parameters of new
// books: for a new book, a pass phrase change or a conversion. The keys in
// hand stay when it fails (no random bytes, no memory): false.
bool new_strong_key(std::string_view phrase);
// Whether the phrase gives the keys held (derives once, as an unlock does).
bool strong_key_is(std::string_view phrase);

bool strong_key_confirmed();
bool last_strong_found_busy();
bool strong_table_unsaved();
bool strong_key_unsaved();
data_file_status last_strong_status();
bool strong_file_changed_on_disk();

// Wipes the keys and what the unsaved checks compare with, as at start.
void forget_strong_book();

// Test seam: the parameters new keys take (by default strong_defaults, which
// cost about 0.8 s). Returns the previous ones.
strong_params set_new_strong_params(strong_params params);

}  // namespace velkora
