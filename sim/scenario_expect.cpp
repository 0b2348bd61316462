// The script's expectations: each one's check when the script is read and
// whether it holds now. They only read: no frame runs while one is looked
// at (a span or a wait runs the frames between two looks).
#include <cmath>
#include <cstdio>
#include <string>

#include "host/ids.h"
#include "scenario_verbs.h"

namespace {
// Gives 0 when the word does not parse, relying on the read-time checks.
double number_of(const std::string& s) {
  double v = 0;
  script_number(s, v);
  return v;
}

// A sound named by its id or by a part of its file name.
struct SoundName {
  bool by_id = false;
  int32_t id = 0;
  std::string part;
  bool matches(const SoundReport& r) const {
    // An id must match exactly; otherwise the word, lower-cased, must appear anywhere in the
    // lower-cased file name.
    return by_id ? r.id == id : lower(r.file).find(part) != std::string::npos;
  }
};

SoundName sound_name(const std::string& word) {
  SoundName n;
  double v = 0;
  // A numeric word within the int32 magnitude is taken as an id: "12" is id 12, "1.5" is id 1, and
  // "3e10" is matched as a part of a file name.
  n.by_id = script_number(word, v) && std::fabs(v) <= 2147483647.0;
  n.id = n.by_id ? static_cast<int32_t>(v) : 0;
  n.part = lower(word);
  return n;
}

bool read_element(Runner& r, const Words& w, ElementReading& out, std::string& why) {
  // Words 2 and 3 are the gauge and the element, as in every 'expect element', 'light' and 'text'
  // step.
  return sim_read_element(r.sim, w[2], w[3], out, why);
}
}  // namespace

// ---- Checks -------------------------------------------------------------------------
// expect element GAUGE ELEMENT OP VALUE [within T] | code OP VALUE | hidden|shown
bool check_element(Checker& c, const Words& w) {
  PlacedGauge* g = c.gauge(w[2]);
  const ElementDef* e = g != nullptr ? c.element(*g, w[3]) : nullptr;
  if (e == nullptr) return false;
  double v = 0;
  // Five words are the hidden/shown form; the code form takes exactly seven; any other length is
  // OP VALUE with an optional tolerance from word 6.
  if (w.size() == 5) {
    if (w[4] == "hidden" || w[4] == "shown") return true;
    c.error = "expected 'hidden', 'shown', 'code OP VALUE' or OP VALUE after the element";
    return false;
  }
  if (w[4] == "code") {
    if (w.size() != 7) {
      c.error = "expected 'expect element GAUGE ELEMENT code OP VALUE'";
      return false;
    }
    // The code form needs an element with a state code.
    if (e->code == nullptr) {
      c.error = "element '" + w[3] + "' of gauge '" + w[2] + "' shows no cockpit control (it has no state code)";
      return false;
    }
    return c.comparison(w[5]) && c.num(w[6], v);
  }
  return c.comparison(w[4]) && c.num(w[5], v) && c.tolerance(w, 6);
}

bool check_light(Checker& c, const Words& w) {
  PlacedGauge* g = c.gauge(w[2]);
  if (g == nullptr || c.element(*g, w[3]) == nullptr) return false;
  if (w[4] == "on" || w[4] == "off") return true;
  c.error = "a light is expected on or off";
  return false;
}

// Only the gauge and the element are checked when the script is read; any LINE text is accepted.
bool check_text(Checker& c, const Words& w) {
  PlacedGauge* g = c.gauge(w[2]);
  return g != nullptr && c.element(*g, w[3]) != nullptr;
}

bool check_tooltip(Checker& c, const Words& w) {
  PlacedGauge* g = c.gauge(w[2]);
  const MouseRect* rect = nullptr;
  PixPoint p{};
  if (g == nullptr || !c.area(*g, w[3], rect, p)) return false;
  // A point area gives no rect and is refused, since a tooltip belongs to a named click area.
  if (rect != nullptr) return true;
  c.error = "a tooltip is expected of a named click area";
  return false;
}

bool check_expect_window(Checker& c, const Words& w) {
  if (c.window(w[2]) == nullptr) return false;
  if (w[3] == "shown" || w[3] == "hidden") return true;
  c.error = "a window is expected shown or hidden";
  return false;
}

