// The cost of one guess at a pass phrase: the classic book's derivation
// (derive_key, no salt and no work factor) side by side with scrypt at the
// proposed defaults, and their ratio against the goal of 10^7. The phrase is
// eight lowercase letters, the kind a guessing attack walks through.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "crypto/scrypt.h"
#include "crypto/status.h"
#include "median_ratio.h"
#include "store/pass_key.h"

namespace {

using namespace velkora;

constexpr char phrase[] = "kumorobi";
constexpr std::uint8_t salt[16] = {0x9c, 0x41, 0x07, 0xee, 0x5a, 0x12, 0x80, 0x33,
                                   0xd4, 0x6b, 0x2f, 0x91, 0x08, 0xc7, 0x5e, 0xa0};

void classic_derive_key(benchmark::State& st) {
  for (auto _ : st) {
    derive_key(phrase);
    benchmark::DoNotOptimize(data_key);
  }
}

void scrypt_defaults(benchmark::State& st) {
  std::uint8_t key[32];
  for (auto _ : st) {
    if (scrypt(reinterpret_cast<const std::uint8_t*>(phrase), sizeof phrase - 1, salt, sizeof salt, scrypt_default_n,
               scrypt_default_r, scrypt_default_p, key, sizeof key) != crypto_ok)
      st.SkipWithError("scrypt failed");
    benchmark::DoNotOptimize(key);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const bench::named_bench benches[] = {{"classic_derive_key", classic_derive_key},
                                        {"scrypt_defaults", scrypt_defaults}};
  bench::median_reporter reporter;
  bench::run_benchmarks(benches, argc, argv, reporter);
  const auto& m = reporter.medians;
  if (m.count("classic_derive_key") && m.count("scrypt_defaults")) {
    const auto& classic = m.at("classic_derive_key");
    const auto& strong = m.at("scrypt_defaults");
    const double wall = strong.real / classic.real;
    std::printf("one guess, scrypt (N=%llu r=%u p=%u) / classic derive_key = %.2e wall (goal >= 1e7: %s), %.2e cpu\n",
                static_cast<unsigned long long>(scrypt_default_n), scrypt_default_r, scrypt_default_p, wall,
                wall >= 1e7 ? "met" : "missed", strong.cpu / classic.cpu);
    std::printf("classic: %.1f ns a guess (%.2e guesses a second on one core)\n", classic.real * 1000,
                1e6 / classic.real);
  }
  benchmark::Shutdown();
  return 0;
}
