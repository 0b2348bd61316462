#include "host.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <thread>

#include "host/ids.h"

#ifndef KORVALE_MODULE_PATH
#define KORVALE_MODULE_PATH "Korvale.gau"
#endif
#ifndef KORVALE_DATA_DIR
#define KORVALE_DATA_DIR "data"
#endif

extern char** environ;

namespace fs = std::filesystem;

namespace {
Sim* active = nullptr;  // the host the module's services reach
int module_depth = 0;   // > 0 while the module is running one of our calls
int private_copies = 0;

constexpr const char* SystemSimulatorName = "System_Simulator";

// ---- Calls into the module ------------------------------------------------------
void call_gauge(GaugeHeader* g, int32_t service) {
  if (g == nullptr || g->callback == nullptr) return;
  ++module_depth;
  g->callback(g, service, 0);
  --module_depth;
}

bool is_system_simulator(const PlacedGauge& g) {
  return g.header != nullptr && g.header->name != nullptr && std::strcmp(g.header->name, SystemSimulatorName) == 0;
}

PanelWindow* window_of(Sim& sim, const PlacedGauge* gauge) {
  for (PanelWindow& w : sim.panel.windows) {
    for (const PlacedGauge& g : w.gauges) {
      if (&g == gauge) return &w;
    }
  }
  return nullptr;
}

std::string window_label(const PanelWindow& w) {
  std::string s = std::to_string(w.ident);
  if (!w.name.empty()) s += " " + w.name;
  return s;
}

std::string event_label(uint32_t id) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", id);
  const char* name = event_name(id);
  return name != nullptr ? std::string(name) + " (" + hex + ")" : std::string(hex);
}

void load_gauge(PlacedGauge& g) {
  if (g.loaded) return;
  g.loaded = true;
  call_gauge(g.header, Service::BeforeInitialise);
  call_gauge(g.header, Service::Connect);
}

// Services for windows that opened: 4 and 14 the first time a gauge
// instance is shown (System_Simulator first), then 16.
void flush_pending(Sim& sim) {
  if (module_depth > 0) return;
  while (!sim.pending_opens.empty()) {
    const uint32_t ident = sim.pending_opens.front();
    sim.pending_opens.erase(sim.pending_opens.begin());
    PanelWindow* w = find_panel_window(sim.panel, ident);
    if (w == nullptr || !w->shown || sim.stopped) continue;
    for (PlacedGauge& g : w->gauges) {
      if (is_system_simulator(g)) load_gauge(g);
    }
    for (PlacedGauge& g : w->gauges) load_gauge(g);
    for (PlacedGauge& g : w->gauges) call_gauge(g.header, Service::WindowOpened);
  }
}

void publish_clock(Sim& sim) {
  Aircraft& a = sim.aircraft;
  const Clock& c = sim.clock;
  a.tokens[Token::TickCount] = static_cast<double>(c.ticks);
  a.tokens[Token::SecondsCounter] = std::floor(static_cast<double>(c.ticks) / 18.0);
  a.tokens[Token::SimulationTime] = c.sim_time;
  const time_t utc = static_cast<time_t>(c.start_epoch + static_cast<int64_t>(c.sim_time));
  const time_t local = utc + static_cast<time_t>(sim.config.utc_offset_hours) * 3600;
  std::tm z{}, l{};
  gmtime_r(&utc, &z);
  gmtime_r(&local, &l);
  a.tokens[Token::LocalHour] = l.tm_hour;
  a.tokens[Token::LocalMinute] = l.tm_min;
  a.tokens[Token::LocalSecond] = l.tm_sec;
  a.tokens[Token::ZuluHour] = z.tm_hour;
  a.tokens[Token::ZuluMinute] = z.tm_min;
  a.tokens[Token::ZuluDayOfYear] = z.tm_yday + 1;
  a.tokens[Token::ZuluYear] = z.tm_year + 1900;
}

// ---- The services the module calls ------------------------------------------
void svc_lookup_var(TokenVar* var) {
  if (var == nullptr) return;
  var->prev_value = var->value;
  var->value = active != nullptr ? aircraft_token(active->aircraft, var->id) : 0.0;
}

