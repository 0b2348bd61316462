// What a page sends back: a press, release, click, drag or hover on a named
// click area, a key, a window opened or closed, the flight paused or resumed.
// Read on the server's threads against the layout (only names the panel
// knows get through), carried out on the flight's thread between frames.
#pragma once

#include <cstdint>
#include <string>

#include "web/web_state.h"

struct Sim;

enum class WebAction { Press, Release, Click, Drag, Hover, Key, Open, Close, Toggle, Pause, Resume };

struct WebInput {
  WebAction action = WebAction::Click;
  std::string gauge, area;  // the mouse actions
  int32_t x = 0, y = 0;     // a drag's point in the gauge's pixels
  std::string key;          // a key's name ("a", "enter", "f1")
  uint32_t window = 0;      // open, close, toggle
};

// The largest input body taken; more is refused before it is read.
constexpr size_t WebInputMaxBytes = 1024;

// Reads one input (a JSON object: {"action":"click","gauge":"APU","area":"battery"},
// {"action":"drag","gauge":G,"area":A,"x":10,"y":20}, {"action":"key","key":"a"},
// {"action":"open","window":"overhead"}, {"action":"pause"}). 0 when it is
// good, else the HTTP status to answer with (400 malformed, 404 a name the
// panel does not know, 413 too long) and why in one line.
int parse_web_input(const std::string& body, const WebLayout& layout, WebInput& out, std::string& why);

// What carrying an input out gave: false with why when the cockpit could
// not take it (the gauge's window is closed, no button is held); a hover
// gives the area's tooltip as it reads now.
struct WebInputResult {
  bool ok = true;
  std::string why;
  std::string tooltip;
};
WebInputResult apply_web_input(Sim& sim, const WebInput& input);
