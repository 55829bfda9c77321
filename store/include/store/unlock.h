// Opening an existing data file with a typed pass phrase, also when another
// build of the program wrote it. Builds choose their own two constants of
// the derivation (store/pass_key.h), which change the key of a phrase under
// 8 bytes, and the file does not say which were used; unlock_data finds
// them from the file's verifier. Single-threaded.
#pragma once

#include <string_view>

#include "store/pass_key.h"

namespace velkora {

// Derives data_key from the phrase under our constants and runs load_data.
// When that finds a wrong pass phrase (-1) and the phrase (as derive_key
// counts it) is shorter than 8 bytes, tries every distinct key that the
// derivation can give this phrase under any constants, within the same
// single read of the file; on a match data_key becomes that key, the
// constants are remembered as the book's, and the file is loaded exactly as
// load_data would (1, or 0 with kind 3 when damaged). Otherwise the results
// of load_data, with data_key the key under our constants.
int unlock_data(std::string_view pass_phrase);
// (In a strong book: load_strong, the phrase as the strong rule makes it.)

// The constants of the book in hand: ours until unlock_data opened a file
// with others (each unlock_data decides anew). A pass phrase change derives
// with these. Of another build's constants the file shows only what its
// phrase reached; the rest are ours.
key_constants book_key_constants();

// Whether derive_key(pass_phrase, book_key_constants()) is the key that the
// book's own build derives from that phrase, so that it can still open the
// file. Always true for phrases of 8 bytes or more and for a book that
// opened under our constants (one opened with a phrase of 8 bytes or more
// cannot tell and counts as ours). False for another build's book when the
// new phrase is shorter than the one it was opened with, or empty and that
// one was not: the key showed too little of that build's constants.
bool book_key_constants_known_for(std::string_view pass_phrase);

// For tests: the book's constants as in a new process (ours).
void forget_book_key_constants();

}  // namespace velkora