void record_event(Sim& sim, uint32_t id, uint32_t value) {
  sim.events.push_back({sim.clock.host_time, sim.clock.frames, id, value});
  const auto key = std::make_pair(id, value);
  const bool repeated = sim.events_last_frame.count(key) != 0 || sim.events_this_frame.count(key) != 0;
  sim.events_this_frame.insert(key);
  const bool window_event =
      id == Event::PanelWindowOpen || id == Event::PanelWindowClose || id == Event::PanelWindowToggle;
  bool handled = true;
  if (id == Event::PanelWindowOpen) {
    sim_open_window(sim, value);
  } else if (id == Event::PanelWindowClose) {
    sim_close_window(sim, value);
  } else if (id == Event::PanelWindowToggle) {
    if (sim_window_shown(sim, value)) {
      sim_close_window(sim, value);
    } else {
      sim_open_window(sim, value);
    }
  } else {
    handled = aircraft_event(sim.aircraft, id, value);
  }
  // The same command with the same value, sent again and again (every
  // frame or every second), is shown once a minute; a command whose value
  // keeps changing (a lever the autothrottle moves) once every 5 seconds.
  if (repeated || window_event) return;
  const double now = sim.clock.host_time;
  const auto last = sim.events_printed.find(key);
  if (last != sim.events_printed.end() && now - last->second < 60.0) return;
  EventRate& rate = sim.event_rate[id];
  if (now - rate.last < 5.0) {
    ++rate.held_back;
    return;
  }
  std::string detail = std::to_string(static_cast<int32_t>(value));
  if (!handled) detail += " (no effect in the simulator)";
  if (rate.held_back > 0) detail += " (" + std::to_string(rate.held_back) + " other values since the last line)";
  rate.last = now;
  rate.held_back = 0;
  sim.events_printed[key] = now;
  timeline_add(sim.timeline, now, "event", event_label(id), detail);
}

void svc_trigger(uint32_t id, uint32_t value) {
  if (active != nullptr) record_event(*active, id, value);
}

int32_t svc_visible(uint32_t ident) { return active != nullptr && sim_window_shown(*active, ident) ? 1 : 0; }

int32_t svc_calculator(const char* code, double* f, int32_t* i, const char** s) {
  if (f != nullptr) *f = 0.0;
  if (i != nullptr) *i = 0;
  if (s != nullptr) *s = "";
  if (active == nullptr || code == nullptr) return 0;
  if (std::strstr(code, "(A:TITLE,string)") != nullptr || std::strstr(code, "(A:TITLE, string)") != nullptr) {
    if (s != nullptr) *s = active->title.c_str();
    return 1;
  }
  return 0;
}

int32_t svc_keyboard_open(void*, int32_t) {
  if (active == nullptr) return -1;
  active->keyboard_open = true;
  return 0;
}

int32_t svc_keyboard_read(uint8_t state[256]) {
  if (active == nullptr || !active->keyboard_open || state == nullptr) return -1;
  std::memcpy(state, active->keys.data(), 256);
  return 0;
}

void svc_keyboard_close() {
  if (active != nullptr) active->keyboard_open = false;
}

void* svc_find_window(const char* class_name) {
  if (active == nullptr || class_name == nullptr || std::strcmp(class_name, "FS98MAIN") != 0) return nullptr;
  return active;
}

int32_t svc_launch(const char* path, const char* arguments) {
  if (active == nullptr) return 0;
  Sim& sim = *active;
  const std::string program = path != nullptr ? path : "";
  const std::string args = arguments != nullptr ? arguments : "";
  const LaunchRequest req = classify_launch(sim.folder, program, args);
  std::string outcome;
  int32_t ok = 0;
  switch (req.kind) {
    case LaunchKind::OpenDocument:
      if (sim.config.open_documents) {
        std::string error;
        ok = open_with_viewer(req.file, error) > 0 ? 1 : 0;
        outcome = ok ? "opened " + req.file + " in the desktop viewer" : error;
      } else {
        ok = 1;
        outcome = "document " + req.file + " (not opened; --open-documents opens it)";
      }
      break;
    case LaunchKind::ReloadFlight: {
      std::string text;
      if (!read_text_file(req.file, text)) {
        outcome = "cannot read the flight file " + req.file;
        break;
      }
      ok = 1;
      outcome = "reload from " + req.file;
      break;
    }
    case LaunchKind::Refused:
      outcome = "refused: " + req.why;
      break;
  }
  sim.launches.push_back({sim.clock.host_time, program, args, outcome});
  timeline_add(sim.timeline, sim.clock.host_time, "launch", program + (args.empty() ? "" : " " + args), outcome);
  if (ok && req.kind == LaunchKind::ReloadFlight) sim_reload_flight(sim, req.file);
  return ok;
}

