# The Windows a Japanese user has: Wine in the Linux locale ja_JP.UTF-8 is a
# Japanese Windows, system code page 932, its message box buttons and common
# dialogs in Japanese. The tests that meet the system's code page or
# language run there as well as under the English Wine of the other tests,
# each program as one Wine run, in prefixes of their own.
# scripts/setup.sh --locale ja_JP.UTF-8 (test.sh) makes the locale; the
# environment is japanese_wine (tests/CMakeLists.txt). The program driven as
# a user and the screenshots are in tests/windows.

# Without the Linux locale Wine would quietly be English.
add_test(NAME JapaneseWine.LocaleIsThere
  COMMAND sh -c "locale -a | grep -qix ja_JP.utf8 || { echo 'no ja_JP.UTF-8 locale (scripts/setup.sh --locale ja_JP.UTF-8 makes it)'; exit 1; }")
set_tests_properties(JapaneseWine.LocaleIsThere PROPERTIES FIXTURES_SETUP japanese_locale)

# The store: CP932 text, conversions and Japanese file names. Of
# store_tests, the suites that handle text; key derivation, the key
# searches and the corruption sweep (minutes under Wine) meet no code page.
set(store_text_suites
  "--gtest_filter=EntryTable.*:ComposeError.*:ShowError.*:Unlock.*:DataFile.*-Unlock.OurBooksOfShortPhrasesOpenWithNoOtherPhrase:Unlock.TheSearchReachesEveryKeyOfEveryConstants")
foreach(run "store_tests|${store_text_suites}" csv_tests store_windows_tests)
  string(REPLACE "|" ";" run "${run}")
  list(POP_FRONT run program)
  add_test(NAME ${program}.ja_JP
    COMMAND ${CMAKE_COMMAND} -E env ${japanese_wine}
            ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${CMAKE_BINARY_DIR}/wine-ja $<TARGET_FILE:${program}> ${run})
  set_tests_properties(${program}.ja_JP PROPERTIES FIXTURES_REQUIRED japanese_locale)
endforeach()

# The face, its boxes and dialogs.
add_test(NAME ui_win32_tests.ja_JP
  COMMAND ${CMAKE_COMMAND} -E env ${japanese_wine}
          ${PROJECT_SOURCE_DIR}/scripts/wine-gui-run.sh ${CMAKE_BINARY_DIR}/wine-gui-ja $<TARGET_FILE:ui_win32_tests>)
set_tests_properties(ui_win32_tests.ja_JP PROPERTIES FIXTURES_REQUIRED japanese_locale)
