# The store's mirror against the store's own range query. Runs against a private EDS, by hand:
#   scripts' EDS recipe (see docs in eds.md) around build/bench/eds_mirror
plenna_bench(eds_mirror SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/eds_mirror.cpp ${CMAKE_SOURCE_DIR}/tests/support/EdsAdmin.cpp
             LIBS PkgConfig::ECAL PkgConfig::LIBICAL)
target_include_directories(eds_mirror PRIVATE ${CMAKE_SOURCE_DIR}/tests)

# The mirror's range reads, fill and memory without a store: build/bench/eds_mirror_index.
plenna_bench(eds_mirror_index SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/eds_mirror_index.cpp LIBS PkgConfig::LIBICAL)
target_include_directories(eds_mirror_index PRIVATE ${CMAKE_SOURCE_DIR}/tests)
