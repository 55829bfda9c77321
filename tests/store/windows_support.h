// What the Windows store tests need of Windows itself: files held open the
// way other programs hold them, and a second copy of the store in a process
// of its own (store_helper.exe beside the test).
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

namespace velkora::test {

// A file held open as another program would, with the sharing given
// (0: nobody else may open it).
class held_file {
 public:
  held_file(const std::wstring& path, DWORD share)
      : h_(::CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr)) {
    EXPECT_NE(h_, INVALID_HANDLE_VALUE);
  }
  ~held_file() { release(); }
  held_file(const held_file&) = delete;
  held_file& operator=(const held_file&) = delete;
  void release() {
    if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    h_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE h_;
};

// store_helper.exe (tests/store/store_helper.cpp) run with args in the
// current directory; ended and closed with the object.
class helper_process {
 public:
  explicit helper_process(const std::wstring& args) {
    wchar_t self[MAX_PATH];
    ::GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::filesystem::path exe = std::filesystem::path(self).parent_path() / "store_helper.exe";
    std::wstring command = L"\"" + exe.wstring() + L"\" " + args;
    STARTUPINFOW start{};
    start.cb = sizeof start;
    started_ =
        ::CreateProcessW(exe.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &start, &info_);
    EXPECT_TRUE(started_) << "cannot start " << exe.string();
  }
  ~helper_process() {
    if (!started_) return;
    if (::WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) ::TerminateProcess(info_.hProcess, 9);
    ::CloseHandle(info_.hThread);
    ::CloseHandle(info_.hProcess);
  }
  helper_process(const helper_process&) = delete;
  helper_process& operator=(const helper_process&) = delete;

  // Its exit code once it ends (at most a minute); -1 when it does not.
  int exit_code() {
    DWORD code = 0;
    if (!started_ || ::WaitForSingleObject(info_.hProcess, 60000) != WAIT_OBJECT_0 ||
        !::GetExitCodeProcess(info_.hProcess, &code))
      return -1;
    return static_cast<int>(code);
  }
  // Ends it as a crash would, and waits for that.
  void kill() {
    ::TerminateProcess(info_.hProcess, 9);
    ::WaitForSingleObject(info_.hProcess, 60000);
  }

 private:
  PROCESS_INFORMATION info_{};
  bool started_ = false;
};

// Waits (at most a minute) until name exists in the current directory.
inline bool appears(const char* name) {
  for (int i = 0; i < 6000; ++i) {
    if (std::filesystem::exists(name)) return true;
    ::Sleep(10);
  }
  return false;
}

}  // namespace velkora::test
