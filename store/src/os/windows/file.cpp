#include "os/file.h"

#include <algorithm>
#include <utility>

#include "os/windows/native.h"
#include "os/windows/reparse.h"
#include "store/data_file.h"

namespace velkora::os {

namespace win {

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n =
      ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

std::string narrow(const wchar_t* utf16) {
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16, -1, out.data(), n, nullptr, nullptr);
  out.pop_back();  // the terminating zero
  return out;
}

std::wstring path_in(const directory& dir, const char* name) {
  if (dir.path().empty()) return wide(name);
  std::string path = dir.path();
  if (path.back() != '\\' && path.back() != '/') path += '\\';
  return wide(path + name);
}

error error_of(DWORD code) {
  switch (code) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return error::exists;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
      return error::absent;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
      return error::denied;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return error::busy;
    default:
      return error::other;
  }
}

namespace {

// The kind of reparse point h is open on, or nothing when its tag cannot
// be read.
std::optional<reparse_kind> reparse_kind_at(HANDLE h) {
  FILE_ATTRIBUTE_TAG_INFO tag{};
  if (!::GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag)) return std::nullopt;
  if (!(tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) return reparse_kind::plain_file;
  return reparse_kind_of(tag.ReparseTag);
}

}  // namespace

std::optional<file_info> info_of(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION st{};
  if (!::GetFileInformationByHandle(h, &st)) return std::nullopt;
  constexpr DWORD not_plain = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE;
  const bool plain_reparse =
      !(st.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || reparse_kind_at(h) == reparse_kind::plain_file;
  // FILETIME counts 100 ns from 1601; 11644473600 s lie between 1601 and 1970.
  const std::uint64_t ticks =
      (static_cast<std::uint64_t>(st.ftLastWriteTime.dwHighDateTime) << 32) | st.ftLastWriteTime.dwLowDateTime;
  file_info out;
  out.id = {st.dwVolumeSerialNumber, (static_cast<std::uint64_t>(st.nFileIndexHigh) << 32) | st.nFileIndexLow};
  out.regular = !(st.dwFileAttributes & not_plain) && plain_reparse && ::GetFileType(h) == FILE_TYPE_DISK;
  out.mine = true;
  out.modified = (static_cast<std::int64_t>(ticks) - 116444736000000000LL) * 100;
  out.size = (static_cast<std::uint64_t>(st.nFileSizeHigh) << 32) | st.nFileSizeLow;
  return out;
}

HANDLE open_to_ask(const std::wstring& path, bool follow_links) {
  if (path.empty()) return INVALID_HANDLE_VALUE;
  const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (follow_links ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
  return ::CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                       nullptr, OPEN_EXISTING, flags, nullptr);
}

bool is_link(const std::wstring& path) {
  const HANDLE h = open_to_ask(path, false);
  if (h == INVALID_HANDLE_VALUE) return true;
  const std::optional<reparse_kind> kind = reparse_kind_at(h);
  ::CloseHandle(h);
  return kind != reparse_kind::plain_file && kind != reparse_kind::not_a_file;
}

namespace {

constexpr DWORD patience_ms = 1000;
constexpr DWORD pause_ms = 50;

bool held_by_another(DWORD code) {
  return code == ERROR_SHARING_VIOLATION || code == ERROR_LOCK_VIOLATION || code == ERROR_ACCESS_DENIED;
}

}  // namespace

bool patiently(const std::function<bool()>& attempt) {
  for (DWORD waited = 0;; waited += pause_ms) {
    if (attempt()) return true;
    if (!held_by_another(::GetLastError()) || waited >= patience_ms) return false;
    ::Sleep(pause_ms);
  }
}

HANDLE open_patiently(const std::wstring& path, DWORD access, DWORD share, DWORD how) {
  HANDLE h = INVALID_HANDLE_VALUE;
  patiently([&] {
    h = ::CreateFileW(path.c_str(), access, share, nullptr, how, FILE_ATTRIBUTE_NORMAL, nullptr);
    return h != INVALID_HANDLE_VALUE;
  });
  return h;
}

}  // namespace win

