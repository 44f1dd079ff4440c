# Plays `kestrel --headless --monkey ACTIONS --seed SEED` on the game's content and checks its verdict.
# -DKESTREL=… -DCONTENT=<resource folder> -DACTIONS=… -DSEED=…
# -DEXPECT_MEMORY=<what the figures say of memory across restarts: "flat (the scenes' components", …> (optional)
# -DTWICE=ON: plays the run a second time and expects the same actions (the digest and the counts).
function(play output)
  # The monkey may tap the settings, which are always written: into a folder of its own, empty
  # at each run so that a replay starts from the same settings.
  set(ENV{KESTREL_DATA_DIR} ${CMAKE_CURRENT_BINARY_DIR}/monkey_data_${SEED})
  file(REMOVE_RECURSE $ENV{KESTREL_DATA_DIR})
  execute_process(COMMAND ${KESTREL} --headless --content ${CONTENT} --monkey ${ACTIONS} --seed ${SEED}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  message(STATUS "${out}")
  # A sanitizer report ends the run with an error; one that lets it go on is found by its words.
  foreach(report "runtime error:" "AddressSanitizer" "LeakSanitizer" "ThreadSanitizer" "UndefinedBehaviorSanitizer")
    string(FIND "${errors}" "${report}" at)
    if(NOT at EQUAL -1)
      message(FATAL_ERROR "a sanitizer reported a fault:\n${errors}")
    endif()
  endforeach()
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the monkey failed (${code}):\n${out}\n${errors}")
  endif()
  set(${output} "${out}" PARENT_SCOPE)
endfunction()

function(repeated out result)
  string(REGEX MATCH "monkey: actions: [^\n]*" actions "${out}")
  string(REGEX MATCH "monkey: digest [0-9a-f]+" digest "${out}")
  set(${result} "${actions} ${digest}" PARENT_SCOPE)
endfunction()

play(first)
if(DEFINED EXPECT_MEMORY)
  string(FIND "${first}" "monkey: memory across restarts: ${EXPECT_MEMORY}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the figures do not say that memory across restarts was ${EXPECT_MEMORY}")
  endif()
endif()
if(TWICE)
  play(second)
  repeated("${first}" a)
  repeated("${second}" b)
  if(NOT a STREQUAL b)
    message(FATAL_ERROR "the same seed played different actions:\n${a}\n${b}")
  endif()
endif()
