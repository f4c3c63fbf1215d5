plenna_bench(editor_open SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/editor_open.cpp LIBS plenna_widgets)
target_include_directories(editor_open PRIVATE ${CMAKE_SOURCE_DIR}/tests)
