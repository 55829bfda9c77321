// Pass phrases that the strong rule (strong_phrase_bytes, docs/strong-
// format.md) must give the same bytes on both systems: what Linux's input
// method types, Windows' for the same key, or a decomposed form, beside the
// bytes of the rule.
#pragma once

#include <string>
#include <vector>

namespace velkora::test {

struct typed_phrase_case {
  const char* name;
  std::string typed;  // UTF-8
  std::string bytes;  // what the rule makes of it
};

inline const std::vector<typed_phrase_case>& typed_phrase_cases() {
  static const std::vector<typed_phrase_case> cases = {
      {"e and a combining acute", "e\xCC\x81", "\xC3\xA9"},
      {"composed e acute", "\xC3\xA9", "\xC3\xA9"},
      {"wave dash", "\xE3\x80\x9C", "\xEF\xBD\x9E"},
      {"fullwidth tilde", "\xEF\xBD\x9E", "\xEF\xBD\x9E"},
      {"minus sign", "\xE2\x88\x92", "\xEF\xBC\x8D"},
      {"double vertical line", "\xE2\x80\x96", "\xE2\x88\xA5"},
      {"em dash", "\xE2\x80\x94", "\xE2\x80\x95"},
      {"cent, pound and not signs", "\xC2\xA2\xC2\xA3\xC2\xAC", "\xEF\xBF\xA0\xEF\xBF\xA1\xEF\xBF\xA2"},
      {"ka and a combining voiced mark", "\xE3\x82\xAB\xE3\x82\x99", "\xE3\x82\xAC"},
      {"yen sign, a key of its own", "\xC2\xA5", "\xC2\xA5"},
      {"fullwidth yen sign", "\xEF\xBF\xA5", "\xEF\xBF\xA5"},
      {"plain text", "open sesame", "open sesame"},
      {"empty", "", ""},
  };
  return cases;
}

}  // namespace velkora::test
