# Each system opens the book the other wrote (the fixed table of
# store_helper.cpp, Japanese text in CP932, under a CP932 phrase), and the
# two books are byte for byte the same; and each opens the strong book the
# other wrote (any Unicode text under a UTF-8 phrase), whose salt and IV
# are each system's own random bytes.
# Usage: cmake -DLINUX_HELPER=... -DWINDOWS_HELPER=... -DEMULATOR=run|prefix -DWORK=dir -P interchange.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT EXISTS "${LINUX_HELPER}")
  message("no Linux build: ${LINUX_HELPER} is missing")
  return()
endif()
string(REPLACE "|" ";" emulator "${EMULATOR}")

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "${ARGN}: ${failed}")
  endif()
endfunction()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}/linux" "${WORK}/windows" "${WORK}/linux-strong" "${WORK}/windows-strong")
run(${LINUX_HELPER} write "${WORK}/linux")
run(${emulator} ${WINDOWS_HELPER} check "${WORK}/linux")
run(${emulator} ${WINDOWS_HELPER} write "${WORK}/windows")
run(${LINUX_HELPER} check "${WORK}/windows")
run(${CMAKE_COMMAND} -E compare_files "${WORK}/linux/ReZodiz.dat" "${WORK}/windows/ReZodiz.dat")
run(${LINUX_HELPER} write-strong "${WORK}/linux-strong")
run(${emulator} ${WINDOWS_HELPER} check-strong "${WORK}/linux-strong")
run(${emulator} ${WINDOWS_HELPER} write-strong "${WORK}/windows-strong")
run(${LINUX_HELPER} check-strong "${WORK}/windows-strong")
message("both books open on both systems and are the same bytes; both strong books open on both systems")
