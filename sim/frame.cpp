// The frame loop: the clocks advance, the aircraft steps, the gauges get
// their services in host order and the host draws the shown gauges,
// reporting what changed in the timeline.
#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <thread>

#include "host.h"
#include "host/ids.h"
#include "host_internal.h"

std::string bounded_text(const char* s) {
  if (s == nullptr) return {};
  return std::string(s, strnlen(s, 256));
}

// ---- Drawing and the timeline -----------------------------------------------
namespace {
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

constexpr int32_t MaxPicturesReported = 100;

// What the timeline says an element shows; an element showing a control
// adds the control's state code ("frame 1 code 41").
std::string describe(ElementKind kind, bool shown, double value, const std::string& text, bool has_code, double code) {
  if (!shown) return "hidden";
  char buf[64];
  std::string out;
  switch (kind) {
    case ElementKind::Light:
      out = value >= 0.5 ? "on" : "off";
      break;
    case ElementKind::TextLine:
      out = "\"" + text + "\"";
      break;
    case ElementKind::Needle:
    case ElementKind::Slider:
    case ElementKind::Digits:
      std::snprintf(buf, sizeof buf, "%.1f", value);
      out = buf;
      break;
    default:
      std::snprintf(buf, sizeof buf, "frame %ld", std::lround(value));
      out = buf;
      break;
  }
  if (has_code) {
    std::snprintf(buf, sizeof buf, " code %ld", std::lround(code));
    out += buf;
  }
  return out;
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

}  // namespace

namespace {
// The number N of "lineN" (1..99), else 0.
int screen_line_number(const ElementDef& e) {
  if (e.kind != ElementKind::TextLine || e.name == nullptr || std::strncmp(e.name, "line", 4) != 0) return 0;
  const char* digits = e.name + 4;
  const size_t n = std::strlen(digits);
  if (n == 0 || n > 2 || digits[0] == '0') return 0;
  for (size_t i = 0; i < n; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(digits[i]))) return 0;
  }
  return std::atoi(digits);
}

int count_screen_lines(const GaugeHeader& h) {
  int lines = 0;
  for (int i = 0; i < h.element_count; ++i) lines += screen_line_number(h.elements[i]) > 0 ? 1 : 0;
  return lines >= 2 ? lines : 0;
}

// A screen's lines as it shows them now, in the order of their numbers.
std::vector<std::string> screen_text(const PlacedGauge& g) {
  std::vector<std::pair<int, std::string>> numbered;
  for (int i = 0; i < g.header->element_count; ++i) {
    const int n = screen_line_number(g.header->elements[i]);
    const DrawnElement& d = g.drawn[static_cast<size_t>(i)];
    if (n > 0) numbered.emplace_back(n, d.shown ? d.text : std::string());
  }
  std::sort(numbered.begin(), numbered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> out;
  for (auto& [n, text] : numbered) out.push_back(std::move(text));
  return out;
}
}  // namespace

// Digit rows: frame strips of ten or eleven pictures (0..9, then blank)
// named PREFIX_PLACE with places 0, 1, ... and at least two of them.
void find_digit_rows(PlacedGauge& g) {
  const GaugeHeader& h = *g.header;
  g.row_of.assign(static_cast<size_t>(h.element_count), -1);
  std::map<std::string, std::vector<int>> by_prefix;  // prefix -> element index per place
  for (int i = 0; i < h.element_count; ++i) {
    const ElementDef& e = h.elements[i];
    if (e.kind != ElementKind::FrameStrip || e.name == nullptr || e.frames < 10 || e.frames > 11) continue;
    const size_t n = std::strlen(e.name);
    if (n < 3 || e.name[n - 2] != '_' || !std::isdigit(static_cast<unsigned char>(e.name[n - 1]))) continue;
    std::vector<int>& places = by_prefix[std::string(e.name, n - 2)];
    const size_t place = static_cast<size_t>(e.name[n - 1] - '0');
    if (places.size() <= place) places.resize(place + 1, -1);
    places[place] = i;
  }
  for (auto& [prefix, places] : by_prefix) {
    if (places.size() < 2 || std::find(places.begin(), places.end(), -1) != places.end()) continue;
    for (const int i : places) g.row_of[static_cast<size_t>(i)] = static_cast<int>(g.digit_rows.size());
    DigitRow row;
    row.name = prefix;
    row.element = places;
    row.frame.assign(places.size(), -1.0);
    g.digit_rows.push_back(std::move(row));
  }
}

