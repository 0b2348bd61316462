/*
 * Reads a scenario script into checked steps and runs them against a Sim. A table of verbs gives
 * each step's name, word count, usage text, a check run while reading, and either an action or an
 * expectation; find_verb picks the longest name a line starts with. parse_scenario splits each
 * line, strips a trailing "for SECONDS", checks it through a Checker (which resolves gauges,
 * areas, elements, windows, tokens, events, sounds and points and leaves a message in error), and
 * collects every refusal rather than stopping at the first. run_scenario then runs the steps in
 * order, storing the event, sound and launch counts in the Runner's marks before each action and
 * logging passes and failures to the timeline.
 */
#include "scenario.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "names.h"
#include "scenario_verbs.h"

namespace fs = std::filesystem;

// ---- The verb table -----------------------------------------------------------------
// One row per step: its name, the words it takes after the name (least, most;
// -1 any), those words as the help shows them, its check when the script is
// read, and what it does (an action) or whether it holds (an expectation).
namespace {
using namespace VerbFlag;
// find_verb keeps only a strictly longer match, so among names of equal length the first row wins;
// the help text and the suggestions for unknown steps follow this row order.
const Verb verbs[] = {
    {"click", 2, 2, "GAUGE AREA", check_gauge_area, run_click, nullptr, Action},
    {"press", 2, 2, "GAUGE AREA", check_gauge_area, run_press, nullptr, Action},
    {"release", 0, 2, "[GAUGE AREA]", check_release, run_release, nullptr, Action},
    {"hold", 3, 3, "GAUGE AREA SECONDS", check_hold, run_hold, nullptr, Action},
    {"drag", 3, 4, "GAUGE AREA [X] Y", check_drag, run_drag, nullptr, Action},
    {"hover", 2, 2, "GAUGE AREA", check_gauge_area, run_hover, nullptr, Action},
    {"key", 1, 1, "NAME", check_key, run_key, nullptr, Action},
    {"set", 2, 2, "TOKEN VALUE", check_set, run_set, nullptr, Action},
    {"pin", 2, 2, "TOKEN VALUE", check_set, run_pin, nullptr, Action},
    {"unpin", 1, 1, "TOKEN", check_unpin, run_unpin, nullptr, Action},
    {"send", 1, 2, "EVENT [VALUE]", check_send, run_send, nullptr, Action},
    {"run", 1, 1, "SECONDS", check_count, run_seconds, nullptr, Action},
    {"frames", 1, 1, "N", check_count, run_frames, nullptr, Action},
    {"wait", 3, -1, "SECONDS until EXPECTATION", check_wait, run_wait, nullptr, Action},
    {"pause", 0, 0, "", nullptr, run_pause, nullptr, Action},
    {"resume", 0, 0, "", nullptr, run_resume, nullptr, Action},
    {"slew", 1, 1, "on|off", check_slew, run_slew, nullptr, Action},
    {"clock", 1, 1, "YYYY-MM-DDTHH:MM", check_clock, run_clock, nullptr, Action},
    {"place", 2, 4, "AIRPORT RUNWAY|GATE | LAT LON [HEADING] [ALTITUDE]", check_place, run_place, nullptr, Action},
    {"open", 1, 1, "WINDOW", check_window, run_open, nullptr, Action},
    {"close", 1, 1, "WINDOW", check_window, run_close, nullptr, Action},
    {"toggle", 1, 1, "WINDOW", check_window, run_toggle, nullptr, Action},
    {"write", 2, 3, "PATH \"TEXT\" | PATH hex \"BYTES\"", check_write, run_write, nullptr, Action | AfterTeardown},
    {"remove", 1, 1, "PATH", check_remove, run_remove, nullptr, Action | AfterTeardown},
    {"copy", 2, 2, "FILE PATH", check_copy, run_copy, nullptr, Action | AfterTeardown},
    {"say", 1, 1, "\"TEXT\"", nullptr, run_say, nullptr, AfterTeardown},
    {"teardown", 0, 0, "", nullptr, run_teardown, nullptr, Action},
    {"restart", 0, 0, "", nullptr, run_restart, nullptr, Action | AfterTeardown},
    {"expect element", 3, 6,
     "GAUGE ELEMENT OP VALUE [within TOLERANCE] | GAUGE ELEMENT code OP VALUE | GAUGE ELEMENT hidden|shown",
     check_element, nullptr, holds_element, AfterTeardown},
    {"expect light", 3, 3, "GAUGE ELEMENT on|off", check_light, nullptr, holds_light, AfterTeardown},
    {"expect text", 3, 3, "GAUGE ELEMENT \"LINE\"", check_text, nullptr, holds_text, AfterTeardown},
    {"expect tooltip", 3, 3, "GAUGE AREA \"TEXT\"", check_tooltip, nullptr, holds_tooltip, AfterTeardown},
    {"expect window", 2, 2, "WINDOW shown|hidden", check_expect_window, nullptr, holds_window, AfterTeardown},
    {"expect sound", 2, 2, "FILE-OR-ID played|playing|stopped", check_sound, nullptr, holds_sound, AfterTeardown},
    {"expect token", 3, 5, "TOKEN OP VALUE [within TOLERANCE]", check_token, nullptr, holds_token, AfterTeardown},
    {"expect event", 1, 4, "EVENT [VALUE] [count N]", check_event, nullptr, holds_event, AfterTeardown},
    {"expect no event", 1, 1, "EVENT", check_no_event, nullptr, holds_no_event, AfterTeardown},
    {"expect no sound", 1, 1, "FILE-OR-ID", check_no_sound, nullptr, holds_no_sound, AfterTeardown},
    {"expect launch", 1, 1, "\"TEXT\"", nullptr, nullptr, holds_launch, AfterTeardown},
    {"expect no launch", 0, 0, "", nullptr, nullptr, holds_no_launch, AfterTeardown},
    {"expect file", 3, 3, "PATH contains \"TEXT\"", check_file, nullptr, holds_file, AfterTeardown},
    {"expect near", 3, 3, "POINT within NM", check_near, nullptr, holds_near, AfterTeardown},
};

// The number of words of a verb's name.
size_t name_length(const char* name) {
  // A name has one more word than blanks: "expect no event" has two blanks, so 3.
  size_t n = 1;
  for (const char* p = name; *p != '\0'; ++p) n += *p == ' ' ? 1 : 0;
  return n;
}

bool starts_with_name(const Words& w, const char* name, size_t words) {
  if (w.size() < words) return false;
  // The first `words` words are joined with single blanks and compared with the whole name, so
  // "expect" alone never matches "expect light".
  std::string joined = w[0];
  for (size_t i = 1; i < words; ++i) joined += " " + w[i];
  return joined == name;
}

std::string arity_text(const Verb& v) {
  // A negative max_args means no upper bound, as for "wait".
  if (v.max_args < 0) return "at least " + std::to_string(v.min_args) + " words";
  if (v.min_args == v.max_args) {
    return v.min_args == 0 ? "no more words" : v.min_args == 1 ? "1 word" : std::to_string(v.min_args) + " words";
  }
  return std::to_string(v.min_args) + " to " + std::to_string(v.max_args) + " words";
}
}  // namespace

