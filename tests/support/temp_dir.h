// Fresh directories for tests that touch the disk.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace velkora::test {

// A fresh directory under the system's temporary directory, removed with all
// it holds when the object goes.
class temp_dir {
 public:
  temp_dir() {
#ifdef _WIN32
    // No mkdtemp: a random name, made only if it is new.
    std::random_device random;
    for (int tries = 0; tries < 100 && path_.empty(); ++tries) {
      const auto name = std::filesystem::temp_directory_path() / ("velkora-test-" + std::to_string(random()));
      if (std::filesystem::create_directory(name)) path_ = name;
    }
    if (path_.empty()) throw std::runtime_error("no temporary directory");
#else
    std::string pattern = (std::filesystem::temp_directory_path() / "velkora-test-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
#endif
  }
  ~temp_dir() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  temp_dir(const temp_dir&) = delete;
  temp_dir& operator=(const temp_dir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// A temp_dir made current for the object's life; the old current directory
// comes back before the directory is removed.
class temp_cwd {
 public:
  temp_cwd() : old_(std::filesystem::current_path()) { std::filesystem::current_path(dir_.path()); }
  ~temp_cwd() {
    std::error_code ignored;
    std::filesystem::current_path(old_, ignored);
  }
  temp_cwd(const temp_cwd&) = delete;
  temp_cwd& operator=(const temp_cwd&) = delete;

  const std::filesystem::path& path() const { return dir_.path(); }

 private:
  std::filesystem::path old_;
  temp_dir dir_;
};

}  // namespace velkora::test
