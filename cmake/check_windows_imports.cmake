# Fails unless the Windows program EXE imports only DLLs that come with
# Windows (see windows_exe.cmake).
# Usage: cmake -DOBJDUMP=<objdump for the target> -DEXE=<program> -P check_windows_imports.cmake
cmake_minimum_required(VERSION 3.25)

execute_process(COMMAND ${OBJDUMP} -p ${EXE} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "cannot read the imports of ${EXE}")
endif()

set(system_dlls
  kernel32 msvcrt ucrtbase ntdll advapi32 user32 gdi32 comctl32 comdlg32 shell32 shlwapi
  ole32 oleaut32 uxtheme dwmapi imm32 version bcrypt)
string(REGEX MATCHALL "DLL Name: [^\n]+" imports "${dump}")
set(foreign "")
foreach(entry IN LISTS imports)
  string(REGEX REPLACE "^DLL Name: (.+)\\.[dD][lL][lL]$" "\\1" dll "${entry}")
  string(TOLOWER "${dll}" dll)
  if(NOT dll IN_LIST system_dlls AND NOT dll MATCHES "^api-ms-win-")
    list(APPEND foreign "${dll}.dll")
  endif()
endforeach()
if(foreign)
  list(JOIN foreign ", " foreign)
  message(FATAL_ERROR "${EXE} needs DLLs that Windows does not have: ${foreign}")
endif()
