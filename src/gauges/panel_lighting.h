// Panel lighting of the lit gauges: each carries a "lit" overlay element
// that shows while its lighting group's "PANEL" switch holds 41 with power,
// and the click-area overlay that follows the "click_areas" option.
//
// A gauge of a lighting group adds the two elements to its element list
//
//   lit_overlay(width, height),
//   click_area_overlay(width, height),
//
// and calls refresh_lit_gauge(*gauge, group) from its gauge callback on the
// per-frame service (Service::BeforeUpdate), or uses
// lit_gauge_callback<group> as its callback when it has nothing else to do.
#pragma once

#include <cstdint>

#include "gauges/gauge_kit.h"
#include "host/panel_abi.h"
#include "systems/lights_ice.h"

constexpr ElementDef lit_overlay(int32_t w, int32_t h) {
  return element(ElementKind::Picture, "lit", "panel lighting", 0, 0, w, h, 1, nullptr);
}

constexpr ElementDef click_area_overlay(int32_t w, int32_t h) {
  return element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, w, h, 1, nullptr);
}

// Shows or hides the gauge's "lit" element by its group, and its click-area overlay.
void refresh_lit_gauge(GaugeHeader& gauge, PanelLightGroup group);

template <PanelLightGroup Group>
void lit_gauge_callback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
  if (gauge != nullptr && service_id == Service::BeforeUpdate) refresh_lit_gauge(*gauge, Group);
}
