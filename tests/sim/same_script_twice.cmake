# The same script run twice in one simulator folder gives the same result:
# each run starts from a cold cockpit on a panel-state file of its own, so the
# battery switch the first run turned on is off again at the start of the
# second. With --keep-state the folder's own Gauges/Korvale.ini is used and
# kept: the second such run starts with the battery on, and the same click
# turns it off. Variables: SIM, FOLDER.
file(REMOVE_RECURSE ${FOLDER})
file(MAKE_DIRECTORY ${FOLDER})
set(script ${FOLDER}/battery.scn)
file(WRITE ${script} "open overhead\nclick \"APU\" battery\nrun 1\nexpect token MasterBattery == 1\n")
set(sim_folder ${FOLDER}/sim)
foreach(run 1 2)
  execute_process(COMMAND ${SIM} --quiet --no-sound-pack --folder ${sim_folder} --json ${FOLDER}/run${run}.json ${script}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} of the same script exited ${rc}:\n${out}${err}")
  endif()
  if(NOT out MATCHES "korvale-sim: 1 passed, 0 failed\n$")
    message(FATAL_ERROR "run ${run} should end in its summary line, printed:\n${out}")
  endif()
endforeach()
file(READ ${FOLDER}/run1.json first)
file(READ ${FOLDER}/run2.json second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs of the same script gave different timelines:\n${first}\n----\n${second}")
endif()
if(NOT first MATCHES "\"kind\":\"state\",\"subject\":\"[^\"]*/Gauges/Korvale script.ini\"")
  message(FATAL_ERROR "the timeline does not begin by naming the panel-state file:\n${first}")
endif()
if(EXISTS ${sim_folder}/Gauges/Korvale.ini)
  message(FATAL_ERROR "a run without --keep-state wrote the folder's own panel-state file")
endif()
# --keep-state: the folder's own file, written by the first run, read by the second.
foreach(run 1 2)
  execute_process(COMMAND ${SIM} --no-sound-pack --folder ${sim_folder} --keep-state ${script}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(keep_rc${run} ${rc})
  set(keep_out${run} "${out}")
  set(keep_err${run} "${err}")
endforeach()
if(NOT keep_rc1 EQUAL 0 OR NOT keep_rc2 EQUAL 1 OR NOT keep_err2 MATCHES "battery.scn:4: expected token MasterBattery == 1, found 0")
  message(FATAL_ERROR "--keep-state should carry the battery switch into the next run (exits ${keep_rc1}, ${keep_rc2}):\n${keep_out2}${keep_err2}")
endif()
if(NOT keep_out1 MATCHES "state    [^\n]*/Gauges/Korvale.ini: the panel state comes from the folder's own file")
  message(FATAL_ERROR "with --keep-state the timeline should name the folder's own file:\n${keep_out1}")
endif()
