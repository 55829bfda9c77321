#include "store/settings.h"

#include <charconv>
#include <optional>

#include "os/dir.h"
#include "os/file.h"
#include "store/directory.h"

namespace velkora {
namespace {

constexpr char file_name[] = "settings.conf";
constexpr char temporary_name[] = "settings.conf.new";
constexpr std::size_t file_max = 4096;

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

std::optional<int> number_in(std::string_view value, int low, int high) {
  int n = 0;
  const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), n);
  if (error != std::errc() || end != value.data() + value.size() || n < low || n > high) return std::nullopt;
  return n;
}

void apply(program_settings& s, std::string_view key, std::string_view value) {
  bool* const flags[] = {&s.recipe.lower, &s.recipe.upper, &s.recipe.digits, &s.recipe.symbols};
  const std::string_view flag_keys[] = {"password_lower", "password_upper", "password_digits", "password_symbols"};
  if (key == "lock_minutes") {
    if (const auto n = number_in(value, 0, lock_minutes_max)) s.lock_minutes = *n;
  } else if (key == "lock_seconds") {
    if (const auto n = number_in(value, 0, lock_minutes_max * 60)) s.lock_seconds = *n;
  } else if (key == "password_length") {
    if (const auto n = number_in(value, password_length_min, password_length_max)) s.recipe.length = *n;
  } else {
    for (int i = 0; i < 4; ++i)
      if (key == flag_keys[i])
        if (const auto n = number_in(value, 0, 1)) *flags[i] = *n == 1;
  }
}

}  // namespace

program_settings parse_settings(std::string_view text) {
  program_settings s;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t equals = line.find('=');
    if (line.starts_with('#') || equals == std::string_view::npos) continue;
    apply(s, trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)));
  }
  // A generator with nothing to draw from is no choice anyone made.
  if (password_alphabet(s.recipe).empty()) s.recipe = {s.recipe.length};
  return s;
}

std::string format_settings(const program_settings& s) {
  const auto flag = [](bool on) { return on ? "1" : "0"; };
  const std::string quick = s.lock_seconds > 0 ? "lock_seconds=" + std::to_string(s.lock_seconds) + "\n" : "";
  return std::string("# Velkora settings\n") + "lock_minutes=" + std::to_string(s.lock_minutes) + "\n" + quick +
         "password_length=" + std::to_string(s.recipe.length) + "\n" + "password_lower=" + flag(s.recipe.lower) + "\n" +
         "password_upper=" + flag(s.recipe.upper) + "\n" + "password_digits=" + flag(s.recipe.digits) + "\n" +
         "password_symbols=" + flag(s.recipe.symbols) + "\n";
}

std::string settings_path() {
  const std::string folder = os::settings_folder();
  return folder.empty() ? folder : folder + os::separator + file_name;
}

program_settings load_settings() {
  const std::string folder = os::settings_folder();
  if (folder.empty()) return {};
  const directory dir = directory::at(folder);
  if (!dir.valid()) return {};
  os::file f = os::open_regular(dir, file_name);
  if (!f.valid()) return {};
  std::string text(file_max, '\0');
  const long n = os::read_up_to(f, reinterpret_cast<std::uint8_t*>(text.data()), text.size());
  if (n < 0 || static_cast<std::size_t>(n) == file_max) return {};  // unreadable, or too long to be ours
  text.resize(static_cast<std::size_t>(n));
  return parse_settings(text);
}

bool save_settings(const program_settings& settings) {
  const std::string folder = os::settings_folder();
  if (folder.empty() || !os::make_folders(folder)) return false;
  const directory dir = directory::at(folder);
  if (!dir.valid()) return false;
  os::remove(dir, temporary_name);  // a save killed half-way
  os::file f = os::create_owner_only(dir, temporary_name);
  const std::string text = format_settings(settings);
  bool ok = f.valid() && os::write_all(f, reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  ok = f.valid() && os::sync_and_close(f) && ok;
  if (ok && os::rename_over(dir, temporary_name, file_name)) return true;
  os::remove(dir, temporary_name);
  return false;
}

}  // namespace velkora
