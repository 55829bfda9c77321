// The one place where text changes between CP932 bytes (entry table, data
// file, key derivation, CSV) and Unicode (everything Qt shows or reads), or
// from the UTF-8 of a CSV file written elsewhere to CP932.
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

namespace velkora {

// What becomes of a byte that starts no valid CP932 character (a field cut
// inside a double-byte character, say): U+FFFD for display, or nothing,
// for text a user may edit and save again.
enum class undecodable { replace, drop };

// Never fails.
QString from_cp932(std::string_view bytes, undecodable bad = undecodable::replace);

// The CP932 bytes of the text, or nothing when some character has no CP932
// form (an emoji, say); the text is then never stored altered.
std::optional<std::string> to_cp932(const QString& text);

// The CP932 bytes of UTF-8 text (a CSV file's, say), or nothing when the
// bytes are not UTF-8 or some character has no CP932 form. A byte-order mark
// inside the text is a character like any other, and CP932 has no form for it.
std::optional<std::string> cp932_from_utf8(std::string_view utf8);

// For a message only: the CP932 bytes of the text, each character CP932
// cannot hold shown as '?'.
std::string to_cp932_marked(const QString& text);

// What a form says, in Japanese, when it refuses text that to_cp932 cannot
// hold.
QString cp932_refusal_text();

}  // namespace velkora
