// The web cockpit's picture of the panel: the layout a page draws (windows,
// gauges, their elements and click areas, from the panel configuration and
// the module's gauge headers, read once) and the state it shows (which
// windows are open, what each element of a shown gauge shows, the
// instruments' tokens), with the difference between two states as the page
// receives it: only what changed.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "host/panel_abi.h"
#include "panel.h"

struct Sim;

struct WebElement {
  std::string name;
  std::string legend;
  ElementKind kind = ElementKind::Picture;
  int32_t x = 0, y = 0, w = 0, h = 0;  // in the gauge's own pixels
  int32_t frames = 0;
  bool has_code = false;  // shows a cockpit control
};

struct WebArea {
  std::string name;
  int32_t x = 0, y = 0, w = 0, h = 0;
  uint32_t bits = 0;  // the mouse events it takes
  bool has_tooltip = false;
};

struct WebGauge {
  std::string name;
  int32_t x = 0, y = 0, w = 0, h = 0;   // placed in the window
  size_t place = 0;                     // its position in the panel window's gauge list
  int32_t width_px = 0, height_px = 0;  // its own pixel box (elements and areas are in it)
  int screen_lines = 0;                 // "line1".."lineN": a screen (CDU, radio) of N lines
  std::vector<WebElement> elements;
  std::vector<WebArea> areas;
};

struct WebWindow {
  uint32_t ident = 0;
  std::string name, title;
  int32_t width = 0, height = 0;
  bool visible_at_start = false;
  std::vector<WebGauge> gauges;
};

// A quantity the page shows beside the panels (airspeed, altitude, ...).
struct WebToken {
  std::string name;
  int32_t id = 0;
};

// One gauge name of the layout as the state reads it: the state keeps its
// elements at the same position in its own list, so a message finds each
// gauge by number, never by name.
struct WebGaugeSlot {
  std::string name;
  std::string key;    // the name as a page reads it (UTF-8)
  size_t window = 0;  // its first placement in the layout: the
  size_t gauge = 0;   // element definitions
  // Every placement: (window, position in the panel window's gauge list).
  std::vector<std::pair<size_t, size_t>> places;
};

struct WebLayout {
  std::vector<WebWindow> windows;
  std::vector<WebToken> tokens;
  // Filled by index_web_layout: one slot per gauge name, in name order, and
  // each name's slot.
  std::vector<WebGaugeSlot> slots;
  std::map<std::string, size_t> gauge_index;
};

// The layout of a loaded panel (every gauge header present). Copies names
// only: it stays valid across a restart of the module and is read by the
// server's threads while the flight runs.
WebLayout web_layout(const Panel& panel);
// Fills the slots and the name index from the windows (web_layout does it;
// a layout put together by hand calls it once it is complete).
void index_web_layout(WebLayout& layout);
nlohmann::json layout_json(const WebLayout& layout);

// Look-ups by the names a page sends; null when the panel has no such thing.
const WebWindow* layout_window(const WebLayout& layout, const std::string& ident_or_name);
const WebGauge* layout_gauge(const WebLayout& layout, const std::string& name);
const WebArea* layout_area(const WebGauge& gauge, const std::string& name);

// What one element shows.
struct ShownElement {
  bool shown = false;
  double value = 0.0;
  double code = 0.0;
  std::string text;  // text lines only
};

struct CockpitState {
  double t = 0.0;         // host time
  double sim_time = 0.0;  // stands still while paused
  bool paused = false;
  bool script = false;               // a script is flying; the page's input waits for its end
  std::map<uint32_t, bool> windows;  // ident: shown
  // The elements of the gauges of shown windows, by the layout's slot, in
  // header order (empty: never shown). A gauge whose window closes keeps its
  // last picture here.
  std::vector<std::vector<ShownElement>> gauges;
  // Where each slot's elements were read (filled by capture_state; a state
  // put together by hand has none, and the diff then compares every gauge).
  // The diff keeps in `sent` the reading it compared last, and passes a
  // gauge by while `now` holds that same reading.
  struct Capture {
    const void* from = nullptr;  // the placed gauge
    int64_t frame = -1;          // the frame read
  };
  std::vector<Capture> captured;
  std::vector<double> tokens;  // in the layout's token order
};

// A gauge's elements in a state by name (made empty when the state has none
// yet); null when the layout has no such gauge.
std::vector<ShownElement>* state_gauge(const WebLayout& layout, CockpitState& state, const std::string& name);

// Reads the windows, the elements of every gauge of a shown window and the
// tokens into `state` (the flight's thread, after a frame). The elements are
// what the frame loop read when it drew the gauge: no module call, and a
// gauge not drawn at this frame (its window opened since) keeps its last
// picture until the next one. A gauge the frame loop saw no change in since
// it was last read here is not read again (and the diff passes it by).
void capture_state(Sim& sim, const WebLayout& layout, CockpitState& state);

// The whole state as a page that connects gets it.
nlohmann::json state_json(const WebLayout& layout, const CockpitState& state);
// What changed from what the page was last sent (`sent`) to `now`, and
// `sent` brought up to date with it: empty (null, nothing allocated) when
// nothing a page would see changed. Needles and sliders move the page at a quarter of a
// degree or pixel, lights at lit/dark, frames and codes at whole numbers,
// tokens at a hundredth; a change too small to send adds up until it is
// not. `news`, when given, tells whether anything changed beyond needles,
// sliders and digit strips moving and the side column's numbers (a light, a
// text, a picture, a window, the pause).
nlohmann::json state_diff(const WebLayout& layout, CockpitState& sent, const CockpitState& now,
                          bool* news = nullptr);

// Latin-1 text (the module's display lines) as UTF-8 for JSON.
std::string latin1_to_utf8_text(const std::string& s);
