// Whole files as bytes, and what a directory or a file looks like on disk.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace velkora::test {

using bytes = std::vector<std::uint8_t>;

// A whole file; empty when it cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces what the file held, creating it if need be.
inline void write_file(const std::filesystem::path& path, std::string_view content) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline bytes read_bytes(const std::filesystem::path& path) {
  const std::string content = read_file(path);
  return bytes(content.begin(), content.end());
}

inline void write_bytes(const std::filesystem::path& path, const bytes& b) {
  write_file(path, std::string_view(reinterpret_cast<const char*>(b.data()), b.size()));
}

// The names in the current directory.
inline std::set<std::string> dir_listing() {
  std::set<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(".")) names.insert(e.path().filename().string());
  return names;
}

// The backups of the data file in the current directory, by name.
inline std::vector<std::string> backups() {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator("."))
    if (e.path().extension() == ".bak") names.push_back(e.path().filename().string());
  return names;
}

// The permission bits of a file that must exist.
inline mode_t file_mode(const std::string& name) {
  struct stat st {};
  EXPECT_EQ(::stat(name.c_str(), &st), 0) << name;
  return st.st_mode & 0777;
}

}  // namespace velkora::test