// Every verb is tried and a longer matching name replaces a shorter one; name_words reports the
// words the name used so the caller can count the rest as arguments. With no match it returns null
// and name_words is 0.
const Verb* find_verb(const Words& w, size_t& name_words) {
  const Verb* best = nullptr;
  name_words = 0;
  for (const Verb& v : verbs) {
    const size_t n = name_length(v.name);
    if (n > name_words && starts_with_name(w, v.name, n)) {
      best = &v;
      name_words = n;
    }
  }
  return best;
}

bool check_words(Checker& c, const Words& w, const Verb*& verb) {
  size_t name_words = 0;
  verb = find_verb(w, name_words);
  if (verb == nullptr) {
    if (w.empty()) {
      c.error = "an empty step";
    } else if (w[0] != "expect") {
      std::vector<std::string> steps;
      for (const Verb& v : verbs) {
        // Comparing six characters leaves out every name that begins with "expect".
        if (std::strncmp(v.name, "expect", 6) != 0) steps.push_back(v.name);
      }
      c.error = "unknown step '" + w[0] + "'" + did_you_mean(w[0], steps);
    } else if (w.size() < 2) {
      c.error = "'expect' needs what to expect";
    } else if (w[1] == "no") {
      // "expect no" with an unknown third word gets the fixed list of negated forms instead of a
      // suggestion.
      c.error = "unknown expectation 'no" + (w.size() > 2 ? " " + w[2] : std::string()) +
                "' (expect no event EVENT, no sound FILE-OR-ID or no launch)";
    } else {
      std::vector<std::string> kinds;
      for (const Verb& v : verbs) {
        // v.name + 7 drops "expect ", so "expect light" is offered as "light"; the "no" forms are
        // left out of the suggestions.
        if (std::strncmp(v.name, "expect ", 7) == 0 && std::strncmp(v.name, "expect no ", 10) != 0)
          kinds.push_back(v.name + 7);
      }
      c.error = "unknown expectation '" + w[1] + "'" + did_you_mean(w[1], kinds);
    }
    return false;
  }
  // Arguments are the words after the name: "drag G A 10" has 4 words, 1 in the name, so 3
  // arguments, within drag's 3 to 4.
  const long args = static_cast<long>(w.size() - name_words);
  if (args < verb->min_args || (verb->max_args >= 0 && args > verb->max_args)) {
    c.error = "'" + std::string(verb->name) + "' takes " + arity_text(*verb) + ": " + verb->name +
              (verb->usage[0] != '\0' ? " " + std::string(verb->usage) : "");
    return false;
  }
  // Verbs without a check, such as pause, are accepted once their word count fits.
  return verb->check == nullptr || verb->check(c, w);
}

