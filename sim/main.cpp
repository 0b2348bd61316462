// korvale-sim: the substitute simulator. Loads the cockpit module, places its
// gauges in the panel windows, flies a simple aircraft and runs a scenario
// script, printing a timeline of what happens in the cockpit.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "host.h"
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
const char* const Usage =
    "usage: korvale-sim [options] [SCENARIO]\n"
    "\n"
    "Loads the Korvale gauge module, creates the simulator folder if needed and runs a\n"
    "scenario script (default: the demo flight, data/scenarios/demo.scn), printing a\n"
    "timeline of what changes in the cockpit. Exits 0 when every expectation held,\n"
    "1 when one failed, 2 on bad input (module, panel, script, folder).\n"
    "\n"
    "options:\n"
    "  --module PATH        the gauge module to load (default: the build's Korvale.gau)\n"
    "  --panel FILE         panel configuration (default: data/panel.cfg)\n"
    "  --folder DIR         simulator folder (default: $KORVALE_SIM_FOLDER or\n"
    "                       ~/.local/share/korvale-sim); created on first run\n"
    "  --data DIR           the shipped data folder\n"
    "  --json FILE          also write the timeline as JSON lines\n"
    "  --quiet              no timeline on standard output\n"
    "  --verbose            report needles, digits and sliders too\n"
    "  --realtime           run at the speed of the clock (default: as fast as possible)\n"
    "  --frames-per-tick N  simulator frames per 1/18 s tick (default 1)\n"
    "  --start YYYY-MM-DDTHH:MM   UTC date and time the flight starts\n"
    "  --utc-offset H       local time minus UTC, hours (default 2)\n"
    "  --open-documents     let the cockpit open documents in the desktop viewer\n"
    "  --record FILE        record what the crew hears into this WAVE file (the demo\n"
    "                       records into <folder>/Recordings/demo.wav unless given)\n"
    "  --no-sound-pack      do not make missing cockpit sounds in the simulator folder\n"
    "  --check              only check the script, run nothing\n"
    "  --list               list the panel windows and the gauges in them\n"
    "  --describe GAUGE     list a gauge's elements and click areas (names for scripts)\n"
    "  --help               this text\n"
    "\n"
    "Scenario steps (one per line, '#' comments, names with blanks in double quotes):\n"
    "  click|press|hover GAUGE AREA, release, hold GAUGE AREA SECONDS,\n"
    "  drag GAUGE AREA [X] Y, key NAME, set TOKEN VALUE, send EVENT [VALUE],\n"
    "  run SECONDS, frames N, wait SECONDS until EXPECTATION (e.g. wait 60 until token Engine1N1 > 20),\n"
    "  pause, resume, slew on|off, open|close|toggle WINDOW, say \"TEXT\", teardown, restart,\n"
    "  expect element GAUGE ELEMENT OP VALUE [within TOL], expect light GAUGE ELEMENT on|off,\n"
    "  expect text GAUGE ELEMENT \"LINE\", expect tooltip GAUGE AREA \"TEXT\",\n"
    "  expect window WINDOW shown|hidden, expect sound FILE-OR-ID played|playing|stopped,\n"
    "  expect token TOKEN OP VALUE [within TOL], expect event EVENT [VALUE], expect no event|sound X,\n"
    "  expect file PATH contains \"TEXT\".  AREA may be @X,Y (gauge pixels).\n";

const char* kind_name(ElementKind k) {
  switch (k) {
    case ElementKind::Picture:
      return "picture";
    case ElementKind::Light:
      return "light";
    case ElementKind::Needle:
      return "needle";
    case ElementKind::Slider:
      return "slider";
    case ElementKind::FrameStrip:
      return "frames";
    case ElementKind::Digits:
      return "digits";
    case ElementKind::TextLine:
      return "text";
    case ElementKind::Overlay:
      return "overlay";
  }
  return "?";
}

std::string mouse_bits(uint32_t bits) {
  std::string s;
  if (bits & Mouse::LeftPress) s += " press";
  if (bits & Mouse::LeftRelease) s += " release";
  if (bits & Mouse::RepeatHeld) s += " repeat";
  if (bits & Mouse::Drag) s += " drag";
  if (bits & Mouse::Hover) s += " hover";
  return s;
}

std::string one_line(std::string s) {
  for (size_t i = s.find('\n'); i != std::string::npos; i = s.find('\n', i + 2)) s.replace(i, 1, "\\n");
  return s;
}

