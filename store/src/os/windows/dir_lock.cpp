#include "os/dir_lock.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "os/windows/native.h"
#include "store/data_file.h"

namespace velkora {

namespace {

std::function<int(int)> dir_sync_stand_in;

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

// MOVEFILE_WRITE_THROUGH has made the rename durable; there is no separate
// directory flush. The stand-in (-1 for the descriptor) plays a failing one.
bool sync_dir(const dir_lock& dir) {
  if (!dir.syncable() || !dir_sync_stand_in) return true;
  return dir_sync_stand_in(-1) == 0;
}

}  // namespace velkora