// One line per verb in table order, such as "  hold GAUGE AREA SECONDS"; a verb with empty usage
// shows its name alone.
std::string scenario_steps_help() {
  std::string out;
  for (const Verb& v : verbs) {
    out += "  " + std::string(v.name) + (v.usage[0] != '\0' ? " " + std::string(v.usage) : "") + "\n";
  }
  return out;
}

// ---- Numbers and names ----------------------------------------------------------------
bool script_number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod must use the whole string and give a finite value: "12", "-3.5" and "1e3" pass, while
  // "12abc" and "inf" do not.
  out = std::strtod(s.c_str(), &end);
  if (end != nullptr && *end == '\0' && std::isfinite(out)) return true;
  // Hexadecimal integers (0x10022).
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    const unsigned long long v = std::strtoull(s.c_str(), &end, 16);
    if (end != nullptr && *end == '\0') {
      out = static_cast<double>(v);
      return true;
    }
  }
  return false;
}

bool is_comparison(const std::string& s) {
  return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">=";
}

bool compare(double a, const std::string& op, double b, double tolerance) {
  // A negative tolerance means the default, a relative error of one millionth of b and at least
  // 1e-6: 1000000.5 == 1000000 uses 1.0 and holds.
  const bool eq = std::fabs(a - b) <= (tolerance >= 0.0 ? tolerance : 1e-6 * std::max(1.0, std::fabs(b)));
  if (op == "==") return eq;
  if (op == "!=") return !eq;
  if (op == "<") return a < b;
  // <= and >= also hold within the tolerance, so 4.9999999 >= 5 holds under the default of 5e-6.
  if (op == "<=") return a <= b || eq;
  if (op == ">") return a > b;
  // Any operator other than the five above falls through to >=.
  return a >= b || eq;
}

