// The flap handle box, flap and slat indicators, the stabilizer trim (wheel,
// indicator and arming switch), the take-off trim computer, the rudder and
// aileron trim knobs, and the throttle box's speed brake handle and rudder
// control lever. Elements and click areas are named by the file key of the
// control or the legend; two areas of one control are "<key>_up" /
// "<key>_down" or "<key>_left" / "<key>_right".
#include "systems/flight_controls.h"

#include "cockpit/cockpit.h"
#include "frame/panel_state.h"
#include "gauges/flight_control_areas.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "host/host.h"

namespace {
// Press fires a handler once per left press; Held adds RepeatHeld, so the stabilizer trim wheel
// areas below are called again for as long as the button stays down.
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t Held = Mouse::LeftPress | Mouse::RepeatHeld;

// Every handler and element here goes through this accessor, so they all read and change the one
// FlightControls inside the shared cockpit state.
FlightControls& fc() { return cockpit().flight_controls; }

// The flap handle moves the simulator's flaps one detent per click.
const EventButton flaps_up_one_step{Event::FlapsDecrease, 0};
// The down area sends FlapsIncrease: pushing the handle down adds a detent of flap, so "up" and
// "down" map to decrease and increase.
const EventButton flaps_down_one_step{Event::FlapsIncrease, 0};

// ---- Flapsbox -------------------------------------------------------------------------

ElementDef flapsbox_elements[] = {
    control_strip("lever", 100, 20, 60, 200, 36, element_control_code, cockpit().flight_controls.flap_lever),
    click_area_overlay(256, 256),
};
// The lever strip is 200 pixels tall from y 20; the up area takes its upper 100 pixels (y 20 to
// 120) and the down area the lower 100 (y 120 to 220).
const MouseRect flapsbox_rects[] = {
    parent_box(256, 256),
    event_area("flaps_up", 100, 20, 60, 100, flaps_up_one_step, "Flaps: one step up"),
    event_area("flaps_down", 100, 120, 60, 100, flaps_down_one_step, "Flaps: one step down"),
    end_parent(),
    end_list(),
};
// Acts only on BeforeUpdate with a gauge; a null gauge and every other service are ignored. The
// lever picture follows its control code, not this callback.
void flapsbox_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g != nullptr && service == Service::BeforeUpdate) show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

// ---- Flaps_Indicator -------------------------------------------------------------------

ElementDef flaps_indicator_elements[] = {
    element(ElementKind::Needle, "left", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return flap_degrees(token(Token::FlapsLeft)); }),
    element(ElementKind::Needle, "right", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return flap_degrees(token(Token::FlapsRight)); }),
};
// The tooltip's %1 reads only the left flap token through flap_degrees, so it matches the left
// needle.
const TooltipArg flaps_args[] = {{Token::FlapsLeft, flap_degrees, nullptr}};
// The tooltip area covers the whole 300 by 300 face with no mouse flags and no handler, so it only
// shows text.
const MouseRect flaps_indicator_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Flaps Indicator.\nPosition: %1!d!\xC2\xB0", flaps_args,
               1),
    end_parent(),
    end_list(),
};

// ---- Slats -----------------------------------------------------------------------------

ElementDef slats_elements[] = {
    element(ElementKind::Light, "TAKEOFF", "TAKEOFF", 0, 0, 60, 20, 2,
            [](const ElementDef*) { return lit(slats_takeoff_lit(cockpit())); }),
    element(ElementKind::Light, "LAND", "LAND", 0, 22, 60, 20, 2,
            [](const ElementDef*) { return lit(slats_land_lit(cockpit())); }),
    element(ElementKind::Light, "AUTO", "AUTO", 0, 44, 60, 20, 2,
            [](const ElementDef*) { return lit(slats_auto_lit(cockpit())); }),
    element(ElementKind::Light, "DISAGREE", "DISAGREE", 0, 66, 60, 20, 2,
            [](const ElementDef*) { return lit(slats_auto_lit(cockpit())); }),
};

// ---- Stabilizer Trim -------------------------------------------------------------------

