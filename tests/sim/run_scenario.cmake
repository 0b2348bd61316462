# Runs korvale-sim on one scenario in a fresh simulator folder and checks its
# exit code and, when given, that its error output matches EXPECT_ERROR.
# Variables: SIM, SCENARIO, FOLDER, EXPECT_RC, EXPECT_ERROR, EXTRA (a list of
# extra arguments), KEEP_FOLDER (do not clear the folder first).
if(NOT KEEP_FOLDER)
  file(REMOVE_RECURSE ${FOLDER})
endif()
execute_process(COMMAND ${SIM} --quiet --no-sound-pack --folder ${FOLDER} ${EXTRA} ${SCENARIO}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${rc}" STREQUAL "${EXPECT_RC}")
  message(FATAL_ERROR "korvale-sim exited ${rc}, expected ${EXPECT_RC}\nstdout:\n${out}\nstderr:\n${err}")
endif()
if(EXPECT_ERROR)
  if(NOT err MATCHES "${EXPECT_ERROR}")
    message(FATAL_ERROR "korvale-sim's error does not match '${EXPECT_ERROR}':\n${err}")
  endif()
  string(REGEX MATCHALL "\n" lines "${err}")
  list(LENGTH lines count)
  if(count GREATER 1)
    message(FATAL_ERROR "korvale-sim should say what is wrong in one line, said:\n${err}")
  endif()
endif()
message(STATUS "ok: ${err}")
