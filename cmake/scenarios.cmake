# Scenario tests of the substitute simulator.
#
# - Every data/scenarios/*.scn runs through korvale-sim against the real
#   module, each in a fresh temporary simulator folder.
# - tests/sim/*.scn run against a tiny fixture gauge module of their own
#   (tests/sim/fixture_module.cpp), so the simulator is tested apart from the
#   cockpit's gauges; names ending in _refused.scn must be refused with their
#   line number.

add_library(korvale_fixture_module SHARED ${PROJECT_SOURCE_DIR}/tests/sim/fixture_module.cpp)
target_include_directories(korvale_fixture_module PRIVATE ${PROJECT_SOURCE_DIR}/src)
target_compile_definitions(korvale_fixture_module PRIVATE KORVALE_FIXTURE_MODULE)
set_target_properties(korvale_fixture_module PROPERTIES OUTPUT_NAME "Fixture" PREFIX "" SUFFIX ".gau"
  CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON)

add_dependencies(korvale_tests korvale_fixture_module korvale-sim)
target_compile_definitions(korvale_tests PRIVATE
  KORVALE_FIXTURE_MODULE_PATH="$<TARGET_FILE:korvale_fixture_module>"
  KORVALE_FIXTURE_PANEL="${PROJECT_SOURCE_DIR}/tests/sim/fixture_panel.cfg"
  KORVALE_FIXTURE_WORLD="${PROJECT_SOURCE_DIR}/tests/sim/fixture_world.txt")

set(KORVALE_SCENARIO_RUNNER ${PROJECT_SOURCE_DIR}/tests/sim/run_scenario.cmake)
set(KORVALE_SCENARIO_FOLDERS ${CMAKE_BINARY_DIR}/scenario-folders)

