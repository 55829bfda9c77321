// Just enough JSON to read the shared test-vector files: objects, arrays,
// strings (escapes \" \\ \/ \n \t and \u00XX), numbers, true/false/null.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velkora::test {

struct json {
  enum class kind { null, boolean, number, string, array, object } type = kind::null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<json> items;
  std::map<std::string, json> members;

  // Missing members read as null, so lookups chain without checks.
  const json& operator[](const std::string& key) const;
  const std::string& str() const { return text; }
};

// Null when the text is not valid JSON.
std::optional<json> parse_json(const std::string& text);
// Null when the file cannot be read or parsed.
std::optional<json> read_json_file(const std::string& path);

}  // namespace velkora::test
