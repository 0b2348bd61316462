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

constexpr ElementDef element(ElementKind kind, const char* name, const char* legend, int32_t x, int32_t y,
                             int32_t w, int32_t h, int32_t frames, ElementCallback value,
                             const void* context = nullptr) {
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

// Element callbacks on a control record (context = const Control*).
double element_control_code(const ElementDef* e);  // the record's code
double element_control_lit(const ElementDef* e);   // 1 while the code is 41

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
