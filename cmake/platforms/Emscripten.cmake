# The game for the browser (tools/web.sh): the same race, window table and component layer as on
# the desktop, compiled with Emscripten, over SDL 2 compiled from its source (Sdl2FromSource.cmake),
# with the backend's room for the browser (src/platform/sdl/web/). The rasteriser cannot run inside
# the browser's toolchain: a native build of the same tree writes the generated source first
# (BRIVONA_HOST_RASTERISED_SOURCE, as for Windows), and this one compiles it.
if(NOT BRIVONA_HOST_RASTERISED_SOURCE)
  message(FATAL_ERROR "The web build takes the rasterised pictures and glyphs from a native build: set "
                      "BRIVONA_HOST_RASTERISED_SOURCE to its generated/rasterised_assets.cpp (tools/web.sh does)")
endif()
enable_language(C)
set(BRIVONA_TESTS OFF)
set(BRIVONA_BENCHMARKS OFF)
include(${PROJECT_SOURCE_DIR}/cmake/web/Sdl2FromSource.cmake)
set(BRIVONA_SDL_ROOM web)
set(BRIVONA_SDL_LIBRARY brivona_sdl2)
add_subdirectory(assets)
add_subdirectory(src)
