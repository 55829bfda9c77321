// load_strong on any file. The first input byte chooses the file: odd, the
// rest is a plaintext framed here as a whole strong book under the fuzz
// phrase's key (header, IV and tag right), so that the plaintext parser is
// reached; even, the rest is the file as it is, its scrypt parameters made
// small unless they are beyond the caps, which must be refused before any
// derivation.
// The oracle decodes the file with the codec under the key the file's own
// header gives the phrase: load_strong must load exactly those rows when
// it decodes, and otherwise load nothing and leave the table as it was.
#include <algorithm>
#include <array>
#include <fstream>
#include <vector>

#include "fuzz_support.h"
#include "store/book_format.h"
#include "store/data_file.h"
#include "store/strong_book.h"
#include "store/strong_file.h"

using namespace velkora;

namespace {

constexpr std::string_view phrase = "fuzz";
constexpr strong_params small{1, 1, 1};
strong_key framing;

void write_book(const std::vector<std::uint8_t>& file) {
  std::ofstream out(strong_book_name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// A whole book around any plaintext, under the phrase's key.
std::vector<std::uint8_t> framed(const std::vector<std::uint8_t>& plain) {
  std::vector<std::uint8_t> file;
  fuzz::require(frame_strong_plaintext(framing, plain, std::array<std::uint8_t, strong_iv_bytes>{}, file),
                "frame_strong_plaintext");
  return file;
}

bool same_rows(const std::vector<entry_row>& a, const std::vector<entry_row>& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const entry_row& x, const entry_row& y) {
           return x.target == y.target && x.id == y.id && x.passwd == y.passwd;
         });
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::enter_private_dir();
  fuzz::record_messages();
  set_open_book_format(book_format::strong);
  const std::array<std::uint8_t, strong_salt_bytes> salt{};
  fuzz::require(derive_strong_key(phrase, small, salt, framing) == strong_status::ok, "derive_strong_key");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::vector<std::uint8_t> file(data + 1, data + size);
  if (data[0] & 1) {
    if (file.empty()) return 0;  // no book has an empty plaintext
    file = framed(file);
  } else if (file.size() >= strong_header_bytes) {
    const strong_params asked{file[11], static_cast<std::uint16_t>(file[12] | file[13] << 8),
                              static_cast<std::uint16_t>(file[14] | file[15] << 8)};
    if (strong_params_allowed(asked)) file[11] = 1, file[12] = 1, file[13] = 0, file[14] = 1, file[15] = 0;
  }
  write_book(file);

  std::vector<entry_row> expected;
  strong_status decoded = strong_status::damaged;
  const strong_header header = read_strong_header(file);
  if (header.status == strong_status::ok) {
    strong_key key;
    fuzz::require(derive_strong_key(phrase, header.params, header.salt, key) == strong_status::ok, "derivation");
    decoded = decode_strong_book(file, key, expected);
  }

  const std::vector<entry_row> sentinel = {{"sentinel", "s", "s"}};
  replace_all(sentinel);
  forget_strong_book();
  fuzz::clear_messages();
  const int r = load_strong(phrase);
  const std::vector<entry_row> after = all_rows();
  if (decoded == strong_status::ok) {
    fuzz::require(r == load_loaded, "a book that decodes was not loaded");
    fuzz::require(same_rows(after, expected), "loaded rows differ from the codec's");
    return 0;
  }
  fuzz::require(r != load_loaded, "a book that does not decode was loaded");
  fuzz::require(same_rows(after, sentinel), "a refused book changed the table");
  fuzz::require((decoded == strong_status::wrong_phrase) == (r == load_wrong_phrase), "wrong phrase told apart");
  return 0;
}
