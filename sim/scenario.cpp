#include "scenario.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "host/ids.h"

namespace {
bool number(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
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

constexpr double MaxCoordinate = 100000.0;       // pixels
constexpr double MinEventValue = -2147483648.0;  // a 32-bit value, signed or not
constexpr double MaxEventValue = 4294967295.0;

bool is_op(const std::string& s) { return s == "==" || s == "!=" || s == "<" || s == "<=" || s == ">" || s == ">="; }

bool compare(double a, const std::string& op, double b, double tolerance = -1.0) {
  const bool eq = std::fabs(a - b) <= (tolerance >= 0.0 ? tolerance : 1e-6 * std::max(1.0, std::fabs(b)));
  if (op == "==") return eq;
  if (op == "!=") return !eq;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b || eq;
  if (op == ">") return a > b;
  return a >= b || eq;
}

std::string fmt(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6g", v);
  return buf;
}

bool coordinates(const std::string& s, PixPoint& p) {
  if (s.size() < 4 || s[0] != '@') return false;
  const size_t comma = s.find(',');
  if (comma == std::string::npos) return false;
  double x = 0, y = 0;
  if (!number(s.substr(1, comma - 1), x) || !number(s.substr(comma + 1), y)) return false;
  if (std::fabs(x) > MaxCoordinate || std::fabs(y) > MaxCoordinate) return false;
  p = PixPoint{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  return true;
}

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The checks shared by parsing (names must exist) and running.
struct Checker {
  Sim& sim;
  std::string error;

  PlacedGauge* gauge(const std::string& name) {
    PlacedGauge* g = find_placed_gauge(sim.panel, name);
    if (g == nullptr) error = "unknown gauge '" + name + "' (not in the panel configuration)";
    return g;
  }
  // An area by name, or coordinates (rect null, point set).
  bool area(PlacedGauge& g, const std::string& name, const MouseRect*& rect, PixPoint& point) {
    if (coordinates(name, point)) {
      rect = nullptr;
      return true;
    }
    rect = find_area(*g.header, name);
    if (rect == nullptr) {
      error = "gauge '" + g.name + "' has no click area '" + name + "'";
      return false;
    }
    point = area_centre(*rect);
    return true;
  }
  bool element(PlacedGauge& g, const std::string& name) {
    if (find_element_index(*g.header, name) >= 0) return true;
    error = "gauge '" + g.name + "' has no element '" + name + "'";
    return false;
  }
  PanelWindow* window(const std::string& name) {
    PanelWindow* w = find_panel_window(sim.panel, name);
    if (w == nullptr) error = "unknown window '" + name + "'";
    return w;
  }
  bool token(const std::string& name, int32_t& id) {
    id = token_by_name(name);
    if (id < 0) error = "unknown token '" + name + "'";
    return id >= 0;
  }
  bool event(const std::string& name, uint32_t& id) {
    id = event_by_name(name);
    if (id == 0) error = "unknown event '" + name + "'";
    return id != 0;
  }
  bool num(const std::string& s, double& v) {
    if (number(s, v)) return true;
    error = "bad number '" + s + "'";
    return false;
  }
  // An optional "within TOLERANCE" at word `at` (the end of the words, or two more).
  bool tolerance(const std::vector<std::string>& w, size_t at) {
    if (w.size() == at) return true;
    double t = 0;
    if (w.size() == at + 2 && w[at] == "within") return num_in(w[at + 1], t, 0.0, 1e300);
    error = "expected 'within TOLERANCE' after the value";
    return false;
  }
  bool num_in(const std::string& s, double& v, double lo, double hi) {
    if (!num(s, v)) return false;
    if (v >= lo && v <= hi) return true;
    error = "the number " + s + " is outside " + fmt(lo) + ".." + fmt(hi);
    return false;
  }
};

// Checks one step's shape and names; false with checker.error set.
bool check_step(Checker& c, const std::vector<std::string>& w) {
  const std::string& verb = w[0];
  const size_t n = w.size();
  auto arity = [&](size_t lo, size_t hi) {
    if (n >= lo && n <= hi) return true;
    c.error = "'" + verb + "' takes " +
              (lo == hi ? std::to_string(lo - 1) : std::to_string(lo - 1) + " to " + std::to_string(hi - 1)) +
              " arguments";
    return false;
  };
  double v = 0;
  const MouseRect* rect = nullptr;
  PixPoint p{};
  if (verb == "click" || verb == "press" || verb == "hover") {
    if (!arity(3, 3)) return false;
    PlacedGauge* g = c.gauge(w[1]);
    return g != nullptr && c.area(*g, w[2], rect, p);
  }
  if (verb == "release") {
    if (n != 1 && n != 3) {
      c.error = "'release' takes no arguments or GAUGE AREA";
      return false;
    }
    if (n == 1) return true;
    PlacedGauge* g = c.gauge(w[1]);
    return g != nullptr && c.area(*g, w[2], rect, p);
  }
  if (verb == "hold") {
    if (!arity(4, 4)) return false;
    PlacedGauge* g = c.gauge(w[1]);
    return g != nullptr && c.area(*g, w[2], rect, p) && c.num_in(w[3], v, 0.0, 3600.0);
  }
  if (verb == "drag") {
    if (!arity(4, 5)) return false;
    PlacedGauge* g = c.gauge(w[1]);
    return g != nullptr && c.area(*g, w[2], rect, p) && c.num_in(w[3], v, -MaxCoordinate, MaxCoordinate) &&
           (n == 4 || c.num_in(w[4], v, -MaxCoordinate, MaxCoordinate));
  }
  if (verb == "key") {
    if (!arity(2, 2)) return false;
    if (scan_code_by_name(w[1]) >= 0) return true;
    c.error = "unknown key '" + w[1] + "'";
    return false;
  }
  if (verb == "send") {
    uint32_t id = 0;
    return arity(2, 3) && c.event(w[1], id) && (n == 2 || c.num_in(w[2], v, MinEventValue, MaxEventValue));
  }
  if (verb == "set") {
    int32_t id = 0;
    return arity(3, 3) && c.token(w[1], id) && c.num(w[2], v);
  }
  if (verb == "run" || verb == "frames") {
    if (!arity(2, 2) || !c.num(w[1], v)) return false;
    if (v < 0 || v > 1e7) {
      c.error = "'" + verb + "' needs a count between 0 and 10000000";
      return false;
    }
    return true;
  }
  if (verb == "wait") {
    if (n < 5 || w[2] != "until") {
      c.error = "expected 'wait SECONDS until' and an expectation";
      return false;
    }
    if (!c.num_in(w[1], v, 0.0, 1e6)) return false;
    std::vector<std::string> expect{"expect"};
    expect.insert(expect.end(), w.begin() + 3, w.end());
    return check_step(c, expect);
  }
  if (verb == "pause" || verb == "resume" || verb == "teardown" || verb == "restart") return arity(1, 1);
  if (verb == "slew") {
    if (!arity(2, 2)) return false;
    if (w[1] == "on" || w[1] == "off") return true;
    c.error = "slew takes on or off";
    return false;
  }
  if (verb == "open" || verb == "close" || verb == "toggle") return arity(2, 2) && c.window(w[1]) != nullptr;
  if (verb == "say") return arity(2, 2);
  if (verb != "expect") {
    c.error = "unknown step '" + verb + "'";
    return false;
  }
  if (n < 2) {
    c.error = "'expect' needs what to expect";
    return false;
  }
  const std::string& what = w[1];
  if (what == "element") {
    if (!arity(6, 8)) return false;
    PlacedGauge* g = c.gauge(w[2]);
    if (g == nullptr || !c.element(*g, w[3])) return false;
    if (!is_op(w[4])) {
      c.error = "unknown comparison '" + w[4] + "' (use == != < <= > >=)";
      return false;
    }
    return c.num(w[5], v) && c.tolerance(w, 6);
  }
  if (what == "light") {
    if (!arity(5, 5)) return false;
    PlacedGauge* g = c.gauge(w[2]);
    if (g == nullptr || !c.element(*g, w[3])) return false;
    if (w[4] == "on" || w[4] == "off") return true;
    c.error = "a light is expected on or off";
    return false;
  }
  if (what == "text") {
    if (!arity(5, 5)) return false;
    PlacedGauge* g = c.gauge(w[2]);
    return g != nullptr && c.element(*g, w[3]);
  }
  if (what == "tooltip") {
    if (!arity(5, 5)) return false;
    PlacedGauge* g = c.gauge(w[2]);
    if (g == nullptr || !c.area(*g, w[3], rect, p)) return false;
    if (rect != nullptr) return true;
    c.error = "a tooltip is expected of a named click area";
    return false;
  }
  if (what == "window") {
    if (!arity(4, 4) || c.window(w[2]) == nullptr) return false;
    if (w[3] == "shown" || w[3] == "hidden") return true;
    c.error = "a window is expected shown or hidden";
    return false;
  }
  if (what == "sound") {
    if (!arity(4, 4)) return false;
    if (w[3] == "played" || w[3] == "playing" || w[3] == "stopped") return true;
    c.error = "a sound is expected played, playing or stopped";
    return false;
  }
  if (what == "token") {
    int32_t id = 0;
    if (!arity(5, 7) || !c.token(w[2], id)) return false;
    if (!is_op(w[3])) {
      c.error = "unknown comparison '" + w[3] + "' (use == != < <= > >=)";
      return false;
    }
    return c.num(w[4], v) && c.tolerance(w, 5);
  }
  if (what == "event") {
    uint32_t id = 0;
    return arity(3, 4) && c.event(w[2], id) && (n == 3 || c.num_in(w[3], v, MinEventValue, MaxEventValue));
  }
  if (what == "no") {
    uint32_t id = 0;
    if (n == 4 && w[2] == "sound") return true;
    if (n != 4 || w[2] != "event") {
      c.error = "expected 'expect no event EVENT' or 'expect no sound FILE-OR-ID'";
      return false;
    }
    return c.event(w[3], id);
  }
  if (what == "file") {
    if (!arity(5, 5)) return false;
    if (w[3] != "contains") {
      c.error = "expected 'expect file PATH contains \"TEXT\"'";
      return false;
    }
    return true;
  }
  c.error = "unknown expectation '" + what + "'";
  return false;
}
}  // namespace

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

bool parse_scenario(const std::string& text, const std::string& file, Sim& sim, Scenario& out, std::string& error) {
  out = Scenario{};
  out.file = file;
  // A byte-order mark some editors write is not part of the first step.
  std::istringstream in(text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? text.substr(3) : text);
  std::string line;
  int number_of_line = 0;
  bool torn_down = false;
  Checker checker{sim, {}};
  while (std::getline(in, line)) {
    ++number_of_line;
    Step step;
    step.line = number_of_line;
    std::string why;
    if (!split_script_line(line, step.words, why)) {
      error = file + ":" + std::to_string(number_of_line) + ": " + why;
      return false;
    }
    if (step.words.empty()) continue;
    step.source = line;
    while (!step.source.empty() && (step.source.back() == '\r' || step.source.back() == ' ')) step.source.pop_back();
    if (!check_step(checker, step.words)) {
      error = file + ":" + std::to_string(number_of_line) + ": " + checker.error;
      return false;
    }
    const std::string& verb = step.words[0];
    if (torn_down && verb != "expect" && verb != "say" && verb != "restart") {
      error = file + ":" + std::to_string(number_of_line) + ": only expectations or 'restart' may follow 'teardown'";
      return false;
    }
    torn_down = (torn_down || verb == "teardown") && verb != "restart";
    out.steps.push_back(std::move(step));
  }
  return true;
}

namespace {
struct Runner {
  Sim& sim;
  const Scenario& scenario;
  size_t event_mark = 0;
  size_t sound_mark = 0;
  std::string failure;

  bool fail(const Step& s, const std::string& why) {
    failure = scenario.file + ":" + std::to_string(s.line) + ": " + why;
    timeline_add(sim.timeline, sim.clock.host_time, "FAILED", s.source, why);
    return false;
  }
  void pass(const Step& s, const std::string& found) {
    timeline_add(sim.timeline, sim.clock.host_time, "check", s.source, "ok" + (found.empty() ? "" : ", " + found));
  }

  bool action(const Step& s) {
    const auto& w = s.words;
    const std::string& verb = w[0];
    Checker c{sim, {}};
    std::string error;
    double v = 0;
    if (verb == "wait") return wait(s);
    if (verb != "say") timeline_add(sim.timeline, sim.clock.host_time, "step", s.source, "");
    if (verb == "click" || verb == "press" || verb == "hover" || verb == "hold" || verb == "drag") {
      PlacedGauge* g = c.gauge(w[1]);
      const MouseRect* rect = nullptr;
      PixPoint p{};
      c.area(*g, w[2], rect, p);
      if (verb == "click") {
        if (rect == nullptr) rect = area_at(*g->header, p.x, p.y, Mouse::LeftPress | Mouse::LeftRelease);
        if (rect == nullptr)
          return fail(s, "nothing on gauge '" + g->name + "' at " + w[2].substr(1) + " takes a click");
        if (!sim_mouse(sim, *g, rect, p, Mouse::LeftPress, error)) return fail(s, error);
        // A press that closed the gauge's own window leaves nothing to release on.
        PanelWindow* win = nullptr;
        find_placed_gauge(sim.panel, g->name, &win);
        if (win != nullptr && win->shown && !sim_mouse(sim, *g, rect, p, Mouse::LeftRelease, error))
          return fail(s, error);
      } else if (verb == "press") {
        if (!sim_press(sim, *g, rect, p, error)) return fail(s, error);
      } else if (verb == "hover") {
        if (!sim_mouse(sim, *g, rect, p, Mouse::Hover, error)) return fail(s, error);
        if (rect == nullptr) rect = area_at(*g->header, p.x, p.y, Mouse::Hover);
        if (rect != nullptr && rect->tooltip != nullptr) {
          timeline_add(sim.timeline, sim.clock.host_time, "tooltip", g->name + " / " + (rect->name ? rect->name : ""),
                       sim_tooltip(sim, *rect));
        }
      } else if (verb == "hold") {
        number(w[3], v);
        if (!sim_press(sim, *g, rect, p, error)) return fail(s, error);
        sim_run_seconds(sim, v);
        if (!sim_release(sim, error)) return fail(s, error);
      } else {
        double x = p.x, y = 0;
        if (w.size() == 5) {
          number(w[3], x);
          number(w[4], y);
        } else {
          number(w[3], y);
        }
        const PixPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y)};
        if (!sim_mouse(sim, *g, rect, at, Mouse::Drag, error)) return fail(s, error);
      }
      return true;
    }
    if (verb == "release") {
      if (w.size() == 3 && sim.hold.active) {
        PlacedGauge* g = c.gauge(w[1]);
        const MouseRect* rect = nullptr;
        PixPoint p{};
        c.area(*g, w[2], rect, p);
        if (g != sim.hold.gauge || (rect != nullptr && rect != sim.hold.rect)) {
          return fail(s, "the button is held on '" + sim.hold.gauge->name + "' " +
                             (sim.hold.rect != nullptr && sim.hold.rect->name != nullptr ? sim.hold.rect->name : "") +
                             ", not on " + w[1] + " " + w[2]);
        }
      }
      if (!sim_release(sim, error)) return fail(s, error);
      return true;
    }
    if (verb == "key") {
      sim_key(sim, scan_code_by_name(w[1]));
      return true;
    }
    if (verb == "send") {
      if (w.size() == 3) number(w[2], v);
      sim_send_event(sim, event_by_name(w[1]), static_cast<uint32_t>(static_cast<int64_t>(v)));
      return true;
    }
    if (verb == "set") {
      number(w[2], v);
      sim_set_token(sim, token_by_name(w[1]), v);
      return true;
    }
    if (verb == "run") {
      number(w[1], v);
      sim_run_seconds(sim, v);
      return true;
    }
    if (verb == "frames") {
      number(w[1], v);
      sim_run_frames(sim, static_cast<int64_t>(v));
      return true;
    }
    if (verb == "pause") sim.clock.paused = true;
    if (verb == "resume") sim.clock.paused = false;
    if (verb == "slew") sim.clock.slew = w[1] == "on";
    // Windows go through the window key events, as a click would send them.
    if (verb == "open") sim_send_event(sim, Event::PanelWindowOpen, c.window(w[1])->ident);
    if (verb == "close") sim_send_event(sim, Event::PanelWindowClose, c.window(w[1])->ident);
    if (verb == "toggle") sim_send_event(sim, Event::PanelWindowToggle, c.window(w[1])->ident);
    if (verb == "say") timeline_add(sim.timeline, sim.clock.host_time, "say", w[1], "");
    if (verb == "teardown") sim_stop(sim);
    if (verb == "restart" && !sim_restart(sim, error)) return fail(s, error);
    return true;
  }

  // Evaluates an expectation (its words, starting with "expect"); false with
  // what was expected and found in `why`. Reads only: it runs no frames.
  bool check(const std::vector<std::string>& w, std::string& why, std::string& found) {
    const std::string& what = w[1];
    std::string error;
    double v = 0;
    if (what == "element" || what == "light" || what == "text") {
      ElementReading r;
      if (!sim_read_element(sim, w[2], w[3], r, error)) return (why = error, false);
      if (what == "element") {
        number(w[5], v);
        const std::string within = w.size() == 8 ? " within " + w[7] : "";
        double tol = -1.0;
        if (w.size() == 8) number(w[7], tol);
        if (!r.shown) return (why = "expected " + w[3] + " " + w[4] + " " + w[5] + within + ", found it hidden", false);
        if (!compare(r.value, w[4], v, tol))
          return (why = "expected " + w[3] + " " + w[4] + " " + w[5] + within + ", found " + fmt(r.value), false);
        found = fmt(r.value);
      } else if (what == "light") {
        const bool lit = r.shown && r.value >= 0.5;
        if (lit != (w[4] == "on")) {
          return (why = "expected light " + w[3] + " " + w[4] + ", found it " +
                        (r.shown ? (lit ? "on" : "off") : "hidden") + " (value " + fmt(r.value) + ")",
                  false);
        }

      } else {
        if (!r.shown) return (why = "expected text \"" + w[4] + "\", found the line hidden", false);
        if (r.text != w[4]) return (why = "expected text \"" + w[4] + "\", found \"" + r.text + "\"", false);
      }
      return true;
    }
    if (what == "tooltip") {
      PlacedGauge* g = find_placed_gauge(sim.panel, w[2]);
      const MouseRect* r = find_area(*g->header, w[3]);
      const std::string shown = sim_tooltip(sim, *r);
      if (shown != w[4]) return (why = "expected tooltip \"" + w[4] + "\", found \"" + shown + "\"", false);

      return true;
    }
    if (what == "window") {
      const PanelWindow* win = find_panel_window(sim.panel, w[2]);
      const bool shown = win->shown;
      if (shown != (w[3] == "shown")) {
        return (why = "expected window " + std::to_string(win->ident) + " " + w[3] + ", found it " +
                      (shown ? "shown" : "hidden"),
                false);
      }

      return true;
    }
    if (what == "no" && w[2] == "sound") {
      const bool by_id = number(w[3], v) && std::fabs(v) <= 2147483647.0;
      int count = 0;
      for (size_t i = sound_mark; i < sim.sounds.size(); ++i) {
        const SoundReport& r = sim.sounds[i];
        if (r.action == 0) continue;
        if (by_id ? r.id == static_cast<int32_t>(v) : lower(r.file).find(lower(w[3])) != std::string::npos) ++count;
      }
      if (count > 0)
        return (why = "expected no sound " + w[3] + " since the last step, found it played " + std::to_string(count) +
                      " time(s)",
                false);
      return true;
    }
    if (what == "sound") {
      const bool by_id = number(w[2], v) && std::fabs(v) <= 2147483647.0;  // else a file name
      auto matches = [&](int32_t id, const std::string& file) {
        return by_id ? id == static_cast<int32_t>(v) : lower(file).find(lower(w[2])) != std::string::npos;
      };
      if (w[3] == "played") {
        for (size_t i = sound_mark; i < sim.sounds.size(); ++i) {
          if (sim.sounds[i].action != 0 && matches(sim.sounds[i].id, sim.sounds[i].file)) {
            return true;
          }
        }
        return (why = "expected sound " + w[2] + " played since the last step, found " +
                      std::to_string(sim.sounds.size() - sound_mark) + " other sound report(s)",
                false);
      }
      // playing / stopped: the last report about that sound.
      const SoundReport* last = nullptr;
      for (const SoundReport& r : sim.sounds) {
        if (matches(r.id, r.file)) last = &r;
      }
      const bool playing = last != nullptr && last->action != 0;
      if (playing != (w[3] == "playing")) {
        return (why = "expected sound " + w[2] + " " + w[3] + ", found it " +
                      (last == nullptr ? "never reported"
                       : playing       ? "playing"
                                       : "stopped"),
                false);
      }

      return true;
    }
    if (what == "token") {
      number(w[4], v);
      double tol = -1.0;
      if (w.size() == 7) number(w[6], tol);
      const double have = sim_token(sim, token_by_name(w[2]));
      if (!compare(have, w[3], v, tol)) {
        return (why = "expected token " + w[2] + " " + w[3] + " " + w[4] + (w.size() == 7 ? " within " + w[6] : "") +
                      ", found " + fmt(have),
                false);
      }
      found = fmt(have);
      return true;
    }
    if (what == "event" || what == "no") {
      const bool negate = what == "no";
      const uint32_t id = event_by_name(negate ? w[3] : w[2]);
      const bool with_value = !negate && w.size() == 4;
      if (with_value) number(w[3], v);
      const uint32_t value = with_value ? static_cast<uint32_t>(static_cast<int64_t>(v)) : 0;
      int count = 0;
      std::string seen;
      for (size_t i = event_mark; i < sim.events.size(); ++i) {
        const SentEvent& e = sim.events[i];
        if (e.id != id) continue;
        if (with_value && e.value != value) {
          seen += (seen.empty() ? "" : ", ") + std::to_string(static_cast<int32_t>(e.value));
          continue;
        }
        ++count;
      }
      const std::string name = negate ? w[3] : w[2];
      if (negate && count > 0)
        return (why = "expected no event " + name + ", found it sent " + std::to_string(count) + " time(s)", false);
      if (!negate && count == 0) {
        return (why = "expected event " + name + (with_value ? " with value " + w[3] : "") +
                      " since the last step, found " + (seen.empty() ? "none" : "values " + seen),
                false);
      }
      found = negate ? "" : std::to_string(count) + " time(s)";
      return true;
    }
    if (what == "file") {
      const std::string path = resolve_sim_path(sim.folder, w[2]);
      if (path.empty()) return (why = "the path " + w[2] + " lies outside the simulator folder", false);
      std::string text;
      if (!read_text_file(path, text))
        return (why = "expected file " + w[2] + ", found no such file (" + path + ")", false);
      if (text.find(w[4]) == std::string::npos)
        return (why = "expected file " + w[2] + " to contain \"" + w[4] + "\", found it does not", false);

      return true;
    }
    return (why = "unknown expectation", false);
  }

  bool expectation(const Step& s) {
    std::string why, found;
    if (!check(s.words, why, found)) return fail(s, why);
    pass(s, found);
    return true;
  }

  // wait SECONDS until <expectation>: runs frame by frame until it holds.
  bool wait(const Step& s) {
    double seconds = 0;
    number(s.words[1], seconds);
    std::vector<std::string> w{"expect"};
    w.insert(w.end(), s.words.begin() + 3, s.words.end());
    timeline_add(sim.timeline, sim.clock.host_time, "step", s.source, "");
    const double start = sim.clock.host_time;
    const int64_t limit = static_cast<int64_t>(std::llround(seconds * 18.0 * sim.config.frames_per_tick));
    std::string why, found;
    for (int64_t f = 0;; ++f) {
      if (check(w, why, found)) {
        char took[64];
        std::snprintf(took, sizeof took, "ok after %.1f s", sim.clock.host_time - start);
        timeline_add(sim.timeline, sim.clock.host_time, "check", s.source, took + (found.empty() ? "" : ", " + found));
        return true;
      }
      if (f >= limit || sim.stopped) break;
      sim_frame(sim);
    }
    return fail(s, "after " + s.words[1] + " s: " + why);
  }
};
}  // namespace

bool run_scenario(Sim& sim, const Scenario& scenario, std::string& failure) {
  Runner r{sim, scenario, sim.events.size(), sim.sounds.size(), {}};
  sim_start(sim);
  for (const Step& s : scenario.steps) {
    bool ok = true;
    if (s.words[0] == "expect") {
      ok = r.expectation(s);
    } else {
      if (s.words[0] != "say") {
        r.event_mark = sim.events.size();
        r.sound_mark = sim.sounds.size();
      }
      if (sim.stopped && s.words[0] != "say" && s.words[0] != "restart") {
        ok = r.fail(s, "the panel is already torn down");
      } else {
        ok = r.action(s);
      }
    }
    if (!ok) {
      failure = r.failure;
      sim_stop(sim);
      return false;
    }
  }
  sim_stop(sim);
  return true;
}
