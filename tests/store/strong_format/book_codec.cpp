// The strong format through the store, for the reader written from the
// document alone (documented_reader.py):
//   book_codec write PHRASE < rows > book   rows: target, ID, password per
//                                           line, separated by tabs (UTF-8)
//   book_codec read PHRASE < book > rows    exit 1 for a wrong phrase,
//                                           2 for a damaged or refused file
// Small scrypt parameters (N = 16, r = 1, p = 1) keep it quick.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "store/strong_book.h"

namespace {

using namespace velkora;

constexpr strong_params quick{4, 1, 1};

template <std::size_t n>
std::array<std::uint8_t, n> some_bytes() {
  std::random_device random;
  std::array<std::uint8_t, n> bytes;
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random());
  return bytes;
}

int write(const char* phrase) {
  std::vector<entry_row> rows;
  for (std::string line; std::getline(std::cin, line);) {
    const auto tab1 = line.find('\t'), tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos) return 3;
    rows.push_back({line.substr(0, tab1), line.substr(tab1 + 1, tab2 - tab1 - 1), line.substr(tab2 + 1)});
  }
  strong_key key;
  if (derive_strong_key(phrase, quick, some_bytes<strong_salt_bytes>(), key) != strong_status::ok) return 3;
  const strong_encoding e = encode_strong_book(key, rows, some_bytes<strong_iv_bytes>());
  if (e.status != strong_status::ok) return 3;
  std::fwrite(e.file.data(), 1, e.file.size(), stdout);
  return 0;
}

int read(const char* phrase) {
  const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  const strong_header header = read_strong_header(file);
  if (header.status != strong_status::ok) return 2;
  strong_key key;
  if (derive_strong_key(phrase, header.params, header.salt, key) != strong_status::ok) return 2;
  std::vector<entry_row> rows;
  const strong_status s = decode_strong_book(file, key, rows);
  if (s == strong_status::wrong_phrase) return 1;
  if (s != strong_status::ok) return 2;
  for (const entry_row& r : rows) std::cout << r.target << '\t' << r.id << '\t' << r.passwd << '\n';
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  if (argc != 3) return 3;
  const std::string command = argv[1];
  if (command == "write") return write(argv[2]);
  if (command == "read") return read(argv[2]);
  return 3;
}
