// The CSV files: mode 0600 whether created or replaced, failures reported
// as results, whole files read back byte for byte.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "csv_test_util.h"
#include "store/csv.h"

namespace velkora {
namespace {

namespace fs = std::filesystem;
using csv_test::make_entry;

class CsvFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "velkora_csv_XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string path(const char* name) const { return (dir_ / name).string(); }

  static std::string content(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void put(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  static unsigned mode(const std::string& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0);
    return st.st_mode & 07777;
  }

  fs::path dir_;
};

const std::vector<entry> sample = {
    make_entry("\x8b\xe2\x8d\x73", "user", "p,w"),
    make_entry("t", "", "\x95\x5c"),
};

TEST_F(CsvFile, ExportCreatesTheFileWithMode0600WhateverTheUmask) {
  const mode_t old = ::umask(0277);  // would leave the owner read-only
  const csv_status status = export_csv(path("out.csv"), sample);
  ::umask(old);
  ASSERT_EQ(status, csv_status::ok);
  EXPECT_EQ(mode(path("out.csv")), 0600u);
  EXPECT_EQ(content(path("out.csv")), format_csv(sample));
}

TEST_F(CsvFile, ExportReplacingAFileSetsMode0600AndDropsTheOldBytes) {
  put(path("out.csv"), std::string(5000, 'x'));
  ASSERT_EQ(::chmod(path("out.csv").c_str(), 0644), 0);
  ASSERT_EQ(export_csv(path("out.csv"), sample), csv_status::ok);
  EXPECT_EQ(mode(path("out.csv")), 0600u);
  EXPECT_EQ(content(path("out.csv")), format_csv(sample));
}

TEST_F(CsvFile, ExportOfNoEntriesCreatesAnEmptyFile) {
  ASSERT_EQ(export_csv(path("empty.csv"), {}), csv_status::ok);
  ASSERT_TRUE(fs::exists(path("empty.csv")));
  EXPECT_EQ(fs::file_size(path("empty.csv")), 0u);
  EXPECT_EQ(mode(path("empty.csv")), 0600u);
}

TEST_F(CsvFile, ExportToAnUnwritablePlaceFails) {
  fs::create_directory(path("sub"));
  const std::string places[] = {path("missing/out.csv"), path("sub"), ""};
  for (const std::string& p : places)
    EXPECT_EQ(export_csv(p, sample), csv_status::cannot_write) << "'" << p << "'";
  EXPECT_FALSE(fs::exists(path("missing")));
}

TEST_F(CsvFile, ExportWriteErrorIsReported) {
  // A file-size limit makes write fail with EFBIG instead of raising SIGXFSZ.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 3;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const csv_status status = write_csv_file(path("out.csv"), "t,i,p\n");
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(status, csv_status::cannot_write);
}

TEST_F(CsvFile, ImportOfAFileThatCannotBeReadFails) {
  fs::create_directory(path("sub"));
  for (const std::string& p : {path("missing.csv"), path("sub"), std::string()}) {
    const csv_rows got = import_csv(p);
    EXPECT_EQ(got.status, csv_status::cannot_open) << "'" << p << "'";
    EXPECT_TRUE(got.rows.empty());
  }
}

TEST_F(CsvFile, ImportRefusesAFileLargerThanTheLimit) {
  put(path("big.csv"), std::string(csv_file_max + 1, ','));
  EXPECT_EQ(import_csv(path("big.csv")).status, csv_status::cannot_open);
}

TEST_F(CsvFile, ReadGivesTheWholeFileByteForByte) {
  std::string bytes;
  for (int i = 0; i < 20000; ++i) bytes += static_cast<char>(i * 7);  // NULs and CRs too
  put(path("raw.csv"), bytes);
  std::string got = "stale";
  ASSERT_EQ(read_csv_file(path("raw.csv"), got), csv_status::ok);
  EXPECT_EQ(got, bytes);
}

TEST_F(CsvFile, ExportedFileImportsBackAndAnEmptyFileGivesNoRows) {
  ASSERT_EQ(export_csv(path("out.csv"), sample), csv_status::ok);
  const csv_rows got = import_csv(path("out.csv"));
  ASSERT_EQ(got.status, csv_status::ok);
  EXPECT_EQ(csv_test::triples(got.rows), csv_test::triples(sample));

  put(path("empty.csv"), "");
  const csv_rows none = import_csv(path("empty.csv"));
  EXPECT_EQ(none.status, csv_status::ok);
  EXPECT_TRUE(none.rows.empty());
}

}  // namespace
}  // namespace velkora
