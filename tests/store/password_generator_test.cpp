// New passwords: every character equally likely, each chosen set present,
// only characters every build stores and shows as themselves.
#include "store/password_generator.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace velkora {
namespace {

class generator_test : public ::testing::Test {
 protected:
  ~generator_test() override { set_random_source({}); }
};

// Bytes 0, 1, ..., 255, 0, ...: over one cycle a uniform draw must give
// every character exactly as often.
TEST_F(generator_test, RejectionLeavesNoCharacterLikelierThanAnother) {
  unsigned next = 0;
  set_random_source([&](unsigned char* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(next++ % 256);
    return true;
  });
  const password_recipe lower_only{18, true, false, false, false};
  std::map<char, int> counts;
  for (int i = 0; i < 13; ++i) {  // 13 * 18 = 234 characters: the 234 bytes below 256 - 256 % 26
    const std::string p = generate_password(lower_only).value();
    for (char c : p) ++counts[c];
  }
  ASSERT_EQ(counts.size(), 26u);
  for (const auto& [c, n] : counts) EXPECT_EQ(n, 9) << c;
  ASSERT_EQ(next, 234u);
  EXPECT_EQ(generate_password({4, true, false, false, false}), "abcd");
  EXPECT_EQ(next, 260u) << "the 22 bytes from 234 up were drawn and put back";
}

TEST_F(generator_test, ManyDrawsSpreadEvenlyOverTheAlphabet) {
  std::mt19937 bits(20261216);
  set_random_source([&](unsigned char* out, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<unsigned char>(bits() & 0xFF);
    return true;
  });
  const password_recipe digits_only{40, false, false, true, false};
  std::map<char, int> counts;
  const int draws = 2500 * 40;
  for (int i = 0; i < 2500; ++i) {
    const std::string p = generate_password(digits_only).value();
    for (char c : p) ++counts[c];
  }
  double chi_square = 0;
  for (const auto& [c, n] : counts) chi_square += (n - draws / 10.0) * (n - draws / 10.0) / (draws / 10.0);
  EXPECT_EQ(counts.size(), 10u);
  EXPECT_LT(chi_square, 33.7) << "9 degrees of freedom, p = 0.0001";

  const password_recipe every_set;
  for (int i = 0; i < 200; ++i) {
    const std::string p = generate_password(every_set).value();
    ASSERT_EQ(p.size(), 20u);
    EXPECT_NE(p.find_first_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << p;
    EXPECT_NE(p.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), std::string::npos) << p;
    EXPECT_NE(p.find_first_of("0123456789"), std::string::npos) << p;
    EXPECT_NE(p.find_first_of(password_symbols), std::string::npos) << p;
  }
}

TEST_F(generator_test, RecipesAndFailures) {
  const std::string alphabet = password_alphabet({});
  EXPECT_EQ(alphabet.size(), 26u + 26 + 10 + 31);
  for (char c : alphabet) EXPECT_TRUE(c > ' ' && c < 0x7F && c != '\\') << c;
  EXPECT_FALSE(generate_password({20, false, false, false, false})) << "no set chosen";
  EXPECT_EQ(generate_password({1, true, false, false, false})->size(), 4u);
  EXPECT_EQ(generate_password({500, true, false, false, false})->size(), 40u) << "what a field holds";
  set_random_source([](unsigned char*, std::size_t) { return false; });
  EXPECT_FALSE(generate_password({})) << "no random bytes, no password";
}

}  // namespace
}  // namespace velkora
