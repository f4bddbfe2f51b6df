# The browser's part of the backend (src/platform/sdl/web/) and the page: brivona.js and
# brivona.wasm, with index.html, page.js, the manifest, the icons and sw.js beside them in dist/. Included by src/CMakeLists.txt,
# whose brivona_sdl holds what the desktop and the browser share.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
# The game pads are the desktop's (gamepad.h), over SDL's Gamepad API driver.
target_sources(brivona_sdl PRIVATE
  ${CMAKE_CURRENT_SOURCE_DIR}/platform/sdl/gamepad.cpp
  ${web_dir}/canvas_scale.cpp
  ${web_dir}/come_back.cpp
  ${web_dir}/page_clock.cpp
  ${web_dir}/page_failure.cpp
  ${web_dir}/page_input.cpp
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
# The on-screen buttons' entry (page_input.cpp) is called by the page only: kept by name. The page
# reads the recording's text (web_game.cpp) with UTF8ToString.
set(web_link_options -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0 -Wl,--undefined=brivona_type
                     -sEXPORTED_RUNTIME_METHODS=UTF8ToString)
add_library(brivona_web_game STATIC ${PROJECT_SOURCE_DIR}/src/web_game.cpp)
target_link_libraries(brivona_web_game PUBLIC brivona_game brivona_sdl brivona_script)
target_compile_definitions(brivona_web_game PRIVATE BRIVONA_VERSION="${PROJECT_VERSION}")

find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(icons_dir ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${icons_dir}/32/brivona.png ${icons_dir}/64/brivona.png ${icons_dir}/128/brivona.png
         ${icons_dir}/256/brivona.png ${icons_dir}/brivona.svg
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm
          ${icons_dir}
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm
  COMMENT "Making the icons from the blue car"
  VERBATIM)
# One target makes them: both pages use the icons, and a command whose output two targets list
# would run in each of them at once.
add_custom_target(brivona_web_icons DEPENDS ${icons_dir}/32/brivona.png)

# A page in `dir`: the program `target` as brivona.js and brivona.wasm, our index.html and
# page.js, the manifest with the desktop's icons, and the service worker that keeps them offline.
set(page_files index.html page.js manifest.webmanifest favicon.png icon-64.png icon-128.png icon-256.png icon.svg)
function(brivona_web_page target dir entry)
  add_executable(${target} ${entry})
  target_link_libraries(${target} PRIVATE brivona_web_game)
  target_link_options(${target} PRIVATE ${web_link_options})
  set_target_properties(${target} PROPERTIES OUTPUT_NAME brivona SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${dir})
  set(outputs)
  foreach(file IN LISTS page_files)
    list(APPEND outputs ${dir}/${file})
  endforeach()
  add_custom_command(
    OUTPUT ${outputs}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${CMAKE_COMMAND} -E copy ${icons_dir}/32/brivona.png ${dir}/favicon.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons_dir}/64/brivona.png ${dir}/icon-64.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons_dir}/128/brivona.png ${dir}/icon-128.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons_dir}/256/brivona.png ${dir}/icon-256.png
    COMMAND ${CMAKE_COMMAND} -E copy ${icons_dir}/brivona.svg ${dir}/icon.svg
    COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${web_dir}/page.js ${web_dir}/manifest.webmanifest ${dir}
    DEPENDS ${icons_dir}/32/brivona.png ${web_dir}/index.html ${web_dir}/page.js ${web_dir}/manifest.webmanifest
    COMMENT "Writing the page, its script, manifest and icons in ${dir}"
    VERBATIM)
  # The service worker names its cache by the files, brivona.js and brivona.wasm among them: it is
  # written again whenever one of them is.
  string(REPLACE ";" "|" cached "${page_files};brivona.js;brivona.wasm")
  add_custom_command(
    OUTPUT ${dir}/sw.js
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DTEMPLATE=${web_dir}/sw.js.in -DFILES=${cached} -P ${web_dir}/service_worker.cmake
    DEPENDS ${outputs} ${target} ${web_dir}/sw.js.in ${web_dir}/service_worker.cmake
    COMMENT "Writing the service worker of ${dir}"
    VERBATIM)
  add_custom_target(${target}_page ALL DEPENDS ${outputs} ${dir}/sw.js)
  add_dependencies(${target}_page brivona_web_icons)
endfunction()

brivona_web_page(brivona ${BRIVONA_WEB_DIST} ${PROJECT_SOURCE_DIR}/src/brivona_web.cpp)
# The tests' page (tests/web/): the error box through one refused timer on demand, seeded races,
# the race's state read out as a string.
brivona_web_page(brivona-refused-timer ${CMAKE_BINARY_DIR}/refused-timer-page
                 ${PROJECT_SOURCE_DIR}/tests/web/refused_timer_page.cpp)
# The ports' pacing check's page (bench/ports/).
include(${PROJECT_SOURCE_DIR}/bench/ports/web.cmake)
