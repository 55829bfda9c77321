// The CSV files: mode 0600 whether created or replaced, never the data
// file, another user's file written in its own mode, failures reported as
// results and leaving no new file, whole files read back byte for byte.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "csv_support.h"
#include "store/csv.h"
#include "store/data_file.h"
#include "support/child_process.h"
#include "support/files.h"
#include "support/temp_dir.h"

namespace velkora {
namespace {

namespace fs = std::filesystem;
using test::make_entry;

// Exports and imports real files in a temporary directory and checks the returned status together
// with what is left on disk: the bytes, the mode, or no file at all. The fixture opens that
// directory as data_dir_ and hands it to each export, so the outputs lie beside the data file they
// must not touch. export_here starts from entries, while write_here passes ready bytes straight to
// the file writer. Tests that change the umask or the size limit restore it before judging the
// result, and those that drop rights or might block run in a child process.
class CsvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    data_dir_ = directory::at(dir_.path().string());
    ASSERT_TRUE(data_dir_.valid());
  }

  std::string path(const char* name) const { return (dir_.path() / name).string(); }

  // The test directory is where the data file lives.
  csv_status export_here(const std::string& p, std::span<const entry> entries) {
    return export_csv(p, entries, data_dir_).status;
  }
  csv_status write_here(const std::string& p, std::string_view bytes) { return write_csv_file(p, bytes, data_dir_); }

  static unsigned mode(const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    // Masks off the file type but keeps the setuid, setgid and sticky bits, so an unwanted special
    // bit shows as well.
    return st.st_mode & 07777;
  }

  // Must stay declared before data_dir_: members are destroyed in reverse order, so data_dir_ goes
  // while dir_ still exists.
  test::temp_dir dir_;
  directory data_dir_;
};

// Covers a comma that needs quoting, an empty id, and CP932 text with 0x5C as the second byte of a
// character.
const std::vector<entry> sample = {
    make_entry("\x8b\xe2\x8d\x73", "user", "p,w"),
    make_entry("t", "", "\x95\x5c"),
};

TEST_F(CsvFile, ExportCreatesTheFileWithMode0600WhateverTheUmask) {
  // 0600 & ~0277 is 0400, so passing 0600 at creation is not enough to get the expected mode. The
  // umask belongs to the whole process and is restored before the first assertion, which could
  // leave the test early.
  const mode_t old = ::umask(0277);  // would leave the owner read-only
  const csv_status status = export_here(path("out.csv"), sample);
  ::umask(old);
  ASSERT_EQ(status, csv_status::ok);
  EXPECT_EQ(mode(path("out.csv")), 0600u);
  EXPECT_EQ(test::read_file(path("out.csv")), format_csv(sample));
}

TEST_F(CsvFile, ExportReplacingAFileSetsMode0600AndDropsTheOldBytes) {
  // Longer than the CSV text of sample, so old bytes would remain at the end if the file were
  // overwritten without being truncated.
  test::write_file(path("out.csv"), std::string(5000, 'x'));
  ASSERT_EQ(::chmod(path("out.csv").c_str(), 0644), 0);
  ASSERT_EQ(export_here(path("out.csv"), sample), csv_status::ok);
  EXPECT_EQ(mode(path("out.csv")), 0600u);
  EXPECT_EQ(test::read_file(path("out.csv")), format_csv(sample));
}

TEST_F(CsvFile, ExportOfNoEntriesCreatesAnEmptyFile) {
  ASSERT_EQ(export_here(path("empty.csv"), {}), csv_status::ok);
  ASSERT_TRUE(fs::exists(path("empty.csv")));
  EXPECT_EQ(fs::file_size(path("empty.csv")), 0u);
  EXPECT_EQ(mode(path("empty.csv")), 0600u);
}

TEST_F(CsvFile, ExportToAnUnwritablePlaceFails) {
  fs::create_directory(path("sub"));
  // A missing parent directory, a directory where the file should be, and an empty path. The
  // parent must not be created on the way.
  const std::string places[] = {path("missing/out.csv"), path("sub"), ""};
  for (const std::string& p : places) EXPECT_EQ(export_here(p, sample), csv_status::cannot_write) << "'" << p << "'";
  EXPECT_FALSE(fs::exists(path("missing")));
}