bool check_sound(Checker& c, const Words& w) {
  if (w[3] != "played" && w[3] != "playing" && w[3] != "stopped") {
    c.error = "a sound is expected played, playing or stopped";
    return false;
  }
  return c.sound(w[2]);
}

// In "expect no sound X" the sound is the fourth word.
bool check_no_sound(Checker& c, const Words& w) { return c.sound(w[3]); }

bool check_token(Checker& c, const Words& w) {
  int32_t id = 0;
  double v = 0;
  return c.token(w[2], id) && c.comparison(w[3]) && c.num(w[4], v) && c.tolerance(w, 5);
}

// expect event EVENT [VALUE] [count N]
bool check_event(Checker& c, const Words& w) {
  uint32_t id = 0;
  double v = 0;
  if (!c.event(w[2], id)) return false;
  size_t end = w.size();
  // A trailing "count N" is taken off first: "expect event E 5 count 2" leaves 4 words, a VALUE of
  // 5 and a count of 2.
  if (end >= 5 && w[end - 2] == "count") {
    if (!c.num_in(w[end - 1], v, 0.0, 1e9)) return false;
    if (v != std::floor(v)) {
      c.error = "a count is a whole number, found " + w[end - 1];
      return false;
    }
    end -= 2;
  }
  if (end == 3) return true;
  if (end == 4) return c.num_in(w[3], v, MinEventValue, MaxEventValue);
  c.error = "expected 'expect event EVENT [VALUE] [count N]'";
  return false;
}

bool check_no_event(Checker& c, const Words& w) {
  uint32_t id = 0;
  return c.event(w[3], id);
}

bool check_file(Checker& c, const Words& w) {
  if (w[3] != "contains") {
    c.error = "expected 'expect file PATH contains \"TEXT\"'";
    return false;
  }
  std::string full;
  return c.folder_path(w[2], full);
}

bool check_near(Checker& c, const Words& w) {
  GeoPoint p;
  double nm = 0;
  if (!c.point(w[2], p)) return false;
  if (w[3] != "within") {
    c.error = "expected 'expect near POINT within NM'";
    return false;
  }
  return c.num_in(w[4], nm, 0.0, 20000.0);
}

// ---- Whether they hold --------------------------------------------------------------
bool holds_element(Runner& r, const Words& w, std::string& why, std::string& found) {
  ElementReading e;
  if (!read_element(r, w, e, why)) return false;
  if (w.size() == 5) {
    const bool want_shown = w[4] == "shown";
    found = e.shown ? "shown" : "hidden";
    if (e.shown == want_shown) return true;
    why = "expected " + w[3] + " " + w[4] + ", found it " + found;
    return false;
  }
  if (w[4] == "code") {
    const double v = number_of(w[6]);
    found = "code " + fmt(e.code);
    if (compare(e.code, w[5], v)) return true;
    why = "expected " + w[3] + " code " + w[5] + " " + w[6] + ", found code " + fmt(e.code);
    return false;
  }
  const double v = number_of(w[5]);
  // A tolerance of -1 means none was given; "within T" is the eighth word only.
  const std::string within = w.size() == 8 ? " within " + w[7] : "";
  const double tol = w.size() == 8 ? number_of(w[7]) : -1.0;
  const std::string expected = "expected " + w[3] + " " + w[4] + " " + w[5] + within;
  // A hidden element fails any comparison of its value, whatever that value is.
  if (!e.shown) {
    why = expected + ", found it hidden";
    return false;
  }
  if (!compare(e.value, w[4], v, tol)) {
    why = expected + ", found " + fmt(e.value);
    return false;
  }
  found = fmt(e.value);
  return true;
}

bool holds_light(Runner& r, const Words& w, std::string& why, std::string&) {
  ElementReading e;
  if (!read_element(r, w, e, why)) return false;
  // Lit means shown with a value of at least 0.5: 0.4 is off, 0.5 is on, and a hidden light is
  // off.
  const bool lit = e.shown && e.value >= 0.5;
  if (lit == (w[4] == "on")) return true;
  why = "expected light " + w[3] + " " + w[4] + ", found it " + (e.shown ? (lit ? "on" : "off") : "hidden") +
        " (value " + fmt(e.value) + ")";
  return false;
}

