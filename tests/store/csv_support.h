// Helpers shared by the CSV tests: entries built from text, and rows and
// entries turned into comparable, printable triples.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/csv.h"
#include "store/entry_table.h"

namespace velkora::test {

using triple = std::array<std::string, 3>;

inline entry make_entry(std::string_view target, std::string_view id, std::string_view passwd) {
  entry e{};
  store_field(e.target, target);
  store_field(e.id, id);
  store_field(e.passwd, passwd);
  return e;
}

inline std::vector<triple> triples(std::span<const entry> entries) {
  std::vector<triple> out;
  for (const entry& e : entries)
    out.push_back(
        {std::string(field_text(e.target)), std::string(field_text(e.id)), std::string(field_text(e.passwd))});
  return out;
}

inline std::vector<triple> triples(const std::vector<entry_row>& rows) {
  std::vector<triple> out;
  for (const entry_row& r : rows) out.push_back({r.target, r.id, r.passwd});
  return out;
}

// The lines "%s,%s,%s\n" of the unquoted format.
inline std::string plain_lines(std::span<const entry> entries) {
  std::string out;
  for (const triple& t : triples(entries)) out += t[0] + "," + t[1] + "," + t[2] + "\n";
  return out;
}

}  // namespace velkora::test
