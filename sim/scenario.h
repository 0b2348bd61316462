// Scenario scripts: plain text, one step per line, '#' starts a comment.
// Names with blanks are written in double quotes ("Window Close 1"); inside
// quotes \" \\ \n and \t are escapes, any other backslash stays
// as written (".\Gauges\Korvale.ini"). A script is checked whole against the
// loaded module, panel and world before anything runs; a malformed one is
// refused with its line number and the line quoted.
//
// Every step is one row of the verb table in scenario.cpp (its name, the
// number of words it takes, its check when the script is read and what it
// does when it runs); this list and sim/README.md follow that table.
//
// Actions:
//   click GAUGE AREA          press and release (AREA may be @X,Y in gauge pixels)
//   press GAUGE AREA          press and keep holding (repeats go out while held)
//   release [GAUGE AREA]      let the held button go (held on that area, when named)
//   hold GAUGE AREA SECONDS   press, hold for SECONDS, release
//   drag GAUGE AREA Y | drag GAUGE AREA X Y
//   hover GAUGE AREA          the mouse rests on the area (its tooltip shows)
//   key NAME                  a key is pressed briefly (space, enter, a..z, f1..)
//   set TOKEN VALUE           a simulator quantity (name from host/ids.h or number)
//   pin TOKEN VALUE           the quantity holds VALUE: the aircraft model stops
//                             driving it until it is unpinned
//   unpin TOKEN               the model drives the quantity again
//   send EVENT [VALUE]        a key event to the simulator, as its own keyboard
//                             commands send them (name from host/ids.h or number)
//   run SECONDS | frames N
//   wait SECONDS until EXPECTATION   run until it holds (any expectation below,
//                             without 'expect'); fails when SECONDS pass first
//   pause | resume | slew on|off
//   clock YYYY-MM-DDTHH:MM    the simulator's UTC date and time from now on
//   place AIRPORT RUNWAY|GATE on the ground at a runway threshold (heading along
//                             the runway) or at a gate (its heading), at the
//                             elevation the world gives
//   place LAT LON [HEADING] [ALTITUDE]   decimal degrees (north and east
//                             positive), heading true, altitude in feet: in the
//                             air when above the ground there, else on the ground
//   open WINDOW | close WINDOW | toggle WINDOW   (ident or name from the panel)
//   write PATH "TEXT"         a file in the simulator folder, replaced whole
//   write PATH hex "BYTES"    the same with bytes in hexadecimal ("52 49 46 46")
//   remove PATH               a file in the simulator folder removed
//   copy FILE PATH            FILE (beside the script) copied into the folder
//   say "TEXT"                a line in the timeline
//   teardown                  the panel is torn down (the module writes its state)
//   restart                   a new flight: the panel torn down, the module loaded
//                             afresh (fresh state), the panel started again; the
//                             aircraft, the clocks and the folder carry on
//
// PATH is relative to the simulator folder ('\' as in the module's own
// paths); absolute paths, "..", and paths through a link that leads out of
// the folder are refused when the script is read.
//
// Expectations (each may end in "for SECONDS": it must then hold at every
// frame of that span, and fails at the first frame it does not):
//   expect element GAUGE ELEMENT OP VALUE [within TOLERANCE]   OP: == != < <= > >=
//   expect element GAUGE ELEMENT code OP VALUE  the state code of the control the
//                                               element shows (41 on, 109 off, ...)
//   expect element GAUGE ELEMENT hidden|shown
//   expect light GAUGE ELEMENT on|off
//   expect text GAUGE ELEMENT "LINE"
//   expect tooltip GAUGE AREA "TEXT"
//   expect window WINDOW shown|hidden
//   expect sound FILE-OR-ID played|playing|stopped
//   expect token TOKEN OP VALUE [within TOLERANCE]
//   expect event EVENT [VALUE] [count N]       sent (N times) since the last action step
//   expect no event EVENT
//   expect no sound FILE-OR-ID                 not played since the last action step
//   expect launch "TEXT"                       a launch request since the last action
//                                              step whose path or arguments hold TEXT
//   expect no launch                           none since the last action step
//   expect file PATH contains "TEXT"           PATH in the simulator folder
//   expect near POINT within NM                the aircraft within NM nautical miles of
//                                              a world point (QVRN, QVRN/27, QVRN/A3,
//                                              a navaid or waypoint) or of LAT,LON
#pragma once

#include <string>
#include <vector>

#include "host.h"

struct Verb;

struct Step {
  int line = 0;
  std::string source;              // the line as written
  std::vector<std::string> words;  // without a trailing "for SECONDS"
  const Verb* verb = nullptr;      // its row of the verb table
  double span_seconds = -1.0;      // an expectation held "for SECONDS"; < 0 when at once
};

struct Scenario {
  std::string file;
  std::vector<Step> steps;
};

// Splits one line into words (quotes, escapes, comments); false with why on
// an unclosed quote.
bool split_script_line(const std::string& line, std::vector<std::string>& words, std::string& error);

// Parses and checks a script against the simulator's module, panel, folder
// and world. Every line is checked: the error holds one line per refused
// step, "FILE:LINE: what is wrong: "the line"", the line escaped (bytes that
// do not print as \xNN) and cut short; a misspelled name gets the nearest
// names ("did you mean ...?"), a name with blanks left unquoted a hint.
// Files a script copies are taken beside FILE.
bool parse_scenario(const std::string& text, const std::string& file, Sim& sim, Scenario& out, std::string& error);

// One failed expectation or step of a run.
struct ScriptFailure {
  int line = 0;
  std::string message;  // "FILE:LINE: expected ..., found ..."
};

// What a run gave: the checks that held (expectations and 'wait until'), the
// failures in order, and how long the flight ran in simulated seconds.
struct ScenarioResult {
  int passed = 0;
  std::vector<ScriptFailure> failures;
  double seconds = 0.0;
  bool ok() const { return failures.empty(); }
};

// Runs the steps. A failed expectation (or a 'wait' that ran out) ends the
// run, unless `keep_going`: then the rest of the script runs and every
// failure is kept. A step that cannot be carried out always ends it. Tears
// the panel down at the end when the script did not.
ScenarioResult run_scenario(Sim& sim, const Scenario& scenario, bool keep_going);
// The same, ending at the first failure: false with "FILE:LINE: expected ...,
// found ...".
bool run_scenario(Sim& sim, const Scenario& scenario, std::string& failure);

// Every step with its words, one a line, in the order of the verb table
// (for the command line's help).
std::string scenario_steps_help();

// `text` on one line: bytes that are not printable ASCII as \xNN, cut to
// `max` characters ("..." after a cut).
std::string escaped_line(const std::string& text, size_t max = 200);
