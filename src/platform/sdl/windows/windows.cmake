# The room for Windows (cmake/platforms/Windows.cmake chooses it): Windows' frame, the taskbar's
# entry, the messages answered before SDL (Alt+Space, a monitor's DPI), SDL's own wait, the
# messages of a program that has no console.
target_sources(brivona_sdl PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/windows_dpi.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_messages.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_taskbar_entry.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_wait.cpp
  ${CMAKE_CURRENT_LIST_DIR}/windows_window_system.cpp)
# Our own main() is the entry: SDL_main is not used.
target_compile_definitions(brivona_sdl PUBLIC SDL_MAIN_HANDLED)
# SDL's own window, the backend and the program, as the other desktops have them.
include(${CMAKE_CURRENT_LIST_DIR}/../desktop.cmake)
