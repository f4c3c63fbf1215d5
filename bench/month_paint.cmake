plenna_bench(month_paint SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/month_paint.cpp LIBS plenna_widgets)
target_include_directories(month_paint PRIVATE ${CMAKE_SOURCE_DIR}/tests)