const char* svc_simulator_folder() { return active != nullptr ? active->folder.root.c_str() : ""; }
const char* svc_documents_folder() { return active != nullptr ? active->folder.documents.c_str() : ""; }

void svc_report_sound(int32_t id, const char* file, int32_t action) {
  if (active == nullptr) return;
  Sim& sim = *active;
  const std::string name = file != nullptr ? file : "";
  sim.sounds.push_back({sim.clock.host_time, id, name, action});
  if (action == 0) {
    sim.sounds_playing.erase(id);
  } else {
    sim.sounds_playing.insert(id);
  }
  const char* what = action == 1 ? "play" : action == 2 ? "loop" : "stop";
  timeline_add(sim.timeline, sim.clock.host_time, "sound", (name.empty() ? "sound" : name) + " #" + std::to_string(id),
               what);
}

const char* svc_audio_recording_path() { return active != nullptr ? active->recording.c_str() : ""; }

void svc_report_note(const char* subject, const char* text) {
  if (active != nullptr)
    timeline_add(active->timeline, active->clock.host_time, "note", subject ? subject : "", text ? text : "");
}

const char* svc_panel_state_file() { return active != nullptr ? active->folder.panel_state.c_str() : ""; }

void fill_services(PanelServices& s) {
  s = PanelServices{};
  s.version = PanelServicesVersion;
  s.lookup_var = svc_lookup_var;
  s.trigger_key_event = svc_trigger;
  s.is_panel_window_visible_ident = svc_visible;
  s.execute_calculator_code = svc_calculator;
  s.keyboard_open = svc_keyboard_open;
  s.keyboard_read = svc_keyboard_read;
  s.keyboard_close = svc_keyboard_close;
  s.find_window = svc_find_window;
  s.launch = svc_launch;
  s.simulator_folder = svc_simulator_folder;
  s.documents_folder = svc_documents_folder;
  s.report_sound = svc_report_sound;
  s.audio_recording_path = svc_audio_recording_path;
  s.report_note = svc_report_note;
  s.panel_state_file = svc_panel_state_file;
}

// ---- Drawing and the timeline -----------------------------------------------
bool reported_kind(ElementKind k, bool verbose) {
  switch (k) {
    case ElementKind::Light:
    case ElementKind::FrameStrip:
    case ElementKind::Picture:
    case ElementKind::TextLine:
      return true;
    case ElementKind::Needle:
    case ElementKind::Slider:
    case ElementKind::Digits:
      return verbose;
    case ElementKind::Overlay:
      return false;
  }
  return false;
}

std::string bounded_text(const char* s) {
  if (s == nullptr) return {};
  return std::string(s, strnlen(s, 256));
}

std::string describe(ElementKind kind, bool shown, double value, const std::string& text) {
  if (!shown) return "hidden";
  char buf[64];
  switch (kind) {
    case ElementKind::Light:
      return value >= 0.5 ? "on" : "off";
    case ElementKind::TextLine:
      return "\"" + text + "\"";
    case ElementKind::Needle:
    case ElementKind::Slider:
    case ElementKind::Digits:
      std::snprintf(buf, sizeof buf, "%.1f", value);
      return buf;
    default:
      std::snprintf(buf, sizeof buf, "frame %ld", std::lround(value));
      return buf;
  }
}

bool differs(ElementKind kind, double a, double b) {
  switch (kind) {
    case ElementKind::Light:
      return (a >= 0.5) != (b >= 0.5);
    case ElementKind::Needle:
    case ElementKind::Slider:
      return std::fabs(a - b) >= 1.0;
    default:
      return std::lround(a) != std::lround(b);
  }
}

