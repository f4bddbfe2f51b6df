# Compiles the pictures (listed by assets/CMakeLists.txt) and the fonts into one generated source.
set(embed_names ${BRIVONA_PICTURE_NAMES} ClassicSans.ttf ScalableSans.ttf)
set(embed_files ${BRIVONA_PICTURE_FILES} ${BRIVONA_FONT_CLASSIC} ${BRIVONA_FONT_SCALABLE})
# "|" separates the entries: a ";" would split the command line.
string(REPLACE ";" "|" embed_names_arg "${embed_names}")
string(REPLACE ";" "|" embed_files_arg "${embed_files}")
set(BRIVONA_EMBEDDED_SOURCE ${CMAKE_BINARY_DIR}/generated/embedded_assets.cpp)
add_custom_command(
  OUTPUT ${BRIVONA_EMBEDDED_SOURCE}
  COMMAND ${CMAKE_COMMAND} "-DOUTPUT=${BRIVONA_EMBEDDED_SOURCE}" "-DNAMES=${embed_names_arg}" "-DFILES=${embed_files_arg}"
          -P ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
  DEPENDS ${embed_files} ${PROJECT_SOURCE_DIR}/cmake/embed_files.cmake
  COMMENT "Embedding pictures and fonts"
  VERBATIM)
