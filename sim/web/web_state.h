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

struct WebLayout {
  std::vector<WebWindow> windows;
  std::vector<WebToken> tokens;
  // Each gauge name's first placement (window, gauge), filled by web_layout:
  // the state is looked up by name at every message.
  std::map<std::string, std::pair<size_t, size_t>> gauge_index;
  // Every placement of each gauge name, in name order: (window, position in
  // the panel window's gauge list), for reading the panel without a search.
  std::map<std::string, std::vector<std::pair<size_t, size_t>>> placements;
};

// The layout of a loaded panel (every gauge header present). Copies names
// only: it stays valid across a restart of the module and is read by the
// server's threads while the flight runs.
WebLayout web_layout(const Panel& panel);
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
  // The elements of the gauges of shown windows, by gauge name, in header
  // order. A gauge whose window closes keeps its last picture here.
  std::map<std::string, std::vector<ShownElement>> gauges;
  std::vector<double> tokens;  // in the layout's token order
};

// Reads the windows, the elements of every gauge of a shown window and the
// tokens into `state` (the flight's thread, after a frame). The elements are
// what the frame loop read when it drew the gauge: no module call, and a
// gauge not drawn at this frame (its window opened since) keeps its last
// picture until the next one.
void capture_state(Sim& sim, const WebLayout& layout, CockpitState& state);

// The whole state as a page that connects gets it.
nlohmann::json state_json(const WebLayout& layout, const CockpitState& state);
// What changed from what the page was last sent (`sent`) to `now`, and
// `sent` brought up to date with it: empty (null, nothing allocated) when
// nothing a page would see changed. Needles and sliders move the page at a quarter of a
// degree or pixel, lights at lit/dark, frames and codes at whole numbers,
// tokens at a hundredth; a change too small to send adds up until it is
// not.
nlohmann::json state_diff(const WebLayout& layout, CockpitState& sent, const CockpitState& now);

// Latin-1 text (the module's display lines) as UTF-8 for JSON.
std::string latin1_to_utf8_text(const std::string& s);
