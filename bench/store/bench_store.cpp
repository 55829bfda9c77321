// save_data and load_data of a full table side by side with baselines that
// do the same file work without the cipher, and derive_key; the medians are
// printed as ratios at the end. Runs in a fresh directory made in the
// current one, so the file system is the one the program would use.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "median_ratio.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"

namespace {

using namespace velkora;
using bench::median_reporter;
using bench::print_ratio;

std::vector<std::uint8_t> saved_file;  // the bytes save_data writes for 100 entries

void fill_full_table() {
  entry_count = 0;
  for (int i = 0; i < table_capacity; ++i) {
    const std::string k = std::to_string(i);
    append_entry("https://example.com/" + k, "user" + k, "passwd-" + k);
  }
}

// The durable steps of a save, with no key, no cipher and no lock.
bool plain_durable_write(const std::vector<std::uint8_t>& bytes) {
  const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  char temp[] = ".plain.XXXXXX";
  const int fd = ::mkostemp(temp, O_CLOEXEC);
  bool ok = fd >= 0 && ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  ok = ok && ::fsync(fd) == 0;
  ok = fd >= 0 && ::close(fd) == 0 && ok;
  ok = ok && std::rename(temp, "plain.dat") == 0 && ::fsync(dir) == 0;
  ::close(dir);
  return ok;
}

bool plain_read(const char* name, std::vector<std::uint8_t>& buf) {
  const int fd = ::open(name, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const ssize_t n = ::read(fd, buf.data(), buf.size());
  ::close(fd);
  return n == static_cast<ssize_t>(saved_file.size());
}

void save_store(benchmark::State& st) {
  fill_full_table();
  for (auto _ : st) save_data();
}

void save_baseline(benchmark::State& st) {
  for (auto _ : st)
    if (!plain_durable_write(saved_file)) st.SkipWithError("plain write failed");
}

void load_store(benchmark::State& st) {
  for (auto _ : st)
    if (load_data() != 1) st.SkipWithError("load_data failed");
}

void load_baseline(benchmark::State& st) {
  std::vector<std::uint8_t> buf(saved_file.size() + 1);
  for (auto _ : st)
    if (!plain_read(data_file_name, buf)) st.SkipWithError("plain read failed");
}

// The plain read inside the same directory lock as load_data: shows what
// the lock's three extra system calls cost apart from the cipher.
void load_baseline_locked(benchmark::State& st) {
  std::vector<std::uint8_t> buf(saved_file.size() + 1);
  for (auto _ : st) {
    const int dir = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (::flock(dir, LOCK_EX | LOCK_NB) != 0 || !plain_read(data_file_name, buf))
      st.SkipWithError("locked plain read failed");
    ::close(dir);
  }
}

void derive(benchmark::State& st) {
  int i = 0;
  for (auto _ : st) derive_key(i++ % 2 ? "short" : "a pass phrase of thirty-one byte");
  derive_key("bench");
}

}  // namespace

int main(int argc, char** argv) {
  const bench::scratch_dir dir;
  derive_key("bench");
  fill_full_table();
  save_data();
  {
    std::FILE* f = std::fopen(data_file_name, "rb");
    saved_file.resize(table_bytes + 64);
    saved_file.resize(f ? std::fread(saved_file.data(), 1, saved_file.size(), f) : 0);
    if (f) std::fclose(f);
  }

  const bench::named_bench benches[] = {{"save_data", save_store},
                                        {"save_baseline", save_baseline},
                                        {"load_data", load_store},
                                        {"load_baseline", load_baseline},
                                        {"load_baseline_locked", load_baseline_locked},
                                        {"derive_key", derive}};
  median_reporter reporter;
  bench::run_benchmarks(benches, argc, argv, reporter);
  std::printf("file of %zu bytes\n", saved_file.size());
  print_ratio(reporter, "save_data", "save_baseline", 1.1);
  print_ratio(reporter, "load_data", "load_baseline", 1.5);
  print_ratio(reporter, "load_data", "load_baseline_locked", 1.5);
  if (reporter.medians.count("derive_key"))
    std::printf("derive_key: %.3f us\n", reporter.medians.at("derive_key").real);
  benchmark::Shutdown();
  return 0;
}
