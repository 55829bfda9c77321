# velkora_self_contained(target): the build of the Windows program `target`
# fails unless every DLL it imports comes with Windows and is taken from the
# system folder alone (check_windows_imports.cmake): it runs with no DLL
# beside it, and none put beside it is loaded at its start.
function(velkora_self_contained target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:${target}>
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_windows_imports.cmake
    VERBATIM)
endfunction()
