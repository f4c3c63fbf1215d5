plenna_bench(date_parser SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/date_parser.cpp)
