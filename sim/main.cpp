// korvale-sim: the substitute simulator. Loads the cockpit module, places its
// gauges in the panel windows, flies a simple aircraft and runs a scenario
// script, printing a timeline of what happens in the cockpit.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "host.h"
#include "names.h"
#include "recording.h"
#include "scenario.h"
#include "web/web_server.h"

namespace fs = std::filesystem;

namespace {
// The simulator's own version: the scenario language and the command line
// grow backwards compatibly under one number.
const char* const KorvaleSimVersion = "1.1";

// Formats with %.6g, so at most six significant digits and no trailing zeros: 1013.25 stays
// "1013.25", 1.5 gives "1.5" and 1234567 gives "1.23457e+06".
std::string fmt_value(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

// Counts entries from the front until the first null slot, capped at GaugeCount. A null in the
// middle therefore hides every gauge after it.
int count_gauges(const GaugeTable& table) {
  int n = 0;
  while (n < GaugeCount && table.gauges[n] != nullptr) ++n;
  return n;
}

// The exit codes listed here are the ones main returns: 2 through bad(), 1 when a failure was
// counted, 0 otherwise.
const char* const Description =
    "Loads the Korvale gauge module, creates the simulator folder if needed and runs a\n"
    "scenario script (default: the demo flight, data/scenarios/demo.scn), printing a\n"
    "timeline of what changes in the cockpit. Each script starts from a cold cockpit\n"
    "(--keep-state: from the folder's own switches). Ends with \"N passed, M failed\".\n"
    "Exits 0 when every expectation held, 1 when one failed, 2 on bad input (module,\n"
    "panel, world, script, folder, options) before anything runs, one line on standard\n"
    "error per problem.";

// The switch covers each enumerator, so "?" is returned only for a value outside the enum.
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

// Each set bit adds a word with a leading blank, so the result can follow a colon directly:
// LeftPress|Drag gives " press drag", and no bits give "".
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
  // Each newline becomes the two characters backslash and n, so the next search starts at i + 2 to
  // skip what was just written.
  for (size_t i = s.find('\n'); i != std::string::npos; i = s.find('\n', i + 2)) s.replace(i, 1, "\\n");
  return s;
}

// Prints each window, then its placed gauges indented beneath it, in panel order. The element
// count comes from the gauge's header.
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

// Every token a script may name, its id, its value at the start of a flight
// and what its unit or meaning is.
void list_tokens(const Sim& sim) {
  // The column widths here match the row format below, so the header lines up with the rows.
  std::printf("%-34s %6s %14s  %s\n", "token", "id", "at start", "unit or meaning");
  for (const NamedId& t : token_list()) {
    // The value is read through sim_token on the opened sim and printed with fmt_value. It is cast
    // to int32_t because the list keeps ids wider than the token call takes.
    std::printf("%-34s %6lld %14s  %s\n", t.name.c_str(), static_cast<long long>(t.id),
                fmt_value(sim_token(sim, static_cast<int32_t>(t.id))).c_str(), t.note.c_str());
  }
}

void list_events() {
  std::printf("%-34s %8s  %s\n", "event", "id", "meaning");
  for (const NamedId& e : event_list()) {
    // %#8llx prints the id in hex with a 0x prefix, padded to eight characters, because event ids
    // are listed as hex.
    std::printf("%-34s %#8llx  %s\n", e.name.c_str(), static_cast<unsigned long long>(e.id), e.note.c_str());
  }
}

// The cockpit's sounds from the shipped list (id|file|length|recipe|text):
// a script names one by its id or by a part of its file name.
bool list_sounds(const std::string& data_dir, std::string& error) {
  std::string text;
  const std::string path = data_dir + "/sound/sound_list.txt";
  // A missing or unreadable list is reported through error, and main turns that into exit code 2.
  if (!read_text_file(path, text)) {
    error = "cannot read the list of cockpit sounds " + path;
    return false;
  }
  std::printf("%4s  %-40s %6s  %s\n", "id", "sound (expect sound NAME-OR-ID)", "length", "what is heard");
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // Blank lines and lines starting with '#' are comments in the list.
    if (line.empty() || line[0] == '#') continue;
    std::vector<std::string> f;
    std::istringstream fields(line);
    for (std::string one; std::getline(fields, one, '|');) f.push_back(one);
    // A line needs at least id, file, length and recipe. Shorter lines are skipped without a
    // message.
    if (f.size() < 4) continue;
    // The length field is in tenths of a second: "35" prints as 3.5s. Text that is not a number
    // reads as 0.
    const double seconds = std::atof(f[2].c_str()) / 10.0;
    // The fifth field, the spoken text, is shown quoted when present and non-empty. Otherwise the
    // recipe field stands in.
    const std::string heard = f.size() > 4 && !f[4].empty() ? "\"" + f[4] + "\"" : f[3];
    std::printf("%4s  %-40s %5.1fs  %s\n", f[0].c_str(), ("\"" + f[1] + "\"").c_str(), seconds, heard.c_str());
  }
  return true;
}

