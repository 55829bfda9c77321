// Process start to first paint of the main window with a 100-entry data file
// (the real load and decryption), next to a bare Qt program showing one
// window; both offscreen, both in this run. Prints their ratio.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"

extern char** environ;

namespace {

constexpr char phrase[] = "bench pass phrase";

struct totals {
  double seconds = 0;
  long runs = 0;
  double mean() const { return runs ? seconds / static_cast<double>(runs) : 0; }
};
totals bare_totals, app_totals;

// Runs the program to its end; its wall time in seconds.
double run_once(const char* program) {
  char* argv[] = {const_cast<char*>(program), nullptr};
  auto start = std::chrono::steady_clock::now();
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, program, &quiet, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) std::abort();
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void measure(benchmark::State& state, const char* program, totals& sum) {
  for (auto _ : state) {
    double seconds = run_once(program);
    state.SetIterationTime(seconds);
    sum.seconds += seconds;
    ++sum.runs;
  }
}

void BM_bare_qt_window(benchmark::State& state) { measure(state, VELKORA_BARE_WINDOW, bare_totals); }
void BM_velkora_start_100_entries(benchmark::State& state) {
  measure(state, VELKORA_START_APP, app_totals);
}

// Interleaved registration order: baseline, program, baseline, program.
BENCHMARK(BM_bare_qt_window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(2);
BENCHMARK(BM_velkora_start_100_entries)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15)->Repetitions(2);

// A fresh directory holding a data file of 100 entries under the phrase.
std::filesystem::path prepare_data_dir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "velkora-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) std::abort();
  std::filesystem::current_path(pattern);
  velkora::derive_key(phrase);
  velkora::entry_count = 0;
  for (int i = 0; i < velkora::table_capacity; ++i) {
    std::string n = std::to_string(i);
    velkora::append_entry("target " + n, "user" + n, "pass-" + n + "-xyz");
  }
  velkora::save_data();
  return pattern;
}

bool app_loads_all_entries() {
  std::FILE* out = popen(VELKORA_START_APP " 2>/dev/null", "r");
  char line[64] = {};
  bool ok = out && std::fgets(line, sizeof line, out) && std::string(line) == "entries=100\n";
  if (out) pclose(out);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("VELKORA_BENCH_PASS_PHRASE", phrase, 1);
  auto old_dir = std::filesystem::current_path();
  auto dir = prepare_data_dir();
  if (!app_loads_all_entries()) {
    std::fprintf(stderr, "bench_ui_start: the program did not load the 100 entries\n");
    return 1;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("start to shown window: velkora %.1f ms, bare Qt window %.1f ms, ratio %.2f (goal <= 1.30)\n",
              app_totals.mean() * 1e3, bare_totals.mean() * 1e3,
              bare_totals.mean() > 0 ? app_totals.mean() / bare_totals.mean() : 0.0);
  std::filesystem::current_path(old_dir);
  std::filesystem::remove_all(dir);
  return 0;
}
