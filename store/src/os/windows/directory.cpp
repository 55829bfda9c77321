#include "store/directory.h"

#include <utility>

#include "os/windows/native.h"

namespace velkora {

namespace {

constexpr std::intptr_t none = -1;     // INVALID_HANDLE_VALUE
constexpr std::intptr_t by_name = -2;  // no handle: the current directory at each use

// Real handles are positive; the two marks above are not.
void close_handle(std::intptr_t native) {
  if (native > 0) ::CloseHandle(os::win::handle_of(native));
}

}  // namespace

directory::~directory() { close_handle(native_); }

directory::directory(directory&& other) noexcept
    : native_(std::exchange(other.native_, none)), path_(std::move(other.path_)) {}

directory& directory::operator=(directory&& other) noexcept {
  if (this != &other) {
    close_handle(native_);
    native_ = std::exchange(other.native_, none);
    path_ = std::move(other.path_);
  }
  return *this;
}

// The handle keeps the directory itself (no delete sharing: it cannot be
// renamed or removed while held); files in it are reached by its full path.
directory directory::at(const std::string& path) {
  const std::wstring name = os::win::wide(path);
  if (name.empty()) return {};
  wchar_t full[MAX_PATH * 4];
  const DWORD n = ::GetFullPathNameW(name.c_str(), MAX_PATH * 4, full, nullptr);
  if (n == 0 || n >= MAX_PATH * 4) return {};
  const HANDLE h = ::CreateFileW(full, FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  BY_HANDLE_FILE_INFORMATION st{};
  if (!::GetFileInformationByHandle(h, &st) || !(st.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::CloseHandle(h);
    return {};
  }
  return {os::win::native_of(h), os::win::narrow(full)};
}

directory directory::current() { return at("."); }

directory directory::current_by_name() { return {by_name, ""}; }

bool directory::valid() const { return native_ > 0 || native_ == by_name; }

bool directory::make_current() const {
  if (native_ == by_name) return true;
  return native_ > 0 && ::SetCurrentDirectoryW(os::win::wide(path_).c_str());
}

}  // namespace velkora
