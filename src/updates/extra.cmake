# The update module reads its feed and notes over HTTP; the Help menu's release notes ship as a resource.
target_link_libraries(plenna_core PUBLIC Qt6::Network)
qt_add_resources(plenna_core "plenna_updates"
    PREFIX "/updates"
    BASE ${CMAKE_CURRENT_SOURCE_DIR}/updates/resources
    FILES ${CMAKE_CURRENT_SOURCE_DIR}/updates/resources/改定履歴.md)
