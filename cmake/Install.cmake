# Installing the game (cmake --install build --prefix DIR) and packaging it (cpack -G DEB).
include(GNUInstallDirs)

set(DEADRISE_APP_ID io.github.deadrise.Deadrise)
set(dist ${PROJECT_SOURCE_DIR}/dist)

install(TARGETS deadrise RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${dist}/${DEADRISE_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${dist}/${DEADRISE_APP_ID}.metainfo.xml.in ${CMAKE_BINARY_DIR}/dist/${DEADRISE_APP_ID}.metainfo.xml
               @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/dist/${DEADRISE_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The icons that deadrise-icons draws at build time, under the application's id.
foreach(size ${DEADRISE_ICON_SIZES})
  install(FILES ${CMAKE_BINARY_DIR}/icons/${size}/deadrise.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${DEADRISE_APP_ID}.png)
endforeach()
install(FILES ${CMAKE_BINARY_DIR}/icons/deadrise.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${DEADRISE_APP_ID}.svg)

# The manual page, with the version filled in and compressed as Debian keeps them.
configure_file(${dist}/deadrise.6 ${CMAKE_BINARY_DIR}/dist/deadrise.6 @ONLY)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/dist/deadrise.6.gz
                   COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/dist/deadrise.6
                   DEPENDS ${CMAKE_BINARY_DIR}/dist/deadrise.6 COMMENT "Compressing the manual page")
add_custom_target(deadrise_manual ALL DEPENDS ${CMAKE_BINARY_DIR}/dist/deadrise.6.gz)
install(FILES ${CMAKE_BINARY_DIR}/dist/deadrise.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

# The Debian package. Its Depends come from dpkg-shlibdeps (the libraries the binary links), plus
# what it loads at run time without linking: the OpenGL driver (through libepoxy) and the fonts.
set(CPACK_PACKAGE_NAME deadrise)
set(CPACK_PACKAGE_VENDOR "The Deadrise developers")
set(CPACK_PACKAGE_CONTACT "Deadrise maintainers <maintainers@deadrise.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "top-down survival shooter")
set(CPACK_PACKAGE_DESCRIPTION
    "Deadrise is a single-player, top-down 3D survival shooter: endless days of zombie waves on three maps, \
a boss every fifth day, six auto-firing guns with specials, run upgrades after each won day and permanent \
progress between runs.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libgl1-mesa-dri, fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
include(CPack)
