#include "cipher_support.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "crypto/wipe.h"

namespace velkora::test {

bytes from_hex(const std::string& hex) {
  if (hex.size() % 2 != 0) throw std::invalid_argument("odd hex length");
  bytes out(hex.size() / 2);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = static_cast<std::uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
  }
  return out;
}

std::string to_hex(const bytes& data) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t b : data) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::string shared_testdata(const std::string& name) {
  return (std::filesystem::path(VELKORA_SHARED_TESTDATA) / name).lexically_normal().string();
}

void CoreTest::SetUp() {
  previous_ = active_cipher_core();
  if (!select_cipher_core(GetParam())) GTEST_SKIP() << "this processor has no AES instructions";
}

void CoreTest::TearDown() { select_cipher_core(previous_); }

void CoreTestWithFile::SetUp() {
  CoreTest::SetUp();
  if (IsSkipped()) return;
  const std::string path = shared_testdata(name_);
  file_ = read_json_file(path);
  if (!file_)
    GTEST_SKIP() << "shared test data not found: " << path << " (the folder shared/testdata beside the clone)";
}

std::string core_name(const ::testing::TestParamInfo<cipher_core>& info) {
  return info.param == cipher_core::table ? "table" : "hardware";
}

key_pair::key_pair(const bytes& key) {
  const int bits = static_cast<int>(key.size() * 8);
  if (key_setup(&enc, dir_encrypt, bits, key.data()) != cipher_ok ||
      key_setup(&dec, dir_decrypt, bits, key.data()) != cipher_ok) {
    throw std::invalid_argument("bad key length");
  }
}

key_pair::~key_pair() {
  secure_wipe_object(enc);
  secure_wipe_object(dec);
}

namespace {

padded_result padded_call(bool encrypt, const key_pair& keys, const bytes& in) {
  cipher_state state{};
  mode_setup(&state, mode_cbc);
  bytes out(in.size() + 16);
  const int n = static_cast<int>(in.size());
  const int code = encrypt ? encrypt_padded(&state, &keys.enc, in.data(), n, out.data())
                           : decrypt_padded(&state, &keys.dec, in.data(), n, out.data());
  out.resize(code > 0 ? static_cast<std::size_t>(code) : 0);
  return {code, std::move(out)};
}

}  // namespace

padded_result encrypt_zero_iv(const key_pair& keys, const bytes& in) { return padded_call(true, keys, in); }

padded_result decrypt_zero_iv(const key_pair& keys, const bytes& in) { return padded_call(false, keys, in); }

padded_result encrypt_with_iv(const key_pair& keys, const bytes& iv, const bytes& in) {
  // E(D(iv) XOR 0) = iv, so the next block chains to iv.
  bytes first(16);
  decrypt_block(keys.dec.round_keys, keys.dec.rounds, iv.data(), first.data());
  padded_result r = encrypt_zero_iv(keys, concat(first, in));
  if (r.code < 0) return {r.code, {}};
  if (r.code < 16 || slice(r.data, 0, 16) != iv) return {-100, {}};
  return {r.code - 16, slice(r.data, 16, r.data.size() - 16)};
}

padded_result decrypt_with_iv(const key_pair& keys, const bytes& iv, const bytes& in) {
  padded_result r = decrypt_zero_iv(keys, concat(iv, in));
  if (r.code < 0) return {r.code, {}};
  if (r.code < 16) return {-100, {}};  // padding reached into the added block
  return {r.code - 16, slice(r.data, 16, r.data.size() - 16)};
}

bytes concat(const bytes& a, const bytes& b) {
  bytes out(a);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

bytes slice(const bytes& data, std::size_t from, std::size_t count) {
  return bytes(data.begin() + static_cast<std::ptrdiff_t>(from),
               data.begin() + static_cast<std::ptrdiff_t>(from + count));
}

bytes text(std::string_view s) { return bytes(s.begin(), s.end()); }

std::uint64_t test_seed() {
  const char* fixed = std::getenv("VELKORA_TEST_SEED");
  const std::uint64_t seed = fixed != nullptr ? std::strtoull(fixed, nullptr, 10) : std::random_device{}();
  std::cout << "VELKORA_TEST_SEED=" << seed << std::endl;
  return seed;
}

bytes random_bytes(std::mt19937_64& rng, std::size_t n) {
  bytes out(n);
  for (auto& b : out) b = static_cast<std::uint8_t>(rng());
  return out;
}

}  // namespace velkora::test
