#include "store/book_format.h"

#include "os/file.h"
#include "store/directory.h"

namespace velkora {

namespace {

book_format open_format = book_format::classic;

}  // namespace

book_format open_book_format() { return open_format; }

void set_open_book_format(book_format format) { open_format = format; }

books_here find_books_here() {
  const directory here = directory::current_by_name();
  return {!os::nothing_named(here, data_file_name), !os::nothing_named(here, strong_book_name)};
}

}  // namespace velkora
