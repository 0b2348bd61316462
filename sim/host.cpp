#include "host.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "host/ids.h"
#include "host_internal.h"
#include "recording.h"

#ifndef KORVALE_MODULE_PATH
// Used by sim_open when the configuration gives no module path.
#define KORVALE_MODULE_PATH "Korvale.gau"
#endif
#ifndef KORVALE_DATA_DIR
#define KORVALE_DATA_DIR "data"
#endif

namespace fs = std::filesystem;

// ---- Calls into the module ------------------------------------------------------
void call_gauge(GaugeHeader* g, int32_t service) {
  // A gauge without a header or callback is skipped silently.
  if (g == nullptr || g->callback == nullptr) return;
  // flush_pending reads this count and defers window opens while any module call is under way.
  ++module_depth;
  g->callback(g, service, 0);
  --module_depth;
}

// A gauge without a header or a name never counts as System_Simulator.
bool is_system_simulator(const PlacedGauge& g) {
  return g.header != nullptr && g.header->name != nullptr && std::strcmp(g.header->name, SystemSimulatorName) == 0;
}

// Matches by address, so only a pointer into the current panel's gauge vectors is found; any other
// pointer gives nullptr.
PanelWindow* window_of(Sim& sim, const PlacedGauge* gauge) {
  for (PanelWindow& w : sim.panel.windows) {
    for (const PlacedGauge& g : w.gauges) {
      if (&g == gauge) return &w;
    }
  }
  return nullptr;
}

// For example, ident 10 named "Overhead" gives "10 Overhead", and an unnamed window gives just
// "10".
std::string window_label(const PanelWindow& w) {
  std::string s = std::to_string(w.ident);
  if (!w.name.empty()) s += " " + w.name;
  return s;
}

// The flag is set before the calls, so a gauge gets BeforeInitialise and Connect once per panel,
// even when it is reached again from several windows.
void load_gauge(PlacedGauge& g) {
  if (g.loaded) return;
  g.loaded = true;
  call_gauge(g.header, Service::BeforeInitialise);
  call_gauge(g.header, Service::Connect);
}

void flush_pending(Sim& sim) {
  // Inside a module call the queue is left for the next flush after the module returns.
  if (module_depth > 0) return;
  while (!sim.pending_opens.empty()) {
    const uint32_t ident = sim.pending_opens.front();
    // The front is taken off before its gauges are called, so windows queued meanwhile are
    // appended and handled by this same loop. Windows hidden again, or any queued after the stop,
    // are dropped.
    sim.pending_opens.erase(sim.pending_opens.begin());
    PanelWindow* w = find_panel_window(sim.panel, ident);
    if (w == nullptr || !w->shown || sim.stopped) continue;
    // System_Simulator is initialised before the window's other gauges. WindowOpened then goes to
    // every gauge of the window, including gauges that were already loaded.
    for (PlacedGauge& g : w->gauges) {
      if (is_system_simulator(g)) load_gauge(g);
    }
    for (PlacedGauge& g : w->gauges) load_gauge(g);
    for (PlacedGauge& g : w->gauges) call_gauge(g.header, Service::WindowOpened);
  }
}