void draw_gauge(Sim& sim, PlacedGauge& g) {
  GaugeHeader* h = g.header;
  if (h == nullptr || h->elements == nullptr || h->element_count <= 0) return;
  if (g.drawn.size() != static_cast<size_t>(h->element_count))
    g.drawn.assign(static_cast<size_t>(h->element_count), {});
  const double now = sim.clock.host_time;
  for (int i = 0; i < h->element_count; ++i) {
    const ElementDef& e = h->elements[i];
    const bool shown = (e.image_flags & ImageHidden) == 0;
    double value = 0.0;
    const char* raw = nullptr;  // the module's text buffer, read without copying
    size_t raw_len = 0;
    if (shown) {
      ++module_depth;
      if (e.value != nullptr) value = e.value(&e);
      if (e.kind == ElementKind::TextLine && e.text != nullptr) raw = e.text(&e);
      --module_depth;
      if (raw != nullptr) raw_len = strnlen(raw, 256);
    }
    if (!reported_kind(e.kind, sim.config.verbose)) continue;
    DrawnElement& d = g.drawn[static_cast<size_t>(i)];
    const bool text_changed =
        e.kind == ElementKind::TextLine &&
        (raw_len != d.text.size() || (raw_len > 0 && std::memcmp(raw, d.text.data(), raw_len) != 0));
    std::string fresh;
    if (text_changed || !d.drawn) fresh.assign(raw != nullptr ? raw : "", raw_len);
    const std::string& text = text_changed || !d.drawn ? fresh : d.text;
    // Built only when something is reported: this loop runs for every element every frame.
    auto subject = [&]() { return g.name + " / " + (e.name != nullptr ? e.name : "#" + std::to_string(i)); };
    if (!d.drawn) {
      d = DrawnElement{value, text, shown, true};
      continue;
    }
    const bool changed = shown != d.shown ||
                         (shown && (e.kind == ElementKind::TextLine ? text_changed : differs(e.kind, value, d.value)));
    if (!changed) {
      // A light that stopped flashing reports where it settled.
      if (d.flashing && now - d.last_change > 2.0) {
        d.flashing = false;
        timeline_add(sim.timeline, now,
                     e.kind == ElementKind::Light      ? "light"
                     : e.kind == ElementKind::TextLine ? "text"
                                                       : "element",
                     subject(), describe(e.kind, d.shown, d.value, d.text) + " (steady)");
      }
      continue;
    }
    if (now - d.burst_start > 10.0) {
      d.burst_start = now;
      d.burst_changes = 0;
    }
    ++d.burst_changes;
    d.last_change = now;
    d.value = value;
    d.text = text;
    d.shown = shown;
    if (d.flashing) continue;
    if (d.burst_changes > 6) {
      d.flashing = true;
      if (e.kind == ElementKind::Light) {
        timeline_add(sim.timeline, now, "light", subject(), "flashing");
      } else {
        timeline_add(sim.timeline, now, e.kind == ElementKind::TextLine ? "text" : "element", subject(),
                     "changing quickly");
      }
      continue;
    }
    const char* kind = e.kind == ElementKind::Light ? "light" : e.kind == ElementKind::TextLine ? "text" : "element";
    timeline_add(sim.timeline, now, kind, subject(), describe(e.kind, shown, value, text));
  }
}

std::string flight_summary(const Sim& sim) {
  const Aircraft& a = sim.aircraft;
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "%s, ALT %.0f ft, IAS %.0f kt, VS %+.0f fpm, HDG %03.0f, N1 %.1f/%.1f %%, fuel %.0f lb, %.4f %.4f",
                a.tokens[Token::OnGround] != 0.0 ? "on ground" : "airborne", a.altitude_ft, a.ias_kt, a.vs_fpm,
                a.tokens[Token::MagneticHeading], a.engine[0].n1_pct, a.engine[1].n1_pct,
                a.tokens[Token::TotalFuelWeight], a.lat_deg, a.lon_deg);
  return buf;
}

int64_t epoch_of(const SimConfig& c) {
  std::tm t{};
  t.tm_year = c.year - 1900;
  t.tm_mon = c.month - 1;
  t.tm_mday = c.day;
  t.tm_hour = c.hour;
  t.tm_min = c.minute;
  return static_cast<int64_t>(timegm(&t));
}

// Loads the module (a private copy when asked: dlopen gives the same copy of
// a library for the same file, so only a copy of its own gives a load fresh
// module state).
bool load_module_file(Sim& sim, bool private_copy, std::string& error) {
  std::error_code ec;
  // An absolute path: dlopen would search the library path for a bare name.
  std::string path = fs::absolute(sim.config.module_path, ec).string();
  sim.module_copy.clear();
  if (private_copy) {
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
  if (!sim.module_copy.empty()) fs::remove(sim.module_copy, ec);
  if (!loaded && !sim.module_copy.empty()) {
    error = "cannot load the gauge module " + sim.config.module_path + ": " + error;
  }
  return loaded;
}

// The recording of flight n: the file itself for the first flight, then
// "NAME-flightN.wav" beside it.
std::string recording_of_flight(const std::string& first, int n) {
  if (first.empty() || n <= 1) return first;
  const fs::path p(first);
  return (p.parent_path() / (p.stem().string() + "-flight" + std::to_string(n) + p.extension().string())).string();
}
}  // namespace

