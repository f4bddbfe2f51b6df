# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (package mingw-w64). The win32
# threading flavour: nothing here uses C++ threads, and the program needs no winpthread DLL.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(BRIVONA_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRIVONA_MINGW_TRIPLET}-gcc-win32)
set(CMAKE_CXX_COMPILER ${BRIVONA_MINGW_TRIPLET}-g++-win32)
set(CMAKE_RC_COMPILER ${BRIVONA_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${BRIVONA_MINGW_TRIPLET}-gcc-ar-win32 CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${BRIVONA_MINGW_TRIPLET}-gcc-ranlib-win32 CACHE FILEPATH "Ranlib")
# Libraries and packages come from the cross compiler's root and from the prefixes given as
# -DCMAKE_FIND_ROOT_PATH (SDL as tools/windows.sh builds it), never from the build machine's own.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${BRIVONA_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
