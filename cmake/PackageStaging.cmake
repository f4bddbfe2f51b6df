# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged install, before the Debian package is made
# from it, so that a package made from any configured build is the same package:
#   - the program goes to /usr/games, as the section games wants (a plain build installs it to
#     bin/, tools/package.sh to games/ already);
#   - lintian's override of the one AppStream finding the metadata keeps on purpose, where the
#     lintian of the machine knows the tag (data/brivona.lintian-overrides).
set(staged ${CPACK_TEMPORARY_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(IS_ABSOLUTE "${CPACK_BRIVONA_BINDIR}")
  set(program ${CPACK_TEMPORARY_DIRECTORY}${CPACK_BRIVONA_BINDIR}/brivona)
else()
  set(program ${staged}/${CPACK_BRIVONA_BINDIR}/brivona)
endif()
set(games ${staged}/games)
if(NOT EXISTS ${program})
  message(FATAL_ERROR "the package: no program at ${program}")
endif()
if(NOT program STREQUAL "${games}/brivona")
  file(MAKE_DIRECTORY ${games})
  file(RENAME ${program} ${games}/brivona)
  get_filename_component(left ${program} DIRECTORY)
  file(GLOB rest ${left}/*)
  if(NOT rest)
    file(REMOVE_RECURSE ${left})
  endif()
endif()
if(CPACK_BRIVONA_LINTIAN_OVERRIDES)
  file(MAKE_DIRECTORY ${staged}/share/lintian/overrides)
  file(COPY_FILE ${CPACK_BRIVONA_LINTIAN_OVERRIDES} ${staged}/share/lintian/overrides/brivona)
endif()
