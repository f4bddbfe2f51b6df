# Run by CPack (CPACK_PRE_BUILD_SCRIPTS) on the staged install before a package is made from it:
# with SOURCE_DATE_EPOCH set, every staged file and folder takes that time, which the zip, the
# installer and the Debian package record, instead of the time of the build.
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"$ENV{SOURCE_DATE_EPOCH}\", not a number of seconds")
  endif()
  file(GLOB_RECURSE staged LIST_DIRECTORIES true ${CPACK_TEMPORARY_DIRECTORY}/*)
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} ${CPACK_TEMPORARY_DIRECTORY}
                          ${staged} COMMAND_ERROR_IS_FATAL ANY)
endif()
