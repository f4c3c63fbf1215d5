# The mini window's global key is an X11 key grab through xcb.
pkg_check_modules(XCB REQUIRED IMPORTED_TARGET GLOBAL xcb)
target_link_libraries(plenna_widgets PUBLIC PkgConfig::XCB)
