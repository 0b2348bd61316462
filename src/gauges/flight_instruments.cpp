// The captain's flight instruments: ADI, HSI and its mode annunciator,
// airspeed and its speed cards, altimeter, VSI, radio altimeter, RMI, the
// standby instruments, the clock and the FDC source switches with their
// lights. Each element asks the instruments unit for its value with the
// simulator's quantities of this frame.
#include <cmath>

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"
#include "host/ids.h"
#include "instruments/instruments.h"
#include "systems/lamp_test.h"

namespace {

// Shortcuts into the shared cockpit state; each call returns the same objects.
Cockpit& cp() { return cockpit(); }
Instruments& ins() { return cockpit().instruments; }
// Most main instrument elements fall back to a fixed resting value when this is false; the standby
// instruments do not check it.
bool powered() { return power_available(cp().electrical); }
double tk(int32_t id) { return token(id); }
// The RadioHeight token is converted with FeetPerMetre; the ADI runway bar, the radio altimeter
// and its tooltip all take this feet value.
double radio_ft() { return tk(Token::RadioHeight) * FeetPerMetre; }
// The lit overlays need both the side panel light control On and power; either one missing turns
// them off.
bool panel_lit() { return cp().lights.side_panel.code == Code::On && powered(); }
bool nav2_active() { return false; }  // the radios' active NAV unit: NAV 1 until the radios choose
// As nav2_active returns false, every call here returns the NAV 1 id.
int32_t nav_token(int32_t nav1, int32_t nav2) { return nav2_active() ? nav2 : nav1; }

// A flag or overlay picture: frame 1 while the gauge shows it.
double shown_frame(const ElementDef* e) { return e != nullptr && element_visible(*e) ? 1.0 : 0.0; }

// Looks the element up by name each time; an unknown name is skipped without effect.
void show(GaugeHeader& g, const char* name, bool shown) {
  if (ElementDef* e = find_element(g, name)) set_element_visible(*e, shown);
}

// The speed sources the command bug and the fast/slow pointer read.
SpeedSources speed_sources() {
  // Collects the autopilot holds and references, the DFGS speed targets, the PMS target, and the
  // present airspeed, Mach and operating limits that command_speed and fast_slow read.
  SpeedSources s;
  // Holds are true for any non-zero token value.
  s.sim_mach_hold = tk(Token::AutopilotMachHold) != 0.0;
  s.sim_mach_ref = tk(Token::AutopilotMachRef);
  s.sim_airspeed_hold = tk(Token::AutopilotAirspeedHold) != 0.0;
  s.sim_airspeed_ref = tk(Token::AutopilotAirspeedRef);
  s.pitch_mode = cp().dfgs.pitch_mode;
  s.ias_target = cp().dfgs.ias_target;
  s.mach_target = cp().dfgs.mach_target;
  // The performance management's target while it is coupled and has sent one.
  s.pms_speed = cp().dfgs.pms_coupled != 0 && cp().pms.target_speed > 0.0;
  s.pms_target = cp().pms.target_speed;
  s.airspeed = tk(Token::IndicatedAirspeed);
  // The raw Mach token is divided by 20480, the same scaling the airspeed tooltip uses for its
  // Mach figure.
  s.mach = tk(Token::Mach) / 20480.0;
  // The maximum operating speed goes in raw, unlike mach.
  s.vmo_raw = tk(Token::MaxOperatingSpeed);
  s.mmo = tk(Token::MaxOperatingMach);
  return s;
}

// ---- ADI ------------------------------------------------------------------------------------
bool adi_test() { return ins().adi_test.code == Code::On; }
// The flight director counts as on for any non-zero token.
bool fd_on() { return tk(Token::FlightDirector) != 0.0; }
// The command is the director's target minus the present attitude: a director pitch of 5 with an
// attitude of 2 gives 3. The ADI test replaces the pitch command with -10 and the roll command
// with -20.
double pitch_cmd() { return adi_test() ? -10.0 : tk(Token::FlightDirectorPitch) - tk(Token::PitchAttitude); }
double roll_cmd() { return adi_test() ? -20.0 : tk(Token::FlightDirectorBank) - tk(Token::BankAttitude); }
// A non-zero crossbar_fd option selects crossbar bars over the V-bar.
bool crossbar() { return cp().options.crossbar_fd != 0; }

// Only one bar style receives commands: with the crossbar option and the director on, the crossbar
// pair gets them and the V-bar pair gets the fixed 2000 and 0; without the crossbar option the
// crossbar pair gets 2000 and 5000; with the director off both pairs get their fixed values. The
// ADI test fixes sphere roll at -1000, sphere pitch at -20000 and the bank needle at 250.
ElementDef adi_elements[] = {
    element(ElementKind::Slider, "sphere_roll", nullptr, 0, 0, 280, 280, 0,
            [](const ElementDef*) { return adi_test() ? -1000.0 : tk(Token::BankAttitude) * 100.0; }),
    element(ElementKind::Slider, "sphere_pitch", nullptr, 0, 0, 280, 280, 0,
            [](const ElementDef*) { return adi_test() ? -20000.0 : tk(Token::PitchAttitude) * 1000.0; }),
    element(ElementKind::Needle, "bank", nullptr, 130, 10, 20, 40, 0,
            [](const ElementDef*) { return adi_test() ? 250.0 : tk(Token::BankAttitude) + 270.0; }),
    element(ElementKind::Slider, "vbar_pitch", nullptr, 60, 100, 160, 40, 0,
            [](const ElementDef*) { return crossbar() || !fd_on() ? 2000.0 : pitch_cmd(); }),
    element(ElementKind::Slider, "vbar_roll", nullptr, 60, 100, 160, 40, 0,
            [](const ElementDef*) { return crossbar() || !fd_on() ? 0.0 : roll_cmd(); }),
    element(ElementKind::Slider, "crossbar_pitch", nullptr, 60, 130, 160, 4, 0,
            [](const ElementDef*) { return !crossbar() || !fd_on() ? 2000.0 : pitch_cmd(); }),
    element(ElementKind::Slider, "crossbar_roll", nullptr, 138, 60, 4, 160, 0,
            [](const ElementDef*) { return !crossbar() || !fd_on() ? 5000.0 : roll_cmd(); }),
    element(ElementKind::FrameStrip, "fd_icon", nullptr, 100, 130, 80, 20, 2,
            [](const ElementDef*) { return crossbar() ? 1.0 : 0.0; }),
    element(ElementKind::Slider, "glideslope", nullptr, 250, 60, 20, 160, 0,
            [](const ElementDef*) { return tk(Token::GlideslopeDeviation); }),
    element(ElementKind::Slider, "localiser", nullptr, 60, 240, 160, 20, 0,
            [](const ElementDef*) { return tk(nav_token(Token::Nav1Deviation, Token::Nav2Deviation)) * 0.5; }),
    element(ElementKind::Slider, "runway", nullptr, 120, 200, 40, 40, 0,
            [](const ElementDef*) {
              // The runway bar rises as radio height drops below 200 feet: 150 feet gives 50, 0 or
              // less gives 200, anything above 200 gives 0; fmax keeps a negative reading from
              // going past 200.
              const double ra = radio_ft();
              return ra <= 200.0 ? 200.0 - std::fmax(ra, 0.0) : 0.0;
            }),
    element(ElementKind::Slider, "fast_slow", nullptr, 10, 60, 20, 160, 0,
            [](const ElementDef*) { return fast_slow(speed_sources()); }),
    element(ElementKind::Picture, "flag_gyro", "GYRO", 20, 20, 30, 14, 0, shown_frame),
    element(ElementKind::Picture, "flag_computer", "COMPUTER", 230, 20, 30, 14, 0, shown_frame),
    element(ElementKind::Picture, "flag_gs", "GS", 250, 40, 20, 14, 0, shown_frame),
    element(ElementKind::Picture, "flag_loc", "LOC", 120, 262, 30, 14, 0, shown_frame),
    element(ElementKind::Picture, "flag_speed", "SPD", 10, 40, 20, 14, 0, shown_frame),
    element(ElementKind::Light, "DH", "DH", 240, 240, 30, 20, 2,
            [](const ElementDef*) {
              // The DH light needs power, then lights for the lamp test or while dh_light is On;
              // the radio altimeter's reset area turns dh_light Off.
              return lit(powered() && (lamp_test_on(cp().lamp_test) || ins().dh_light.code == Code::On));
            }),
    element(ElementKind::Picture, "hotspot", nullptr, 0, 0, 280, 280, 0, shown_frame),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 280, 280, 0, shown_frame),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 280, 280, 0, shown_frame),
};