// With the module's control guide: the positions of the control an element
// shows, each as the label a person reads, its state code and the frame.
void describe_positions(const ControlGuideTable* guide, const GaugeHeader& h, const ElementDef& e) {
  // Without a guide, or without this entry in it, nothing is printed, so describe works on modules
  // that give no guide.
  if (guide == nullptr || guide->element_states == nullptr) return;
  std::array<ControlState, 16> states{};
  // The guide fills at most 16 states but returns its own count, which may be larger. The loop
  // below therefore stops at whichever is smaller.
  const int32_t n = guide->element_states(&h, &e, states.data(), static_cast<int32_t>(states.size()));
  if (n <= 0) return;
  std::string line = "      positions:";
  for (int32_t i = 0; i < n && i < static_cast<int32_t>(states.size()); ++i) {
    const ControlState& s = states[static_cast<size_t>(i)];
    // A state without a label is shown by its code, as "code 3", so every position still gets a
    // name.
    const std::string label = s.label != nullptr ? escaped_line(s.label, 40) : "code " + std::to_string(s.code);
    line += (i == 0 ? " " : ", ") + label + " (code " + std::to_string(s.code);
    // A negative frame means the state has no frame of its own, and only the code is printed.
    line += s.frame >= 0 ? ", frame " + std::to_string(s.frame) + ")" : ")";
  }
  std::printf("%s\n", line.c_str());
}

// With the module's control guide: what a click on the area does.
void describe_click(const ControlGuideTable* guide, const GaugeHeader& h, const MouseRect& r) {
  if (guide == nullptr || guide->click_action == nullptr) return;
  std::array<char, 512> text{};
  // The guide writes into a 512-byte buffer and returns a length. Zero or less means it has
  // nothing to say about this area.
  const int32_t n = guide->click_action(&h, &r, text.data(), static_cast<int32_t>(text.size()));
  if (n <= 0) return;
  // The last byte is forced to NUL so the text is terminated even if the guide filled the whole
  // buffer.
  text.back() = '\0';
  std::printf("      click: %s\n", escaped_line(text.data(), 400).c_str());
}

// A gauge's elements with what they show at the start of a flight (an
// element showing a control with its state code), and its click areas.
// With the module's control guide, each control's positions with their
// labels and what each click does.
bool describe_gauge(Sim& sim, const std::string& name) {
  PanelWindow* w = nullptr;
  // w receives the window that holds the gauge, which is needed to open it below.
  PlacedGauge* g = find_placed_gauge(sim.panel, name, &w);
  if (g == nullptr) return false;
  // The flight is started, the gauge's window opened and one frame run, so the gauge has been
  // loaded and drawn before its elements are read. The readings are therefore the values at the
  // start of a flight.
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
    // A reading that fails prints "?" rather than stopping the listing.
    const std::string shows = sim_read_element(sim, name, element_name, r, error) ? describe_reading(r) : "?";
    const bool framed =
        e.kind == ElementKind::FrameStrip || e.kind == ElementKind::Light || e.kind == ElementKind::Picture;
    const std::string frames = framed && e.frames > 0 ? ", " + std::to_string(e.frames) + " frames" : "";
    // The three legend arguments either all print or all print empty strings, which gives ` legend
    // "X"` or nothing.
    std::printf("  element %-8s \"%s\"%s%s%s%s%s: %s\n", kind_name(e.kind), element_name.c_str(),
                e.legend != nullptr ? " legend \"" : "", e.legend != nullptr ? e.legend : "",
                e.legend != nullptr ? "\"" : "", frames.c_str(), e.code != nullptr ? ", shows a control" : "",
                escaped_line(shows).c_str());
    describe_positions(sim.module.guide, h, e);
  }
  int n = 0;
  // The walk stops at a null table, at the EndList entry, or after MaxMouseRects entries,
  // whichever comes first.
  for (const MouseRect* r = h.mouse_rects; r != nullptr && r->kind != RectKind::EndList && n < MaxMouseRects;
       ++r, ++n) {
    // Only Child rectangles are listed, because they are the click areas a script can name.
    if (r->kind != RectKind::Child) continue;
    std::printf("  area    \"%s\" at %d,%d %dx%d:%s%s%s\n", r->name != nullptr ? r->name : "", r->x, r->y, r->w, r->h,
                mouse_bits(r->event_bits).c_str(), r->tooltip != nullptr ? ", tooltip " : "",
                r->tooltip != nullptr ? one_line(sim_tooltip(sim, *r)).c_str() : "");
    describe_click(sim.module.guide, h, *r);
  }
  return true;
}

