// The CP932 bytes of a text, computed with iconv (on Windows with the
// system's code page 932): an oracle independent of the program's own
// conversion.
#pragma once

#include <gtest/gtest.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <string>

namespace velkora::test {

// CP932 bytes of a UTF-8 text (the tests spell messages in Japanese).
#ifdef _WIN32
inline std::string cp932(const std::string& utf8) {
  std::wstring wide(utf8.size(), L'\0');
  wide.resize(static_cast<std::size_t>(::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(),
                                                             static_cast<int>(utf8.size()), wide.data(),
                                                             static_cast<int>(wide.size()))));
  std::string out(wide.size() * 2, '\0');
  BOOL lossy = FALSE;
  out.resize(static_cast<std::size_t>(::WideCharToMultiByte(
      932, 0, wide.data(), static_cast<int>(wide.size()), out.data(), static_cast<int>(out.size()), nullptr, &lossy)));
  EXPECT_FALSE(lossy || (out.empty() && !utf8.empty())) << utf8;
  return out;
}
#else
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
#endif

}  // namespace velkora::test