namespace {
// Counts private copies, so each copy file of this process gets a new name.
int private_copies = 0;

// Only the minute is kept; seconds since 1970 come from utc_epoch.
int64_t epoch_of(const SimConfig& c) {
  UtcTime t;
  t.year = c.year;
  t.month = c.month;
  t.day = c.day;
  t.hour = c.hour;
  t.minute = c.minute;
  return utc_epoch(t);
}

// Loads the module (a private copy when asked: dlopen gives the same copy of
// a library for the same file, so only a copy of its own gives a load fresh
// module state).
bool load_module_file(Sim& sim, bool private_copy, std::string& error) {
  std::error_code ec;
  // An absolute path: dlopen would search the library path for a bare name.
  std::string path = fs::absolute(sim.config.module_path, ec).string();
  // A shared load leaves this empty, so nothing is removed for it.
  sim.module_copy.clear();
  if (private_copy) {
    // For example, the second copy made by process 4321 is "Gauges/.load-4321-2.gau" under the
    // folder root.
    const fs::path copy = fs::path(sim.folder.root) / "Gauges" /
                          (".load-" + std::to_string(getpid()) + "-" + std::to_string(++private_copies) + ".gau");
    fs::copy_file(sim.config.module_path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      error = "cannot copy the gauge module to " + copy.string() + ": " + ec.message();
      return false;
    }
    path = copy.string();
    sim.module_copy = path;
  }
  const bool loaded = load_module(path, sim.module, error);
  // The copy is deleted right after the load, whether or not the load succeeded; on POSIX an open
  // library stays mapped after its file is unlinked.
  if (!sim.module_copy.empty()) fs::remove(sim.module_copy, ec);
  // Only a failed private copy gets the original module path added to the error.
  if (!loaded && !sim.module_copy.empty()) {
    error = "cannot load the gauge module " + sim.config.module_path + ": " + error;
  }
  return loaded;
}

// The recording of flight n: the file itself for the first flight, then
// "NAME-flightN.wav" beside it.
std::string recording_of_flight(const std::string& first, int n) {
  // For example, first "out/demo.flac" and n = 3 give "out/demo-flight3.flac". An empty name stays
  // empty, meaning no recording.
  if (first.empty() || n <= 1) return first;
  const fs::path p(first);
  return (p.parent_path() / (p.stem().string() + "-flight" + std::to_string(n) + p.extension().string())).string();
}
// A flight starts cold at the world's demo gate: the first gate of the
// first airport the world file gives, with that airport's variation. A world without gates leaves the
// aircraft at the first airport's reference point, one without airports
// where the model starts it.
void place_at_start(Sim& sim) {
  if (sim.world.airports.empty()) {
    aircraft_init(sim.aircraft);
    return;
  }
  const Airport& airport = sim.world.airports.front();
  if (airport.gates.empty()) {
    aircraft_init(sim.aircraft, airport.reference.lat_deg, airport.reference.lon_deg, airport.elevation_ft);
  } else {
    const Gate& gate = airport.gates.front();
    aircraft_init(sim.aircraft, gate.position.lat_deg, gate.position.lon_deg, airport.elevation_ft,
                  gate.heading_true_deg);
  }
  // Magnetic variation is set only when the world has an airport.
  sim.aircraft.magvar_deg = airport.magvar_deg;
}

// The module finished this flight's WAVE at its disconnect: a FLAC recording
// is made from it now, and the WAVE removed. When that fails the WAVE stays
// and stands for the recording, so nothing the crew heard is lost.
void finish_recording(Sim& sim) {
  // When the recording name is the WAVE itself, there is nothing to convert.
  if (sim.recording.empty() || sim.recording_wave == sim.recording) return;
  std::error_code ec;
  if (!fs::exists(sim.recording_wave, ec)) return;  // no sound device: nothing was recorded
  std::string why;
  if (convert_wave_to_flac(sim.recording_wave, sim.recording, why)) {
    fs::remove(sim.recording_wave, ec);
    return;
  }
  // The partial FLAC is removed, and this flight's entry in recordings is renamed to the WAVE.
  fs::remove(sim.recording, ec);
  std::replace(sim.recordings.begin(), sim.recordings.end(), sim.recording, sim.recording_wave);
  timeline_add(sim.timeline, sim.clock.host_time, "note", "recording",
               why + "; the recording stays as WAVE in " + sim.recording_wave);
}
}  // namespace

