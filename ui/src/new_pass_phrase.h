// Choosing a new pass phrase: it is typed twice, in the pass phrase prompt
// and again in the same prompt labelled "もう一度入力してください", and only
// two entries that agree count; an empty one needs the user's word that
// anyone may then open the book. Main thread only.
#pragma once

#include <string>
#include <string_view>

namespace velkora {

// Asks for a new pass phrase until both entries agree: a mismatch says so
// and starts again at the first prompt, and so does declining an empty
// phrase. mr_ok with `phrase` the CP932 bytes (the caller wipes them);
// otherwise the modal result of the prompt that was cancelled or closed, and
// `phrase` empty.
int ask_new_pass_phrase(std::string& phrase);

// Whether the phrase, as the open book's prompt makes it, is the one the
// key in hand came from (a strong book's: derived once more).
bool gives_book_key(std::string_view phrase);

// data_key came from one entry of the pass phrase prompt (the unlock loop),
// or from two that agreed (the pass phrase change).
void note_key_typed_once();
void note_key_typed_twice();

// Before the first save of a new book (the last load found no data file), or
// of one whose state is not known (the last load was in another current
// directory), asks for its pass phrase a second time unless data_key was
// typed twice:
// true when the entry gives data_key (for an empty phrase: once the user
// agreed), or, after the mismatch was said, when a new phrase was chosen
// with ask_new_pass_phrase, which then becomes data_key. False when a prompt
// was cancelled or closed: data_key is as it was and nothing may be written.
// True at once for a book that has a data file. Where the program offers
// the format (ui/new_book_format.h) a new book is strong until this first
// save, which asks with Tnew_book_form first; the classic format chosen
// there takes the entries in hand, refused when one does not fit it, and
// the key of the phrase confirmed (a new phrase when CP932 cannot hold it).
bool new_book_key_confirmed();

}  // namespace velkora
