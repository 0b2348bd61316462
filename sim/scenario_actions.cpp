// The script's actions: each step's check when the script is read and what
// it does when it runs. The rows that tie them to their names are the verb
// table in scenario.cpp.
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "host/ids.h"
#include "scenario_verbs.h"

namespace fs = std::filesystem;

namespace {
// The gauge and area a step names; both were checked when the script was read.
struct Target {
  PlacedGauge* gauge = nullptr;
  const MouseRect* rect = nullptr;
  PixPoint point{};
};

// Resolves the gauge and area again from the step's words each time a step runs, with a throwaway
// Checker whose errors are dropped because the script check already passed; when the gauge is not
// found the rect stays null and the point stays at zero.
Target target(Runner& r, const Words& w) {
  Checker c{r.sim, {}, {}};
  Target t;
  t.gauge = c.gauge(w[1]);
  if (t.gauge != nullptr) c.area(*t.gauge, w[2], t.rect, t.point);
  return t;
}

// Gives 0 when the word does not parse as a number; run-time callers rely on the read-time checks
// having accepted the word.
double number_of(const std::string& s) {
  double v = 0;
  script_number(s, v);
  return v;
}

// "52 49 46 46" or "52494646": the bytes; false when anything else is there.
bool hex_bytes(const std::string& text, std::string& out) {
  out.clear();
  // Holds the first digit of a pair, or -1 between pairs; for example "4" then "6" gives 4 * 16 +
  // 6 = 70.
  int half = -1;
  for (unsigned char c : text) {
    if (c == ' ' || c == '\t' || c == '\n') {
      if (half >= 0) return false;  // a byte is two digits together
      continue;
    }
    // Digits may be upper or lower case, since tolower folds "A".."F" before the value is taken;
    // an empty text gives no bytes and true.
    if (!std::isxdigit(c)) return false;
    const int v = std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10;
    if (half < 0) {
      half = v;
    } else {
      out += static_cast<char>(half * 16 + v);
      half = -1;
    }
  }
  // An odd digit left at the end refuses the text: "524" fails here, and "5 2" already failed at
  // the blank.
  return half < 0;
}

// The file a script copies: a relative path beside the script, without "..".
bool script_file(const std::string& dir, const std::string& name, std::string& full, std::string& why) {
  std::string p = name;
  // Backslashes become slashes so that a name like "Sounds\a.wav" splits into path parts the same
  // way on every platform.
  for (char& ch : p) ch = ch == '\\' ? '/' : ch;
  if (p.empty() || p[0] == '/') {
    why = "the file to copy is named relative to the script, found '" + name + "'";
    return false;
  }
  // Walks every part of the path, so a ".." anywhere is refused, not only at the start:
  // "a/../../x" fails on its first "..".
  for (const fs::path& part : fs::path(p)) {
    if (part == "..") {
      why = "the file to copy lies beside the script; '" + name + "' leaves its folder";
      return false;
    }
  }
  // Joined to the script's folder and normalised, so "./a//b" becomes "dir/a/b"; the file must
  // exist as a regular file now, so a folder or a missing name is refused, and the error_code
  // keeps the check from throwing.
  full = (fs::path(dir) / p).lexically_normal().string();
  std::error_code ec;
  if (!fs::is_regular_file(full, ec)) {
    why = "no file '" + name + "' beside the script (" + full + ")";
    return false;
  }
  return true;
}

// Where a 'place' step puts the aircraft.
struct Placement {
  GeoPoint at;
  // Stays true for the airport form, which sets a heading from the runway or the gate; only the
  // LAT LON form without a HEADING clears it.
  bool heading_given = true;  // else the aircraft keeps its heading
  double heading_deg = 0.0;   // true
  double altitude_ft = 0.0;
  bool on_ground = true;
  double ias_kt = 0.0;
  double magvar_deg = 0.0;  // the airport's there, else the region's
  std::string where;        // for the timeline
};

// The airport whose ground a point is on or near: the nearest within 20 nm;
// null out at sea.
constexpr double AirportGroundNm = 20.0;
// Scans every airport and keeps the closest one at most 20 nm away, with 20 nm itself included;
// airports 5 nm and 12 nm away give the 5 nm one, and with "<=" a later airport at the same
// distance replaces an earlier one.
const Airport* airport_near(const World& world, const GeoPoint& p) {
  const Airport* nearest = nullptr;
  double best = AirportGroundNm;
  for (const Airport& a : world.airports) {
    const double d = distance_nm(a.reference, p);
    if (d <= best) {
      best = d;
      nearest = &a;
    }
  }
  return nearest;
}

// A speed a crew would fly at that height: slow near the ground, 250 kt
// below 10000 ft, 280 kt above.
double sensible_speed_kt(double altitude_ft, double height_ft) {
  // The height is above the ground there: 2500 ft over ground at 500 ft is a height of 2000 and
  // gives 180 kt; 8000 ft over the sea gives 250 kt; 12000 ft gives 280 kt.
  if (height_ft < 3000.0) return 180.0;
  return altitude_ft < 10000.0 ? 250.0 : 280.0;
}

// place AIRPORT RUNWAY|GATE (a runway first) | place LAT LON [HEADING] [ALTITUDE]
bool placement(Checker& c, const Words& w, Placement& out) {
  double lat = 0;
  // The first word chooses the form: a word that does not read as a number means an airport, which
  // must come with exactly one more word.
  if (!script_number(w[1], lat)) {
    if (w.size() != 3) {
      c.error = "expected 'place AIRPORT RUNWAY|GATE' or 'place LAT LON [HEADING] [ALTITUDE]'";
      return false;
    }
    const Airport* airport = find_airport(c.sim.world, w[1]);
    if (airport == nullptr) {
      c.error = "unknown airport '" + w[1] + "' (not in the world)";
      return false;
    }
    out.where = airport->icao + " ";
    out.magvar_deg = airport->magvar_deg;
    // A runway is looked up before a gate, so when a gate has the same name as a runway ident the
    // runway is taken.
    if (const Runway* r = find_runway(*airport, w[2])) {
      out.at = r->threshold;
      out.heading_deg = r->heading_true_deg;
      out.altitude_ft = r->elevation_ft;
      out.where += "runway " + r->ident + " threshold";
      return true;
    }
    if (const Gate* g = find_gate(*airport, w[2])) {
      out.at = g->position;
      out.heading_deg = g->heading_true_deg;
      // A gate has no elevation of its own here; the airport's elevation is used.
      out.altitude_ft = airport->elevation_ft;
      out.where += "gate " + g->name;
      return true;
    }
    c.error = "airport " + airport->icao + " has no runway or gate '" + w[2] + "'";
    return false;
  }
  double lon = 0;
  // Latitude must lie in -90..90 and longitude in -180..180; num_in is expected to set c.error
  // when a value is out of range.
  if (!c.num_in(w[1], lat, -90.0, 90.0) || !c.num_in(w[2], lon, -180.0, 180.0)) return false;
  out.at = GeoPoint{lat, lon};
  // Four or more words carry a HEADING (0..360), and exactly five carry an ALTITUDE as well.
  out.heading_given = w.size() >= 4;
  if (out.heading_given && !c.num_in(w[3], out.heading_deg, 0.0, 360.0)) return false;
  const Airport* near = airport_near(c.sim.world, out.at);
  // With no airport within 20 nm the ground is taken as sea level, and the magnetic variation
  // falls back to the world's value.
  const double ground = near != nullptr ? near->elevation_ft : 0.0;  // else the sea
  out.magvar_deg = near != nullptr ? near->magvar_deg : c.sim.world.magvar_deg;
  double altitude = ground;
  if (w.size() == 5 && !c.num_in(w[4], altitude, -1500.0, 60000.0)) return false;
  // An altitude at or below the ground puts the aircraft on the ground at ground elevation,
  // standing still. Over ground at 500 ft, 300 ft gives the ground at 500 ft and 0 kt, while 3000
  // ft gives flight at 3000 ft and 180 kt.
  out.on_ground = altitude <= ground;
  out.altitude_ft = out.on_ground ? ground : altitude;
  out.ias_kt = out.on_ground ? 0.0 : sensible_speed_kt(altitude, altitude - ground);
  out.where = fmt(lat) + " " + fmt(lon);
  return true;
}
}  // namespace

