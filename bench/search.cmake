plenna_bench(search SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/search.cpp)
target_include_directories(search PRIVATE ${CMAKE_SOURCE_DIR}/tests)
