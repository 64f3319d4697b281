# The Debian package, built by scripts/package.sh with CPack's DEB generator.
# The licence goes with every install; the Debian copyright file and
# changelog only where a package is made (QB_DEBIAN_PACKAGE).
option(QB_DEBIAN_PACKAGE "Install the files a Debian package needs (copyright, changelog)" OFF)

install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${QB_INSTALL_DOCDIR})

if(QB_DEBIAN_PACKAGE)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${QB_INSTALL_DOCDIR})
  set(debian_changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.Debian.gz)
  add_custom_command(
    OUTPUT ${debian_changelog}
    COMMAND gzip -9n -c ${PROJECT_SOURCE_DIR}/packaging/changelog > ${debian_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog)
  add_custom_target(qb_debian_changelog ALL DEPENDS ${debian_changelog})
  install(FILES ${debian_changelog} DESTINATION ${QB_INSTALL_DOCDIR})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quelbrix)
set(CPACK_PACKAGE_VERSION ${QB_VERSION})
set(CPACK_PACKAGE_VENDOR "Quelbrix")
set(CPACK_PACKAGE_CONTACT "Quelbrix-Entwickler <quelbrix@quelbrix.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "editor for Nassi-Shneiderman diagrams (Struktogramme)")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quelbrix.de/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# What the library scan cannot see: the help's database plugin, Qt's own
# German texts and the fonts with Arial's metrics.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-translations-l10n, fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 Quelbrix draws Nassi-Shneiderman diagrams (structograms) with a German user
 interface. Elements are picked from a tool palette - statement, decision,
 pre-tested, post-tested and endless loop, case, call, exit - and clicked
 into the diagram, which lays itself out. Diagrams are saved as \".STR\"
 files, printed with a title, comment lines and a frame, copied as pictures
 and exported to SVG, PDF and PNG from the command line.
 .
 The package includes example diagrams, a manual page and the program's
 help in German.")
include(CPack)
