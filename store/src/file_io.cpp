#include "file_io.h"

#include <cstring>

#include "store/entry_table.h"
#include "wiped_buffer.h"

namespace velkora {

bool read_whole(os::file& f, std::size_t cap, std::string& out) {
  wipe_text(out);
  const std::optional<os::file_info> st = os::info(f);
  if (st && st->size > cap) return false;
  // One byte more than the size, so the end is seen without growing.
  std::string buf(st ? static_cast<std::size_t>(st->size) + 1 : 4096, '\0');
  std::size_t len = 0;
  for (;;) {
    if (len == buf.size()) {
      if (len > cap) break;
      std::string bigger(2 * len, '\0');
      std::memcpy(bigger.data(), buf.data(), len);
      wipe_text(buf);
      buf.swap(bigger);
    }
    const long n = os::read_up_to(f, reinterpret_cast<std::uint8_t*>(buf.data()) + len, buf.size() - len);
    if (n < 0) break;
    len += static_cast<std::size_t>(n);
    if (len < buf.size()) {
      if (len <= cap) {
        buf.resize(len);  // shrinking keeps the buffer; nothing is copied
        out.swap(buf);
        return true;
      }
      break;
    }
  }
  wipe_text(buf);
  return false;
}

bool copy_to_end(os::file& from, os::file& to) {
  wiped_buffer chunk(64 * 1024);
  for (;;) {
    const long r = os::read_up_to(from, chunk.data(), chunk.size());
    if (r < 0 || !os::write_all(to, chunk.data(), static_cast<std::size_t>(r))) return false;
    if (static_cast<std::size_t>(r) < chunk.size()) return true;
  }
}

read_outcome read_file(const file_ref& file, std::uint8_t* buf, std::size_t cap, std::size_t& count) {
  count = 0;
  os::error why = os::error::none;
  os::file f = os::open_regular(*file.dir, file.name, &why);
  if (!f.valid()) {
    if (why == os::error::busy) return read_outcome::busy;
    // A link whose file is missing (a folder not mounted or not yet synced)
    // is a book out of reach, not a first start.
    const bool missing =
        why == os::error::absent && !file.through_link && !os::info(*file.dir, file.name, false).has_value();
    return missing ? read_outcome::absent : read_outcome::unreadable;
  }
  const long r = os::read_up_to(f, buf, cap);
  if (r < 0) return read_outcome::unreadable;
  count = static_cast<std::size_t>(r);
  return read_outcome::read;
}

}  // namespace velkora
