// The two conversions each face supplies, on the platform's own CP932
// tables; the rules built on them are the same for both faces.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "ui/platform/text.h"

namespace velkora {

// CP932 bytes as UTF-8. Never fails: a byte that starts no valid CP932
// character gives U+FFFD (replace) or nothing (drop).
std::string cp932_to_utf8(std::string_view bytes, undecodable bad);

// UTF-8 as CP932: a character CP932 only has a look-alike for takes the
// look-alike's bytes (U+301C gives 0x81 0x60, as for U+FF5E). Nothing when
// some character has no CP932 form at all, or when the input is not UTF-8.
std::optional<std::string> utf8_to_cp932_mapped(std::string_view utf8);

}  // namespace velkora