bool holds_text(Runner& r, const Words& w, std::string& why, std::string&) {
  ElementReading e;
  if (!read_element(r, w, e, why)) return false;
  if (!e.shown) {
    why = "expected text \"" + w[4] + "\", found the line hidden";
    return false;
  }
  // The text must match exactly, case included.
  if (e.text == w[4]) return true;
  why = "expected text \"" + w[4] + "\", found \"" + e.text + "\"";
  return false;
}

bool holds_tooltip(Runner& r, const Words& w, std::string& why, std::string&) {
  // Finds the gauge and area again and dereferences both, relying on the read-time check that the
  // gauge exists and the area is named.
  PlacedGauge* g = find_placed_gauge(r.sim.panel, w[2]);
  const std::string shown = sim_tooltip(r.sim, *find_area(*g->header, w[3]));
  if (shown == w[4]) return true;
  why = "expected tooltip \"" + w[4] + "\", found \"" + shown + "\"";
  return false;
}

bool holds_window(Runner& r, const Words& w, std::string& why, std::string&) {
  const PanelWindow* win = find_panel_window(r.sim.panel, w[2]);
  if (win->shown == (w[3] == "shown")) return true;
  why =
      "expected window " + std::to_string(win->ident) + " " + w[3] + ", found it " + (win->shown ? "shown" : "hidden");
  return false;
}

bool holds_sound(Runner& r, const Words& w, std::string& why, std::string&) {
  const SoundName name = sound_name(w[2]);
  const auto& sounds = r.sim.sounds;
  // 'played' looks only at reports since the last action step and needs a report with a non-zero
  // action.
  if (w[3] == "played") {
    for (size_t i = r.sound_mark; i < sounds.size(); ++i) {
      if (sounds[i].action != 0 && name.matches(sounds[i])) return true;
    }
    why = "expected sound " + w[2] + " played since the last step, found " +
          std::to_string(sounds.size() - r.sound_mark) + " other sound report(s)";
    return false;
  }
  // playing / stopped: the last report about that sound.
  const SoundReport* last = nullptr;
  // 'playing' and 'stopped' scan every report, not only recent ones, and the last match decides; a
  // sound that was never reported counts as stopped.
  for (const SoundReport& s : sounds) {
    if (name.matches(s)) last = &s;
  }
  const bool playing = last != nullptr && last->action != 0;
  if (playing == (w[3] == "playing")) return true;
  why = "expected sound " + w[2] + " " + w[3] + ", found it " +
        (last == nullptr ? "never reported"
         : playing       ? "playing"
                         : "stopped");
  return false;
}

bool holds_no_sound(Runner& r, const Words& w, std::string& why, std::string&) {
  const SoundName name = sound_name(w[3]);
  int count = 0;
  // Counts the matching reports with a non-zero action since the last action step.
  for (size_t i = r.sound_mark; i < r.sim.sounds.size(); ++i) {
    const SoundReport& s = r.sim.sounds[i];
    if (s.action != 0 && name.matches(s)) ++count;
  }
  if (count == 0) return true;
  why = "expected no sound " + w[3] + " since the last step, found it played " + std::to_string(count) + " time(s)";
  return false;
}

bool holds_token(Runner& r, const Words& w, std::string& why, std::string& found) {
  const double v = number_of(w[4]);
  const double tol = w.size() == 7 ? number_of(w[6]) : -1.0;
  const double have = sim_token(r.sim, token_by_name(w[2]));
  if (!compare(have, w[3], v, tol)) {
    why = "expected token " + w[2] + " " + w[3] + " " + w[4] + (w.size() == 7 ? " within " + w[6] : "") + ", found " +
          fmt(have);
    return false;
  }
  found = fmt(have);
  return true;
}

