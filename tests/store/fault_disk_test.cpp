// Saves that fail for lack of space (a file size limit in a child process,
// so the write fails with EFBIG; a full tmpfs in a child's own mount
// namespace, ENOSPC, where mounting is allowed) or because the directory
// cannot be written (a child without root rights): message kind 2, the old file still loads
// complete, no temporary file is left, and the table in memory is kept so
// the user can retry or export.
#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdio>

#include "fault_support.h"

namespace velkora {
namespace {

using test::bytes;

// Exit codes of the child that attempts the save.
constexpr int child_ok = 0, child_wrong_message = 1, child_table_changed = 2, child_setup_failed = 3,
              child_old_file_lost = 4;

class DiskFaults : public test::data_dir_test {
 protected:
  void SetUp() override {
    data_dir_test::SetUp();
    derive_key("disk faults");
    test::fill_generation(1, 3);
    old_image = test::image_copy();
    save_data();
    old_file = test::read_bytes(data_file_name);
  }

  // In the child: fills 100 entries (12340 bytes on disk), saves once under
  // the fault that prepare() sets up, and checks message and table.
  int failing_save(const std::function<bool()>& prepare) {
    test::fill_generation(2, table_capacity);
    const bytes before = test::whole_table();
    if (!prepare()) return child_setup_failed;
    messages.clear();
    save_data();
    if (messages != bare(msg_cannot_open)) return child_wrong_message;
    return test::whole_table() == before ? child_ok : child_table_changed;
  }

  // After the child: the old file is byte-for-byte there and loads whole.
  // Returns the number of entries lost.
  int entries_lost(const std::string& what) {
    EXPECT_EQ(test::read_bytes(data_file_name), old_file) << what;
    EXPECT_EQ(test::dir_listing(), std::set<std::string>{data_file_name}) << what << ": temporary left";
    entry_count = 0;
    if (load_data() != 1) return 3;
    const bytes now = test::image_copy();
    int lost = 3 - entry_count;
    for (int i = 0; i < entry_count && i < 3; ++i)
      lost += !std::equal(now.begin() + i * entry_bytes, now.begin() + (i + 1) * entry_bytes,
                          old_image.begin() + i * entry_bytes);
    return lost;
  }

  bytes old_file, old_image;
};

TEST_F(DiskFaults, ASaveThatRunsOutOfSpaceReportsKind2AndKeepsTheOldFile) {
  // From nothing writable to one byte short of the new file.
  const rlim_t limits[] = {0, 1, 4, 35, 36, 37, 420, 4095, 4096, 8192, 12339};
  int lost = 0;
  for (rlim_t limit : limits) {
    const int code = test::child_exit_code([&] {
      return failing_save([limit] {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit small{limit, RLIM_INFINITY};
        return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
      });
    });
    EXPECT_EQ(code, child_ok) << "file size limit " << limit;
    lost += entries_lost("file size limit " + std::to_string(limit));
  }
  std::printf("space faults: %zu injected, %d entries lost\n", std::size(limits), lost);
  EXPECT_EQ(lost, 0);
}

TEST_F(DiskFaults, TheKeptTableIsSavedOnRetryOnceThereIsSpace) {
  const int code = test::child_exit_code([&] {
    const int failed = failing_save([] {
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit small{100, RLIM_INFINITY};
      return ::setrlimit(RLIMIT_FSIZE, &small) == 0;
    });
    if (failed != child_ok) return failed;
    const rlimit unlimited{RLIM_INFINITY, RLIM_INFINITY};
    ::setrlimit(RLIMIT_FSIZE, &unlimited);
    messages.clear();
    save_data();
    return messages.empty() ? child_ok : child_wrong_message;
  });
  ASSERT_EQ(code, child_ok);
  test::fill_generation(2, table_capacity);
  const bytes retried = test::image_copy();
  entry_count = 0;
  EXPECT_EQ(load_data(), 1);
  EXPECT_EQ(test::image_copy(), retried);
}

// Mounts a 16 KiB tmpfs on "small" in a mount namespace of the calling
// process alone and moves into it. False where mounting is not allowed.
bool enter_small_tmpfs() {
  if ((::mkdir("small", 0700) != 0 && errno != EEXIST) || ::unshare(CLONE_NEWNS) != 0) return false;
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
  return ::mount("tmpfs", "small", "tmpfs", 0, "size=16k,mode=0700") == 0 && ::chdir("small") == 0;
}

// Fills the file system with a file "filler", then gives back `slack` bytes.
bool fill_leaving(off_t slack) {
  const int fd = ::open("filler", O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const char block[512] = {};
  off_t size = 0;
  for (ssize_t w; (w = ::write(fd, block, sizeof block)) > 0;) size += w;
  const bool ok = errno == ENOSPC && ::ftruncate(fd, size > slack ? size - slack : 0) == 0;
  return ::close(fd) == 0 && ok;
}

TEST_F(DiskFaults, ASaveOntoAFullFileSystemReportsKind2AndKeepsTheOldFile) {
  // Free space left beside the old file: none, part of a page, some pages.
  const off_t slacks[] = {0, 100, 4096, 8192};
  int injected = 0, lost = 0;
  for (off_t slack : slacks) {
    const int code = test::child_exit_code([&] {
      // The tmpfs lives only as long as the child, so it checks everything.
      if (!enter_small_tmpfs()) return child_setup_failed;
      test::fill_generation(1, 3);
      save_data();
      const bytes old_in_tmpfs = test::read_bytes(data_file_name);
      if (!messages.empty() || !fill_leaving(slack)) return child_setup_failed;
      const int failed = failing_save([] { return true; });
      if (failed != child_ok) return failed;
      const std::set<std::string> left{data_file_name, "filler"};
      if (test::read_bytes(data_file_name) != old_in_tmpfs || test::dir_listing() != left) return child_old_file_lost;
      entry_count = 0;
      return load_data() == 1 && test::image_copy() == old_image ? child_ok : child_old_file_lost;
    });
    if (code == child_setup_failed) GTEST_SKIP() << "cannot mount a small tmpfs here";
    ++injected;
    lost += code == child_old_file_lost ? 3 : 0;
    EXPECT_EQ(code, child_ok) << "slack " << slack;
  }
  std::printf("full file system: %d faults injected, %d entries lost\n", injected, lost);
  EXPECT_EQ(lost, 0);
}

// Root writes anywhere whatever the mode bits, so as root the child drops to
// the unprivileged user "nobody" and the directory is left owned by root.
// The file stays readable to the child: a save first checks that the file
// is still the one this process saw.
TEST_F(DiskFaults, ASaveIntoAReadOnlyDirectoryReportsKind2AndKeepsTheOldFile) {
  if (::geteuid() == 0 && test::nobody_user() == nullptr) GTEST_SKIP() << "running as root and there is no user nobody";
  const bool as_root = ::geteuid() == 0;
  ASSERT_EQ(::chmod(".", as_root ? 0755 : 0555), 0);
  ASSERT_EQ(::chmod(data_file_name, 0644), 0);
  const int code = test::child_exit_code([&] { return failing_save(test::drop_root_rights); });
  ASSERT_EQ(::chmod(".", 0700), 0);
  if (code == child_setup_failed) GTEST_SKIP() << "could not drop root rights";
  EXPECT_EQ(code, child_ok);
  const int lost = entries_lost("read-only directory");
  std::printf("read-only directory: 1 fault injected, %d entries lost\n", lost);
  EXPECT_EQ(lost, 0);
}

}  // namespace
}  // namespace velkora
