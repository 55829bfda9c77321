// Characters that CP932 would give back as another: each has CP932 bytes,
// but those bytes decode to a look-alike. The bytes were checked with
// `iconv -t CP932` (glibc 2.36, Debian 12), both ways.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace velkora::test {

struct look_alike {
  const char* name;
  std::string typed;    // UTF-8 of what a Linux input method or editor gives
  std::string instead;  // UTF-8 of the look-alike CP932 gives back
  const char* typed_code;
  const char* instead_code;
  std::string typed_bytes;    // CP932 of typed: what the pass phrase prompt takes
  std::string instead_bytes;  // CP932 of instead: what a field stores
};

inline void PrintTo(const look_alike& l, std::ostream* os) { *os << l.name; }

inline const std::vector<look_alike>& look_alikes() {
  static const std::vector<look_alike> pairs = {
      {"wave_dash", "\xe3\x80\x9c", "\xef\xbd\x9e", "U+301C", "U+FF5E", "\x81\x60", "\x81\x60"},
      {"minus_sign", "\xe2\x88\x92", "\xef\xbc\x8d", "U+2212", "U+FF0D", "\x81\x7c", "\x81\x7c"},
      {"double_vertical_line", "\xe2\x80\x96", "\xe2\x88\xa5", "U+2016", "U+2225", "\x81\x61", "\x81\x61"},
      {"cent_sign", "\xc2\xa2", "\xef\xbf\xa0", "U+00A2", "U+FFE0", "\x81\x91", "\x81\x91"},
      {"pound_sign", "\xc2\xa3", "\xef\xbf\xa1", "U+00A3", "U+FFE1", "\x81\x92", "\x81\x92"},
      {"not_sign", "\xc2\xac", "\xef\xbf\xa2", "U+00AC", "U+FFE2", "\x81\xca", "\x81\xca"},
      {"em_dash", "\xe2\x80\x94", "\xe2\x80\x95", "U+2014", "U+2015", "\x81\x5c", "\x81\x5c"},
      // These two come back as ASCII ('\' and '~'); the look-alike to type
      // is the full-width sign.
      {"yen_sign", "\xc2\xa5", "\xef\xbf\xa5", "U+00A5", "U+FFE5", "\x5c", "\x81\x8f"},
      {"overline", "\xe2\x80\xbe", "\xef\xbf\xa3", "U+203E", "U+FFE3", "\x7e", "\x81\x50"},
  };
  return pairs;
}

}  // namespace velkora::test