// ---- Life cycle ---------------------------------------------------------------
bool sim_open(Sim& sim, const SimConfig& config, std::string& error) {
  sim.config = config;
  if (sim.config.frames_per_tick < 1 || sim.config.frames_per_tick > 1000) {
    error = "frames per tick must be between 1 and 1000";
    return false;
  }
  if (sim.config.data_dir.empty()) sim.config.data_dir = KORVALE_DATA_DIR;
  if (sim.config.module_path.empty()) sim.config.module_path = KORVALE_MODULE_PATH;
  if (sim.config.panel_path.empty()) sim.config.panel_path = sim.config.data_dir + "/panel.cfg";
  if (!prepare_sim_folder(sim.config.folder, sim.config.data_dir, sim.folder, error)) return false;
  for (const std::string& note : sim.folder.notes) timeline_add(sim.timeline, 0.0, "note", "simulator folder", note);

  std::error_code ec;
  if (!fs::exists(sim.config.module_path, ec)) {
    error = "the gauge module " + sim.config.module_path + " does not exist (build it, or give --module PATH)";
    return false;
  }
  if (!fs::is_regular_file(sim.config.module_path, ec)) {
    error = "the gauge module " + sim.config.module_path + " is not a file";
    return false;
  }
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
  if (read_text_file(sim.folder.root + "/SimObjects/Airplanes/QX Korvale/Aircraft.cfg", cfg)) {
    const std::string title = profile_value(cfg, "fltsim.0", "title");
    if (!title.empty()) sim.title = title;
  }
  aircraft_init(sim.aircraft);
  sim.clock = Clock{};
  sim.clock.start_epoch = epoch_of(sim.config);
  publish_clock(sim);
  fill_services(sim.services);
  sim.flight = 1;
  sim.recordings.clear();
  if (sim.config.sound_pack) sim_prepare_sound_pack(sim);
  return true;
}

void sim_start(Sim& sim) {
  if (sim.started || sim.module.imports == nullptr) return;
  sim.started = true;
  active = &sim;
  // The module asks for the recording at its connect.
  sim.recording = recording_of_flight(sim.config.audio_recording, sim.flight);
  if (!sim.recording.empty()) {
    std::error_code ec;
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
    if (has_sys)
      order.insert(order.begin(), &w);
    else if (w.visible_at_start)
      order.push_back(&w);
  }
  for (PanelWindow* w : order) {
    if (!w->shown) sim_open_window(sim, w->ident);
  }
  flush_pending(sim);
}

