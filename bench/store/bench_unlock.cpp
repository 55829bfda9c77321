// unlock_data when the typed pass phrase needs the search for another
// build's key, side by side with one ordinary unlock under our constants
// (derive_key and load_data of the same 100-entry book): a 1-byte phrase
// whose key is the last candidate tried, and a wrong empty phrase, which
// tries every candidate there is (also on the table core). Each book lives in its own directory
// under a fresh one made in the current directory.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "crypto/rijndael.h"
#include "median_ratio.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"

namespace {

using namespace velkora;

constexpr char our_phrase[] = "bench";
// The search tries start values 0 to 127 for a 1-byte phrase; 127 is last.
constexpr key_constants last_tried{0x0000007Fu, 0x00};

void write_book(const char* dir, std::string_view phrase, key_constants constants) {
  std::filesystem::create_directory(dir);
  std::filesystem::current_path(dir);
  entry_count = 0;
  for (int i = 0; i < table_capacity; ++i) {
    const std::string k = std::to_string(i);
    append_entry("https://example.com/" + k, "user" + k, "passwd-" + k);
  }
  derive_key(phrase, constants);
  save_data();
  std::filesystem::current_path("..");
}

// Runs in dir; every iteration must give result.
template <typename Unlock>
void unlock_in(benchmark::State& st, const char* dir, int result, Unlock unlock) {
  std::filesystem::current_path(dir);
  for (auto _ : st)
    if (unlock() != result) st.SkipWithError("unexpected unlock result");
  std::filesystem::current_path("..");
}

void ordinary_unlock(benchmark::State& st) {
  unlock_in(st, "ours", 1, [] {
    derive_key(our_phrase);
    return load_data();
  });
}

void unlock_one_byte_other_build(benchmark::State& st) {
  unlock_in(st, "other", 1, [] { return unlock_data("x"); });
}

void unlock_wrong_empty_phrase(benchmark::State& st) {
  unlock_in(st, "ours", -1, [] { return unlock_data(""); });
}

// The same on the portable table core, the one a processor without AES
// instructions runs.
void unlock_wrong_empty_phrase_table_core(benchmark::State& st) {
  const cipher_core previous = active_cipher_core();
  select_cipher_core(cipher_core::table);
  unlock_wrong_empty_phrase(st);
  select_cipher_core(previous);
}

}  // namespace

int main(int argc, char** argv) {
  const bench::scratch_dir dir;
  write_book("ours", our_phrase, our_key_constants);
  write_book("other", "x", last_tried);

  const bench::named_bench benches[] = {{"ordinary_unlock", ordinary_unlock},
                                        {"unlock_one_byte_other_build", unlock_one_byte_other_build},
                                        {"unlock_wrong_empty_phrase", unlock_wrong_empty_phrase},
                                        {"unlock_wrong_empty_phrase_table_core", unlock_wrong_empty_phrase_table_core}};
  bench::median_reporter reporter;
  bench::run_benchmarks(benches, argc, argv, reporter);
  bench::print_ratio(reporter, "unlock_one_byte_other_build", "ordinary_unlock", 1.5);
  const auto& m = reporter.medians;
  for (const char* worst_case : {"unlock_wrong_empty_phrase", "unlock_wrong_empty_phrase_table_core"}) {
    if (!m.count(worst_case) || !m.count("ordinary_unlock")) continue;
    const auto& worst = m.at(worst_case);
    std::printf("%s / ordinary_unlock = %.1fx wall, %.1fx cpu; %.2f ms wall, %.2f ms cpu\n", worst_case,
                worst.real / m.at("ordinary_unlock").real, worst.cpu / m.at("ordinary_unlock").cpu, worst.real / 1000,
                worst.cpu / 1000);
  }
  benchmark::Shutdown();
  return 0;
}
