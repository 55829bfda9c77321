// Start-up on a real X server, side by side with the floor (a minimal Qt
// program showing one Japanese label). Starts its own Xvfb (-displayfd), then
// alternates, round by round after one warm-up round:
//   floor            exec -> its window mapped (the label in a window of the
//                    prompt's size, mapped before any font is loaded; the
//                    ratios' base)
//   floor, sized     the same with the label sized to its text, which makes Qt
//                    load the fonts first (shown for reference)
//   velkora, empty   exec -> prompt mapped, in an empty directory
//   velkora, 100     exec -> prompt mapped, beside a 100-entry data file
//   Enter            prompt confirmed -> main window mapped with 100 entries
//                    (the benchmark build whose prompt is answered), once
//                    after 100 ms of "typing" at the prompt and once at once
// A window counts as mapped when the MapNotify for it reaches us on the root
// window; the process is stopped at that moment and its VmRSS read. Prints
// medians and the ratios against the floor.
//
// Usage: bench_ui_start [rounds]   (default 30, at least 15)
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "bench_book.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "x_session.h"

namespace {

using namespace bench;

constexpr char phrase[] = "bench pass phrase";

// VmRSS of a process, in KiB.
double rss_kib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
  fail("no VmRSS for process " + std::to_string(pid));
}

struct sample {
  double ms;
  double rss_kib;
};

