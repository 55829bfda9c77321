// The one place where text changes between CP932 bytes (entry table, data
// file, key derivation, CSV) and the UTF-8 the forms hand to the face, or
// from the UTF-8 of a CSV file written elsewhere to CP932. A strong book
// (store/book_format.h) holds UTF-8 itself; its pass phrase takes the rule
// of strong_phrase_bytes.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "ui/platform/cp932_codec.h"

namespace velkora {

// Never fails.
std::string from_cp932(std::string_view bytes, undecodable bad = undecodable::replace);

// The stored text of the open book's table as UTF-8: from_cp932 in a
// classic book; a strong book's text as it is (what is not UTF-8 as bad
// says). Never fails.
std::string from_book(std::string_view stored, undecodable bad = undecodable::replace);

// Text as a strong book stores it: the UTF-8 as it is; nothing when it is
// not UTF-8 or holds a NUL, which no field may.
std::optional<std::string> to_strong_text(std::string_view utf8);

// The bytes of a strong book's pass phrase (docs/strong-format.md): the
// phrase in Unicode normalisation form C, each character of a look-alike
// pair that the Windows and the Linux input methods type for one key
// replaced by the one Windows types, as UTF-8. Nothing when not UTF-8.
std::optional<std::string> strong_phrase_bytes(std::string_view utf8);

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
