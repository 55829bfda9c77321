# Install layout and the Debian package of the desktop program.
# Included from the top level after app/, so the velkora target exists.
include(GNUInstallDirs)

set(VELKORA_APP_ID io.github.velkora.velkora)
set(VELKORA_PACKAGING_DIR "${PROJECT_SOURCE_DIR}/packaging")

install(TARGETS velkora RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(FILES "${VELKORA_PACKAGING_DIR}/${VELKORA_APP_ID}.desktop"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${VELKORA_PACKAGING_DIR}/${VELKORA_APP_ID}.svg"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
install(FILES "${VELKORA_PACKAGING_DIR}/${VELKORA_APP_ID}.metainfo.xml"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${VELKORA_PACKAGING_DIR}/copyright"
  DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/velkora")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velkora)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Velkora maintainers")
set(CPACK_PACKAGE_CONTACT "Velkora maintainers <maintainers@velkora.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small encrypted password book (Japanese interface)")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Velkora keeps up to 100 entries (target, user ID, password) in one file,
ReZodiz.dat, encrypted with AES-256 under a key derived from a pass phrase.
Started from the desktop menu it keeps that file in the home directory.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Linked libraries (Qt, libstdc++, libc) come from dpkg-shlibdeps with the
# versions the build saw; these are loaded at run time, not linked.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# qt6-translations-l10n: Qt's own dialog and menu texts in Japanese.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)
