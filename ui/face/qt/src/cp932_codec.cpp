// CP932 conversion through glibc iconv. Each call opens its own descriptor,
// so no state is shared between calls.
#include "ui/platform/cp932_codec.h"

#include <iconv.h>

#include <cerrno>

#include "crypto/wipe.h"
#include "store/entry_table.h"

namespace velkora {
namespace {

class converter {
 public:
  converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~converter() {
    if (ok()) iconv_close(cd_);
  }
  converter(const converter&) = delete;
  converter& operator=(const converter&) = delete;

  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts as much as it can; in and out advance. errno as iconv sets it.
  size_t step(const char*& in, size_t& in_left, char*& out, size_t& out_left) {
    auto* src = const_cast<char*>(in);
    size_t r = iconv(cd_, &src, &in_left, &out, &out_left);
    in = src;
    return r;
  }

 private:
  iconv_t cd_;
};

constexpr size_t chunk = 256;

}  // namespace

std::string cp932_to_utf8(std::string_view bytes, undecodable bad) {
  converter cv("UTF-8", "CP932");
  if (!cv.ok()) return std::string(bytes);
  std::string result;
  result.reserve(bytes.size() * 3);  // no reallocation leaves a copy
  const char* in = bytes.data();
  size_t in_left = bytes.size();
  char buffer[chunk];
  while (in_left > 0) {
    char* out = buffer;
    size_t out_left = sizeof buffer;
    size_t r = cv.step(in, in_left, out, out_left);
    int err = errno;
    result.append(buffer, sizeof buffer - out_left);
    if (r != static_cast<size_t>(-1) || err == E2BIG) continue;
    // EILSEQ or EINVAL (cut at the end): one byte is passed over.
    if (bad == undecodable::replace) result += "\xEF\xBF\xBD";
    ++in;
    --in_left;
  }
  secure_wipe(buffer, sizeof buffer);
  return result;
}

// glibc's CP932 as it is: a character with no form fails the whole text;
// look-alikes take the bytes of the character they resemble.
std::optional<std::string> utf8_to_cp932_mapped(std::string_view utf8) {
  converter cv("CP932", "UTF-8");
  if (!cv.ok()) return std::nullopt;
  const char* in = utf8.data();
  size_t in_left = utf8.size();
  std::string result;
  result.reserve(in_left);  // never longer than the UTF-8: no reallocation leaves a copy
  char buffer[chunk];
  while (in_left > 0) {
    char* out = buffer;
    size_t out_left = sizeof buffer;
    size_t r = cv.step(in, in_left, out, out_left);
    int err = errno;
    result.append(buffer, sizeof buffer - out_left);
    if (r == static_cast<size_t>(-1) && err != E2BIG) {
      secure_wipe(buffer, sizeof buffer);
      wipe_text(result);
      return std::nullopt;
    }
  }
  secure_wipe(buffer, sizeof buffer);
  return result;
}

}  // namespace velkora
