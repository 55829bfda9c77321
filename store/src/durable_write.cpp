#include "durable_write.h"

#include <cstring>
#include <string>

#include "file_io.h"
#include "os/dir.h"
#include "os/file.h"
#include "os/system.h"
#include "step_hook.h"
#include "store/data_file_format.h"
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

// Writes bytes over the open file from its start and cuts it to n, synced.
bool overwrite(os::file& f, const std::uint8_t* bytes, std::size_t n) {
  return os::rewind(f) && os::write_all(f, bytes, n) && os::truncate(f, n) && os::sync(f);
}

replace_result rewrite_in_place(const directory& dir, const char* name, const std::uint8_t* bytes, std::size_t n) {
  os::file f = os::open_for_rewrite(dir, name);
  if (!f.valid()) return replace_result::failed;
  wiped_buffer old(max_data_file_bytes + 1);
  const long old_n = os::read_up_to(f, old.data(), old.size());
  replace_result r = replace_result::failed;
  if (old_n >= 0 && static_cast<std::size_t>(old_n) <= max_data_file_bytes) {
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
  return sync_dir(dir) ? replace_result::replaced : replace_result::unsynced_after_rename;
}

}  // namespace velkora
