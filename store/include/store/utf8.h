// UTF-8, as the store reads it in CSV files and the forms make it.
#pragma once

#include <string>
#include <string_view>

namespace velkora {

// Valid UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view s);

// Appends the UTF-8 bytes of c (at most U+10FFFF, no surrogate).
void append_utf8(std::string& out, char32_t c);

}  // namespace velkora
