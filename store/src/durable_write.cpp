#include "durable_write.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "file_io.h"
#include "os/dir.h"
#include "os/file.h"
#include "os/system.h"
#include "step_hook.h"
#include "store/book_format.h"
#include "wiped_buffer.h"

namespace velkora {

namespace {

// Says what it is, and is no name a user would pick for a copy of their own.
constexpr char temp_infix[] = ".velkora-saving-";
constexpr std::size_t temp_random = 8;
constexpr char temp_alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string temp_prefix(const char* name) { return std::string(".") + name + temp_infix; }

bool is_temporary_of(const char* entry, const std::string& prefix) {
  if (std::strncmp(entry, prefix.c_str(), prefix.size()) != 0) return false;
  const char* tail = entry + prefix.size();
  return std::strlen(tail) == temp_random && std::strspn(tail, temp_alphabet) == temp_random;
}

// A new temporary file of ours in dir; why tells a failure.
os::file create_temporary(const directory& dir, const char* name, std::string& temp, os::error& why) {
  for (int tries = 0; tries < 100; ++tries) {
    unsigned char random[temp_random];
    if (!os::random_bytes(random, sizeof random)) {
      why = os::error::other;
      return {};
    }
    temp = temp_prefix(name);
    for (unsigned char r : random) temp.push_back(temp_alphabet[r % (sizeof temp_alphabet - 1)]);
    os::file f = os::create_owner_only(dir, temp.c_str(), &why);
    if (f.valid() || why != os::error::exists) return f;
  }
  return {};
}

bool write_synced_and_closed(os::file& f, const std::uint8_t* bytes, std::size_t n) {
  const bool written = os::write_all(f, bytes, n);
  if (written) notify_step(data_file_step::temp_written);
  return os::sync_and_close(f) && written;
}

// The magic while a file is rewritten in place: no build takes it, so the
// file reads as damaged, never as a mixture of two tables, until the whole
// new file is there. (New bytes over a longer old file would otherwise
// decrypt as the new table, one garbled entry and the old tail.)
constexpr std::uint8_t unsealed_magic[sizeof data_file_magic] = {0, 0, 0, 0};

// Writes bytes over the open file from its start and cuts it to n: the
// magic spoiled first, then the rest written and cut, then the magic
// written back; each synced before the next, so that a kill or a power cut
// leaves the old file, the new one, or one that reads as damaged.
bool overwrite(os::file& f, const std::uint8_t* bytes, std::size_t n) {
  const std::size_t head = std::min(n, sizeof unsealed_magic);
  if (!os::rewind(f) || !os::write_all(f, unsealed_magic, sizeof unsealed_magic) || !os::sync(f)) return false;
  notify_step(data_file_step::unsealed);
  if (!os::write_all(f, bytes + head, n - head)) return false;
  notify_step(data_file_step::rewritten);
  if (!os::truncate(f, n) || !os::sync(f)) return false;
  notify_step(data_file_step::cut);
  if (!os::rewind(f) || !os::write_all(f, bytes, head) || !os::sync(f)) return false;
  notify_step(data_file_step::sealed);
  return true;
}

replace_result rewrite_in_place(const directory& dir, const char* name, const std::uint8_t* bytes, std::size_t n) {
  os::file f = os::open_for_rewrite(dir, name);
  if (!f.valid()) return replace_result::failed;
  wiped_buffer old(max_book_file_bytes + 1);
  const long old_n = os::read_up_to(f, old.data(), old.size());
  replace_result r = replace_result::failed;
  if (old_n >= 0 && static_cast<std::size_t>(old_n) <= max_book_file_bytes) {
    if (overwrite(f, bytes, n))
      r = replace_result::replaced;
    else if (!overwrite(f, old.data(), static_cast<std::size_t>(old_n)))
      r = replace_result::rewrite_lost;
  }
  if (!f.close() && r == replace_result::replaced) r = replace_result::rewrite_lost;
  return r;
}

// Removes, from dir, the temporary files of `name` that an earlier save
// killed half-way left: only regular files of this user, named exactly as
// ours and last changed before `before`. Only safe while the directory lock
// is held: no other save is running.
void remove_stale_temporaries(const dir_lock& dir, const char* name, std::int64_t before) {
  // Without the lock another copy may be saving; a directory we may not list
  // keeps its leftovers.
  if (!dir.locked() || !dir.syncable()) return;
  const std::string prefix = temp_prefix(name);
  os::for_each_name(dir.dir(), [&](const char* entry) {
    if (!is_temporary_of(entry, prefix)) return;
    const std::optional<os::file_info> st = os::info(dir.dir(), entry, false);
    if (st && st->regular && st->mine && st->modified < before) os::remove(dir.dir(), entry);
  });
}

}  // namespace

replace_result replace_file(const dir_lock& dir, const char* name, const std::uint8_t* bytes, std::size_t n) {
  remove_stale_temporaries(dir, name, os::now());
  std::string temp;
  os::error why = os::error::none;
  os::file f = create_temporary(dir.dir(), name, temp, why);
  if (!f.valid())
    return why == os::error::denied ? rewrite_in_place(dir.dir(), name, bytes, n) : replace_result::failed;
  if (!write_synced_and_closed(f, bytes, n)) {
    os::remove(dir.dir(), temp.c_str());
    return replace_result::failed;
  }
  notify_step(data_file_step::temp_synced);
  if (!os::rename_over(dir.dir(), temp.c_str(), name)) {
    os::remove(dir.dir(), temp.c_str());
    return replace_result::failed;
  }
  notify_step(data_file_step::renamed);
  return sync_renamed(dir, name) ? replace_result::replaced : replace_result::unsynced_after_rename;
}

}  // namespace velkora
