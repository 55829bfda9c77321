#include "os/dir_lock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "os/windows/native.h"
#include "store/data_file.h"

namespace velkora {

namespace {

std::function<int(int)> dir_sync_stand_in;
std::function<void(std::string_view)> durable_trace;

// The mutexes this process holds, by handle: a mutex is its owner's again
// at once, but a second lock of one directory must be refused as on POSIX.
std::map<std::intptr_t, std::wstring>& held_here() {
  static std::map<std::intptr_t, std::wstring> names;
  return names;
}

bool held_here(const std::wstring& name) {
  return std::any_of(held_here().begin(), held_here().end(), [&](const auto& held) { return held.second == name; });
}

// One name per directory, whatever path reaches it. Global: copies in other
// sessions (another user logged on at the same time) meet it too.
std::wstring mutex_name(const os::file_id& id) {
  wchar_t name[80];
  std::swprintf(name, 80, L"Global\\velkora-book-%016llx-%016llx", static_cast<unsigned long long>(id.volume),
                static_cast<unsigned long long>(id.index));
  return name;
}

}  // namespace

dir_lock::dir_lock(const char* path) {
  dir_ = directory::at(path);
  if (!dir_.valid()) return;
  held_ = syncable_ = true;
  const std::optional<os::file_info> id = os::info(dir_);
  if (!id) return;  // unlocked, as on a file system without flock
  const std::wstring name = mutex_name(id->id);
  if (held_here(name)) {
    busy_ = true;
    held_ = false;
    return;
  }
  const HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) {
    // Another user's copy made it, with a DACL that keeps us out.
    busy_ = ::GetLastError() == ERROR_ACCESS_DENIED;
    held_ = !busy_;
    return;
  }
  // WAIT_ABANDONED: its holder died; the lock is ours now.
  const DWORD waited = ::WaitForSingleObject(mutex, 0);
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    mutex_ = os::win::native_of(mutex);
    locked_ = true;
    held_here().emplace(mutex_, name);
    return;
  }
  ::CloseHandle(mutex);
  busy_ = waited == WAIT_TIMEOUT;
  held_ = !busy_;
}

dir_lock::~dir_lock() {
  if (!mutex_) return;
  const HANDLE mutex = os::win::handle_of(mutex_);
  held_here().erase(mutex_);
  ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
}

void set_dir_sync_stand_in(std::function<int(int)> stand_in) { dir_sync_stand_in = std::move(stand_in); }

void set_durable_trace(std::function<void(std::string_view)> trace) { durable_trace = std::move(trace); }

void os::win::trace_durable(const std::string& call) {
  if (durable_trace) durable_trace(call);
}

// FlushFileBuffers on the directory itself, through a handle with the one
// right the flush needs, that of adding a file, which a save that made or
// renamed a file in it had. A file system that cannot flush directories
// (FAT, a share) or a folder that will not be opened so counts as done, as
// on POSIX: on NTFS the file's own flush has already written the journal.
// The stand-in (-1 for the descriptor) plays the flush.
bool sync_dir(const dir_lock& dir) {
  if (!dir.syncable()) return true;
  if (dir_sync_stand_in) return dir_sync_stand_in(-1) == 0;
  const HANDLE h = ::CreateFileW(os::win::wide(dir.dir().path()).c_str(), FILE_ADD_FILE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                 FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return true;
  const bool flushed = ::FlushFileBuffers(h);
  const DWORD code = ::GetLastError();
  ::CloseHandle(h);
  if (flushed) os::win::trace_durable("flush folder");
  return flushed || code == ERROR_INVALID_FUNCTION || code == ERROR_NOT_SUPPORTED;
}

// A rename is an entry in NTFS's journal; flushing a file of the volume
// writes the journal to disk up to now, the rename with it. The renamed
// file is flushed for that (its own name and size are in it too), then the
// directory, which FAT needs for its entries.
bool sync_renamed(const dir_lock& dir, const char* name) {
  const std::wstring path = os::win::path_in(dir.dir(), name);
  const HANDLE h = os::win::open_patiently(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           OPEN_EXISTING);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool flushed = ::FlushFileBuffers(h);
  ::CloseHandle(h);
  if (!flushed) return false;
  os::win::trace_durable(std::string("flush ") + name);
  return sync_dir(dir);
}

}  // namespace velkora