// What a row shows: its digits read high place first, leading blanks left
// out and thousands set apart ("12 000"); "blank" when no digit shows.
std::string digit_row_text(const DigitRow& row, double& number) {
  std::string digits;
  for (size_t k = row.frame.size(); k-- > 0;) {
    const long f = std::lround(row.frame[k]);
    digits += f >= 0 && f <= 9 ? static_cast<char>('0' + f) : ' ';
  }
  const size_t first = digits.find_first_not_of(' ');
  if (first == std::string::npos) {
    number = 0.0;
    return "blank";
  }
  digits.erase(0, first);
  number = std::atof(digits.c_str());
  if (digits.find(' ') != std::string::npos) return digits;  // a gap inside: as it stands
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
    grouped += digits[i];
  }
  return grouped;
}

void report_digit_rows(Sim& sim, PlacedGauge& g) {
  const double now = sim.clock.host_time;
  const ControlGuideTable* guide = sim.module.guide;
  for (DigitRow& row : g.digit_rows) {
    double number = 0.0;
    const std::string text = digit_row_text(row, number);
    auto report = [&](const std::string& detail, bool with_value, const char* after = "") {
      const char* unit = guide != nullptr && guide->digit_row_unit != nullptr && text != "blank"
                             ? guide->digit_row_unit(g.header, row.name.c_str())
                             : nullptr;
      TimelineEntry entry;
      entry.t = now;
      entry.kind = "element";
      entry.subject = g.name + " / " + row.name;
      entry.detail = detail + (unit != nullptr && with_value ? std::string(" ") + unit : "") + after;
      entry.gauge = g.name;
      entry.element = row.name;
      entry.has_value = with_value && text != "blank";
      entry.value = number;
      timeline_add(sim.timeline, std::move(entry));
    };
    if (!row.drawn) {
      row.drawn = true;
      row.shown = text;
      continue;
    }
    if (text == row.shown) {
      if (row.quick && now - row.last_change > 2.0) {
        row.quick = false;
        report(text, true, " (steady)");
      }
      continue;
    }
    if (now - row.burst_start > 10.0) {
      row.burst_start = now;
      row.burst_changes = 0;
    }
    ++row.burst_changes;
    row.last_change = now;
    row.shown = text;
    if (row.quick) continue;
    if (row.burst_changes > 6) {
      row.quick = true;
      report("changing quickly", false);
      continue;
    }
    report(text, true);
  }
}

// The lights a frame changed: ten or more going dark at once (a power blank)
// wait for their power to come back, up to 3 s, and show as one line.
namespace {
constexpr size_t BlankLights = 10;
constexpr double BlankWait = 3.0;
}  // namespace