// adi_callback clears this bit from the image_flags of the spheres and bars it selects.
constexpr uint32_t SmoothBit = 0x80000000u;

// On connect the ADI test control is set Off first. Visibility is then recomputed on connect and
// on each BeforeUpdate; any other service stops at the second check.
void adi_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g == nullptr) return;
  Instruments& in = ins();
  if (service == Service::Connect) set_control(in.adi_test, Code::Off);
  if (service != Service::BeforeUpdate && service != Service::Connect) return;
  const bool p = powered();
  const Cockpit& c = cp();
  show(*g, "glideslope", p && tk(nav_token(Token::Nav1Glideslope, Token::Nav2Glideslope)) != 0.0);
  // The fast/slow pointer needs command_bug_valid, which the airspeed gauge's command_bug element
  // writes each time it is evaluated, and an autothrottle mode other than 9.
  show(*g, "fast_slow", p && in.command_bug_valid != 0 && c.thrust.autothrottle_mode != 9);
  show(*g, "flag_gyro", !p || adi_test());
  // Without power the gyro, computer, GS, LOC and speed flags are all shown; the gyro flag also
  // shows during the ADI test.
  for (const char* f : {"flag_computer", "flag_gs", "flag_loc", "flag_speed"}) show(*g, f, !p);
  show(*g, "hotspot", c.options.hotspots != 0);
  show(*g, "lit", panel_lit());
  show_click_area_overlay(*g, c.options.click_areas != 0);
  // With the smooth_adi option, the bit is cleared from both spheres and from the bar pair the
  // crossbar option selects at this call.
  if (c.options.smooth_adi != 0) {
    const char* bars[] = {"sphere_roll", "sphere_pitch", crossbar() ? "crossbar_pitch" : "vbar_pitch",
                          crossbar() ? "crossbar_roll" : "vbar_roll"};
    for (const char* b : bars)
      if (ElementDef* e = find_element(*g, b)) e->image_flags &= ~SmoothBit;
  }
  // On BeforeUpdate, with drop_menu set to 1, the drop menu window is reopened whenever it is
  // found closed.
  if (service == Service::BeforeUpdate && c.options.drop_menu == 1 && !window_shown(WindowId::DropMenu))
    open_window(WindowId::DropMenu);
}

// Releases are ignored. With cockpit view 3 shown, a press opens the main cockpit view and closes
// views 3 and 2; otherwise it opens view 3. Both paths close the two hotspot popups.
int32_t adi_face_click(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 1;
  if (window_shown(WindowId::CockpitView3)) {
    open_window(WindowId::CockpitView);
    close_window(WindowId::CockpitView3);
    close_window(WindowId::CockpitView2);
  } else {
    open_window(WindowId::CockpitView3);
  }
  close_window(WindowId::HotspotPopupA);
  close_window(WindowId::HotspotPopupB);
  return 1;
}

// The test area gets both press and release, with adi_test as the context for mouse_spring_button,
// which adi_test() and the flags read back.
const MouseRect adi_rects[] = {
    parent_box(280, 280),
    click_area("test", 240, 200, 30, 30, Mouse::LeftPress | Mouse::LeftRelease, mouse_spring_button,
               &cockpit().instruments.adi_test, "ADI test"),
    click_area("face", 40, 40, 200, 150, Mouse::LeftPress, adi_face_click, nullptr, "Attitude Director Indicator."),
    end_parent(),
    end_list(),
};

