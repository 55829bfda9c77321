#include "store/password_generator.h"

#include <algorithm>
#include <array>
#include <utility>

#include "crypto/wipe.h"
#include "os/system.h"

namespace velkora {
namespace {

constexpr std::string_view lower_letters = "abcdefghijklmnopqrstuvwxyz";
constexpr std::string_view upper_letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::string_view digit_chars = "0123456789";

random_source stand_in;

bool random(unsigned char* out, std::size_t n) { return stand_in ? stand_in(out, n) : os::random_bytes(out, n); }

// A uniform index below m (1 <= m <= 256): bytes at or above the largest
// multiple of m are drawn again.
std::optional<std::size_t> uniform_below(std::size_t m) {
  const std::size_t limit = 256 - 256 % m;
  for (;;) {
    unsigned char b = 0;
    if (!random(&b, 1)) return std::nullopt;
    if (b < limit) return b % m;
  }
}

bool holds_each_set(std::string_view password, const password_recipe& r) {
  const auto has = [&](std::string_view set) { return password.find_first_of(set) != std::string_view::npos; };
  return (!r.lower || has(lower_letters)) && (!r.upper || has(upper_letters)) && (!r.digits || has(digit_chars)) &&
         (!r.symbols || has(password_symbols));
}

}  // namespace

std::string password_alphabet(const password_recipe& recipe) {
  std::string alphabet;
  if (recipe.lower) alphabet += lower_letters;
  if (recipe.upper) alphabet += upper_letters;
  if (recipe.digits) alphabet += digit_chars;
  if (recipe.symbols) alphabet += password_symbols;
  return alphabet;
}

std::optional<std::string> generate_password(const password_recipe& recipe) {
  const std::string alphabet = password_alphabet(recipe);
  if (alphabet.empty()) return std::nullopt;
  const auto length = static_cast<std::size_t>(std::clamp(recipe.length, password_length_min, password_length_max));
  std::string password(length, '\0');
  for (;;) {
    for (char& c : password) {
      const std::optional<std::size_t> at = uniform_below(alphabet.size());
      if (!at) {
        secure_wipe(password.data(), password.size());
        return std::nullopt;
      }
      c = alphabet[*at];
    }
    if (holds_each_set(password, recipe)) return password;
  }
}

random_source set_random_source(random_source source) { return std::exchange(stand_in, std::move(source)); }

}  // namespace velkora
