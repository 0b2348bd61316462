// GPWS panel: the BELOW G/S and PULL UP lights, which are also push buttons.
#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/sound_controls.h"

namespace {

// Light frames are 1 lit and 0 dark, taken from the cockpit's GPWS state; the element's context is
// never read.
double below_gs_lit(const ElementDef*) { return gpws_below_gs_lit(cockpit()) ? 1.0 : 0.0; }
double pull_up_lit(const ElementDef*) { return gpws_pull_up_lit(cockpit()) ? 1.0 : 0.0; }

// Acts on the press only, which is the one event its area registers, and returns 1 on every call.
int32_t below_gs_click(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (flags & Mouse::LeftPress) gpws_below_gs_press(cockpit());
  return 1;
}

// Its area registers both press and release, so the cockpit gets a separate call for each; flags
// carrying both run the press first.
int32_t pull_up_click(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (flags & Mouse::LeftPress) gpws_pull_up_press(cockpit());
  if (flags & Mouse::LeftRelease) gpws_pull_up_release(cockpit());
  return 1;
}

// Both lights are two-frame boxes, 60 by 30, stacked with a 4-pixel gap at y 0 and y 34; the click
// areas below repeat the same boxes.
ElementDef gpws_elements[] = {
    element(ElementKind::Light, "BELOW G/S", "BELOW G/S", 0, 0, 60, 30, 2, below_gs_lit),
    element(ElementKind::Light, "PULL UP", "PULL UP", 0, 34, 60, 30, 2, pull_up_lit),
};

const MouseRect gpws_rects[] = {
    parent_box(60, 64),
    click_area("BELOW G/S", 0, 0, 60, 30, Mouse::LeftPress, below_gs_click, nullptr, "GPWS below glideslope cancel"),
    click_area("PULL UP", 0, 34, 60, 30, Mouse::LeftPress | Mouse::LeftRelease, pull_up_click, nullptr,
               "GPWS pull up light test"),
    end_parent(),
    end_list(),
};

}  // namespace

// The gauge is 53 mm wide, drawn at 60 by 64 pixels, and has no gauge callback.
GaugeHeader gauge_gpws = gauge("GPWS", 53, 60, 64, gpws_elements, gpws_rects, nullptr);

// Exported for use outside this gauge. Each function steps its switch once per press and ignores
// the release.
int32_t mouse_gpws_switch_a(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (flags & Mouse::LeftPress) gpws_switch_step_a(cockpit());
  return 1;
}

int32_t mouse_gpws_switch_b(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (flags & Mouse::LeftPress) gpws_switch_step_b(cockpit());
  return 1;
}

namespace {

// The press passes the chosen test position to the cockpit; the release takes only the stall
// record, not the position.
int32_t stall_test(uint32_t flags, int32_t position) {
  if (flags & Mouse::LeftPress) stall_test_switch_press(cockpit(), position);
  if (flags & Mouse::LeftRelease) stall_test_switch_release(cockpit().stall);
  return 1;
}

int32_t overspeed_test(uint32_t flags, int32_t position) {
  if (flags & Mouse::LeftPress) overspeed_test_switch_press(cockpit(), position);
  if (flags & Mouse::LeftRelease) overspeed_test_switch_release(cockpit());
  return 1;
}

}  // namespace

int32_t mouse_stall_test_1(const MouseRect*, const PixPoint*, uint32_t flags) {
  return stall_test(flags, StallCode::TestPosition1);
}

int32_t mouse_stall_test_2(const MouseRect*, const PixPoint*, uint32_t flags) {
  return stall_test(flags, StallCode::TestPosition2);
}

// The overspeed test also uses StallCode positions.
int32_t mouse_overspeed_test_1(const MouseRect*, const PixPoint*, uint32_t flags) {
  return overspeed_test(flags, StallCode::TestPosition1);
}

int32_t mouse_overspeed_test_2(const MouseRect*, const PixPoint*, uint32_t flags) {
  return overspeed_test(flags, StallCode::TestPosition2);
}