// ---- HSI --------------------------------------------------------------------------------------
// The navigation computer's active leg as the HSI takes it: origin and
// to-waypoint as a two-point plan, and the cross-track error. No leg: an
// empty plan, so the ONS needle reads 0.
LegPoint ons_leg_points[2];
// The two points are written into the file-level ons_leg_points array that the plan points to, so
// each call overwrites them and a plan stays correct only until the next call; each element
// rebuilds it from the present position.
HsiPlan ons_plan() {
  const OnsHsiLeg leg = ons_hsi_leg(cp().ons, present_position());
  if (!leg.valid) return HsiPlan{};
  ons_leg_points[0] = LegPoint{leg.from_lat, leg.from_lon};
  ons_leg_points[1] = LegPoint{leg.to_lat, leg.to_lon};
  HsiPlan plan;
  plan.points = ons_leg_points;
  plan.count = 2;
  plan.from = 0;
  plan.to = 1;
  plan.cross_track_nm = leg.cross_track_nm;
  return plan;
}
// In ONS mode the card turns with true heading, course and to/from come from the active leg, and
// the heading bug follows ground track instead of the heading select.
bool ons_mode() { return ins().hsi_mode == HsiMode::Ons; }
double mag() { return tk(Token::MagneticHeading); }
double true_hdg() { return tk(Token::TrueHeading); }
double nav_course() { return tk(nav_token(Token::Nav1Course, Token::Nav2Course)); }
double nav_to_from() { return tk(nav_token(Token::Nav1ToFrom, Token::Nav2ToFrom)); }

// Needles carry a 270 offset: in NAV mode a course of 90 with a magnetic heading of 30 gives 90 +
// 270 - 30 = 330.
ElementDef hsi_elements[] = {
    element(ElementKind::Needle, "card", nullptr, 0, 0, 390, 390, 0,
            [](const ElementDef*) { return ons_mode() ? -true_hdg() : -mag(); }),
    element(ElementKind::Needle, "course", nullptr, 0, 0, 390, 390, 0,
            [](const ElementDef*) {
              return ons_mode() ? active_leg_course(ons_plan()) + 270.0 - true_hdg() : nav_course() + 270.0 - mag();
            }),
    element(ElementKind::Needle, "to_from", nullptr, 0, 0, 390, 390, 0,
            [](const ElementDef*) {
              // The to/from needle carries no 270 offset. In NAV mode a to/from token of 1 gives
              // course minus heading, 2 adds 180, and any other value gives 0; the same 1 and 2
              // show the TO and FR flags in hsi_callback.
              if (ons_mode()) return active_leg_course(ons_plan()) - true_hdg();
              const double f = nav_to_from();
              if (f == 1.0) return nav_course() - mag();
              if (f == 2.0) return nav_course() - mag() + 180.0;
              return 0.0;
            }),
    element(ElementKind::Needle, "heading_bug", nullptr, 0, 0, 390, 390, 0,
            [](const ElementDef*) {
              // The ground track token is in radians and is multiplied by degrees per radian
              // before the same 270 offset.
              return ons_mode() ? tk(Token::GroundTrack) * 57.29577951308232 + 270.0 - true_hdg()
                                : cp().dfgs.heading_select + 270.0 - mag();
            }),
    element(ElementKind::Slider, "deviation", nullptr, 100, 180, 190, 20, 0,
            [](const ElementDef*) {
              // ONS mode maps the leg's cross-track miles through ons_deviation_bar; NAV mode
              // shows the negated NAV deviation token, while the ADI localiser uses it halved and
              // unnegated.
              return ons_mode() ? ons_deviation_bar(ons_plan().cross_track_nm)
                                : -tk(nav_token(Token::Nav1Deviation, Token::Nav2Deviation));
            }),
    element(ElementKind::Slider, "glideslope", nullptr, 360, 100, 20, 190, 0,
            [](const ElementDef*) { return tk(Token::GlideslopeDeviation); }),
    element(ElementKind::Picture, "flag_nav", "NAV", 60, 60, 40, 20, 0, shown_frame),
    element(ElementKind::Picture, "flag_to", "TO", 280, 150, 20, 20, 0, shown_frame),
    element(ElementKind::Picture, "flag_from", "FR", 280, 220, 20, 20, 0, shown_frame),
    element(ElementKind::Picture, "flag_hdg", "HDG", 300, 60, 40, 20, 0, shown_frame),
    element(ElementKind::Picture, "flag_power", "OFF", 20, 300, 40, 20, 0, shown_frame),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 390, 390, 0, shown_frame),
    element(ElementKind::Picture, "lit_card", nullptr, 0, 0, 390, 390, 0, shown_frame),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 390, 390, 0, shown_frame),
};

// Runs only on connect and BeforeUpdate with a gauge. The NAV flag shows only in NAV mode with
// power and no NAV signal; the TO/FR flags follow the NAV to/from token in both modes.
void hsi_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g == nullptr || (service != Service::BeforeUpdate && service != Service::Connect)) return;
  const bool p = powered();
  const bool nav = !ons_mode();
  show(*g, "glideslope", p && tk(nav_token(Token::Nav1Glideslope, Token::Nav2Glideslope)) != 0.0);
  show(*g, "flag_nav", p && nav && tk(nav_token(Token::Nav1Signal, Token::Nav2Signal)) == 0.0);
  show(*g, "flag_to", p && nav_to_from() == 1.0);
  show(*g, "flag_from", p && nav_to_from() == 2.0);
  show(*g, "flag_hdg", !p);
  show(*g, "flag_power", !p);
  show(*g, "lit", panel_lit());
  show(*g, "lit_card", panel_lit());
  show_click_area_overlay(*g, cp().options.click_areas != 0);
}

// The heading tooltip reads the MagneticHeading token even in ONS mode, where the card follows
// true heading.
const TooltipArg heading_arg[] = {{Token::MagneticHeading, nullptr, nullptr}};
const MouseRect hsi_rects[] = {
    parent_box(390, 390),
    click_area("face", 0, 0, 390, 390, 0, nullptr, nullptr, "Horizontal Situation Indicator.\nHeading: %1!03d!\xC2\xB0",
               heading_arg, 1),
    end_parent(),
    end_list(),
};

// Frame 1 while the HSI is in ONS mode, frame 0 otherwise.
ElementDef hsi_mode_elements[] = {
    element(ElementKind::FrameStrip, "mode", nullptr, 0, 0, 8, 8, 2,
            [](const ElementDef*) { return ons_mode() ? 1.0 : 0.0; }),
};

