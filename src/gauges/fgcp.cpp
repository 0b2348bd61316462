// The flight guidance control panel (`DFGS`), its lighting switches
// (`FGCP Lights`), the TOGA button and the ALT ALERT light. Click areas are
// named by the legend they carry ("VERT SPD", "AUTO LAND") or by what they
// turn ("HDG up", "ALT down"); the four windows are the text lines "speed",
// "heading", "altitude" and "vs".
#include "cockpit/cockpit.h"
#include "cockpit/inputs.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "guidance/dfgs.h"
#include "host/host.h"
#include "host/ids.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {
// PressRepeat keeps delivering events while the button is held, so the turn knobs keep stepping.
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t PressRepeat = Mouse::LeftPress | Mouse::RepeatHeld;
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;

// This namespace-scope reference is bound to cockpit().dfgs at static initialisation. Every
// handler and element callback in the file reads and writes the guidance state through it.
DfgsState& dfgs = cockpit().dfgs;
// Both the first press and each held repeat count, so a knob area registered with PressRepeat
// steps once per event.
bool acts(uint32_t flags) { return (flags & (Mouse::LeftPress | Mouse::RepeatHeld)) != 0; }
bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }

// A control that acts on the guidance record and the simulator as it is now.
template <void (*Action)(DfgsState&, const DfgsInputs&)>
int32_t click_dfgs(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The inputs are rebuilt from the cockpit on every press, so each action sees the simulator as
  // it is at the moment of the click.
  if (pressed(flags)) Action(dfgs, dfgs_inputs(cockpit()));
  return 1;
}
// One that also changes the autothrottle mode.
template <void (*Action)(DfgsState&, ThrustModes&, const DfgsInputs&)>
int32_t click_thrust(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The same as click_dfgs, with the thrust record added as the middle argument.
  if (pressed(flags)) Action(dfgs, cockpit().thrust, dfgs_inputs(cockpit()));
  return 1;
}
template <void (*Turn)(DfgsState&, const DfgsInputs&, int), int Direction>
int32_t click_turn(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Direction is -1 or +1 as given in the rect table. The pitch wheel areas use this template with
  // Press only, so they step once per click and do not repeat.
  if (acts(flags)) Turn(dfgs, dfgs_inputs(cockpit()), Direction);
  return 1;
}
template <int Direction>
int32_t click_speed_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The speed knob also takes the thrust record, unlike the other turn knobs.
  if (acts(flags)) speed_knob(dfgs, cockpit().thrust, dfgs_inputs(cockpit()), Direction);
  return 1;
}
// The push/pull knobs are drawn pushed or pulled while held.
template <void (*Action)(DfgsState&, const DfgsInputs&)>
int32_t click_knob(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The press runs the push or pull action, and the release calls knob_release. That is why these
  // areas are registered with PressRelease.
  if (pressed(flags)) Action(dfgs, dfgs_inputs(cockpit()));
  if (released(flags)) knob_release(dfgs);
  return 1;
}
int32_t click_channel(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The channel selector needs neither inputs nor the thrust record.
  if (pressed(flags)) channel_selector(dfgs);
  return 1;
}
int32_t click_back_course(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) back_crs_button(dfgs, dfgs_inputs(cockpit()));
  return 1;
}
int32_t click_toga(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) toga_button(dfgs);
  return 1;
}

// ---- Elements -------------------------------------------------------------------------

FgcpWindows windows_now() { return fgcp_windows(dfgs, dfgs_inputs(cockpit())); }

// Separate buffers per line: the host may read all four before it draws.
const char* line_of(int which) {
  // Each call recomputes all four windows but stores them only in the slot for the requested line.
  // A pointer handed out stays valid until that same line is asked for again. For example,
  // line_of(1) refills last[1] and returns its heading, while a later line_of(2) leaves it
  // untouched. which must be 0..3.
  static FgcpWindows last[4];
  last[which] = windows_now();
  switch (which) {
    case 0:
      return last[0].speed;
    case 1:
      return last[1].heading;
    case 2:
      return last[2].altitude;
    default:
      return last[3].vs;
  }
}

// Frames of the selectors and knobs: 0 / 1, the knobs 0 released, 1 pushed, 2 pulled.
double channel_frame(const ElementDef*) { return dfgs.channel != 0 ? 1.0 : 0.0; }
// Each of these frame functions returns 0 or 1.
double mach_window_frame(const ElementDef*) { return dfgs.mach_window != 0 ? 1.0 : 0.0; }
// Knob values 1, 2 and 3 become frames 0, 1 and 2. For example, heading_knob 3 gives frame 2.
double heading_knob_frame(const ElementDef*) { return dfgs.heading_knob - 1.0; }
double altitude_knob_frame(const ElementDef*) { return dfgs.altitude_knob - 1.0; }
double toga_frame(const ElementDef*) { return dfgs.toga.engaged != 0 ? 1.0 : 0.0; }
// The F/D and AP ON lights follow host tokens, not the guidance record.
double fd_on(const ElementDef*) { return lit(token(Token::FlightDirector) != 0.0); }
double ap_on(const ElementDef*) { return lit(token(Token::AutopilotMaster) != 0.0); }

