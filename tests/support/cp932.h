// The CP932 bytes of a text, computed with iconv: an oracle independent of
// the program's own conversion.
#pragma once

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace velkora::test {

// CP932 bytes of a UTF-8 text (the tests spell messages in Japanese).
inline std::string cp932(const std::string& utf8) {
  iconv_t cd = ::iconv_open("CP932", "UTF-8");
  std::string out(utf8.size() * 2, '\0');
  char* in = const_cast<char*>(utf8.data());
  char* to = out.data();
  size_t in_left = utf8.size(), out_left = out.size();
  const size_t r = ::iconv(cd, &in, &in_left, &to, &out_left);
  ::iconv_close(cd);
  EXPECT_NE(r, static_cast<size_t>(-1)) << utf8;
  out.resize(out.size() - out_left);
  return out;
}

}  // namespace velkora::test