void report_frame_lights(Sim& sim, bool ending) {
  const double now = sim.clock.host_time;
  auto dark = [](const TimelineEntry& e) { return e.detail == "off" || e.detail == "hidden"; };
  const size_t going_dark = static_cast<size_t>(std::count_if(sim.frame_lights.begin(), sim.frame_lights.end(), dark));
  const size_t lit = sim.frame_lights.size() - going_dark;
  Sim::PowerBlank& b = sim.blank;
  auto power_line = [&](const std::string& detail) {
    TimelineEntry e;
    e.t = now;
    e.kind = "light";
    e.subject = "power";
    e.detail = detail;
    timeline_add(sim.timeline, std::move(e));
  };
  if (b.pending && lit >= BlankLights) {
    char text[96];
    std::snprintf(text, sizeof text, "blanked %.1f s: %d lights", now - b.start, b.lights);
    power_line(text);
    b.pending = false;
    std::erase_if(sim.frame_lights, [&](const TimelineEntry& e) { return !dark(e); });
  } else if (b.pending && (ending || now - b.start >= BlankWait)) {
    char text[96];
    std::snprintf(text, sizeof text, "%d lights dark since %s", b.lights, timeline_time(b.start).c_str());
    power_line(text);
    b.pending = false;
  }
  if (!b.pending && going_dark >= BlankLights) {
    b = Sim::PowerBlank{true, now, static_cast<int>(going_dark)};
    std::erase_if(sim.frame_lights, dark);
  }
  for (TimelineEntry& e : sim.frame_lights) timeline_add(sim.timeline, std::move(e));
  sim.frame_lights.clear();
}

