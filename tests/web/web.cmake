# The web cockpit in a real headless browser: Debian's chromium driven by
# puppeteer-core (installed into the build folder, never committed). Skipped
# (not failed) where chromium, node or the npm registry is not at hand.
add_test(NAME web.browser
  COMMAND bash ${PROJECT_SOURCE_DIR}/tests/web/browser_test.sh $<TARGET_FILE:korvale-sim> ${CMAKE_BINARY_DIR}/web-test)
set_tests_properties(web.browser PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 240)

# --serve refuses in one line, before anything runs: an address that names
# no IP address, a port out of range, two scripts, an option that does
# nothing with it.
set(KORVALE_WEB_CLI_CASES
  "evil.example:8080|the address 'evil.example' is not an IP address"
  "70000|outside 1..65535"
  "8080,a.scn,b.scn|at most one script"
  "8080,--json,t.json|--json does nothing with it")
set(case_number 0)
foreach(case ${KORVALE_WEB_CLI_CASES})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 words)
  list(GET parts 1 expect)
  string(REPLACE "," ";" args "--serve,${words}")
  math(EXPR case_number "${case_number} + 1")
  add_test(NAME web.serve_refused_${case_number}
    COMMAND ${CMAKE_COMMAND} -DSIM=$<TARGET_FILE:korvale-sim> "-DARGS=${args}" -DEXPECT_RC=2
      "-DEXPECT_ERROR=${expect}" -P ${PROJECT_SOURCE_DIR}/tests/sim/run_cli.cmake)
endforeach()