void sim_frame(Sim& sim) {
  if (!sim.started || sim.stopped) return;
  flush_pending(sim);
  Clock& c = sim.clock;
  ++c.frames;
  if (c.frames % sim.config.frames_per_tick == 0) ++c.ticks;
  // Times count whole frames, so that hours of frames add up without drift.
  const double frame_rate = 18.0 * sim.config.frames_per_tick;
  const double dt = 1.0 / frame_rate;
  c.host_time = static_cast<double>(c.frames) / frame_rate;
  if (!c.paused && !c.slew) {
    ++c.sim_frames;
    c.sim_time = static_cast<double>(c.sim_frames) / frame_rate;
    aircraft_step(sim.aircraft, dt);
  }
  publish_clock(sim);
  for (int k = 0; k < 256; ++k) {
    if (sim.keys[static_cast<size_t>(k)] != 0 && c.ticks >= sim.key_release_tick[static_cast<size_t>(k)]) {
      sim.keys[static_cast<size_t>(k)] = 0;
    }
  }
  MouseHold& hold = sim.hold;
  if (hold.active && hold.rect != nullptr && (hold.rect->event_bits & Mouse::RepeatHeld) != 0 &&
      c.ticks >= hold.next_repeat_tick) {
    hold.next_repeat_tick = c.ticks + RepeatIntervalTicks;
    if (hold.rect->callback != nullptr) {
      ++module_depth;
      hold.rect->callback(hold.rect, &hold.point, Mouse::RepeatHeld);
      --module_depth;
    }
  }
  // Service 6: System_Simulator, then the gauges of the shown windows.
  for (PanelWindow& w : sim.panel.windows) {
    for (PlacedGauge& g : w.gauges) {
      if (g.loaded && is_system_simulator(g)) call_gauge(g.header, Service::BeforeUpdate);
    }
  }
  for (PanelWindow& w : sim.panel.windows) {
    if (!w.shown) continue;
    for (PlacedGauge& g : w.gauges) {
      if (g.loaded && !is_system_simulator(g)) call_gauge(g.header, Service::BeforeUpdate);
    }
  }
  flush_pending(sim);
  // Service 10, then the host draws every shown gauge.
  for (PanelWindow& w : sim.panel.windows) {
    if (!w.shown) continue;
    for (PlacedGauge& g : w.gauges) {
      if (g.loaded) call_gauge(g.header, Service::BeforeDraw);
    }
  }
  for (PanelWindow& w : sim.panel.windows) {
    if (!w.shown) continue;
    for (PlacedGauge& g : w.gauges) {
      if (g.loaded) draw_gauge(sim, g);
    }
  }
  if (c.frames % 18 == 0) reap_viewers();
  if (c.frames % 1080 == 0) {
    // Forget values shown more than a minute ago.
    for (auto it = sim.events_printed.begin(); it != sim.events_printed.end();) {
      it = c.host_time - it->second >= 60.0 ? sim.events_printed.erase(it) : std::next(it);
    }
  }
  sim.events_last_frame.swap(sim.events_this_frame);
  sim.events_this_frame.clear();
  if (sim.config.summaries && c.host_time >= sim.next_summary) {
    sim.next_summary += 60.0;
    const std::string now = flight_summary(sim);
    // Only when the picture changed: a parked aircraft prints nothing new.
    if (now != sim.last_summary) {
      sim.last_summary = now;
      timeline_add(sim.timeline, c.host_time, "flight", "aircraft", now);
    }
  }
  if (sim.config.realtime) {
    static thread_local auto next = std::chrono::steady_clock::now();
    next += std::chrono::microseconds(static_cast<int64_t>(1e6 * dt));
    const auto now = std::chrono::steady_clock::now();
    if (next < now - std::chrono::milliseconds(200)) next = now;  // fell behind: do not race to catch up
    std::this_thread::sleep_until(next);
  }
}

void sim_run_frames(Sim& sim, int64_t frames) {
  for (int64_t i = 0; i < frames && !sim.stopped; ++i) sim_frame(sim);
}

void sim_run_seconds(Sim& sim, double seconds) {
  const double frames = seconds * 18.0 * sim.config.frames_per_tick;
  sim_run_frames(sim, static_cast<int64_t>(std::llround(frames)));
}

