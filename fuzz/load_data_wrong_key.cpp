// load_data on arbitrary file bytes under a key the file was not made with:
// every input must be refused (-1, or 0 with message kind 3) without
// touching the table. libFuzzer learns the bytes memcmp compares against and
// soon writes the right verifier; such inputs belong to the right-key target
// and are dropped here.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "store/data_file.h"
#include "store/messages.h"
#include "store/pass_key.h"

using namespace velkora;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_dir();
  fuzz::record_messages();
  derive_key("not the pass phrase of any seed");
  return 0;
}

namespace {

bool carries_right_verifier(const std::uint8_t* data, std::size_t size) {
  static const std::vector<std::uint8_t> verifier = fuzz::verifier_of_data_key();
  return size >= 36 && std::memcmp(data + 4, verifier.data(), verifier.size()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (carries_right_verifier(data, size)) return -1;  // not kept in the corpus
  fuzz::write_data_file(data, size);
  fuzz::fill_sentinel_table();
  const auto before = fuzz::table_bytes_now();
  fuzz::clear_messages();

  const int r = load_data();

  fuzz::require(r == -1 || r == 0, "a file under another key was loaded");
  fuzz::require(fuzz::table_bytes_now() == before, "a refused file changed the table");
  const std::vector<int> expected = r == -1 ? std::vector<int>{} : std::vector<int>{msg_damaged};
  fuzz::require(fuzz::kinds() == expected, "wrong messages for a refused file");
  return 0;
}
