# The importer reads the other calendar application's preferences, a property list, with libplist; only
# settings/import sees its headers.
pkg_check_modules(PLIST REQUIRED IMPORTED_TARGET GLOBAL libplist-2.0)
target_link_libraries(plenna_core PRIVATE PkgConfig::PLIST)
