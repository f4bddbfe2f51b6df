# The Debian package, from the same install rules: `cpack -G DEB` in any configured build, best
# one configured by tools/package.sh (the distribution's flags). Whatever BRIVONA_INSTALL_BINDIR
# the build has, the package has the program in /usr/games, as its section wants
# (PackageStaging.cmake moves it there in the staged install).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brivona)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Brivona developers")
set(CPACK_PACKAGE_CONTACT "Brivona developers <brivona@brivona.home.arpa>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                                WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "arcade racing game: dodge the traffic for ten laps")
set(CPACK_PACKAGE_DESCRIPTION
    "A small arcade racing game for one player. Your green car dodges the
traffic falling down a seven-lane road, shifts through eight gears and
races ten laps to a trophy; touching another car ends the race. Keys 4 and
6 steer, 8 and 5 shift; the interface is in Portuguese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# On a Wayland desktop that leaves window frames to the program (GNOME's), SDL draws the title bar
# and its close button through libdecor, which needs one of its plugins.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libdecor-0-plugin-1-cairo)
# Then, with SOURCE_DATE_EPOCH set (tools/package.sh sets it), the files' times for the same package
# from the same source.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageStaging.cmake ${CMAKE_CURRENT_LIST_DIR}/StagedFileTimes.cmake)
set(CPACK_BRIVONA_BINDIR ${BRIVONA_INSTALL_BINDIR})
# An override of a tag lintian does not know is an error of its own (alien-tag): the override goes
# in only where lintian reports the tag (Debian 13's lintian does, Debian 12's does not know it).
if(EXISTS /usr/share/lintian/tags/a/appstream-metadata-validation-failed.tag)
  set(CPACK_BRIVONA_LINTIAN_OVERRIDES ${PROJECT_SOURCE_DIR}/data/brivona.lintian-overrides)
endif()
include(CPack)