file(GLOB KORVALE_SHIPPED_SCENARIOS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/scenarios/*.scn)
foreach(scn ${KORVALE_SHIPPED_SCENARIOS})
  get_filename_component(name ${scn} NAME_WE)
  add_test(NAME scenario.${name}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> -DSCENARIO=${scn}
      -DFOLDER=${KORVALE_SCENARIO_FOLDERS}/${name} -DEXPECT_RC=0
      -P ${KORVALE_SCENARIO_RUNNER})
endforeach()

file(GLOB KORVALE_FIXTURE_SCENARIOS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/tests/sim/*.scn)
foreach(scn ${KORVALE_FIXTURE_SCENARIOS})
  get_filename_component(name ${scn} NAME_WE)
  set(expect_rc 0)
  set(expect_error "")
  if(name MATCHES "_refused$")
    # The script's first line says which line must be named: "# refused at line N".
    file(STRINGS ${scn} first_line LIMIT_COUNT 1)
    string(REGEX MATCH "line ([0-9]+)" _ "${first_line}")
    set(expect_rc 2)
    set(expect_error "${name}.scn:${CMAKE_MATCH_1}: ")
  elseif(name MATCHES "_fails$")
    file(STRINGS ${scn} first_line LIMIT_COUNT 1)
    string(REGEX MATCH "line ([0-9]+)" _ "${first_line}")
    set(expect_rc 1)
    set(expect_error "${name}.scn:${CMAKE_MATCH_1}: expected")
  endif()
  add_test(NAME sim_fixture.${name}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> -DSCENARIO=${scn}
      -DFOLDER=${KORVALE_SCENARIO_FOLDERS}/fixture-${name} -DEXPECT_RC=${expect_rc}
      "-DEXPECT_ERROR=${expect_error}"
      "-DEXTRA=--module;$<TARGET_FILE:korvale_fixture_module>;--panel;${PROJECT_SOURCE_DIR}/tests/sim/fixture_panel.cfg;--world;${PROJECT_SOURCE_DIR}/tests/sim/fixture_world.txt"
      -P ${KORVALE_SCENARIO_RUNNER})
endforeach()

# Bad input on the command line: one clear line and a non-zero exit.
add_test(NAME sim_cli.missing_module
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> -DSCENARIO=${PROJECT_SOURCE_DIR}/data/scenarios/demo.scn
    -DFOLDER=${KORVALE_SCENARIO_FOLDERS}/cli-missing -DEXPECT_RC=2 "-DEXPECT_ERROR=gauge module .*does not exist"
    "-DEXTRA=--module;${CMAKE_BINARY_DIR}/no-such-module.gau" -P ${KORVALE_SCENARIO_RUNNER})
add_test(NAME sim_cli.unloadable_module
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> -DSCENARIO=${PROJECT_SOURCE_DIR}/data/scenarios/demo.scn
    -DFOLDER=${KORVALE_SCENARIO_FOLDERS}/cli-unloadable -DEXPECT_RC=2 "-DEXPECT_ERROR=cannot load the gauge module"
    "-DEXTRA=--module;${PROJECT_SOURCE_DIR}/data/panel.cfg" -P ${KORVALE_SCENARIO_RUNNER})
add_test(NAME sim_cli.unwritable_folder
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> -DSCENARIO=${PROJECT_SOURCE_DIR}/data/scenarios/demo.scn
    -DFOLDER=${PROJECT_SOURCE_DIR}/data/panel.cfg/folder -DKEEP_FOLDER=1 -DEXPECT_RC=2
    "-DEXPECT_ERROR=cannot create the simulator folder" -P ${KORVALE_SCENARIO_RUNNER})
# The demo (no script named) records the cockpit audio in the simulator folder
# and says where at the end.
add_test(NAME sim_cli.demo_records
  COMMAND korvale-sim --no-sound-pack --folder ${KORVALE_SCENARIO_FOLDERS}/cli-demo)
set_tests_properties(sim_cli.demo_records PROPERTIES PASS_REGULAR_EXPRESSION
  "cockpit audio recorded in [^\n]*/cli-demo/Recordings/demo\\.flac \\([1-9][0-9]+ s, [0-9]+ s of it audible\\)\nkorvale-sim: [0-9]+ sounds played: [^\n]+\nkorvale-sim: scenario finished, every expectation held")
add_test(NAME sim_cli.demo_keeps_panel_state
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> -DFOLDER=${KORVALE_SCENARIO_FOLDERS}/cli-demo-state
    -P ${PROJECT_SOURCE_DIR}/tests/sim/demo_keeps_panel_state.cmake)
# The same script gives the same result on every run in the same folder.
add_test(NAME sim_cli.same_script_twice
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> -DFOLDER=${KORVALE_SCENARIO_FOLDERS}/cli-same-twice
    -P ${PROJECT_SOURCE_DIR}/tests/sim/same_script_twice.cmake)
# The reports a CI reads: JUnit XML and the JSON timeline, parsed.
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND)
  add_test(NAME sim_cli.ci_reports
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tests/sim/check_reports.py $<TARGET_FILE:korvale-sim>
      ${KORVALE_SCENARIO_FOLDERS}/cli-reports --module $<TARGET_FILE:korvale_fixture_module>
      --panel ${PROJECT_SOURCE_DIR}/tests/sim/fixture_panel.cfg --world ${PROJECT_SOURCE_DIR}/tests/sim/fixture_world.txt)
endif()
# Options refused before anything runs, each with one line on standard error.
set(KORVALE_CLI_RUNNER ${PROJECT_SOURCE_DIR}/tests/sim/run_cli.cmake)
set(korvale_fixture_args --module $<TARGET_FILE:korvale_fixture_module> --panel
  ${PROJECT_SOURCE_DIR}/tests/sim/fixture_panel.cfg --no-sound-pack --quiet)
