# Included from tests/store/CMakeLists.txt.
velkora_test(csv_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/csv_format_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/csv_parse_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/csv_encoding_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/csv_round_trip_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/csv_file_test.cpp
  LIBS store_test_support)

