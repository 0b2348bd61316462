// Scenario scripts: plain text, one step per line, '#' starts a comment.
// Names with blanks are written in double quotes ("Window Close 1"); inside
// quotes \" \\ \n and \t are escapes, any other backslash stays
// as written (".\Gauges\Korvale.ini"). A script is checked whole against the
// loaded module and panel before anything runs; a malformed one is refused
// with its line number.
//
// Steps:
//   click GAUGE AREA          press and release (AREA may be @X,Y in gauge pixels)
//   press GAUGE AREA          press and keep holding (repeats go out while held)
//   release [GAUGE AREA]      let the held button go (held on that area, when named)
//   hold GAUGE AREA SECONDS   press, hold for SECONDS, release
//   drag GAUGE AREA Y | drag GAUGE AREA X Y
//   hover GAUGE AREA          the mouse rests on the area (its tooltip shows)
//   key NAME                  a key is pressed briefly (space, enter, a..z, f1..)
//   set TOKEN VALUE           a simulator quantity (name from host/ids.h or number)
//   send EVENT [VALUE]        a key event to the simulator, as its own keyboard
//                             commands send them (name from host/ids.h or number)
//   run SECONDS | frames N
//   wait SECONDS until EXPECTATION   run until it holds (any expectation below,
//                             without 'expect'); fails when SECONDS pass first
//   pause | resume | slew on|off
//   open WINDOW | close WINDOW | toggle WINDOW   (ident or name from the panel)
//   say "TEXT"                a line in the timeline
//   teardown                  the panel is torn down (the module writes its state)
//   restart                   a new flight: the panel torn down, the module loaded
//                             afresh (fresh state), the panel started again; the
//                             aircraft, the clocks and the folder carry on
//   expect element GAUGE ELEMENT OP VALUE [within TOLERANCE]   OP: == != < <= > >=
//   expect light GAUGE ELEMENT on|off
//   expect text GAUGE ELEMENT "LINE"
//   expect tooltip GAUGE AREA "TEXT"
//   expect window WINDOW shown|hidden
//   expect sound FILE-OR-ID played|playing|stopped
//   expect token TOKEN OP VALUE [within TOLERANCE]
//   expect event EVENT [VALUE]                 sent since the last action step
//   expect no event EVENT
//   expect no sound FILE-OR-ID                 not played since the last action step
//   expect file PATH contains "TEXT"           PATH in the simulator folder
#pragma once

#include <string>
#include <vector>

#include "host.h"

struct Step {
  int line = 0;
  std::string source;  // the line as written
  std::vector<std::string> words;
};

struct Scenario {
  std::string file;
  std::vector<Step> steps;
};

// Splits one line into words (quotes, escapes, comments); false with why on
// an unclosed quote.
bool split_script_line(const std::string& line, std::vector<std::string>& words, std::string& error);

// Parses and checks a script against the simulator's module and panel.
// The error reads "FILE:LINE: what is wrong".
bool parse_scenario(const std::string& text, const std::string& file, Sim& sim, Scenario& out, std::string& error);

// Runs the steps; on the first failed expectation or impossible step returns
// false with "FILE:LINE: expected ..., found ...". Tears the panel down at
// the end when the script did not.
bool run_scenario(Sim& sim, const Scenario& scenario, std::string& failure);
