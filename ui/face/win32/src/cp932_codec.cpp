// CP932 through the system's code page 932 tables.
#include "ui/platform/cp932_codec.h"

#include <windows.h>

#include "crypto/wipe.h"
#include "wide.h"

namespace velkora {
namespace {

constexpr UINT cp932 = 932;

// Characters CP932 has only a look-alike for, with the look-alike: the
// difference between JIS X 0208 and CP932 as Japanese input methods and
// converters elsewhere take it. Listed rather than left to the system's
// "best fit", which differs between Windows versions and also maps letters
// such as é onto e.
struct look_alike {
  wchar_t from, to;
};
constexpr look_alike look_alikes[] = {
    {L'\x301C', L'\xFF5E'},  // 〜 wave dash -> ～
    {L'\x2016', L'\x2225'},  // ‖ -> ∥
    {L'\x2212', L'\xFF0D'},  // − minus -> －
    {L'\x00A2', L'\xFFE0'},  // ¢ -> ￠
    {L'\x00A3', L'\xFFE1'},  // £ -> ￡
    {L'\x00AC', L'\xFFE2'},  // ¬ -> ￢
    {L'\x2014', L'\x2015'},  // — em dash -> ―
    {L'\x00A5', L'\\'},      // ¥ -> the yen sign's byte 0x5C
    {L'\x203E', L'~'},       // ‾ -> the overline's byte 0x7E
};

bool lead_byte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// The UTF-16 of one character's bytes; 0 units when they are no character.
int decode_one(const char* bytes, int size, wchar_t (&out)[2]) {
  return MultiByteToWideChar(cp932, MB_ERR_INVALID_CHARS, bytes, size, out, 2);
}

}  // namespace

std::string cp932_to_utf8(std::string_view bytes, undecodable bad) {
  std::wstring wide;
  wide.reserve(bytes.size());  // one unit per byte at most: no reallocation leaves a copy
  wchar_t one[2];
  for (std::size_t at = 0; at < bytes.size();) {
    const bool pair = lead_byte(static_cast<unsigned char>(bytes[at])) && at + 1 < bytes.size();
    const int size = pair ? 2 : 1;
    const int units = lead_byte(static_cast<unsigned char>(bytes[at])) && !pair ? 0 : decode_one(&bytes[at], size, one);
    if (units > 0) {
      wide.append(one, static_cast<std::size_t>(units));
      at += static_cast<std::size_t>(size);
      continue;
    }
    // One byte is passed over; a trail byte after it may start a character.
    if (bad == undecodable::replace) wide.push_back(L'\xFFFD');
    ++at;
  }
  secure_wipe(one, sizeof one);
  std::string result = narrow(wide);
  wipe(wide);
  return result;
}

std::optional<std::string> utf8_to_cp932_mapped(std::string_view utf8) {
  std::optional<std::wstring> wide = widen_strict(utf8);
  if (!wide) return std::nullopt;
  if (wide->empty()) return std::string();
  for (wchar_t& c : *wide)
    for (const look_alike& l : look_alikes)
      if (c == l.from) c = l.to;
  const int size = static_cast<int>(wide->size());
  std::string result(wide->size() * 2, '\0');  // two bytes per unit at most
  BOOL used_default = FALSE;
  const int length = WideCharToMultiByte(cp932, WC_NO_BEST_FIT_CHARS, wide->data(), size, result.data(),
                                         static_cast<int>(result.size()), nullptr, &used_default);
  wipe(*wide);
  if (length <= 0 || used_default) {
    secure_wipe(result.data(), result.size());
    return std::nullopt;
  }
  secure_wipe(result.data() + length, result.size() - static_cast<std::size_t>(length));
  result.resize(static_cast<std::size_t>(length));
  return result;
}

// NormalizeString from normaliz.dll, one of the DLLs Windows takes only
// from its own folder.
std::optional<std::string> utf8_nfc(std::string_view utf8) {
  std::optional<std::wstring> wide = widen_strict(utf8);
  if (!wide) return std::nullopt;
  if (wide->empty()) return std::string();
  const int size = static_cast<int>(wide->size());
  int room = NormalizeString(NormalizationC, wide->data(), size, nullptr, 0);
  std::wstring normal;
  bool done = false;
  for (int tries = 0; room > 0 && !done && tries < 4; ++tries) {
    wipe(normal);
    normal.assign(static_cast<std::size_t>(room), L'\0');
    const int length = NormalizeString(NormalizationC, wide->data(), size, normal.data(), room);
    done = length > 0;
    if (done) normal.resize(static_cast<std::size_t>(length));
    room = done || GetLastError() != ERROR_INSUFFICIENT_BUFFER ? room : -length;
  }
  wipe(*wide);
  if (!done) {
    wipe(normal);
    return std::nullopt;
  }
  std::string result = narrow(normal);
  wipe(normal);
  return result;
}

}  // namespace velkora
