// The panel system: panel windows identified by ident, the gauges the panel
// configuration places in them by name, hit-testing of click areas and the
// host's tooltip syntax.
//
// Panel configuration format (data/panel.cfg), one window per section:
//
//   [Window00]
//   ident=10000            panel window ident (required, unique)
//   name=main              short name scripts may use instead of the ident
//   title=Main panel
//   size=1280,960          window size in pixels
//   visible=1              shown when the simulator starts
//   gauge00=Korvale!ADI, 10, 10, 280, 280     module!gauge name, x, y, w, h
//
// Blank lines and lines starting with ';' or '#' are ignored.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "host/panel_abi.h"

// A row of digit elements that together show one number ("total_4" ..
// "total_0" of the fuel quantity): the timeline reads it as that number
// with its unit ("total 12 000 lb"), not as one frame per digit.
struct DigitRow {
  std::string name;           // the elements' common prefix
  std::vector<int> element;   // the element index of each place, units first
  std::vector<double> frame;  // each place's frame this frame (-1 hidden)
  std::string shown;          // the reading last reported
  bool drawn = false;
  double last_change = -1e9;
  double burst_start = -1e9;
  int burst_changes = 0;
  bool quick = false;  // reported as changing quickly; settles with "(steady)"
};

// What the host last drew of one element, for the timeline.
struct DrawnElement {
  double value = 0.0;
  std::string text;
  bool shown = true;
  bool drawn = false;
  double last_change = -1e9;  // host time of the last reported change
  double burst_start = -1e9;
  int burst_changes = 0;
  bool flashing = false;
  double code = 0.0;  // the state code of the control it shows, when it shows one
  // What the element showed at the last frame drawn, whether the timeline
  // reports it or not (the web cockpit reads these instead of the module).
  bool now_shown = true;
  double now_value = 0.0;
  double now_code = 0.0;
};

struct PlacedGauge {
  std::string name;
  GaugeHeader* header = nullptr;
  int32_t x = 0, y = 0, w = 0, h = 0;  // in the window's pixels
  int line = 0;                        // line of the configuration
  bool loaded = false;                 // services 4 and 14 given
  std::vector<DrawnElement> drawn;
  int64_t drawn_frame = -1;  // the frame the host last drew it at
  // The last frame at which an element showed something other than at the
  // draw before (shown, value, code or text): a reader that took the
  // elements at a later frame knows they still hold without comparing them.
  int64_t changed_frame = -1;
  // A screen of text lines ("line1".."lineN", at least two, as a CDU or a
  // radio shows): the timeline prints it as one block of lines. -1 until
  // the host first draws the gauge, then the number of lines (0: no screen).
  int screen_lines = -1;
  // Its digit rows, found when the host first draws the gauge; for each
  // element the row it belongs to (-1: none).
  std::vector<DigitRow> digit_rows;
  std::vector<int> row_of;
};

struct PanelWindow {
  uint32_t ident = 0;
  std::string name;
  std::string title;
  int32_t width = 0, height = 0;
  bool visible_at_start = false;
  bool shown = false;
  std::vector<PlacedGauge> gauges;
};

struct Panel {
  // A deque: windows the module opens without a configuration are added at
  // run time, and the gauges already placed must stay where they are.
  std::deque<PanelWindow> windows;
};

// The longest mouse-rectangle list the host walks (a list without its end
// marker stops here).
constexpr int MaxMouseRects = 1024;

// Parses a panel configuration against the module's gauge table. Every gauge
// name must exist in the table; errors name the line ("line 12: ...").
bool load_panel_config(const std::string& text, const GaugeTable& linkage, Panel& panel, std::string& error);

// A window by ident ("10020") or by its name ("overhead"); null when unknown.
PanelWindow* find_panel_window(Panel& panel, const std::string& ident_or_name);
PanelWindow* find_panel_window(Panel& panel, uint32_t ident);

// The first placement of a gauge (and its window); null when not placed.
PlacedGauge* find_placed_gauge(Panel& panel, const std::string& gauge_name, PanelWindow** window = nullptr);

// Element and click area look-ups by name on a gauge header.
int find_element_index(const GaugeHeader& g, const std::string& name);
const MouseRect* find_area(const GaugeHeader& g, const std::string& name);

// The first click area containing the gauge-relative point that takes one of
// the given mouse bits; null when none.
const MouseRect* area_at(const GaugeHeader& g, int32_t x, int32_t y, uint32_t bits);
// The centre of a click area, in the gauge's pixels.
PixPoint area_centre(const MouseRect& r);

// Formats a tooltip in the host's syntax: "%1!4.1f!" is argument 1 with
// "%4.1f", "%2!d!" an integer, "%1!s!" a text, "%%" a percent sign. The
// argument values come from `read_token`. Never writes past `cap` bytes
// (always terminated); returns the length written.
size_t format_tooltip(const MouseRect& r, double (*read_token)(int32_t id), char* out, size_t cap);
