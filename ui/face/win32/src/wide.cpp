#include "wide.h"

#include "crypto/wipe.h"

namespace velkora {
namespace {

std::optional<std::wstring> to_utf16(std::string_view utf8, DWORD flags) {
  if (utf8.empty()) return std::wstring();
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
  if (length <= 0) return std::nullopt;
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, result.data(), length);
  return result;
}

}  // namespace

std::wstring widen(std::string_view utf8) { return to_utf16(utf8, 0).value_or(std::wstring()); }

std::optional<std::wstring> widen_strict(std::string_view utf8) { return to_utf16(utf8, MB_ERR_INVALID_CHARS); }

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string result(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, result.data(), length, nullptr, nullptr);
  return result;
}

void wipe(std::wstring& text) {
  secure_wipe(text.data(), text.size() * sizeof(wchar_t));
  text.clear();
}

std::string window_text(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), length + 1)));
  std::string result = narrow(text);
  wipe(text);
  return result;
}

void set_window_text(HWND window, std::string_view utf8) {
  std::wstring text = widen(utf8);
  SetWindowTextW(window, text.c_str());
  wipe(text);
}

}  // namespace velkora
