// load_data and save_data: the cipher steps, the lock, and the mapping of
// every failure to a message kind and a result.
#include "store/data_file.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "book_write.h"
#include "crypto/rijndael.h"
#include "crypto/wipe.h"
#include "disk_observation.h"
#include "durable_write.h"
#include "file_io.h"
#include "load_with_other_key.h"
#include "locked_book.h"
#include "save_guard.h"
#include "step_hook.h"
#include "store/book_format.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "store/pass_key.h"
#include "store/strong_file.h"
#include "wiped_buffer.h"

namespace velkora {

namespace {

// データファイルを書き直せず、元にも戻せませんでした。データファイルが壊れ
// ているかもしれません。変更はこの画面にだけ残っています（CSV出力で書き出せます）。
constexpr char rewrite_lost_text[] =
    "\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8f\x91\x82\xab\x92\xbc\x82\xb9"
    "\x82\xb8\x81\x41\x8c\xb3\x82\xc9\x82\xe0\x96\xdf\x82\xb9\x82\xdc\x82\xb9\x82\xf1\x82\xc5\x82\xb5"
    "\x82\xbd\x81\x42\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xaa\x89\xf3\x82\xea"
    "\x82\xc4\x82\xa2\x82\xe9\x82\xa9\x82\xe0\x82\xb5\x82\xea\x82\xdc\x82\xb9\x82\xf1\x81\x42\x95\xcf"
    "\x8d\x58\x82\xcd\x82\xb1\x82\xcc\x89\xe6\x96\xca\x82\xc9\x82\xbe\x82\xaf\x8e\x63\x82\xc1\x82\xc4"
    "\x82\xa2\x82\xdc\x82\xb7\x81\x69\x43\x53\x56\x8f\x6f\x97\xcd\x82\xc5\x8f\x91\x82\xab\x8f\x6f\x82"
    "\xb9\x82\xdc\x82\xb7\x81\x6a\x81\x42";

data_file_status status = data_file_status::unknown;
bool found_busy = false;
std::function<void(data_file_step)> step_hook;

// The local cipher records of one operation, wiped when it ends.
struct cipher_locals {
  cipher_key key;
  cipher_state state;
  std::uint8_t key_encrypted[data_key_bytes + block_size];  // verifier + padding block
  ~cipher_locals() {
    secure_wipe_object(key);
    secure_wipe_object(state);
    secure_wipe(key_encrypted, sizeof key_encrypted);
  }
};

// Sets up a key of the direction from data_key and a CBC state with the zero
// vector. 0 or the message kind.
int set_up(cipher_locals& c, int direction) {
  if (key_setup(&c.key, direction, 256, data_key) < 0) return msg_bad_pass_phrase;
  if (mode_setup(&c.state, mode_cbc) < 0) return msg_bad_pass_phrase;
  return 0;
}

// Encrypts data_key under itself; the verifier is the first 32 bytes.
// 0 or the message kind.
int compute_verifier(cipher_locals& c) {
  if (int kind = set_up(c, dir_encrypt)) return kind;
  if (encrypt_padded(&c.state, &c.key, data_key, data_key_bytes, c.key_encrypted) < 0) return msg_encrypt_failed;
  return 0;
}

// The table as last loaded or saved: what the file holds in clear. And the
// verifier it holds, which tells whether data_key is still the file's key
// without keeping a second copy of the key.
std::uint8_t saved_table[table_bytes];
std::size_t saved_bytes = 0;
std::uint8_t saved_verifier[verifier_bytes];
bool verifier_saved = false;

// Takes the table in memory and the verifier of the file just loaded or
// written (its 32 bytes after the magic) as what the file holds.
void remember_saved(const std::uint8_t* verifier) {
  const auto image = table_image();
  secure_wipe(saved_table, sizeof saved_table);
  std::memcpy(saved_table, image.data(), image.size());
  saved_bytes = image.size();
  std::memcpy(saved_verifier, verifier, verifier_bytes);
  verifier_saved = true;
}

// Shows kind (none when 0); a book that cannot be read is named.
int fail_load(data_file_status s, int kind) {
  status = s;
  if (kind) show_error(kind, kind == msg_cannot_open ? data_file_name : "");
  return load_nothing;
}

// The file's bytes against the expected verifier (or a key that
// find_other_key finds for it) and, if one matches, the decryption of the
// rest into the table.
int decode_file(cipher_locals& c, const std::uint8_t* file, std::size_t size, const other_key_finder& find_other_key) {
  std::uint8_t head[header_bytes] = {};  // missing bytes compare as zeros
  std::memcpy(head, file, std::min(size, header_bytes));
  if (std::memcmp(head, data_file_magic, sizeof data_file_magic) != 0)
    return fail_load(data_file_status::not_loaded, msg_damaged);
  if (std::memcmp(head + sizeof data_file_magic, c.key_encrypted, verifier_bytes) != 0) {
    if (!find_other_key || !find_other_key(head + sizeof data_file_magic)) {
      status = data_file_status::not_loaded;
      reject_data_key();
      return load_wrong_phrase;
    }
    if (int kind = set_up(c, dir_decrypt)) return fail_load(data_file_status::not_loaded, kind);
  }
  const std::size_t n = size > header_bytes ? size - header_bytes : 0;
  if (n > max_cipher_bytes) return fail_load(data_file_status::not_loaded, msg_damaged);
  wiped_buffer plain(n + block_size);
  const int r = decrypt_padded(&c.state, &c.key, file + header_bytes, static_cast<int>(n), plain.data());
  if (r < 0 || !put_image(plain.data(), static_cast<std::size_t>(r)))
    return fail_load(data_file_status::not_loaded, msg_damaged);
  status = data_file_status::loaded;
  accept_data_key();
  remember_saved(head + sizeof data_file_magic);
  return load_loaded;
}

bool strong_open() { return open_book_format() == book_format::strong; }

}  // namespace

void notify_step(data_file_step step) {
  if (step_hook) step_hook(step);
}

void set_data_file_step_hook(std::function<void(data_file_step)> hook) { step_hook = std::move(hook); }

bool data_file_changed_on_disk() {
  if (strong_open()) return strong_file_changed_on_disk();
  const directory here = directory::current_by_name();
  return compare_with_observed({&here, data_file_name, false}) == on_disk::changed;
}

bool table_unsaved() {
  if (strong_open()) return strong_table_unsaved();
  const auto image = table_image();
  return !std::equal(image.begin(), image.end(), saved_table, saved_table + saved_bytes);
}

bool key_unsaved() {
  if (strong_open()) return strong_key_unsaved();
  if (!verifier_saved) return false;
  cipher_locals c;
  return compute_verifier(c) != 0 || std::memcmp(c.key_encrypted, saved_verifier, verifier_bytes) != 0;
}

void forget_saved_table() {
  secure_wipe(saved_table, sizeof saved_table);
  saved_bytes = 0;
  secure_wipe(saved_verifier, sizeof saved_verifier);
  verifier_saved = false;
}

void forget_book_file() {
  observe_nothing();
  if (strong_open()) return forget_strong_book();
  forget_saved_table();
  status = data_file_status::unknown;
  found_busy = false;
}

bool last_load_found_busy() { return strong_open() ? last_strong_found_busy() : found_busy; }

data_file_status last_load_status() {
  if (strong_open()) return last_strong_status();
  return observed_here() ? status : data_file_status::unknown;
}

bool book_key_confirmed() { return strong_open() ? strong_key_confirmed() : data_key_confirmed(); }

int load_data() { return strong_open() ? reload_strong() : load_data_with({}); }

int load_data_with(const other_key_finder& find_other_key) {
  found_busy = false;
  cipher_locals c;
  if (int kind = compute_verifier(c)) return fail_load(data_file_status::not_loaded, kind);
  if (int kind = set_up(c, dir_decrypt)) return fail_load(data_file_status::not_loaded, kind);

  const locked_book book;
  found_busy = book.busy();
  wiped_buffer file(max_data_file_bytes + 1);
  std::size_t size = 0;
  read_outcome found = read_outcome::unreadable;
  if (book.held()) {
    notify_step(data_file_step::locked);
    found = read_file(book.file(), file.data(), file.size(), size);
  }
  if (found == read_outcome::absent) {
    observe_absent();
    return fail_load(data_file_status::absent, 0);
  }
  if (found == read_outcome::unreadable || found == read_outcome::busy) {
    // The phrase was never tried; a book that exists but is out of reach
    // must never pass for an empty one.
    observe_nothing();
    reject_data_key();
    return fail_load(data_file_status::not_loaded, found_busy ? 0 : msg_cannot_open);
  }
  observe_content(file.data(), size);
  return decode_file(c, file.data(), size, find_other_key);
}

void save_data() {
  if (strong_open()) return save_strong();
  cipher_locals c;
  int kind = compute_verifier(c);
  if (!kind) kind = set_up(c, dir_encrypt);
  if (kind) return show_error(kind, "");

  const auto image = table_image();
  wiped_buffer file(header_bytes + image.size() + block_size);
  std::memcpy(file.data(), data_file_magic, sizeof data_file_magic);
  std::memcpy(file.data() + sizeof data_file_magic, c.key_encrypted, verifier_bytes);
  const int written =
      encrypt_padded(&c.state, &c.key, image.data(), static_cast<int>(image.size()), file.data() + header_bytes);
  if (written < 0) return show_error(msg_encrypt_failed, "");
  const std::size_t size = header_bytes + static_cast<std::size_t>(written);

  if (write_book(data_file_name, file.data(), size, status)) remember_saved(file.data() + sizeof data_file_magic);
}

bool write_book(const char* name, const std::uint8_t* bytes, std::size_t n, data_file_status& found) {
  const locked_book book(name);
  if (book.held()) notify_step(data_file_step::locked);
  const guard_verdict verdict = check_before_replace(book, observed_here() ? found : data_file_status::unknown);
  if (verdict == guard_verdict::refuse) return false;
  if (verdict == guard_verdict::replace_kept) found = data_file_status::backed_up;
  notify_step(data_file_step::checked);
  const replace_result r = replace_file(book.dir(), book.name(), bytes, n);
  const bool written = r == replace_result::replaced || r == replace_result::unsynced_after_rename;
  if (written) {
    observe_content(bytes, n);
    found = data_file_status::loaded;
  }
  if (r != replace_result::replaced) show_error(msg_cannot_open, "");
  if (r == replace_result::rewrite_lost) {
    observe_disk_now(book.file());  // what is on disk now is nobody else's doing
    show_text(rewrite_lost_text);
  }
  return written;
}

}  // namespace velkora
