// The glareshield warning lights: MASTER WARNING and MASTER CAUTION, which
// the crew pushes to cancel, the flashing STALL light, the STICK PUSHER light
// (pushed to inhibit the pusher) and the autobrake ABS light. "Tovexs Warning
// Lights" is the same gauge with other artwork: both share one element list
// and one click-area list.
#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "systems/annunciators.h"
#include "systems/hydraulics_gear.h"
#include "systems/stall_warning.h"

namespace {
constexpr int32_t Width = 279;
constexpr int32_t Height = 60;

double master_warning_element(const ElementDef*) { return lit(master_warning_lit(cockpit())); }
double master_caution_element(const ElementDef*) { return lit(master_caution_lit(cockpit())); }
double stall_element(const ElementDef*) { return lit(stall_light_lit(cockpit())); }
double stick_pusher_element(const ElementDef*) { return lit(stick_pusher_lit(cockpit())); }

int32_t master_warning_click_cb(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) master_warning_click(cockpit());
  return 1;
}
int32_t master_caution_click_cb(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) master_caution_click(cockpit());
  return 1;
}
int32_t stick_pusher_click(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) stick_pusher_inhibit(cockpit().stall);
  return 1;
}

ElementDef warning_light_elements[] = {
    element(ElementKind::Light, "MASTER WARNING", "MASTER WARNING", 0, 0, 60, 40, 2, master_warning_element),
    element(ElementKind::Light, "MASTER CAUTION", "MASTER CAUTION", 64, 0, 60, 40, 2, master_caution_element),
    element(ElementKind::Light, "STALL", "STALL", 128, 0, 45, 40, 2, stall_element),
    element(ElementKind::Light, "STICK PUSHER", "STICK PUSHER / PUSH TO INHIBIT", 177, 0, 60, 40, 2,
            stick_pusher_element),
    element(ElementKind::Light, "ABS", "ABS", 241, 0, 38, 40, 2, element_abs_light),
};

const MouseRect warning_light_rects[] = {
    parent_box(Width, Height),
    click_area("MASTER WARNING", 0, 0, 60, 40, Mouse::LeftPress, master_warning_click_cb, nullptr,
               "Master warning: push to cancel"),
    click_area("MASTER CAUTION", 64, 0, 60, 40, Mouse::LeftPress, master_caution_click_cb, nullptr,
               "Master caution: push to cancel"),
    click_area("STICK PUSHER", 177, 0, 60, 40, Mouse::LeftPress, stick_pusher_click, nullptr,
               "Stick pusher: push to inhibit"),
    end_parent(),
    end_list(),
};

}  // namespace

GaugeHeader gauge_warning_lights =
    gauge("Warning Lights", 279, Width, Height, warning_light_elements, warning_light_rects, nullptr);
GaugeHeader gauge_tovexs_warning_lights =
    gauge("Tovexs Warning Lights", 279, Width, Height, warning_light_elements, warning_light_rects, nullptr);