bool holds_event(Runner& r, const Words& w, std::string& why, std::string& found) {
  size_t end = w.size();
  // With -1, at least one match is needed; with a count, the number must be exact, so "count 0"
  // passes only when there is no match.
  long want_count = -1;  // any number but none
  if (end >= 5 && w[end - 2] == "count") {
    want_count = static_cast<long>(number_of(w[end - 1]));
    end -= 2;
  }
  const uint32_t id = event_by_name(w[2]);
  const bool with_value = end == 4;
  // Wraps a negative value the way run_send does, so the two compare equal.
  const uint32_t value = with_value ? static_cast<uint32_t>(static_cast<int64_t>(number_of(w[3]))) : 0;
  long count = 0;
  std::string seen;
  for (size_t i = r.event_mark; i < r.sim.events.size(); ++i) {
    const SentEvent& e = r.sim.events[i];
    if (e.id != id) continue;
    // Events with the right id but another value are collected so that the failure message can
    // list them.
    if (with_value && e.value != value) {
      seen += (seen.empty() ? "" : ", ") + std::to_string(static_cast<int32_t>(e.value));
      continue;
    }
    ++count;
  }
  const std::string what = "event " + w[2] + (with_value ? " with value " + w[3] : "");
  if (want_count >= 0) {
    found = std::to_string(count) + " time(s)";
    if (count == want_count) return true;
    why = "expected " + what + " sent " + std::to_string(want_count) + " time(s) since the last step, found it sent " +
          std::to_string(count) + " time(s)";
    return false;
  }
  if (count == 0) {
    why = "expected " + what + " since the last step, found " + (seen.empty() ? "none" : "values " + seen);
    return false;
  }
  found = std::to_string(count) + " time(s)";
  return true;
}

bool holds_no_event(Runner& r, const Words& w, std::string& why, std::string&) {
  const uint32_t id = event_by_name(w[3]);
  int count = 0;
  // Counts the event whatever its value.
  for (size_t i = r.event_mark; i < r.sim.events.size(); ++i) count += r.sim.events[i].id == id ? 1 : 0;
  if (count == 0) return true;
  why = "expected no event " + w[3] + ", found it sent " + std::to_string(count) + " time(s)";
  return false;
}

bool holds_launch(Runner& r, const Words& w, std::string& why, std::string& found) {
  const std::string part = lower(w[2]);
  const auto& launches = r.sim.launches;
  // The first launch since the mark whose program or arguments contain the text, ignoring case,
  // passes and reports its outcome.
  for (size_t i = r.launch_mark; i < launches.size(); ++i) {
    const LaunchRecord& l = launches[i];
    if (lower(l.program).find(part) != std::string::npos || lower(l.arguments).find(part) != std::string::npos) {
      found = l.outcome;
      return true;
    }
  }
  why = "expected a launch of \"" + w[2] + "\" since the last step, found ";
  if (r.launch_mark == launches.size()) {
    why += "none";
  } else {
    // The message shows only the latest launch, even when several were made.
    why += "only " + launches.back().program + " " + launches.back().arguments;
  }
  return false;
}

bool holds_no_launch(Runner& r, const Words&, std::string& why, std::string&) {
  const auto& launches = r.sim.launches;
  if (r.launch_mark == launches.size()) return true;
  const LaunchRecord& l = launches[r.launch_mark];
  why = "expected no launch since the last step, found " + std::to_string(launches.size() - r.launch_mark) +
        " (the first: " + l.program + " " + l.arguments + ")";
  return false;
}

bool holds_file(Runner& r, const Words& w, std::string& why, std::string&) {
  // The path is resolved again at each look; "contains" is a substring test that is
  // case-sensitive.
  Checker c{r.sim, {}, {}};
  std::string path;
  if (!c.folder_path(w[2], path)) {
    why = c.error;
    return false;
  }
  std::string text;
  if (!read_text_file(path, text)) {
    why = "expected file " + w[2] + ", found no such file (" + path + ")";
    return false;
  }
  if (text.find(w[4]) != std::string::npos) return true;
  why = "expected file " + w[2] + " to contain \"" + w[4] + "\", found it does not";
  return false;
}

bool holds_near(Runner& r, const Words& w, std::string& why, std::string& found) {
  Checker c{r.sim, {}, {}};
  GeoPoint p;
  if (!c.point(w[2], p)) {
    why = c.error;
    return false;
  }
  const Aircraft& a = r.sim.aircraft;
  const double d = distance_nm(GeoPoint{a.lat_deg, a.lon_deg}, p);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f nm from %s", d, w[2].c_str());
  found = text;
  // NM is inclusive: 0.50 nm away passes "within 0.5".
  if (d <= number_of(w[4])) return true;
  why = "expected the aircraft within " + w[4] + " nm of " + w[2] + ", found it " + found;
  return false;
}
