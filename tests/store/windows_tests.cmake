# Included from tests/store/CMakeLists.txt in the Windows build only.
velkora_test(store_tests
  SOURCES entry_table_test.cpp pass_key_test.cpp messages_test.cpp unlock_test.cpp data_file_test.cpp sync_conflicts_test.cpp
          guard_support.h guard_backup_test.cpp fault_support.h fault_corruption_test.cpp
  LIBS store_test_support)
# The strong book on disk, as far as it needs no POSIX.
velkora_test(strong_file_tests SOURCES strong_support.h strong_file_test.cpp LIBS store_test_support)
velkora_test(csv_tests
  SOURCES csv_format_test.cpp csv_parse_test.cpp csv_encoding_test.cpp csv_round_trip_test.cpp
  LIBS store_test_support)
# The Windows guarantees; they start store_helper as a second copy.
velkora_test(store_windows_tests
  SOURCES windows_store_test.cpp windows_support.h
  LIBS store_test_support)
add_dependencies(store_windows_tests store_helper)
# The classification of reparse points by tag is tried on its own (Wine
# makes no cloud files), from the store's Windows layer.
target_include_directories(store_windows_tests PRIVATE ${PROJECT_SOURCE_DIR}/store/src)

# A book written by either system opens on the other, and both write the
# same bytes: the Linux build's store_helper (./test.sh builds it first)
# against this one under Wine. Skipped when there is no Linux build.
string(REPLACE ";" "|" emulator "${CMAKE_CROSSCOMPILING_EMULATOR}")
add_test(NAME StoreInterchange.BooksOpenOnTheOtherSystem
  COMMAND ${CMAKE_COMMAND}
    -DLINUX_HELPER=${VELKORA_LINUX_BUILD_DIR}/tests/store/store_helper
    -DWINDOWS_HELPER=$<TARGET_FILE:store_helper>
    -DEMULATOR=${emulator}
    -DWORK=${CMAKE_CURRENT_BINARY_DIR}/interchange
    -P ${CMAKE_CURRENT_LIST_DIR}/interchange.cmake)
set_tests_properties(StoreInterchange.BooksOpenOnTheOtherSystem PROPERTIES SKIP_REGULAR_EXPRESSION "no Linux build")
