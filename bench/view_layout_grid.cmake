plenna_bench(view_layout_grid SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/view_layout_grid.cpp LIBS plenna_widgets)
target_include_directories(view_layout_grid PRIVATE ${CMAKE_SOURCE_DIR}/tests)
