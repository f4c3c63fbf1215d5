plenna_bench(view_layout SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_layout.cpp)
