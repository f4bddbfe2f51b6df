# The free desktops' room of the backend: X11 through Xlib beside SDL's X11 driver, and the
# POSIX wait that serves SDL's Wayland driver as well.
target_sources(brivona_sdl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/pad_presence.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scheduler_slice.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_caption_check.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_connection.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_drag_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_foreign_errors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_frame_extents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_guarded_properties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_input_budget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_keymap.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_keys.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_properties.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_screen.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_shm_presenter.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_structure_budget.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_taskbar_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_wait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/x11_window_system.cpp)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext)
target_link_libraries(brivona_sdl PUBLIC PkgConfig::X11)
# What SDL's Wayland driver needs beside it, which this room calls.
include(${CMAKE_CURRENT_LIST_DIR}/../wayland/wayland.cmake)
# SDL's own window, the backend and the program, as the other desktops have them.
include(${CMAKE_CURRENT_LIST_DIR}/../desktop.cmake)
