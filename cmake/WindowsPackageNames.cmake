# Read by cpack for each generator of the Windows build (CPACK_PROJECT_CONFIG_FILE,
# WindowsPackage.cmake): the file names the README gives, and the zip's one folder.
if(CPACK_GENERATOR STREQUAL "ZIP")
  set(CPACK_PACKAGE_FILE_NAME brivona-${CPACK_PACKAGE_VERSION}-windows-x64)
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
  set(CPACK_PACKAGING_INSTALL_PREFIX /${CPACK_BRIVONA_PRODUCT})
elseif(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME brivona-${CPACK_PACKAGE_VERSION}-setup-x64)
endif()
