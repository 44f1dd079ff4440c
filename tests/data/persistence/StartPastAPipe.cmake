# Starts the game with persistent saving while a named pipe has the save file's name: it starts
# at once, says so, and leaves the pipe as ZuvUvod.Pfile.damaged. -DKESTREL=… -DCONTENT=… -DWORK=…
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND mkfifo ${WORK}/ZuvUvod.Pfile RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cannot make the named pipe")
endif()
execute_process(COMMAND ${KESTREL} --headless --persistent-save --data-dir ${WORK} --content ${CONTENT}
  TIMEOUT 20 RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the game did not start past the pipe (${code}): ${errors}")
endif()
string(FIND "${errors}" "was moved to ZuvUvod.Pfile.damaged: the save file is a named pipe (FIFO)" said)
if(said EQUAL -1 OR NOT EXISTS ${WORK}/ZuvUvod.Pfile.damaged)
  message(FATAL_ERROR "the pipe was not moved aside with a warning: ${errors}")
endif()
file(REMOVE_RECURSE ${WORK})