// ---- Life cycle ---------------------------------------------------------------
bool sim_open(Sim& sim, const SimConfig& config, std::string& error) {
  sim.config = config;
  // Checked first, before any folder or file is touched.
  if (sim.config.frames_per_tick < 1 || sim.config.frames_per_tick > 1000) {
    error = "frames per tick must be between 1 and 1000";
    return false;
  }
  // data_dir is defaulted first because the panel and world defaults are built from it.
  if (sim.config.data_dir.empty()) sim.config.data_dir = KORVALE_DATA_DIR;
  if (sim.config.module_path.empty()) sim.config.module_path = KORVALE_MODULE_PATH;
  if (sim.config.panel_path.empty()) sim.config.panel_path = sim.config.data_dir + "/panel.cfg";
  if (!prepare_sim_folder(sim.config.folder, sim.config.data_dir, sim.folder, error)) return false;
  // Notes from preparing the folder go into the timeline at time 0.
  for (const std::string& note : sim.folder.notes) timeline_add(sim.timeline, 0.0, "note", "simulator folder", note);

  std::error_code ec;
  // These checks come before the load so that a missing or odd path gets its own message.
  if (!fs::exists(sim.config.module_path, ec)) {
    error = "the gauge module " + sim.config.module_path + " does not exist (build it, or give --module PATH)";
    return false;
  }
  if (!fs::is_regular_file(sim.config.module_path, ec)) {
    error = "the gauge module " + sim.config.module_path + " is not a file";
    return false;
  }
  // From here on, each failure unloads the module before returning.
  if (!load_module_file(sim, sim.config.private_copy, error)) return false;
  std::string panel_text;
  if (!read_text_file(sim.config.panel_path, panel_text)) {
    error = "cannot read the panel configuration " + sim.config.panel_path;
    unload_module(sim.module);
    return false;
  }
  if (!load_panel_config(panel_text, *sim.module.linkage, sim.panel, error)) {
    error = sim.config.panel_path + ": " + error;
    unload_module(sim.module);
    return false;
  }
  // The aircraft's title, as the simulator reads it from the aircraft configuration.
  std::string cfg;
  // A missing file or an empty title keeps the default title.
  if (read_text_file(sim.folder.root + "/SimObjects/Airplanes/QX Korvale/Aircraft.cfg", cfg)) {
    const std::string title = profile_value(cfg, "fltsim.0", "title");
    if (!title.empty()) sim.title = title;
  }
  if (sim.config.world_path.empty()) sim.config.world_path = sim.config.data_dir + "/world/world.txt";
  if (!load_world(sim.config.world_path, sim.world, error)) {
    unload_module(sim.module);
    return false;
  }
  place_at_start(sim);
  // The clock starts again at zero, with the flight's UTC start taken from the config date.
  sim.clock = Clock{};
  sim.clock.start_epoch = epoch_of(sim.config);
  publish_clock(sim);
  fill_services(sim.services);
  sim.flight = 1;
  sim.recordings.clear();
  // A failure while making the sound pack is only logged and never stops the open.
  if (sim.config.sound_pack) sim_prepare_sound_pack(sim);
  return true;
}

void sim_start(Sim& sim) {
  // Runs once per flight, and only with a loaded module.
  if (sim.started || sim.module.imports == nullptr) return;
  sim.started = true;
  // The module's services carry no Sim, so they reach this one through active_sim.
  active_sim = &sim;
  // The module asks for the recording at its connect.
  sim.recording = recording_of_flight(sim.config.audio_recording, sim.flight);
  // The module renders into this WAVE; finish_recording turns it into the recording at the stop.
  sim.recording_wave = wave_for_recording(sim.recording);
  if (!sim.recording.empty()) {
    std::error_code ec;
    // Directory errors are ignored here and would only show when the module writes.
    fs::create_directories(fs::path(sim.recording).parent_path(), ec);
    sim.recordings.push_back(sim.recording);
  }
  sim.module.imports->panels.services = &sim.services;
  publish_clock(sim);
  // The main panel first (it holds System_Simulator), then the other windows
  // shown at start.
  std::vector<PanelWindow*> order;
  for (PanelWindow& w : sim.panel.windows) {
    bool has_sys = false;
    for (const PlacedGauge& g : w.gauges) has_sys = has_sys || is_system_simulator(g);
    // A window holding System_Simulator goes to the front even when it is not visible at start. If
    // several windows hold it, the last one found ends up first.
    if (has_sys)
      order.insert(order.begin(), &w);
    else if (w.visible_at_start)
      order.push_back(&w);
  }
  for (PanelWindow* w : order) {
    // started is already set, so each open flushes at once and the windows get their services in
    // this order.
    if (!w->shown) sim_open_window(sim, w->ident);
  }
  // Windows shown before the start were skipped above but are still queued; they get their
  // services here if nothing flushed them earlier.
  flush_pending(sim);
}

