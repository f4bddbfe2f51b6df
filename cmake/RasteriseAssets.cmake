# The pictures (listed by assets/CMakeLists.txt) decoded and the fonts' glyphs rasterised at build
# time by brivona-rasterise, with SDL_image and SDL_ttf, into one generated source: the game links
# neither library. The tool itself is built in tools/rasterise/.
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