// exec -> first window mapped, and the resident memory at that moment.
sample time_to_window(x_server& x, const std::string& program, const fs::path& dir,
                      const std::string& extra_env = "FLOOR_SIZED_TO_TEXT=") {
  x.drain();
  const auto start = clock_type::now();
  pid_t pid = spawn(program, {}, dir, {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", extra_env});
  const auto mapped = x.next_map();
  kill(pid, SIGSTOP);
  sample s{ms_between(start, mapped), rss_kib(pid)};
  end_process(pid);
  return s;
}

// Prompt confirmed -> main window mapped, with the entries it loaded.
double time_from_enter(x_server& x, const std::string& program, const fs::path& dir, int typing_ms) {
  x.drain();
  int fds[2];
  if (pipe(fds) != 0) fail("pipe");
  pid_t pid =
      spawn(program, {}, dir,
            {"DISPLAY=" + x.display(), "QT_QPA_PLATFORM=xcb", std::string("VELKORA_BENCH_PASS_PHRASE=") + phrase,
             "VELKORA_BENCH_TYPING_MS=" + std::to_string(typing_ms)},
            fds[1]);
  close(fds[1]);
  x.next_map();                      // the prompt
  const auto mapped = x.next_map();  // the main window
  // The entry count may follow the map request; read until it is there.
  std::string out;
  char buffer[256];
  pollfd wait{fds[0], POLLIN, 0};
  while (out.find("entries=") == std::string::npos || out.back() != '\n') {
    ssize_t n = poll(&wait, 1, 5000) > 0 ? read(fds[0], buffer, sizeof buffer) : 0;
    if (n <= 0) break;
    out.append(buffer, static_cast<size_t>(n));
  }
  end_process(pid);
  close(fds[0]);
  long long enter_ns = 0;
  int entries = -1;
  if (std::sscanf(out.c_str(), "enter %lld\nentries=%d", &enter_ns, &entries) != 2 || entries != 100)
    fail("the Enter run did not load the 100 entries: " + out);
  const auto enter = clock_type::time_point(std::chrono::nanoseconds(enter_ns));
  return ms_between(enter, mapped);
}

// One unlock of the 100-entry book in dir, in milliseconds: the pass
// phrase tried under our constants and, for a wrong short one, every key
// another build's constants could give it.
double time_unlock(const fs::path& dir, std::string_view typed) {
  const fs::path old = fs::current_path();
  fs::current_path(dir);
  const auto start = clock_type::now();
  const int result = velkora::unlock_data(typed);
  const double ms = ms_between(start, clock_type::now());
  fs::current_path(old);
  if (result != (typed == phrase ? velkora::load_loaded : velkora::load_wrong_phrase)) fail("unlock result");
  return ms;
}

struct series {
  std::vector<double> ms, rss;
  void add(sample s) {
    ms.push_back(s.ms);
    rss.push_back(s.rss_kib);
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rounds = std::max(15, argc > 1 ? std::atoi(argv[1]) : 30);
  std::string base_pattern = (fs::temp_directory_path() / "velkora-bench-XXXXXX").string();
  if (!mkdtemp(base_pattern.data())) fail("mkdtemp");
  const fs::path base = base_pattern;
  const fs::path empty_dir = base / "empty";
  fs::create_directory(empty_dir);
  const fs::path data_dir = make_data_dir(base, phrase);

  series floor, sized_floor, empty, data;
  std::vector<double> enter, enter_at_once, unlock_ours, unlock_worst;
  {
    x_server x;
    for (int round = 0; round <= rounds; ++round) {
      const bool warm_up = round == 0;
      sample f = time_to_window(x, VELKORA_FLOOR, empty_dir);
      sample e = time_to_window(x, VELKORA_PROGRAM, empty_dir);
      sample f2 = time_to_window(x, VELKORA_FLOOR, data_dir);
      sample d = time_to_window(x, VELKORA_PROGRAM, data_dir);
      sample sized = time_to_window(x, VELKORA_FLOOR, empty_dir, "FLOOR_SIZED_TO_TEXT=1");
      double n = time_from_enter(x, VELKORA_ENTER_APP, data_dir, 100);
      double n0 = time_from_enter(x, VELKORA_ENTER_APP, data_dir, 0);
      const double ours = time_unlock(data_dir, phrase);
      const double worst = time_unlock(data_dir, "");  // wrong and empty: every candidate tried
      if (warm_up) continue;
      floor.add(f);
      floor.add(f2);
      sized_floor.add(sized);
      empty.add(e);
      data.add(d);
      enter.push_back(n);
      enter_at_once.push_back(n0);
      unlock_ours.push_back(ours);
      unlock_worst.push_back(worst);
    }
  }
  fs::remove_all(base);

  const double floor_ms = median(floor.ms), floor_rss = median(floor.rss);
  std::printf("real X server (Xvfb), %d rounds after a warm-up, medians:\n", rounds);
  std::printf("  floor (Qt label)          exec -> window mapped  %7.1f ms  VmRSS %6.1f MiB\n", floor_ms,
              floor_rss / 1024);
  std::printf(
      "  floor, label sized to text exec -> window mapped %6.1f ms  VmRSS %6.1f MiB   (fonts loaded first;"
      " reference only)\n",
      median(sized_floor.ms), median(sized_floor.rss) / 1024);
  auto line = [&](const char* what, const series& s) {
    const double ms = median(s.ms), rss = median(s.rss);
    std::printf(
        "  velkora, %-16s exec -> prompt mapped  %7.1f ms  VmRSS %6.1f MiB   time %.2fx (goal <= 1.15)"
        "  memory %.2fx (goal <= 1.15)\n",
        what, ms, rss / 1024, ms / floor_ms, rss / floor_rss);
  };
  line("empty directory", empty);
  line("100 entries", data);
  const double enter_ms = median(enter), at_once_ms = median(enter_at_once);
  std::printf(
      "  velkora, Enter -> main window with 100 entries  %7.1f ms  = %.0f%% of the floor's start"
      " (goal <= 30%%)\n",
      enter_ms, 100 * enter_ms / floor_ms);
  std::printf(
      "  the same with Enter the moment the prompt shows %7.1f ms  = %.0f%%  (the grid is then"
      " still to be made)\n",
      at_once_ms, 100 * at_once_ms / floor_ms);
  const double worst_ms = median(unlock_worst);
  std::printf(
      "  unlock of a wrong empty pass phrase (every other build's key tried) %6.2f ms  = %.3fx the"
      " floor's start (goal <= 0.25); an ordinary unlock %.3f ms\n",
      worst_ms, worst_ms / floor_ms, median(unlock_ours));
  return 0;
}