// ---- Airspeed and standby airspeed ---------------------------------------------------------
double mach_raw() { return tk(Token::Mach); }
// Bug runs 0 to 4 for the five speed bugs, each reading its stored value in the instruments.
template <int Bug>
double bug_value(const ElementDef*) {
  return ins().bug[Bug];
}
template <int Bug, int Direction>
int32_t bug_click(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Acts on a press and on repeat-held calls, passing now_ticks() so step_bug gets the time of
  // each step.
  if (flags & (Mouse::LeftPress | Mouse::RepeatHeld)) step_bug(ins(), Bug, Direction, now_ticks());
  return 1;
}
// The airspeed and standby airspeed dials both use this to open or close the speed cards window.
int32_t speed_cards_toggle(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) toggle_window(WindowId::SpeedCards);
  return 1;
}
// The valid flag is cleared before anything else, so it stays 0 while unpowered, where the bug
// rests at 40 like the needle; it is set to 1 only after command_speed has given a value. The
// ADI's fast/slow pointer reads this flag.
double command_bug(const ElementDef*) {
  Instruments& in = ins();
  in.command_bug_valid = 0;
  if (!powered()) return 40.0;
  const double v = command_speed(speed_sources());
  in.command_bug_valid = 1;
  return v;
}

ElementDef airspeed_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) {
              // Clamped to 40 through 450: 30 knots shows 40, 500 shows 450; without power the
              // needle rests at 40.
              return powered() ? std::fmin(std::fmax(tk(Token::IndicatedAirspeed), 40.0), 450.0) : 40.0;
            }),
    element(ElementKind::Needle, "barber_pole", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) {
              // The raw maximum operating speed token is clamped to 0 through 57600; without power
              // the pole rests at the fixed 32960.
              return powered() ? std::fmin(std::fmax(tk(Token::MaxOperatingSpeed), 0.0), 57600.0) : 32960.0;
            }),
    element(ElementKind::Digits, "mach_thousandths", nullptr, 220, 150, 20, 30, 0,
            [](const ElementDef*) { return mach_drum(mach_raw(), 0); }),
    element(ElementKind::Digits, "mach_hundredths", nullptr, 200, 150, 20, 30, 0,
            [](const ElementDef*) { return mach_drum(mach_raw(), 1); }),
    element(ElementKind::Digits, "mach_tenths", nullptr, 180, 150, 20, 30, 0,
            [](const ElementDef*) { return mach_drum(mach_raw(), 2); }),
    element(ElementKind::Needle, "bug1", nullptr, 0, 0, 400, 400, 0, bug_value<0>),
    element(ElementKind::Needle, "bug2", nullptr, 0, 0, 400, 400, 0, bug_value<1>),
    element(ElementKind::Needle, "bug3", nullptr, 0, 0, 400, 400, 0, bug_value<2>),
    element(ElementKind::Needle, "bug4", nullptr, 0, 0, 400, 400, 0, bug_value<3>),
    element(ElementKind::Needle, "bug5", nullptr, 0, 0, 400, 400, 0, bug_value<4>),
    element(ElementKind::Needle, "command_bug", nullptr, 0, 0, 400, 400, 0, command_bug),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 400, 400, 0, shown_frame),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 400, 400, 0, shown_frame),
};

// Shared by several gauges: the lit picture follows panel_lit and the click overlay the
// click_areas option, on connect and BeforeUpdate only.
void lit_overlay_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g == nullptr || (service != Service::BeforeUpdate && service != Service::Connect)) return;
  show(*g, "lit", panel_lit());
  show_click_area_overlay(*g, cp().options.click_areas != 0);
}

// %1 is the raw indicated airspeed; %2 divides the Mach token by 20480, the same as speed_sources.
const TooltipArg airspeed_args[] = {{Token::IndicatedAirspeed, nullptr, nullptr},
                                    {Token::Mach, [](double v) { return v / 20480.0; }, nullptr}};
constexpr uint32_t KnobEvents = Mouse::LeftPress | Mouse::RepeatHeld;
// Each bug has a 20-pixel decrease and increase pair along y 340: bug n decreases at x 40(n-1) and
// increases 20 pixels further right, so bug 3 uses x 80 and 100.
const MouseRect airspeed_rects[] = {
    parent_box(400, 400),
    click_area("bug1_dec", 0, 340, 20, 20, KnobEvents, bug_click<0, -1>, nullptr, "Speed bug 1"),
    click_area("bug1_inc", 20, 340, 20, 20, KnobEvents, bug_click<0, +1>, nullptr, "Speed bug 1"),
    click_area("bug2_dec", 40, 340, 20, 20, KnobEvents, bug_click<1, -1>, nullptr, "Speed bug 2"),
    click_area("bug2_inc", 60, 340, 20, 20, KnobEvents, bug_click<1, +1>, nullptr, "Speed bug 2"),
    click_area("bug3_dec", 80, 340, 20, 20, KnobEvents, bug_click<2, -1>, nullptr, "Speed bug 3"),
    click_area("bug3_inc", 100, 340, 20, 20, KnobEvents, bug_click<2, +1>, nullptr, "Speed bug 3"),
    click_area("bug4_dec", 120, 340, 20, 20, KnobEvents, bug_click<3, -1>, nullptr, "Speed bug 4"),
    click_area("bug4_inc", 140, 340, 20, 20, KnobEvents, bug_click<3, +1>, nullptr, "Speed bug 4"),
    click_area("bug5_dec", 160, 340, 20, 20, KnobEvents, bug_click<4, -1>, nullptr, "Speed bug 5"),
    click_area("bug5_inc", 180, 340, 20, 20, KnobEvents, bug_click<4, +1>, nullptr, "Speed bug 5"),
    click_area("dial", 100, 100, 200, 200, Mouse::LeftPress, speed_cards_toggle, nullptr,
               "Airspeed Indicator.\nAirspeed: %1!3d! KIAS\nMach: %2!5.3f!\nClick to toggle Speed Cards.",
               airspeed_args, 2),
    end_parent(),
    end_list(),
};

// The standby needle uses the same 40 to 450 clamp but has no power check, so it keeps reading
// when the main airspeed needle rests at 40.
ElementDef standby_airspeed_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) { return std::fmin(std::fmax(tk(Token::IndicatedAirspeed), 40.0), 450.0); }),
};
// The standby dial covers its whole face and reuses airspeed_args, so it also shows Mach and
// toggles the speed cards.
const MouseRect standby_airspeed_rects[] = {
    parent_box(400, 400),
    click_area("dial", 0, 0, 400, 400, Mouse::LeftPress, speed_cards_toggle, nullptr,
               "Standby Airspeed Indicator.\nAirspeed: %1!3d! KIAS\nMach: %2!5.3f!\nClick to toggle Speed Cards.",
               airspeed_args, 2),
    end_parent(),
    end_list(),
};