std::string fmt(double v) {
  char buf[64];
  // %.6g keeps six significant digits: 0.1 prints as "0.1", 1234567 as "1.23457e+06".
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

namespace {
// Accepts "@X,Y" pixel coordinates such as "@12,-40"; four characters is the shortest form,
// "@1,2". Each part must be a script number within MaxCoordinate and is then truncated, so
// "@1.9,2" gives x 1.
bool coordinates(const std::string& s, PixPoint& p) {
  if (s.size() < 4 || s[0] != '@') return false;
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  double x = 0, y = 0;
  if (!script_number(s.substr(1, comma - 1), x) || !script_number(s.substr(comma + 1), y)) return false;
  if (std::fabs(x) > MaxCoordinate || std::fabs(y) > MaxCoordinate) return false;
  p = PixPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  return true;
}
}  // namespace

namespace {
std::vector<std::string> gauge_names(const Panel& panel) {
  std::vector<std::string> out;
  for (const PanelWindow& w : panel.windows) {
    for (const PlacedGauge& g : w.gauges) out.push_back(g.name);
  }
  return out;
}

std::vector<std::string> area_names(const GaugeHeader& h) {
  std::vector<std::string> out;
  int n = 0;
  // The walk ends at the EndList kind, at a null list or after MaxMouseRects entries.
  for (const MouseRect* r = h.mouse_rects; r != nullptr && r->kind != RectKind::EndList && n < MaxMouseRects;
       ++r, ++n) {
    if (r->name != nullptr) out.push_back(r->name);
  }
  return out;
}

std::vector<std::string> element_names(const GaugeHeader& h) {
  std::vector<std::string> out;
  for (int i = 0; i < h.element_count; ++i) {
    if (h.elements[i].name != nullptr) out.push_back(h.elements[i].name);
  }
  return out;
}

std::vector<std::string> names_of(const std::vector<NamedId>& list) {
  std::vector<std::string> out;
  for (const NamedId& n : list) out.push_back(n.name);
  return out;
}

// A list of names for a message: quoted, at most `most` of them.
std::string name_list(const std::vector<std::string>& names, size_t most = 12) {
  std::string out;
  // For 14 names and most 12, twelve quoted names are followed by " and 2 more".
  for (size_t i = 0; i < names.size() && i < most; ++i) out += (i > 0 ? ", \"" : "\"") + names[i] + "\"";
  if (names.size() > most) out += " and " + std::to_string(names.size() - most) + " more";
  return out;
}
}  // namespace

// Returns the placed gauge, or null with error set: a window's name gets the list of its gauges
// without System_Simulator, any other name a suggestion from all gauges.
PlacedGauge* Checker::gauge(const std::string& name) {
  PlacedGauge* g = find_placed_gauge(sim.panel, name);
  if (g != nullptr) return g;
  // A window where a gauge belongs: say which gauges it holds.
  if (const PanelWindow* w = find_panel_window(sim.panel, name); w != nullptr) {
    std::vector<std::string> held;
    for (const PlacedGauge& one : w->gauges) {
      if (one.name != "System_Simulator") held.push_back(one.name);
    }
    error = "'" + name + "' is a window, not a gauge; its gauges are: " + name_list(held, 40);
    return nullptr;
  }
  error = "unknown gauge '" + name + "' (not in the panel configuration)" + did_you_mean(name, gauge_names(sim.panel));
  return nullptr;
}

// A click area is either "@X,Y" coordinates, giving that point and a null rect, or a named mouse
// rectangle whose centre becomes the point.
bool Checker::area(PlacedGauge& g, const std::string& name, const MouseRect*& rect, PixPoint& point) {
  if (coordinates(name, point)) {
    rect = nullptr;
    return true;
  }
  rect = find_area(*g.header, name);
  if (rect == nullptr) {
    error = "gauge '" + g.name + "' has no click area '" + name + "'" + did_you_mean(name, area_names(*g.header));
    return false;
  }
  point = area_centre(*rect);
  return true;
}

const ElementDef* Checker::element(PlacedGauge& g, const std::string& name) {
  const int i = find_element_index(*g.header, name);
  if (i >= 0) return &g.header->elements[i];
  error = "gauge '" + g.name + "' has no element '" + name + "'" + did_you_mean(name, element_names(*g.header));
  return nullptr;
}

// Returns the window or null; when the name belongs to a gauge, the message naming its window
// replaces the suggestion.
PanelWindow* Checker::window(const std::string& name) {
  PanelWindow* w = find_panel_window(sim.panel, name);
  if (w == nullptr) {
    std::vector<std::string> names;
    for (const PanelWindow& one : sim.panel.windows) names.push_back(one.name);
    error = "unknown window '" + name + "'" + did_you_mean(name, names);
    // A gauge where a window belongs: say which window holds it.
    PanelWindow* holder = nullptr;
    if (find_placed_gauge(sim.panel, name, &holder) != nullptr && holder != nullptr) {
      error = "'" + name + "' is a gauge, not a window; it is in the window '" + holder->name + "'";
    }
  }
  return w;
}

bool Checker::token(const std::string& name, int32_t& id) {
  id = token_by_name(name);
  // token_by_name reports an unknown name with a negative id, while event_by_name below uses 0.
  if (id < 0) error = "unknown token '" + name + "'" + did_you_mean(name, names_of(token_list()));
  return id >= 0;
}

bool Checker::event(const std::string& name, uint32_t& id) {
  id = event_by_name(name);
  if (id == 0) error = "unknown event '" + name + "'" + did_you_mean(name, names_of(event_list()));
  return id != 0;
}

bool Checker::num(const std::string& s, double& v) {
  if (script_number(s, v)) return true;
  error = "bad number '" + s + "'";
  return false;
}

// The range is inclusive: "90" with lo -90 and hi 90 is accepted.
bool Checker::num_in(const std::string& s, double& v, double lo, double hi) {
  if (!num(s, v)) return false;
  if (v >= lo && v <= hi) return true;
  error = "the number " + s + " is outside " + fmt(lo) + ".." + fmt(hi);
  return false;
}

bool Checker::comparison(const std::string& op) {
  if (is_comparison(op)) return true;
  error = "unknown comparison '" + op + "' (use == != < <= > >=)";
  return false;
}

// The words from `at` on must be absent or exactly "within T" with T not negative; a single stray
// word or three words fail.
bool Checker::tolerance(const Words& w, size_t at) {
  if (w.size() == at) return true;
  double t = 0;
  if (w.size() == at + 2 && w[at] == "within") return num_in(w[at + 1], t, 0.0, 1e300);
  error = "expected 'within TOLERANCE' after the value";
  return false;
}

// A name with a comma is read as LAT,LON in degrees and never reaches the world lookup, so a bad
// number or an out-of-range value is an error rather than a name.
bool Checker::point(const std::string& name, GeoPoint& out) {
  const size_t comma = name.find(',');
  if (comma != std::string::npos) {
    double lat = 0, lon = 0;
    if (script_number(name.substr(0, comma), lat) && script_number(name.substr(comma + 1), lon) && lat >= -90.0 &&
        lat <= 90.0 && lon >= -180.0 && lon <= 180.0) {
      out = GeoPoint{lat, lon};
      return true;
    }
    error = "'" + name + "' is not LAT,LON in decimal degrees (-90..90, -180..180)";
    return false;
  }
  if (find_point(sim.world, name, out)) return true;
  error =
      "unknown point '" + name + "' (the world has no such airport, AIRPORT/RUNWAY, AIRPORT/GATE, station or waypoint)";
  return false;
}

bool Checker::sound(const std::string& word) {
  // The known sounds load once per Checker: numbered lines "ID|NAME|..." of sound_list.txt and the
  // .wav file names of the cockpit sound folder, the latter with id -1.
  if (!sounds_read) {
    sounds_read = true;
    std::string list;
    if (read_text_file(sim.config.data_dir + "/sound/sound_list.txt", list)) {
      std::istringstream in(list);
      for (std::string line; std::getline(in, line);) {
        const size_t bar = line.find('|');
        if (line.empty() || line[0] == '#' || bar == std::string::npos) continue;
        const size_t end = line.find('|', bar + 1);
        // atol reads the leading id; the name runs between the first two bars, or to the end of
        // the line when there is no second bar.
        sounds.push_back(KnownSound{std::atol(line.c_str()), line.substr(bar + 1, end - bar - 1)});
      }
    }
    std::error_code ec;
    // The error_code keeps a missing folder from throwing; the loop then adds nothing.
    for (const auto& entry : fs::directory_iterator(fs::path(sim.folder.root) / "Sound" / "Korvale", ec)) {
      if (entry.path().extension() == ".wav") sounds.push_back(KnownSound{-1, entry.path().stem().string()});
    }
  }
  // With neither a list nor a folder, any sound word is accepted.
  if (sounds.empty()) return true;  // nothing to check against
  double id = 0;
  const bool by_id = script_number(word, id);
  const std::string part = lower(word);
  std::vector<std::string> names;
  for (const KnownSound& k : sounds) {
    // A word that reads as a number is matched by id, which the folder sounds never match; any
    // other word matches a case-insensitive substring of a name.
    if (by_id ? k.id >= 0 && static_cast<double>(k.id) == id : lower(k.name).find(part) != std::string::npos)
      return true;
    // Suggested without the common prefix of the cockpit's file names.
    std::string shown = k.name;
    for (const char* prefix : {"VUDI80 ", "VUDI80-"}) {
      if (shown.rfind(prefix, 0) == 0) shown = shown.substr(std::strlen(prefix));
    }
    names.push_back(shown);
  }
  error = (by_id ? "no cockpit sound has the id " + word : "no cockpit sound is named '" + word + "'") +
          (by_id ? std::string() : did_you_mean(word, names)) + " (korvale-sim --sounds lists them)";
  return false;
}

bool Checker::folder_path(const std::string& path, std::string& full) {
  return sim_folder_path(sim.folder, path, full, error);
}

// ---- Reading a script -------------------------------------------------------------------
bool split_script_line(const std::string& line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    const char ch = line[i];
    if (ch == ' ' || ch == '\t' || ch == '\r') {
      ++i;
      continue;
    }
    if (ch == '#') break;
    std::string word;
    if (ch == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char q = line[i++];
        if (q == '"') {
          closed = true;
          break;
        }
        // \" \\ \n \t are escapes; any other backslash stays (Windows paths).
        if (q == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\' || line[i] == 'n' || line[i] == 't')) {
          const char e = line[i++];
          word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
          continue;
        }
        word += q;
      }
      if (!closed) {
        error = "unclosed quote";
        return false;
      }
      words.push_back(word);
      continue;
    }
    while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    words.push_back(word);
  }
  return true;
}

