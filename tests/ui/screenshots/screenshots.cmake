# `cmake --build <dir> --target screenshots` renders every window and dialog
# to docs/screenshots/*.png on the offscreen platform, then the file dialogs
# again under Xvfb on the X11 platform (Qt draws those itself, so they are
# checked on a real X server). To add pictures, put a shots_<name>.cpp beside
# this file with VELKORA_SHOT blocks (see shots.h) and list it here.
find_package(Qt6 REQUIRED COMPONENTS Widgets)
add_executable(velkora_screenshots
  ${CMAKE_CURRENT_LIST_DIR}/shots.h
  ${CMAKE_CURRENT_LIST_DIR}/shots_main.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shots_edit.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shots_csv.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shots_import.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shots_formats.cpp
  ${CMAKE_CURRENT_LIST_DIR}/shots_find.cpp)
target_link_libraries(velkora_screenshots PRIVATE ui ui_face_internals)
# The import's texts, written once beside its form.
target_include_directories(velkora_screenshots PRIVATE ${PROJECT_SOURCE_DIR}/ui/src)
add_custom_target(screenshots
  COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
          $<TARGET_FILE:velkora_screenshots> ${PROJECT_SOURCE_DIR}/docs/screenshots
  COMMAND xvfb-run -a -s "-screen 0 1024x768x24" ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=xcb
          $<TARGET_FILE:velkora_screenshots> ${PROJECT_SOURCE_DIR}/docs/screenshots
          file_dialog_save file_dialog_open
  DEPENDS velkora_screenshots
  COMMENT "Rendering docs/screenshots/*.png"
  VERBATIM)