// ---- Speed cards ------------------------------------------------------------------------------
int32_t card_title(const MouseRect*, const PixPoint*, uint32_t f) {
  // Switches the card type in the instruments; the card strip follows it through speed_card_frame.
  if (pressed(f)) toggle_card_type(ins());
  return 1;
}
// -1 is the "Lighter" area and +1 the "Heavier" one; each press steps once.
template <int Direction>
int32_t card_step(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) step_card(ins(), Direction);
  return 1;
}
// Button 0 is the left set-bugs area and 1 the right one; set_bugs_from_card writes the bug values
// the airspeed needles read.
template <int Button>
int32_t card_bugs(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) set_bugs_from_card(ins(), Button);
  return 1;
}
int32_t card_close(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) close_window(WindowId::SpeedCards);
  return 1;
}
// Both strips use speed_card_frame; the kg strip shows the same frame only when units.system is
// non-zero, otherwise it stays on frame 28.
ElementDef speed_card_elements[] = {
    element(ElementKind::FrameStrip, "card", nullptr, 0, 0, 170, 170, 28,
            [](const ElementDef*) { return static_cast<double>(speed_card_frame(ins())); }),
    element(
        ElementKind::FrameStrip, "kg", nullptr, 10, 20, 150, 20, 29,
        [](const ElementDef*) { return cp().units.system != 0 ? static_cast<double>(speed_card_frame(ins())) : 28.0; }),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 170, 170, 0, shown_frame),
};
// The close area (x 150, width 20, y 0) sits beside the 130-pixel title area that ends at x 150.
const MouseRect speed_card_rects[] = {
    parent_box(170, 170),
    click_area("title", 20, 0, 130, 20, Mouse::LeftPress, card_title, nullptr, "Takeoff / landing card"),
    click_area("minus", 0, 20, 20, 20, Mouse::LeftPress, card_step<-1>, nullptr, "Lighter"),
    click_area("plus", 150, 20, 20, 20, Mouse::LeftPress, card_step<+1>, nullptr, "Heavier"),
    click_area("bugs_left", 10, 140, 60, 25, Mouse::LeftPress, card_bugs<0>, nullptr, "Set bugs: TO 11 / LND 28"),
    click_area("bugs_right", 100, 140, 60, 25, Mouse::LeftPress, card_bugs<1>, nullptr, "Set bugs: TO 15 / LND 40"),
    click_area("close", 150, 0, 20, 20, Mouse::LeftPress, card_close, nullptr, "Close"),
    end_parent(),
    end_list(),
};

// ---- Altimeters -------------------------------------------------------------------------------
double altitude() { return tk(Token::IndicatedAltitude); }
double baro_mb() { return tk(Token::AltimeterSettingMb); }
double baro_inhg() { return tk(Token::AltimeterSettingInHg); }
// Takes floor(|v| / place) mod 10, so the sign is dropped: 1013.25 with place 10 gives 101, then
// 1; with place 100 it gives 10, then 0.
int digit_of(double v, double place) { return static_cast<int>(std::fmod(std::floor(std::fabs(v) / place), 10.0)); }
// Drum 0 to 3 selects the drum element; without power every drum shows 0.
template <int Drum>
double main_drum(const ElementDef*) {
  return powered() ? altimeter_drum(altitude(), Drum) : 0.0;
}
// Each press moves the reference marker one index; the reference needle turns 7.2 per index.
template <int Direction>
int32_t ref_click(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) step_reference_index(ins(), Direction);
  return 1;
}
// The baro areas send these simulator events; the setting displayed comes back through the two
// altimeter setting tokens.
const EventButton baro_dec{Event::AltimeterSettingDecrease, 0};
const EventButton baro_inc{Event::AltimeterSettingIncrease, 0};

// The needle turns 0.36 per foot from a 270 offset, so 1000 feet adds 360; without power it rests
// at 270. An inHg setting of 29.92 gives units 9 and hundredths 2 (from 2992); 1013 mb gives
// hundreds 0 and tens 1. Reference index 5 gives 5 × 7.2 + 270 = 306.
ElementDef altimeter_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) { return powered() ? altitude() * 0.36 + 270.0 : 270.0; }),
    element(ElementKind::Digits, "drum_100", nullptr, 230, 180, 30, 40, 0, main_drum<0>),
    element(ElementKind::Digits, "drum_hundreds", nullptr, 200, 180, 30, 40, 0, main_drum<1>),
    element(ElementKind::Digits, "drum_thousands", nullptr, 170, 180, 30, 40, 0, main_drum<2>),
    element(ElementKind::Digits, "drum_ten_thousands", nullptr, 140, 180, 30, 40, 0, main_drum<3>),
    element(ElementKind::Digits, "baro_units", nullptr, 200, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_inhg(), 1)); }),
    element(ElementKind::Digits, "baro_hundredths", nullptr, 230, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_inhg() * 100.0, 1)); }),
    element(ElementKind::Digits, "baro_hundreds", nullptr, 140, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_mb(), 100)); }),
    element(ElementKind::Digits, "baro_tens", nullptr, 155, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_mb(), 10)); }),
    element(ElementKind::Needle, "reference", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) { return ins().ref_index * 7.2 + 270.0; }),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 400, 400, 0, shown_frame),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 400, 400, 0, shown_frame),
};

// The three tokens fill the altitude, millibar and inHg fields of both altimeter tooltips.
const TooltipArg altimeter_args[] = {{Token::IndicatedAltitude, nullptr, nullptr},
                                     {Token::AltimeterSettingMb, nullptr, nullptr},
                                     {Token::AltimeterSettingInHg, nullptr, nullptr}};
