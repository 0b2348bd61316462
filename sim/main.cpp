// korvale-sim: the substitute simulator. Loads the cockpit module, places its
// gauges in the panel windows, flies a simple aircraft and runs a scenario
// script, printing a timeline of what happens in the cockpit.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "host.h"
#include "recording.h"
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
const char* const Description =
    "Loads the Korvale gauge module, creates the simulator folder if needed and runs a\n"
    "scenario script (default: the demo flight, data/scenarios/demo.scn), printing a\n"
    "timeline of what changes in the cockpit. Exits 0 when every expectation held,\n"
    "1 when one failed, 2 on bad input (module, panel, world, script, folder), with one\n"
    "line on standard error saying what is wrong.";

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

// A gauge's elements with what they show at the start of a flight (an
// element showing a control with its state code), and its click areas.
bool describe_gauge(Sim& sim, const std::string& name) {
  PanelWindow* w = nullptr;
  PlacedGauge* g = find_placed_gauge(sim.panel, name, &w);
  if (g == nullptr) return false;
  sim_start(sim);
  sim_open_window(sim, w->ident);
  sim_run_frames(sim, 1);
  const GaugeHeader& h = *g->header;
  std::printf("gauge \"%s\" in window %u, %d x %d pixels\n", name.c_str(), w->ident, h.width_px, h.height_px);
  for (int i = 0; i < h.element_count; ++i) {
    const ElementDef& e = h.elements[i];
    const std::string element_name = e.name != nullptr ? e.name : "";
    ElementReading r;
    std::string error;
    const std::string shows = sim_read_element(sim, name, element_name, r, error) ? describe_reading(r) : "?";
    std::printf("  element %-8s \"%s\"%s%s%s: %s\n", kind_name(e.kind), element_name.c_str(),
                e.legend != nullptr ? " legend \"" : "", e.legend != nullptr ? e.legend : "",
                e.legend != nullptr ? "\"" : "", escaped_line(shows).c_str());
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
  std::fprintf(stderr, "korvale-sim: %s\n", escaped_line(what, 400).c_str());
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

// A recording goes into a folder that is there and takes files.
bool recording_folder_ok(const std::string& file, std::string& why) {
  const fs::path dir = fs::path(file).parent_path();
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) {
    why = "--record: the folder " + dir.string() + " does not exist";
    return false;
  }
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    why = "--record: the folder " + dir.string() + " is not writable";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SimConfig config;
  std::string scenario_path, json_path, describe, start, record;
  bool quiet = false, check_only = false, list = false, no_sound_pack = false;

  CLI::App app{Description, "korvale-sim"};
  app.set_help_flag("-h,--help", "this text");
  app.add_option("--module", config.module_path, "the gauge module to load (default: the build's Korvale.gau)")
      ->type_name("PATH");
  app.add_option("--panel", config.panel_path, "panel configuration (default: data/panel.cfg)")->type_name("FILE");
  app.add_option("--folder", config.folder,
                 "simulator folder (default: $KORVALE_SIM_FOLDER or ~/.local/share/korvale-sim); created on first run")
      ->type_name("DIR");
  app.add_option("--data", config.data_dir, "the shipped data folder")->type_name("DIR");
  app.add_option("--world", config.world_path, "the world the aircraft flies in (default: data/world/world.txt)")
      ->type_name("FILE");
  app.add_option("--json", json_path, "also write the timeline as JSON lines")->type_name("FILE");
  app.add_flag("--quiet", quiet, "no timeline on standard output");
  app.add_flag("--verbose", config.verbose, "report needles, digits and sliders too");
  app.add_flag("--realtime", config.realtime, "run at the speed of the clock (default: as fast as possible)");
  app.add_option("--frames-per-tick", config.frames_per_tick, "simulator frames per 1/18 s tick (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1, 1000));
  app.add_option("--start", start, "UTC date and time the flight starts (default 2026-06-15T08:00)")
      ->type_name("YYYY-MM-DDTHH:MM");
  app.add_option("--utc-offset", config.utc_offset_hours, "local time minus UTC, hours (default 2)")
      ->type_name("H")
      ->check(CLI::Range(-14, 14));
  app.add_flag("--open-documents", config.open_documents, "let the cockpit open documents in the desktop viewer");
  app.add_option("--record,--record-audio", record,
                 "record what the crew hears into this file, FLAC for a name ending in .flac, else WAVE (the demo "
                 "records into <folder>/Recordings/demo.flac unless given)")
      ->type_name("FILE");
  app.add_flag("--no-sound-pack", no_sound_pack, "do not make missing cockpit sounds in the simulator folder");
  app.add_flag("--check", check_only, "only check the script, run nothing");
  app.add_flag("--list", list, "list the panel windows and the gauges in them");
  app.add_option("--describe", describe, "list a gauge's elements (what they show) and click areas")
      ->type_name("GAUGE");
  app.add_option("scenario", scenario_path, "the scenario script (default: the demo flight)")->type_name("SCENARIO");
  app.footer(
      "Scenario steps (one per line, '#' comments, names with blanks in double quotes,\n"
      "AREA may be @X,Y in gauge pixels; any expectation may end in 'for SECONDS'):\n" +
      scenario_steps_help());
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return bad(std::string(e.what()) + " (see --help)");
  }
  for (const char* option : {"--module", "--panel", "--folder", "--data", "--world", "--json", "--record"}) {
    const CLI::Option* o = app.get_option(option);
    if (o->count() > 0 && o->as<std::string>().empty())
      return bad(std::string(option) + " does not take an empty path");
  }
  if (app.count("--describe") > 0 && describe.empty()) return bad("--describe needs the name of a gauge");
  if (app.count("--start") > 0) {
    UtcTime t;
    std::string why;
    if (!parse_utc_time(start, t, why)) return bad("--start: " + why);
    config.year = t.year;
    config.month = t.month;
    config.day = t.day;
    config.hour = t.hour;
    config.minute = t.minute;
  }
  if (!record.empty()) {
    std::error_code ec;
    config.audio_recording = fs::absolute(record, ec).lexically_normal().string();
    std::string why;
    if (!recording_folder_ok(config.audio_recording, why)) return bad(why);
  }
  config.sound_pack = !no_sound_pack;
  if (config.data_dir.empty()) config.data_dir = find_data_dir(argv[0]);
  const bool demo = scenario_path.empty();
  if (demo) scenario_path = config.data_dir + "/scenarios/demo.scn";

  Sim sim;
  std::string error;
  if (list || !describe.empty() || check_only) config.sound_pack = false;
  if (list || !describe.empty()) {
    sim.timeline.keep = false;
    if (!sim_open(sim, config, error)) return bad(error);
    if (list) list_panel(sim);
    if (!describe.empty()) use_describe_panel_state(sim.folder);
    const bool found = describe.empty() || describe_gauge(sim, describe);
    sim_close(sim);
    if (!describe.empty()) drop_describe_panel_state(sim.folder);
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
    if (sim.config.audio_recording.empty()) sim.config.audio_recording = sim.folder.root + "/Recordings/demo.flac";
    use_demo_panel_state(sim.folder);
  }
  auto finish = [&]() {
    sim_close(sim);
    if (json != nullptr) std::fclose(json);
  };
  Scenario scenario;
  if (!parse_scenario(script, scenario_path, sim, scenario, error)) {
    finish();
    return bad(error);
  }
  if (check_only) {
    std::printf("%s: %zu steps, fine\n", scenario_path.c_str(), scenario.steps.size());
    finish();
    return 0;
  }
  if (!quiet) {
    std::printf("korvale-sim: module %s, %zu panel windows, simulator folder %s\n", sim.config.module_path.c_str(),
                sim.panel.windows.size(), sim.folder.root.c_str());
    std::printf("korvale-sim: scenario %s (%zu steps)\n", scenario_path.c_str(), scenario.steps.size());
  }
  std::string failure;
  const bool ok = run_scenario(sim, scenario, failure);
  finish();
  // Where to listen: each flight's file was finished at its teardown.
  if (!quiet) {
    for (const std::string& file : sim.recordings) {
      const double seconds = recording_seconds(file);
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