set(korvale_cli_folder ${KORVALE_SCENARIO_FOLDERS}/cli-options)
set(korvale_cli_script ${PROJECT_SOURCE_DIR}/tests/sim/fixture_click.scn)
foreach(case
    "record_missing_folder|--record: the folder .*/no-such-folder does not exist|--folder;${korvale_cli_folder};--record;${korvale_cli_folder}/no-such-folder/a.flac;${korvale_cli_script}"
    "record_into_a_file|--record: the folder .*fixture_panel.cfg does not exist|--folder;${korvale_cli_folder};--record;${PROJECT_SOURCE_DIR}/tests/sim/fixture_panel.cfg/a.wav;${korvale_cli_script}"
    "start_no_such_date|--start: the date 2026-02-31 does not exist|--folder;${korvale_cli_folder};--start;2026-02-31T10:00;${korvale_cli_script}"
    "start_no_such_time|--start: the time of day 25:00 does not exist|--folder;${korvale_cli_folder};--start;2026-06-15T25:00;${korvale_cli_script}"
    "frames_per_tick_range|--frames-per-tick|--folder;${korvale_cli_folder};--frames-per-tick;0;${korvale_cli_script}"
    "empty_scripts_folder|the folder .*/tests/sim/files holds no scenario scripts|--folder;${korvale_cli_folder};${PROJECT_SOURCE_DIR}/tests/sim/files"
    "json_missing_folder|--json: the folder .*/no-such-folder does not exist|--folder;${korvale_cli_folder};--json;${korvale_cli_folder}/no-such-folder/t.json;${korvale_cli_script}"
    "junit_missing_folder|--junit: the folder .*/no-such-folder does not exist|--folder;${korvale_cli_folder};--junit;${korvale_cli_folder}/no-such-folder/r.xml;${korvale_cli_script}"
    "list_with_json|--list runs no script: --json does nothing with it|--folder;${korvale_cli_folder};--list;--json;${korvale_cli_folder}/t.json"
    "describe_with_script|--describe runs no script: give it no scenario|--folder;${korvale_cli_folder};--describe;Test Panel;${korvale_cli_script}"
    "only_unknown_kind|--only: no timeline line is of the kind 'lihgt' [(]did you mean .light.[?][)]|--folder;${korvale_cli_folder};--only;screen,lihgt;${korvale_cli_script}"
    "gauge_unknown|--gauge: no gauge named 'Test Panl' in the panel [(]did you mean .Test Panel.[?][)]|--folder;${korvale_cli_folder};--gauge;Test Panl;${korvale_cli_script}"
    "tokens_with_script|--tokens runs no script: give it no scenario|--folder;${korvale_cli_folder};--tokens;${korvale_cli_script}"
    "describe_a_window|popup is a window; its gauges are: .Test Popup.|--folder;${korvale_cli_folder};--describe;popup"
    "describe_misspelled|no gauge named 'Test Popop' in the panel [(]did you mean .Test Popup.[?][)]|--folder;${korvale_cli_folder};--describe;Test Popop"
    "check_with_junit|--check runs nothing: --junit does nothing with it|--folder;${korvale_cli_folder};--check;--junit;${korvale_cli_folder}/r.xml;${korvale_cli_script}"
    "unknown_option|--fly|--fly;${korvale_cli_script}"
    "malformed_world|broken_world.txt:4: |--folder;${korvale_cli_folder};--world;${PROJECT_SOURCE_DIR}/tests/sim/broken_world.txt;${korvale_cli_script}"
    "missing_world|no-such-world.txt: cannot be read|--folder;${korvale_cli_folder};--world;${korvale_cli_folder}/no-such-world.txt;${korvale_cli_script}")
  # NAME|ERROR|ARGUMENTS, the arguments themselves a list.
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" _ "${case}")
  set(name ${CMAKE_MATCH_1})
  set(expect_error ${CMAKE_MATCH_2})
  set(args "${CMAKE_MATCH_3}")
  add_test(NAME sim_cli.${name}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> "-DARGS=${korvale_fixture_args};${args}"
      -DEXPECT_RC=2 "-DEXPECT_ERROR=${expect_error}" -P ${KORVALE_CLI_RUNNER})
