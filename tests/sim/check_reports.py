"""Runs korvale-sim on scripts of the fixture module, one of them failing
twice, with --keep-going, --junit and --json, and reads both reports as a CI
would: the JUnit XML with an XML parser, the JSON timeline line by line.

Usage: check_reports.py SIM FOLDER FIXTURE_ARGS...
"""
import json
import os
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET


def fail(why):
    print("check_reports: " + why)
    sys.exit(1)


sim, folder, fixture_args = sys.argv[1], sys.argv[2], sys.argv[3:]
shutil.rmtree(folder, ignore_errors=True)
scripts = os.path.join(folder, "scripts")
os.makedirs(scripts)
with open(os.path.join(scripts, "a_holds.scn"), "w") as f:
    f.write('click "Test Panel" SWITCH\nrun 1\nexpect light "Test Panel" "SWITCH LIGHT" on\n')
with open(os.path.join(scripts, "b_fails.scn"), "w") as f:
    # Lines 3 and 4 fail; line 5 still runs and holds with --keep-going.
    f.write('run 1\nexpect light "Test Panel" "SWITCH LIGHT" off\n'
            'expect light "Test Panel" "SWITCH LIGHT" on\nexpect token 1 < 0\n'
            'click "Test Panel" SWITCH\nrun 1\nexpect light "Test Panel" "SWITCH LIGHT" on\n')
junit = os.path.join(folder, "report.xml")
timeline = os.path.join(folder, "timeline.json")
run = subprocess.run([sim, "--quiet", "--no-sound-pack", "--folder", os.path.join(folder, "sim"), "--keep-going",
                      "--junit", junit, "--json", timeline, *fixture_args, scripts],
                     capture_output=True, text=True)
if run.returncode != 1:
    fail("expected exit 1 (a script failed), got %d:\n%s%s" % (run.returncode, run.stdout, run.stderr))
if not run.stdout.endswith("korvale-sim: 3 passed, 2 failed (2 scripts, 1 failed)\n"):
    fail("the run should end in its summary line:\n" + run.stdout)
errors = run.stderr.splitlines()
if len(errors) != 2 or "b_fails.scn:3: expected" not in errors[0] or "b_fails.scn:4: expected" not in errors[1]:
    fail("each failure should be one line naming its script line:\n" + run.stderr)

# JUnit: one test case per script, the failing one with both its lines.
root = ET.parse(junit).getroot()
suite = root if root.tag == "testsuite" else root.find("testsuite")
if suite is None or suite.get("tests") != "2" or suite.get("failures") != "1":
    fail("the test suite should count 2 tests and 1 failure: " + ET.tostring(root, encoding="unicode"))
cases = {c.get("name"): c for c in suite.findall("testcase")}
if sorted(cases) != ["a_holds", "b_fails"]:
    fail("one test case per script expected, found %s" % sorted(cases))
if cases["a_holds"].find("failure") is not None:
    fail("the script that held has a failure")
failure = cases["b_fails"].find("failure")
if failure is None or "b_fails.scn:3:" not in failure.get("message", "") or "b_fails.scn:4:" not in (failure.text or ""):
    fail("the failing script's failure should name its lines: " + ET.tostring(cases["b_fails"], encoding="unicode"))

# JSON lines: typed fields, a result per script and a summary record last.
records = []
with open(timeline, encoding="ascii") as f:
    for number, line in enumerate(f, 1):
        try:
            records.append(json.loads(line))
        except ValueError as e:
            fail("line %d of the JSON timeline is not JSON (%s): %s" % (number, e, line))
checks = [r for r in records if r.get("kind") in ("check", "FAILED")]
if [(os.path.basename(r["script"]), r["line"], r["pass"]) for r in checks] != [
        ("a_holds.scn", 3, True), ("b_fails.scn", 2, True), ("b_fails.scn", 3, False), ("b_fails.scn", 4, False),
        ("b_fails.scn", 7, True)]:
    fail("the checks should carry their script, line and a boolean pass: %s" % checks)
for r in records:
    if r.get("kind") in ("result", "summary"):
        continue
    if not isinstance(r.get("t"), (int, float)) or not isinstance(r.get("time"), str):
        fail("every record of the timeline has its time as a number and as text: %s" % r)
lights = [r for r in records if r.get("kind") == "light" and r.get("element") == "SWITCH LIGHT"]
if not lights or lights[0].get("gauge") != "Test Panel" or lights[0].get("value") not in (0, 1):
    fail("a light's change should name gauge and element apart and give its value as a number: %s" % lights)
switches = [r for r in records if r.get("kind") == "element" and r.get("element") == "SWITCH"]
if not switches or switches[0].get("value") != 1 or switches[0].get("code") != 41:
    fail("a switch's change should give its frame and its control's state code as numbers: %s" % switches)
results = [r for r in records if r.get("kind") == "result"]
if [(os.path.basename(r["script"]), r["passed"], r["failed"], r["pass"]) for r in results] != [
        ("a_holds.scn", 1, 0, True), ("b_fails.scn", 2, 2, False)]:
    fail("each script should end in its result record: %s" % results)
summary = records[-1]
if summary != {"kind": "summary", "passed": 3, "failed": 2, "scripts": 2, "scripts_failed": 1, "pass": False}:
    fail("the last record should be the summary: %s" % summary)
print("check_reports: ok")
