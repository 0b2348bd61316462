// Small helpers that make a gauge definition read as a table: its elements
// and its click areas, each with a name. Element callbacks only read state;
// click callbacks only change records or send events.
#pragma once

#include <cstdint>

#include "frame/controls.h"
#include "host/panel_abi.h"

constexpr GaugeHeader empty_gauge(const char* name, uint32_t width_mm) {
  return GaugeHeader{GaugeHeaderVersion, name, nullptr, 0, width_mm, 0, 0, nullptr, nullptr};
}

template <int N>
constexpr GaugeHeader gauge(const char* name, uint32_t width_mm, int32_t width_px, int32_t height_px,
                            ElementDef (&elements)[N], const MouseRect* rects, GaugeCallback callback) {
  return GaugeHeader{GaugeHeaderVersion, name, elements, N, width_mm, width_px, height_px, rects, callback};
}

constexpr ElementDef element(ElementKind kind, const char* name, const char* legend, int32_t x, int32_t y, int32_t w,
                             int32_t h, int32_t frames, ElementCallback value, const void* context = nullptr) {
  return ElementDef{kind, name, legend, x, y, w, h, frames, value, nullptr, nullptr, context, 0};
}

constexpr ElementDef text_line(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, TextCallback text,
                               const void* context = nullptr) {
  return ElementDef{ElementKind::TextLine, name, nullptr, x, y, w, h, 0, nullptr, text, nullptr, context, 0};
}

constexpr MouseRect parent_box(int32_t w, int32_t h) {
  return MouseRect{RectKind::Parent, 0, 0, w, h, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
}

constexpr MouseRect click_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t events,
                               MouseCallback callback, void* context = nullptr, const char* tooltip = nullptr,
                               const TooltipArg* args = nullptr, int32_t arg_count = 0) {
  return MouseRect{RectKind::Child, x, y, w, h, 1, 0, events, 0, callback, name, tooltip, args, arg_count, context};
}

