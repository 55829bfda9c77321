// scrypt against libsodium's (crypto_pwhash_scryptsalsa208sha256_ll) on the
// same parameters, interleaved in one run, printed as speed ratios; and the
// time of one derivation for each candidate set of parameters, to choose the
// defaults by. A third column runs ours in memory the benchmark maps itself
// with transparent huge pages asked for (scrypt_in): what the store would
// gain by taking the memory from the system directly.
#include <benchmark/benchmark.h>
#include <sodium.h>
#include <sys/mman.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "crypto/scrypt.h"
#include "crypto/status.h"
#include "median_ratio.h"

namespace {

using namespace velkora;

struct cost {
  int log2_n;
  std::uint32_t r, p;
  std::string name() const {
    return "N=2^" + std::to_string(log2_n) + ",r=" + std::to_string(r) + ",p=" + std::to_string(p);
  }
  std::uint64_t n() const { return std::uint64_t{1} << log2_n; }
};

const cost costs[] = {{14, 8, 1}, {16, 8, 1}, {17, 8, 1}, {16, 8, 2}, {17, 8, 4}};
const std::uint8_t phrase[] = "correct horse battery staple";
const std::uint8_t salt[16] = {0x9c, 0x41, 0x07, 0xee, 0x5a, 0x12, 0x80, 0x33,
                               0xd4, 0x6b, 0x2f, 0x91, 0x08, 0xc7, 0x5e, 0xa0};

bool is_default(const cost& c) {
  return c.n() == scrypt_default_n && c.r == scrypt_default_r && c.p == scrypt_default_p;
}

void ours(benchmark::State& st, cost c) {
  std::uint8_t out[32];
  for (auto _ : st) {
    if (scrypt(phrase, sizeof phrase - 1, salt, sizeof salt, c.n(), c.r, c.p, out, sizeof out) != crypto_ok)
      st.SkipWithError("scrypt failed");
    benchmark::DoNotOptimize(out);
  }
}

// A fresh mapping per derivation, as scrypt's own allocation is; aligned to
// the 2 MiB of a huge page.
void ours_in_huge_pages(benchmark::State& st, cost c) {
  const std::size_t huge = std::size_t{2} << 20;
  const std::size_t bytes = static_cast<std::size_t>(scrypt_memory_bytes(c.n(), c.r, c.p));
  const std::size_t mapped = bytes + huge;
  std::uint8_t out[32];
  for (auto _ : st) {
    void* map = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (map == MAP_FAILED) {
      st.SkipWithError("mmap failed");
      break;
    }
    const auto start = (reinterpret_cast<std::uintptr_t>(map) + huge - 1) & ~(huge - 1);
    madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);
    if (scrypt_in(reinterpret_cast<std::uint32_t*>(start), bytes, phrase, sizeof phrase - 1, salt, sizeof salt, c.n(),
                  c.r, c.p, out, sizeof out) != crypto_ok)
      st.SkipWithError("scrypt_in failed");
    munmap(map, mapped);
    benchmark::DoNotOptimize(out);
  }
}

void libsodium(benchmark::State& st, cost c) {
  std::uint8_t out[32];
  for (auto _ : st) {
    if (crypto_pwhash_scryptsalsa208sha256_ll(phrase, sizeof phrase - 1, salt, sizeof salt, c.n(), c.r, c.p, out,
                                              sizeof out) != 0)
      st.SkipWithError("libsodium failed");
    benchmark::DoNotOptimize(out);
  }
}

void add(const std::string& name, std::function<void(benchmark::State&)> fn) {
  benchmark::RegisterBenchmark(name.c_str(), std::move(fn))
      ->Iterations(1)
      ->Repetitions(7)
      ->DisplayAggregatesOnly(true)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

int main(int argc, char** argv) {
  if (sodium_init() < 0) return 1;
  for (const cost& c : costs) {
    add("ours/" + c.name(), [c](benchmark::State& st) { ours(st, c); });
    add("libsodium/" + c.name(), [c](benchmark::State& st) { libsodium(st, c); });
    add("ours_huge_pages/" + c.name(), [c](benchmark::State& st) { ours_in_huge_pages(st, c); });
  }
  bench::median_reporter reporter;
  bench::initialize_interleaved(argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);

  const auto& m = reporter.medians;
  std::printf("\nscrypt speed, ours / libsodium (median times of the same run; goal >= 0.80):\n");
  for (const cost& c : costs) {
    const std::string a = "ours/" + c.name(), b = "libsodium/" + c.name();
    if (!m.count(a) || !m.count(b)) continue;
    const double wall = m.at(b).real / m.at(a).real;
    const double cpu = m.at(b).cpu / m.at(a).cpu;
    std::printf(
        "  %-15s %4.0f MiB  ours %6.0f ms wall %6.0f ms cpu, libsodium %6.0f / %6.0f: %.2fx wall (%s), "
        "%.2fx cpu%s\n",
        c.name().c_str(), static_cast<double>(scrypt_memory_bytes(c.n(), c.r, c.p)) / (1 << 20), m.at(a).real,
        m.at(a).cpu, m.at(b).real, m.at(b).cpu, wall, wall >= 0.8 ? "met" : "missed", cpu,
        is_default(c) ? "  <- defaults" : "");
  }
  std::printf("\nThe same with ours in memory mapped with huge pages asked for (scrypt_in):\n");
  for (const cost& c : costs) {
    const std::string a = "ours_huge_pages/" + c.name(), b = "libsodium/" + c.name();
    if (!m.count(a) || !m.count(b)) continue;
    std::printf("  %-15s ours %6.0f ms wall %6.0f ms cpu: %.2fx libsodium's speed wall, %.2fx cpu\n", c.name().c_str(),
                m.at(a).real, m.at(a).cpu, m.at(b).real / m.at(a).real, m.at(b).cpu / m.at(a).cpu);
  }
  benchmark::Shutdown();
  return 0;
}