// Bytes outside printable ASCII become \xNN; once the output reaches max characters the rest is
// replaced by "...", so one escape may run up to three characters past max.
std::string escaped_line(const std::string& text, size_t max) {
  std::string out;
  for (unsigned char c : text) {
    if (out.size() >= max) {
      out += "...";
      break;
    }
    if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    }
  }
  return out;
}

namespace {
// An expectation may end in "for SECONDS": the words without it, and the span.
bool take_span(Words& w, double& span, std::string& error) {
  span = -1.0;
  const size_t n = w.size();
  // Only an expectation of at least four words whose next-to-last word is "for" carries a span;
  // otherwise span stays -1.
  if (n < 4 || w[0] != "expect" || w[n - 2] != "for") return true;
  double v = 0;
  if (!script_number(w[n - 1], v)) return true;  // "for" is then a name, checked as one
  if (!(v > 0.0 && v <= 1e6)) {
    error = "an expectation is held for more than 0 and at most 1000000 seconds";
    return false;
  }
  span = v;
  // Dropping "for N" lets the verb's word count and check see the expectation alone: "expect light
  // G L on for 5" becomes 5 words with a span of 5.
  w.resize(n - 2);
  return true;
}
}  // namespace

namespace {
// Names with blanks the script may have left unquoted: two to four words of
// the step that together name a gauge, window, element or click area.
std::string quoting_hint(Sim& sim, const Words& w) {
  std::vector<std::string> names;
  for (const PanelWindow& win : sim.panel.windows) {
    names.push_back(win.title);
    for (const PlacedGauge& g : win.gauges) {
      names.push_back(g.name);
      for (const std::string& n : element_names(*g.header)) names.push_back(n);
      for (const std::string& n : area_names(*g.header)) names.push_back(n);
    }
  }
  // Every run of two to four consecutive words is tried, and the first that equals a known title
  // or name is shown quoted.
  for (size_t i = 0; i < w.size(); ++i) {
    std::string joined = w[i];
    for (size_t j = i + 1; j < w.size() && j < i + 4; ++j) {
      joined += " " + w[j];
      if (std::find(names.begin(), names.end(), joined) != names.end())
        return " (names with blanks go in double quotes: \"" + joined + "\")";
    }
  }
  return {};
}

// Quotes a word processor puts in place of the plain one.
bool typographic_quotes(const std::string& line) {
  // Finding any one of the four byte sequences anywhere in the line is enough.
  for (const char* q : {"\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x98", "\xE2\x80\x99"}) {
    if (line.find(q) != std::string::npos) return true;
  }
  return false;
}
}  // namespace

