# Included from tests/store/CMakeLists.txt in the Windows build only.
velkora_test(store_tests
  SOURCES entry_table_test.cpp pass_key_test.cpp data_file_test.cpp
  LIBS store_test_support)
velkora_test(csv_tests
  SOURCES csv_format_test.cpp csv_parse_test.cpp csv_encoding_test.cpp csv_round_trip_test.cpp
  LIBS store_test_support)
# The Windows guarantees; they start store_helper as a second copy.
velkora_test(store_windows_tests
  SOURCES windows_store_test.cpp windows_support.h
  LIBS store_test_support)
add_dependencies(store_windows_tests store_helper)
