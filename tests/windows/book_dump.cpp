// Prints the entries of the book in the current directory, opened with the
// phrase given (CP932 bytes), one line each: target, ID and password
// separated by tabs, in CP932. Exit 1 when the phrase does not open it.
#include <cstdio>
#include <string>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"

int main(int argc, char** argv) {
  using namespace velkora;
  if (argc != 2) {
    std::fprintf(stderr, "usage: book_dump PHRASE\n");
    return 2;
  }
  set_message_display([](std::string_view text) { std::fprintf(stderr, "%.*s\n", int(text.size()), text.data()); });
  if (unlock_data(argv[1]) != load_loaded) return 1;
  for (int i = 0; i < entry_count; ++i) {
    const entry& e = entry_table[i];
    std::printf("%s\t%s\t%s\n", std::string(field_text(e.target)).c_str(), std::string(field_text(e.id)).c_str(),
                std::string(field_text(e.passwd)).c_str());
  }
  return 0;
}