endforeach()
# An empty path (the runner above would drop an empty argument).
add_test(NAME sim_cli.empty_folder COMMAND korvale-sim --folder "" ${korvale_cli_script})
add_test(NAME sim_cli.empty_record COMMAND korvale-sim --folder ${korvale_cli_folder} --record "" ${korvale_cli_script})
set_tests_properties(sim_cli.empty_folder PROPERTIES PASS_REGULAR_EXPRESSION "^korvale-sim: --folder does not take an empty path\n$")
set_tests_properties(sim_cli.empty_record PROPERTIES PASS_REGULAR_EXPRESSION "^korvale-sim: --record does not take an empty path\n$")
# A description shows each element's reading, with the state code of the
# control an element shows.
add_test(NAME sim_cli.describe_shows_codes
  COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim>
    "-DARGS=${korvale_fixture_args};--folder;${KORVALE_SCENARIO_FOLDERS}/cli-describe;--describe;Test Panel"
    -DEXPECT_RC=0 "-DEXPECT_OUTPUT=element frames   \"SWITCH\", 2 frames, shows a control: frame 0 code 109\n.*element light    \"HIDDEN LIGHT\" legend \"HID\", 2 frames: hidden"
    -P ${KORVALE_CLI_RUNNER})
# With the module's control guide: each position of a control with the label
# a person reads on the panel, its code and frame, and what a click does; a
# module without the guide (the fixture) describes as before, without them.
add_test(NAME sim_cli.describe_positions_and_clicks
  COMMAND korvale-sim --folder ${KORVALE_SCENARIO_FOLDERS}/cli-describe-guide --no-sound-pack --quiet
    --describe "Hydraulic Pumps")
set_tests_properties(sim_cli.describe_positions_and_clicks PROPERTIES PASS_REGULAR_EXPRESSION
  "\"engine1\", 3 frames, shows a control: frame 1 code 93\n +positions: HI [(]code 92, frame 0[)], LO [(]code 93, frame 1[)], OFF [(]code 109, frame 2[)]\n.*area +\"engine1_down\"[^\n]*\n +click: \"engine1\" press: HI -> LO, LO -> OFF, OFF -> OFF\n")
add_test(NAME sim_cli.describe_without_guide
  COMMAND korvale-sim ${korvale_fixture_args} --folder ${KORVALE_SCENARIO_FOLDERS}/cli-describe-noguide
    --describe "Test Panel")
set_tests_properties(sim_cli.describe_without_guide PROPERTIES PASS_REGULAR_EXPRESSION "\"SWITCH\", 2 frames, shows a control"
  FAIL_REGULAR_EXPRESSION "positions:|click:")
# Names and units from the command line.
foreach(case
    "tokens|Engine1N1 +624 +[0-9.]+  percent\nEngine1N2 +625 +[0-9.]+  16384 = 100 percent\n|--tokens"
    "events|GearToggle +0x[0-9a-f]+  |--events"
    "sounds|   8  .VUDI80 Stall Warning. +1[.]6s  .Stall, stall.|--sounds"
    "version|^korvale-sim [0-9.]+\ngauge module [^\n]*Fixture[.]gau: gauge table version 0x[0-9A-F]+, module id 0x[0-9A-F]+, 3 gauges\n$|--version")
  string(REGEX MATCH "^([^|]*)\\|([^|]*)\\|(.*)$" _ "${case}")
  add_test(NAME sim_cli.lists_${CMAKE_MATCH_1}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim>
      "-DARGS=${korvale_fixture_args};--folder;${KORVALE_SCENARIO_FOLDERS}/cli-lists;${CMAKE_MATCH_3}"
      -DEXPECT_RC=0 "-DEXPECT_OUTPUT=${CMAKE_MATCH_2}" -P ${KORVALE_CLI_RUNNER})
endforeach()
# --only and --gauge: the pop-up's screen alone.
add_test(NAME sim_cli.only_screens
  COMMAND korvale-sim --module $<TARGET_FILE:korvale_fixture_module> --panel ${PROJECT_SOURCE_DIR}/tests/sim/fixture_panel.cfg
    --no-sound-pack --folder ${KORVALE_SCENARIO_FOLDERS}/cli-only --only screen,check --gauge "Test Popup" ${PROJECT_SOURCE_DIR}/tests/sim/screen_pages.scn)
