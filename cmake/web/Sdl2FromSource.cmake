# SDL 2 for the browser, compiled from Debian's source of the release the desktop links
# (tools/sdl_source.sh unpacks it; BRIVONA_SDL_SOURCE names the folder). Its own configure takes
# minutes for checks whose answers SDL already ships for this platform (SDL_config_emscripten.h,
# which SDL_config.h picks by itself), so its sources are compiled straight against that header:
# the subsystems that header turns on, and the dummy parts of those it leaves out.
if(NOT BRIVONA_SDL_SOURCE OR NOT EXISTS ${BRIVONA_SDL_SOURCE}/include/SDL_config_emscripten.h)
  message(FATAL_ERROR "BRIVONA_SDL_SOURCE must name SDL 2's source folder (tools/sdl_source.sh DIR prints one); "
                      "it is '${BRIVONA_SDL_SOURCE}'")
endif()
set(sdl ${BRIVONA_SDL_SOURCE}/src)
file(GLOB sdl_sources
  ${sdl}/*.c
  ${sdl}/atomic/*.c
  ${sdl}/audio/*.c ${sdl}/audio/disk/*.c ${sdl}/audio/dummy/*.c ${sdl}/audio/emscripten/*.c
  ${sdl}/cpuinfo/*.c
  ${sdl}/dynapi/*.c
  ${sdl}/events/*.c
  ${sdl}/file/*.c
  ${sdl}/filesystem/emscripten/*.c
  ${sdl}/haptic/*.c ${sdl}/haptic/dummy/*.c
  ${sdl}/hidapi/*.c
  ${sdl}/joystick/*.c ${sdl}/joystick/emscripten/*.c
  ${sdl}/libm/*.c
  ${sdl}/loadso/dlopen/*.c
  ${sdl}/locale/*.c ${sdl}/locale/emscripten/*.c
  ${sdl}/misc/*.c ${sdl}/misc/emscripten/*.c
  ${sdl}/power/*.c ${sdl}/power/emscripten/*.c
  ${sdl}/render/*.c ${sdl}/render/*/*.c
  ${sdl}/sensor/*.c ${sdl}/sensor/dummy/*.c
  ${sdl}/stdlib/*.c
  ${sdl}/thread/*.c ${sdl}/thread/generic/*.c
  ${sdl}/timer/*.c ${sdl}/timer/unix/*.c
  ${sdl}/video/*.c ${sdl}/video/emscripten/*.c ${sdl}/video/yuv2rgb/*.c)
add_library(brivona_sdl2 STATIC ${sdl_sources})
target_include_directories(brivona_sdl2 SYSTEM PUBLIC ${BRIVONA_SDL_SOURCE}/include)
target_include_directories(brivona_sdl2 PRIVATE ${sdl})
# SDL's own code, not ours: its warnings are SDL's business.
target_compile_options(brivona_sdl2 PRIVATE -w)
set_target_properties(brivona_sdl2 PROPERTIES C_STANDARD 99 C_EXTENSIONS ON)