// ---- Checks -------------------------------------------------------------------------
bool check_gauge_area(Checker& c, const Words& w) {
  // Only checks that the gauge and area exist; the rect and point found here are thrown away.
  const MouseRect* rect = nullptr;
  PixPoint p{};
  PlacedGauge* g = c.gauge(w[1]);
  return g != nullptr && c.area(*g, w[2], rect, p);
}

bool check_release(Checker& c, const Words& w) {
  // A bare 'release' is accepted; at run time it lets go of whatever is held.
  if (w.size() == 1) return true;
  if (w.size() != 3) {
    c.error = "'release' takes no arguments or GAUGE AREA";
    return false;
  }
  return check_gauge_area(c, w);
}

bool check_hold(Checker& c, const Words& w) {
  double v = 0;
  // SECONDS for a hold must lie between 0 and 3600.
  return check_gauge_area(c, w) && c.num_in(w[3], v, 0.0, 3600.0);
}

bool check_drag(Checker& c, const Words& w) {
  double v = 0;
  // With four words the single number is Y; with five, the numbers are X then Y. Each must lie
  // within plus or minus MaxCoordinate.
  return check_gauge_area(c, w) && c.num_in(w[3], v, -MaxCoordinate, MaxCoordinate) &&
         (w.size() == 4 || c.num_in(w[4], v, -MaxCoordinate, MaxCoordinate));
}

