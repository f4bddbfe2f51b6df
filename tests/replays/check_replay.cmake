# Runs one replay script and checks what brivona-replay did with it.
#
#   cmake -DREPLAY=<brivona-replay> -DSCRIPT=<dir/name.replay> -P check_replay.cmake
#
# The expectations live beside the script and in its leading comment lines:
#   dir/name.expected.jsonl   standard output, byte for byte (required; empty when nothing is dumped)
#   # exit: N                 the exit status (0 when not given)
#   # stderr: TEXT            standard error must contain TEXT (may be given more than once);
#                             without this line standard error must be empty
#   # png: FILE               after the run, FILE (relative to the run's working directory, which
#                             starts empty) must be a 290 x 449 PNG
# The script runs twice, named on the command line and on standard input; both runs must meet
# every expectation, except that the stderr texts are looked for in the first run only (the
# second one names the script "<stdin>"). Each run works in a fresh directory under the current
# one: replay-work/name.

cmake_minimum_required(VERSION 3.25)

foreach(variable REPLAY SCRIPT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check_replay.cmake needs -D${variable}=...")
  endif()
endforeach()

get_filename_component(script_dir "${SCRIPT}" DIRECTORY)
get_filename_component(name "${SCRIPT}" NAME_WE)
set(expected_file "${script_dir}/${name}.expected.jsonl")
if(NOT EXISTS "${expected_file}")
  message(FATAL_ERROR "${name}: no expected output ${expected_file}. Write it from the rules of the game "
                      "by hand, not from what the tool prints.")
endif()
file(READ "${expected_file}" expected_output)

# The directives: comment lines before the first command.
set(expected_status 0)
set(stderr_texts)
set(png_files)
file(STRINGS "${SCRIPT}" script_lines)
foreach(line IN LISTS script_lines)
  if(line MATCHES "^[ \t]*$")
    continue()
  endif()
  if(NOT line MATCHES "^[ \t]*#")
    break()
  endif()
  if(line MATCHES "^# exit: ([0-9]+)[ \t\r]*$")
    set(expected_status "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# stderr: (.*[^ \t\r])[ \t\r]*$")
    list(APPEND stderr_texts "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^# png: (.*[^ \t\r])[ \t\r]*$")
    list(APPEND png_files "${CMAKE_MATCH_1}")
  endif()
endforeach()

set(failures "")

# The first line at which two texts differ, for the failure message.
function(first_difference expected actual out_var)
  set(line_number 1)
  while(TRUE)
    string(FIND "${expected}" "\n" expected_end)
    string(FIND "${actual}" "\n" actual_end)
    if(expected_end EQUAL -1)
      set(expected_line "${expected}")
    else()
      string(SUBSTRING "${expected}" 0 ${expected_end} expected_line)
    endif()
    if(actual_end EQUAL -1)
      set(actual_line "${actual}")
    else()
      string(SUBSTRING "${actual}" 0 ${actual_end} actual_line)
    endif()
    if(NOT expected_line STREQUAL actual_line OR NOT expected_end EQUAL actual_end OR expected_end EQUAL -1)
      break()
    endif()
    math(EXPR expected_end "${expected_end} + 1")
    math(EXPR actual_end "${actual_end} + 1")
    string(SUBSTRING "${expected}" ${expected_end} -1 expected)
    string(SUBSTRING "${actual}" ${actual_end} -1 actual)
    math(EXPR line_number "${line_number} + 1")
  endwhile()
  set(${out_var} "first difference at output line ${line_number}:\n  expected: ${expected_line}\n  actual:   ${actual_line}"
      PARENT_SCOPE)
endfunction()

# A PNG whose header says 290 x 449.
function(check_png file out_var)
  set(problem "")
  if(NOT EXISTS "${file}")
    set(problem "was not written")
  else()
    file(READ "${file}" header LIMIT 24 HEX)
    string(SUBSTRING "${header}" 0 16 signature)
    string(LENGTH "${header}" header_length)
    if(header_length LESS 48 OR NOT signature STREQUAL "89504e470d0a1a0a")
      set(problem "is not a PNG")
    else()
      string(SUBSTRING "${header}" 32 8 width)
      string(SUBSTRING "${header}" 40 8 height)
      # 290 = 0x122, 449 = 0x1c1
      if(NOT width STREQUAL "00000122" OR NOT height STREQUAL "000001c1")
        set(problem "is not 290 x 449 (width 0x${width}, height 0x${height})")
      endif()
    endif()
  endif()
  set(${out_var} "${problem}" PARENT_SCOPE)
endfunction()

set(work_dir "${CMAKE_CURRENT_BINARY_DIR}/replay-work/${name}")
foreach(mode file stdin)
  file(REMOVE_RECURSE "${work_dir}")
  file(MAKE_DIRECTORY "${work_dir}")
  if(mode STREQUAL "file")
    execute_process(COMMAND "${REPLAY}" "${SCRIPT}" WORKING_DIRECTORY "${work_dir}" TIMEOUT 120
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  else()
    execute_process(COMMAND "${REPLAY}" INPUT_FILE "${SCRIPT}" WORKING_DIRECTORY "${work_dir}" TIMEOUT 120
                    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  endif()
  file(WRITE "${work_dir}/${name}.actual.jsonl" "${output}")
  file(WRITE "${work_dir}/${name}.actual.stderr" "${errors}")

  if(NOT "${status}" STREQUAL "${expected_status}")
    string(APPEND failures "\n[${mode}] exit status ${status}, expected ${expected_status}; stderr:\n${errors}")
  endif()
  if(NOT output STREQUAL expected_output)
    first_difference("${expected_output}" "${output}" difference)
    string(APPEND failures "\n[${mode}] standard output differs from ${expected_file} "
                           "(all of it is in ${work_dir}/${name}.actual.jsonl); ${difference}")
  endif()
  if(NOT stderr_texts AND NOT errors STREQUAL "")
    string(APPEND failures "\n[${mode}] standard error should be empty; it was:\n${errors}")
  endif()
  if(mode STREQUAL "file")
    foreach(text IN LISTS stderr_texts)
      string(FIND "${errors}" "${text}" found)
      if(found EQUAL -1)
        string(APPEND failures "\n[${mode}] standard error lacks \"${text}\"; it was:\n${errors}")
      endif()
    endforeach()
  endif()
  foreach(png IN LISTS png_files)
    check_png("${work_dir}/${png}" problem)
    if(problem)
      string(APPEND failures "\n[${mode}] the shot ${png} ${problem}")
    endif()
  endforeach()
endforeach()

if(failures)
  message(FATAL_ERROR "replay ${name} failed:${failures}")
endif()
message(STATUS "replay ${name}: output, exit status ${expected_status} and expectations as written")