// A file-size limit makes write fail with EFBIG instead of raising SIGXFSZ.
csv_status write_with_size_limit(const std::function<csv_status()>& write) {
  rlimit old{};
  EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Ignored before the limit is set and until it is lifted, because the default action of SIGXFSZ
  // would end the whole test process.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, since an unprivileged process can raise it again up to the
  // hard limit. Three bytes cannot hold the six of "t,i,p\n", so the write cannot complete.
  small.rlim_cur = 3;
  EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const csv_status status = write();
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  return status;
}

TEST_F(CsvFile, ExportWriteErrorIsReportedAndLeavesNoNewFile) {
  EXPECT_EQ(write_with_size_limit([&] { return write_here(path("new.csv"), "t,i,p\n"); }), csv_status::cannot_write);
  EXPECT_FALSE(fs::exists(path("new.csv"))) << "a partial file the export made";

  // This file existed before the export, so cleaning up after the failed write must not remove it.
  // Only its existence is checked, not its old content.
  test::write_file(path("old.csv"), "old");
  EXPECT_EQ(write_with_size_limit([&] { return write_here(path("old.csv"), "t,i,p\n"); }), csv_status::cannot_write);
  EXPECT_TRUE(fs::exists(path("old.csv"))) << "the user's own file is not removed";
}

// However it is reached, the data file is neither written nor created, and
// keeps its mode; a file of the same name elsewhere is just a file.
TEST_F(CsvFile, ExportOntoTheDataFileIsRefused) {
  const std::string book = "ZQ01 encrypted book";
  test::write_file(path(data_file_name), book);
  ASSERT_EQ(::chmod(path(data_file_name).c_str(), 0640), 0);
  // The link text is relative, so it leads to the data file in the same directory. The hard link
  // has another name but the same inode, so comparing names would miss it, and alias makes the
  // directory itself reachable by a second path.
  fs::create_symlink(data_file_name, path("link.csv"));
  fs::create_hard_link(path(data_file_name), path("hard.csv"));
  fs::create_directory_symlink(dir_.path(), path("alias"));
  const std::string ways[] = {path(data_file_name), path("link.csv"), path("hard.csv"),
                              path("alias") + "/" + data_file_name, path("alias") + "/./link.csv"};
  for (const std::string& p : ways) {
    EXPECT_EQ(export_here(p, sample), csv_status::is_data_file) << p;
    EXPECT_EQ(test::read_file(path(data_file_name)), book) << p;
    // 0640 differs from the 0600 that an export sets, so a mode change made before the refusal
    // would show.
    EXPECT_EQ(mode(path(data_file_name)), 0640u) << p;
  }

  fs::create_directory(path("other"));
  EXPECT_EQ(export_here(path("other") + "/" + data_file_name, sample), csv_status::ok);
}

TEST_F(CsvFile, ExportOntoTheNameOfAnAbsentDataFileCreatesNothing) {
  fs::create_symlink(data_file_name, path("dangling.csv"));
  // With no data file there is no inode to compare, so the path has to be refused by its directory
  // and name.
  EXPECT_EQ(export_here(path(data_file_name), sample), csv_status::is_data_file);
  EXPECT_EQ(export_here(path("dangling.csv"), sample), csv_status::cannot_write) << "a dangling link is not followed";
  EXPECT_FALSE(fs::exists(path(data_file_name)));
}

TEST_F(CsvFile, ExportOfAFieldThatWouldNotReadBackWritesNothing) {
  const std::vector<entry> table = {make_entry("t", "i", "p"), make_entry("t", "two\nlines", "p")};
  // These bytes must survive the refusal, so the fields have to be checked before the file is
  // truncated.
  test::write_file(path("old.csv"), "old");
  const csv_export_result got = export_csv(path("old.csv"), table, data_dir_);
  EXPECT_EQ(got.status, csv_status::unwritable_field);
  // Rows count from 1 and fields from 0: the id of the second entry holds the line feed, hence {2,
  // 1}.
  EXPECT_EQ(got.field, (csv_place{2, 1}));
  EXPECT_EQ(test::read_file(path("old.csv")), "old");
  EXPECT_EQ(export_csv(path("new.csv"), table, data_dir_).status, csv_status::unwritable_field);
  EXPECT_FALSE(fs::exists(path("new.csv")));
}

