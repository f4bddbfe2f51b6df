# SDL's Wayland driver: what the game adds beside it (a lost compositor told as such).
target_sources(brivona_sdl PRIVATE ${CMAKE_CURRENT_LIST_DIR}/wayland_connection.cpp)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
target_link_libraries(brivona_sdl PUBLIC PkgConfig::WAYLAND_CLIENT)