bool parse_scenario(const std::string& text, const std::string& file, Sim& sim, Scenario& out, std::string& error) {
  // Starts from an empty Scenario, so steps from an earlier parse never carry over.
  out = Scenario{};
  out.file = file;
  // A byte-order mark some editors write is not part of the first step.
  std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string line;
  int number_of_line = 0;
  bool torn_down = false;
  Checker checker{sim, fs::path(file).parent_path().string(), {}};
  // script_dir is the folder part of the script's file name, and "." when the name has none.
  if (checker.script_dir.empty()) checker.script_dir = ".";
  // Every line is checked; each refused one is one line of the error.
  std::vector<std::string> refusals;
  // Each refusal reads "file:line: why: \"source\"", with the reason part cut at 400 characters,
  // bytes escaped and the source stripped of trailing CR and blanks.
  auto refuse = [&](std::string why) {
    if (typographic_quotes(line)) why += " (the line holds typographic quotes; scripts quote names with a plain \")";
    std::string source = line;
    while (!source.empty() && (source.back() == '\r' || source.back() == ' ')) source.pop_back();
    refusals.push_back(escaped_line(file + ":" + std::to_string(number_of_line) + ": " + why, 400) + ": \"" +
                       escaped_line(source) + "\"");
  };
  while (std::getline(in, line)) {
    ++number_of_line;
    Step step;
    step.line = number_of_line;
    std::string why;
    if (!split_script_line(line, step.words, why)) {
      refuse(why + " (a name in quotes ends at the next \"; a quote inside it is written \\\")");
      continue;
    }
    // Blank and comment-only lines give no step but still count for the line numbers.
    if (step.words.empty()) continue;
    step.source = line;
    while (!step.source.empty() && (step.source.back() == '\r' || step.source.back() == ' ')) step.source.pop_back();
    if (!take_span(step.words, step.span_seconds, why)) {
      refuse(why);
      continue;
    }
    // Cleared so a message left by an earlier line's check cannot show with this one.
    checker.error.clear();
    if (!check_words(checker, step.words, step.verb)) {
      refuse(checker.error + quoting_hint(sim, step.words));
      continue;
    }
    const bool expectation = step.verb->holds != nullptr;
    // After teardown only verbs flagged AfterTeardown are taken, until a restart.
    if (torn_down && (step.verb->flags & VerbFlag::AfterTeardown) == 0) {
      refuse("only expectations or 'restart' may follow 'teardown' (and say, write, remove, copy)");
      continue;
    }
    if (torn_down && step.span_seconds >= 0) {
      refuse("an expectation held 'for' a span needs a running panel; it cannot follow 'teardown'");
      continue;
    }
    if (!expectation && step.span_seconds >= 0) {
      refuse("only an expectation is held 'for' a span");
      continue;
    }
    const std::string& verb = step.verb->name;
    // torn_down turns on at "teardown" and off at "restart", so after teardown then restart later
    // actions are accepted again.
    torn_down = (torn_down || verb == "teardown") && verb != "restart";
    out.steps.push_back(std::move(step));
  }
  // Accepted steps stay in out.steps even when other lines were refused; error then holds every
  // refusal, one per line.
  if (refusals.empty()) return true;
  error.clear();
  for (const std::string& r : refusals) error += (error.empty() ? "" : "\n") + r;
  return false;
}