void draw_gauge(Sim& sim, PlacedGauge& g) {
  GaugeHeader* h = g.header;
  if (h == nullptr || h->elements == nullptr || h->element_count <= 0) return;
  if (g.drawn.size() != static_cast<size_t>(h->element_count)) {
    g.drawn.assign(static_cast<size_t>(h->element_count), {});
    g.changed_frame = sim.clock.frames;
  }
  if (g.screen_lines < 0) g.screen_lines = count_screen_lines(*h);
  if (g.row_of.size() != static_cast<size_t>(h->element_count)) find_digit_rows(g);
  g.drawn_frame = sim.clock.frames;
  // A screen's changes this frame: how many of its lines, and whether its
  // first line (the page's title) is one of them.
  int screen_changes = 0;
  bool title_changed = false;
  const double now = sim.clock.host_time;
  for (int i = 0; i < h->element_count; ++i) {
    const ElementDef& e = h->elements[i];
    const bool shown = (e.image_flags & ImageHidden) == 0;
    double value = 0.0;
    double code = 0.0;
    const bool has_code = e.code != nullptr;
    const char* raw = nullptr;  // the module's text buffer, read without copying
    size_t raw_len = 0;
    if (shown) {
      ++module_depth;
      if (e.value != nullptr) value = e.value(&e);
      if (has_code) code = e.code(&e);
      if (e.kind == ElementKind::TextLine && e.text != nullptr) raw = e.text(&e);
      --module_depth;
      if (raw != nullptr) raw_len = strnlen(raw, 256);
    }
    {
      DrawnElement& d = g.drawn[static_cast<size_t>(i)];
      if (d.now_shown != shown || d.now_value != value || d.now_code != code) g.changed_frame = sim.clock.frames;
      d.now_shown = shown;
      d.now_value = value;
      d.now_code = code;
    }
    if (const int row = g.row_of[static_cast<size_t>(i)]; row >= 0) {
      // A digit of a row: read with its row, below; its own frame only with --verbose.
      DigitRow& r = g.digit_rows[static_cast<size_t>(row)];
      for (size_t k = 0; k < r.element.size(); ++k) {
        if (r.element[k] == i) r.frame[k] = shown ? value : -1.0;
      }
      if (!sim.config.verbose) continue;
    }
    if (!reported_kind(e.kind, sim.config.verbose)) continue;
    // A rolling drum (a strip of more than 100 pictures, as the fuel-used and
    // EPR counters) turns with every change of its quantity: only with --verbose.
    if (e.kind == ElementKind::FrameStrip && e.frames > MaxPicturesReported && !sim.config.verbose) continue;
    DrawnElement& d = g.drawn[static_cast<size_t>(i)];
    const bool text_changed =
        e.kind == ElementKind::TextLine &&
        (raw_len != d.text.size() || (raw_len > 0 && std::memcmp(raw, d.text.data(), raw_len) != 0));
    std::string fresh;
    if (text_changed || !d.drawn) {
      fresh.assign(raw != nullptr ? raw : "", raw_len);
      g.changed_frame = sim.clock.frames;
    }
    const std::string& text = text_changed || !d.drawn ? fresh : d.text;
    // Built only when something is reported: this loop runs for every element every frame.
    auto subject = [&]() { return g.name + " / " + (e.name != nullptr ? e.name : "#" + std::to_string(i)); };
    // One timeline entry of this element, its gauge, element and number as fields of their own.
    auto report = [&](const char* kind, const std::string& detail, bool with_value, double number) {
      TimelineEntry entry;
      entry.t = now;
      entry.kind = kind;
      entry.subject = subject();
      entry.detail = detail;
      entry.gauge = g.name;
      entry.element = e.name != nullptr ? e.name : "#" + std::to_string(i);
      entry.has_value = with_value && e.kind != ElementKind::TextLine;
      entry.value = e.kind == ElementKind::Light ? (number >= 0.5 ? 1.0 : 0.0) : number;
      entry.has_code = with_value && has_code;
      entry.code = std::round(d.code);  // what the element shows now (d is up to date when reported)
      if (entry.kind == "light" && !sim.config.verbose) {
        sim.frame_lights.push_back(std::move(entry));
      } else {
        timeline_add(sim.timeline, std::move(entry));
      }
    };
    if (!d.drawn) {
      d = DrawnElement{value, text, shown, true};
      d.code = code;
      d.now_shown = shown;
      d.now_value = value;
      d.now_code = code;
      // A screen seen for the first time shows its page.
      if (g.screen_lines > 0 && screen_line_number(e) == 1) title_changed = true;
      continue;
    }
    const bool changed =
        shown != d.shown ||
        (shown && (e.kind == ElementKind::TextLine ? text_changed : differs(e.kind, value, d.value))) ||
        (shown && has_code && std::lround(code) != std::lround(d.code));
    const int screen_line = g.screen_lines > 0 ? screen_line_number(e) : 0;
    if (screen_line > 0) {
      // A screen's line is reported with its page, below.
      if (changed) {
        ++screen_changes;
        title_changed = title_changed || screen_line == 1;
        d.text = text;
        d.shown = shown;
      }
      continue;
    }
    if (!changed) {
      // A light that stopped flashing reports where it settled.
      if (d.flashing && now - d.last_change > 2.0) {
        d.flashing = false;
        report(e.kind == ElementKind::Light      ? "light"
               : e.kind == ElementKind::TextLine ? "text"
                                                 : "element",
               describe(e.kind, d.shown, d.value, d.text, has_code, d.code) + " (steady)", d.shown, d.value);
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
    d.code = code;
    d.text = text;
    d.shown = shown;
    if (d.flashing) continue;
    if (d.burst_changes > 6) {
      d.flashing = true;
      if (e.kind == ElementKind::Light) {
        report("light", "flashing", false, 0.0);
      } else {
        report(e.kind == ElementKind::TextLine ? "text" : "element", "changing quickly", false, 0.0);
      }
      continue;
    }
    const char* kind = e.kind == ElementKind::Light ? "light" : e.kind == ElementKind::TextLine ? "text" : "element";
    report(kind, describe(e.kind, shown, value, text, has_code, code), shown, value);
  }
  report_digit_rows(sim, g);
  // A new page (its title line changed, or most of its lines) shows whole;
  // with --verbose every change does.
  const bool new_page =
      title_changed || (screen_changes > 0 && (sim.config.verbose || 2 * screen_changes > g.screen_lines));
  if (new_page) {
    std::vector<std::string> lines = screen_text(g);
    // A dark screen (no power) is one word, not a block of blank lines.
    const bool dark = std::all_of(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; });
    if (dark && screen_changes == 0) return;  // first seen without power: nothing to read
    TimelineEntry entry;
    entry.t = now;
    entry.kind = "screen";
    entry.subject = g.name;
    entry.gauge = g.name;
    if (dark) {
      entry.detail = "blank";
    } else {
      entry.lines = std::move(lines);
    }
    timeline_add(sim.timeline, std::move(entry));
  }
}

namespace {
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

}  // namespace

std::string describe_reading(const ElementReading& r) {
  return describe(r.kind, r.shown, r.value, r.text, r.has_code, r.code);
}

// ---- Clocks ------------------------------------------------------------------
namespace {
bool leap_year(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int days_in_month(int y, int m) {
  static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap_year(y) ? 29 : days[m - 1];
}
}  // namespace

bool parse_utc_time(const std::string& text, UtcTime& out, std::string& why) {
  UtcTime t;
  int used = 0;
  const bool shaped =
      std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &used) == 5 &&
      (text.c_str()[used] == '\0' || (text.compare(static_cast<size_t>(used), std::string::npos, "Z") == 0));
  if (!shaped || text.empty() || !std::isdigit(static_cast<unsigned char>(text[0]))) {
    why = "expected a UTC date and time as YYYY-MM-DDTHH:MM, found '" + text + "'";
    return false;
  }
  if (t.year < 1970 || t.year > 2100 || t.month < 1 || t.month > 12 || t.day < 1 ||
      t.day > days_in_month(t.year, t.month)) {
    why = "the date " + text.substr(0, 10) + " does not exist";
    return false;
  }
  if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59) {
    why = "the time of day " + text.substr(text.find('T') + 1) + " does not exist";
    return false;
  }
  out = t;
  return true;
}

