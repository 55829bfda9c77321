// The medians of repeated benchmarks, kept by the reporter, and their
// ratios printed against a goal.
#pragma once

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

namespace velkora::bench {

struct times {
  double real, cpu;
};

class median_reporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians[run.run_name.function_name] = {run.GetAdjustedRealTime(), run.GetAdjustedCPUTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, times> medians;
};

// The goal is on wall-clock time; the CPU-time ratio is printed beside it
// because on a busy machine the wall clock also counts other processes.
inline void print_ratio(const median_reporter& r, const char* a, const char* b, double goal) {
  if (!r.medians.count(a) || !r.medians.count(b)) return;
  const double real = r.medians.at(a).real / r.medians.at(b).real;
  const double cpu = r.medians.at(a).cpu / r.medians.at(b).cpu;
  std::printf("%s / %s = %.2fx wall (goal <= %.1fx: %s), %.2fx cpu\n", a, b, real, goal,
              real <= goal ? "met" : "missed", cpu);
}

// Repetitions of the benchmarks interleave, so that a busy spell of the
// machine falls on all alike.
inline void initialize_interleaved(int argc, char** argv) {
  std::vector<char*> args(argv, argv + argc);
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  args.insert(args.begin() + 1, interleave);
  int arg_count = static_cast<int>(args.size());
  benchmark::Initialize(&arg_count, args.data());
}

// A fresh directory made current while it lives, removed afterwards.
class scratch_dir {
 public:
  scratch_dir() : old_(std::filesystem::current_path()) {
    char name[] = "velkora-bench-XXXXXX";
    if (!::mkdtemp(name)) std::abort();
    dir_ = std::filesystem::absolute(name);
    std::filesystem::current_path(dir_);
  }
  ~scratch_dir() {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  scratch_dir(const scratch_dir&) = delete;
  scratch_dir& operator=(const scratch_dir&) = delete;

 private:
  std::filesystem::path old_, dir_;
};

struct named_bench {
  const char* name;
  void (*fn)(benchmark::State&);
};

// Runs the benchmarks, 7 interleaved repetitions each, into the reporter.
inline void run_benchmarks(std::span<const named_bench> benches, int argc, char** argv, median_reporter& reporter) {
  for (const named_bench& b : benches)
    benchmark::RegisterBenchmark(b.name, b.fn)
        ->Repetitions(7)
        ->DisplayAggregatesOnly(true)
        ->Unit(benchmark::kMicrosecond);
  initialize_interleaved(argc, argv);
  benchmark::RunSpecifiedBenchmarks(&reporter);
}

}  // namespace velkora::bench
