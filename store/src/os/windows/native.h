// What the Windows files of the system layer share: UTF-8 paths as UTF-16
// for the W functions, and handles as the integers the portable types keep.
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>

#include "os/file.h"
#include "store/directory.h"

namespace velkora::os::win {

// UTF-8 to UTF-16; empty for text that is not UTF-8 (no file has that name).
std::wstring wide(const std::string& utf8);
std::string narrow(const wchar_t* utf16);

inline HANDLE handle_of(std::intptr_t native) { return reinterpret_cast<HANDLE>(native); }
inline std::intptr_t native_of(HANDLE h) { return reinterpret_cast<std::intptr_t>(h); }

// name in dir as a path the W functions take: dir's full path and the
// name, or the name alone for the current directory by name.
std::wstring path_in(const directory& dir, const char* name);

// The store's reading of a failed call's GetLastError.
error error_of(DWORD code);

// Identity, kind and time of an open handle. A reparse point counts as
// regular when its tag marks a plain file (reparse.h).
std::optional<file_info> info_of(HANDLE h);

// Whether path, not followed, is a reparse point whose tag stands for
// another file (a link or junction). One whose tag cannot be read counts as
// a link.
bool is_link(const std::wstring& path);

// Opens path with only the right to read its attributes, sharing
// everything: fit for asking what it is, whatever else has it open.
HANDLE open_to_ask(const std::wstring& path, bool follow_links);

// Calls attempt (true on success) again while it fails only because another
// program has the file open for a moment (a scanner, a sync client): a
// sharing or lock violation, or access denied, which a file held without
// delete sharing or about to be deleted gives. Pauses between tries, about
// a second in all; GetLastError is then the last try's.
bool patiently(const std::function<bool()>& attempt);

// CreateFileW of an existing file, patiently.
HANDLE open_patiently(const std::wstring& path, DWORD access, DWORD share, DWORD how);

// Test seam of data_file.h: tells the trace what a durable replace did.
void trace_durable(const std::string& call);

}  // namespace velkora::os::win