void sim_stop(Sim& sim) {
  if (!sim.started || sim.stopped) return;
  if (sim.hold.active) {
    std::string ignored;
    sim_release(sim, ignored);
  }
  PlacedGauge* system = nullptr;
  for (PanelWindow& w : sim.panel.windows) {
    for (PlacedGauge& g : w.gauges) {
      if (!g.loaded) continue;
      if (is_system_simulator(g)) {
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
  sim.stopped = true;
  timeline_add(sim.timeline, sim.clock.host_time, "note", "simulator", "panel torn down");
  if (sim.module.imports != nullptr) sim.module.imports->panels.services = nullptr;
  if (active == &sim) active = nullptr;
}

void sim_close(Sim& sim) {
  sim_stop(sim);
  if (sim.module.imports != nullptr) sim.module.imports->panels.services = nullptr;
  unload_module(sim.module);
  if (active == &sim) active = nullptr;
}

// ---- The sound pack ---------------------------------------------------------------
namespace {
// Sound files of the list missing in the folder; -1 when the list cannot be read.
int missing_sounds(const Sim& sim, int& total) {
  std::string list;
  total = 0;
  if (!read_text_file(sim.config.data_dir + "/sound/sound_list.txt", list)) return -1;
  const fs::path dir = fs::path(sim.folder.root) / "Sound" / "Korvale";
  std::istringstream in(list);
  std::string line;
  int missing = 0;
  std::error_code ec;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t a = line.find('|');
    const size_t b = a == std::string::npos ? a : line.find('|', a + 1);
    if (b == std::string::npos) continue;
    ++total;
    if (!fs::is_regular_file(dir / (line.substr(a + 1, b - a - 1) + ".wav"), ec)) ++missing;
  }
  return missing;
}

// Runs `bash SCRIPT FOLDER` without a shell in between, its output into `log`;
// the exit status, or why it could not run.
bool run_recipe(const std::string& script, const std::string& folder, const std::string& log, std::string& why) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::string prog = "bash", arg1 = script, arg2 = folder;
  char* argv[] = {prog.data(), arg1.data(), arg2.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, prog.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    why = "cannot start bash: " + std::string(std::strerror(rc));
    return false;
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      why = "lost the recipe's process: " + std::string(std::strerror(errno));
      return false;
    }
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  why = WIFEXITED(status) ? "the recipe failed with status " + std::to_string(WEXITSTATUS(status))
                          : "the recipe was stopped by signal " + std::to_string(WTERMSIG(status));
  return false;
}
}  // namespace

int sim_prepare_sound_pack(Sim& sim) {
  int total = 0;
  const int missing = missing_sounds(sim, total);
  const double t = sim.clock.host_time;
  if (missing < 0) {
    timeline_add(sim.timeline, t, "note", "sound pack",
                 "cannot read " + sim.config.data_dir + "/sound/sound_list.txt; the cockpit stays silent");
    return -1;
  }
  if (missing == 0) return 0;
  const std::string dir = sim.folder.root + "/Sound/Korvale";
  const std::string script = sim.config.sound_pack_script.empty() ? sim.config.data_dir + "/sound/make_sound_pack.sh"
                                                                  : sim.config.sound_pack_script;
  const std::string log = dir + "/make_sound_pack.log";
  timeline_add(sim.timeline, t, "note", "sound pack",
               "making " + std::to_string(missing) + " of the " + std::to_string(total) + " cockpit sounds in " + dir +
                   " with espeak-ng and sox (about a minute, only this once)");
  if (sim.timeline.text != nullptr) std::fflush(sim.timeline.text);
  const auto start = std::chrono::steady_clock::now();
  std::string why;
  const bool ran = run_recipe(script, sim.folder.root, log, why);
  const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  int still = missing_sounds(sim, total);
  if (ran && still == 0) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "%d sounds made in %.0f s", missing, took);
    timeline_add(sim.timeline, t, "note", "sound pack", buf);
    return 0;
  }
  if (ran) why = "the recipe left " + std::to_string(still) + " sounds unmade";
  timeline_add(sim.timeline, t, "note", "sound pack",
               "not made (" + why + ", see " + log + "); the cockpit stays silent where sounds are missing");
  return still;
}

bool sim_restart(Sim& sim, std::string& error) {
  if (sim.module.imports == nullptr) {
    error = "no gauge module is loaded";
    return false;
  }
  sim_stop(sim);
  sim.module.imports->panels.services = nullptr;
  unload_module(sim.module);
  // The panel configuration is read again: the placed gauges must point at
  // the new module's gauge headers, and the windows start as at the
  // beginning of a flight.
  std::string panel_text;
  Panel panel;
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
  ++sim.flight;
  timeline_add(sim.timeline, sim.clock.host_time, "note", "simulator",
               "new flight " + std::to_string(sim.flight) + ": the gauge module is loaded afresh");
  sim_start(sim);
  return true;
}

void sim_send_event(Sim& sim, uint32_t id, uint32_t value) { record_event(sim, id, value); }

// ---- Windows ------------------------------------------------------------------
bool sim_window_shown(const Sim& sim, uint32_t ident) {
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
  for (PlacedGauge& g : w->gauges) g.drawn.clear();
  timeline_add(sim.timeline, sim.clock.host_time, "window", window_label(*w), "shown");
  sim.pending_opens.push_back(ident);
  if (sim.started && !sim.stopped) flush_pending(sim);
}