void list_panel(const Sim& sim) {
  for (const PanelWindow& w : sim.panel.windows) {
    std::printf("window %u %s \"%s\"%s\n", w.ident, w.name.c_str(), w.title.c_str(),
                w.visible_at_start ? " (shown at start)" : "");
    for (const PlacedGauge& g : w.gauges) {
      std::printf("  \"%s\" at %d,%d %dx%d: %d elements\n", g.name.c_str(), g.x, g.y, g.w, g.h,
                  g.header->element_count);
    }
  }
}

bool describe_gauge(Sim& sim, const std::string& name) {
  PanelWindow* w = nullptr;
  PlacedGauge* g = find_placed_gauge(sim.panel, name, &w);
  if (g == nullptr) return false;
  const GaugeHeader& h = *g->header;
  std::printf("gauge \"%s\" in window %u, %d x %d pixels\n", name.c_str(), w->ident, h.width_px, h.height_px);
  for (int i = 0; i < h.element_count; ++i) {
    const ElementDef& e = h.elements[i];
    std::printf("  element %-8s \"%s\"%s%s%s\n", kind_name(e.kind), e.name != nullptr ? e.name : "",
                e.legend != nullptr ? " legend \"" : "", e.legend != nullptr ? e.legend : "",
                e.legend != nullptr ? "\"" : "");
  }
  int n = 0;
  for (const MouseRect* r = h.mouse_rects; r != nullptr && r->kind != RectKind::EndList && n < MaxMouseRects;
       ++r, ++n) {
    if (r->kind != RectKind::Child) continue;
    std::printf("  area    \"%s\" at %d,%d %dx%d:%s%s%s\n", r->name != nullptr ? r->name : "", r->x, r->y, r->w, r->h,
                mouse_bits(r->event_bits).c_str(), r->tooltip != nullptr ? ", tooltip " : "",
                r->tooltip != nullptr ? one_line(sim_tooltip(sim, *r)).c_str() : "");
  }
  return true;
}

int bad(const std::string& what) {
  std::fprintf(stderr, "korvale-sim: %s\n", what.c_str());
  return 2;
}

// The data folder: the build's, else next to the executable.
std::string find_data_dir(const char* argv0) {
  std::error_code ec;
  if (fs::is_directory(KORVALE_DATA_DIR, ec)) return KORVALE_DATA_DIR;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::path(argv0);
  for (const fs::path& p : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"}) {
    if (fs::is_directory(p, ec)) return p.string();
  }
  return KORVALE_DATA_DIR;
}

// The length of a recording from its header; -1 when there is none.
double wav_seconds(const std::string& file) {
  unsigned char h[44] = {};
  std::FILE* f = std::fopen(file.c_str(), "rb");
  if (f == nullptr) return -1;
  const size_t n = std::fread(h, 1, sizeof h, f);
  std::fclose(f);
  if (n != sizeof h || std::memcmp(h, "RIFF", 4) != 0) return -1;
  auto u32 = [&](int at) {
    return static_cast<uint32_t>(h[at]) | static_cast<uint32_t>(h[at + 1]) << 8 |
           static_cast<uint32_t>(h[at + 2]) << 16 | static_cast<uint32_t>(h[at + 3]) << 24;
  };
  const uint32_t bytes_per_second = u32(28);
  return bytes_per_second > 0 ? static_cast<double>(u32(40)) / bytes_per_second : -1;
}