int32_t m_wheel_up(const MouseRect*, const PixPoint*, uint32_t f) {
  // Unlike the press-only handlers, this calls trim_wheel_call on every call, repeat-held ones
  // included, and passes pressed(f) so trim_wheel_call can tell a fresh press from a repeat; true
  // selects the upper (nose down) half.
  trim_wheel_call(cockpit(), true, pressed(f));
  return 1;
}
int32_t m_wheel_down(const MouseRect*, const PixPoint*, uint32_t f) {
  trim_wheel_call(cockpit(), false, pressed(f));
  return 1;
}
// Both steps act on the same arm switch control; step_area below hands each one to a 20-pixel half
// of the switch.
const ControlStep arm_up{&cockpit().flight_controls.stab_trim_arm, stab_trim_arm_upper};
const ControlStep arm_down{&cockpit().flight_controls.stab_trim_arm, stab_trim_arm_lower};

// The wheel strip (12 frames) follows its control code, the indicator (35 frames) maps the
// StabilizerAngle token through stab_trim_indicator_frame, and the arm switch (3 frames) maps its
// control code through stab_trim_arm_frame.
ElementDef stab_trim_elements[] = {
    control_strip("trim_wheel", 0, 0, 40, 160, 12, element_control_code, cockpit().flight_controls.trim_wheel),
    element(ElementKind::FrameStrip, "indicator", nullptr, 40, 0, 15, 160, 35,
            [](const ElementDef*) -> double { return stab_trim_indicator_frame(token(Token::StabilizerAngle)); }),
    control_strip("arm", 10, 170, 30, 40, 3, element_control_frame<stab_trim_arm_frame>,
                  cockpit().flight_controls.stab_trim_arm),
    lit_overlay(55, 210),
    click_area_overlay(55, 210),
};
// The 160-pixel wheel is split at y 80, upper half nose down and lower half nose up; the arm
// switch's 40 pixels from y 170 are split at y 190.
const MouseRect stab_trim_rects[] = {
    parent_box(55, 210),
    click_area("trim_wheel_up", 0, 0, 40, 80, Held, m_wheel_up, nullptr, "Stabilizer trim: nose down"),
    click_area("trim_wheel_down", 0, 80, 40, 80, Held, m_wheel_down, nullptr, "Stabilizer trim: nose up"),
    step_area("arm_up", 10, 170, 30, 20, arm_up, "Stabilizer trim arm"),
    step_area("arm_down", 10, 190, 30, 20, arm_down, "Stabilizer trim arm"),
    end_parent(),
    end_list(),
};
// gauge_section gets every service for the "STABTRIM" section before lit_gauge_callback handles
// the Centre lighting group and the overlays.
void stab_trim_callback(GaugeHeader* g, int32_t service, uint32_t x) {
  gauge_section(cockpit().panel, service, "STABTRIM", stab_trim_section, cockpit().flight_controls);
  lit_gauge_callback<PanelLightGroup::Centre>(g, service, x);
}

// ---- Longitude Trim (take-off trim computer) -------------------------------------------

int32_t m_mac_up(const MouseRect*, const PixPoint*, uint32_t f) {
  // Each press moves the centre of gravity one step; the mac digits and the "% MAC" tooltip both
  // read fc().mac.
  if (pressed(f)) mac_step(fc(), +1);
  return 1;
}
int32_t m_mac_down(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) mac_step(fc(), -1);
  return 1;
}
// The take-off flaps selection steps only on a press, so holding the button gives one step.
int32_t m_to_flaps_up(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) to_flaps_up(fc());
  return 1;
}
int32_t m_to_flaps_down(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) to_flaps_down(fc());
  return 1;
}
// Press-only; takeoff_trim_auto_set works out the trim that the tooltip's %1 and the trim_target
// digits display.
int32_t m_auto_set(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) takeoff_trim_auto_set(fc());
  return 1;
}

