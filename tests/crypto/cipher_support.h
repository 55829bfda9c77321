// Helpers shared by the cipher tests: hex, a fixture that runs a suite once
// per block core, and padded CBC through the public interface with a zero or
// an arbitrary starting vector.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "crypto/rijndael.h"
#include "mini_json.h"

namespace velkora::test {

using bytes = std::vector<std::uint8_t>;

bytes from_hex(const std::string& hex);
std::string to_hex(const bytes& data);
std::string shared_testdata(const std::string& name);

// Selects the core named by the parameter (skipping when the processor
// lacks it) and restores the previous choice afterwards.
class CoreTest : public ::testing::TestWithParam<cipher_core> {
 protected:
  void SetUp() override;
  void TearDown() override;

 private:
  cipher_core previous_ = cipher_core::table;
};

// A CoreTest that also reads a JSON file from the shared test data, skipping
// with a one-line reason when it is missing.
class CoreTestWithFile : public CoreTest {
 protected:
  explicit CoreTestWithFile(std::string name) : name_(std::move(name)) {}
  void SetUp() override;
  const json& file() const { return *file_; }

 private:
  std::string name_;
  std::optional<json> file_;
};

std::string core_name(const ::testing::TestParamInfo<cipher_core>& info);

#define VELKORA_FOR_BOTH_CORES(suite)                                                                          \
  INSTANTIATE_TEST_SUITE_P(Cores, suite,                                                                       \
                           ::testing::Values(::velkora::cipher_core::table, ::velkora::cipher_core::hardware), \
                           ::velkora::test::core_name)

// Bytes of a text, without its terminating NUL.
bytes text(std::string_view s);

// Both schedules of one raw key.
struct key_pair {
  cipher_key enc{};
  cipher_key dec{};
  explicit key_pair(const bytes& key);
  ~key_pair();
};

struct padded_result {
  int code = 0;
  bytes data;  // the first max(code, 0) output bytes
};

// One padded call from a fresh mode_setup(mode_cbc).
padded_result encrypt_zero_iv(const key_pair& keys, const bytes& in);
padded_result decrypt_zero_iv(const key_pair& keys, const bytes& in);

// Padded CBC from any starting vector: the public calls always start from
// zeros, so a first block that chains to `iv` is put in front and dropped.
padded_result encrypt_with_iv(const key_pair& keys, const bytes& iv, const bytes& in);
padded_result decrypt_with_iv(const key_pair& keys, const bytes& iv, const bytes& in);

bytes concat(const bytes& a, const bytes& b);

// The seed of a random test, printed; VELKORA_TEST_SEED replays a run.
std::uint64_t test_seed();
bytes random_bytes(std::mt19937_64& rng, std::size_t n);
bytes slice(const bytes& data, std::size_t from, std::size_t count);

}  // namespace velkora::test
