# The browser's part of the backend (src/platform/sdl/web/) and the page: brivona.js and
# brivona.wasm, with index.html and the icon beside them in dist/. Included by src/CMakeLists.txt,
# whose brivona_sdl holds what the desktop and the browser share.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(brivona_sdl PRIVATE
  ${web_dir}/come_back.cpp
  ${web_dir}/web_backend.cpp
  ${web_dir}/web_canvas.cpp
  ${web_dir}/web_loop.cpp
  ${web_dir}/web_window_system.cpp)

# Exceptions are caught (a refused timer's PlatformError shows the error box): Emscripten turns
# catching off unless asked.
target_compile_options(brivona_warnings INTERFACE -fexceptions)
target_link_options(brivona_warnings INTERFACE -fexceptions)

set(BRIVONA_WEB_DIST ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the page, brivona.js and brivona.wasm are written")
# Our own page (index.html), not Emscripten's; memory grows with the page's needs.
set(web_link_options -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0)
add_library(brivona_web_game STATIC ${PROJECT_SOURCE_DIR}/src/web_game.cpp)
target_link_libraries(brivona_web_game PUBLIC brivona_game brivona_sdl)

find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(icons_dir ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${icons_dir}/32/brivona.png
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm
          ${icons_dir}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm
  COMMENT "Making the icons from the blue car"
  VERBATIM)

# A page in `dir`: the program `target` as brivona.js and brivona.wasm, our index.html, the icon.
function(brivona_web_page target dir entry)
  add_executable(${target} ${entry})
  target_link_libraries(${target} PRIVATE brivona_web_game)
  target_link_options(${target} PRIVATE ${web_link_options})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME brivona SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${dir})
  add_custom_command(
    OUTPUT ${dir}/index.html ${dir}/favicon.png
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${icons_dir}/32/brivona.png ${dir}/favicon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${dir}/index.html
    DEPENDS ${icons_dir}/32/brivona.png ${web_dir}/index.html
    COMMENT "Writing the page and its icon in ${dir}"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${dir}/index.html ${dir}/favicon.png)
endfunction()

brivona_web_page(brivona ${BRIVONA_WEB_DIST} ${PROJECT_SOURCE_DIR}/src/brivona_web.cpp)
# The tests' page (tests/web/): the error box through one refused timer on demand.
brivona_web_page(brivona-refused-timer ${CMAKE_BINARY_DIR}/refused-timer-page
                 ${PROJECT_SOURCE_DIR}/tests/web/refused_timer_page.cpp)
# The ports' pacing check's page (bench/ports/).
include(${PROJECT_SOURCE_DIR}/bench/ports/web.cmake)