bool check_key(Checker& c, const Words& w) {
  // A negative scan code means the key name is unknown.
  if (scan_code_by_name(w[1]) >= 0) return true;
  c.error = "unknown key '" + w[1] + "'";
  return false;
}

bool check_send(Checker& c, const Words& w) {
  uint32_t id = 0;
  double v = 0;
  // The VALUE is optional; when given it must lie between MinEventValue and MaxEventValue.
  return c.event(w[1], id) && (w.size() == 2 || c.num_in(w[2], v, MinEventValue, MaxEventValue));
}

bool check_set(Checker& c, const Words& w) {
  int32_t id = 0;
  double v = 0;
  // A 'set' value may be any number; no range is checked here.
  return c.token(w[1], id) && c.num(w[2], v);
}

bool check_unpin(Checker& c, const Words& w) {
  int32_t id = 0;
  return c.token(w[1], id);
}

bool check_count(Checker& c, const Words& w) {
  double v = 0;
  if (!c.num(w[1], v)) return false;
  // Both 0 and 10000000 are allowed, and a fraction is not refused here.
  if (v >= 0 && v <= 1e7) return true;
  c.error = "'" + w[0] + "' needs a count between 0 and 10000000";
  return false;
}

bool check_wait(Checker& c, const Words& w) {
  // Needs "until" as the third word and at least one word of an expectation after it.
  if (w.size() < 4 || w[2] != "until") {
    c.error = "expected 'wait SECONDS until' and an expectation";
    return false;
  }
  double v = 0;
  if (!c.num_in(w[1], v, 0.0, 1e6)) return false;
  // Rebuilds the tail as an 'expect' step and checks it through the verb table, so any expectation
  // that is valid on its own line is valid after 'wait'; the verb it finds is not kept.
  Words expect{"expect"};
  expect.insert(expect.end(), w.begin() + 3, w.end());
  const Verb* verb = nullptr;
  return check_words(c, expect, verb);
}

bool check_slew(Checker& c, const Words& w) {
  if (w[1] == "on" || w[1] == "off") return true;
  c.error = "slew takes on or off";
  return false;
}

bool check_clock(Checker& c, const Words& w) {
  UtcTime t;
  // The same parse runs again when the step runs; here it only reports a malformed time through
  // c.error.
  return parse_utc_time(w[1], t, c.error);
}

bool check_window(Checker& c, const Words& w) { return c.window(w[1]) != nullptr; }

bool check_place(Checker& c, const Words& w) {
  // Runs the same placement as run_place, so an airport, runway, gate or coordinate that is
  // refused here fails before anything runs.
  Placement p;
  return placement(c, w, p);
}

bool check_write(Checker& c, const Words& w) {
  std::string full, bytes;
  if (!c.folder_path(w[1], full)) return false;
  // Three words are the text form; otherwise the third word must be "hex" and the fourth must hold
  // the bytes.
  if (w.size() == 3) return true;
  if (w[2] != "hex") {
    c.error = "expected 'write PATH \"TEXT\"' or 'write PATH hex \"BYTES\"'";
    return false;
  }
  if (hex_bytes(w[3], bytes)) return true;
  c.error = "'" + w[3] + "' is not bytes in hexadecimal (pairs of digits, blanks between bytes)";
  return false;
}