void sim_stop(Sim& sim) {
  if (!sim.started || sim.stopped) return;
  report_frame_lights(sim, true);
  // A held button is released first, so its gauge sees LeftRelease before teardown.
  if (sim.hold.active) {
    std::string ignored;
    sim_release(sim, ignored);
  }
  PlacedGauge* system = nullptr;
  for (PanelWindow& w : sim.panel.windows) {
    for (PlacedGauge& g : w.gauges) {
      if (!g.loaded) continue;
      if (is_system_simulator(g)) {
        // Only the first loaded System_Simulator is kept for the end; it gets BeforeKill after all
        // other gauges, then Disconnect. Any later copies get no teardown call.
        if (system == nullptr) system = &g;
        continue;
      }
      call_gauge(g.header, Service::BeforeKill);
    }
  }
  if (system != nullptr) {
    call_gauge(system->header, Service::BeforeKill);
    call_gauge(system->header, Service::Disconnect);
  }
  // Set before finishing the recording, because the module has written its WAVE at Disconnect.
  sim.stopped = true;
  finish_recording(sim);
  timeline_add(sim.timeline, sim.clock.host_time, "note", "simulator", "panel torn down");
  if (sim.module.imports != nullptr) sim.module.imports->panels.services = nullptr;
  if (active_sim == &sim) active_sim = nullptr;
}

void sim_close(Sim& sim) {
  sim_stop(sim);
  // Repeated here because sim_stop returns early for a Sim that never started.
  if (sim.module.imports != nullptr) sim.module.imports->panels.services = nullptr;
  unload_module(sim.module);
  if (active_sim == &sim) active_sim = nullptr;
}

bool sim_restart(Sim& sim, std::string& error) {
  if (sim.module.imports == nullptr) {
    error = "no gauge module is loaded";
    return false;
  }
  sim_stop(sim);
  // Cleared again in case sim_stop returned early.
  sim.module.imports->panels.services = nullptr;
  unload_module(sim.module);
  // The panel configuration is read again: the placed gauges must point at
  // the new module's gauge headers, and the windows start as at the
  // beginning of a flight.
  std::string panel_text;
  // The panel is parsed into a local value and replaces sim.panel only once the parse succeeds.
  Panel panel;
  // Always a private copy, so the new module's static state starts anew.
  if (!load_module_file(sim, true, error)) return false;
  if (!read_text_file(sim.config.panel_path, panel_text)) {
    error = "cannot read the panel configuration " + sim.config.panel_path;
    unload_module(sim.module);
    return false;
  }
  if (!load_panel_config(panel_text, *sim.module.linkage, panel, error)) {
    error = sim.config.panel_path + ": " + error;
    unload_module(sim.module);
    return false;
  }
  sim.panel = std::move(panel);
  sim.hold = MouseHold{};
  sim.pending_opens.clear();
  sim.keyboard_open = false;
  sim.started = false;
  sim.stopped = false;
  // Raised before sim_start, so the recording name is taken for the new flight (flight 2 gives
  // "NAME-flight2").
  ++sim.flight;
  timeline_add(sim.timeline, sim.clock.host_time, "note", "simulator",
               "new flight " + std::to_string(sim.flight) + ": the gauge module is loaded afresh");
  sim_start(sim);
  return true;
}

