# Runs `kestrel-tool check` on folders the game cannot use and compares what it prints.
# -DTOOL=<kestrel-tool> -DWORK=<a scratch folder>
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK}/empty ${WORK}/content/Scenes ${WORK}/content/UI)

function(expect_check folder expected)
  execute_process(COMMAND ${TOOL} check ${folder} TIMEOUT 20
    RESULT_VARIABLE code OUTPUT_VARIABLE printed ERROR_VARIABLE summary)
  if(NOT code EQUAL 1)
    message(FATAL_ERROR "check of ${folder} ended with ${code}, not 1: ${summary}")
  endif()
  if(NOT printed STREQUAL expected)
    message(FATAL_ERROR "check of ${folder} printed:\n${printed}\nexpected:\n${expected}")
  endif()
endfunction()

expect_check(${WORK}/empty
  "${WORK}/empty/Scenes/Main.json:1:1: error: no first scene Scenes/Main: the game starts from this file\n")

# A first scene linked from outside, a pipe, a name with a line break, a key that would retitle
# the terminal (ESC ] 0 ; … BEL), and a note, which is no content.
file(WRITE ${WORK}/outside.json "{\"roots\": []}")
file(CREATE_LINK ${WORK}/outside.json ${WORK}/content/Scenes/Main.json SYMBOLIC)
execute_process(COMMAND mkfifo ${WORK}/content/UI/Pipe.json)
file(WRITE "${WORK}/content/UI/New\nline.json" "{\"name\": \"N\"}")
file(WRITE ${WORK}/content/UI/Key.json "{\"name\": \"K\", \"\\u001b]0;owned\\u0007\": 1}")
file(WRITE ${WORK}/content/Notes.md "notes")
expect_check(${WORK}/content
  "${WORK}/content/Scenes/Main.json:1:1: error: resource path \"Scenes/Main\" leads out of the resource folder through a link
${WORK}/content/UI/Key.json:1:15: error: unknown key \"\\x1b]0;owned\\x07\" of an object; expected \"name\", \"active\", \"rect\", \"components\" or \"children\" (/\\x1b]0;owned\\x07)
${WORK}/content/UI/New\\nline.json:1:1: error: resource path \"UI/New\\nline\" contains a control character
${WORK}/content/UI/Pipe.json:1:1: error: resource path \"UI/Pipe\": UI/Pipe.json is a named pipe (FIFO), not a regular file
")
file(REMOVE_RECURSE ${WORK})
