// The settings: in the user's profile, never beside the book; defaults for
// anything missing or broken.
#include "store/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "support/temp_dir.h"

namespace velkora {
namespace {

bool same(const program_settings& a, const program_settings& b) { return format_settings(a) == format_settings(b); }

TEST(Settings, EachBrokenLineFallsBackToItsDefaultAlone) {
  const struct {
    const char* text;
    int lock_minutes;
    int length;
    bool symbols;
  } cases[] = {
      {"", 10, 20, true},
      {"lock_minutes=0\npassword_length=32\npassword_symbols=0\n", 0, 32, false},
      {"  lock_minutes = 5 \r\n# lock_minutes=7\nunknown=1\n", 5, 20, true},
      {"lock_minutes=-1\npassword_length=3\npassword_symbols=yes\n", 10, 20, true},
      {"lock_minutes=99999999999999\npassword_length=41\n", 10, 20, true},
      {"lock_minutes=15x\n\x01\x02garbage", 10, 20, true},
  };
  for (const auto& c : cases) {
    const program_settings s = parse_settings(c.text);
    EXPECT_EQ(s.lock_minutes, c.lock_minutes) << c.text;
    EXPECT_EQ(s.recipe.length, c.length) << c.text;
    EXPECT_EQ(s.recipe.symbols, c.symbols) << c.text;
  }
  const program_settings none_chosen =
      parse_settings("password_lower=0\npassword_upper=0\npassword_digits=0\npassword_symbols=0\npassword_length=8\n");
  EXPECT_FALSE(password_alphabet(none_chosen.recipe).empty()) << "a generator with nothing to draw from is broken";
  EXPECT_EQ(none_chosen.recipe.length, 8);
  program_settings changed;
  changed.lock_minutes = 3;
  changed.lock_seconds = 5;
  changed.recipe = {12, true, false, true, false};
  EXPECT_TRUE(same(parse_settings(format_settings(changed)), changed));
}

class settings_files : public ::testing::Test {
 protected:
  settings_files() {
    if (const char* old = ::getenv("XDG_CONFIG_HOME")) old_ = old;
    if (const char* home = ::getenv("HOME")) home_ = home;
    ::setenv("XDG_CONFIG_HOME", (profile.path() / "config").c_str(), 1);
  }
  ~settings_files() override {
    if (old_)
      ::setenv("XDG_CONFIG_HOME", old_->c_str(), 1);
    else
      ::unsetenv("XDG_CONFIG_HOME");
    if (home_) ::setenv("HOME", home_->c_str(), 1);
  }
  test::temp_dir profile;
  test::temp_cwd book_folder;
  std::optional<std::string> old_, home_;
};

TEST_F(settings_files, KeptOwnerOnlyInTheProfileNeverBesideTheBook) {
  EXPECT_TRUE(same(load_settings(), {})) << "no file: the defaults";
  program_settings s;
  s.lock_minutes = 0;
  ASSERT_TRUE(save_settings(s));
  const std::string path = settings_path();
  EXPECT_EQ(path, (profile.path() / "config" / "velkora" / "settings.conf").string());
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((profile.path() / "config" / "velkora").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(std::filesystem::is_empty(book_folder.path())) << "nothing beside the book";
  EXPECT_EQ(load_settings().lock_minutes, 0);

  std::ofstream(path, std::ios::trunc) << std::string(5000, 'x');
  EXPECT_TRUE(same(load_settings(), {})) << "a file too long to be ours";
  ::unsetenv("XDG_CONFIG_HOME");
  ::setenv("HOME", profile.path().c_str(), 1);
  EXPECT_EQ(settings_path(), (profile.path() / ".config" / "velkora" / "settings.conf").string());
}

}  // namespace
}  // namespace velkora
