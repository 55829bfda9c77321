# Each system opens the book the other wrote (the fixed table of
# store_helper.cpp, Japanese text in CP932, under a CP932 phrase), and the
# two books are byte for byte the same.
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
file(MAKE_DIRECTORY "${WORK}/linux" "${WORK}/windows")
run(${LINUX_HELPER} write "${WORK}/linux")
run(${emulator} ${WINDOWS_HELPER} check "${WORK}/linux")
run(${emulator} ${WINDOWS_HELPER} write "${WORK}/windows")
run(${LINUX_HELPER} check "${WORK}/windows")
run(${CMAKE_COMMAND} -E compare_files "${WORK}/linux/ReZodiz.dat" "${WORK}/windows/ReZodiz.dat")
message("both books open on both systems and are the same bytes")