// The four text lines ask line_of for indices 0..3 in window order. dfgs_callback finds the lit
// overlay by the name "lit".
ElementDef dfgs_elements[] = {
    text_line("speed", 30, 20, 60, 25, [](const ElementDef*) { return line_of(0); }),
    text_line("heading", 140, 20, 45, 25, [](const ElementDef*) { return line_of(1); }),
    text_line("altitude", 300, 20, 75, 25, [](const ElementDef*) { return line_of(2); }),
    text_line("vs", 420, 20, 75, 25, [](const ElementDef*) { return line_of(3); }),
    element(ElementKind::FrameStrip, "FD left", "F/D", 5, 100, 20, 30, 2, fd_on),
    element(ElementKind::FrameStrip, "FD right", "F/D", 510, 100, 20, 30, 2, fd_on),
    element(ElementKind::FrameStrip, "AP ON", "AP ON", 250, 100, 30, 30, 2, ap_on),
    element(ElementKind::FrameStrip, "1 2", "1 2", 250, 140, 30, 30, 2, channel_frame),
    element_control(ElementKind::FrameStrip, "AUTO THROT", "AUTO THROT", 30, 100, 30, 30, 2, element_control_lit,
                    dfgs.autothrottle_switch),
    element(ElementKind::FrameStrip, "HDG knob", "HDG", 140, 60, 40, 40, 3, heading_knob_frame),
    element(ElementKind::FrameStrip, "ALT knob", "ALT", 300, 60, 40, 40, 3, altitude_knob_frame),
    element(ElementKind::FrameStrip, "SPD/MACH", "SPD MACH", 95, 20, 20, 25, 2, mach_window_frame),
    lit_overlay(535, 178),
    click_area_overlay(535, 178),
};

// HDG push and pull split the 40x40 heading knob into top and bottom halves. ALT push covers the
// whole altitude knob. The up and down areas flank each knob. Both FD areas run the same
// fd_switch.
const MouseRect dfgs_rects[] = {
    parent_box(535, 178),
    click_area("FD left", 5, 100, 20, 30, Press, click_dfgs<fd_switch>, nullptr, "Flight director"),
    click_area("FD right", 510, 100, 20, 30, Press, click_dfgs<fd_switch>, nullptr, "Flight director"),
    click_area("AP ON", 250, 100, 30, 30, Press, click_dfgs<ap_lever>, nullptr, "Autopilot engage"),
    click_area("1 2", 250, 140, 30, 30, Press, click_channel, nullptr, "DFGC channel 1 / 2"),
    click_area("AUTO THROT", 30, 100, 30, 30, Press, click_thrust<auto_throt_switch>, nullptr, "Autothrottle"),
    click_area("SPD SEL", 30, 140, 30, 20, Press, click_thrust<spd_sel>, nullptr, "Speed select"),
    click_area("MACH SEL", 65, 140, 30, 20, Press, click_thrust<mach_sel>, nullptr, "Mach select"),
    click_area("EPR LIM", 100, 140, 30, 20, Press, click_thrust<epr_lim>, nullptr, "EPR limit"),
    click_area("speed down", 30, 60, 20, 30, PressRepeat, click_speed_knob<-1>, nullptr, "Speed down"),
    click_area("speed up", 50, 60, 20, 30, PressRepeat, click_speed_knob<+1>, nullptr, "Speed up"),
    click_area("SPD/MACH", 95, 20, 20, 25, Press, click_dfgs<spd_mach_button>, nullptr, "Speed window IAS / Mach"),
    click_area("HDG down", 120, 60, 20, 40, PressRepeat, click_turn<heading_knob_turn, -1>, nullptr, "Heading -"),
    click_area("HDG up", 180, 60, 20, 40, PressRepeat, click_turn<heading_knob_turn, +1>, nullptr, "Heading +"),
    click_area("HDG push", 140, 60, 40, 20, PressRelease, click_knob<heading_knob_push>, nullptr, "Heading hold"),
    click_area("HDG pull", 140, 80, 40, 20, PressRelease, click_knob<heading_knob_pull>, nullptr, "Heading select"),
    click_area("ALT down", 280, 60, 20, 40, PressRepeat, click_turn<altitude_knob_turn, -1>, nullptr, "Altitude -"),
    click_area("ALT up", 340, 60, 20, 40, PressRepeat, click_turn<altitude_knob_turn, +1>, nullptr, "Altitude +"),
    click_area("ALT push", 300, 60, 40, 40, PressRelease, click_knob<altitude_knob_push>, nullptr, "Altitude arm"),
    click_area("AND", 460, 60, 25, 25, Press, click_turn<pitch_wheel, -1>, nullptr, "Pitch wheel nose down"),
    click_area("ANU", 460, 85, 25, 25, Press, click_turn<pitch_wheel, +1>, nullptr, "Pitch wheel nose up"),
    click_area("VERT SPD", 420, 120, 35, 20, Press, click_dfgs<vert_spd_button>, nullptr, "Vertical speed"),
    click_area("IAS MACH", 380, 120, 35, 20, Press, click_thrust<ias_mach_button>, nullptr, "IAS / Mach on pitch"),
    click_area("ALT HOLD", 340, 120, 35, 20, Press, click_thrust<alt_hold_button>, nullptr, "Altitude hold"),
    click_area("TURB", 460, 120, 35, 20, Press, click_thrust<turb_button>, nullptr, "Turbulence"),
    click_area("NAV", 140, 120, 35, 20, Press, click_dfgs<nav_button>, nullptr, "ONS navigation"),
    click_area("VOR LOC", 180, 120, 35, 20, Press, click_dfgs<vor_loc_button>, nullptr, "VOR / localiser"),
    click_area("BACK CRS", 180, 145, 35, 20, Press, click_back_course, nullptr, "Back course"),
    click_area("ILS", 290, 140, 35, 20, Press, click_dfgs<ils_button>, nullptr, "ILS approach"),
    click_area("AUTO LAND", 330, 140, 35, 20, Press, click_dfgs<auto_land_button>, nullptr, "Autoland"),
    click_area("PERF", 100, 100, 30, 20, Press, click_dfgs<perf_button>, nullptr, "Performance management"),
    end_parent(),
    end_list(),
};

