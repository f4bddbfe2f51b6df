# The free desktops (Linux and the other systems without a file of their own in this folder): the
# backend's room for X11 and Wayland (src/platform/sdl/x11/), over the system's SDL, with the tests,
# the benchmarks, the replay tool and the Debian files.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
# The backend's room and the SDL it links.
set(BRIVONA_SDL_ROOM x11)
set(BRIVONA_SDL_LIBRARY PkgConfig::SDL2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# The build's rasteriser shapes text as SDL_ttf does, with the same two libraries.
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)

# Debian's name for the documentation folder, not the project's capitalised one.
set(CMAKE_INSTALL_DOCDIR share/doc/brivona CACHE PATH "Documentation (DOCDIR)")
include(GNUInstallDirs)
# A package for Debian puts the game in games (tools/package.sh).
set(BRIVONA_INSTALL_BINDIR ${CMAKE_INSTALL_BINDIR} CACHE STRING "Where the game's program is installed")

include(cmake/Fonts.cmake)
add_subdirectory(assets)

add_subdirectory(tools/rasterise)
add_subdirectory(src)
# The headless tools, for the tests and the developers, on the machine that builds.
add_subdirectory(src/replay)
add_subdirectory(data)
include(cmake/Package.cmake)

# Always on, so that the list ctest reads is rewritten at every configure: with the tests turned
# off it lists none (and test.sh fails) instead of the last test build's leftovers.
enable_testing()
include(cmake/OptionalPart.cmake)
brivona_optional_part(BRIVONA_TESTS GTest tests libgtest-dev)
brivona_optional_part(BRIVONA_BENCHMARKS benchmark bench libbenchmark-dev)
if(BRIVONA_FUZZ)
  add_subdirectory(fuzz)
endif()
