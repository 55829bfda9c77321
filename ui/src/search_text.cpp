#include "search_text.h"

#include <array>
#include <cstdint>

namespace velkora {
namespace {

// A byte that is not part of a UTF-8 character, kept apart from every
// character (the range of lone low surrogates, which UTF-8 never gives).
char32_t stray_byte(std::uint8_t b) { return 0xDC00 + b; }

// The next character of s from at (advanced), strict UTF-8.
char32_t next_char(std::string_view s, std::size_t& at) {
  const auto b = static_cast<std::uint8_t>(s[at]);
  const std::size_t more = b < 0x80 ? 0 : b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : 9;
  if (more == 0 || more == 9 || more >= s.size() - at) {
    ++at;
    return more == 0 ? b : stray_byte(b);
  }
  char32_t c = b & (0x3F >> more);
  for (std::size_t k = 1; k <= more; ++k) {
    const auto cont = static_cast<std::uint8_t>(s[at + k]);
    if ((cont & 0xC0) != 0x80) {
      ++at;
      return stray_byte(b);
    }
    c = c << 6 | (cont & 0x3F);
  }
  const char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (c < least[more] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return stray_byte(b);
  }
  at += more + 1;
  return c;
}

// Half-width katakana and signs U+FF61..U+FF9F as their full-width forms.
constexpr std::array<char16_t, 63> half_width_kana = {
    u'。', u'「', u'」', u'、', u'・', u'ヲ', u'ァ', u'ィ', u'ゥ', u'ェ', u'ォ', u'ャ', u'ュ', u'ョ', u'ッ', u'ー',
    u'ア', u'イ', u'ウ', u'エ', u'オ', u'カ', u'キ', u'ク', u'ケ', u'コ', u'サ', u'シ', u'ス', u'セ', u'ソ', u'タ',
    u'チ', u'ツ', u'テ', u'ト', u'ナ', u'ニ', u'ヌ', u'ネ', u'ノ', u'ハ', u'ヒ', u'フ', u'ヘ', u'ホ', u'マ', u'ミ',
    u'ム', u'メ', u'モ', u'ヤ', u'ユ', u'ヨ', u'ラ', u'リ', u'ル', u'レ', u'ロ', u'ワ', u'ン', u'゛', u'゜'};

bool is_voiced_mark(char32_t c) { return c == 0xFF9E || c == 0x3099 || c == 0x309B; }
bool is_semi_voiced_mark(char32_t c) { return c == 0xFF9F || c == 0x309A || c == 0x309C; }

// The katakana with the voiced mark joined, or 0 when it takes none.
char32_t voiced(char32_t kana) {
  if (kana == U'ウ') return U'ヴ';
  if (kana == U'ワ') return U'ヷ';
  if (kana == U'ヲ') return U'ヺ';
  if (kana >= U'カ' && kana <= U'ヂ') return (kana - U'カ') % 2 == 0 ? kana + 1 : 0;
  if (kana >= U'ツ' && kana <= U'ド') return (kana - U'ツ') % 2 == 0 ? kana + 1 : 0;
  if (kana >= U'ハ' && kana <= U'ポ') return (kana - U'ハ') % 3 == 0 ? kana + 1 : 0;
  return 0;
}

char32_t semi_voiced(char32_t kana) {
  return kana >= U'ハ' && kana <= U'ポ' && (kana - U'ハ') % 3 == 0 ? kana + 2 : 0;
}

// Full-width katakana as hiragana where hiragana has the letter.
char32_t as_hiragana(char32_t c) {
  if ((c >= U'ァ' && c <= U'ヶ') || c == U'ヽ' || c == U'ヾ') return c - 0x60;
  return c;
}

char32_t as_katakana(char32_t c) {
  if (c >= U'ぁ' && c <= U'ゖ') return c + 0x60;
  return c;
}

char32_t narrowed(char32_t c) {
  if (c >= 0xFF01 && c <= 0xFF5E) return c - 0xFF01 + 0x21;
  if (c == 0x3000) return U' ';
  if (c >= 0xFF61 && c <= 0xFF9F) return half_width_kana[c - 0xFF61];
  return c;
}

}  // namespace

std::u32string search_fold(std::string_view utf8) {
  std::u32string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const char32_t raw = next_char(utf8, at);
    char32_t c = narrowed(raw);
    if (c >= U'A' && c <= U'Z') c += U'a' - U'A';
    // A voiced mark joins the kana before it, whichever way either was typed.
    if (!out.empty() && (is_voiced_mark(raw) || is_semi_voiced_mark(raw))) {
      const char32_t kana = as_katakana(out.back());
      const char32_t joined = is_voiced_mark(raw) ? voiced(kana) : semi_voiced(kana);
      if (joined != 0) {
        out.back() = as_hiragana(joined);
        continue;
      }
    }
    out += as_hiragana(c);
  }
  return out;
}

bool search_matches(std::string_view text, std::string_view typed) {
  return search_fold(text).find(search_fold(typed)) != std::u32string::npos;
}

}  // namespace velkora
