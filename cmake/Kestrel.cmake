# Shared build rules: one static library per layer, tests with CTest labels.

set(KESTREL_WARNINGS -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
option(KESTREL_WARNINGS_AS_ERRORS "Fail the build on a warning (CI)" OFF)
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # In a unit of several files every file but the unit counts as a header, so a class with a member
  # of a file's own (anonymous) type is reported as if a header declared it.
  list(APPEND KESTREL_WARNINGS -Wno-subobject-linkage)
endif()
if(KESTREL_WARNINGS_AS_ERRORS)
  list(APPEND KESTREL_WARNINGS -Werror)
endif()

# kestrel_layer(NAME DEPENDS dep...): a static library of every .cpp under
# src/NAME, public include root src/. A web/ folder's files stand in, in the web build, for the
# files of the same name beside it (a platform's own way of doing the same thing).
function(kestrel_layer NAME)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_CURRENT_SOURCE_DIR}/(.*/)?web/")
  if(EMSCRIPTEN)
    file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/*.cpp)
    foreach(web_source IN LISTS web_sources)
      get_filename_component(file_name ${web_source} NAME)
      list(REMOVE_ITEM sources ${CMAKE_CURRENT_SOURCE_DIR}/${file_name})
    endforeach()
    list(APPEND sources ${web_sources})
    # Their file-private names may repeat those of the files they stand in for.
    set_source_files_properties(${web_sources} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  if(NOT sources)
    # A layer of headers only so far.
    add_library(kestrel_${NAME} INTERFACE)
    target_include_directories(kestrel_${NAME} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(kestrel_${NAME} INTERFACE ${ARG_DEPENDS})
    return()
  endif()
  add_library(kestrel_${NAME} STATIC ${sources})
  target_include_directories(kestrel_${NAME} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_compile_options(kestrel_${NAME} PRIVATE ${KESTREL_WARNINGS})
  target_link_libraries(kestrel_${NAME} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE})
endfunction()

# kestrel_test(NAME LABELS l... SOURCES s... LIBS l...): one GoogleTest
# executable registered with CTest under the given labels.
function(kestrel_test NAME)
  cmake_parse_arguments(ARG "" "TIMEOUT" "LABELS;SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  target_compile_options(${NAME} PRIVATE ${KESTREL_WARNINGS})
  target_include_directories(${NAME} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} kestrel_testkit GTest::gtest GTest::gmock)
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  gtest_discover_tests(${NAME}
    PROPERTIES LABELS "${ARG_LABELS}" TIMEOUT ${ARG_TIMEOUT}
    DISCOVERY_TIMEOUT 60)
endfunction()

# kestrel_output_test(NAME COMMAND cmd… EXIT STATUS EXPECT REGEX [LABELS l…] [WORKING_DIRECTORY d]):
# a test of a command's output that checks its exit status too (tests/ExpectOutput.cmake). A
# command that names an executable target runs that target's file.
function(kestrel_output_test NAME)
  cmake_parse_arguments(ARG "" "EXIT;EXPECT;WORKING_DIRECTORY" "COMMAND;LABELS" ${ARGN})
  list(POP_FRONT ARG_COMMAND program)
  if(TARGET ${program})
    set(program $<TARGET_FILE:${program}>)
  endif()
  if(NOT ARG_WORKING_DIRECTORY)
    set(ARG_WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  add_test(NAME ${NAME}
    COMMAND ${CMAKE_COMMAND} -DEXIT=${ARG_EXIT} -DEXPECT=${ARG_EXPECT} -P ${PROJECT_SOURCE_DIR}/tests/ExpectOutput.cmake
            -- ${program} ${ARG_COMMAND}
    WORKING_DIRECTORY ${ARG_WORKING_DIRECTORY})
  set_tests_properties(${NAME} PROPERTIES LABELS "${ARG_LABELS}")
endfunction()

# kestrel_bench(NAME SOURCES s... LIBS l...): a Google Benchmark executable.
function(kestrel_bench NAME)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${NAME} ${ARG_SOURCES})
  target_link_libraries(${NAME} PRIVATE ${ARG_LIBS} benchmark::benchmark)
endfunction()