bool check_remove(Checker& c, const Words& w) {
  std::string full;
  return c.folder_path(w[1], full);
}

bool check_copy(Checker& c, const Words& w) {
  std::string from, to;
  // The source is found beside the script, and the target must lie inside the simulator folder.
  return script_file(c.script_dir, w[1], from, c.error) && c.folder_path(w[2], to);
}

// ---- Runs --------------------------------------------------------------------------
bool run_click(Runner& r, const Step& s) {
  Target t = target(r, s.words);
  std::string error;
  // When the area was given as a point, the click area there that takes both a press and a release
  // is looked up.
  if (t.rect == nullptr)
    t.rect = area_at(*t.gauge->header, t.point.x, t.point.y, Mouse::LeftPress | Mouse::LeftRelease);
  if (t.rect == nullptr) {
    // substr(1) drops the leading '@' of a point area in the message.
    return r.fail(s, "nothing on gauge '" + t.gauge->name + "' at " + s.words[2].substr(1) + " takes a click");
  }
  if (!sim_mouse(r.sim, *t.gauge, t.rect, t.point, Mouse::LeftPress, error)) return r.fail(s, error);
  // A press that closed the gauge's own window leaves nothing to release on.
  PanelWindow* win = nullptr;
  find_placed_gauge(r.sim.panel, t.gauge->name, &win);
  // The release goes out only when the gauge's window still exists and is shown.
  if (win != nullptr && win->shown && !sim_mouse(r.sim, *t.gauge, t.rect, t.point, Mouse::LeftRelease, error)) {
    return r.fail(s, error);
  }
  return true;
}

bool run_press(Runner& r, const Step& s) {
  const Target t = target(r, s.words);
  std::string error;
  // On failure the step returns whatever r.fail returns, with sim_press's reason.
  return sim_press(r.sim, *t.gauge, t.rect, t.point, error) || r.fail(s, error);
}

bool run_release(Runner& r, const Step& s) {
  Sim& sim = r.sim;
  // The named area is compared only while a button is held; with nothing held, sim_release decides
  // what happens.
  if (s.words.size() == 3 && sim.hold.active) {
    const Target t = target(r, s.words);
    // A point area (null rect) matches any area on the held gauge; a named area must be the held
    // rect.
    if (t.gauge != sim.hold.gauge || (t.rect != nullptr && t.rect != sim.hold.rect)) {
      return r.fail(s, "the button is held on '" + sim.hold.gauge->name + "' " +
                           (sim.hold.rect != nullptr && sim.hold.rect->name != nullptr ? sim.hold.rect->name : "") +
                           ", not on " + s.words[1] + " " + s.words[2]);
    }
  }
  std::string error;
  return sim_release(sim, error) || r.fail(s, error);
}

bool run_hold(Runner& r, const Step& s) {
  const Target t = target(r, s.words);
  std::string error;
  if (!sim_press(r.sim, *t.gauge, t.rect, t.point, error)) return r.fail(s, error);
  // Simulated time runs between the press and the release, so the repeats of a held button go out
  // during the hold.
  sim_run_seconds(r.sim, number_of(s.words[3]));
  return sim_release(r.sim, error) || r.fail(s, error);
}

bool run_drag(Runner& r, const Step& s) {
  const Target t = target(r, s.words);
  const auto& w = s.words;
  // With four words only Y is given and X stays at the area's point; the cast truncates toward
  // zero, so 12.7 becomes 12.
  const double x = w.size() == 5 ? number_of(w[3]) : t.point.x;
  const double y = number_of(w.size() == 5 ? w[4] : w[3]);
  const PixPoint at{static_cast<int32_t>(x), static_cast<int32_t>(y)};
  std::string error;
  return sim_mouse(r.sim, *t.gauge, t.rect, at, Mouse::Drag, error) || r.fail(s, error);
}

