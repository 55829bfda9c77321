/*
 * Gives the fuzz targets their fixtures: a private directory with a data file, cipher runs under
 * data_key, a record of message kinds and a byte image of the entry table. The recorded kinds live
 * in one global list, so a target installs the recorder once and clears the list before each call
 * it checks. A failing set-up step aborts through require.
 */
#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include "store/data_file.h"
#include "store/messages.h"
#include "store/pass_key.h"

namespace velkora::fuzz {

namespace {

std::vector<int> shown;

// Composes each kind's message with an empty detail and compares the whole text, so a message
// carrying extra text yields 0.
int kind_of(std::string_view text) {
  for (int kind = 1; kind <= 6; ++kind)
    if (text == compose_error(kind, "")) return kind;
  return 0;  // any other text: not a bare message of a known kind
}

}  // namespace

void enter_private_dir() {
  const char* base = std::getenv("TMPDIR");
  std::string dir = std::string(base && *base ? base : "/tmp") + "/velkora-fuzz-XXXXXX";
  // mkdtemp writes the final name over the X characters, so it needs the string's own buffer.
  require(::mkdtemp(dir.data()) != nullptr, "mkdtemp");
  require(::chdir(dir.c_str()) == 0, "chdir");
}

void write_data_file(const std::uint8_t* bytes, std::size_t n) {
  // A fresh inode: truncating and rewriting makes ext4 flush on close.
  ::unlink(data_file_name);
  const int fd = ::open(data_file_name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  require(fd >= 0, "open data file");
  // A write may take fewer bytes than asked for, so the loop goes on from where it stopped.
  while (n > 0) {
    const ssize_t w = ::write(fd, bytes, n);
    require(w > 0, "write data file");
    bytes += w;
    n -= static_cast<std::size_t>(w);
  }
  require(::close(fd) == 0, "close data file");
}

int run_cipher(int direction, const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out) {
  cipher_key key{};
  cipher_state state{};
  require(key_setup(&key, direction, 256, data_key) == cipher_ok, "key_setup");
  require(mode_setup(&state, mode_cbc) == cipher_ok, "mode_setup");
  // Encryption can add up to a whole block of padding.
  out.assign(n + block_size, 0);
  const int r = direction == dir_encrypt ? encrypt_padded(&state, &key, in, static_cast<int>(n), out.data())
                                         : decrypt_padded(&state, &key, in, static_cast<int>(n), out.data());
  // Zero and the negative error codes both leave out empty; only the returned code tells them
  // apart.
  out.resize(r > 0 ? static_cast<std::size_t>(r) : 0);
  return r;
}

std::vector<std::uint8_t> verifier_of_data_key() {
  std::vector<std::uint8_t> encrypted;
  // Two blocks of key and a full padding block make 48 bytes; the cut to 32 drops the padding
  // block.
  require(run_cipher(dir_encrypt, data_key, data_key_bytes, encrypted) == 48, "verifier");
  encrypted.resize(32);
  return encrypted;
}

void record_messages() {
  set_message_display([](std::string_view text) { shown.push_back(kind_of(text)); });
}

void clear_messages() { shown.clear(); }

const std::vector<int>& kinds() { return shown; }

void fill_sentinel_table() {
  const entry_row rows[] = {{"sentinel-target", "sentinel-id", "sentinel-pw"}, {"second", "user", "secret"}};
  replace_all(rows);
}

std::vector<std::uint8_t> table_bytes_now() {
  const auto* p = reinterpret_cast<const std::uint8_t*>(entry_table);
  std::vector<std::uint8_t> bytes(p, p + sizeof entry_table);
  const auto* c = reinterpret_cast<const std::uint8_t*>(&entry_count);
  // The count comes after the table image, so offsets into the table are also offsets into this
  // vector.
  bytes.insert(bytes.end(), c, c + sizeof entry_count);
  return bytes;
}

}  // namespace velkora::fuzz
