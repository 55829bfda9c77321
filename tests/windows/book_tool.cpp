// The book in the current directory, through the Linux store:
//   book_tool dump PHRASE    prints its entries, one line each: target, ID
//                            and password separated by tabs (CP932);
//                            exit 1 when the phrase does not open it
//   book_tool write PHRASE   makes it anew from such lines on standard input
//   book_tool dump-strong PHRASE
//                            prints the strong book's entries the same way
//                            (UTF-8); exit 1 when the phrase does not open it
// PHRASE is CP932 bytes, for the strong book the bytes of the strong rule.
#include <cstdio>
#include <iostream>
#include <string>

#include "store/book_format.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"
#include "store/unlock.h"

namespace {

using namespace velkora;

int dump(const char* phrase) {
  if (unlock_data(phrase) != load_loaded) return 1;
  for (int i = 0; i < entry_count; ++i) {
    const entry& e = entry_table[i];
    std::printf("%s\t%s\t%s\n", std::string(field_text(e.target)).c_str(), std::string(field_text(e.id)).c_str(),
                std::string(field_text(e.passwd)).c_str());
  }
  return 0;
}

int dump_strong(const char* phrase) {
  set_open_book_format(book_format::strong);
  if (unlock_data(phrase) != load_loaded) return 1;
  for (int i = 0; i < entry_count; ++i)
    std::printf("%s\t%s\t%s\n", std::string(entry_text(i, field_target)).c_str(),
                std::string(entry_text(i, field_id)).c_str(), std::string(entry_text(i, field_passwd)).c_str());
  return 0;
}

int write(const char* phrase) {
  derive_key(phrase);
  entry_count = 0;
  for (std::string line; std::getline(std::cin, line);) {
    const auto tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) return 2;
    append_entry(line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1));
  }
  save_data();
  return table_unsaved() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  set_message_display([](std::string_view text) { std::fprintf(stderr, "%.*s\n", int(text.size()), text.data()); });
  const std::string verb = argc == 3 ? argv[1] : "";
  if (verb == "dump") return dump(argv[2]);
  if (verb == "write") return write(argv[2]);
  if (verb == "dump-strong") return dump_strong(argv[2]);
  std::fprintf(stderr, "usage: book_tool dump|write|dump-strong PHRASE\n");
  return 2;
}
