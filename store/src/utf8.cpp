#include "store/utf8.h"

#include <cstdint>

namespace velkora {
namespace {

std::uint8_t byte_at(std::string_view s, std::size_t i) { return static_cast<std::uint8_t>(s[i]); }

bool in(std::uint8_t b, std::uint8_t lo, std::uint8_t hi) { return b >= lo && b <= hi; }

}  // namespace

bool is_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::uint8_t b = byte_at(s, i);
    std::size_t more = 0;
    std::uint8_t lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    if (b < 0x80) {
      more = 0;
    } else if (in(b, 0xC2, 0xDF)) {
      more = 1;
    } else if (in(b, 0xE0, 0xEF)) {
      more = 2;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (in(b, 0xF0, 0xF4)) {
      more = 3;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      return false;
    }
    if (more > s.size() - i - 1) return false;
    for (std::size_t k = 1; k <= more; ++k) {
      const std::uint8_t c = byte_at(s, i + k);
      if (k == 1 ? !in(c, lo, hi) : !in(c, 0x80, 0xBF)) return false;
    }
    i += more + 1;
  }
  return true;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace velkora
