# Installing and the Debian package.
#
# The program keeps what ships with it beside its executable (kvr.rcc,
# SynAC.txt, kalvero.edo, doc/), so all of it goes into one folder,
# lib/kalvero/, and bin/kalvero links there. That folder is not the user's
# to write: the program then keeps its settings in ~/.config/kalvero/.

set(KALVERO_INSTALL_DIR lib/kalvero)

install(TARGETS kalvero RUNTIME DESTINATION ${KALVERO_INSTALL_DIR})
# The HTML preview, loaded from beside the executable at the first preview.
install(TARGETS kalvero_preview LIBRARY DESTINATION ${KALVERO_INSTALL_DIR})
install(FILES ${KALVERO_PROGRAM_DIR}/kvr.rcc DESTINATION ${KALVERO_INSTALL_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/program/ DESTINATION ${KALVERO_INSTALL_DIR})
install(CODE "
  file(MAKE_DIRECTORY \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
  file(CREATE_LINK ../${KALVERO_INSTALL_DIR}/kalvero
       \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin/kalvero\" SYMBOLIC)
")

install(FILES ${PROJECT_SOURCE_DIR}/resources/desktop/kalvero.desktop
  DESTINATION share/applications)
file(GLOB _icon_sizes RELATIVE ${PROJECT_SOURCE_DIR}/resources/icons/hicolor
  ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/*)
foreach(_size IN LISTS _icon_sizes)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/hicolor/${_size}/apps/kalvero.png
    DESTINATION share/icons/hicolor/${_size}/apps)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalvero)
set(CPACK_PACKAGE_VENDOR "Kalvero")
set(CPACK_PACKAGE_CONTACT "Kalvero <kalvero@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Edytor tekstu i HTML z polskim interfejsem")
set(CPACK_PACKAGE_DESCRIPTION
  "Edytor wielu dokumentów tekstowych i HTML: Windows-1250, ISO 8859-2 i UTF-8, pomoce HTML, narzędzia tekstowe, podgląd szesnastkowy, drukowanie i eksport.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY kalvero)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# The libraries the program links come from dpkg-shlibdeps; what Qt loads at
# run time (the window system plugin, its own translations, the icon theme)
# is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "qt6-qpa-plugins, qt6-translations-l10n, adwaita-icon-theme, hicolor-icon-theme, fonts-dejavu-core")
include(CPack)