// The FGCP is lit by its own backlight switch.
void dfgs_callback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
  // The callback only acts before each update.
  if (gauge == nullptr || service_id != Service::BeforeUpdate) return;
  ElementDef* e = find_element(*gauge, "lit");
  // The backlight overlay is visible only while the backlight switch is On and power is available.
  // A missing lit element is skipped, and the click area overlay still follows the option on each
  // update.
  if (e != nullptr)
    set_element_visible(*e, dfgs.fgcp_backlight.code == Code::On && power_available(cockpit().electrical));
  show_click_area_overlay(*gauge, cockpit().options.click_areas != 0);
}

// ---- FGCP Lights, TOGA Button, Altitude_Alert -------------------------------------------

ElementDef fgcp_lights_elements[] = {
    control_strip("backlight", 5, 5, 30, 64, 2, element_control_lit, dfgs.fgcp_backlight),
    control_strip("digital", 39, 5, 30, 64, 2, element_control_lit, dfgs.fgcp_digital),
};
// Each toggle area is bound straight to the same control as the element it lies over.
const MouseRect fgcp_lights_rects[] = {
    parent_box(74, 74),
    toggle_area("backlight", 5, 5, 30, 64, dfgs.fgcp_backlight, "FGCP backlight"),
    toggle_area("digital", 39, 5, 30, 64, dfgs.fgcp_digital, "FGCP digital windows"),
    end_parent(),
    end_list(),
};

// The TOGA frame follows the engaged flag of the guidance record, not the button press.
ElementDef toga_elements[] = {
    element(ElementKind::FrameStrip, "TOGA", "TOGA", 0, 0, 41, 41, 2, toga_frame),
};
const MouseRect toga_rects[] = {
    parent_box(41, 41),
    click_area("TOGA", 0, 0, 41, 41, Press, click_toga, nullptr, "Take-off / go-around"),
    end_parent(),
    end_list(),
};

// The light needs power. With power, the lamp test lights it whatever the alert state is.
double altitude_alert_lit(const ElementDef*) {
  const Cockpit& c = cockpit();
  return lit(power_available(c.electrical) && (lamp_test_on(c.lamp_test) || dfgs.altitude_alert.code == Code::On));
}
ElementDef altitude_alert_elements[] = {
    element_control(ElementKind::Light, "ALT ALERT", "ALT ALERT", 0, 0, 12, 12, 2, altitude_alert_lit,
                    dfgs.altitude_alert),
};
// The ALT ALERT gauge has no click areas.
const MouseRect altitude_alert_rects[] = {parent_box(12, 12), end_parent(), end_list()};
}  // namespace

// Only the DFGS gauge has a callback. Its second and third numbers repeat the parent_box size,
// 535x178.
GaugeHeader gauge_dfgs = gauge("DFGS", 535, 535, 178, dfgs_elements, dfgs_rects, dfgs_callback);
GaugeHeader gauge_fgcp_lights = gauge("FGCP Lights", 74, 74, 74, fgcp_lights_elements, fgcp_lights_rects, nullptr);
GaugeHeader gauge_toga_button = gauge("TOGA Button", 41, 41, 41, toga_elements, toga_rects, nullptr);
GaugeHeader gauge_altitude_alert =
    gauge("Altitude_Alert", 12, 12, 12, altitude_alert_elements, altitude_alert_rects, nullptr);