constexpr MouseRect end_parent() {
  return MouseRect{RectKind::EndParent, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
}

constexpr MouseRect end_list() {
  return MouseRect{RectKind::EndList, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr};
}

// A click area's callback acts on the left press.
inline bool pressed(uint32_t flags) { return (flags & Mouse::LeftPress) != 0; }
// A light element's frame: 1 lit, 0 dark.
inline double lit(bool on) { return on ? 1.0 : 0.0; }

// ---- Elements that show a control record ---------------------------------------
// The record an element shows (its context), or null.
inline const Control* element_control_of(const ElementDef* e) {
  return e != nullptr ? static_cast<const Control*>(e->context) : nullptr;
}
double element_control_code(const ElementDef* e);    // the record's code (also the code callback)
double element_control_lit(const ElementDef* e);     // 1 while the code is 41
double element_code_minus_one(const ElementDef* e);  // code 1..N shows frame 0..N-1

// Frame 1 at code `One`, frame 2 at code `Two` (when given), else frame 0.
template <int32_t One, int32_t Two = -1>
double element_code_picture(const ElementDef* e) {
  const Control* c = element_control_of(e);
  if (c == nullptr) return 0.0;
  if (c->code == One) return 1.0;
  return (Two >= 0 && c->code == Two) ? 2.0 : 0.0;
}

// The frame the owning unit draws for the record (`Frame` takes the record).
template <auto Frame>
double element_control_frame(const ElementDef* e) {
  const Control* c = element_control_of(e);
  return c != nullptr ? static_cast<double>(Frame(*c)) : 0.0;
}

// An element that shows a control record: the record is its context, and its
// code callback gives the record's state code beside the picture, so a host
// can tell the switch position and not only the frame. `value` reads the
// record through element_control_of (or asks the owning unit).
constexpr ElementDef element_control(ElementKind kind, const char* name, const char* legend, int32_t x, int32_t y,
                                     int32_t w, int32_t h, int32_t frames, ElementCallback value, const Control& c) {
  return ElementDef{kind, name, legend, x, y, w, h, frames, value, nullptr, element_control_code, &c, 0};
}

// The common case: a frame strip (no legend) that shows a switch or knob record.
constexpr ElementDef control_strip(const char* key, int32_t x, int32_t y, int32_t w, int32_t h, int32_t frames,
                                   ElementCallback value, const Control& c) {
  return element_control(ElementKind::FrameStrip, key, nullptr, x, y, w, h, frames, value, c);
}

// ---- Switches as rows -----------------------------------------------------------
// A panel's clicks are table rows: each click area takes one const record as
// its context that says what the click does, and all areas of one pattern
// share one callback. The *_area helpers below build such an area with the
// pattern's mouse events and callback, so a panel reads
//
//   const ClickRule flood_up{&cockpit().lights.cockpit_flood, LightsCode::FloodLow, Code::On, Code::Off};
//   ...
//   rule_area("flood_up", 95, 20, 30, 20, flood_up, "Cockpit flood light"),
//
// A row acts on the left press; a spring row also on the release.
// A control that does something of its own (sounds, timers, several records)
// keeps a handler of its own that calls its unit.

// toggle between two codes: a record at `off` goes to `on`, any other code to `off`.
struct Toggle {
  Control* control;
  int32_t on;
  int32_t off;
};
// spring-loaded: the press sets `held`, the release returns to `rest`.
struct Spring {
  Control* control;
  int32_t held;
  int32_t rest;
};
// rule: a record at `when` becomes `then`, any other code becomes `otherwise`.
struct ClickRule {
  Control* control;
  int32_t when;
  int32_t then;
  int32_t otherwise;
};
// A press moves the switch the way its unit says (three-position and guarded
// switches whose order the unit owns): `step` is the unit's function.
struct ControlStep {
  Control* control;
  void (*step)(Control&);
};
// selector up / down: a press steps the record one detent in `direction`
// through the unit's ordered detents (`step` is the unit's function, which
// also knows where the selector stops or wraps).
struct Selector {
  Control* control;
  void (*step)(Control&, int direction);
  int direction;
};
// event button: a press sends the key event with its value; no record changes.
struct EventButton {
  uint32_t event;
  uint32_t value;
};

// The shared callbacks, one per pattern (context = the row).
int32_t mouse_toggle_row(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_spring_row(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_rule_row(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_step_row(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_selector_row(const MouseRect* rect, const PixPoint* point, uint32_t flags);
int32_t mouse_event_row(const MouseRect* rect, const PixPoint* point, uint32_t flags);

// Areas of the patterns. The generic 41 / 109 toggle and spring button take
// the record itself as their row (mouse_toggle, mouse_spring_button).
constexpr MouseRect toggle_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, Control& c,
                                const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress, mouse_toggle, &c, tooltip);
}
constexpr MouseRect toggle_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, const Toggle& row,
                                const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress, mouse_toggle_row, const_cast<Toggle*>(&row), tooltip);
}
constexpr MouseRect spring_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, Control& c,
                                const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress | Mouse::LeftRelease, mouse_spring_button, &c, tooltip);
}
constexpr MouseRect spring_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, const Spring& row,
                                const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress | Mouse::LeftRelease, mouse_spring_row,
                    const_cast<Spring*>(&row), tooltip);
}
constexpr MouseRect rule_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, const ClickRule& row,
                              const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress, mouse_rule_row, const_cast<ClickRule*>(&row), tooltip);
}
constexpr MouseRect step_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, const ControlStep& row,
                              const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress, mouse_step_row, const_cast<ControlStep*>(&row), tooltip);
}
constexpr MouseRect selector_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, const Selector& row,
                                  const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress, mouse_selector_row, const_cast<Selector*>(&row), tooltip);
}
constexpr MouseRect event_area(const char* name, int32_t x, int32_t y, int32_t w, int32_t h, const EventButton& row,
                               const char* tooltip) {
  return click_area(name, x, y, w, h, Mouse::LeftPress, mouse_event_row, const_cast<EventButton*>(&row), tooltip);
}

// Hides or shows an element (bit 30 of its image flags).
void set_element_visible(ElementDef& e, bool visible);
bool element_visible(const ElementDef& e);

// The click-area overlay: shows or hides every Overlay element of the gauge
// (called each frame with the "click_areas" option).
void show_click_area_overlay(GaugeHeader& gauge, bool shown);

// Look-ups by name in the gauge table, for the simulator, tests and scenarios.
GaugeHeader* find_gauge(const char* name);
ElementDef* find_element(GaugeHeader& gauge, const char* name);
const MouseRect* find_click_area(const GaugeHeader& gauge, const char* name);
