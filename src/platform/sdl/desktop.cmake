# What the rooms with SDL's own window share (the free desktops', Windows'; the browser brings its
# own window, backend, loop and program): the window and its scale, the pads, the backend, the
# error box, the crash line, and the game as a program. Included by those rooms' own files.
set(sdl_dir ${CMAKE_CURRENT_LIST_DIR})
target_sources(brivona_sdl PRIVATE
  ${sdl_dir}/desktop_scale.cpp
  ${sdl_dir}/gamepad.cpp
  ${sdl_dir}/sdl_backend.cpp
  ${sdl_dir}/sdl_error_box.cpp
  ${sdl_dir}/crash_report.cpp
  ${sdl_dir}/file_limit.cpp
  ${sdl_dir}/hangup.cpp
  ${sdl_dir}/pad_mappings_file.cpp
  ${sdl_dir}/sdl_video.cpp
  ${sdl_dir}/session_bus.cpp
  ${sdl_dir}/sdl_window.cpp)

set(src_dir ${PROJECT_SOURCE_DIR}/src)
# The game as a program (game_main.h), for the game's entry and its variants in bench/ and tests/;
# --play shows a recording in SDL's window (play_recording.h).
add_library(brivona_main STATIC ${src_dir}/game_main.cpp ${src_dir}/play_recording.cpp)
target_link_libraries(brivona_main PUBLIC brivona_game brivona_sdl brivona_script)
target_compile_definitions(brivona_main PRIVATE BRIVONA_VERSION="${PROJECT_VERSION}")

add_executable(brivona ${src_dir}/brivona.cpp)
target_link_libraries(brivona PRIVATE brivona_main)
target_compile_definitions(brivona PRIVATE BRIVONA_VERSION="${PROJECT_VERSION}")
