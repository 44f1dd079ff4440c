# Plays a script with `kestrel --watch` on a copy of the resource folder, which the script edits.
# The arguments of RunScript.cmake; CONTENT is the folder copied.
set(copy ${WORK}_content)
file(REMOVE_RECURSE ${copy})
file(COPY ${CONTENT}/ DESTINATION ${copy})
set(CONTENT ${copy})
include(${CMAKE_CURRENT_LIST_DIR}/../platform/ui/RunScript.cmake)
