/*
 * Turns a page's JSON input into a WebInput checked against the panel's layout, and later carries
 * it out on the simulator. parse_web_input bounds the body, matches the action name and resolves
 * the gauge, click area, key or window names, answering with an HTTP status when any is wrong.
 * apply_web_input looks the gauge and area up again in the live panel, then dispatches to the
 * simulator's press, mouse, key, window and clock calls.
 */
#include "web/web_input.h"

#include <cmath>

#include "host.h"

namespace {
struct ActionName {
  const char* name;
  WebAction action;
};
// Matched by exact, case-sensitive text. The names are distinct, so at most one entry sets the
// action.
constexpr ActionName Actions[] = {
    {"press", WebAction::Press}, {"release", WebAction::Release}, {"click", WebAction::Click},
    {"drag", WebAction::Drag},   {"hover", WebAction::Hover},     {"key", WebAction::Key},
    {"open", WebAction::Open},   {"close", WebAction::Close},     {"toggle", WebAction::Toggle},
    {"pause", WebAction::Pause}, {"resume", WebAction::Resume},
};

// The four actions that need a gauge and a click area. Release carries neither and acts on the
// button held.
bool mouse_action(WebAction a) {
  return a == WebAction::Press || a == WebAction::Click || a == WebAction::Drag || a == WebAction::Hover;
}

// A whole number in range from a JSON field, else false.
bool whole(const nlohmann::json& j, const char* key, int32_t lo, int32_t hi, int32_t& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  const double v = it->get<double>();
  // Rejects NaN, infinities and fractions. The bounds are inclusive, so for 0..10 the value 10.0
  // passes but 10.5 and 11 do not.
  if (!std::isfinite(v) || v != std::floor(v) || v < lo || v > hi) return false;
  out = static_cast<int32_t>(v);
  return true;
}

bool text_field(const nlohmann::json& j, const char* key, std::string& out) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// The page's names are UTF-8; the panel's are the module's Latin-1 bytes.
std::string utf8_to_latin1(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Only two-byte sequences led by 0xC0..0xC3 become one byte: "é" as C3 A9 gives (3 << 6) |
    // 0x29 = 0xE9. Every other byte, including those of longer sequences, is copied unchanged.
    if ((c & 0xE0) == 0xC0 && c <= 0xC3 && i + 1 < s.size()) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3F));
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

int parse_web_input(const std::string& body, const WebLayout& layout, WebInput& out, std::string& why) {
  // Checked before parsing, so an oversized body costs no JSON work.
  if (body.size() > WebInputMaxBytes) {
    why = "the input is longer than " + std::to_string(WebInputMaxBytes) + " bytes";
    return 413;
  }
  // Parsing with exceptions off yields a discarded value on bad JSON instead of throwing.
  const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "the input is not a JSON object";
    return 400;
  }
  std::string action;
  if (!text_field(j, "action", action)) {
    why = "the input names no action";
    return 400;
  }
  WebInput in;
  bool known = false;
  for (const ActionName& a : Actions) {
    if (action == a.name) {
      in.action = a.action;
      known = true;
    }
  }
  if (!known) {
    why = "no action '" + action + "' (press, release, click, drag, hover, key, open, close, toggle, pause, resume)";
    return 400;
  }
  if (mouse_action(in.action)) {
    std::string gauge, area;
    if (!text_field(j, "gauge", gauge) || !text_field(j, "area", area)) {
      why = action + " needs a gauge and an area";
      return 400;
    }
    // Lookups use the panel's Latin-1 names, while the error texts quote the page's own UTF-8
    // text.
    const WebGauge* g = layout_gauge(layout, utf8_to_latin1(gauge));
    if (g == nullptr) {
      why = "no gauge named '" + gauge + "' in the panel";
      return 404;
    }
    const WebArea* a = layout_area(*g, utf8_to_latin1(area));
    if (a == nullptr) {
      why = "gauge '" + gauge + "' has no click area '" + area + "'";
      return 404;
    }
    // The layout's own names are stored, not the page's spelling of them.
    in.gauge = g->name;
    in.area = a->name;
    // Mouse actions aim at the area's centre: x 10 and w 21 give 10 + 10 = 20 by integer division.
    // A drag replaces this with the page's point.
    in.x = a->x + a->w / 2;
    in.y = a->y + a->h / 2;
    if (in.action == WebAction::Drag) {
      if (!whole(j, "x", 0, g->width_px, in.x) || !whole(j, "y", 0, g->height_px, in.y)) {
        why = "drag needs x and y as whole numbers in the gauge's " + std::to_string(g->width_px) + " x " +
              std::to_string(g->height_px) + " pixels";
        return 400;
      }
    }
  } else if (in.action == WebAction::Key) {
    // A key longer than 16 bytes, or one scan_code_by_name does not know, is refused. A missing or
    // empty key gives 400; a named but unknown one gives 404.
    if (!text_field(j, "key", in.key) || in.key.size() > 16 || scan_code_by_name(in.key) < 0) {
      why = "no key named '" + in.key + "'";
      return in.key.empty() ? 400 : 404;
    }
  } else if (in.action == WebAction::Open || in.action == WebAction::Close || in.action == WebAction::Toggle) {
    std::string window;
    const auto it = j.find("window");
    // A non-negative integer is turned into its decimal text, so 3 and "3" look up the same
    // window.
    if (it != j.end() && it->is_number_unsigned()) {
      window = std::to_string(it->get<uint64_t>());
    } else if (!text_field(j, "window", window)) {
      why = action + " needs a window";
      return 400;
    }
    const WebWindow* w = layout_window(layout, window);
    if (w == nullptr) {
      why = "no window '" + window + "' in the panel";
      return 404;
    }
    in.window = w->ident;
  }
  // out is written only on success; every failure leaves it as it was.
  out = in;
  return 0;
}