void sim_send_event(Sim& sim, uint32_t id, uint32_t value) { record_event(sim, id, value); }

// ---- Windows ------------------------------------------------------------------
bool sim_window_shown(const Sim& sim, uint32_t ident) {
  // An ident not in the panel counts as hidden.
  for (const PanelWindow& w : sim.panel.windows) {
    if (w.ident == ident) return w.shown;
  }
  return false;
}

void sim_open_window(Sim& sim, uint32_t ident) {
  PanelWindow* w = find_panel_window(sim.panel, ident);
  if (w == nullptr) {
    // A window the panel configuration does not define: tracked, empty.
    PanelWindow extra;
    extra.ident = ident;
    extra.title = "(not in the panel configuration)";
    sim.panel.windows.push_back(extra);
    w = &sim.panel.windows.back();
  }
  if (w->shown) return;
  w->shown = true;
  // Each time the window is shown, every gauge's drawn record starts empty.
  for (PlacedGauge& g : w->gauges) g.drawn.clear();
  timeline_add(sim.timeline, sim.clock.host_time, "window", window_label(*w), "shown");
  sim.pending_opens.push_back(ident);
  // Before the start, the queued open waits for sim_start's flush.
  if (sim.started && !sim.stopped) flush_pending(sim);
}

void sim_close_window(Sim& sim, uint32_t ident) {
  PanelWindow* w = find_panel_window(sim.panel, ident);
  if (w == nullptr || !w->shown) return;
  w->shown = false;
  timeline_add(sim.timeline, sim.clock.host_time, "window", window_label(*w), "hidden");
  // A hold on a gauge of the closing window is dropped without sending a release.
  if (sim.hold.active && window_of(sim, sim.hold.gauge) == w) sim.hold = MouseHold{};
}

// ---- Mouse and keyboard --------------------------------------------------------
bool sim_mouse(Sim& sim, PlacedGauge& gauge, const MouseRect* rect, PixPoint point, uint32_t flags,
               std::string& error) {
  PanelWindow* w = window_of(sim, &gauge);
  if (w == nullptr || !w->shown) {
    error = "gauge '" + gauge.name + "' is not on a shown window" +
            (w != nullptr ? " (window " + std::to_string(w->ident) + " is hidden)" : "");
    return false;
  }
  // Flushing first lets windows still queued get their services before the input reaches the
  // module.
  flush_pending(sim);
  if (rect == nullptr) rect = area_at(*gauge.header, point.x, point.y, flags);
  if (rect == nullptr) {
    error = "nothing on gauge '" + gauge.name + "' at " + std::to_string(point.x) + "," + std::to_string(point.y) +
            " takes that mouse event";
    return false;
  }
  // An area that does not listen to these flags is not an error; the call reports success and does
  // nothing.
  if ((rect->event_bits & flags) == 0) return true;  // the area does not listen to this event
  if (rect->callback != nullptr) {
    ++module_depth;
    rect->callback(rect, &point, flags);
    --module_depth;
  } else if (rect->key_event != 0 && (flags & Mouse::LeftPress) != 0) {
    record_event(sim, rect->key_event, 0);
  }
  // Windows opened by the callback are served now that module_depth is back down.
  flush_pending(sim);
  return true;
}

bool sim_press(Sim& sim, PlacedGauge& gauge, const MouseRect* rect, PixPoint point, std::string& error) {
  // The area is looked up as one that takes a press or a held repeat.
  if (rect == nullptr) rect = area_at(*gauge.header, point.x, point.y, Mouse::LeftPress | Mouse::RepeatHeld);
  if (!sim_mouse(sim, gauge, rect, point, Mouse::LeftPress, error)) return false;
  // The first repeat is due RepeatIntervalTicks after the current tick, for example at tick 12
  // when the press comes at tick 10.
  sim.hold = MouseHold{true, &gauge, rect, point, sim.clock.ticks + RepeatIntervalTicks};
  return true;
}

