# What a Linux desktop looks for to find the app in its menus, software centres and window switcher: the
# program, a .desktop entry, the icon in the hicolor theme and the AppStream metadata, all named by the app id.
include(GNUInstallDirs)
set(plenna_data ${CMAKE_SOURCE_DIR}/data)
set(PLENNA_EXEC plenna)
configure_file(${plenna_data}/app.plenna.Plenna.desktop.in ${CMAKE_BINARY_DIR}/data/${PLENNA_APP_ID}.desktop @ONLY)
configure_file(${plenna_data}/app.plenna.Plenna.metainfo.xml.in
               ${CMAKE_BINARY_DIR}/data/${PLENNA_APP_ID}.metainfo.xml @ONLY)

install(TARGETS plenna RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/data/${PLENNA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_BINARY_DIR}/data/${PLENNA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${plenna_data}/app.plenna.Plenna.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${PLENNA_APP_ID}.svg)

# The installed files as the desktop's own checkers read them.
if(PLENNA_BUILD_TESTS)
    add_test(NAME install_data COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR} ${PLENNA_APP_ID})
endif()
