# Runs a command and fails unless it exits with the expected status and its output (standard
# output and error together) matches a regular expression. CTest's own pass expression ignores
# the exit status, so a crash after the matched line would pass.
# cmake -DEXIT=STATUS -DEXPECT=REGEX -P ExpectOutput.cmake -- COMMAND ARGUMENTS…
# Each argument is passed as it is, an empty one too (a list would drop it).
set(command "")
set(after_separator FALSE)
math(EXPR last "${CMAKE_ARGC} - 1")
foreach(i RANGE ${last})
  if(after_separator)
    string(APPEND command " [==[${CMAKE_ARGV${i}}]==]")
  elseif(CMAKE_ARGV${i} STREQUAL "--")
    set(after_separator TRUE)
  endif()
endforeach()
if(command STREQUAL "")
  message(FATAL_ERROR "usage: cmake -DEXIT=STATUS -DEXPECT=REGEX -P ExpectOutput.cmake -- COMMAND…")
endif()
cmake_language(EVAL CODE
  "execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)")
message("${output}")
if(NOT status STREQUAL EXIT)
  message(FATAL_ERROR "exited with ${status}, expected ${EXIT}")
endif()
if(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "the output does not match: ${EXPECT}")
endif()
