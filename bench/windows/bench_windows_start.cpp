// Start-up of the Windows program under Wine, side by side with two floors,
// on an Xvfb of its own and one Wine prefix whose server and desktop stay
// up, as Windows' own do. Alternates, round by round after one warm-up
// round, exec of `wine <program>` -> its first top-level window mapped:
//   floor             a minimal Win32 program showing one Japanese label in
//                     the form font, in a window of the prompt's size
//   themed floor      the same with the prompt's edit, under velkora.exe's
//                     manifest (Common Controls 6, which Wine loads at start
//                     and Windows has mapped in every process already)
//   velkora, empty    exec -> prompt mapped, in an empty directory
//   velkora, 100      exec -> prompt mapped, beside a 100-entry data file
// and prints medians, the ratios against both floors and the sizes of the
// programs. The goal is against the themed floor.
//
// Usage: bench_windows_start [rounds [program.exe]]   (default 20 rounds, at
// least 9; the program in place of velkora.exe, to compare builds)
#include <sys/stat.h>

#include <string>
#include <thread>
#include <vector>

#include "bench_book.h"
#include "store/data_file.h"
#include "store/entry_table.h"
#include "store/pass_key.h"
#include "x_session.h"

namespace {

using namespace bench;

struct wine_prefix {
  std::string path, wine_run;
  std::vector<std::string> env(const x_server& x) const {
    return {"DISPLAY=" + x.display(), "WINEPREFIX=" + path, "WINEDEBUG=-all",
            "WINEDLLOVERRIDES=winemenubuilder.exe=d;mscoree,mshtml="};
  }
};

std::string wine_path() {
  for (const char* candidate : {"/usr/bin/wine", "/usr/lib/wine/wine64", "/usr/bin/wine64"})
    if (access(candidate, X_OK) == 0) return candidate;
  fail("no wine (./test.sh installs it)");
}

double time_to_window(x_server& x, const wine_prefix& prefix, const std::string& exe, const fs::path& dir) {
  x.drain();
  const auto start = clock_type::now();
  pid_t pid = spawn(wine_path(), {exe}, dir, prefix.env(x));
  const auto mapped = x.next_map();
  end_process(pid);
  // Wine tidies up after a killed program for a while; the next start must
  // not share the processor with that.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  return ms_between(start, mapped);
}

long file_size(const char* path) {
  struct stat st {};
  return stat(path, &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = std::max(9, argc > 1 ? std::atoi(argv[1]) : 20);
  const std::string program = argc > 2 ? argv[2] : VELKORA_WINDOWS_PROGRAM;
  if (access(program.c_str(), R_OK) != 0 || access(VELKORA_WINDOWS_FLOOR, R_OK) != 0 ||
      access(VELKORA_WINDOWS_THEMED_FLOOR, R_OK) != 0)
    fail(
        "build the Windows program first: cmake --build --preset windows --target velkora floor_label_for_bench "
        "floor_themed_for_bench");
  std::string base_pattern = (fs::temp_directory_path() / "velkora-bench-win-XXXXXX").string();
  if (!mkdtemp(base_pattern.data())) fail("mkdtemp");
  const fs::path base = base_pattern;
  const fs::path empty_dir = base / "empty";
  fs::create_directory(empty_dir);
  const fs::path data_dir = make_data_dir(base, "bench pass phrase");
  const wine_prefix prefix{(base / "wine").string(), VELKORA_WINE_RUN};
  // Made, and its server kept up, before any time is taken.
  if (std::system((prefix.wine_run + " " + prefix.path + " >/dev/null 2>&1").c_str()) != 0) fail("no Wine prefix");

  std::vector<double> floor, themed, empty, data;
  {
    x_server x;
    const std::string server = "WINEPREFIX=" + prefix.path + " wineserver --persistent=60 2>/dev/null";
    if (std::system(server.c_str()) != 0) fail("cannot start wineserver");
    // One Windows program stays up throughout, as the shell does on Windows:
    // otherwise every start would pay for Wine's desktop process, made anew
    // whenever the last program has gone.
    x.drain();
    const pid_t keeper = spawn(wine_path(), {VELKORA_WINDOWS_FLOOR}, empty_dir, prefix.env(x));
    x.next_map();
    for (int round = 0; round <= rounds; ++round) {
      const double f = time_to_window(x, prefix, VELKORA_WINDOWS_FLOOR, empty_dir);
      const double t = time_to_window(x, prefix, VELKORA_WINDOWS_THEMED_FLOOR, empty_dir);
      const double e = time_to_window(x, prefix, program, empty_dir);
      const double f2 = time_to_window(x, prefix, VELKORA_WINDOWS_FLOOR, data_dir);
      const double t2 = time_to_window(x, prefix, VELKORA_WINDOWS_THEMED_FLOOR, data_dir);
      const double d = time_to_window(x, prefix, program, data_dir);
      if (round == 0) continue;
      floor.push_back(f);
      floor.push_back(f2);
      themed.push_back(t);
      themed.push_back(t2);
      empty.push_back(e);
      data.push_back(d);
    }
    end_process(keeper);
    std::system(("WINEPREFIX=" + prefix.path + " wineserver -k 2>/dev/null").c_str());
  }
  fs::remove_all(base);

  const double floor_ms = median(floor), themed_ms = median(themed);
  std::printf("Wine on Xvfb, %d rounds after a warm-up, medians:\n", rounds);
  std::printf("  floor (Win32 label)                exec -> window mapped  %7.1f ms\n", floor_ms);
  std::printf("  themed floor (label, edit, CC6)    exec -> window mapped  %7.1f ms  %.2fx the floor\n", themed_ms,
              themed_ms / floor_ms);
  for (const auto& [what, ms] : {std::pair{"empty directory", median(empty)}, std::pair{"100 entries", median(data)}})
    std::printf(
        "  velkora.exe, %-16s      exec -> prompt mapped  %7.1f ms  %.2fx the floor, %.2fx the themed floor (goal "
        "<= 1.15)\n",
        what, ms, ms / floor_ms, ms / themed_ms);
  std::printf("  sizes: %s %ld bytes, floor %ld bytes, themed floor %ld bytes\n", program.c_str(),
              file_size(program.c_str()), file_size(VELKORA_WINDOWS_FLOOR), file_size(VELKORA_WINDOWS_THEMED_FLOOR));
  return 0;
}
