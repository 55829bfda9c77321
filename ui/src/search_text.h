// The rule by which the find field matches entries: a typed text finds an
// entry when its folded form is part of the folded ターゲット or ID. Folding
// makes alike what a Japanese user types in several ways for one word:
// upper and lower case, full-width and half-width letters, digits and
// signs, half-width kana (their separate voiced marks joined to the kana),
// and katakana and hiragana. Toolkit-free: both faces find by this rule.
#pragma once

#include <string>
#include <string_view>

namespace velkora {

// The folded form of UTF-8 text, in UTF-32: ASCII letters in lower case;
// full-width ASCII (U+FF01..U+FF5E) and the ideographic space as ASCII;
// half-width katakana as full-width, a following half-width voiced or
// semi-voiced mark joined to it (ｿﾞ as ゾ); combining voiced marks joined
// the same way; katakana as hiragana. Bytes that are not UTF-8 stand for
// themselves and match only themselves.
std::u32string search_fold(std::string_view utf8);

// Whether `typed` is found in `text` under search_fold; an empty typed text
// is found everywhere.
bool search_matches(std::string_view text, std::string_view typed);

}  // namespace velkora
