// Process hardening and file modes: core dumps off and secrets wiped at exit
// (each checked in a child process, since both last for the process), and
// the data file, its temporary file and backups created 0600 whatever the
// umask.
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>

#include "crypto/wipe.h"
#include "fault_support.h"
#include "store/process_guard.h"

namespace velkora {
namespace {

using test::bytes;

TEST(ProcessSecrets, CoreDumpsAreOffAfterProtecting) {
  const int code = test::child_exit_code([] {
    if (!protect_process_secrets()) return 1;
    rlimit core{};
    ::getrlimit(RLIMIT_CORE, &core);
    if (core.rlim_cur != 0 || core.rlim_max != 0) return 2;
    return ::prctl(PR_GET_DUMPABLE, 0, 0, 0, 0) == 0 ? 0 : 3;
  });
  EXPECT_EQ(code, 0) << "1: a step failed, 2: core limit not 0, 3: still dumpable";
}

// Exit handlers run last-registered first, so a check registered before
// protecting runs after the wipe and reports through a pipe.
int report_fd = -1;

bool all_zero(const void* p, std::size_t n) {
  const auto* b = static_cast<const std::uint8_t*>(p);
  return std::all_of(b, b + n, [](std::uint8_t x) { return x == 0; });
}

void report_wiped() {
  const char verdict = all_zero(data_key, sizeof data_key) && all_zero(entry_table, sizeof entry_table) ? 'w' : 'k';
  (void)!::write(report_fd, &verdict, 1);
}

TEST(ProcessSecrets, TheDataKeyAndTheTableAreWipedAtExit) {
  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const int status = test::child_status([&] {
    ::close(fds[0]);
    report_fd = fds[1];
    std::atexit(report_wiped);
    protect_process_secrets();
    derive_key("wiped at exit");
    test::fill_generation(1, table_capacity);
    std::exit(0);
    return 0;
  });
  ::close(fds[1]);
  char verdict = 0;
  EXPECT_EQ(::read(fds[0], &verdict, 1), 1);
  ::close(fds[0]);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(verdict, 'w') << "data_key or the entry table still held secrets at exit";
}

class FileModes : public test::data_dir_test {};

TEST_F(FileModes, TheDataFileAndItsTemporaryAreOwnerOnlyWhateverTheUmask) {
  derive_key("file modes");
  test::fill_generation(1, 3);
  for (mode_t mask : {0000, 0022, 0077}) {
    const mode_t old_mask = ::umask(mask);
    mode_t temp_mode = 0;
    set_data_file_step_hook([&](data_file_step step) {
      if (step != data_file_step::temp_written) return;
      for (const auto& name : test::dir_listing()) {
        struct stat st {};
        if (name != data_file_name && ::stat(name.c_str(), &st) == 0) temp_mode = st.st_mode & 07777;
      }
    });
    save_data();
    set_data_file_step_hook({});
    ::umask(old_mask);
    struct stat st {};
    ASSERT_EQ(::stat(data_file_name, &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << "umask " << mask;
    EXPECT_EQ(temp_mode, 0600u) << "temporary file, umask " << mask;
    EXPECT_TRUE(messages.empty());
  }
}

TEST_F(FileModes, TheBackupOfAFileNotLoadedIsOwnerOnlyWhateverTheUmask) {
  test::write_bytes(data_file_name, {'Z', 'Q', '0', '2'});  // damaged: not loaded
  ::chmod(data_file_name, 0644);
  derive_key("file modes");
  ASSERT_EQ(load_data(), 0);
  test::fill_generation(1, 3);
  const mode_t old_mask = ::umask(0);
  save_data();
  ::umask(old_mask);
  int backups = 0;
  for (const auto& name : test::dir_listing()) {
    if (!name.ends_with(".bak")) continue;
    ++backups;
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u) << name;
  }
  EXPECT_EQ(backups, 1);
}

}  // namespace
}  // namespace velkora
