# The Windows build's traced game for the ports' pacing check (bench/ports/README.md), never
# shipped: the game with its loop trace (bench/measure/loop_trace.h), written where
# BRIVONA_LOOP_TRACE says.
set(measure_dir ${PROJECT_SOURCE_DIR}/bench/measure)
add_executable(brivona-traced ${measure_dir}/traced_game.cpp ${measure_dir}/loop_trace.cpp)
target_include_directories(brivona-traced PRIVATE ${measure_dir} ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests/e2e)
target_link_libraries(brivona-traced PRIVATE brivona_main)
target_link_options(brivona-traced PRIVATE -static -mwindows)