// ---- Running a script ------------------------------------------------------------------
bool Runner::fail(const Step& s, const std::string& why) {
  // The message is kept as the runner's latest failure and in the result list, cut at 1000
  // characters, and logged as a FAILED timeline entry with pass 0.
  failure = escaped_line(scenario.file + ":" + std::to_string(s.line) + ": " + why, 1000);
  result.failures.push_back(ScriptFailure{s.line, failure});
  TimelineEntry e;
  e.t = sim.clock.host_time;
  e.kind = "FAILED";
  e.subject = s.source;
  e.detail = why;
  e.line = s.line;
  e.pass = 0;
  timeline_add(sim.timeline, std::move(e));
  return false;
}

void Runner::pass(const Step& s, const std::string& found) {
  // Counts the step as passed and logs a "check" timeline entry with pass 1.
  ++result.passed;
  TimelineEntry e;
  e.t = sim.clock.host_time;
  e.kind = "check";
  e.subject = s.source;
  e.detail = found;
  e.line = s.line;
  e.pass = 1;
  timeline_add(sim.timeline, std::move(e));
}

bool expectation_holds(Runner& r, const Words& w, std::string& why, std::string& found) {
  size_t name_words = 0;
  // The words are looked up as a verb, and only an expectation is evaluated; an action or unknown
  // words give "unknown expectation".
  const Verb* v = find_verb(w, name_words);
  if (v == nullptr || v->holds == nullptr) {
    why = "unknown expectation";
    return false;
  }
  return v->holds(r, w, why, found);
}