void sim_close_window(Sim& sim, uint32_t ident) {
  PanelWindow* w = find_panel_window(sim.panel, ident);
  if (w == nullptr || !w->shown) return;
  w->shown = false;
  timeline_add(sim.timeline, sim.clock.host_time, "window", window_label(*w), "hidden");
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
  flush_pending(sim);
  if (rect == nullptr) rect = area_at(*gauge.header, point.x, point.y, flags);
  if (rect == nullptr) {
    error = "nothing on gauge '" + gauge.name + "' at " + std::to_string(point.x) + "," + std::to_string(point.y) +
            " takes that mouse event";
    return false;
  }
  if ((rect->event_bits & flags) == 0) return true;  // the area does not listen to this event
  if (rect->callback != nullptr) {
    ++module_depth;
    rect->callback(rect, &point, flags);
    --module_depth;
  } else if (rect->key_event != 0 && (flags & Mouse::LeftPress) != 0) {
    record_event(sim, rect->key_event, 0);
  }
  flush_pending(sim);
  return true;
}

bool sim_press(Sim& sim, PlacedGauge& gauge, const MouseRect* rect, PixPoint point, std::string& error) {
  if (rect == nullptr) rect = area_at(*gauge.header, point.x, point.y, Mouse::LeftPress | Mouse::RepeatHeld);
  if (!sim_mouse(sim, gauge, rect, point, Mouse::LeftPress, error)) return false;
  sim.hold = MouseHold{true, &gauge, rect, point, sim.clock.ticks + RepeatIntervalTicks};
  return true;
}

bool sim_release(Sim& sim, std::string& error) {
  if (!sim.hold.active) {
    error = "no mouse button is held";
    return false;
  }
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
  for (auto it = w->gauges.rbegin(); it != w->gauges.rend(); ++it) {
    PlacedGauge& g = *it;
    if (x < g.x || y < g.y || x >= g.x + g.w || y >= g.y + g.h) continue;
    const int32_t pw = g.header->width_px > 0 ? g.header->width_px : g.w;
    const int32_t ph = g.header->height_px > 0 ? g.header->height_px : g.h;
    const PixPoint p{(x - g.x) * pw / g.w, (y - g.y) * ph / g.h};
    const MouseRect* r = area_at(*g.header, p.x, p.y, Mouse::LeftPress | Mouse::LeftRelease);
    if (r == nullptr) continue;
    if (!sim_mouse(sim, g, r, p, Mouse::LeftPress, error)) return false;
    return sim_mouse(sim, g, r, p, Mouse::LeftRelease, error);
  }
  error = "nothing in window " + std::to_string(ident) + " at " + std::to_string(x) + "," + std::to_string(y);
  return false;
}

std::string sim_tooltip(Sim& sim, const MouseRect& rect) {
  char buf[512];
  Sim* previous = active;
  active = &sim;
  format_tooltip(
      rect, [](int32_t id) { return active != nullptr ? aircraft_token(active->aircraft, id) : 0.0; }, buf, sizeof buf);
  active = previous;
  return buf;
}

void sim_key(Sim& sim, int scan_code, int64_t ticks) {
  if (scan_code < 0 || scan_code > 255) return;
  sim.keys[static_cast<size_t>(scan_code)] = 0x80;
  sim.key_release_tick[static_cast<size_t>(scan_code)] = sim.clock.ticks + std::max<int64_t>(1, ticks);
}

int scan_code_by_name(const std::string& name_in) {
  std::string name;
  for (char ch : name_in) name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  struct Key {
    const char* name;
    int code;
  };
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
  out.shown = (e.image_flags & ImageHidden) == 0;
  ++module_depth;
  if (e.value != nullptr) out.value = e.value(&e);
  if (e.text != nullptr) out.text = bounded_text(e.text(&e));
  --module_depth;
  return true;
}

double sim_token(const Sim& sim, int32_t id) { return aircraft_token(sim.aircraft, id); }

void sim_set_token(Sim& sim, int32_t id, double value) { aircraft_set_token(sim.aircraft, id, value); }

void sim_reload_flight(Sim& sim, const std::string& file) {
  std::string text;
  if (!read_text_file(file, text)) {
    timeline_add(sim.timeline, sim.clock.host_time, "reload", file, "cannot read the flight file");
    return;
  }
  const std::string taken = aircraft_reload_from_flight(sim.aircraft, text);
  // Loading a flight restarts the simulator's tick counter.
  const int64_t back = sim.clock.ticks;
  sim.clock.ticks = 0;
  for (int64_t& t : sim.key_release_tick) t = std::max<int64_t>(0, t - back);
  sim.hold.next_repeat_tick = std::max<int64_t>(0, sim.hold.next_repeat_tick - back);
  publish_clock(sim);
  timeline_add(sim.timeline, sim.clock.host_time, "reload", file, taken);
}
