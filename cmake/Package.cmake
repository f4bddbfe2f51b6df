# The Debian package, from the same install rules: `cpack -G DEB` in a build configured by
# tools/package.sh (the distribution's flags, the program in /usr/games).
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
include(CPack)