namespace {
// A step's line in the timeline, with its script line.
void step_line(Sim& sim, const Step& s) {
  TimelineEntry e;
  e.t = sim.clock.host_time;
  e.kind = "step";
  e.subject = s.source;
  e.line = s.line;
  timeline_add(sim.timeline, std::move(e));
}

// An expectation at once, or at every frame of its span.
bool expectation(Runner& r, const Step& s) {
  std::string why, found;
  // Without a span the expectation is checked once, at the current moment.
  if (s.span_seconds < 0) {
    if (!s.verb->holds(r, s.words, why, found)) return r.fail(s, why);
    r.pass(s, found.empty() ? "ok" : "ok, " + found);
    return true;
  }
  Sim& sim = r.sim;
  step_line(sim, s);
  const double start = sim.clock.host_time;
  // The frame count is the span times 18 times frames_per_tick, rounded: 2 s with frames_per_tick
  // 2 gives 72 frames.
  const int64_t frames = static_cast<int64_t>(std::llround(s.span_seconds * 18.0 * sim.config.frames_per_tick));
  // The check runs before each frame and once more after the last, so frames plus one checks; a
  // failure reports the time and how far into the span it came.
  for (int64_t f = 0;; ++f) {
    if (!s.verb->holds(r, s.words, why, found)) {
      char when[128];
      std::snprintf(when, sizeof when, " at %s (%.2f s into the %s s span)", timeline_time(sim.clock.host_time).c_str(),
                    sim.clock.host_time - start, fmt(s.span_seconds).c_str());
      return r.fail(s, why + when);
    }
    if (f >= frames) break;
    // A panel stopped during the span ends it as a failure instead of running frames on it.
    if (sim.stopped) return r.fail(s, "the panel was torn down during the span");
    sim_frame(sim);
  }
  r.pass(s, "ok, held for " + fmt(s.span_seconds) + " s" + (found.empty() ? "" : ", " + found));
  return true;
}
}  // namespace

ScenarioResult run_scenario(Sim& sim, const Scenario& scenario, bool keep_going) {
  // The marks start at the current event, sound and launch counts; sim_start runs before the first
  // step and sim_stop after the last unless fly_on_after_script is set.
  Runner r{sim, scenario, sim.events.size(), sim.sounds.size(), sim.launches.size(), {}, {}};
  const double start = sim.clock.host_time;
  sim_start(sim);
  for (const Step& s : scenario.steps) {
    bool ok = true;
    const Verb& v = *s.verb;
    if (v.holds != nullptr) {
      ok = expectation(r, s);
    } else {
      if ((v.flags & VerbFlag::Action) != 0) {
        // The marks move forward before every action, while steps that are not actions, such as
        // say, leave them as they were.
        r.event_mark = sim.events.size();
        r.sound_mark = sim.sounds.size();
        r.launch_mark = sim.launches.size();
      }
      // Once the panel is stopped, only steps flagged AfterTeardown run; any other fails.
      if (sim.stopped && (v.flags & VerbFlag::AfterTeardown) == 0) {
        ok = r.fail(s, "the panel is already torn down");
      } else {
        if ((v.flags & VerbFlag::Action) != 0) step_line(sim, s);
        ok = v.run(r, s);
      }
    }
    // A check that did not hold leaves the flight as it was: with keep_going
    // the script runs on. A step that could not be carried out ends it.
    const bool a_check = v.holds != nullptr || v.run == run_wait;
    if (!ok && !(keep_going && a_check)) break;
  }
  if (!sim.fly_on_after_script) sim_stop(sim);
  // The elapsed seconds are measured on sim.clock.host_time from before sim_start.
  r.result.seconds = sim.clock.host_time - start;
  return r.result;
}

bool run_scenario(Sim& sim, const Scenario& scenario, std::string& failure) {
  // Runs without keep_going, so the script stops at its first failure and that message is handed
  // back.
  const ScenarioResult result = run_scenario(sim, scenario, false);
  if (result.ok()) return true;
  failure = result.failures.front().message;
  return false;
}
