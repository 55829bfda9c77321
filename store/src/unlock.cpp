// unlock_data: our key first, then the search of key_search.h, both within
// load_data's one read of the file.
#include "store/unlock.h"

#include "key_search.h"
#include "load_with_other_key.h"
#include "store/book_format.h"
#include "store/data_file.h"
#include "store/strong_file.h"

namespace velkora {

namespace {

found_constants book;

}  // namespace

int unlock_data(std::string_view pass_phrase) {
  if (open_book_format() == book_format::strong) return load_strong(pass_phrase);
  derive_key(pass_phrase);
  book = {};
  if (phrase_length(pass_phrase) >= constants_matter_below) return load_data();
  return load_data_with([pass_phrase](const std::uint8_t* verifier) {
    return find_key_under_any_constants(pass_phrase, verifier, book);
  });
}

key_constants book_key_constants() { return book.constants; }

bool book_key_constants_known_for(std::string_view pass_phrase) {
  const int len = phrase_length(pass_phrase);
  if (len >= constants_matter_below) return true;
  if (len == 0) return book.substitute_known && book.seed_bits_known >= constants_matter_below - 1;
  return book.seed_bits_known >= constants_matter_below - len;
}

void forget_book_key_constants() { book = {}; }

}  // namespace velkora