// Root may change any file's mode, so the export runs in a child that drops
// to the unprivileged user "nobody", over a file root owns and lets it write.
TEST_F(CsvFile, ExportOverAnotherUsersWritableFileKeepsItsModeAndWrites) {
  if (::geteuid() != 0 || test::nobody_user() == nullptr) GTEST_SKIP() << "needs root and the user nobody";
  // Lets the unprivileged child search the directory and reach the file in it.
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  test::write_file(path("shared.csv"), "old content");
  ASSERT_EQ(::chmod(path("shared.csv").c_str(), 0666), 0);
  // Must differ from any csv_status value the child can return, or a real result would be taken
  // for a reason to skip.
  constexpr int could_not_drop = 90;
  const int code = test::child_exit_code([&] {
    if (!test::drop_root_rights()) return could_not_drop;
    return static_cast<int>(export_here(path("shared.csv"), sample));
  });
  if (code == could_not_drop) GTEST_SKIP() << "could not drop root rights";
  EXPECT_EQ(code, static_cast<int>(csv_status::ok));
  EXPECT_EQ(test::read_file(path("shared.csv")), format_csv(sample));
  EXPECT_EQ(mode(path("shared.csv")), 0666u);
}

TEST_F(CsvFile, ImportOfAFileThatCannotBeReadFails) {
  fs::create_directory(path("sub"));
  for (const std::string& p : {path("missing.csv"), path("sub"), std::string()}) {
    const csv_rows got = import_csv(p);
    EXPECT_EQ(got.status, csv_status::cannot_open) << "'" << p << "'";
    EXPECT_TRUE(got.rows.empty());
  }
}

// Nothing to read ever comes from a FIFO with no writer: the import must
// refuse it, not wait. The child's alarm turns a wait into a failure.
TEST_F(CsvFile, ImportOfSomethingOtherThanARegularFileFailsAtOnce) {
  ASSERT_EQ(::mkfifo(path("pipe.csv").c_str(), 0600), 0);
  const int code = test::child_exit_code([this] {
    ::alarm(10);
    // The parent cannot see the child's variables, so the status comes back as an exit code, 0 for
    // the expected refusal.
    return import_csv(path("pipe.csv")).status == csv_status::cannot_open ? 0 : 1;
  });
  EXPECT_EQ(code, 0) << "-1: still waiting when the alarm rang";
}

TEST_F(CsvFile, ImportRefusesAFileLargerThanTheLimit) {
  // These commas would parse as one row of three empty fields with the rest dropped, so only the
  // size can cause the refusal.
  test::write_file(path("big.csv"), std::string(csv_file_max + 1, ','));
  EXPECT_EQ(import_csv(path("big.csv")).status, csv_status::cannot_open);
}

TEST_F(CsvFile, ReadGivesTheWholeFileByteForByte) {
  std::string bytes;
  // 7 is odd, so i * 7 takes all 256 byte values in each run of 256 steps. For example, i = 37
  // gives 259, which is stored as 3.
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 7);  // NULs and CRs too
  test::write_file(path("raw.csv"), bytes);
  // Not empty at the start, so appending to the caller's string instead of replacing its content
  // would fail.
  std::string got = "stale";
  ASSERT_EQ(read_csv_file(path("raw.csv"), got), csv_status::ok);
  EXPECT_EQ(got, bytes);
}

TEST_F(CsvFile, ExportedFileImportsBackAndAnEmptyFileGivesNoRows) {
  ASSERT_EQ(export_here(path("out.csv"), sample), csv_status::ok);
  const csv_rows got = import_csv(path("out.csv"));
  ASSERT_EQ(got.status, csv_status::ok);
  EXPECT_EQ(test::triples(got.rows), test::triples(sample));

  test::write_file(path("empty.csv"), "");
  const csv_rows none = import_csv(path("empty.csv"));
  EXPECT_EQ(none.status, csv_status::ok);
  EXPECT_TRUE(none.rows.empty());
}

}  // namespace
}  // namespace velkora