// Baro decrease and increase sit in the lower left corner, reference marker decrease and increase
// in the lower right; the dial area only carries the tooltip.
const MouseRect altimeter_rects[] = {
    parent_box(400, 400),
    event_area("baro_dec", 0, 360, 20, 40, baro_dec, "Barometric setting"),
    event_area("baro_inc", 20, 360, 20, 40, baro_inc, "Barometric setting"),
    click_area("ref_dec", 360, 360, 20, 40, Mouse::LeftPress, ref_click<-1>, nullptr, "Reference marker"),
    click_area("ref_inc", 380, 360, 20, 40, Mouse::LeftPress, ref_click<+1>, nullptr, "Reference marker"),
    click_area("dial", 100, 100, 200, 200, 0, nullptr, nullptr,
               "Altitude Indicator.\nAltitude: %1!d! feet\nMillibar: %2!d!\nIn Hg: %3!5.2f!", altimeter_args, 3),
    end_parent(),
    end_list(),
};

// The standby altimeter has no power check. Its mb digits for 1013 read thousands 1, tens 1, units
// 3; its inHg tenths for 29.92 reads 9 (from 299.2).
ElementDef standby_altimeter_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) { return altitude() * 0.36 + 270.0; }),
    element(ElementKind::Digits, "drum_hundreds", nullptr, 200, 180, 30, 40, 0,
            [](const ElementDef*) { return standby_altimeter_drum(altitude(), 1); }),
    element(ElementKind::Digits, "drum_thousands", nullptr, 170, 180, 30, 40, 0,
            [](const ElementDef*) { return standby_altimeter_drum(altitude(), 2); }),
    element(ElementKind::Digits, "drum_ten_thousands", nullptr, 140, 180, 30, 40, 0,
            [](const ElementDef*) { return standby_altimeter_drum(altitude(), 3); }),
    element(ElementKind::Picture, "negative", "NEG", 120, 180, 20, 40, 0, shown_frame),
    element(ElementKind::Digits, "mb_thousands", nullptr, 140, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_mb(), 1000)); }),
    element(ElementKind::Digits, "mb_tens", nullptr, 155, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_mb(), 10)); }),
    element(ElementKind::Digits, "mb_units", nullptr, 170, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_mb(), 1)); }),
    element(ElementKind::Digits, "inhg_tenths", nullptr, 230, 280, 15, 20, 0,
            [](const ElementDef*) { return static_cast<double>(digit_of(baro_inhg() * 10.0, 1)); }),
};
// The NEG picture shows only while indicated altitude is below zero, updated on connect and
// BeforeUpdate.
void standby_altimeter_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g == nullptr || (service != Service::BeforeUpdate && service != Service::Connect)) return;
  show(*g, "negative", altitude() < 0.0);
}
// Same baro areas as the main altimeter, without the reference marker.
const MouseRect standby_altimeter_rects[] = {
    parent_box(400, 400),
    event_area("baro_dec", 0, 360, 20, 40, baro_dec, "Barometric setting"),
    event_area("baro_inc", 20, 360, 20, 40, baro_inc, "Barometric setting"),
    click_area("dial", 100, 100, 200, 200, 0, nullptr, nullptr,
               "Standby Altitude Indicator.\nAltitude: %1!d! feet\nMillibar: %2!d!\nIn Hg: %3!5.2f!", altimeter_args,
               3),
    end_parent(),
    end_list(),
};

// ---- VSI, standby attitude ----------------------------------------------------------------
ElementDef vsi_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) { return std::fmin(std::fmax(tk(Token::VerticalSpeed), -7800.0), 7800.0); }),
    element(ElementKind::Picture, "powered", nullptr, 0, 0, 400, 400, 0, shown_frame),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 400, 400, 0, shown_frame),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 400, 400, 0, shown_frame),
};
// Runs the shared lit and overlay handling first, then shows the powered picture only while power
// is available.
void vsi_callback(GaugeHeader* g, int32_t service, uint32_t extra) {
  lit_overlay_callback(g, service, extra);
  if (g != nullptr && (service == Service::BeforeUpdate || service == Service::Connect)) show(*g, "powered", powered());
}
// The tooltip scales the VerticalSpeed token by a fixed factor, while the needle takes the raw
// token clamped to ±7800.
const TooltipArg vsi_args[] = {{Token::VerticalSpeed, [](double v) { return v * 0.7692307692307692; }, nullptr}};
const MouseRect vsi_rects[] = {
    parent_box(400, 400),
    click_area("dial", 0, 0, 400, 400, 0, nullptr, nullptr, "Vertical Speed Indicator\nVS: %1!d! feet/minute", vsi_args,
               1),
    end_parent(),
    end_list(),
};

// Same sphere scaling as the ADI (bank × 100, pitch × 1000), without the test override or a power
// check.
ElementDef standby_attitude_elements[] = {
    element(ElementKind::Slider, "sphere_roll", nullptr, 0, 0, 256, 256, 0,
            [](const ElementDef*) { return tk(Token::BankAttitude) * 100.0; }),
    element(ElementKind::Slider, "sphere_pitch", nullptr, 0, 0, 256, 256, 0,
            [](const ElementDef*) { return tk(Token::PitchAttitude) * 1000.0; }),
};
const MouseRect standby_attitude_rects[] = {
    parent_box(256, 256),
    click_area("face", 0, 0, 256, 256, 0, nullptr, nullptr, "Standby Attitude Indicator."),
    end_parent(),
    end_list(),
};

// ---- Radio altimeter ----------------------------------------------------------------------
template <int Direction>
int32_t dh_knob(const MouseRect*, const PixPoint*, uint32_t f) {
  // Acts on a press and on repeat-held calls, with now_ticks() passed along with each decision
  // height step.
  if (f & (Mouse::LeftPress | Mouse::RepeatHeld)) step_decision_height(ins(), Direction, now_ticks());
  return 1;
}
// Turning dh_light Off puts out the ADI's DH light unless the lamp test is on.
int32_t dh_reset(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) set_control(ins().dh_light, Code::Off);
  return 1;
}
// Digit 0 to 2 picks hundreds, tens or units of the decision height; power goes to dh_digit as
// well.
template <int Digit>
double dh_digit_value(const ElementDef*) {
  return dh_digit(ins().decision_height, Digit, powered());
}
ElementDef radio_altimeter_elements[] = {
    element(ElementKind::Digits, "dh_hundreds", nullptr, 10, 2, 12, 12, 11, dh_digit_value<0>),
    element(ElementKind::Digits, "dh_tens", nullptr, 22, 2, 12, 12, 11, dh_digit_value<1>),
    element(ElementKind::Digits, "dh_units", nullptr, 34, 2, 12, 12, 11, dh_digit_value<2>),
    element(ElementKind::Slider, "tape", nullptr, 20, 15, 20, 30, 0,
            [](const ElementDef*) { return radio_altitude_tape(radio_ft(), powered()); }),
    element(ElementKind::Slider, "pointer", nullptr, 20, 15, 20, 30, 0,
            [](const ElementDef*) { return dh_pointer(radio_ft(), ins().decision_height, powered()); }),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 61, 61, 0, shown_frame),
};
// %1 is radio height in feet, like radio_ft; %2 ignores its token and reads the stored decision
// height.
const TooltipArg radio_altimeter_args[] = {{Token::RadioHeight, [](double v) { return v * FeetPerMetre; }, nullptr},
                                           {0, [](double) { return ins().decision_height; }, nullptr}};
