// The program's settings: the minutes of idle time before the book locks
// itself and the password generator's choices. Kept in the user's own
// profile, never beside the book, where anyone who may write to a shared
// folder could turn the lock off: $XDG_CONFIG_HOME/velkora/settings.conf
// ($HOME/.config when XDG_CONFIG_HOME is unset or not absolute) on Linux,
// %APPDATA%\Velkora\settings.conf on Windows. Nothing secret is kept. A
// missing or broken file gives the defaults, a broken line the default of
// what it says. Single-threaded.
#pragma once

#include <string>
#include <string_view>

#include "store/password_generator.h"

namespace velkora {

struct program_settings {
  int lock_minutes = 10;  // 0: never after idle time
  // Above 0: the idle time in seconds instead, for a quick check of the
  // lock by hand or by a driven test; 設定 never sets it.
  int lock_seconds = 0;
  password_recipe recipe;
};

inline constexpr int lock_minutes_max = 24 * 60;

// The idle time before the lock, in seconds; 0: never.
inline int lock_idle_seconds(const program_settings& s) {
  return s.lock_seconds > 0 ? s.lock_seconds : s.lock_minutes * 60;
}

// "key=value" lines; '#' starts a comment line. Unknown keys are ignored.
program_settings parse_settings(std::string_view text);
std::string format_settings(const program_settings& settings);

// The settings file's full path; empty when no profile folder is known.
std::string settings_path();

program_settings load_settings();
// Makes the folder (owner-only) when missing and replaces the file whole
// (a new owner-only file renamed over it). False when it could not.
bool save_settings(const program_settings& settings);

}  // namespace velkora
