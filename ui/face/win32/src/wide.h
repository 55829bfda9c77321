// UTF-8 (the forms' text) to and from UTF-16 (the W functions' text): the
// one place the face converts between them.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace velkora {

// Bytes that are not UTF-8 become U+FFFD.
std::wstring widen(std::string_view utf8);
// Nothing when the bytes are not UTF-8.
std::optional<std::wstring> widen_strict(std::string_view utf8);
// A lone surrogate becomes U+FFFD.
std::string narrow(std::wstring_view utf16);

// Zeroes the text's characters, then empties it.
void wipe(std::wstring& text);

// The window's text as UTF-8.
std::string window_text(HWND window);
void set_window_text(HWND window, std::string_view utf8);

}  // namespace velkora
