# velkora_self_contained(target): the build of the Windows program `target`
# fails unless it imports only DLLs that come with Windows, so it runs with
# no DLL beside it.
function(velkora_self_contained target)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -DOBJDUMP=${CMAKE_OBJDUMP} -DEXE=$<TARGET_FILE:${target}>
            -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/check_windows_imports.cmake
    VERBATIM)
endfunction()
