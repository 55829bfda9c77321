# Included from tests/ui/CMakeLists.txt: the CSV export and import commands,
# driven through the menu with a stand-in file dialog.
velkora_ui_test(ui_csv_tests
  ${CMAKE_CURRENT_LIST_DIR}/csv_support.h
  ${CMAKE_CURRENT_LIST_DIR}/csv_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/csv_import_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/import_command_test.cpp)
target_compile_definitions(ui_csv_tests PRIVATE VELKORA_EXPORTS_DIR="${PROJECT_SOURCE_DIR}/tests/store/exports")
