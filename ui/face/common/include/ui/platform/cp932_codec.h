// The conversions each face takes from its platform; the rules built on
// them (ui/platform/text.h) are the same everywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace velkora {

// What becomes of a byte that starts no valid CP932 character (a field cut
// inside a double-byte character, say): U+FFFD for display, or nothing,
// for text a user may edit and save again.
enum class undecodable { replace, drop };

// CP932 bytes as UTF-8. Never fails.
std::string cp932_to_utf8(std::string_view bytes, undecodable bad);

// UTF-8 as the platform's CP932 holds it: a character CP932 has a
// look-alike for takes the look-alike's bytes; nothing when some character
// has no form at all, or the text is not UTF-8. Wipes what it used.
std::optional<std::string> utf8_to_cp932_mapped(std::string_view utf8);

// UTF-8 in Unicode normalisation form C; nothing when it is not UTF-8.
std::optional<std::string> utf8_nfc(std::string_view utf8);

}  // namespace velkora