bool sim_release(Sim& sim, std::string& error) {
  if (!sim.hold.active) {
    error = "no mouse button is held";
    return false;
  }
  // The hold is copied and cleared before dispatch, so it stays cleared even when sim_mouse fails.
  MouseHold hold = sim.hold;
  sim.hold = MouseHold{};
  return sim_mouse(sim, *hold.gauge, hold.rect, hold.point, Mouse::LeftRelease, error);
}

bool sim_click_window(Sim& sim, uint32_t ident, int32_t x, int32_t y, std::string& error) {
  PanelWindow* w = find_panel_window(sim.panel, ident);
  if (w == nullptr || !w->shown) {
    error = "window " + std::to_string(ident) + " is not shown";
    return false;
  }
  // Searching from the back lets gauges later in the list take precedence over earlier gauges that
  // overlap them.
  for (auto it = w->gauges.rbegin(); it != w->gauges.rend(); ++it) {
    PlacedGauge& g = *it;
    // A gauge of zero width or height never passes this test, so the divisions below never divide
    // by zero.
    if (x < g.x || y < g.y || x >= g.x + g.w || y >= g.y + g.h) continue;
    const int32_t pw = g.header->width_px > 0 ? g.header->width_px : g.w;
    const int32_t ph = g.header->height_px > 0 ? g.header->height_px : g.h;
    // Window pixels are scaled to the gauge's own size. For example, w = 100 with a header width
    // of 200 maps a click 30 px in to 30 * 200 / 100 = 60. The division truncates.
    const PixPoint p{(x - g.x) * pw / g.w, (y - g.y) * ph / g.h};
    const MouseRect* r = area_at(*g.header, p.x, p.y, Mouse::LeftPress | Mouse::LeftRelease);
    // A gauge with no area at the point lets the search go on to the gauges beneath it.
    if (r == nullptr) continue;
    if (!sim_mouse(sim, g, r, p, Mouse::LeftPress, error)) return false;
    return sim_mouse(sim, g, r, p, Mouse::LeftRelease, error);
  }
  error = "nothing in window " + std::to_string(ident) + " at " + std::to_string(x) + "," + std::to_string(y);
  return false;
}

std::string sim_tooltip(Sim& sim, const MouseRect& rect) {
  char buf[512];
  // The lambda captures nothing, so it reaches the Sim through active_sim. The previous value is
  // put back afterwards.
  Sim* previous = active_sim;
  active_sim = &sim;
  format_tooltip(
      rect, [](int32_t id) { return active_sim != nullptr ? aircraft_token(active_sim->aircraft, id) : 0.0; }, buf,
      sizeof buf);
  active_sim = previous;
  return buf;
}

void sim_key(Sim& sim, int scan_code, int64_t ticks) {
  // Codes outside 0..255 are ignored.
  if (scan_code < 0 || scan_code > 255) return;
  // 0x80, the high bit, marks a key as down, as in a DirectInput key state array.
  sim.keys[static_cast<size_t>(scan_code)] = 0x80;
  // A key stays down for at least one tick; with 0 ticks it is released at the next tick.
  sim.key_release_tick[static_cast<size_t>(scan_code)] = sim.clock.ticks + std::max<int64_t>(1, ticks);
}