bool parse_int(const char* s, int lo, int hi, int& out) {
  char* end = nullptr;
  const long v = std::strtol(s, &end, 10);
  if (end == s || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  SimConfig config;
  config.sound_pack = true;
  std::string scenario_path;
  std::string json_path;
  bool quiet = false;
  bool check_only = false;
  bool list = false;
  std::string describe;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&](const char* what) -> const char* {
      if (i + 1 >= argc) return nullptr;
      (void)what;
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::fputs(Usage, stdout);
      return 0;
    } else if (a == "--module" || a == "--panel" || a == "--folder" || a == "--data" || a == "--json" ||
               a == "--frames-per-tick" || a == "--start" || a == "--utc-offset" || a == "--record-audio" ||
               a == "--record" || a == "--describe") {
      const char* v = value(a.c_str());
      if (v == nullptr) return bad(a + " needs a value");
      if (a == "--module") config.module_path = v;
      if (a == "--panel") config.panel_path = v;
      if (a == "--folder") config.folder = v;
      if (a == "--data") config.data_dir = v;
      if (a == "--json") json_path = v;
      if (a == "--describe") describe = v;
      if (a == "--record-audio" || a == "--record") {
        std::error_code ec;
        config.audio_recording = fs::absolute(v, ec).string();
      }
      if (a == "--frames-per-tick" && !parse_int(v, 1, 1000, config.frames_per_tick)) {
        return bad("--frames-per-tick needs a number from 1 to 1000");
      }
      if (a == "--utc-offset" && !parse_int(v, -14, 14, config.utc_offset_hours)) {
        return bad("--utc-offset needs hours from -14 to 14");
      }
      if (a == "--start" && std::sscanf(v, "%d-%d-%dT%d:%d", &config.year, &config.month, &config.day, &config.hour,
                                        &config.minute) != 5) {
        return bad("--start needs YYYY-MM-DDTHH:MM");
      }
      if (a == "--start" &&
          (config.year < 1970 || config.year > 2100 || config.month < 1 || config.month > 12 || config.day < 1 ||
           config.day > 31 || config.hour < 0 || config.hour > 23 || config.minute < 0 || config.minute > 59)) {
        return bad("--start is not a valid date and time");
      }
    } else if (a == "--no-sound-pack") {
      config.sound_pack = false;
    } else if (a == "--quiet") {
      quiet = true;
    } else if (a == "--verbose") {
      config.verbose = true;
    } else if (a == "--realtime") {
      config.realtime = true;
    } else if (a == "--open-documents") {
      config.open_documents = true;
    } else if (a == "--list") {
      list = true;
    } else if (a == "--check") {
      check_only = true;
    } else if (!a.empty() && a[0] == '-') {
      return bad("unknown option " + a + " (see --help)");
    } else if (scenario_path.empty()) {
      scenario_path = a;
    } else {
      return bad("only one scenario at a time");
    }
  }
  if (config.data_dir.empty()) config.data_dir = find_data_dir(argv[0]);
  const bool demo = scenario_path.empty();
  if (demo) scenario_path = config.data_dir + "/scenarios/demo.scn";

  Sim sim;
  std::string error;
  if (list || !describe.empty() || check_only) config.sound_pack = false;
  if (list || !describe.empty()) {
    if (!sim_open(sim, config, error)) return bad(error);
    if (list) list_panel(sim);
    const bool found = describe.empty() || describe_gauge(sim, describe);
    sim_close(sim);
    return found ? 0 : bad("no gauge named '" + describe + "' in the panel");
  }

  std::string script;
  if (!read_text_file(scenario_path, script)) return bad("cannot read the scenario " + scenario_path);
  std::FILE* json = nullptr;
  if (!json_path.empty()) {
    json = std::fopen(json_path.c_str(), "w");
    if (json == nullptr) return bad("cannot write " + json_path + ": " + std::strerror(errno));
  }
  // Someone watching a real-time run sees each line as it happens.
  if (config.realtime) std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The timeline is live from the start: making the sound pack is its first line.
  sim.timeline.text = quiet ? nullptr : stdout;
  sim.timeline.json = json;
  sim.timeline.keep = false;
  if (!sim_open(sim, config, error)) {
    if (json != nullptr) std::fclose(json);
    return bad(error);
  }
  // The demo flight keeps what the crew heard, starts from a cold cockpit and
  // leaves the user's panel state as it was: it runs on a panel-state file of
  // its own.
  if (demo) {
    if (sim.config.audio_recording.empty()) sim.config.audio_recording = sim.folder.root + "/Recordings/demo.wav";
    use_demo_panel_state(sim.folder);
  }
  Scenario scenario;
  if (!parse_scenario(script, scenario_path, sim, scenario, error)) {
    sim_close(sim);
    if (json != nullptr) std::fclose(json);
    return bad(error);
  }
  if (check_only) {
    std::printf("%s: %zu steps, fine\n", scenario_path.c_str(), scenario.steps.size());
    sim_close(sim);
    if (json != nullptr) std::fclose(json);
    return 0;
  }
  if (!quiet) {
    std::printf("korvale-sim: module %s, %zu panel windows, simulator folder %s\n", sim.config.module_path.c_str(),
                sim.panel.windows.size(), sim.folder.root.c_str());
    std::printf("korvale-sim: scenario %s (%zu steps)\n", scenario_path.c_str(), scenario.steps.size());
  }
  std::string failure;
  const bool ok = run_scenario(sim, scenario, failure);
  sim_close(sim);
  if (json != nullptr) std::fclose(json);
  // Where to listen: the module finished each file at its disconnect.
  if (!quiet) {
    for (const std::string& file : sim.recordings) {
      const double seconds = wav_seconds(file);
      if (seconds < 0) {
        std::printf("korvale-sim: no cockpit audio recorded in %s (no sound device)\n", file.c_str());
      } else {
        std::printf("korvale-sim: cockpit audio recorded in %s (%.0f s)\n", file.c_str(), seconds);
      }
    }
  }
  if (!ok) {
    std::fprintf(stderr, "korvale-sim: %s\n", failure.c_str());
    return 1;
  }
  if (!quiet) std::printf("korvale-sim: scenario finished, every expectation held\n");
  return 0;
}
