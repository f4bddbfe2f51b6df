# The pictures (listed by assets/CMakeLists.txt) decoded and the fonts' glyphs rasterised at build
# time by brivona-rasterise, with SDL_image and SDL_ttf, into one generated source: the game links
# neither library. The tool itself is built in tools/rasterise/.
# A cross build (cmake/platforms/Windows.cmake) cannot run what it compiles: it takes the source a native
# build of the same tree wrote (BRIVONA_HOST_RASTERISED_SOURCE; tools/windows.sh makes it).
if(BRIVONA_HOST_RASTERISED_SOURCE)
  if(NOT EXISTS ${BRIVONA_HOST_RASTERISED_SOURCE})
    message(FATAL_ERROR "BRIVONA_HOST_RASTERISED_SOURCE: no file ${BRIVONA_HOST_RASTERISED_SOURCE}; build the target "
                        "brivona_rasterised in a native build first (tools/windows.sh does)")
  endif()
  set(BRIVONA_RASTERISED_SOURCE ${BRIVONA_HOST_RASTERISED_SOURCE})
  return()
endif()
# Each picture as it is decoded; a drawing at the one size the window shows it.
set(rasterise_args "")
foreach(name file IN ZIP_LISTS BRIVONA_PICTURE_NAMES BRIVONA_PICTURE_FILES)
  if(DEFINED BRIVONA_DRAWING_SIZE_${name})
    list(APPEND rasterise_args --drawing ${name} ${file} ${BRIVONA_DRAWING_SIZE_${name}})
  else()
    list(APPEND rasterise_args --picture ${name} ${file})
  endif()
endforeach()
# The fonts the window writes in.
list(APPEND rasterise_args --font classic 12 plain ${BRIVONA_FONT_CLASSIC} --font classic 12 bold
     ${BRIVONA_FONT_CLASSIC} --font scalable 21 plain ${BRIVONA_FONT_SCALABLE})

set(BRIVONA_RASTERISED_SOURCE ${CMAKE_BINARY_DIR}/generated/rasterised_assets.cpp)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/generated)
add_custom_command(
  OUTPUT ${BRIVONA_RASTERISED_SOURCE}
  COMMAND brivona-rasterise ${BRIVONA_RASTERISED_SOURCE} ${rasterise_args}
  DEPENDS brivona-rasterise ${BRIVONA_PICTURE_FILES} ${BRIVONA_FONT_CLASSIC} ${BRIVONA_FONT_SCALABLE}
  COMMENT "Rasterising the pictures and the fonts' glyphs"
  VERBATIM)
# The generated source alone, for a cross build of the same tree.
add_custom_target(brivona_rasterised DEPENDS ${BRIVONA_RASTERISED_SOURCE})