// Every refusal of bad input goes through here, so each problem is one stderr line and main can
// return 2 at once.
int bad(const std::string& what) {
  std::fprintf(stderr, "korvale-sim: %s\n", escaped_line(what, 400).c_str());
  return 2;
}

// The data folder: the build's, else next to the executable.
std::string find_data_dir(const char* argv0) {
  std::error_code ec;
  // The compile-time data folder wins whenever it exists, which lets a run from the build tree use
  // the source data.
  if (fs::is_directory(KORVALE_DATA_DIR, ec)) return KORVALE_DATA_DIR;
  // On Linux, /proc/self/exe gives the real executable path. If that fails, argv[0] is used as
  // given.
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = fs::path(argv0);
  // For an executable at /opt/x/bin/sim, /opt/x/bin/data is tried first, then /opt/x/data.
  for (const fs::path& p : {exe.parent_path() / "data", exe.parent_path().parent_path() / "data"}) {
    if (fs::is_directory(p, ec)) return p.string();
  }
  // If no folder is found, the build's path is still returned, so the later read of a data file is
  // what reports the missing folder.
  return KORVALE_DATA_DIR;
}

// A file the simulator writes for the user (a recording, the JSON timeline,
// the JUnit report) goes into a folder that is there and takes files: a
// missing folder is never made.
bool output_folder_ok(const std::string& option, const std::string& file, std::string& why) {
  std::error_code ec;
  // The path is made absolute and normalised before taking its parent. For "out/run.json", the
  // parent is the out folder under the working directory, and for a bare "run.json" it is the
  // working directory itself.
  const fs::path dir = fs::absolute(file, ec).lexically_normal().parent_path();
  if (!fs::is_directory(dir, ec)) {
    why = option + ": the folder " + dir.string() + " does not exist";
    return false;
  }
  // Creating a file needs both write and search (execute) permission on the folder, so both are
  // checked up front.
  if (access(dir.c_str(), W_OK | X_OK) != 0) {
    why = option + ": the folder " + dir.string() + " is not writable";
    return false;
  }
  return true;
}

// The scripts named on the command line: a folder stands for its *.scn
// files, in the order of their names.
bool expand_scripts(const std::vector<std::string>& named, std::vector<std::string>& out, std::string& why) {
  for (const std::string& path : named) {
    std::error_code ec;
    // A path that is not a folder is kept as given, even if it does not exist. Reading it later is
    // what reports a bad path.
    if (!fs::is_directory(path, ec)) {
      out.push_back(path);
      continue;
    }
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(path, ec)) {
      // Only regular files ending in .scn are taken. Sub-folders are not searched.
      if (entry.path().extension() == ".scn" && entry.is_regular_file(ec)) found.push_back(entry.path().string());
    }
    if (found.empty()) {
      why = "the folder " + path + " holds no scenario scripts (*.scn)";
      return false;
    }
    // Sorted by full path string, so "10.scn" comes before "2.scn".
    std::sort(found.begin(), found.end());
    out.insert(out.end(), found.begin(), found.end());
  }
  return true;
}

// One script's run, for the summary and the reports.
struct ScriptRun {
  std::string file;
  ScenarioResult result;
  // Wall-clock time measured in main around the run and teardown. The JUnit report uses this,
  // while the JSON result record uses the scenario's own seconds.
  double wall_seconds = 0.0;
};

// The text is first flattened to one escaped line, then the four XML special characters are
// replaced. This makes it usable both in attributes and in element text.
std::string xml_text(const std::string& s) {
  std::string out;
  for (const char ch : escaped_line(s, 100000)) {
    switch (ch) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += ch;
    }
  }
  return out;
}