bool run_hover(Runner& r, const Step& s) {
  Target t = target(r, s.words);
  std::string error;
  if (!sim_mouse(r.sim, *t.gauge, t.rect, t.point, Mouse::Hover, error)) return r.fail(s, error);
  // The area is looked up after the hover is sent; a timeline entry is written only when that area
  // has a tooltip.
  if (t.rect == nullptr) t.rect = area_at(*t.gauge->header, t.point.x, t.point.y, Mouse::Hover);
  if (t.rect != nullptr && t.rect->tooltip != nullptr) {
    timeline_add(r.sim.timeline, r.sim.clock.host_time, "tooltip",
                 t.gauge->name + " / " + (t.rect->name ? t.rect->name : ""), sim_tooltip(r.sim, *t.rect));
  }
  return true;
}

bool run_key(Runner& r, const Step& s) {
  sim_key(r.sim, scan_code_by_name(s.words[1]));
  return true;
}

bool run_set(Runner& r, const Step& s) {
  sim_set_token(r.sim, token_by_name(s.words[1]), number_of(s.words[2]));
  return true;
}

bool run_pin(Runner& r, const Step& s) {
  // Unlike 'set', pinning can fail at run time when the aircraft keeps no such quantity.
  if (aircraft_pin(r.sim.aircraft, token_by_name(s.words[1]), number_of(s.words[2]))) return true;
  return r.fail(s, "the simulator keeps no quantity " + s.words[1] + " to pin");
}

bool run_unpin(Runner& r, const Step& s) {
  aircraft_unpin(r.sim.aircraft, token_by_name(s.words[1]));
  return true;
}

bool run_send(Runner& r, const Step& s) {
  const double v = s.words.size() == 3 ? number_of(s.words[2]) : 0.0;
  // The value passes through int64 into uint32, so a negative value wraps: -1 is sent as
  // 4294967295.
  sim_send_event(r.sim, event_by_name(s.words[1]), static_cast<uint32_t>(static_cast<int64_t>(v)));
  return true;
}

bool run_seconds(Runner& r, const Step& s) {
  sim_run_seconds(r.sim, number_of(s.words[1]));
  return true;
}

bool run_frames(Runner& r, const Step& s) {
  // The count is truncated toward zero: "frames 2.9" runs 2 frames.
  sim_run_frames(r.sim, static_cast<int64_t>(number_of(s.words[1])));
  return true;
}

// wait SECONDS until <expectation>: runs frame by frame until it holds.
bool run_wait(Runner& r, const Step& s) {
  Sim& sim = r.sim;
  const double seconds = number_of(s.words[1]);
  Words w{"expect"};
  w.insert(w.end(), s.words.begin() + 3, s.words.end());
  const double start = sim.clock.host_time;
  // The frame budget is seconds times 18 times frames_per_tick, rounded; 5 s with frames_per_tick
  // 2 gives 180 frames.
  const int64_t limit = static_cast<int64_t>(std::llround(seconds * 18.0 * sim.config.frames_per_tick));
  std::string why, found;
  // Looks before the first frame, so an expectation that already holds passes "after 0.0 s". It
  // then runs one frame between looks and gives up at the limit or when the simulation has
  // stopped.
  for (int64_t f = 0;; ++f) {
    if (expectation_holds(r, w, why, found)) {
      char took[64];
      std::snprintf(took, sizeof took, "ok after %.1f s", sim.clock.host_time - start);
      r.pass(s, took + (found.empty() ? "" : ", " + found));
      return true;
    }
    if (f >= limit || sim.stopped) break;
    sim_frame(sim);
  }
  // The failure quotes the reason from the last look.
  return r.fail(s, "after " + s.words[1] + " s: " + why);
}

bool run_pause(Runner& r, const Step&) {
  r.sim.clock.paused = true;
  return true;
}

bool run_resume(Runner& r, const Step&) {
  r.sim.clock.paused = false;
  return true;
}

bool run_slew(Runner& r, const Step& s) {
  // Any word other than "on" turns slew off; the check accepts only "on" and "off".
  r.sim.clock.slew = s.words[1] == "on";
  return true;
}

bool run_clock(Runner& r, const Step& s) {
  UtcTime t;
  std::string why;
  if (!parse_utc_time(s.words[1], t, why)) return r.fail(s, why);
  sim_set_utc(r.sim, t);
  return true;
}

