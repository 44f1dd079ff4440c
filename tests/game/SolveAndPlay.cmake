# Solves the game of a resource folder with `kestrel-tool solve --script` and plays the script it
# writes on the headless game, which must end on the victory screen.
# -DTOOL=<kestrel-tool> -DKESTREL=<kestrel> -DCONTENT=<resource folder> -DWORK=<an empty folder to make>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${TOOL} solve ${CONTENT} --script ${WORK}/solution.kscript
  RESULT_VARIABLE code OUTPUT_VARIABLE steps ERROR_VARIABLE errors)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "kestrel-tool solve failed (${code}):\n${steps}${errors}")
endif()
file(APPEND ${WORK}/solution.kscript "expect-active VictoryRoot\n")
execute_process(COMMAND ${KESTREL} --headless --content ${CONTENT} --script ${WORK}/solution.kscript
  --screenshot ${WORK}/victory.png WORKING_DIRECTORY ${WORK} RESULT_VARIABLE code ERROR_VARIABLE errors OUTPUT_QUIET)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "the solver's script does not play to the victory (${code}): ${errors}\n${steps}")
endif()
