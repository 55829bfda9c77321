// A save killed (SIGKILL) at any point leaves "ReZodiz.dat" loadable as the
// old table or the new one, complete; a temporary file left behind by the
// kill blocks neither the next load nor the next save. A rewrite in place
// killed part-way leaves a file refused as damaged, never a mixture.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <utility>

#include "fault_support.h"

namespace velkora {
namespace {

using test::bytes;

class CrashConsistency : public test::data_dir_test {
 protected:
  void SetUp() override {
    data_dir_test::SetUp();
    derive_key("crash consistency");
  }

  // Saves generation g (n entries) in this process; its image.
  bytes save_generation(int g, int n) {
    test::fill_generation(g, n);
    save_data();
    EXPECT_TRUE(messages.empty());
    return test::image_copy();
  }

  // Loads and tells which of the expected images is on disk: 0, 1, or -1
  // for neither (a lost or mixed file).
  int which_loaded(const bytes& old_image, const bytes& new_image) {
    entry_count = 0;
    messages.clear();
    if (load_data() != 1 || !messages.empty()) return -1;
    const bytes now = test::image_copy();
    return now == old_image ? 0 : now == new_image ? 1 : -1;
  }

  static std::size_t temp_files() {
    std::size_t n = 0;
    for (const auto& name : test::dir_listing()) n += name != data_file_name;
    return n;
  }
};

struct kill_point {
  data_file_step step;
  const char* name;
  int expected;  // 0: the old table survives, 1: the new one is in place
};

constexpr kill_point kill_points[] = {
    {data_file_step::locked, "lock taken", 0},
    {data_file_step::checked, "checks passed", 0},
    {data_file_step::temp_written, "temporary written", 0},
    {data_file_step::temp_synced, "temporary synced", 0},
    {data_file_step::renamed, "renamed, directory not synced", 1},
};

TEST_F(CrashConsistency, AKillAtEveryStepOfASaveLeavesTheOldOrTheNewTable) {
  int tried = 0, lost = 0, generation = 0;
  for (int old_n : {0, 1, 3, 100}) {
    for (int new_n : {0, 2, 100}) {
      for (const kill_point& point : kill_points) {
        const bytes old_image = save_generation(++generation, old_n);
        const int g = ++generation;
        const int status = test::child_status([&] {
          set_data_file_step_hook([&](data_file_step s) {
            if (s == point.step) ::kill(::getpid(), SIGKILL);
          });
          test::fill_generation(g, new_n);
          save_data();
          return 0;  // not reached
        });
        ++tried;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point.name;
        test::fill_generation(g, new_n);
        const bytes new_image = test::image_copy();
        const int found = which_loaded(old_image, new_image);
        lost += found < 0;
        EXPECT_EQ(found, old_image == new_image ? 0 : point.expected)
            << point.name << ", " << old_n << " -> " << new_n << " entries";

        // The leftover temporary must not stand in the way.
        const bytes next = save_generation(++generation, 3);
        EXPECT_EQ(which_loaded(next, next), 0) << "save after a kill at " << point.name;
      }
    }
  }
  std::printf("kill points at save steps: %d tried, %d files lost, %zu temporary files left over\n", tried, lost,
              temp_files());
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(temp_files(), 0u) << "the save after each kill clears what the kill left";
}

// In a folder that takes no new files the book is rewritten in place. A
// kill at any step of that leaves the old table, the new one, or a file the
// load refuses as damaged: never new bytes over an old tail, which would
// load the deleted entries back.
TEST_F(CrashConsistency, AKillAtEveryStepOfARewriteInPlaceLeavesOldNewOrDamaged) {
  const passwd* nobody = test::nobody_user();
  if (::geteuid() == 0 && nobody == nullptr) GTEST_SKIP() << "running as root and there is no user nobody";
  enum outcome { old_table, new_table, damaged, other };
  struct in_place_point {
    data_file_step step;
    const char* name;
    outcome expected;
  };
  constexpr in_place_point points[] = {
      {data_file_step::checked, "checks passed", old_table},
      {data_file_step::unsealed, "magic spoiled", damaged},
      {data_file_step::rewritten, "new bytes written, not cut", damaged},
      {data_file_step::cut, "cut, magic not back", damaged},
      {data_file_step::sealed, "magic back", new_table},
  };
  int generation = 0, mixed = 0;
  for (const auto& [old_n, new_n] : {std::pair{100, 40}, std::pair{40, 100}}) {
    for (const in_place_point& point : points) {
      ASSERT_EQ(::chmod(".", 0700), 0);
      for (const auto& name : test::dir_listing()) std::filesystem::remove(name);
      ASSERT_EQ(load_data(), 0);
      messages.clear();
      const bytes old_image = save_generation(++generation, old_n);
      if (::geteuid() == 0) {
        ASSERT_EQ(::chown(data_file_name, nobody->pw_uid, nobody->pw_gid), 0);
      }
      ASSERT_EQ(::chmod(".", 0555), 0);
      const int g = ++generation;
      const int status = test::child_status([&] {
        if (!test::drop_root_rights()) return 99;
        set_data_file_step_hook([&](data_file_step s) {
          if (s == point.step) ::kill(::getpid(), SIGKILL);
        });
        test::fill_generation(g, new_n);
        save_data();
        return 0;
      });
      ASSERT_EQ(::chmod(".", 0700), 0);
      ASSERT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 99) << "could not drop root rights";
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point.name;
      EXPECT_EQ(test::dir_listing(), std::set<std::string>{data_file_name}) << "nothing new in the folder";
      test::fill_generation(g, new_n);
      const bytes new_image = test::image_copy();
      entry_count = 0;
      messages.clear();
      const int r = load_data();
      const outcome found = r == 1 && messages.empty() && test::image_copy() == old_image   ? old_table
                            : r == 1 && messages.empty() && test::image_copy() == new_image ? new_table
                            : r == 0 && messages == bare(msg_damaged)                       ? damaged
                                                                                            : other;
      mixed += found == other;
      EXPECT_EQ(found, point.expected) << point.name << ", " << old_n << " -> " << new_n << " entries";
    }
  }
  std::printf("kill points in a rewrite in place: %d tried, %d files neither old, new nor refused\n",
              2 * static_cast<int>(std::size(points)), mixed);
  EXPECT_EQ(mixed, 0);
}

// A file this process did not load (here: under another pass phrase) is
// first kept as a backup. Killed anywhere, the save loses neither: the old
// bytes are still the data file or a complete backup beside it.
TEST_F(CrashConsistency, AKillWhileKeepingABackupLosesNeitherFile) {
  int tried = 0, lost = 0;
  for (const kill_point& point : kill_points) {
    for (const auto& name : test::dir_listing()) std::filesystem::remove(name);
    ASSERT_EQ(load_data(), 0) << "seen absent, so the next save may create it";
    derive_key("another pass phrase");
    save_generation(1, 3);
    const bytes other_file = test::read_bytes(data_file_name);
    derive_key("crash consistency");
    ASSERT_EQ(load_data(), -1);
    const int status = test::child_status([&] {
      set_data_file_step_hook([&](data_file_step s) {
        if (s == point.step) ::kill(::getpid(), SIGKILL);
      });
      test::fill_generation(2, 3);
      save_data();
      return 0;  // not reached
    });
    ++tried;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << point.name;
    bool kept = false;
    for (const auto& name : test::dir_listing()) kept = kept || test::read_bytes(name) == other_file;
    lost += !kept;
    EXPECT_TRUE(kept) << "the file not loaded is gone after a kill at " << point.name;
  }
  std::printf("kill points while keeping a backup: %d tried, %d files lost\n", tried, lost);
  EXPECT_EQ(lost, 0);
}

// Kills at spread-out moments, not only at the steps the seam names: a
// child saves generation after generation until it is killed.
TEST_F(CrashConsistency, KillsAtRandomMomentsOverHundredsOfSavesLoseNothing) {
  constexpr int kills = 200;
  const unsigned seed = std::random_device{}();
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> delay_us(0, 15000);
  int lost = 0, generation = 0;
  for (int k = 0; k < kills; ++k) {
    const bytes old_image = save_generation(++generation, 3);
    const int first_child_generation = ++generation;
    generation += 1000;
    const pid_t pid = test::start_child([&]() -> int {
      for (int g = first_child_generation;; ++g) {
        test::fill_generation(g, 3);
        save_data();
      }
    });
    std::this_thread::sleep_for(std::chrono::microseconds(delay_us(rng)));
    ::kill(pid, SIGKILL);
    test::wait_for(pid);

    // Whatever generation is on disk, it must be one table, complete.
    entry_count = 0;
    messages.clear();
    const int r = load_data();
    bool whole = r == 1 && messages.empty() && entry_count == 3;
    if (whole && test::image_copy() != old_image) {
      const std::string target(field_text(entry_table[0].target));
      const int g = std::stoi(target.substr(std::string("target ").size()));
      test::fill_generation(g, 3);
      const bytes expected = test::image_copy();
      entry_count = 0;
      whole = load_data() == 1 && test::image_copy() == expected && g >= first_child_generation;
    }
    lost += !whole;
    EXPECT_TRUE(whole) << "kill " << k << " after "
                       << "a random delay (seed " << seed << ")";
  }
  std::printf(
      "random kills during saves: %d tried, %d files lost, %zu temporary files left over "
      "(seed %u)\n",
      kills, lost, temp_files(), seed);
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace velkora
