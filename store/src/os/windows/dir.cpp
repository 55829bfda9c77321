#include "os/dir.h"

#include <vector>

#include "os/windows/native.h"

namespace velkora::os {

namespace {

bool absent_code(DWORD code) { return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND; }

// The full path of what h is open on, as the user would write it.
std::string final_path(HANDLE h) {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = ::GetFinalPathNameByHandleW(h, buf.data(), static_cast<DWORD>(buf.size()),
                                                FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) return {};
    if (n < buf.size()) break;
    buf.resize(n + 1);
  }
  std::string path = win::narrow(buf.data());
  // "\\?\C:\..." is "C:\..."; a share ("\\?\UNC\...") keeps the long form.
  if (path.rfind("\\\\?\\", 0) == 0 && path.size() > 6 && path[5] == ':') path.erase(0, 4);
  return path;
}

}  // namespace

const char separator[] = "\\";

path_parts split_path(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos) return {".", path};
  std::string dir = path.substr(0, slash);
  // "C:" alone would be the current folder of drive C, not its root.
  if (dir.empty() || dir.back() == ':') dir = path.substr(0, slash + 1);
  return {dir, path.substr(slash + 1)};
}

bool remove(const directory& dir, const char* name) { return ::DeleteFileW(win::path_in(dir, name).c_str()); }

// MOVEFILE_WRITE_THROUGH would flush only a move done as copy and delete,
// never a rename within one folder: sync_renamed (os/dir_lock.h) makes it
// durable.
bool rename_over(const directory& dir, const char* from, const char* to) {
  const std::wstring source = win::path_in(dir, from), target = win::path_in(dir, to);
  if (!win::patiently([&] { return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING); }))
    return false;
  win::trace_durable(std::string("move ") + from + " " + to);
  return true;
}

void for_each_name(const directory& dir, const std::function<void(const char*)>& visit) {
  for_each_name(dir.path(), visit);
}

void for_each_name(const std::string& path, const std::function<void(const char*)>& visit) {
  std::string pattern = path;
  if (!pattern.empty() && pattern.back() != '\\' && pattern.back() != '/') pattern += '\\';
  pattern += '*';
  WIN32_FIND_DATAW found{};
  const HANDLE listing = ::FindFirstFileW(win::wide(pattern).c_str(), &found);
  if (listing == INVALID_HANDLE_VALUE) return;
  do visit(win::narrow(found.cFileName).c_str());
  while (::FindNextFileW(listing, &found));
  ::FindClose(listing);
}

bool may_replace(const directory& dir, const char* name) {
  const std::wstring path = win::path_in(dir, name);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return absent_code(::GetLastError());
  constexpr DWORD refused = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE | FILE_ATTRIBUTE_READONLY;
  if (attributes & refused) return false;
  // A cloud file (OneDrive) is a reparse point too, and a plain file.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    const std::optional<file_info> st = info(dir, name, false);
    if (!st || !st->regular) return false;
  }
  // The ACL may still refuse this user: asked by opening it, which changes
  // nothing in it.
  const HANDLE h = win::open_patiently(path, GENERIC_WRITE | DELETE,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return false;
  ::CloseHandle(h);
  return true;
}

std::int64_t now() {
  FILETIME t{};
  ::GetSystemTimePreciseAsFileTime(&t);
  const std::uint64_t ticks = (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  return (static_cast<std::int64_t>(ticks) - 116444736000000000LL) * 100;
}

// A link (or junction) named `name` is followed as CreateFileW follows it,
// to the file at its end; one that leads nowhere gives nothing. Other
// reparse points (a cloud file) are the file itself.
std::optional<resolved> resolve_links(const char* name) {
  const std::wstring path = win::wide(name);
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT) || !win::is_link(path))
    return resolved{split_path(name), false};
  const HANDLE h = win::open_to_ask(path, true);
  if (h == INVALID_HANDLE_VALUE) return std::nullopt;
  const std::string target = final_path(h);
  ::CloseHandle(h);
  if (target.empty()) return std::nullopt;
  return resolved{split_path(target), true};
}

bool same_directory(const directory& dir, const std::string& path) {
  const std::optional<file_info> a = info(dir);
  const HANDLE h = win::open_to_ask(win::wide(path), true);
  if (h == INVALID_HANDLE_VALUE) return false;
  const std::optional<file_info> b = win::info_of(h);
  ::CloseHandle(h);
  return a && b && a->id == b->id;
}

bool path_missing(const std::string& path) {
  return ::GetFileAttributesW(win::wide(path).c_str()) == INVALID_FILE_ATTRIBUTES && absent_code(::GetLastError());
}

std::string settings_folder() {
  wchar_t path[MAX_PATH * 4];
  const DWORD n = ::GetEnvironmentVariableW(L"APPDATA", path, MAX_PATH * 4);
  if (n == 0 || n >= MAX_PATH * 4) return {};
  return win::narrow(path) + "\\Velkora";
}

bool make_folders(const std::string& path) {
  const std::wstring wide = win::wide(path);
  for (std::size_t at = wide.find_first_of(L"\\/", 3);; at = wide.find_first_of(L"\\/", at + 1)) {
    const std::wstring part = wide.substr(0, at);
    ::CreateDirectoryW(part.c_str(), nullptr);  // what exists, or cannot be made, shows below
    if (at == std::wstring::npos) break;
  }
  const DWORD attributes = ::GetFileAttributesW(wide.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// open_to_ask shares everything: the folder held stays free to be renamed
// or removed, and the open handle keeps its file id from being reused.
dir_pin dir_pin::current() {
  const HANDLE h = win::open_to_ask(L".", true);
  if (h == INVALID_HANDLE_VALUE) return {};
  const std::optional<file_info> st = win::info_of(h);
  if (!st) {
    ::CloseHandle(h);
    return {};
  }
  return {reinterpret_cast<std::intptr_t>(h), st->id};
}

void dir_pin::close() {
  if (native_ != -1) ::CloseHandle(reinterpret_cast<HANDLE>(native_));
  native_ = -1;
}

bool dir_pin::is_current() const {
  if (native_ == -1) return false;
  const HANDLE h = win::open_to_ask(L".", true);
  if (h == INVALID_HANDLE_VALUE) return false;
  const std::optional<file_info> st = win::info_of(h);
  ::CloseHandle(h);
  return st && st->id == id_;
}

}  // namespace velkora::os
