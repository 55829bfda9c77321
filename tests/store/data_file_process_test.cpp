// The data file across processes: the lock between two copies of the
// program, a write that fails half-way, and a crash between the steps of a
// save. Each child process exits with _exit and reports through its status.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "fault_support.h"

namespace velkora {
namespace {

using test::bytes;
using test::fill_table;
using test::read_bytes;

// Every test starts from a three-entry book saved under one key. old_file keeps its exact bytes,
// so a file left alone can be told from one that was rewritten.
class DataFileProcesses : public test::data_dir_test {
 protected:
  void SetUp() override {
    data_dir_test::SetUp();
    derive_key("two copies");
    fill_table(3);
    save_data();
    old_file = read_bytes(data_file_name);
  }
  bytes old_file;
};

// A child that stops inside load_data or save_data, with the lock held,
// until the parent lets it go.
class paused_child {
 public:
  // Returns only once the child has reported from inside the hook, so from here until finish() the
  // lock is known to be held. No sleep or timing is involved: one byte on ready_ says "locked",
  // one on go_ says "carry on".
  explicit paused_child(void (*operation)()) {
    EXPECT_EQ(::pipe(ready_), 0);
    EXPECT_EQ(::pipe(go_), 0);
    pid_ = test::start_child([this, operation] {
      set_data_file_step_hook([this](data_file_step step) {
        if (step != data_file_step::locked) return;
        char c = 'r';
        (void)!::write(ready_[1], &c, 1);
        (void)!::read(go_[0], &c, 1);
      });
      operation();
      return 0;
    });
    char c;
    EXPECT_EQ(::read(ready_[0], &c, 1), 1);
  }
  // Lets the child finish; its exit code.
  int finish() {
    // The byte has to go out before the wait. The child is blocked reading go_, so waiting first
    // would leave both processes waiting for each other.
    char c = 'g';
    (void)!::write(go_[1], &c, 1);
    const int status = test::wait_for(pid_);
    for (int fd : {ready_[0], ready_[1], go_[0], go_[1]}) ::close(fd);
    return test::exit_code(status);
  }

 private:
  int ready_[2], go_[2];
  pid_t pid_;
};

struct lock_case {
  const char* name;
  void (*child_operation)();
};

TEST_F(DataFileProcesses, SecondCopyTakesTheCannotOpenPathWhileOneHoldsTheLock) {
  const lock_case cases[] = {
      {"child loading", [] { (void)load_data(); }},
      {"child saving",
       [] {
         fill_table(9);
         save_data();
       }},
  };
  for (const auto& c : cases) {
    messages.clear();
    // Taken before the child starts. A saving child is paused before it writes, so these bytes
    // must still be on disk after the parent's own save is refused.
    const bytes on_disk = read_bytes(data_file_name);
    paused_child other(c.child_operation);

    entry_count = 0;
    EXPECT_EQ(load_data(), 0) << c.name;
    EXPECT_EQ(entry_count, 0) << c.name;
    EXPECT_EQ(last_load_status(), data_file_status::not_loaded) << c.name;
    EXPECT_TRUE(messages.empty()) << c.name;

    fill_table(5);
    save_data();
    EXPECT_EQ(messages, bare(msg_cannot_open)) << c.name;
    EXPECT_EQ(read_bytes(data_file_name), on_disk) << c.name;

    EXPECT_EQ(other.finish(), 0) << c.name;
    EXPECT_EQ(load_data(), 1) << c.name << ": lock released";
  }
  EXPECT_EQ(test::dir_listing(), std::set<std::string>{data_file_name}) << "no lock file";
}

TEST_F(DataFileProcesses, AWriteFailingHalfWayLeavesTheOldFileWhole) {
  // The limit and the ignored signal stay in the child, so the parent can still write files.
  // SIGXFSZ would kill the process by default; ignored, it lets the write come back as an error
  // that save_data has to handle.
  const int code = test::child_exit_code([this] {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit small{1000, 1000};  // the 12340-byte file cannot be written
    ::setrlimit(RLIMIT_FSIZE, &small);
    fill_table(100);
    save_data();
    // The child has its own copy of messages, so the comparison is made here and only its result
    // travels back as the exit code.
    return messages == bare(msg_cannot_open) ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "the child saw exactly one cannot-open message";
  EXPECT_EQ(read_bytes(data_file_name), old_file);
  EXPECT_EQ(test::dir_listing(), std::set<std::string>{data_file_name}) << "temporary removed";
}

struct crash_case {
  data_file_step step;
  bool new_file_expected;
};

TEST_F(DataFileProcesses, ACrashBetweenSaveStepsLeavesOneWholeFile) {
  fill_table(7);
  save_data();
  const bytes new_file = read_bytes(data_file_name);
  const crash_case cases[] = {
      {data_file_step::locked, false},      {data_file_step::checked, false}, {data_file_step::temp_written, false},
      {data_file_step::temp_synced, false}, {data_file_step::renamed, true},
  };
  for (const auto& c : cases) {
    // Puts the three-entry book back, so no case depends on what the case before it left on disk.
    test::write_bytes(data_file_name, old_file);
    const int code = test::child_exit_code([&] {
      set_data_file_step_hook([&](data_file_step s) {
        // _exit runs no destructors or exit handlers, so nothing tidies up, as in a real crash.
        // The code 42 shows that the step was reached; 0 would mean the save ran to its end.
        if (s == c.step) ::_exit(42);
      });
      fill_table(7);
      save_data();
      return 0;
    });
    const int step = static_cast<int>(c.step);
    EXPECT_EQ(code, 42) << step;
    // Comparing with bytes the parent saved works because the same table under the same key gives
    // the same file.
    EXPECT_EQ(read_bytes(data_file_name), c.new_file_expected ? new_file : old_file) << step;
    EXPECT_EQ(load_data(), 1) << step;
    EXPECT_EQ(entry_count, c.new_file_expected ? 7 : 3) << step;
    for (const auto& name : test::dir_listing())
      if (name != data_file_name) std::filesystem::remove(name);  // a crash's leftover
  }
}

}  // namespace
}  // namespace velkora
