// The CP932 rules over the face's two conversions.
#include "ui/platform/text.h"

#include <cstdint>

#include "crypto/wipe.h"
#include "store/book_format.h"
#include "store/entry_table.h"
#include "store/utf8.h"

namespace velkora {
namespace {

constexpr char32_t replacement = U'\uFFFD';

// The character starting at text[at] and its length in bytes; an invalid
// or cut sequence is U+FFFD one byte long.
struct decoded {
  char32_t c;
  std::size_t length;
};

decoded decode_at(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[at + i]); };
  const std::uint8_t lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return {replacement, 1};
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {replacement, 1};
    c = (c << 6) | (byte(i) & 0x3F);
  }
  const bool overlong = (length == 3 && c < 0x800) || (length == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {replacement, 1};
  return {c, length};
}

std::string encode(char32_t c) {
  std::string out;
  append_utf8(out, c);
  return out;
}

// Whether the bytes decode to exactly the text they came from.
bool comes_back(const std::string& bytes, std::string_view text) {
  std::string back = from_cp932(bytes);
  const bool same = back == text;
  wipe_text(back);
  return same;
}

// The first character of text that does not come back as itself.
char32_t first_refused(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const decoded d = decode_at(text, at);
    const std::string_view one = text.substr(at, d.length);
    at += d.length;
    if (d.c == replacement) return replacement;
    std::optional<std::string> bytes = utf8_to_cp932_mapped(one);
    const bool taken = bytes && comes_back(*bytes, one);
    if (bytes) wipe_text(*bytes);
    if (!taken) return d.c;
  }
  return replacement;  // not reached for text the whole conversion refused or changed
}

// Characters CP932 gives back as another, and the look-alike it holds.
struct look_alike {
  char32_t typed, instead;
};
constexpr look_alike look_alikes[] = {
    {U'\u301C', U'\uFF5E'},  // WAVE DASH, FULLWIDTH TILDE
    {U'\u2212', U'\uFF0D'},  // MINUS SIGN, FULLWIDTH HYPHEN-MINUS
    {U'\u2016', U'\u2225'},  // DOUBLE VERTICAL LINE, PARALLEL TO
    {U'\u00A2', U'\uFFE0'},  // CENT SIGN, FULLWIDTH CENT SIGN
    {U'\u00A3', U'\uFFE1'},  // POUND SIGN, FULLWIDTH POUND SIGN
    {U'\u00AC', U'\uFFE2'},  // NOT SIGN, FULLWIDTH NOT SIGN
    {U'\u2014', U'\u2015'},  // EM DASH, HORIZONTAL BAR
    {U'\u00A5', U'\uFFE5'},  // YEN SIGN (would come back as '\\'), FULLWIDTH YEN SIGN
    {U'\u203E', U'\uFFE3'},  // OVERLINE (would come back as '~'), FULLWIDTH MACRON
};

// The pairs two input methods type for one key: the first Linux's, the
// second Windows'. Both sides are characters a strong book may hold.
constexpr look_alike typed_for_one_key[] = {
    {U'\u301C', U'\uFF5E'}, {U'\u2016', U'\u2225'}, {U'\u2212', U'\uFF0D'}, {U'\u00A2', U'\uFFE0'},
    {U'\u00A3', U'\uFFE1'}, {U'\u00AC', U'\uFFE2'}, {U'\u2014', U'\u2015'},
};

// 「〜」(U+301C)
std::string named(char32_t c) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string hex;
  for (char32_t v = c; v != 0 || hex.size() < 4; v >>= 4) hex.insert(hex.begin(), digits[v & 0xF]);
  return "「" + encode(c) + "」(U+" + hex + ")";
}

}  // namespace

std::string from_cp932(std::string_view bytes, undecodable bad) { return cp932_to_utf8(bytes, bad); }

std::string from_book(std::string_view stored, undecodable bad) {
  if (open_book_format() == book_format::classic) return from_cp932(stored, bad);
  if (is_utf8(stored)) return std::string(stored);
  std::string shown;
  for (std::size_t at = 0; at < stored.size();) {
    const decoded d = decode_at(stored, at);
    if (d.c != replacement)
      shown.append(stored.substr(at, d.length));
    else if (bad == undecodable::replace)
      append_utf8(shown, replacement);
    at += d.length;
  }
  return shown;
}

std::optional<std::string> to_strong_text(std::string_view utf8) {
  if (!is_utf8(utf8) || utf8.find('\0') != std::string_view::npos) return std::nullopt;
  return std::string(utf8);
}

std::optional<std::string> strong_phrase_bytes(std::string_view utf8) {
  std::optional<std::string> normal = utf8_nfc(utf8);
  if (!normal) return std::nullopt;
  std::string phrase;
  phrase.reserve(normal->size() * 3 / 2);  // 2 bytes become 3 at most: no reallocation leaves a copy
  for (std::size_t at = 0; at < normal->size();) {
    const decoded d = decode_at(*normal, at);
    char32_t c = d.c;
    for (const look_alike& l : typed_for_one_key)
      if (c == l.typed) c = l.instead;
    if (c == d.c)
      phrase.append(*normal, at, d.length);
    else
      append_utf8(phrase, c);
    at += d.length;
  }
  wipe_text(*normal);
  return phrase;
}

cp932_conversion to_cp932(std::string_view utf8) {
  cp932_conversion result;
  result.bytes = utf8_to_cp932_mapped(utf8);
  if (result.bytes && comes_back(*result.bytes, utf8)) return result;
  if (result.bytes) wipe_text(*result.bytes);
  result.bytes.reset();
  result.refused = first_refused(utf8);
  return result;
}

std::optional<std::string> phrase_to_cp932(std::string_view utf8) { return utf8_to_cp932_mapped(utf8); }

std::string to_cp932_marked(std::string_view utf8) {
  if (std::optional<std::string> whole = utf8_to_cp932_mapped(utf8)) return *whole;
  std::string shown;
  for (std::size_t at = 0; at < utf8.size();) {
    const decoded d = decode_at(utf8, at);
    const std::optional<std::string> one =
        d.c == replacement ? std::nullopt : utf8_to_cp932_mapped(utf8.substr(at, d.length));
    shown += one ? *one : "?";
    at += d.length;
  }
  return shown;
}

std::string cp932_refusal_text() {
  return "Shift-JIS (CP932) で表せない文字が含まれているため、受け付けられません。"
         "その文字を取り除いてください。";
}

std::string cp932_refusal_text(char32_t refused) {
  for (const look_alike& l : look_alikes)
    if (l.typed == refused)
      return arg_text(
          "%1 は Shift-JIS (CP932) で保存すると別の文字に変わるため、受け付けられません。"
          "代わりに%2 を使ってください。",
          {named(refused), named(l.instead)});
  return arg_text("%1 は Shift-JIS (CP932) で表せないため、受け付けられません。その文字を取り除いてください。",
                  {named(refused)});
}

std::string cp932_length_text(int limit) {
  return arg_text("保存できるのは Shift-JIS (CP932) で%1バイト（半角%1文字、全角%2文字）までです。",
                  {std::to_string(limit), std::to_string(limit / 2)});
}

std::string arg_text(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    const char c = pattern[at];
    if (c == '%' && at + 1 < pattern.size() && pattern[at + 1] >= '1' && pattern[at + 1] <= '9') {
      const std::size_t n = static_cast<std::size_t>(pattern[at + 1] - '1');
      if (n < args.size()) {
        out += *(args.begin() + n);
        ++at;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace velkora
