// Strict UTF-8 validation, for telling the encodings of CSV files apart.
#pragma once

#include <string_view>

namespace velkora {

// Valid UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_utf8(std::string_view s);

}  // namespace velkora