bool run_place(Runner& r, const Step& s) {
  Checker c{r.sim, {}, {}};
  Placement p;
  if (!placement(c, s.words, p)) return r.fail(s, c.error);
  Aircraft& a = r.sim.aircraft;
  // Without a HEADING the aircraft keeps its present one.
  const double heading = p.heading_given ? p.heading_deg : a.heading_deg;
  aircraft_place(a, p.at.lat_deg, p.at.lon_deg, heading, p.altitude_ft, p.on_ground, p.ias_kt);
  a.magvar_deg = p.magvar_deg;
  char detail[160];
  // The text is cut at 160 bytes by snprintf; the temporary string built by fmt lives until the
  // end of the full expression, so its c_str stays valid during the call.
  std::snprintf(detail, sizeof detail, "%s, heading %03.0f true, %s %.0f ft%s", p.where.c_str(), heading,
                p.on_ground ? "on the ground at" : "in the air at", p.altitude_ft,
                p.on_ground ? "" : (", " + fmt(p.ias_kt) + " kt").c_str());
  timeline_add(r.sim.timeline, r.sim.clock.host_time, "place", "aircraft", detail);
  return true;
}

// Windows go through the window key events, as a click would send them.
bool run_open(Runner& r, const Step& s) {
  Checker c{r.sim, {}, {}};
  // The window is dereferenced without a null check, relying on the read-time check that it
  // exists; the event carries its ident.
  sim_send_event(r.sim, Event::PanelWindowOpen, c.window(s.words[1])->ident);
  return true;
}

bool run_close(Runner& r, const Step& s) {
  Checker c{r.sim, {}, {}};
  sim_send_event(r.sim, Event::PanelWindowClose, c.window(s.words[1])->ident);
  return true;
}

bool run_toggle(Runner& r, const Step& s) {
  Checker c{r.sim, {}, {}};
  sim_send_event(r.sim, Event::PanelWindowToggle, c.window(s.words[1])->ident);
  return true;
}

// The file steps check their path again when they run: the module may have
// changed the folder since the script was read.
bool run_write(Runner& r, const Step& s) {
  Checker c{r.sim, {}, {}};
  std::string full, bytes;
  if (!c.folder_path(s.words[1], full)) return r.fail(s, c.error);
  // Four words are the hex form, whose bytes were checked when the script was read; otherwise the
  // text is written as it stands, with no line end added.
  if (s.words.size() == 4) {
    hex_bytes(s.words[3], bytes);
  } else {
    bytes = s.words[2];
  }
  std::error_code ec;
  // A failure to create the parent folders is ignored here; the open that follows reports it.
  fs::create_directories(fs::path(full).parent_path(), ec);
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) {
    return r.fail(s, "cannot write " + full);
  }
  return true;
}

bool run_remove(Runner& r, const Step& s) {
  Checker c{r.sim, {}, {}};
  std::string full;
  if (!c.folder_path(s.words[1], full)) return r.fail(s, c.error);
  std::error_code ec;
  // symlink_status does not follow a link, so a link is removed as a file while a real folder is
  // refused.
  if (fs::is_directory(fs::symlink_status(full, ec))) return r.fail(s, full + " is a folder, not a file");
  // Removing a file that does not exist reports no error, so the step succeeds.
  fs::remove(full, ec);
  if (ec) return r.fail(s, "cannot remove " + full + ": " + ec.message());
  return true;
}

bool run_copy(Runner& r, const Step& s) {
  // The script's own folder, or "." when the script was named without one, is where the source
  // file is looked for.
  Checker c{r.sim, fs::path(r.scenario.file).parent_path().string(), {}};
  if (c.script_dir.empty()) c.script_dir = ".";
  std::string from, to;
  if (!script_file(c.script_dir, s.words[1], from, c.error) || !c.folder_path(s.words[2], to)) {
    return r.fail(s, c.error);
  }
  std::error_code ec;
  fs::create_directories(fs::path(to).parent_path(), ec);
  // An existing target is overwritten.
  fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
  if (ec) return r.fail(s, "cannot copy " + from + " to " + to + ": " + ec.message());
  return true;
}

bool run_say(Runner& r, const Step& s) {
  timeline_add(r.sim.timeline, r.sim.clock.host_time, "say", s.words[1], "");
  return true;
}

bool run_teardown(Runner& r, const Step&) {
  sim_stop(r.sim);
  return true;
}

bool run_restart(Runner& r, const Step& s) {
  std::string error;
  // On failure the step returns whatever r.fail returns, with sim_restart's reason.
  return sim_restart(r.sim, error) || r.fail(s, error);
}