// Along the bottom row (y 46 to 61) decrease, reset and increase sit side by side; the dial above
// only carries the tooltip.
const MouseRect radio_altimeter_rects[] = {
    parent_box(61, 61),
    click_area("dh_dec", 0, 46, 20, 15, KnobEvents, dh_knob<-1>, nullptr, "Decision height"),
    click_area("dh_inc", 41, 46, 20, 15, KnobEvents, dh_knob<+1>, nullptr, "Decision height"),
    click_area("reset", 20, 46, 21, 15, Mouse::LeftPress, dh_reset, nullptr, "DH reset"),
    click_area("dial", 0, 0, 61, 46, 0, nullptr, nullptr,
               "Radio Altimeter.\nAltitude: %1!d! Feet\nDecision Height: %2!d! Feet", radio_altimeter_args, 2),
    end_parent(),
    end_list(),
};

// ---- RMI ------------------------------------------------------------------------------------
double rmi_side(const Control& sel, int32_t vor_token, int32_t nav_signal) {
  // Both pointers share the ADF bearing and magnetic heading; the side's control code, its VOR
  // bearing and whether its NAV signal is non-zero pick what rmi_pointer returns.
  return rmi_pointer(sel.code, tk(vor_token), tk(nav_signal) != 0.0, powered(), tk(Token::AdfBearing), mag());
}
// The area's context is the side's RMI control; a press with a null rect or null context does
// nothing.
int32_t rmi_click(const MouseRect* r, const PixPoint*, uint32_t f) {
  if (pressed(f) && r != nullptr && r->context != nullptr) toggle_rmi(*static_cast<Control*>(r->context));
  return 1;
}
// Frame 1 when the element's control is on any source other than VOR; an element without a control
// shows frame 0.
double not_on_vor(const ElementDef* e) {
  const Control* c = element_control_of(e);
  return c != nullptr && c->code != RmiSource::Vor ? 1.0 : 0.0;
}
ElementDef rmi_elements[] = {
    element(ElementKind::Needle, "card", nullptr, 0, 0, 256, 256, 0, [](const ElementDef*) { return -mag(); }),
    element(ElementKind::Needle, "left_pointer", nullptr, 0, 0, 256, 256, 0,
            [](const ElementDef*) { return rmi_side(ins().rmi_left, Token::Vor1Bearing, Token::Nav1Signal); }),
    element(ElementKind::Needle, "right_pointer", nullptr, 0, 0, 256, 256, 0,
            [](const ElementDef*) { return rmi_side(ins().rmi_right, Token::Vor2Bearing, Token::Nav2Signal); }),
    element_control(ElementKind::FrameStrip, "switch_left", nullptr, 10, 220, 30, 30, 2, not_on_vor,
                    cockpit().instruments.rmi_left),
    element_control(ElementKind::FrameStrip, "switch_right", nullptr, 216, 220, 30, 30, 2, not_on_vor,
                    cockpit().instruments.rmi_right),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 256, 256, 0, shown_frame),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 256, 256, 0, shown_frame),
};
// Each switch area passes its own control as context, so one rmi_click serves both sides.
const MouseRect rmi_rects[] = {
    parent_box(256, 256),
    click_area("switch_left", 10, 220, 30, 30, Mouse::LeftPress, rmi_click, &cockpit().instruments.rmi_left,
               "RMI left pointer: VOR 1 / ADF"),
    click_area("switch_right", 216, 220, 30, 30, Mouse::LeftPress, rmi_click, &cockpit().instruments.rmi_right,
               "RMI right pointer: VOR 2 / ADF"),
    end_parent(),
    end_list(),
};

// ---- Clock ------------------------------------------------------------------------------------
ElementDef clock_elements[] = {
    element(ElementKind::Needle, "hour", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return clock_hour_hand(tk(Token::LocalHour), tk(Token::LocalMinute)); }),
    element(ElementKind::Needle, "minute", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return clock_minute_hand(tk(Token::LocalMinute), tk(Token::LocalSecond)); }),
    element(ElementKind::Needle, "second", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) {
              // The second hand also gets the clock state in the instruments, the SecondsCounter
              // token and the present ticks.
              return clock_second_hand(ins().clock, tk(Token::LocalSecond), tk(Token::SecondsCounter), now_ticks());
            }),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 300, 300, 0, shown_frame),
};
void clock_callback(GaugeHeader* g, int32_t service, uint32_t extra) {
  if (g == nullptr) return;
  // The clock's token variables are looked up at each use; a connect reads
  // them once so the host knows the gauge asks for them.
  if (service == Service::Connect)
    for (int32_t id : {Token::LocalHour, Token::LocalMinute, Token::LocalSecond, Token::SecondsCounter}) (void)tk(id);
  // After the connect reads, the lit picture and overlay follow the shared callback.
  lit_overlay_callback(g, service, extra);
}
// The left half of the face sends the hours event, the right half the minutes event.
const EventButton clock_hours{Event::ClockHoursSet, 0};
const EventButton clock_minutes{Event::ClockMinutesSet, 0};
const MouseRect clock_rects[] = {
    parent_box(300, 300),
    event_area("adjust_left", 0, 0, 150, 300, clock_hours, "Clock: set the hours"),
    event_area("adjust_right", 150, 0, 150, 300, clock_minutes, "Clock: set the minutes"),
    end_parent(),
    end_list(),
};