set_tests_properties(sim_cli.only_screens PROPERTIES
  PASS_REGULAR_EXPRESSION "screen   Test Popup\n +[|]PAGE 1[|]\n +[|]COUNT   0[|]\n +[|]FIXTURE[|]\n[^\n]*screen   Test Popup\n +[|]PAGE 2[|]\n +[|]COUNT   1[|]\n +[|]FIXTURE[|]\n[^|]*korvale-sim: 3 passed, 0 failed"
  FAIL_REGULAR_EXPRESSION "window  |step  |check  |light  |Test Panel")
add_test(NAME sim_cli.help COMMAND korvale-sim --help)
set_tests_properties(sim_cli.help PROPERTIES PASS_REGULAR_EXPRESSION "expect element GAUGE ELEMENT OP VALUE")

# The simulator's name tables of tokens and events ("OnGround", "GearToggle")
# are generated from src/host/ids.h, so every id a cockpit unit names there
# can be used by name in scenario scripts.
set(KORVALE_IDS_HEADER ${PROJECT_SOURCE_DIR}/src/host/ids.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${KORVALE_IDS_HEADER})
file(READ ${KORVALE_IDS_HEADER} korvale_ids_text)
string(REPLACE ";" "," korvale_ids_text "${korvale_ids_text}")
set(korvale_names "// Generated from src/host/ids.h by cmake/scenarios.cmake; do not edit.\n")
foreach(space Token Event)
  if(space STREQUAL "Token")
    string(APPEND korvale_names "const NamedToken token_names[] = {\n")
  else()
    string(APPEND korvale_names "const NamedEvent event_names[] = {\n")
  endif()
  string(REGEX MATCHALL "namespace ${space} {[^}]*}" blocks "${korvale_ids_text}")
  foreach(block ${blocks})
    string(REGEX MATCHALL "constexpr [A-Za-z0-9_]+ [A-Za-z0-9_]+ =" decls "${block}")
    foreach(decl ${decls})
      string(REGEX REPLACE "constexpr [A-Za-z0-9_]+ ([A-Za-z0-9_]+) =" "\\1" name "${decl}")
      string(APPEND korvale_names "    {\"${name}\", ${space}::${name}},\n")
    endforeach()
  endforeach()
  string(APPEND korvale_names "};\n\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/sim/names.inc CONTENT "${korvale_names}")
# The same names with what each id's comment in src/host/ids.h says of its
# unit or meaning, for --tokens and --events.
set(korvale_notes "// Generated from src/host/ids.h by cmake/scenarios.cmake; do not edit.\n")
foreach(space Token Event)
  string(TOLOWER ${space} lower_space)
  string(APPEND korvale_notes "const IdNote ${lower_space}_notes[] = {\n")
  string(REGEX MATCHALL "namespace ${space} {[^}]*}" blocks "${korvale_ids_text}")
  foreach(block ${blocks})
    string(REGEX MATCHALL "constexpr [A-Za-z0-9_]+ [A-Za-z0-9_]+ = [^\n]*" decls "${block}")
    foreach(decl ${decls})
      string(REGEX REPLACE "constexpr [A-Za-z0-9_]+ ([A-Za-z0-9_]+) =.*" "\\1" name "${decl}")
      set(note "")
      if(decl MATCHES "// *(.*)$")
        set(note "${CMAKE_MATCH_1}")
      endif()
      string(REPLACE "\\" "\\\\" note "${note}")
      string(REPLACE "\"" "\\\"" note "${note}")
      string(APPEND korvale_notes "    {\"${name}\", static_cast<int64_t>(${space}::${name}), \"${note}\"},\n")
    endforeach()
  endforeach()
  string(APPEND korvale_notes "};\n\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/sim/id_notes.inc CONTENT "${korvale_notes}")
target_include_directories(korvale_sim_core PRIVATE ${CMAKE_BINARY_DIR}/generated/sim)
