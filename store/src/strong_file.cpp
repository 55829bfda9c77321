// load_strong and save_strong: the strong codec between the lock, the
// checks of save_guard.h and the durable replace that the classic book uses.
#include "store/strong_file.h"

#include <optional>
#include <vector>

#include "book_write.h"
#include "crypto/wipe.h"
#include "disk_observation.h"
#include "file_io.h"
#include "locked_book.h"
#include "os/system.h"
#include "step_hook.h"
#include "store/book_format.h"
#include "store/directory.h"
#include "store/entry_table.h"
#include "store/messages.h"
#include "wiped_buffer.h"

namespace velkora {

namespace {

// このデータファイルは、このVelkoraが開けない版か設定で作られているため、開けません。データファイルはそのままです。
constexpr char refused_text[] =
    "\x82\xb1\x82\xcc\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd\x81\x41\x82\xb1\x82\xcc"
    "\x56\x65\x6c\x6b\x6f\x72\x61\x82\xaa\x8a\x4a\x82\xaf\x82\xc8\x82\xa2\x94\xc5\x82\xa9\x90\xdd\x92\xe8\x82"
    "\xc5\x8d\xec\x82\xe7\x82\xea\x82\xc4\x82\xa2\x82\xe9\x82\xbd\x82\xdf\x81\x41\x8a\x4a\x82\xaf\x82\xdc\x82"
    "\xb9\x82\xf1\x81\x42\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd\x82\xbb\x82\xcc\x82"
    "\xdc\x82\xdc\x82\xc5\x82\xb7\x81\x42";

// データファイルを開くためのメモリが足りません。ほかのプログラムを閉じてから、
// もう一度起動してください。データファイルはそのままです。
constexpr char no_memory_text[] =
    "\x83\x66\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8a\x4a\x82\xad\x82\xbd\x82\xdf\x82\xcc"
    "\x83\x81\x83\x82\x83\x8a\x82\xaa\x91\xab\x82\xe8\x82\xdc\x82\xb9\x82\xf1\x81\x42\x82\xd9\x82\xa9\x82\xcc"
    "\x83\x76\x83\x8d\x83\x4f\x83\x89\x83\x80\x82\xf0\x95\xc2\x82\xb6\x82\xc4\x82\xa9\x82\xe7\x81\x41\x82\xe0"
    "\x82\xa4\x88\xea\x93\x78\x8b\x4e\x93\xae\x82\xb5\x82\xc4\x82\xad\x82\xbe\x82\xb3\x82\xa2\x81\x42\x83\x66"
    "\x81\x5b\x83\x5e\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcd\x82\xbb\x82\xcc\x82\xdc\x82\xdc\x82\xc5\x82\xb7"
    "\x81\x42";

strong_params new_params = strong_defaults;

// The book's keys; confirmed once a file accepted them or they were made
// for a phrase the user typed.
std::optional<strong_key> held;
bool confirmed = false;
data_file_status status = data_file_status::unknown;
bool found_busy = false;

// What the file holds in clear since the last load or save, and its key check.
std::vector<entry_row> saved_rows;
std::array<std::uint8_t, 32> saved_check{};
bool check_saved = false;

void remember_saved() {
  wipe_rows(saved_rows);
  saved_rows = all_rows();
  saved_check = held->check;
  check_saved = true;
}

// The book's bytes as the lock reaches them.
struct book_read {
  read_outcome found = read_outcome::unreadable;
  wiped_buffer bytes{max_strong_file_bytes + 1};
  std::size_t size = 0;
};

void read_book(const locked_book& book, book_read& r) {
  if (!book.held()) return;
  notify_step(data_file_step::locked);
  r.found = read_file(book.file(), r.bytes.data(), r.bytes.size(), r.size);
}

int fail(data_file_status s, int kind, const char* text = nullptr) {
  status = s;
  confirmed = false;
  if (kind) show_error(kind, kind == msg_cannot_open ? strong_book_name : "");
  if (text) show_text(text);
  return load_nothing;
}

// What a read found that is not a book to decode; nothing when it is one.
std::optional<int> not_a_book(const locked_book& book, const book_read& r) {
  found_busy = book.busy();
  if (r.found == read_outcome::absent) {
    observe_absent();
    status = data_file_status::absent;
    return load_nothing;
  }
  if (r.found != read_outcome::read) {
    observe_nothing();  // never tried: a book out of reach must not pass for an empty one
    return fail(data_file_status::not_loaded, found_busy ? 0 : msg_cannot_open);
  }
  observe_content(r.bytes.data(), r.size);
  return std::nullopt;
}

// Decodes the book under key into the table; the key becomes the book's.
int decode(const book_read& r, const strong_key& key) {
  std::vector<entry_row> rows;
  const strong_status s = decode_strong_book({r.bytes.data(), r.size}, key, rows);
  if (s == strong_status::wrong_phrase) {
    held = key;
    status = data_file_status::not_loaded;
    confirmed = false;
    return load_wrong_phrase;
  }
  if (s != strong_status::ok) return fail(data_file_status::not_loaded, msg_damaged);
  replace_all(rows);
  wipe_rows(rows);
  held = key;
  confirmed = true;
  status = data_file_status::loaded;
  remember_saved();
  return load_loaded;
}

}  // namespace

strong_params set_new_strong_params(strong_params params) { return std::exchange(new_params, params); }

bool new_strong_key(std::string_view phrase) {
  std::array<std::uint8_t, strong_salt_bytes> salt{};
  if (!os::random_bytes(salt.data(), salt.size())) return false;
  strong_key key;
  if (derive_strong_key(phrase, new_params, salt, key) != strong_status::ok) return false;
  held = key;
  confirmed = true;
  return true;
}

bool strong_key_is(std::string_view phrase) {
  if (!held) return false;
  strong_key key;
  return derive_strong_key(phrase, held->params, held->salt, key) == strong_status::ok && key.check == held->check;
}

int load_strong(std::string_view phrase) {
  const locked_book book(strong_book_name);
  book_read r;
  read_book(book, r);
  if (const std::optional<int> result = not_a_book(book, r)) {
    if (status == data_file_status::absent && !new_strong_key(phrase))
      return fail(data_file_status::absent, msg_bad_pass_phrase);
    return *result;
  }
  const strong_header header = read_strong_header({r.bytes.data(), r.size});
  if (header.status == strong_status::refused) return fail(data_file_status::not_loaded, 0, refused_text);
  if (header.status != strong_status::ok) return fail(data_file_status::not_loaded, msg_damaged);
  strong_key key;
  const strong_status derived = derive_strong_key(phrase, header.params, header.salt, key);
  if (derived == strong_status::no_memory) return fail(data_file_status::not_loaded, 0, no_memory_text);
  if (derived != strong_status::ok) return fail(data_file_status::not_loaded, 0, refused_text);
  return decode(r, key);
}

int reload_strong() {
  const locked_book book(strong_book_name);
  book_read r;
  read_book(book, r);
  if (const std::optional<int> result = not_a_book(book, r)) {
    if (status == data_file_status::absent) confirmed = false;
    return *result;
  }
  if (!held) {
    status = data_file_status::not_loaded;
    return load_wrong_phrase;
  }
  const strong_key key = *held;
  return decode(r, key);
}

void save_strong() {
  std::array<std::uint8_t, strong_iv_bytes> iv{};
  if (!held || !os::random_bytes(iv.data(), iv.size())) return show_error(msg_bad_pass_phrase, "");
  std::vector<entry_row> rows = all_rows();
  strong_encoding encoded = encode_strong_book(*held, rows, iv);
  wipe_rows(rows);
  if (encoded.status != strong_status::ok) return show_error(msg_encrypt_failed, "");

  if (write_book(strong_book_name, encoded.file.data(), encoded.file.size(), status)) remember_saved();
}

bool strong_key_confirmed() { return confirmed; }
bool last_strong_found_busy() { return found_busy; }

bool strong_table_unsaved() {
  if (static_cast<std::size_t>(entry_count) != saved_rows.size()) return true;
  for (int i = 0; i < entry_count; ++i) {
    const entry_row& s = saved_rows[static_cast<std::size_t>(i)];
    if (entry_text(i, field_target) != s.target || entry_text(i, field_id) != s.id ||
        entry_text(i, field_passwd) != s.passwd)
      return true;
  }
  return false;
}

bool strong_key_unsaved() { return check_saved && (!held || held->check != saved_check); }

data_file_status last_strong_status() { return observed_here() ? status : data_file_status::unknown; }

bool strong_file_changed_on_disk() {
  const directory here = directory::current_by_name();
  return compare_with_observed({&here, strong_book_name, false}) == on_disk::changed;
}

void forget_strong_book() {
  held.reset();
  confirmed = false;
  status = data_file_status::unknown;
  found_busy = false;
  wipe_rows(saved_rows);
  secure_wipe(saved_check.data(), saved_check.size());
  check_saved = false;
}

}  // namespace velkora