// ---- FDC and its lights ---------------------------------------------------------------------
void cadc_left(Control& c) { step_fdc_switch(c, -1, false); }
// The bool is false for the CADC and FD command switches and true for the vertical gyro; the FD
// command switch reuses the CADC steps.
void cadc_right(Control& c) { step_fdc_switch(c, +1, false); }
void gyro_left(Control& c) { step_fdc_switch(c, -1, true); }
void gyro_right(Control& c) { step_fdc_switch(c, +1, true); }
// Bound once, at static initialisation, to the cockpit's instruments; the step pairs and strips
// below refer through it.
Instruments& ri = cockpit().instruments;
// Each pair ties one source switch to its left and right step.
const ControlStep cadc_l{&ri.cadc, cadc_left}, cadc_r{&ri.cadc, cadc_right};
const ControlStep fdcmd_l{&ri.fd_cmd, cadc_left}, fdcmd_r{&ri.fd_cmd, cadc_right};
const ControlStep gyro_l{&ri.vert_gyro, gyro_left}, gyro_r{&ri.vert_gyro, gyro_right};

// All three switches are 3-frame strips drawn from their control codes through fdc_switch_frame.
ElementDef fdc_elements[] = {
    control_strip("cadc", 20, 20, 40, 60, 3, element_control_frame<fdc_switch_frame>, ri.cadc),
    control_strip("fd_cmd", 100, 20, 40, 60, 3, element_control_frame<fdc_switch_frame>, ri.fd_cmd),
    control_strip("vert_gyro", 180, 20, 40, 60, 3, element_control_frame<fdc_switch_frame>, ri.vert_gyro),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 239, 100, 0, shown_frame),
    element(ElementKind::Overlay, "click_areas", nullptr, 0, 0, 239, 100, 0, shown_frame),
};
// Unlike lit_overlay_callback, the lit picture here follows only the lamp test, not the side panel
// light.
void fdc_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g == nullptr || (service != Service::BeforeUpdate && service != Service::Connect)) return;
  show(*g, "lit", lamp_test_on(cp().lamp_test));
  show_click_area_overlay(*g, cp().options.click_areas != 0);
}
// Each 40-pixel switch is split into a left and a right 20-pixel step area.
const MouseRect fdc_rects[] = {
    parent_box(239, 100),
    step_area("cadc_left", 20, 20, 20, 60, cadc_l, "CADC source"),
    step_area("cadc_right", 40, 20, 20, 60, cadc_r, "CADC source"),
    step_area("fd_cmd_left", 100, 20, 20, 60, fdcmd_l, "FD command source"),
    step_area("fd_cmd_right", 120, 20, 20, 60, fdcmd_r, "FD command source"),
    step_area("vert_gyro_left", 180, 20, 20, 60, gyro_l, "Vertical gyro source"),
    step_area("vert_gyro_right", 200, 20, 20, 60, gyro_r, "Vertical gyro source"),
    end_parent(),
    end_list(),
};

// Needs power, then lights for the lamp test or while the switch is off its Normal code.
bool fdc_light(const Control& c) { return powered() && (lamp_test_on(cp().lamp_test) || c.code != FdcCode::Normal); }
ElementDef fdcadc_elements[] = {
    element(ElementKind::Light, "CADC", "CADC", 0, 0, 21, 10, 2,
            [](const ElementDef*) { return lit(fdc_light(ins().cadc)); }),
    element(ElementKind::Light, "FD CMD", "FD CMD", 0, 11, 21, 10, 2,
            [](const ElementDef*) { return lit(fdc_light(ins().fd_cmd)); }),
};

}  // namespace

GaugeHeader gauge_adi = gauge("ADI", 280, 280, 280, adi_elements, adi_rects, adi_callback);
GaugeHeader gauge_hsi = gauge("HSI", 390, 390, 390, hsi_elements, hsi_rects, hsi_callback);
GaugeHeader gauge_hsi_mode = gauge("HSI Mode", 8, 8, 8, hsi_mode_elements, nullptr, nullptr);
// The airspeed, altimeter, radio altimeter, RMI and speed cards gauges share lit_overlay_callback
// for their lit picture and overlay.
GaugeHeader gauge_airspeed = gauge("Airspeed", 400, 400, 400, airspeed_elements, airspeed_rects, lit_overlay_callback);
GaugeHeader gauge_altimeter =
    gauge("Altimeter", 400, 400, 400, altimeter_elements, altimeter_rects, lit_overlay_callback);
GaugeHeader gauge_vsi = gauge("VSI", 400, 400, 400, vsi_elements, vsi_rects, vsi_callback);
// Standby Airspeed and Standby Attitude have no callback, so nothing on them is shown or hidden at
// run time.
GaugeHeader gauge_standby_airspeed =
    gauge("Standby_Airspeed", 400, 400, 400, standby_airspeed_elements, standby_airspeed_rects, nullptr);
GaugeHeader gauge_standby_altimeter = gauge("Standby_Altimeter", 400, 400, 400, standby_altimeter_elements,
                                            standby_altimeter_rects, standby_altimeter_callback);
GaugeHeader gauge_clock = gauge("Clock", 300, 300, 300, clock_elements, clock_rects, clock_callback);
GaugeHeader gauge_radio_altimeter =
    gauge("Radio_Altimeter", 61, 61, 61, radio_altimeter_elements, radio_altimeter_rects, lit_overlay_callback);
GaugeHeader gauge_rmi = gauge("RMI", 256, 256, 256, rmi_elements, rmi_rects, lit_overlay_callback);
GaugeHeader gauge_standby_attitude =
    gauge("Standby Attitude", 256, 256, 256, standby_attitude_elements, standby_attitude_rects, nullptr);
// FDCADC has neither areas nor callback; its two lights follow fdc_light alone.
GaugeHeader gauge_fdcadc = gauge("FDCADC", 21, 21, 21, fdcadc_elements, nullptr, nullptr);
GaugeHeader gauge_fdc = gauge("FDC", 239, 239, 100, fdc_elements, fdc_rects, fdc_callback);
GaugeHeader gauge_speed_cards =
    gauge("Speed Cards", 170, 170, 170, speed_card_elements, speed_card_rects, lit_overlay_callback);
