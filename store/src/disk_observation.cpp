#include "disk_observation.h"

#include <algorithm>
#include <vector>

#include "posix_io.h"
#include "store/data_file.h"
#include "wiped_buffer.h"

namespace velkora {

namespace {

enum class seen { nothing, absent, content };

seen last_seen = seen::nothing;
std::vector<std::uint8_t> last_content;  // file bytes: magic, verifier, ciphertext

}  // namespace

void observe_nothing() {
  last_seen = seen::nothing;
  last_content.clear();
}

void observe_absent() {
  last_seen = seen::absent;
  last_content.clear();
}

void observe_content(const std::uint8_t* bytes, std::size_t n) {
  last_seen = seen::content;
  last_content.assign(bytes, bytes + n);
}

bool data_file_changed_on_disk() {
  if (last_seen == seen::nothing) return false;
  wiped_buffer now(max_data_file_bytes + 1);
  std::size_t n = 0;
  switch (read_file(data_file_name, now.data(), now.size(), n)) {
    case read_outcome::absent:
      return last_seen != seen::absent;
    case read_outcome::unreadable:
      return true;
    case read_outcome::read:
      break;
  }
  return last_seen == seen::absent ||
         !std::equal(last_content.begin(), last_content.end(), now.data(), now.data() + n);
}

}  // namespace velkora
