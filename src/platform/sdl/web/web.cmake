# The browser's part of the backend (src/platform/sdl/web/) and the page: brivona.js and
# brivona.wasm, with index.html and the icon beside them in dist/. Included by src/CMakeLists.txt,
# whose brivona_sdl holds what the desktop and the browser share.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(brivona_sdl PRIVATE
  ${web_dir}/web_backend.cpp
  ${web_dir}/web_canvas.cpp
  ${web_dir}/web_loop.cpp
  ${web_dir}/web_window_system.cpp)

# Exceptions are caught (a refused timer's PlatformError shows the error box): Emscripten turns
# catching off unless asked.
target_compile_options(brivona_warnings INTERFACE -fexceptions)
target_link_options(brivona_warnings INTERFACE -fexceptions)

set(BRIVONA_WEB_DIST ${CMAKE_BINARY_DIR}/dist CACHE PATH "Where the page, brivona.js and brivona.wasm are written")
add_executable(brivona ${PROJECT_SOURCE_DIR}/src/brivona_web.cpp)
target_link_libraries(brivona PRIVATE brivona_game brivona_sdl)
set_target_properties(brivona PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${BRIVONA_WEB_DIST})
# Our own page (index.html), not Emscripten's; memory grows with the page's needs; the page's
# stderr goes to the console's error output.
target_link_options(brivona PRIVATE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=0)

find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(icons_dir ${CMAKE_BINARY_DIR}/icons)
add_custom_command(
  OUTPUT ${BRIVONA_WEB_DIST}/index.html ${BRIVONA_WEB_DIST}/favicon.png
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm
          ${icons_dir}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRIVONA_WEB_DIST}
  COMMAND ${CMAKE_COMMAND} -E copy ${icons_dir}/32/brivona.png ${BRIVONA_WEB_DIST}/favicon.png
  COMMAND ${CMAKE_COMMAND} -E copy ${web_dir}/index.html ${BRIVONA_WEB_DIST}/index.html
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm ${web_dir}/index.html
  COMMENT "Writing the page and its icon"
  VERBATIM)
add_custom_target(brivona_page ALL DEPENDS ${BRIVONA_WEB_DIST}/index.html ${BRIVONA_WEB_DIST}/favicon.png)