// A JUnit report: one test case per script, its failures with their lines.
bool write_junit(const std::string& path, const std::vector<ScriptRun>& runs, std::string& why) {
  // The file is truncated, so an earlier report at the same path is replaced, not appended to.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    why = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  int failed = 0;
  double total = 0.0;
  for (const ScriptRun& r : runs) {
    // A script counts as one failure in the report whatever its number of failed expectations.
    failed += r.result.ok() ? 0 : 1;
    total += r.wall_seconds;
  }
  char head[160];
  // One attribute string is shared by the outer and the inner element. errors is always 0, because
  // failed expectations are reported as failures.
  std::snprintf(head, sizeof head, "tests=\"%zu\" failures=\"%d\" errors=\"0\" time=\"%.3f\"", runs.size(), failed,
                total);
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out << "<testsuites name=\"korvale-sim\" " << head << ">\n";
  out << "  <testsuite name=\"korvale-sim\" " << head << ">\n";
  for (const ScriptRun& r : runs) {
    char time[32];
    std::snprintf(time, sizeof time, "%.3f", r.wall_seconds);
    // The test case name is the script's file name without folder or extension: "scripts/taxi.scn"
    // gives "taxi".
    out << "    <testcase classname=\"korvale-sim\" name=\"" << xml_text(fs::path(r.file).stem().string())
        << "\" file=\"" << xml_text(r.file) << "\" time=\"" << time << "\">\n";
    if (!r.result.ok()) {
      const auto& f = r.result.failures;
      // The message attribute holds the first failure and how many more there are. With 3 failures
      // it ends "(and 2 more)". The element body lists all of them, one per line.
      out << "      <failure type=\"expectation\" message=\"" << xml_text(f.front().message)
          << (f.size() > 1 ? xml_text(" (and " + std::to_string(f.size() - 1) + " more)") : "") << "\">";
      for (const ScriptFailure& one : f) out << xml_text(one.message) << "\n";
      out << "</failure>\n";
    }
    char passed[64];
    // Each test case's output carries its expectation counts, in the same form as the console
    // summary.
    std::snprintf(passed, sizeof passed, "%d passed, %zu failed", r.result.passed, r.result.failures.size());
    out << "      <system-out>" << passed << "</system-out>\n";
    out << "    </testcase>\n";
  }
  out << "  </testsuite>\n</testsuites>\n";
  // Buffered data is written out on close, so the stream is checked again afterwards to catch a
  // failure that only showed up then.
  out.close();
  if (!out) {
    why = "cannot write " + path;
    return false;
  }
  return true;
}

void json_record(std::FILE* json, const nlohmann::ordered_json& j) {
  // With a null file, nothing is written, so callers need not test whether --json was given.
  // dump(-1, ' ', true) gives compact, ASCII-only JSON, one record per line.
  if (json != nullptr) std::fprintf(json, "%s\n", j.dump(-1, ' ', true).c_str());
}

}  // namespace