int64_t utc_epoch(const UtcTime& t) {
  std::tm tm{};
  tm.tm_year = t.year - 1900;
  tm.tm_mon = t.month - 1;
  tm.tm_mday = t.day;
  tm.tm_hour = t.hour;
  tm.tm_min = t.minute;
  return static_cast<int64_t>(timegm(&tm));
}

void sim_set_utc(Sim& sim, const UtcTime& t) {
  // The clocks show the start plus the whole seconds of simulation time.
  sim.clock.start_epoch =
      utc_epoch(t) - static_cast<int64_t>(sim.clock.sim_time) - static_cast<int64_t>(sim.aircraft.clock_offset_s);
  publish_clock(sim);
}

void publish_clock(Sim& sim) {
  Aircraft& a = sim.aircraft;
  const Clock& c = sim.clock;
  a.tokens[Token::TickCount] = static_cast<double>(c.ticks);
  a.tokens[Token::SecondsCounter] = std::floor(static_cast<double>(c.ticks) / 18.0);
  a.tokens[Token::SimulationTime] = c.sim_time;
  // The cockpit clock's knobs move the simulator's clock (Aircraft::clock_offset_s).
  const time_t utc =
      static_cast<time_t>(c.start_epoch + static_cast<int64_t>(c.sim_time) + static_cast<int64_t>(a.clock_offset_s));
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

namespace {
// One-shot sounds whose file has played to its end since the last frame.
void report_sound_ends(Sim& sim) {
  for (auto it = sim.sound_ends.begin(); it != sim.sound_ends.end();) {
    if (it->second.t > sim.clock.host_time) {
      ++it;
      continue;
    }
    const std::string& name = it->second.name;
    timeline_add(sim.timeline, sim.clock.host_time, "sound",
                 (name.empty() ? "sound" : name) + " #" + std::to_string(it->first), "ended");
    sim.sounds_playing.erase(it->first);
    it = sim.sound_ends.erase(it);
  }
}
}  // namespace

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
  aircraft_radios_step(sim.aircraft, sim.world);
  publish_clock(sim);
  report_sound_ends(sim);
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
  report_frame_lights(sim);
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
  if (sim.after_frame) sim.after_frame(sim);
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
