#include "disk_observation.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "os/dir.h"
#include "store/book_format.h"
#include "wiped_buffer.h"

namespace velkora {

namespace {

enum class seen { nothing, absent, content };

seen last_seen = seen::nothing;
std::vector<std::uint8_t> last_content;  // file bytes: magic, verifier, ciphertext

// The directory held by identity: a new directory at its old path does not
// pass for it, and it stays the one observed when the user renames or
// moves it (the book goes with it).
os::dir_pin observed_in;

void observe_here(seen what) {
  last_seen = what;
  observed_in = os::dir_pin::current();
}

}  // namespace

bool observed_here() { return observed_in.is_current(); }

void observe_nothing() {
  observe_here(seen::nothing);
  last_content.clear();
}

void observe_absent() {
  observe_here(seen::absent);
  last_content.clear();
}

void observe_content(const std::uint8_t* bytes, std::size_t n) {
  observe_here(seen::content);
  last_content.assign(bytes, bytes + n);
}

namespace {

// What the data file is on disk now, read into now[0..n); nothing when it
// is in use.
std::optional<seen> read_now(const file_ref& file, wiped_buffer& now, std::size_t& n) {
  switch (read_file(file, now.data(), now.size(), n)) {
    case read_outcome::absent:
      return seen::absent;
    case read_outcome::unreadable:
      return seen::nothing;
    case read_outcome::busy:
      return std::nullopt;
    case read_outcome::read:
      break;
  }
  return seen::content;
}

}  // namespace

void observe_disk_now(const file_ref& file) {
  wiped_buffer now(max_book_file_bytes + 1);
  std::size_t n = 0;
  observe_here(read_now(file, now, n).value_or(seen::nothing));
  last_content.assign(now.data(), now.data() + n);
}

on_disk compare_with_observed(const file_ref& file) {
  if (last_seen == seen::nothing || !observed_here()) return on_disk::as_observed;
  wiped_buffer now(max_book_file_bytes + 1);
  std::size_t n = 0;
  const std::optional<seen> found = read_now(file, now, n);
  if (!found) return on_disk::in_use;
  const bool same =
      *found == last_seen &&
      (*found != seen::content || std::equal(last_content.begin(), last_content.end(), now.data(), now.data() + n));
  return same ? on_disk::as_observed : on_disk::changed;
}

}  // namespace velkora
