/*
 * Reads JSON text into a tree of json nodes by recursive descent: the first character of a value
 * picks the routine, and arrays and objects call back into the value reader for their elements.
 * The routines share one position in the text and report failure by returning false, which ends
 * the parse. The entry points then drop the partly filled tree, so a caller gets a complete
 * document or nothing.
 */
#include "mini_json.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace velkora::test {
namespace {

class parser {
 public:
  explicit parser(const std::string& text) : s_(text) {}

  bool value(json& out) {
    skip_space();
    if (pos_ >= s_.size()) return false;
    const char c = s_[pos_];
    if (c == '{') return object(out);
    if (c == '[') return array(out);
    if (c == '"') {
      out.type = json::kind::string;
      return string(out.text);
    }
    if (literal("true")) return out.type = json::kind::boolean, out.boolean = true, true;
    if (literal("false")) return out.type = json::kind::boolean, true;
    // A json node starts out as null, so there is nothing to set.
    if (literal("null")) return true;
    return number(out);
  }

  bool at_end() {
    skip_space();
    return pos_ == s_.size();
  }

 private:
  void skip_space() {
    while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
  }

  bool take(char c) {
    skip_space();
    if (pos_ < s_.size() && s_[pos_] == c) return ++pos_, true;
    return false;
  }

  bool literal(const char* word) {
    const std::string w(word);
    if (s_.compare(pos_, w.size(), w) != 0) return false;
    pos_ += w.size();
    return true;
  }

  bool number(json& out) {
    const char* begin = s_.c_str() + pos_;
    char* end = nullptr;
    out.number = std::strtod(begin, &end);
    if (end == begin) return false;
    out.type = json::kind::number;
    pos_ += static_cast<std::size_t>(end - begin);
    return true;
  }

  bool string(std::string& out) {
    ++pos_;  // opening quote
    while (pos_ < s_.size() && s_[pos_] != '"') {
      char c = s_[pos_++];
      if (c == '\\') {
        if (pos_ >= s_.size()) return false;
        c = s_[pos_++];
        if (c == 'n')
          c = '\n';
        else if (c == 't')
          c = '\t';
        else if (c == 'u') {
          if (pos_ + 4 > s_.size()) return false;
          c = static_cast<char>(std::strtol(s_.substr(pos_, 4).c_str(), nullptr, 16));
          pos_ += 4;
        }
      }
      out += c;
    }
    return take('"');
  }

  // From the opening bracket: comma-separated elements up to `close`.
  template <typename Element>
  bool elements(char close, Element element) {
    ++pos_;
    // An empty list is accepted only here; after a comma another element has to parse, so [1,] is
    // refused.
    if (take(close)) return true;
    do {
      if (!element()) return false;
    } while (take(','));
    return take(close);
  }

  bool array(json& out) {
    out.type = json::kind::array;
    // The reference from emplace_back stays good while the element is parsed, because nested
    // values go into that element's own items and do not grow this vector.
    return elements(']', [&] { return value(out.items.emplace_back()); });
  }

  bool object(json& out) {
    out.type = json::kind::object;
    return elements('}', [&] {
      std::string key;
      skip_space();
      if (pos_ >= s_.size() || s_[pos_] != '"' || !string(key) || !take(':')) return false;
      return value(out.members[key]);
    });
  }

  const std::string& s_;
  std::size_t pos_ = 0;
};

}  // namespace

const json& json::operator[](const std::string& key) const {
  // One shared null node stands in for absent members, and looking up a name in it returns it
  // again.
  static const json missing;
  const auto it = members.find(key);
  return it == members.end() ? missing : it->second;
}

std::optional<json> parse_json(const std::string& text) {
  parser p(text);
  json root;
  // Without at_end, text left over after a complete value would be accepted.
  if (!p.value(root) || !p.at_end()) return std::nullopt;
  return root;
}

std::optional<json> read_json_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  std::ostringstream text;
  text << file.rdbuf();
  return parse_json(text.str());
}

}  // namespace velkora::test
