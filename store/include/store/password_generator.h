// New random passwords for the entry dialogs, from the system's random
// source (getrandom, BCryptGenRandom), each character drawn uniformly from
// the chosen sets by rejection sampling: no character is likelier than
// another. Only printable ASCII that every build stores and shows as itself
// (no backslash, which Japanese fonts draw as a yen sign; no space).
// Single-threaded.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace velkora {

struct password_recipe {
  int length = 20;
  bool lower = true;    // a-z
  bool upper = true;    // A-Z
  bool digits = true;   // 0-9
  bool symbols = true;  // the signs of password_symbols
  bool operator==(const password_recipe&) const = default;
};

inline constexpr int password_length_min = 4;
inline constexpr int password_length_max = 40;  // what a field holds
inline constexpr std::string_view password_symbols = "!\"#$%&'()*+,-./:;<=>?@[]^_`{|}~";

// The characters a recipe draws from, in a fixed order.
std::string password_alphabet(const password_recipe& recipe);

// A password of recipe.length characters (clamped to the limits above),
// holding at least one character of each chosen set: a draw that misses a
// set is drawn again whole, so every such password is equally likely.
// Nothing when no set is chosen or the random source fails. The caller
// wipes the result.
std::optional<std::string> generate_password(const password_recipe& recipe);

// Test seam: the random source (n bytes into out; false when it has none).
// Empty means the system's. Returns the previous one.
using random_source = std::function<bool(unsigned char* out, std::size_t n)>;
random_source set_random_source(random_source source);

}  // namespace velkora
