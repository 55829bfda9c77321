// A profile of the test's own for the settings file: XDG_CONFIG_HOME points
// into the given folder while it lives.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace velkora::test {

class own_profile {
 public:
  explicit own_profile(const std::filesystem::path& folder) {
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) old_ = old;
    ::setenv("XDG_CONFIG_HOME", (folder / "profile").c_str(), 1);
  }
  ~own_profile() {
    if (old_)
      ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
  }
  own_profile(const own_profile&) = delete;
  own_profile& operator=(const own_profile&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace velkora::test
