plenna_bench(model_reload SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/model_reload.cpp)
target_include_directories(model_reload PRIVATE ${CMAKE_SOURCE_DIR}/tests)
