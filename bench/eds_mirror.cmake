# The store's mirror against the store's own range query. Runs against a private EDS, by hand:
#   scripts' EDS recipe (see docs in eds.md) around build/bench/eds_mirror
plenna_bench(eds_mirror SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/eds_mirror.cpp LIBS PkgConfig::ECAL)
