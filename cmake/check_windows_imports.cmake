# Fails unless the Windows program EXE imports, at load time, only DLLs that
# Windows takes from the system folder alone: its known DLLs
# (windows_known_dlls.txt) and Common Controls, which the manifest binds to
# the system's side-by-side assembly. Any other DLL Windows would look for
# beside the program first; the program loads such a DLL itself, from the
# system folder (LoadLibraryExW with LOAD_LIBRARY_SEARCH_SYSTEM32).
# Usage: cmake -DOBJDUMP=<objdump for the target> -DEXE=<program> -P check_windows_imports.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the imports of ${EXE}")
endif()

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/windows_known_dlls.txt allowed REGEX "^[^#]")
list(APPEND allowed comctl32)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
set(foreign "")
foreach(entry IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${entry}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST allowed)
    list(APPEND foreign "${dll}.dll")
  endif()
endforeach()
if(foreign)
  list(JOIN foreign ", " foreign)
  message(FATAL_ERROR "${EXE} imports DLLs that Windows would look for beside it first: ${foreign}. "
    "Load them with LoadLibraryExW(..., LOAD_LIBRARY_SEARCH_SYSTEM32) and GetProcAddress "
    "(cmake/windows_known_dlls.txt lists the DLLs a program may import).")
endif()
