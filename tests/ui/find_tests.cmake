# Included from tests/ui/CMakeLists.txt: the find field, the grid's keys,
# the status line, the password generator and the lock, driven through the
# real main window and its dialogs.
velkora_ui_test(ui_find_tests
  ${CMAKE_CURRENT_LIST_DIR}/find_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_line_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/generator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/lock_test.cpp)
