plenna_bench(sidebar_page SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/sidebar_page.cpp LIBS plenna_widgets)
target_include_directories(sidebar_page PRIVATE ${CMAKE_SOURCE_DIR}/tests)