int main(int argc, char** argv) {
  SimConfig config;
  std::string json_path, junit_path, describe, start, record;
  std::vector<std::string> named_scripts, only_kinds;
  std::string only_gauge;
  bool quiet = false, check_only = false, list = false, no_sound_pack = false, keep_state = false, keep_going = false,
       version = false, tokens = false, events = false, sounds = false;

  // Options are declared first and parsed below. Each one writes straight into config or into the
  // locals above.
  CLI::App app{Description, "korvale-sim"};
  app.set_help_flag("-h,--help", "this text");
  app.add_flag("--version", version, "the simulator's and the gauge module's versions");
  app.add_option("--module", config.module_path, "the gauge module to load (default: the build's Korvale.gau)")
      ->type_name("PATH");
  app.add_option("--panel", config.panel_path, "panel configuration (default: data/panel.cfg)")->type_name("FILE");
  app.add_option("--folder", config.folder,
                 "simulator folder (default: $KORVALE_SIM_FOLDER or ~/.local/share/korvale-sim); created on first run")
      ->type_name("DIR");
  app.add_option("--data", config.data_dir, "the shipped data folder")->type_name("DIR");
  app.add_option("--world", config.world_path, "the world the aircraft flies in (default: data/world/world.txt)")
      ->type_name("FILE");
  app.add_flag("--keep-state", keep_state,
               "start from the switches in the folder's own panel-state file (Gauges/Korvale.ini) and keep them "
               "there (default: every script starts from a cold cockpit on a panel-state file of its own)");
  app.add_flag("--keep-going", keep_going, "run the rest of a script after a failed expectation");
  app.add_option("--json", json_path, "also write the timeline as JSON lines, with a summary record at the end")
      ->type_name("FILE");
  app.add_option("--junit", junit_path, "write a JUnit XML report: one test case per script")->type_name("FILE");
  app.add_flag("--quiet", quiet, "no timeline on standard output");
  app.add_option("--only", only_kinds,
                 "show only these kinds of timeline lines (light,text,screen,sound,event,check,...)")
      ->type_name("KIND[,KIND]")
      ->delimiter(',');
  app.add_option("--gauge", only_gauge, "show only the timeline lines of this gauge")->type_name("GAUGE");
  app.add_flag("--verbose", config.verbose, "report needles, digits and sliders too");
  app.add_flag("--realtime", config.realtime, "run at the speed of the clock (default: as fast as possible)");
  // A value outside 1 to 1000 is a parse error, and through bad() that means exit code 2.
  app.add_option("--frames-per-tick", config.frames_per_tick, "simulator frames per 1/18 s tick (default 1)")
      ->type_name("N")
      ->check(CLI::Range(1, 1000));
  app.add_option("--start", start, "UTC date and time the flight starts (default 2026-06-15T08:00)")
      ->type_name("YYYY-MM-DDTHH:MM");
  // A value outside -14 to 14 is likewise refused at parse time.
  app.add_option("--utc-offset", config.utc_offset_hours, "local time minus UTC, hours (default 2)")
      ->type_name("H")
      ->check(CLI::Range(-14, 14));
  app.add_flag("--open-documents", config.open_documents, "let the cockpit open documents in the desktop viewer");
  // --record-audio is a second name for the same option, so both set record.
  app.add_option("--record,--record-audio", record,
                 "record what the crew hears into this file, FLAC for a name ending in .flac, else WAVE (the demo "
                 "records into <folder>/Recordings/demo.flac unless given)")
      ->type_name("FILE");
  app.add_flag("--no-sound-pack", no_sound_pack, "do not make missing cockpit sounds in the simulator folder");
  app.add_flag("--check", check_only, "only check the scripts, run nothing");
  app.add_flag("--list", list, "list the panel windows and the gauges in them");
  app.add_flag("--tokens", tokens, "list the tokens scripts name, their units and values at the start of a flight");
  app.add_flag("--events", events, "list the key events scripts name and what they mean");
  app.add_flag("--sounds", sounds, "list the cockpit's sounds scripts name (expect sound NAME-OR-ID)");
  app.add_option("--describe", describe, "list a gauge's elements (what they show) and click areas")
      ->type_name("GAUGE");
  std::string serve;
  app.add_option("--serve", serve,
                 "fly in real time and serve the web cockpit on [ADDRESS:]PORT (default address 127.0.0.1); a "
                 "script given plays first, then the person at the page takes over")
      ->type_name("[ADDRESS:]PORT");
  // The positional arguments take every remaining word. An empty list selects the demo flight
  // further down.
  app.add_option("scenario", named_scripts,
                 "scenario scripts, or folders of them (*.scn), each run on a fresh cockpit (default: the demo flight)")
      ->type_name("SCENARIO...");
  app.footer(
      "Scenario steps (one per line, '#' comments, names with blanks in double quotes,\n"
      "AREA may be @X,Y in gauge pixels; any expectation may end in 'for SECONDS'):\n" +
      scenario_steps_help());
  // Help exits 0 with the text on stdout. Any other parse error becomes one stderr line and exit
  // 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    return bad(std::string(e.what()) + " (see --help)");
  }
  // The parser accepts an empty string as a value, so a given but empty path is refused here,
  // before it can stand for the working folder.
  for (const char* option : {"--module", "--panel", "--folder", "--data", "--world", "--json", "--junit", "--record"}) {
    const CLI::Option* o = app.get_option(option);
    if (o->count() > 0 && o->as<std::string>().empty())
      return bad(std::string(option) + " does not take an empty path");
  }
  for (const std::string& named : named_scripts) {
    if (named.empty()) return bad("an empty name where a scenario script was expected");
  }
  if (app.count("--describe") > 0 && describe.empty()) return bad("--describe needs the name of a gauge");
  // Options that would do nothing beside another are refused, not ignored.
  {
    // The bool flags add as 0 or 1, so lists counts how many of the six listing modes were asked
    // for.
    const int lists = list + (app.count("--describe") > 0) + version + tokens + events + sounds;
    const bool shows = lists > 0;
    // The first mode given is named in the messages below. This only matters when exactly one was
    // given, because more than one is refused right after.
    const char* what = version  ? "--version"
                       : list   ? "--list"
                       : tokens ? "--tokens"
                       : events ? "--events"
                       : sounds ? "--sounds"
                                : "--describe";
    if (lists > 1) return bad("--version, --list, --describe, --tokens, --events and --sounds go alone");
    // These options only affect running scripts, so giving one next to a listing mode is an error
    // rather than being silently dropped.
    for (const char* option : {"--json", "--junit", "--record", "--keep-going", "--keep-state", "--check", "--realtime",
                               "--start", "--only", "--gauge", "--serve"}) {
      if (shows && app.count(option) > 0)
        return bad(std::string(what) + " runs no script: " + option + " does nothing with it");
    }
    if (shows && !named_scripts.empty()) return bad(std::string(what) + " runs no script: give it no scenario");
    if (check_only) {
      // --check parses the scripts but runs nothing, so options about output, timing and
      // recordings are refused with it. --keep-state and --start still count.
      for (const char* option : {"--json", "--junit", "--record", "--keep-going", "--realtime", "--only", "--gauge"}) {
        if (app.count(option) > 0) return bad(std::string("--check runs nothing: ") + option + " does nothing with it");
      }
    }
  }
  for (const std::string& kind : only_kinds) {
    const auto& kinds = timeline_kinds();
    // A misspelt kind is refused, and did_you_mean may add the nearest valid kind.
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
      return bad("--only: no timeline line is of the kind '" + kind + "'" + did_you_mean(kind, kinds));
  }
  if (app.count("--gauge") > 0 && only_gauge.empty()) return bad("--gauge needs the name of a gauge");
  if (app.count("--start") > 0) {
    UtcTime t;
    std::string why;
    // Only year to minute are taken from the parsed time. Everything else stays at the config's
    // defaults.
    if (!parse_utc_time(start, t, why)) return bad("--start: " + why);
    config.year = t.year;
    config.month = t.month;
    config.day = t.day;
    config.hour = t.hour;
    config.minute = t.minute;
  }
  // All output folders are checked before anything runs, so a wrong folder costs no flight time.
  // An unset path is skipped.
  for (const auto& [option, path] :
       {std::pair<const char*, std::string*>{"--record", &record}, {"--json", &json_path}, {"--junit", &junit_path}}) {
    std::string why;
    if (!path->empty() && !output_folder_ok(option, *path, why)) return bad(why);
  }
  if (!record.empty()) {
    std::error_code ec;
    // The recording path is kept absolute and normalised in the config.
    config.audio_recording = fs::absolute(record, ec).lexically_normal().string();
  }
  config.sound_pack = !no_sound_pack;
  // An explicit --data wins, otherwise the folder is searched for.
  if (config.data_dir.empty()) config.data_dir = find_data_dir(argv[0]);
  // The web cockpit returns from here with serve_cockpit's exit code. Options that only make sense
  // for unattended script runs are refused with it.
  if (app.count("--serve") > 0) {
    for (const char* option : {"--json", "--junit", "--check", "--keep-going", "--keep-state", "--only", "--gauge"}) {
      if (app.count(option) > 0)
        return bad(std::string("--serve flies for a person: ") + option + " does nothing with it");
    }
    return serve_cockpit(config, serve, named_scripts, quiet);
  }

  // --version loads the module only to read its gauge table header, then unloads it. No simulator
  // is opened.
  if (version) {
    std::printf("korvale-sim %s\n", KorvaleSimVersion);
    if (config.module_path.empty()) config.module_path = KORVALE_MODULE_PATH;
    LoadedModule module;
    std::string error;
    if (!load_module(config.module_path, module, error)) return bad(error);
    std::printf("gauge module %s: gauge table version 0x%X, module id 0x%X, %d gauges\n", config.module_path.c_str(),
                module.linkage->version, module.linkage->module_id, count_gauges(*module.linkage));
    unload_module(module);
    return 0;
  }

  Sim sim;
  std::string error;
  // Events and sounds need no simulator. Sounds only reads the shipped list from the data folder.
  if (events) {
    list_events();
    return 0;
  }
  if (sounds) return list_sounds(config.data_dir, error) ? 0 : bad(error);
  // Listing modes and --check make no sound pack in the folder.
  if (list || tokens || !describe.empty() || check_only) config.sound_pack = false;
  if (list || tokens || !describe.empty()) {
    // The timeline is neither printed nor kept for listing runs, because they report through their
    // own printf lines.
    sim.timeline.keep = false;
    if (!sim_open(sim, config, error)) return bad(error);
    if (list) list_panel(sim);
    if (tokens) list_tokens(sim);
    if (!describe.empty()) use_describe_panel_state(sim.folder);
    // found is false only when a gauge was asked for and not found. Listing alone always succeeds.
    const bool found = describe.empty() || describe_gauge(sim, describe);
    sim_close(sim);
    if (!describe.empty()) drop_describe_panel_state(sim.folder);
    if (found) return 0;
    // A window named where a gauge belongs: its gauges; else the nearest names.
    if (const PanelWindow* w = find_panel_window(sim.panel, describe); w != nullptr) {
      std::string held;
      for (const PlacedGauge& g : w->gauges) {
        // The System_Simulator entry is left out of the names offered to the user.
        if (g.name != "System_Simulator") held += (held.empty() ? "\"" : ", \"") + g.name + "\"";
      }
      return bad(describe + " is a window; its gauges are: " + held);
    }
    std::vector<std::string> names;
    for (const PanelWindow& w : sim.panel.windows) {
      for (const PlacedGauge& g : w.gauges) names.push_back(g.name);
    }
    // No gauge and no window matched, so every gauge name in the panel is offered to did_you_mean.
    return bad("no gauge named '" + describe + "' in the panel" + did_you_mean(describe, names));
  }

  // No scenario named means the demo flight. It also gets a default recording and its own
  // panel-state name below.
  const bool demo = named_scripts.empty();
  std::vector<std::string> scripts;
  if (demo) {
    scripts.push_back(config.data_dir + "/scenarios/demo.scn");
  } else if (!expand_scripts(named_scripts, scripts, error)) {
    return bad(error);
  }
  // Every script is read before the simulator opens, so an unreadable one exits 2 without any
  // setup.
  std::vector<std::string> texts(scripts.size());
  for (size_t i = 0; i < scripts.size(); ++i) {
    std::string why;
    if (!read_text_file(scripts[i], texts[i], why)) return bad("cannot read the scenario " + scripts[i] + ": " + why);
  }
  std::FILE* json = nullptr;
  if (!json_path.empty()) {
    json = std::fopen(json_path.c_str(), "w");
    if (json == nullptr) return bad("cannot write " + json_path + ": " + std::strerror(errno));
  }
  // Someone watching a real-time run sees each line as it happens.
  if (config.realtime) std::setvbuf(stdout, nullptr, _IOLBF, 0);
  // The timeline is live from the start: making the sound pack is its first line.
  auto attach = [&](Sim& s) {
    // These settings are applied to each new Sim, because every script after the first starts from
    // a fresh one. With quiet set, there is no text output but JSON still flows.
    s.timeline.text = quiet ? nullptr : stdout;
    s.timeline.json = json;
    s.timeline.keep = false;
    s.timeline.only_kinds = only_kinds;
    s.timeline.only_gauge = only_gauge;
  };
  attach(sim);
  auto close_json = [&]() {
    // json is set back to null, so calling this more than once closes the file only once.
    if (json != nullptr) std::fclose(json);
    json = nullptr;
  };
  if (!sim_open(sim, config, error)) {
    close_json();
    return bad(error);
  }
  // --gauge can only be checked once the panel is loaded, so a wrong name is refused after
  // sim_open and the sim is closed first.
  if (!only_gauge.empty() && find_placed_gauge(sim.panel, only_gauge) == nullptr) {
    std::vector<std::string> names;
    for (const PanelWindow& w : sim.panel.windows) {
      for (const PlacedGauge& g : w.gauges) names.push_back(g.name);
    }
    sim_close(sim);
    close_json();
    return bad("--gauge: no gauge named '" + only_gauge + "' in the panel" + did_you_mean(only_gauge, names));
  }
  // Every script is checked before any runs, and every problem named.
  std::vector<Scenario> scenarios(scripts.size());
  std::vector<std::string> refusals;
  for (size_t i = 0; i < scripts.size(); ++i) {
    // Parsing goes on after a failure, so one run names the problems of every script.
    if (!parse_scenario(texts[i], scripts[i], sim, scenarios[i], error)) refusals.push_back(error);
  }
  if (!refusals.empty()) {
    sim_close(sim);
    close_json();
    for (const std::string& r : refusals) {
      // One refusal may hold several problems, one per line. Each one becomes its own stderr line
      // through bad, and the exit is 2.
      std::istringstream lines(r);
      for (std::string one; std::getline(lines, one);) bad(one);
    }
    return 2;
  }
  if (check_only) {
    // Only reached when every script parsed, so each one prints as fine with its step count.
    for (const Scenario& sc : scenarios) std::printf("%s: %zu steps, fine\n", sc.file.c_str(), sc.steps.size());
    sim_close(sim);
    close_json();
    return 0;
  }

  std::vector<ScriptRun> runs;
  for (size_t i = 0; i < scenarios.size(); ++i) {
    const Scenario& scenario = scenarios[i];
    // Each further script runs on a fresh cockpit: a simulator and a private
    // copy of the module of its own.
    if (i > 0) {
      // The previous script's sim was closed at the end of its turn, so it is replaced by a fresh
      // one and the timeline settings are attached again.
      sim = Sim{};
      attach(sim);
      SimConfig again = config;
      // Each later run loads a private copy of the module, so no state is carried over from the
      // copy an earlier run used.
      again.private_copy = true;
      again.sound_pack = false;  // the first run made it, or was told not to
      if (!sim_open(sim, again, error)) {
        close_json();
        return bad(error);
      }
    }
    sim.timeline.script = scenario.file;
    // The demo records into the folder's Recordings/demo.flac only when no --record was given.
    // Other scripts record only when asked.
    if (demo && sim.config.audio_recording.empty())
      sim.config.audio_recording = sim.folder.root + "/Recordings/demo.flac";
    // The same script gives the same result on every run in the same
    // folder: the cockpit starts cold on a panel-state file of the run's own
    // unless the folder's own is asked for.
    if (!keep_state) use_fresh_panel_state(sim.folder, demo ? DemoPanelStateName : ScriptPanelStateName);
    if (!quiet) {
      std::printf("korvale-sim: module %s, %zu panel windows, simulator folder %s\n", sim.config.module_path.c_str(),
                  sim.panel.windows.size(), sim.folder.root.c_str());
      std::printf("korvale-sim: scenario %s (%zu steps)\n", scenario.file.c_str(), scenario.steps.size());
    }
    // The timeline's first line, at time 0, states which panel-state file the run uses and why.
    timeline_add(sim.timeline, 0.0, "state", panel_state_path(sim.folder),
                 keep_state ? "the panel state comes from the folder's own file (--keep-state)"
                            : "the panel state starts cold in a file of this run's own");
    // The clock keeps running through sim_close, so wall_seconds includes teardown.
    const auto began = std::chrono::steady_clock::now();
    ScriptRun run{scenario.file, run_scenario(sim, scenario, keep_going), 0.0};
    sim_close(sim);
    run.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // Where to listen: each flight's file was finished at its teardown.
    if (!quiet) {
      // Recordings are only complete after sim_close, which is why they are reported here. A
      // negative length means nothing was recorded.
      for (const std::string& file : sim.recordings) {
        const double seconds = recording_seconds(file);
        if (seconds < 0) {
          std::printf("korvale-sim: no cockpit audio recorded in %s (no sound device)\n", file.c_str());
        } else {
          std::printf("korvale-sim: cockpit audio recorded in %s (%.0f s, %.0f s of it audible)\n", file.c_str(),
                      seconds, std::max(0.0, recording_audible_seconds(file)));
        }
      }
      // What was heard: each sound the module played, once, in the order first played.
      if (!sim.recordings.empty()) {
        std::vector<std::string> played;
        for (const SoundReport& r : sim.sounds) {
          // Entries with action 0 are skipped. The rest are listed once each, in the order they
          // first appear.
          if (r.action == 0) continue;
          std::string name = fs::path(r.file).stem().string();
          // stem() on this platform does not split at backslashes, so the name is cut after the
          // last one as well: "sound\gear_up.wav" becomes "sound\gear_up", then "gear_up".
          const size_t slash = name.find_last_of('\\');
          if (slash != std::string::npos) name = name.substr(slash + 1);
          if (std::find(played.begin(), played.end(), name) == played.end()) played.push_back(name);
        }
        std::string names;
        for (const std::string& name : played) names += (names.empty() ? "" : ", ") + name;
        std::printf("korvale-sim: %zu sounds played%s%s\n", played.size(), played.empty() ? "" : ": ",
                    escaped_line(names, 2000).c_str());
      }
    }
    // Failures go to stderr even with --quiet, so a quiet run still says what failed.
    for (const ScriptFailure& f : run.result.failures) std::fprintf(stderr, "korvale-sim: %s\n", f.message.c_str());
    if (!quiet && run.result.ok()) std::printf("korvale-sim: scenario finished, every expectation held\n");
    // A per-script count is printed only when there are several scripts. The single-script total
    // follows the loop anyway.
    if (scenarios.size() > 1) {
      std::printf("korvale-sim: %s: %d passed, %zu failed\n", scenario.file.c_str(), run.result.passed,
                  run.result.failures.size());
    }
    nlohmann::ordered_json outcome;
    outcome["kind"] = "result";
    outcome["script"] = escaped_line(scenario.file, 4096);
    outcome["passed"] = run.result.passed;
    outcome["failed"] = run.result.failures.size();
    outcome["pass"] = run.result.ok();
    // The scenario's seconds are rounded to milliseconds: 12.34567 becomes 12.346.
    outcome["seconds"] = std::round(run.result.seconds * 1000.0) / 1000.0;
    json_record(json, outcome);
    runs.push_back(std::move(run));
  }

  // The totals add expectations over all scripts and also count how many scripts had at least one
  // failure.
  int passed = 0, failed = 0, scripts_failed = 0;
  for (const ScriptRun& r : runs) {
    passed += r.result.passed;
    failed += static_cast<int>(r.result.failures.size());
    scripts_failed += r.result.ok() ? 0 : 1;
  }
  if (runs.size() > 1) {
    std::printf("korvale-sim: %d passed, %d failed (%zu scripts, %d failed)\n", passed, failed, runs.size(),
                scripts_failed);
  } else {
    std::printf("korvale-sim: %d passed, %d failed\n", passed, failed);
  }
  nlohmann::ordered_json summary;
  summary["kind"] = "summary";
  summary["passed"] = passed;
  summary["failed"] = failed;
  summary["scripts"] = runs.size();
  summary["scripts_failed"] = scripts_failed;
  // The summary passes only when no expectation failed in any script, the same test that sets the
  // exit code.
  summary["pass"] = failed == 0;
  json_record(json, summary);
  close_json();
  // The JUnit report is written last, after the JSON file is closed. If it cannot be written, the
  // exit is 2 even though the scripts ran.
  if (!junit_path.empty() && !write_junit(junit_path, runs, error)) return bad(error);
  // 1 when any expectation failed in any script, otherwise 0.
  return failed == 0 ? 0 : 1;
}
