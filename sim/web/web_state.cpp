/*
 * Turns the panel into what the page reads and keeps track of what it was sent. web_layout copies
 * each window's placed gauges, elements and child mouse areas into a WebLayout, and
 * index_web_layout groups gauges by name into one slot per name. capture_state fills a
 * CockpitState from each slot's first shown placement drawn at this frame, skipping slots whose
 * reading is still current. state_json writes a whole state for a page that connects. state_diff
 * writes only what differs from `sent` and updates `sent` to match, using per-kind thresholds;
 * numbers go out rounded to two decimals and strings are taken as Latin-1 and sent as UTF-8.
 */
#include "web/web_state.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host.h"
#include "host_internal.h"
#include "names.h"

namespace {
// The quantities the page shows beside the panels, by their names in the
// token table; a name the table lacks is left out.
const char* const ShownTokens[] = {
    "IndicatedAirspeed", "IndicatedAltitude", "MagneticHeading", "VerticalSpeed", "OnGround",
    "ParkingBrake",      "MasterBattery",     "Engine1N2",       "Engine2N2",     "TotalFuelWeight",
};

int screen_line_number(const char* name, ElementKind kind) {
  // Only a text line named "line" plus one or two digits without a leading zero counts: "line7"
  // gives 7, "line12" gives 12, and "line07", "line123" and "line" give 0.
  if (kind != ElementKind::TextLine || name == nullptr || std::strncmp(name, "line", 4) != 0) return 0;
  const char* digits = name + 4;
  const size_t n = std::strlen(digits);
  if (n == 0 || n > 2 || digits[0] == '0') return 0;
  for (size_t i = 0; i < n; ++i) {
    if (digits[i] < '0' || digits[i] > '9') return 0;
  }
  return std::atoi(digits);
}

double rounded(double v) {
  // Non-finite values become 0 so the JSON always holds a number. Otherwise it rounds to
  // hundredths: 12.345 gives 12.35.
  if (!std::isfinite(v)) return 0.0;
  return std::round(v * 100.0) / 100.0;
}

bool moved(ElementKind kind, double a, double b) {
  // Thresholds per kind: a light changes only when it crosses 0.5 (0.4 to 0.6 counts, 0.6 to 0.9
  // does not). Needles and sliders need 0.25, digit strips 0.005, and other kinds a different
  // nearest integer.
  switch (kind) {
    case ElementKind::Light:
      return (a >= 0.5) != (b >= 0.5);
    case ElementKind::Needle:
    case ElementKind::Slider:
      return std::fabs(a - b) >= 0.25;
    case ElementKind::Digits:
      return std::fabs(a - b) >= 0.005;
    default:
      return std::lround(a) != std::lround(b);
  }
}

bool element_changed(ElementKind kind, bool has_code, const ShownElement& a, const ShownElement& b) {
  // Most elements show exactly what they showed: that answer costs least.
  if (a.shown == b.shown && a.value == b.value && a.code == b.code &&
      (kind != ElementKind::TextLine || a.text == b.text))
    return false;
  // A change of visibility always counts, in both directions.
  if (a.shown != b.shown) return true;
  if (!b.shown) return false;  // hidden stays hidden, whatever it would show
  // A text line's value does not count; only its text is compared.
  if (kind == ElementKind::TextLine) return a.text != b.text;
  if (moved(kind, a.value, b.value)) return true;
  // The control code is compared only for elements that have one, as integers.
  return has_code && std::lround(a.code) != std::lround(b.code);
}

// A needle, slider or digit strip that only shows another value: motion a
// page can glide through, nothing it must be told at once.
bool pointer_moved_only(const WebElement& def, const ShownElement& a, const ShownElement& b) {
  // Only a pointer kind whose visibility and control code are unchanged qualifies; state_diff uses
  // this to tell mere motion from news.
  const bool pointer = def.kind == ElementKind::Needle || def.kind == ElementKind::Slider || def.kind == ElementKind::Digits;
  return pointer && a.shown == b.shown && (!def.has_code || std::lround(a.code) == std::lround(b.code));
}

// One element as the page reads it: [shown, value, code or null, text or null].
nlohmann::json element_json(const WebElement& def, const ShownElement& e) {
  nlohmann::json j = nlohmann::json::array();
  // Visibility goes out as 1 or 0 and the value rounded; the code and the text are null for
  // elements that have none.
  j.push_back(e.shown ? 1 : 0);
  j.push_back(rounded(e.value));
  if (def.has_code) {
    j.push_back(std::lround(e.code));
  } else {
    j.push_back(nullptr);
  }
  if (def.kind == ElementKind::TextLine) {
    j.push_back(latin1_to_utf8_text(e.text));
  } else {
    j.push_back(nullptr);
  }
  return j;
}

const WebGauge& slot_gauge(const WebLayout& layout, const WebGaugeSlot& slot) {
  // The slot's first placement stands for every gauge of that name as the element definitions'
  // source.
  return layout.windows[slot.window].gauges[slot.gauge];
}
}  // namespace