WebInputResult apply_web_input(Sim& sim, const WebInput& in) {
  WebInputResult r;
  PlacedGauge* gauge = nullptr;
  const MouseRect* rect = nullptr;
  if (mouse_action(in.action)) {
    // The gauge and area are found again in the live panel. A missing gauge, header or area fails
    // the input.
    gauge = find_placed_gauge(sim.panel, in.gauge);
    rect = gauge != nullptr && gauge->header != nullptr ? find_area(*gauge->header, in.area) : nullptr;
    if (rect == nullptr) {
      r.ok = false;
      r.why = "gauge '" + in.gauge + "' has no click area '" + in.area + "' now";
      return r;
    }
  }
  const PixPoint at{in.x, in.y};
  switch (in.action) {
    case WebAction::Press:
      r.ok = sim_press(sim, *gauge, rect, at, r.why);
      break;
    case WebAction::Release:
      // A release with no button held (its window closed meanwhile) is nothing to do.
      if (sim.hold.active) r.ok = sim_release(sim, r.why);
      break;
    case WebAction::Click:
      // A click is a left press followed by a left release at the same point.
      r.ok = sim_mouse(sim, *gauge, rect, at, Mouse::LeftPress, r.why);
      // A press that closed the gauge's own window leaves nothing to release on.
      if (r.ok) {
        PanelWindow* w = nullptr;
        // The gauge's window is looked up again after the press, because the press can change what
        // is shown.
        find_placed_gauge(sim.panel, in.gauge, &w);
        if (w != nullptr && w->shown) r.ok = sim_mouse(sim, *gauge, rect, at, Mouse::LeftRelease, r.why);
      }
      break;
    case WebAction::Drag:
      r.ok = sim_mouse(sim, *gauge, rect, at, Mouse::Drag, r.why);
      break;
    case WebAction::Hover:
      r.ok = sim_mouse(sim, *gauge, rect, at, Mouse::Hover, r.why);
      if (rect->tooltip != nullptr) r.tooltip = sim_tooltip(sim, *rect);
      break;
    case WebAction::Key:
      // The key's effect is not checked, so a key input always reports ok.
      sim_key(sim, scan_code_by_name(in.key));
      break;
    case WebAction::Open:
      sim_open_window(sim, in.window);
      break;
    case WebAction::Close:
      sim_close_window(sim, in.window);
      break;
    case WebAction::Toggle:
      if (sim_window_shown(sim, in.window)) {
        sim_close_window(sim, in.window);
      } else {
        sim_open_window(sim, in.window);
      }
      break;
    case WebAction::Pause:
      // Pause and resume only set the clock's flag.
      sim.clock.paused = true;
      break;
    case WebAction::Resume:
      sim.clock.paused = false;
      break;
  }
  return r;
}