// The trim_target digits show twice the stored target while the auto_set tooltip shows it
// unscaled: a target of 5.5 reads 11 on the digits and "5.5" in the tooltip.
ElementDef longitude_trim_elements[] = {
    element(ElementKind::Digits, "trim_target", nullptr, 10, 10, 60, 25, 0,
            [](const ElementDef*) { return fc().takeoff_trim_target * 2.0; }),
    element(ElementKind::FrameStrip, "trim_picture", nullptr, 80, 10, 40, 25, 21,
            [](const ElementDef*) -> double { return takeoff_trim_frame(fc().takeoff_trim_target); }),
    element(ElementKind::Digits, "mac", nullptr, 10, 50, 40, 25, 0,
            [](const ElementDef*) -> double { return fc().mac; }),
    control_strip("to_flaps", 80, 50, 40, 25, 4, element_control_frame<to_flaps_frame>,
                  cockpit().flight_controls.to_flaps),
    click_area_overlay(188, 100),
};
// Both arguments pass token id 0 and ignore the token value, computing %1 (trim target) and %2
// (mac) straight from the flight controls.
const TooltipArg longitude_args[] = {
    {0, [](double) { return fc().takeoff_trim_target; }, nullptr},
    {0, [](double) -> double { return fc().mac; }, nullptr},
};
// mac_up (y 50, 12 high) and mac_down (y 62, 13 high) together cover the 25-pixel mac digits from
// y 50 to 75; the take-off flaps pair sits the same way at x 120, just right of its strip (x 80 to
// 120).
const MouseRect longitude_trim_rects[] = {
    parent_box(188, 100),
    click_area("mac_up", 50, 50, 20, 12, Press, m_mac_up, nullptr, "Centre of gravity %2!d! % MAC", longitude_args, 2),
    click_area("mac_down", 50, 62, 20, 13, Press, m_mac_down, nullptr, "Centre of gravity %2!d! % MAC", longitude_args,
               2),
    click_area("to_flaps_up", 120, 50, 20, 12, Press, m_to_flaps_up, nullptr, "Take-off flaps"),
    click_area("to_flaps_down", 120, 62, 20, 13, Press, m_to_flaps_down, nullptr, "Take-off flaps"),
    click_area("auto_set", 140, 10, 40, 25, Press, m_auto_set, nullptr, "Set take-off trim %1!3.1f!", longitude_args,
               1),
    end_parent(),
    end_list(),
};
// Same as the flap handle box: on BeforeUpdate only, the click-area overlay follows the
// click_areas option.
void longitude_trim_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g != nullptr && service == Service::BeforeUpdate) show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

// ---- Rudder Trim and Aileron Trim --------------------------------------------------------

int32_t m_rudder_left(const MouseRect*, const PixPoint*, uint32_t f) {
  // false turns the rudder trim knob left (nose left), true right; only a press counts.
  if (pressed(f)) rudder_trim_click(fc().rudder_trim_knob, false);
  return 1;
}
int32_t m_rudder_right(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) rudder_trim_click(fc().rudder_trim_knob, true);
  return 1;
}
// false turns the aileron trim knob left (left wing down), true right; only a press counts.
int32_t m_aileron_left(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) aileron_trim_click(fc().aileron_trim_knob, false);
  return 1;
}
int32_t m_aileron_right(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) aileron_trim_click(fc().aileron_trim_knob, true);
  return 1;
}

