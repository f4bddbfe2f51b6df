# The two files a Windows player downloads, made by `cpack` in the Windows build (tools/windows.sh)
# from one install of three files, brivona.exe, COPYING and README.txt:
#   brivona-VERSION-windows-x64.zip   unpacks into one folder, Brivona/
#   brivona-VERSION-setup-x64.exe     the installer, NSIS, from data/windows/NSIS.template.in
# With SOURCE_DATE_EPOCH set, every installed file carries that time (StagedFileTimes.cmake), so
# that the same build gives the same zip and installer byte for byte.
install(TARGETS brivona RUNTIME DESTINATION .)
# Notepad's line ends.
configure_file(${PROJECT_SOURCE_DIR}/data/windows/README.txt ${CMAKE_BINARY_DIR}/README.txt @ONLY NEWLINE_STYLE CRLF)
install(FILES ${PROJECT_SOURCE_DIR}/COPYING ${CMAKE_BINARY_DIR}/README.txt DESTINATION .)

set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME brivona)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# The publisher Windows shows for the installed program, as the version resource's CompanyName.
set(CPACK_PACKAGE_VENDOR ${PROJECT_NAME})
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_STRIP_FILES OFF) # the Release link strips already
# The per-generator names and folders.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/WindowsPackageNames.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/StagedFileTimes.cmake)
# The installer's script: CPack's NSIS generator takes the NSIS.template.in it finds first here.
list(PREPEND CMAKE_MODULE_PATH ${PROJECT_SOURCE_DIR}/data/windows)
set(CPACK_BRIVONA_PRODUCT ${PROJECT_NAME})
set(CPACK_BRIVONA_ICON ${windows_icon})
include(CPack)
