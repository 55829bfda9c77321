// The one place where text changes between CP932 bytes (entry table, data
// file, key derivation, CSV) and the UTF-8 the forms hand to the face, or
// from the UTF-8 of a CSV file written elsewhere to CP932.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ui/platform/cp932_codec.h"

namespace velkora {

// Never fails.
std::string from_cp932(std::string_view bytes, undecodable bad = undecodable::replace);

// Text converted to be stored and given back: its CP932 bytes, or the first
// character that stops it.
struct cp932_conversion {
  std::optional<std::string> bytes;
  char32_t refused = 0;  // when bytes is empty
};

// A character is taken only when its CP932 bytes decode to exactly itself:
// one with no CP932 form (an emoji) is refused, and so is one CP932 would
// give back as another (〜 U+301C comes back as ～ U+FF5E). Bytes that are
// not UTF-8 are refused as U+FFFD. A byte-order mark is a character like any
// other, and CP932 has no form for it.
cp932_conversion to_cp932(std::string_view utf8);

// The bytes of a pass phrase, which is only compared and never given back:
// a character CP932 maps onto the bytes of a look-alike takes those bytes
// (〜 gives the bytes of ～, as a Windows input method types it), so books
// whose phrase holds one keep opening. Nothing when some character has no
// CP932 form.
std::optional<std::string> phrase_to_cp932(std::string_view utf8);

// For a message only: the CP932 bytes of the text, each character CP932
// cannot hold shown as '?'.
std::string to_cp932_marked(std::string_view utf8);

// What the pass phrase prompt says, in Japanese, when it refuses text that
// phrase_to_cp932 cannot hold.
std::string cp932_refusal_text();

// What a form says about a character to_cp932 refused: names it and, where
// CP932 holds a look-alike, the character to use instead.
std::string cp932_refusal_text(char32_t refused);

// What a form says of a field whose CP932 bytes are over limit.
std::string cp932_length_text(int limit);

// The pattern with each %1 ... %9 replaced by the argument of that number.
std::string arg_text(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace velkora
