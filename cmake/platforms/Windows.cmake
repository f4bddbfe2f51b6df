# The game for 64-bit Windows, cross-compiled with MinGW-w64 (cmake/toolchains/) by
# tools/windows.sh: one self-contained brivona.exe, SDL 2 linked statically, importing only
# Windows' own DLLs. The pictures and glyphs come rasterised by a native build of the same tree
# (BRIVONA_HOST_RASTERISED_SOURCE): the rasteriser runs on the build machine. Neither the tests,
# the replay tool nor the Debian files are part of this build.
if(NOT BRIVONA_HOST_RASTERISED_SOURCE)
  message(FATAL_ERROR "A Windows build takes the rasterised pictures and glyphs from a native build: set "
                      "BRIVONA_HOST_RASTERISED_SOURCE to its generated/rasterised_assets.cpp (tools/windows.sh does)")
endif()
enable_language(RC)
set(BRIVONA_TESTS OFF)
set(BRIVONA_BENCHMARKS OFF)

# SDL 2 as built from Debian's source package (tools/windows.sh), found through CMAKE_PREFIX_PATH.
set(BRIVONA_WINDOWS_SDL_VERSION 2.26.5)
find_package(SDL2 ${BRIVONA_WINDOWS_SDL_VERSION} EXACT REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2-static)
  message(FATAL_ERROR "SDL2 ${SDL2_VERSION} at ${SDL2_DIR} has no static library: build it with -DSDL_STATIC=ON")
endif()

# The backend's room for Windows (src/platform/sdl/windows/) and SDL linked in.
set(BRIVONA_SDL_ROOM windows)
set(BRIVONA_SDL_LIBRARY SDL2::SDL2-static)

# Every program of this build: no link time in the PE header, so that the same source links to the
# same bytes; and Windows Vista as the oldest system, which the waitable timers the pacing uses
# (CreateWaitableTimerExW) need (MinGW-w64's default header says Windows XP x64).
add_link_options(LINKER:--no-insert-timestamp LINKER:--major-subsystem-version,6 LINKER:--minor-subsystem-version,0
                 LINKER:--major-os-version,6 LINKER:--minor-os-version,0)

add_subdirectory(assets)
add_subdirectory(src)

# The C and C++ runtimes linked in (-static); a GUI program (-mwindows), which opens no console.
target_link_options(brivona PRIVATE -static -mwindows $<$<CONFIG:Release,MinSizeRel>:-s>)

# The program's icon for Explorer and the Start menu, made from the blue car (as the desktop
# icons are, tools/make_icons.py), and its version information.
find_package(Python3 COMPONENTS Interpreter REQUIRED)
set(icons_dir ${CMAKE_BINARY_DIR}/icons)
set(windows_icon ${icons_dir}/brivona.ico)
add_custom_command(
  OUTPUT ${windows_icon}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm
          ${icons_dir}
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/make_ico.py ${windows_icon} ${icons_dir}/16/brivona.png
          ${icons_dir}/32/brivona.png ${icons_dir}/48/brivona.png ${icons_dir}/64/brivona.png
          ${icons_dir}/128/brivona.png ${icons_dir}/256/brivona.png
  DEPENDS ${PROJECT_SOURCE_DIR}/tools/make_icons.py ${PROJECT_SOURCE_DIR}/tools/make_ico.py
          ${PROJECT_SOURCE_DIR}/assets/BomAzul.xpm
  COMMENT "Making the program's icon from the blue car"
  VERBATIM)
set(BRIVONA_WINDOWS_ICON ${windows_icon})
configure_file(${PROJECT_SOURCE_DIR}/src/platform/sdl/windows/brivona.rc.in ${CMAKE_BINARY_DIR}/brivona.rc @ONLY)
target_sources(brivona PRIVATE ${CMAKE_BINARY_DIR}/brivona.rc)
set_source_files_properties(${CMAKE_BINARY_DIR}/brivona.rc PROPERTIES OBJECT_DEPENDS ${windows_icon})
add_custom_target(brivona_windows_icon DEPENDS ${windows_icon})
add_dependencies(brivona brivona_windows_icon)
# Its manifest: per-monitor DPI aware (the room draws at the monitor's whole factor itself).
set(BRIVONA_WINDOWS_MANIFEST ${PROJECT_SOURCE_DIR}/src/platform/sdl/windows/brivona.manifest)
configure_file(${PROJECT_SOURCE_DIR}/src/platform/sdl/windows/manifest.rc.in ${CMAKE_BINARY_DIR}/manifest.rc @ONLY)
set_source_files_properties(${CMAKE_BINARY_DIR}/manifest.rc PROPERTIES OBJECT_DEPENDS ${BRIVONA_WINDOWS_MANIFEST})
target_sources(brivona PRIVATE ${CMAKE_BINARY_DIR}/manifest.rc)

# For the test under Wine only (tests/windows/wine_test.sh), never shipped: the game with one
# refused timer on demand, which brings up the error box.
add_executable(brivona-refused-timer ${PROJECT_SOURCE_DIR}/tests/e2e/refused_timer_game.cpp)
target_include_directories(brivona-refused-timer PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(brivona-refused-timer PRIVATE brivona_main)
target_link_options(brivona-refused-timer PRIVATE -static -mwindows)
target_sources(brivona-refused-timer PRIVATE ${CMAKE_BINARY_DIR}/manifest.rc)
# And what it asks Windows about the game's windows from outside.
add_executable(brivona-wine-probe ${PROJECT_SOURCE_DIR}/tests/windows/wine_probe.cpp)
target_link_libraries(brivona-wine-probe PRIVATE brivona_warnings)
target_link_options(brivona-wine-probe PRIVATE -static)

# The ports' pacing check's traced game (bench/ports/).
include(${PROJECT_SOURCE_DIR}/bench/ports/windows.cmake)

# The zip and the installer (cpack, tools/windows.sh).
include(${PROJECT_SOURCE_DIR}/cmake/WindowsPackage.cmake)