// The 60-pixel knob strip is split at x 100: x 70 to 100 trims nose left, x 100 to 130 nose right.
ElementDef rudder_trim_elements[] = {
    control_strip("trim", 70, 10, 60, 60, 7, element_control_code, cockpit().flight_controls.rudder_trim_knob),
    click_area_overlay(198, 80),
};
const MouseRect rudder_trim_rects[] = {
    parent_box(198, 80),
    click_area("trim_left", 70, 10, 30, 60, Press, m_rudder_left, nullptr, "Rudder trim: nose left"),
    click_area("trim_right", 100, 10, 30, 60, Press, m_rudder_right, nullptr, "Rudder trim: nose right"),
    end_parent(),
    end_list(),
};
// gauge_section sees every service for "RUDDERTRIM"; the overlay step then acts on BeforeUpdate
// only.
void rudder_trim_callback(GaugeHeader* g, int32_t service, uint32_t) {
  gauge_section(cockpit().panel, service, "RUDDERTRIM", rudder_trim_section, cockpit().flight_controls);
  if (g != nullptr && service == Service::BeforeUpdate) show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

// Besides the aileron needle, this gauge draws a rudder trim deflection needle from the RudderTrim
// token; both needles share the upper 123 by 50 area with the knob underneath.
ElementDef aileron_trim_elements[] = {
    control_strip("trim_knob", 40, 60, 40, 40, 7, element_control_code, cockpit().flight_controls.aileron_trim_knob),
    element(ElementKind::Needle, "aileron_trim", nullptr, 0, 0, 123, 50, 0,
            [](const ElementDef*) { return aileron_trim_indicator(token(Token::AileronTrim)); }),
    element(ElementKind::Needle, "rudder_trim", nullptr, 0, 0, 123, 50, 0,
            [](const ElementDef*) { return rudder_trim_deflection_indicator(token(Token::RudderTrim)); }),
    click_area_overlay(123, 100),
};
// The 40-pixel knob from x 40 is split at x 60 into left and right halves.
const MouseRect aileron_trim_rects[] = {
    parent_box(123, 100),
    click_area("trim_knob_left", 40, 60, 20, 40, Press, m_aileron_left, nullptr, "Aileron trim: left wing down"),
    click_area("trim_knob_right", 60, 60, 20, 40, Press, m_aileron_right, nullptr, "Aileron trim: right wing down"),
    end_parent(),
    end_list(),
};
// Same order as the rudder trim callback, with the "AILERONTRIM" section.
void aileron_trim_callback(GaugeHeader* g, int32_t service, uint32_t) {
  gauge_section(cockpit().panel, service, "AILERONTRIM", aileron_trim_section, cockpit().flight_controls);
  if (g != nullptr && service == Service::BeforeUpdate) show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

}  // namespace

// Each exported header ties a gauge name to its element list, area list and callback; nullptr
// stands for a part the gauge has none of.
GaugeHeader gauge_flapsbox = gauge("Flapsbox", 256, 256, 256, flapsbox_elements, flapsbox_rects, flapsbox_callback);
GaugeHeader gauge_flaps_indicator =
    gauge("Flaps_Indicator", 300, 300, 300, flaps_indicator_elements, flaps_indicator_rects, nullptr);
// Slats has neither areas nor callback: its four lights only follow the slat functions in its
// element list.
GaugeHeader gauge_slats = gauge("Slats", 29, 60, 86, slats_elements, nullptr, nullptr);
GaugeHeader gauge_stabilizer_trim =
    gauge("Stabilizer Trim", 55, 55, 210, stab_trim_elements, stab_trim_rects, stab_trim_callback);
GaugeHeader gauge_longitude_trim =
    gauge("Longitude Trim", 188, 188, 100, longitude_trim_elements, longitude_trim_rects, longitude_trim_callback);
GaugeHeader gauge_rudder_trim =
    gauge("Rudder Trim", 198, 198, 80, rudder_trim_elements, rudder_trim_rects, rudder_trim_callback);
GaugeHeader gauge_aileron_trim =
    gauge("Aileron Trim", 123, 123, 100, aileron_trim_elements, aileron_trim_rects, aileron_trim_callback);

// ---- Throttle box pieces ----------------------------------------------------------------

double element_speed_brake_handle(const ElementDef*) { return fc().speed_brake.handle.code; }
// Both throttle box elements return the control's code unchanged as the frame to show.
double element_rudder_control_lever(const ElementDef*) { return fc().rudder_lever.code; }

// The upper and lower areas each call their own speed brake click only on a press; what the click
// does depends on the speed brake state.
int32_t mouse_speed_brake_upper(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) speed_brake_upper_click(fc().speed_brake);
  return 1;
}

int32_t mouse_speed_brake_lower(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) speed_brake_lower_click(fc().speed_brake);
  return 1;
}

// Unlike the speed brake, the lever click gets the whole FlightControls, not just the lever.
int32_t mouse_rudder_control_lever(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) rudder_lever_click(fc());
  return 1;
}

// Each call handles both sections with the caller's service, "SPEED BRAKE" with only the speed
// brake state and "HYDRAULIC" with the whole flight controls, always in that order.
void throttlebox_flight_control_sections(int32_t service_id) {
  Cockpit& c = cockpit();
  gauge_section(c.panel, service_id, "SPEED BRAKE", speed_brake_section, c.flight_controls.speed_brake);
  gauge_section(c.panel, service_id, "HYDRAULIC", rudder_lever_section, c.flight_controls);
}