int scan_code_by_name(const std::string& name_in) {
  std::string name;
  // Names are lowercased so that "F1" matches "f1".
  for (char ch : name_in) name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  struct Key {
    const char* name;
    int code;
  };
  // The codes are DirectInput scan codes, matched by a linear search.
  static const Key keys[] = {
      {"escape", 1}, {"esc", 1}, {"1", 2},   {"2", 3},      {"3", 4},       {"4", 5},          {"5", 6},
      {"6", 7},      {"7", 8},   {"8", 9},   {"9", 10},     {"0", 11},      {"backspace", 14}, {"tab", 15},
      {"q", 16},     {"w", 17},  {"e", 18},  {"r", 19},     {"t", 20},      {"y", 21},         {"u", 22},
      {"i", 23},     {"o", 24},  {"p", 25},  {"enter", 28}, {"return", 28}, {"a", 30},         {"s", 31},
      {"d", 32},     {"f", 33},  {"g", 34},  {"h", 35},     {"j", 36},      {"k", 37},         {"l", 38},
      {"z", 44},     {"x", 45},  {"c", 46},  {"v", 47},     {"b", 48},      {"n", 49},         {"m", 50},
      {"space", 57}, {"f1", 59}, {"f2", 60}, {"f3", 61},    {"f4", 62},     {"f5", 63},        {"f6", 64},
      {"f7", 65},    {"f8", 66}, {"f9", 67}, {"f10", 68},   {"up", 200},    {"left", 203},     {"right", 205},
      {"down", 208},
  };
  for (const Key& k : keys) {
    if (name == k.name) return k.code;
  }
  return -1;
}

bool sim_read_element(Sim& sim, const std::string& gauge, const std::string& element, ElementReading& out,
                      std::string& error) {
  PanelWindow* w = nullptr;
  PlacedGauge* g = find_placed_gauge(sim.panel, gauge, &w);
  if (g == nullptr) {
    error = "no gauge named '" + gauge + "' in the panel";
    return false;
  }
  // Callbacks are read only from gauges that have been loaded on a shown window.
  if (!w->shown || !g->loaded) {
    error = "gauge '" + gauge + "' is not shown (window " + std::to_string(w->ident) + " is hidden)";
    return false;
  }
  const int i = find_element_index(*g->header, element);
  if (i < 0) {
    error = "gauge '" + gauge + "' has no element '" + element + "'";
    return false;
  }
  const ElementDef& e = g->header->elements[i];
  out = ElementReading{};
  out.kind = e.kind;
  // The element counts as shown unless its ImageHidden bit is set.
  out.shown = (e.image_flags & ImageHidden) == 0;
  // The element callbacks are module calls, so they are counted in module_depth like the others.
  ++module_depth;
  if (e.value != nullptr) out.value = e.value(&e);
  out.has_code = e.code != nullptr;
  if (out.has_code) out.code = e.code(&e);
  if (e.text != nullptr) out.text = bounded_text(e.text(&e));
  --module_depth;
  return true;
}

double sim_token(const Sim& sim, int32_t id) { return aircraft_token(sim.aircraft, id); }

void sim_set_token(Sim& sim, int32_t id, double value) { aircraft_set_token(sim.aircraft, id, value); }

void sim_reload_flight(Sim& sim, const std::string& file) {
  std::string text;
  // An unreadable file is logged, and the aircraft and clocks stay unchanged.
  if (!read_text_file(file, text)) {
    timeline_add(sim.timeline, sim.clock.host_time, "reload", file, "cannot read the flight file");
    return;
  }
  const std::string taken = aircraft_reload_from_flight(sim.aircraft, text);
  // Loading a flight restarts the simulator's tick counter.
  const int64_t back = sim.clock.ticks;
  sim.clock.ticks = 0;
  // Pending key releases and the next repeat keep their distance from now. For example, with ticks
  // at 100 a release due at 105 becomes due at 5. Times already past clamp to 0.
  for (int64_t& t : sim.key_release_tick) t = std::max<int64_t>(0, t - back);
  sim.hold.next_repeat_tick = std::max<int64_t>(0, sim.hold.next_repeat_tick - back);
  publish_clock(sim);
  timeline_add(sim.timeline, sim.clock.host_time, "reload", file, taken);
}