std::string latin1_to_utf8_text(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    // Each byte of 0x80 or above becomes two bytes: 0xE9 gives 0xC3 0xA9.
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

WebLayout web_layout(const Panel& panel) {
  WebLayout layout;
  for (const PanelWindow& w : panel.windows) {
    WebWindow win{w.ident, w.name, w.title, w.width, w.height, w.visible_at_start, {}};
    for (size_t place = 0; place < w.gauges.size(); ++place) {
      const PlacedGauge& g = w.gauges[place];
      // Gauges without a header are left out, but `place` keeps their index in the panel window,
      // so capture_state can find each gauge's panel placement by that index.
      if (g.header == nullptr) continue;
      const GaugeHeader& h = *g.header;
      WebGauge gauge;
      gauge.name = g.name;
      gauge.x = g.x;
      gauge.y = g.y;
      gauge.w = g.w;
      gauge.h = g.h;
      gauge.place = place;
      // A header size that is not positive falls back to the gauge's placed size.
      gauge.width_px = h.width_px > 0 ? h.width_px : g.w;
      gauge.height_px = h.height_px > 0 ? h.height_px : g.h;
      int lines = 0;
      for (int i = 0; h.elements != nullptr && i < h.element_count; ++i) {
        const ElementDef& e = h.elements[i];
        gauge.elements.push_back(WebElement{e.name != nullptr ? e.name : "", e.legend != nullptr ? e.legend : "",
                                            e.kind, e.x, e.y, e.w, e.h, e.frames, e.code != nullptr});
        lines += screen_line_number(e.name, e.kind) > 0 ? 1 : 0;
      }
      // A single numbered line does not make a screen: at least two are needed, else the count is
      // 0.
      gauge.screen_lines = lines >= 2 ? lines : 0;
      int n = 0;
      // The list ends at an EndList entry or after MaxMouseRects entries, whichever comes first.
      // Only named Child rects become areas.
      for (const MouseRect* r = h.mouse_rects; r != nullptr && r->kind != RectKind::EndList && n < MaxMouseRects;
           ++r, ++n) {
        if (r->kind != RectKind::Child || r->name == nullptr) continue;
        gauge.areas.push_back(WebArea{r->name, r->x, r->y, r->w, r->h, r->event_bits, r->tooltip != nullptr});
      }
      win.gauges.push_back(std::move(gauge));
    }
    layout.windows.push_back(std::move(win));
  }
  // Tokens follow ShownTokens' order, and a name not in token_list is left out.
  for (const char* name : ShownTokens) {
    for (const NamedId& t : token_list()) {
      if (t.name == name) layout.tokens.push_back(WebToken{t.name, static_cast<int32_t>(t.id)});
    }
  }
  index_web_layout(layout);
  return layout;
}

void index_web_layout(WebLayout& layout) {
  // An ordered map, so slots come out sorted by name. A gauge placed in several windows gets one
  // slot with one place for each.
  std::map<std::string, std::vector<std::pair<size_t, size_t>>> by_name;  // name: (window, gauge) in the layout
  for (size_t w = 0; w < layout.windows.size(); ++w) {
    for (size_t g = 0; g < layout.windows[w].gauges.size(); ++g)
      by_name[layout.windows[w].gauges[g].name].emplace_back(w, g);
  }
  // Cleared first, so indexing an already indexed layout again does not duplicate slots.
  layout.slots.clear();
  layout.gauge_index.clear();
  for (const auto& [name, at] : by_name) {
    // The slot's window and gauge are its first placement in window order. The key is the UTF-8
    // name the JSON uses.
    WebGaugeSlot slot{name, latin1_to_utf8_text(name), at.front().first, at.front().second, {}};
    for (const auto& [w, g] : at) slot.places.emplace_back(w, layout.windows[w].gauges[g].place);
    layout.gauge_index.emplace(name, layout.slots.size());
    layout.slots.push_back(std::move(slot));
  }
}

nlohmann::json layout_json(const WebLayout& layout) {
  nlohmann::json windows = nlohmann::json::array();
  for (const WebWindow& w : layout.windows) {
    nlohmann::json gauges = nlohmann::json::array();
    for (const WebGauge& g : w.gauges) {
      nlohmann::json elements = nlohmann::json::array();
      for (const WebElement& e : g.elements) {
        elements.push_back({{"name", latin1_to_utf8_text(e.name)},
                            {"legend", latin1_to_utf8_text(e.legend)},
                            {"kind", static_cast<int>(e.kind)},
                            {"box", {e.x, e.y, e.w, e.h}},
                            {"frames", e.frames},
                            {"control", e.has_code}});
      }
      nlohmann::json areas = nlohmann::json::array();
      for (const WebArea& a : g.areas) {
        areas.push_back({{"name", latin1_to_utf8_text(a.name)},
                         {"box", {a.x, a.y, a.w, a.h}},
                         {"press", (a.bits & (Mouse::LeftPress | Mouse::LeftRelease)) != 0},
                         {"repeat", (a.bits & Mouse::RepeatHeld) != 0},
                         {"drag", (a.bits & Mouse::Drag) != 0},
                         {"hover", (a.bits & Mouse::Hover) != 0},
                         {"tooltip", a.has_tooltip}});
      }
      gauges.push_back({{"name", latin1_to_utf8_text(g.name)},
                        {"box", {g.x, g.y, g.w, g.h}},
                        {"size", {g.width_px, g.height_px}},
                        {"screen_lines", g.screen_lines},
                        {"elements", elements},
                        {"areas", areas}});
    }
    windows.push_back({{"ident", w.ident},
                       {"name", latin1_to_utf8_text(w.name)},
                       {"title", latin1_to_utf8_text(w.title)},
                       {"size", {w.width, w.height}},
                       {"visible_at_start", w.visible_at_start},
                       {"gauges", gauges}});
  }
  nlohmann::json tokens = nlohmann::json::array();
  for (const WebToken& t : layout.tokens) tokens.push_back(t.name);
  return {{"windows", windows}, {"tokens", tokens}};
}

const WebWindow* layout_window(const WebLayout& layout, const std::string& ident_or_name) {
  for (const WebWindow& w : layout.windows) {
    // A window matches by name or by its ident written in decimal, for example "3".
    if (w.name == ident_or_name || std::to_string(w.ident) == ident_or_name) return &w;
  }
  return nullptr;
}

const WebGauge* layout_gauge(const WebLayout& layout, const std::string& name) {
  // With the index built it is a map lookup; without it, a scan. Both give the first gauge of that
  // name in window order.
  if (!layout.gauge_index.empty()) {
    const auto it = layout.gauge_index.find(name);
    if (it == layout.gauge_index.end()) return nullptr;
    const WebGaugeSlot& slot = layout.slots[it->second];
    return &layout.windows[slot.window].gauges[slot.gauge];
  }
  for (const WebWindow& w : layout.windows) {
    for (const WebGauge& g : w.gauges) {
      if (g.name == name) return &g;
    }
  }
  return nullptr;
}

const WebArea* layout_area(const WebGauge& gauge, const std::string& name) {
  for (const WebArea& a : gauge.areas) {
    if (a.name == name) return &a;
  }
  return nullptr;
}

std::vector<ShownElement>* state_gauge(const WebLayout& layout, CockpitState& state, const std::string& name) {
  const auto it = layout.gauge_index.find(name);
  if (it == layout.gauge_index.end()) return nullptr;
  // Grows the state to one entry per slot, so a slot whose gauge has not been captured yet still
  // has a vector to return.
  if (state.gauges.size() < layout.slots.size()) state.gauges.resize(layout.slots.size());
  return &state.gauges[it->second];
}

void capture_state(Sim& sim, const WebLayout& layout, CockpitState& state) {
  state.t = sim.clock.host_time;
  state.sim_time = sim.clock.sim_time;
  state.paused = sim.clock.paused;
  for (const PanelWindow& w : sim.panel.windows) state.windows[w.ident] = w.shown;
  state.gauges.resize(layout.slots.size());
  state.captured.resize(layout.slots.size());
  for (size_t k = 0; k < layout.slots.size(); ++k) {
    const PlacedGauge* drawn = nullptr;
    for (const auto& [window, place] : layout.slots[k].places) {
      // A placement counts only if it is in a shown window, was drawn at this very frame, and has
      // a drawn entry for every element. A slot with none keeps the elements read before.
      if (window >= sim.panel.windows.size() || !sim.panel.windows[window].shown) continue;
      const PanelWindow& w = sim.panel.windows[window];
      if (place >= w.gauges.size()) continue;
      const PlacedGauge& g = w.gauges[place];
      if (g.header == nullptr || g.drawn_frame != sim.clock.frames ||
          g.drawn.size() != static_cast<size_t>(std::max(0, g.header->element_count)))
        continue;
      drawn = &g;
      break;
    }
    if (drawn == nullptr) continue;
    CockpitState::Capture& read = state.captured[k];
    // Read from the same placement at an earlier frame, and no element has
    // changed since: what it holds is still what the gauge shows.
    if (read.from == drawn && read.frame <= sim.clock.frames && drawn->changed_frame <= read.frame) continue;
    read.from = drawn;
    read.frame = sim.clock.frames;
    std::vector<ShownElement>& out = state.gauges[k];
    const GaugeHeader& h = *drawn->header;
    out.resize(drawn->drawn.size());
    for (size_t i = 0; i < out.size(); ++i) {
      const DrawnElement& d = drawn->drawn[i];
      ShownElement& s = out[i];
      s.shown = d.now_shown;
      // A hidden element keeps its last value, code and text; element_changed ignores them while
      // it stays hidden.
      if (!s.shown) continue;
      s.value = d.now_value;
      s.code = d.now_code;
      // Text is copied only when it differs.
      if (h.elements[i].kind == ElementKind::TextLine && d.text != s.text) s.text = d.text;
    }
  }
  state.tokens.resize(layout.tokens.size());
  // Tokens are read afresh at every capture.
  for (size_t i = 0; i < layout.tokens.size(); ++i) state.tokens[i] = sim_token(sim, layout.tokens[i].id);
}

nlohmann::json state_json(const WebLayout& layout, const CockpitState& state) {
  nlohmann::json j;
  j["t"] = rounded(state.t);
  j["sim_time"] = rounded(state.sim_time);
  j["paused"] = state.paused;
  j["script"] = state.script;
  nlohmann::json windows = nlohmann::json::object();
  for (const auto& [ident, shown] : state.windows) windows[std::to_string(ident)] = shown;
  j["windows"] = windows;
  nlohmann::json gauges = nlohmann::json::object();
  for (size_t k = 0; k < layout.slots.size() && k < state.gauges.size(); ++k) {
    const std::vector<ShownElement>& elements = state.gauges[k];
    const WebGauge& g = slot_gauge(layout, layout.slots[k]);
    // Slots never captured, or whose element count differs from the layout's, are left out of the
    // message.
    if (elements.empty() || g.elements.size() != elements.size()) continue;
    nlohmann::json one = nlohmann::json::object();
    for (size_t i = 0; i < elements.size(); ++i) one[std::to_string(i)] = element_json(g.elements[i], elements[i]);
    gauges[layout.slots[k].key] = one;
  }
  j["elements"] = gauges;
  nlohmann::json tokens = nlohmann::json::object();
  for (size_t i = 0; i < layout.tokens.size() && i < state.tokens.size(); ++i)
    tokens[layout.tokens[i].name] = rounded(state.tokens[i]);
  j["tokens"] = tokens;
  return j;
}

nlohmann::json state_diff(const WebLayout& layout, CockpitState& sent, const CockpitState& now, bool* news) {
  // Built only as changes turn up: a message with nothing in it allocates nothing.
  nlohmann::json j;
  if (now.paused != sent.paused) j["paused"] = now.paused;
  if (now.script != sent.script) j["script"] = now.script;
  // Tracks whether anything beyond needle, slider or digit motion changed; the pump can hold a
  // message with only that motion for the quiet cadence.
  bool told = !j.empty();  // more than pointers moved
  if (now.windows != sent.windows) {
    for (const auto& [ident, shown] : now.windows) {
      const auto it = sent.windows.find(ident);
      if (it == sent.windows.end() || it->second != shown) j["windows"][std::to_string(ident)] = shown;
    }
    // The whole window map becomes what was sent.
    sent.windows = now.windows;
    told = told || j.contains("windows");
  }
  sent.gauges.resize(layout.slots.size());
  sent.captured.resize(now.captured.size());
  for (size_t k = 0; k < layout.slots.size() && k < now.gauges.size(); ++k) {
    const std::vector<ShownElement>& elements = now.gauges[k];
    const WebGauge& g = slot_gauge(layout, layout.slots[k]);
    if (elements.empty() || g.elements.size() != elements.size()) continue;
    std::vector<ShownElement>& before = sent.gauges[k];
    // A slot never sent before, or whose element count changed, sends every element.
    const bool fresh = before.size() != elements.size();
    if (k < now.captured.size()) {
      const CockpitState::Capture& read = now.captured[k];
      CockpitState::Capture& compared = sent.captured[k];
      // The same reading (same placement and frame) was compared last time, so nothing in it can
      // differ.
      if (!fresh && read.from != nullptr && read.from == compared.from && read.frame == compared.frame) continue;
      compared = read;
    }
    if (fresh) before.assign(elements.size(), ShownElement{});
    nlohmann::json* one = nullptr;
    for (size_t i = 0; i < elements.size(); ++i) {
      const WebElement& def = g.elements[i];
      // Overlay elements never go out in a diff.
      if (def.kind == ElementKind::Overlay) continue;
      if (!fresh && !element_changed(def.kind, def.has_code, before[i], elements[i])) continue;
      told = told || fresh || !pointer_moved_only(def, before[i], elements[i]);
      // The slot's entry is made only when its first changed element turns up.
      if (one == nullptr) one = &j["elements"][layout.slots[k].key];
      (*one)[std::to_string(i)] = element_json(def, elements[i]);
      before[i] = elements[i];
    }
  }
  // New token entries start as NaN, and !(NaN < 0.01) is true, so a token's first value always
  // goes out.
  sent.tokens.resize(now.tokens.size(), std::nan(""));
  for (size_t i = 0; i < layout.tokens.size() && i < now.tokens.size(); ++i) {
    if (!(std::fabs(now.tokens[i] - sent.tokens[i]) < 0.01)) {
      j["tokens"][layout.tokens[i].name] = rounded(now.tokens[i]);
      sent.tokens[i] = now.tokens[i];
    }
  }
  sent.paused = now.paused;
  sent.script = now.script;
  if (news != nullptr) *news = told;
  // The times go in only with a change, so a diff with nothing in it stays null.
  if (!j.empty()) {
    j["t"] = rounded(now.t);
    j["sim_time"] = rounded(now.sim_time);
    sent.t = now.t;
    sent.sim_time = now.sim_time;
  }
  return j;
}
