# Included from tests/ui/CMakeLists.txt: entry editing, the pass phrase
# change and the rules for saving, driven through the real dialogs.
velkora_ui_test(ui_edit_tests
  ${CMAKE_CURRENT_LIST_DIR}/edit_support.h
  ${CMAKE_CURRENT_LIST_DIR}/edit_dialogs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_pass_change_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_save_rules_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/edit_exit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_other_build_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strong_book_ui_test.cpp)
# The rule of a field, written once beside the forms.
target_include_directories(ui_edit_tests PRIVATE ${PROJECT_SOURCE_DIR}/ui/src)
