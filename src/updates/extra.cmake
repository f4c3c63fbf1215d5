# The update module reads its feed and notes over HTTP, checks an update's signature with OpenSSL and unpacks it
# with libarchive; the Help menu's release notes ship as a resource.
pkg_check_modules(LIBCRYPTO REQUIRED IMPORTED_TARGET GLOBAL libcrypto)
pkg_check_modules(LIBARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
target_link_libraries(plenna_core PUBLIC Qt6::Network PkgConfig::LIBCRYPTO PkgConfig::LIBARCHIVE)

# The public half of the key that signs updates: the base64 text of a raw 32-byte Ed25519 key. Release builds set
# it; without it no copy of the app can install an update by itself. The private key is never in the tree.
set(PLENNA_UPDATE_PUBLIC_KEY "" CACHE STRING "Base64 of the raw Ed25519 public key that signs updates")
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/updates/UpdateStatement.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             PLENNA_UPDATE_PUBLIC_KEY="${PLENNA_UPDATE_PUBLIC_KEY}")

qt_add_resources(plenna_core "plenna_updates"
    PREFIX "/updates"
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/updates/resources
    FILES ${CMAKE_CURRENT_SOURCE_DIR}/updates/resources/改定履歴.md)

# A self-contained install names itself in app-info.json at its top; an update checks it before replacing.
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/app-info.json CONTENT
     "{\n    \"id\": \"${PLENNA_APP_ID}\",\n    \"name\": \"Plenna\",\n    \"version\": \"${PROJECT_VERSION}\"\n}\n")
install(FILES ${CMAKE_BINARY_DIR}/app-info.json DESTINATION .)
