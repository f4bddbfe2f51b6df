# The browser's traced page for the ports' pacing check (bench/ports/README.md), beside the game's
# own page: the same game with its loop trace, which the check reads out of the page's memory.
set(ports_dir ${PROJECT_SOURCE_DIR}/bench/ports)
brivona_web_page(brivona-traced ${CMAKE_BINARY_DIR}/traced-page ${ports_dir}/traced_page.cpp)
target_sources(brivona-traced PRIVATE ${PROJECT_SOURCE_DIR}/bench/measure/loop_trace.cpp)
target_include_directories(brivona-traced PRIVATE ${PROJECT_SOURCE_DIR}/bench/measure ${PROJECT_SOURCE_DIR}/src)
# The last list of runtime methods is the one that counts: the page's own (UTF8ToString) and FS.
target_link_options(brivona-traced PRIVATE -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString -sFORCE_FILESYSTEM=1)
