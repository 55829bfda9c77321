// Every DLL loaded after the first instant comes from the system folder
// alone: never from the program's folder, which may be synced or shared,
// nor the current folder or PATH. The imports resolved before any code runs
// are Windows' known DLLs and Common Controls by the manifest
// (cmake/check_windows_imports.cmake keeps them so).
#include <windows.h>

namespace {

// A TLS callback is the first code of the program that runs: the loader calls
// it before the C runtime starts, so before any static initialiser could
// load a DLL.
void NTAPI system_folder_only(PVOID, DWORD reason, PVOID) {
  if (reason != DLL_PROCESS_ATTACH) return;
  // Also for the loads system DLLs make on the program's behalf.
  SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // For a load that asks for the old search order by its flags.
  SetDllDirectoryW(L"");
}

}  // namespace

// The C runtime's TLS callbacks sit in .CRT$XLC and later; the linker sorts
// the sections by name. The store's link option -u keeps this object in
// every program that links the store.
extern "C" __attribute__((section(".CRT$XLB"), used)) const PIMAGE_TLS_CALLBACK velkora_system_folder_only =
    system_folder_only;
