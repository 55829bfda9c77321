// The desktop files that the package installs: they pass the freedesktop and
// AppStream validators, name each other consistently, carry the build's
// version, and the menu entry starts the program in the home directory.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const std::string app_id = VELKORA_APP_ID;
const fs::path dir = VELKORA_PACKAGING_DIR;
const fs::path desktop_file = dir / (app_id + ".desktop");
const fs::path metainfo_file = dir / (app_id + ".metainfo.xml");
const fs::path icon_file = dir / (app_id + ".svg");
const fs::path metainfo_validator = fs::path(VELKORA_SCRIPTS_DIR) / "validate_metainfo.sh";

struct run_result {
  int status = -1;
  std::string output;
};

// Runs a shell command and collects its stdout and stderr.
run_result run(const std::string& command) {
  run_result r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return r;
  std::array<char, 512> buf{};
  while (std::fgets(buf.data(), buf.size(), pipe) != nullptr) r.output += buf.data();
  const int raw = pclose(pipe);
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return r;
}

bool have_tool(const std::string& name) { return run("command -v " + name).status == 0; }

std::string read_text(const fs::path& p) {
  std::ifstream in(p);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The value of the first "key=value" line, or "" when there is none.
std::string desktop_value(const std::string& key) {
  std::ifstream in(desktop_file);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(key + "=", 0) == 0) return line.substr(key.size() + 1);
  return {};
}

std::string first_match(const std::string& text, const std::string& pattern) {
  std::smatch m;
  return std::regex_search(text, m, std::regex(pattern)) ? m[1].str() : std::string();
}

std::string quoted(const fs::path& p) {
  std::string out = "'";
  out += p.string();
  out += '\'';
  return out;
}

struct validator_case {
  const char* tool;     // must be installed
  std::string command;  // runs it on the file
  fs::path file;
};

void PrintTo(const validator_case& c, std::ostream* os) { *os << c.tool; }

class ValidatorAccepts : public testing::TestWithParam<validator_case> {};

TEST_P(ValidatorAccepts, WithoutAnyRemark) {
  const validator_case& c = GetParam();
  if (!have_tool(c.tool)) {
    GTEST_SKIP() << c.tool << " is not installed (scripts/setup.sh installs it)";
  }
  const run_result r = run(c.command + " " + quoted(c.file));
  EXPECT_EQ(r.status, 0) << r.output;
  // desktop-file-validate exits 0 on mere warnings; they still deserve a fix.
  if (std::string(c.tool) == "desktop-file-validate") {
    EXPECT_EQ(r.output, "");
  }
}

INSTANTIATE_TEST_SUITE_P(DesktopFiles, ValidatorAccepts,
                         testing::Values(validator_case{"desktop-file-validate", "desktop-file-validate", desktop_file},
                                         validator_case{"appstreamcli", quoted(metainfo_validator), metainfo_file}),
                         [](const auto& info) { return info.index == 0 ? "DesktopEntry" : "Metainfo"; });

TEST(DesktopFiles, NamesAgreeSoMenusAndStoresFindEachOther) {
  const std::string metainfo = read_text(metainfo_file);
  EXPECT_TRUE(fs::exists(icon_file));
  EXPECT_EQ(desktop_value("Icon"), app_id);
  EXPECT_EQ(desktop_value("TryExec"), "velkora");
  EXPECT_EQ(first_match(metainfo, "<id>([^<]*)</id>"), app_id);
  EXPECT_EQ(first_match(metainfo, R"(<launchable type="desktop-id">([^<]*)<)"), app_id + ".desktop");
  EXPECT_EQ(first_match(metainfo, "<binary>([^<]*)</binary>"), "velkora");
}

TEST(DesktopFiles, EveryLicenceStatementNamesTheSameLicence) {
  EXPECT_EQ(first_match(read_text(metainfo_file), "<project_license>([^<]*)</project_license>"), "MIT");
  EXPECT_EQ(first_match(read_text(dir / "copyright"), "\nLicense: ([^\n]*)"), "MIT");
  EXPECT_EQ(first_match(read_text(dir / ".." / "LICENSE"), "^([^\n]*)"), "MIT License");
}

TEST(DesktopFiles, NewestReleaseIsTheBuiltVersion) {
  const std::string metainfo = read_text(metainfo_file);
  EXPECT_EQ(first_match(metainfo, R"(<release version="([^"]*)\")"), VELKORA_VERSION);
}

// The entry must start the program in the home directory, whatever directory
// the launcher runs in and even when the home path holds a space. A stand-in
// "velkora" on PATH records where it was started.
TEST(DesktopFiles, MenuEntryStartsProgramInHomeDirectory) {
  std::string pattern = (fs::temp_directory_path() / "velkora_desktop_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;
  const fs::path home = root / "my home";
  const fs::path bin = root / "bin";
  const fs::path launcher_dir = root / "elsewhere";
  for (const fs::path& d : {home, bin, launcher_dir}) fs::create_directories(d);
  std::ofstream(bin / "velkora") << "#!/bin/sh\npwd > \"$VELKORA_TEST_OUT\"\n";
  fs::permissions(bin / "velkora", fs::perms::owner_all);

  // The Exec value uses no escapes, so its desktop quoting reads the same in sh.
  const std::string exec = desktop_value("Exec");
  ASSERT_FALSE(exec.empty());
  const run_result r = run("cd " + quoted(launcher_dir) + " && HOME=" + quoted(home) + " PATH=" + quoted(bin) +
                           ":\"$PATH\" VELKORA_TEST_OUT=" + quoted(root / "cwd") + " " + exec);
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(read_text(root / "cwd"), home.string() + "\n");
  fs::remove_all(root);
}

}  // namespace