namespace {

bool new_files_refused = false;

HANDLE h_of(const file& f) { return win::handle_of(f.native()); }

// CreateFileW on name in dir; why tells a failure. An existing file that
// another program holds for a moment is waited for; a new one is not (a
// folder that refuses new files refuses them at once).
file open_in(const directory& dir, const char* name, DWORD access, DWORD share, DWORD how, error* why) {
  const std::wstring path = win::path_in(dir, name);
  HANDLE h = INVALID_HANDLE_VALUE;
  if (!path.empty())
    h = how == CREATE_NEW ? ::CreateFileW(path.c_str(), access, share, nullptr, how, FILE_ATTRIBUTE_NORMAL, nullptr)
                          : win::open_patiently(path, access, share, how);
  if (why)
    *why = h != INVALID_HANDLE_VALUE ? error::none : path.empty() ? error::other : win::error_of(::GetLastError());
  return file(win::native_of(h));
}

}  // namespace

file::~file() {
  if (valid()) ::CloseHandle(h_of(*this));
}

file::file(file&& other) noexcept : native_(std::exchange(other.native_, -1)) {}

file& file::operator=(file&& other) noexcept {
  if (this != &other) {
    if (valid()) ::CloseHandle(h_of(*this));
    native_ = std::exchange(other.native_, -1);
  }
  return *this;
}

bool file::close() {
  const std::intptr_t h = std::exchange(native_, -1);
  return h != -1 && ::CloseHandle(win::handle_of(h));
}

// Sharing read and write: another program may read the book while it is
// read here; a directory fails to open without backup semantics.
file open_regular(const directory& dir, const char* name, error* why) {
  file f = open_in(dir, name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, why);
  if (!f.valid()) return f;
  const std::optional<file_info> st = info(f);
  if (st && st->regular) return f;
  if (why) *why = error::other;
  return {};
}

file open_for_write(const directory& dir, const char* name, error* why) {
  return open_in(dir, name, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING, why);
}

file open_for_rewrite(const directory& dir, const char* name) {
  return open_in(dir, name, GENERIC_READ | GENERIC_WRITE, 0, OPEN_EXISTING, nullptr);
}

// No security descriptor: the file takes the ACL the folder passes on, which
// in the user's own folders lets in only the user, SYSTEM and Administrators.
file create_owner_only(const directory& dir, const char* name, error* why) {
  if (new_files_refused) {
    if (why) *why = error::denied;
    return {};
  }
  return open_in(dir, name, GENERIC_WRITE, 0, CREATE_NEW, why);
}

std::optional<file_info> info(const file& f) { return win::info_of(h_of(f)); }

std::optional<file_info> info(const directory& dir, const char* name, bool follow_links, error* why) {
  const HANDLE h = win::open_to_ask(win::path_in(dir, name), follow_links);
  if (h == INVALID_HANDLE_VALUE) {
    if (why) *why = win::error_of(::GetLastError());
    return std::nullopt;
  }
  if (why) *why = error::none;
  std::optional<file_info> st = win::info_of(h);
  ::CloseHandle(h);
  return st;
}

std::optional<file_info> info(const directory& dir) {
  if (dir.native() > 0) return win::info_of(win::handle_of(dir.native()));
  return info(dir, ".", true);
}

bool restrict_to_owner(file&, const file_info&) { return true; }

bool truncate(file& f, std::uint64_t n) {
  LARGE_INTEGER at{};
  at.QuadPart = static_cast<LONGLONG>(n);
  return ::SetFilePointerEx(h_of(f), at, nullptr, FILE_BEGIN) && ::SetEndOfFile(h_of(f));
}

bool rewind(file& f) { return ::SetFilePointerEx(h_of(f), LARGE_INTEGER{}, nullptr, FILE_BEGIN); }

bool sync(file& f) { return ::FlushFileBuffers(h_of(f)); }

long read_up_to(file& f, std::uint8_t* buf, std::size_t cap) {
  std::size_t done = 0;
  while (done < cap) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(cap - done, 1u << 30));
    DWORD got = 0;
    if (!::ReadFile(h_of(f), buf + done, wanted, &got, nullptr)) return -1;
    done += got;
    if (got < wanted) break;
  }
  return static_cast<long>(done);
}

bool write_all(file& f, const std::uint8_t* bytes, std::size_t n) {
  std::size_t done = 0;
  while (done < n) {
    const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(n - done, 1u << 30));
    DWORD put = 0;
    if (!::WriteFile(h_of(f), bytes + done, wanted, &put, nullptr) || put == 0) return false;
    done += put;
  }
  return true;
}

}  // namespace velkora::os

void velkora::set_new_files_refused(bool refused) { os::new_files_refused = refused; }
