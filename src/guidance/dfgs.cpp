// The flight guidance update: self-tests, the speed window's IAS/Mach switch,
// the once-per-second mode logic (coupling, speed on pitch, altitude capture,
// radio lateral modes, yaw damper, take-off/go-around, LAND arming), the
// approach logic every 6 ticks, the PMS coupling, the disconnect warnings and
// the altitude alert. The simulator's autopilot flies; this logic decides the
// modes and commands its holds and references by key events.
#include "guidance/dfgs.h"

#include <algorithm>
#include <cmath>

#include "frame/section_io.h"
#include "guidance/autothrottle_disconnect.h"
#include "guidance/dfgs_commands.h"
#include "host/host.h"
#include "host/ids.h"
#include "sound/warning_queue.h"

namespace {

// Delays the momentary controls get in init_dfgs (self test 144, autoland test 180, PMS engage
// 90); PostLandingTicks is the wait after touchdown before the ground self test may run.
constexpr double SelfTestTicks = 144.0;
constexpr double AutolandTestTicks = 180.0;
constexpr double PmsEngageTicks = 90.0;
constexpr double PostLandingTicks = 120.0;
// Flap position that land_arming needs exceeded, on the 0..16383 flap scale; it is also the edge
// of flap_placard's 220 kt band.
constexpr double LandingFlaps = 11460.0;
// pms_coupling sets 122 to start the engage countdown and acts once momentary_return has turned
// the control to 112.
constexpr int32_t PmsEngageCounting = 122;
constexpr int32_t PmsEngageDone = 112;

bool status_bit(const DfgsInputs& in, int32_t bit) { return (in.nav1_status & bit) != 0; }
// A status word with no NoSignal bit counts as a signal, even with no other bit set.
bool nav_signal(const DfgsInputs& in) { return !status_bit(in, NavStatus::NoSignal); }
bool localiser(const DfgsInputs& in) { return status_bit(in, NavStatus::Localiser); }

// ---- Every frame, first part ----------------------------------------------------------

void run_self_tests(DfgsState& d, const DfgsInputs& in) {
  // A power_state of 0 is the only loss. The first powered frame after a loss starts the self test
  // once and clears the latch, so each return of power runs it once.
  const bool powered = in.power_state != 0;  // a source transfer (2) is no loss
  if (!powered) {
    d.power_lost = 1;
  } else if (d.power_lost != 0) {
    set_control(d.self_test, 1);
    d.power_lost = 0;
  }
  // Post-landing: stamped at the first frame on the ground after flight.
  if (!in.on_ground) {
    // airborne_seen latches flight so that only the first ground frame afterwards stamps the
    // deadline, 120 ticks ahead.
    d.airborne_seen = 1;
  } else if (d.airborne_seen != 0) {
    d.airborne_seen = 0;
    d.landing_test_deadline = in.now_ticks + PostLandingTicks;
  }
  // A reload sets the tick counter back: the stamp is taken again from now.
  if (d.landing_test_deadline > in.now_ticks + PostLandingTicks)
    d.landing_test_deadline = in.now_ticks + PostLandingTicks;
  // Losing power cancels a pending landing test. Otherwise the test runs once the deadline has
  // passed with the aircraft shut down and slow: autopilot and AUTO THROT off, not in take-off
  // pitch, both EPR below 1.1, under 60 kt and ground_test set.
  if (!powered) {
    d.landing_test_deadline = 0.0;
  } else if (d.landing_test_deadline > 0.0 && in.now_ticks > d.landing_test_deadline && !in.ap_master &&
             d.autothrottle_switch.code == Code::Off && d.pitch_mode != PitchMode::Takeoff && in.epr[0] < 1.1 &&
             in.epr[1] < 1.1 && in.airspeed_kt < 60.0 && in.ground_test) {
    set_control(d.self_test, 1);
    d.landing_test_deadline = 0.0;  // one run per landing
  }
  // Called every frame, before update_dfgs checks for a frozen simulation, for both test switches.
  momentary_return(d.self_test, 1, Code::Off);
  momentary_return(d.autoland_test, AutolandTestCode, Code::Off);
}

void switch_speed_window(DfgsState& d, const DfgsInputs& in) {
  if (d.speed_knob_time > in.clock_seconds) d.speed_knob_time = in.clock_seconds;  // clock set back
  // The window follows the simulator's active hold only when the speed knob has been still for
  // over 3 s: airspeed hold shows IAS, Mach hold shows Mach. Example: knob turned at 100.0 s, no
  // switch at 102.5 s, switch at 103.1 s.
  const bool quiet = in.clock_seconds - d.speed_knob_time > 3.0;
  if (in.airspeed_hold && d.mach_window == 1 && quiet) d.mach_window = 0;
  if (in.mach_hold && d.mach_window == 0 && quiet) d.mach_window = 1;
}

// ---- Every 18 ticks: the mode logic -----------------------------------------------------

void master_off_when_unpowered(const DfgsInputs& in) {
  // With no power the autopilot goes off. In the air with both engines stopped, the autopilot and
  // flight director go off too. The power check on the second toggle keeps one pass from toggling
  // the autopilot twice.
  if (in.ap_master && in.power_state == 0) send(Event::AutopilotToggle);
  if (!in.on_ground && !in.engine_running[0] && !in.engine_running[1]) {
    if (in.ap_master && in.power_state != 0) send(Event::AutopilotToggle);
    if (in.flight_director) send(Event::FlightDirectorToggle);
  }
}

void couple_defaults(DfgsState& d, const DfgsInputs& in) {
  // Uncoupled, every mode and arm is cleared. Once coupled, an empty pitch or roll mode falls to
  // alt_hold_here or heading_hold_here.
  if (!coupled(in)) {
    d.pitch_mode = PitchMode::None;
    d.roll_mode = RollMode::None;
    d.altitude_arm = AltitudeArm::None;
    d.arm_state = ArmState::None;
    d.pms_coupled = 0;
    return;
  }
  if (d.pitch_mode == PitchMode::None) alt_hold_here(d, in);
  if (d.roll_mode == RollMode::None) heading_hold_here(d, in);
}

// The speed error of the speed-on-pitch law, knots; false when it cannot be
// formed (a Mach mode without a usable maximum operating Mach).
bool speed_error(const DfgsState& d, const DfgsInputs& in, double& e) {
  // IAS modes use the knot error directly. Mach converts the Mach error to knots by VMO/MMO.
  // Example: 350 kt / 0.84 is about 416.7 kt per Mach, so Mach 0.80 against a target of 0.78 gives
  // e of about 8.3 kt.
  if (d.pitch_mode != PitchMode::Mach) {
    e = in.airspeed_kt - d.ias_target;
    return std::isfinite(e);
  }
  // The negated comparisons also reject NaN.
  if (!(in.mmo > 0.0) || !(in.vmo_kt > 0.0)) return false;
  e = (in.mach - d.mach_target) * (in.vmo_kt / in.mmo);
  return std::isfinite(e);
}

void speed_on_pitch(DfgsState& d, const DfgsInputs& in) {
  const bool law = d.pitch_mode == PitchMode::Ias || d.pitch_mode == PitchMode::Mach ||
                   (d.pitch_mode == PitchMode::Takeoff && d.toga.takeoff_speed_set != 0);
  if (!law) {
    // Outside the law, the command memory tracks the present vertical speed and the error memory
    // tracks the error against the simulator's reference, so the first pass of the law starts from
    // the aircraft's state.
    d.commanded_vs = in.vs_fpm;
    d.previous_speed_error = in.airspeed_kt - in.airspeed_ref;
    return;
  }
  // The law owns the vertical speed, so a nonzero altitude reference is zeroed.
  if (in.altitude_ref != 0.0) send_value(Event::AltitudeRefSet, 0.0);
  double e = 0.0;
  if (!speed_error(d, in, e)) return;  // the last command stands
  const double d_err = d.previous_speed_error - e;
  // g weighs the error's decrease against 0.04 of the error, and the step is e times g times 100,
  // held to ±50 fpm before any boost. Example: previous e 12, now 10, gives d_err 2, g 1.6 and
  // step 1600, clamped to 50.
  const double g = d_err - 0.04 * e;
  double step = std::clamp(g * e * 100.0, -50.0, 50.0);
  // The step is four times larger when the error grows away from zero or shrinks by more than 3 kt
  // in one pass, so the largest step is 200 fpm.
  if ((e > 0 && d_err < 0) || (e < 0 && d_err > 0) || (e > 0 && d_err > 3) || (e < 0 && d_err < -3)) step *= 4.0;
  // A NaN command from an earlier pass restarts from the measured vertical speed.
  double v = std::isfinite(d.commanded_vs) ? d.commanded_vs : in.vs_fpm;
  v = e > 0 ? v - step : v + step;
  v = std::clamp(v, -12000.0, 12000.0);
  // On the ground in take-off the command is 1800 fpm, whatever the law gives.
  if (d.pitch_mode == PitchMode::Takeoff && in.on_ground) v = 1800.0;
  send_value(Event::VerticalSpeedRefSet, v);
  d.last_error_change = d_err;
  d.last_speed_step = step;
  d.commanded_vs = v;
  d.previous_speed_error = e;
}

void altitude_capture(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  const double below = d.altitude_preselect - in.altitude_ft;  // positive below the preselect
  if (d.altitude_arm == AltitudeArm::Armed) {
    // Capture starts within a fifth of the vertical speed of the preselect, at least 300 ft.
    // Example: climbing at 2000 fpm the limit is 400 ft, so 400 ft below does not start it, but
    // 390 ft below does.
    const bool start =
        below > 0 ? below < std::max(0.2 * in.vs_fpm, 300.0) : -below < std::max(-0.2 * in.vs_fpm, 300.0);
    if (start) {
      d.altitude_arm = AltitudeArm::Capturing;
      // With AUTO THROT on and PMS not coupled, the capture arms the simulator's autothrottle and
      // selects a speed hold: SPD below 28000 ft, Mach above.
      if (d.autothrottle_switch.code == Code::On && d.pms_coupled == 0) {
        if (!in.autothrottle_armed) send(Event::AutothrottleArmToggle);
        select_speed_hold(d, t, in.altitude_ft < MachAltitudeFt);
      }
    }
  }
  if (d.altitude_arm != AltitudeArm::Capturing) return;
  send_value(Event::AltitudeRefSet, d.altitude_preselect);
  if (!in.altitude_hold) send(Event::AltitudeHoldEngage);
  // Level-off band: below the preselect, a tenth of the vertical speed within 50..250 ft; above
  // it, a twentieth of the descent rate, at least 50 ft. Example: descending at 3000 fpm gives 150
  // ft.
  const double band = below > 0 ? std::clamp(0.1 * in.vs_fpm, 50.0, 250.0) : std::max(-0.05 * in.vs_fpm, 50.0);
  if (std::fabs(below) < band) {
    d.pitch_mode = PitchMode::AltHold;
    d.altitude_arm = AltitudeArm::None;
  }
}

// The altitude hold on the preselect when within 150 ft of it, else here.
void level_off(DfgsState& d, const DfgsInputs& in) {
  d.pitch_mode = PitchMode::AltHold;
  send(Event::AltitudeHoldOn);
  const bool near = std::fabs(in.altitude_ft - d.altitude_preselect) <= 150.0;
  send_value(Event::AltitudeRefSet, near ? d.altitude_preselect : in.altitude_ft);
}

void vertical_levelling(DfgsState& d, const DfgsInputs& in) {
  if (!coupled(in)) return;
  // A vertical-speed mode dialled to within 50 fpm of zero levels off. So does an ALT HOLD whose
  // simulator hold has dropped outside approach hold.
  if (d.pitch_mode == PitchMode::VertSpd && std::fabs(in.vs_ref) <= 50.0) {
    level_off(d, in);
  } else if (d.pitch_mode == PitchMode::AltHold && !in.altitude_hold && !in.approach_hold) {
    level_off(d, in);
  }
}

// This test works only because the RollMode codes from LocCapture to VorTrack form one range.
bool radio_roll(int32_t roll) { return roll >= RollMode::LocCapture && roll <= RollMode::VorTrack; }

void radio_lateral(DfgsState& d, const DfgsInputs& in) {
  if (in.nav_hold && !in.heading_hold && nav_signal(in)) {
    // Deviation bands: under 40 means track and under 125 means capture; beyond that the mode
    // stays as it is. With heading hold still on, NAV only arms.
    const double x = std::fabs(in.nav1_deviation);
    if (x < 40.0) {
      d.roll_mode = localiser(in) ? RollMode::LocTrack : RollMode::VorTrack;
      d.arm_state = ArmState::None;
    } else if (x < 125.0) {
      d.roll_mode = localiser(in) ? RollMode::LocCapture : RollMode::VorCapture;
      d.arm_state = ArmState::None;
    }
  } else if (in.nav_hold && in.heading_hold) {
    d.arm_state = localiser(in) ? ArmState::Localiser : ArmState::Vor;
  }
  if (!radio_roll(d.roll_mode)) return;
  // A radio roll mode lasts only while NAV, approach or glideslope hold is on; without any of them
  // it falls to heading hold on the present heading.
  if (!in.nav_hold && !in.approach_hold && !in.glideslope_hold) {
    heading_hold_here(d, in);
  } else if (!nav_signal(in)) {
    // The receiver lost its station while steering by it: heading hold on
    // the current heading rather than a needle that means nothing.
    if (in.nav_hold) send(Event::NavHoldOff);
    heading_hold_here(d, in);
  }
}

// Over the station the VOR needle swings: the heading is held through the
// cone of confusion. Only a DME reading counts; a VOR without DME reads
// -1 (some receivers 0) and is never "over the station" by distance.
void vor_over_station(DfgsState& d, const DfgsInputs& in) {
  const bool dme = in.dme1_nm > 0.0;
  if ((d.roll_mode == RollMode::VorCapture || d.roll_mode == RollMode::VorTrack) && dme && in.dme1_nm < 5.0) {
    send(Event::NavHoldOff);
    heading_hold_here(d, in);
    d.roll_mode = RollMode::VorOverStation;
  } else if (d.roll_mode == RollMode::VorOverStation && (!dme || in.dme1_nm >= 5.0)) {
    send(Event::NavHoldOn);
    d.roll_mode = RollMode::VorCapture;
  }
}

void ons_nav(DfgsState& d, const DfgsInputs& in) {
  if ((d.roll_mode != RollMode::NavCapture && d.roll_mode != RollMode::NavTrack) || !in.ons_leg) return;
  // The cross-track distance in nm times 21.33 lands on the same 40-unit band as the radio modes,
  // so the band is 1.875 nm. Example: 1.5 nm gives 32, which is track; 2 nm gives 42.7, which is
  // capture.
  d.roll_mode = std::fabs(in.ons_cross_track_nm * 21.33333) <= 40.0 ? RollMode::NavTrack : RollMode::NavCapture;
}

void yaw_damper(const DfgsInputs& in) {
  // Switch ON wants the damper whenever airborne, the override code never wants it, and OFF wants
  // it only with the autopilot engaged in the air. Any other switch code keeps what the simulator
  // has. Only a change is sent.
  bool want = in.yaw_damper;
  if (in.yaw_damp_switch == Code::On) {
    want = !in.on_ground;
  } else if (in.yaw_damp_switch == YawDampOverride) {
    want = false;
  } else if (in.yaw_damp_switch == Code::Off) {
    want = in.ap_master && !in.on_ground;
  }
  if (want && !in.yaw_damper) send(Event::YawDamperOn);
  if (!want && in.yaw_damper) send(Event::YawDamperOff);
}

bool toga_mode(const DfgsState& d) {
  return d.pitch_mode == PitchMode::Takeoff || d.pitch_mode == PitchMode::GoAround ||
         d.roll_mode == RollMode::Takeoff || d.roll_mode == RollMode::GoAround;
}

void takeoff_go_around(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  TogaLatch& g = d.toga;
  // Engages on the simulator's TOGA flag or a latched button press; a press with nothing coupled
  // is discarded.
  if (g.engaged == 0 && (in.toga || g.button_request != 0)) {
    if (!coupled(in)) {
      g.button_request = 0;  // a press with nothing coupled does nothing
      return;
    }
    g.engaged = 1;
    send(Event::ApproachHoldOff);
    if (d.approach_state != ApproachState::None) {
      d.approach_state = ApproachState::None;
      d.arm_state = ArmState::None;
    }
    // All vertical and lateral holds are released, and heading hold on the present heading takes
    // over the lateral axis.
    for (uint32_t e : {Event::AltitudeHoldOff, Event::AttitudeHoldOff, Event::AirspeedHoldOff, Event::MachHoldOff,
                       Event::WingLevelerOff, Event::VerticalSpeedHoldOff, Event::NavHoldOff})
      send(e);
    send_value(Event::HeadingBugSet, in.heading);
    send(Event::HeadingHoldOn);
    // In the air, or at 60 kt and above, it is a go-around with the go-around rating; slower on
    // the ground it is a take-off with the take-off rating.
    if (!in.on_ground || in.airspeed_kt >= 60.0) {
      d.pitch_mode = PitchMode::GoAround;
      d.roll_mode = RollMode::GoAround;
      t.thrust_rating_mode = ThrustRating::GoAround;
    } else {
      d.pitch_mode = PitchMode::Takeoff;
      d.roll_mode = RollMode::Takeoff;
      t.thrust_rating_mode = ThrustRating::Takeoff;
    }
    // EPR LIM is selected only if the autothrottle is armed or already in the take-off clamp.
    if (in.autothrottle_armed || t.autothrottle_mode == AutothrottleMode::TakeoffClamp)
      set_autothrottle_mode(t, AutothrottleMode::EprLimit);
    return;
  }
  if (g.engaged == 0) return;
  // A mode change away from TOGA and GA on both axes ends the latch. A TOGA flag still set is
  // toggled off, and in EPR LIM the simulator's armed autothrottle is toggled off.
  if (!toga_mode(d)) {
    g.engaged = 0;
    g.button_request = 0;
    g.takeoff_speed_set = 0;
    if (in.toga) send(Event::TakeoffGoAround);
    if (t.autothrottle_mode == AutothrottleMode::EprLimit && in.autothrottle_armed) send(Event::AutothrottleArmToggle);
    return;
  }
  // Once per take-off, past 60 kt in take-off pitch, the altitude and vertical-speed holds are
  // released and the speed target becomes bug 2 plus 10 kt. Setting takeoff_speed_set also turns
  // on speed_on_pitch's law.
  if (d.pitch_mode == PitchMode::Takeoff && in.airspeed_kt > 60.0 && g.takeoff_speed_set == 0) {
    g.takeoff_speed_set = 1;
    send(Event::AltitudeHoldRelease);
    send(Event::VerticalSpeedHoldRelease);
    send_value(Event::AltitudeRefSet, 0.0);
    d.ias_target = in.bug2 + 10.0;
  }
  // Below 60 kt on the ground, the heading bug keeps following the present heading.
  if (d.roll_mode == RollMode::Takeoff && in.on_ground && in.airspeed_kt < 60.0)
    send_value(Event::HeadingBugSet, in.heading);
  const bool paired = (d.pitch_mode == PitchMode::Takeoff && d.roll_mode == RollMode::Takeoff) ||
                      (d.pitch_mode == PitchMode::GoAround && d.roll_mode == RollMode::GoAround);
  // With both axes in take-off or both in go-around and the simulator's TOGA flag off, the
  // autothrottle goes to EPR LIM; in the air the TOGA event is also sent.
  if (in.autothrottle_armed && !in.toga && t.autothrottle_mode != AutothrottleMode::TakeoffClamp && paired) {
    set_autothrottle_mode(t, AutothrottleMode::EprLimit);
    if (!in.on_ground) send(Event::TakeoffGoAround);
  }
}

void land_arming(DfgsState& d, const DfgsInputs& in) {
  // Below 457.2 m (1500 ft) radio altitude, in approach hold with flaps past LandingFlaps, LAND
  // arms by the guidance in use: autopilot, else flight director, else neither. The altitude arm
  // is dropped.
  if (!in.on_ground && in.radio_altitude_m < 457.2 && in.approach_hold && in.flaps > LandingFlaps) {
    d.arm_state = in.ap_master ? ArmState::LandWithAutopilot
                               : (in.flight_director ? ArmState::LandFlightDirector : ArmState::LandNeither);
    d.altitude_arm = AltitudeArm::None;
  }
  // The LAND arms are the ArmState codes from LandWithAutopilot up. They clear when the approach
  // state is None or on the ground.
  if (d.arm_state >= ArmState::LandWithAutopilot && (d.approach_state == ApproachState::None || in.on_ground))
    d.arm_state = ArmState::None;
}

void mode_logic(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  // Events go out in this order, so where two steps set the same simulator reference in one pass,
  // the later step's value is sent last.
  master_off_when_unpowered(in);
  couple_defaults(d, in);
  speed_on_pitch(d, in);
  altitude_capture(d, t, in);
  vertical_levelling(d, in);
  radio_lateral(d, in);
  vor_over_station(d, in);
  ons_nav(d, in);
  yaw_damper(in);
  takeoff_go_around(d, t, in);
  land_arming(d, in);
  // In autoland, approach hold is sent again whenever it disagrees with glideslope hold.
  if (d.approach_state == ApproachState::Autoland && in.approach_hold != in.glideslope_hold)
    send(Event::ApproachHoldOn);
}

// ---- Every 6 ticks: the approach logic --------------------------------------------------

void drop_approach(DfgsState& d) {
  send(Event::ApproachHoldOff);
  d.approach_state = ApproachState::None;
  // Only the ILS and AUTOLAND arms are cleared; the LAND arms are left to land_arming.
  if (d.arm_state == ArmState::Ils || d.arm_state == ArmState::Autoland) d.arm_state = ArmState::None;
}

void approach_logic(DfgsState& d, const DfgsInputs& in) {
  // Below 40 kt on the ground counts as the end of an approach, both for the modes and for the
  // monitoring below.
  const bool slow_on_ground = in.on_ground && in.airspeed_kt < 40.0;
  const double r = in.radio_altitude_m;
  if (!in.approach_hold) {
    // With approach hold off, any approach state ends. Localiser and land roll modes, and the
    // glideslope-through-flare pitch modes, fall back to holds of the present state once their
    // simulator holds are gone or the aircraft is slow on the ground.
    if (d.approach_state != ApproachState::None) {
      d.approach_state = ApproachState::None;
      d.arm_state = ArmState::None;
    }
    const int32_t roll = d.roll_mode;
    if ((roll == RollMode::LocCapture || roll == RollMode::LocTrack || roll == RollMode::Land ||
         roll == RollMode::Align) &&
        (!in.nav_hold || slow_on_ground))
      heading_hold_here(d, in);
    // Uses the PitchMode codes from GlideslopeCapture to Flare as one range.
    if (d.pitch_mode >= PitchMode::GlideslopeCapture && d.pitch_mode <= PitchMode::Flare &&
        (!in.altitude_hold || slow_on_ground)) {
      if (in.on_ground)
        alt_hold_here(d, in);
      else
        vert_spd_here(d, in);
    }
  } else if (in.on_ground) {
    // On the ground in autoland with the autopilot on, both axes go to rollout.
    if (d.approach_state == ApproachState::Autoland && in.ap_master) {
      d.pitch_mode = PitchMode::Rollout;
      d.roll_mode = RollMode::Rollout;
    }
  } else {
    // ILS and AUTOLAND arm from the approach state unless a higher arm code, such as the LAND
    // arms, is already set.
    if (d.arm_state < ArmState::Ils) {
      if (d.approach_state == ApproachState::Ils) d.arm_state = ArmState::Ils;
      if (d.approach_state == ApproachState::Autoland) d.arm_state = ArmState::Autoland;
    }
    const bool autoland = d.approach_state == ApproachState::Autoland && in.ap_master && in.glideslope_hold;
    const double gs = in.glideslope_deviation;
    const bool gs_signal = nav_signal(in) && status_bit(in, NavStatus::Glideslope);
    // Pitch modes are picked in priority order only while altitude hold is off. Radio altitudes
    // are in metres: 15.2 m (50 ft) for flare, 457.2 m (1500 ft) for land, 30.48 m (100 ft) for
    // the ILS low modes.
    if (!in.altitude_hold) {
      if (r < 15.2 && autoland) {
        d.pitch_mode = PitchMode::Flare;
        // Flare commands a 130 fpm sink, with the altitude reference at ClimbAway if climbing and
        // 0 otherwise.
        send_value(Event::VerticalSpeedRefSet, -130.0);
        send_value(Event::AltitudeRefSet, in.vs_fpm > 0 ? ClimbAway : 0.0);
        send(Event::AltitudeHoldEngage);
      } else if (r < 457.2 && autoland && std::fabs(gs) <= 40.0) {
        d.pitch_mode = PitchMode::Land;
      } else if (r < 30.48 && d.approach_state == ApproachState::Ils && in.ap_master && in.glideslope_hold) {
        // Below 100 ft on a plain ILS, the pitch mode alternates between the two low codes each
        // 6-tick pass.
        d.pitch_mode = d.pitch_mode == PitchMode::IlsLow1 ? PitchMode::IlsLow2 : PitchMode::IlsLow1;
      } else if (gs_signal && gs != 0.0 && std::fabs(gs) <= 40.0 && in.glideslope_hold) {
        d.pitch_mode = PitchMode::GlideslopeTrack;
      } else if (gs_signal && gs != 0.0 && std::fabs(gs) <= 125.0) {
        d.pitch_mode = PitchMode::GlideslopeCapture;
      }
    }
    const double x = std::fabs(in.nav1_deviation);
    // Roll goes to ALIGN below 45.7 m in autoland, and to LAND below 457.2 m within 40 units.
    // Otherwise, with heading hold off, it uses the same localiser bands as radio_lateral.
    if (r < 45.7 && autoland) {
      d.roll_mode = RollMode::Align;
    } else if (r < 457.2 && autoland && x <= 40.0) {
      d.roll_mode = RollMode::Land;
    } else if (!in.heading_hold && nav_signal(in) && localiser(in)) {
      if (x < 40.0)
        d.roll_mode = RollMode::LocTrack;
      else if (x < 125.0)
        d.roll_mode = RollMode::LocCapture;
    }
  }
  // Monitoring: the receivers must keep agreeing with the approach flown.
  if (d.approach_state == ApproachState::Ils && !(localiser(in) && status_bit(in, NavStatus::Glideslope))) {
    // Losing either the localiser or the glideslope signal drops the ILS approach and lights the
    // ILS warning.
    set_control(d.ils_warning, Code::On);
    drop_approach(d);
  } else if (d.approach_state == ApproachState::Autoland) {
    // A disagreement counts only when the receivers differ and they are not in the single-NAV-ILS
    // case. Slow on the ground ends autoland without a warning.
    const bool disagree = !in.nav_receivers_match && !in.one_nav_ils;
    if (disagree || slow_on_ground) {
      if (disagree) set_control(d.autoland_warning, Code::On);
      drop_approach(d);
    }
  }
}

// ---- Every frame, last part: the PMS coupling -------------------------------------------

void pms_coupling(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  momentary_return(d.pms_engage, PmsEngageCounting, PmsEngageDone);
  // When the countdown ends, PMS decouples, the autothrottle goes Off, the engage control goes
  // back to Off, and pitch holds the present altitude on the ground or the present vertical speed
  // in the air.
  if (d.pms_engage.code == PmsEngageDone) {
    d.pms_coupled = 0;
    set_autothrottle_mode(t, AutothrottleMode::Off);
    set_control(d.pms_engage, Code::Off);
    if (in.on_ground)
      alt_hold_here(d, in);
    else
      vert_spd_here(d, in);
  }
  if (d.autothrottle_switch.code == Code::Off) {
    if (d.pms_coupled != 0) {
      // With AUTO THROT off and PMS coupled, a pass with the engage control Off flips the mode
      // between Off and PmsOff and starts the countdown. Uncoupled, any mode other than Off is
      // forced Off.
      if (d.pms_engage.code == Code::Off) {
        set_autothrottle_mode(
            t, t.autothrottle_mode == AutothrottleMode::Off ? AutothrottleMode::PmsOff : AutothrottleMode::Off);
        set_control(d.pms_engage, PmsEngageCounting);
      }
    } else if (t.autothrottle_mode != AutothrottleMode::Off) {
      set_autothrottle_mode(t, AutothrottleMode::Off);
    }
  } else if (d.autothrottle_switch.code == Code::On && d.pms_coupled != 0 && d.pms_engage.code != Code::Off) {
    // AUTO THROT back on while coupled cancels a running countdown.
    set_control(d.pms_engage, Code::Off);
  }
}

}  // namespace

// ---- Life cycle -------------------------------------------------------------------------

void dfgs_section(SectionIo& io, DfgsState& d) {
  io.integer("dfgc", d.channel, "0", 2);
  // The preselect and heading go through the file as whole numbers, so any fraction is truncated.
  int32_t preselect = static_cast<int32_t>(d.altitude_preselect);
  int32_t heading = static_cast<int32_t>(d.heading_select);
  io.integer("dfgs.ap_altitude_preselect", preselect, "100", 6);
  io.integer("dfgs.ap_heading_select", heading, "0", 6);
  io.code("dfgs.at_switch", d.autothrottle_switch, Code::Off, 6);
  // Values read are bounded: channel 0 or 1, preselect 0..50000 ft rounded down to a hundred
  // (12345 becomes 12300), heading 0..359.
  if (io.reading()) {
    if (d.channel < 0 || d.channel > 1) d.channel = 0;
    preselect = std::clamp(preselect, 0, 50000);
    d.altitude_preselect = preselect - preselect % 100;
    d.heading_select = std::clamp(heading, 0, 359);
  }
}

void fgcp_section(SectionIo& io, DfgsState& d) {
  io.code("backlight", d.fgcp_backlight, Code::Off);
  io.code("digital", d.fgcp_digital, Code::Off);
}

void init_dfgs(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  // Modes are seeded from what the simulator is doing now. The Mach window is on above 28000 ft,
  // ALT HOLD and HDG SEL only if those holds are on, and the autothrottle is SPD or MACH by
  // altitude when AUTO THROT is on.
  d.mach_window = in.altitude_ft >= MachAltitudeFt ? 1 : 0;
  t.autothrottle_disconnect_flag = 0;
  d.pitch_mode = in.altitude_hold ? PitchMode::AltHold : PitchMode::None;
  d.roll_mode = in.heading_hold ? RollMode::HdgSel : RollMode::None;
  d.altitude_arm = AltitudeArm::None;
  d.arm_state = ArmState::None;
  if (d.autothrottle_switch.code == Code::On)
    set_autothrottle_mode(t, in.altitude_ft < MachAltitudeFt ? AutothrottleMode::Speed : AutothrottleMode::Mach);
  else
    set_autothrottle_mode(t, AutothrottleMode::Off);
  d.approach_state = ApproachState::None;
  d.pms_coupled = 0;
  // The references, bounded to 0..450 kt and 0..0.9 Mach, also become the targets.
  d.ias_reference_copy = std::clamp(in.airspeed_ref, 0.0, 450.0);
  d.mach_reference_copy = std::clamp(in.mach_ref, 0.0, 0.9);
  d.ias_target = d.ias_reference_copy;
  d.mach_target = d.mach_reference_copy;
  d.heading_select = std::clamp(std::floor(in.heading_ref), 0.0, 359.0);
  d.toga = TogaLatch{};
  set_control(d.self_test, Code::Off);
  // Each momentary control is set Off, then given its delay.
  d.self_test.delay = SelfTestTicks;
  set_control(d.autoland_test, Code::Off);
  d.autoland_test.delay = AutolandTestTicks;
  set_control(d.pms_engage, Code::Off);
  d.pms_engage.delay = PmsEngageTicks;
  set_control(d.ap_disconnect, Code::Off);
  set_control(d.ap_disconnect_light, Code::Off);
  set_control(d.autoland_warning, Code::Off);
  set_control(d.ils_warning, Code::Off);
  set_control(d.altitude_alert, Code::Off);
  // The latches start from the present state. A load on the ground stamps no post-landing test,
  // and a load without power runs the self test when power returns.
  d.power_lost = in.power_state == 0 ? 1 : 0;
  d.airborne_seen = in.on_ground ? 0 : 1;
  d.landing_test_deadline = 0.0;
  d.knob_repeat_deadline = 0.0;
  d.wheel_last_tick = -1e9;
  d.speed_knob_time = in.clock_seconds;
  d.alert_warning_given = d.alert_callout_given = d.deviation_warning_given = 0;
}

// ---- Update -----------------------------------------------------------------------------

void update_dfgs(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  // The self tests and speed window run even when frozen. The mode logic runs on the 18-tick pulse
  // and the approach logic on the 6-tick pulse; the PMS coupling runs on every unfrozen frame.
  run_self_tests(d, in);
  switch_speed_window(d, in);
  if (in.sim_frozen) return;
  if (in.pulse_18) mode_logic(d, t, in);
  if (in.pulse_6) approach_logic(d, in);
  pms_coupling(d, t, in);
}

void update_dfgs_warnings(DfgsState& d, WarningQueue& q, const DfgsInputs& in) {
  if (in.sim_frozen || !in.pulse_6) return;
  // ap_disconnect is On while the autopilot is engaged. On the pass it drops, the code becomes
  // ApDisconnected and one warning is raised; the light then toggles each 6-tick pass until the
  // code changes.
  if (in.ap_master) {
    set_control(d.ap_disconnect, Code::On);
  } else if (d.ap_disconnect.code == Code::On) {
    set_control(d.ap_disconnect, ApDisconnected);
    raise_warning(q, Warning::ApDisconnect);
  }
  if (d.ap_disconnect.code == ApDisconnected)
    set_control(d.ap_disconnect_light, d.ap_disconnect_light.code == Code::On ? Code::Off : Code::On);
  else
    set_control(d.ap_disconnect_light, Code::Off);
  // The autoland light flashes through the ground test, then shows a
  // receiver disagreement during AUTOLAND until acknowledged.
  if (d.autoland_test.code == AutolandTestCode) {
    set_control(d.autoland_warning, d.autoland_warning.code == Code::On ? Code::Off : Code::On);
  } else if (d.approach_state == ApproachState::Autoland) {
    const bool disagree = !in.nav_receivers_match && !in.one_nav_ils;
    if (disagree && d.autoland_warning_acknowledged == 0) set_control(d.autoland_warning, Code::On);
  } else if (d.autoland_warning.code == Code::On && d.autoland_warning_acknowledged != 0) {
    set_control(d.autoland_warning, Code::Off);
  }
  // During an ILS approach the warning follows the two signals in both directions.
  if (d.approach_state == ApproachState::Ils) {
    const bool both = localiser(in) && status_bit(in, NavStatus::Glideslope);
    set_control(d.ils_warning, both ? Code::Off : Code::On);
  }
}

bool update_altitude_alert(DfgsState& d, WarningQueue& q, const DfgsInputs& in) {
  if (in.sim_frozen || !in.pulse_18) return false;
  // The result is true only on the pass that sets the callout latch.
  bool callout = false;
  if (d.altitude_arm == AltitudeArm::Armed || d.altitude_arm == AltitudeArm::Capturing) {
    const double dist = std::fabs(in.altitude_ft - d.altitude_preselect);
    // Near the preselect, 250..750 ft away lights the alert steadily with one warning, and
    // 900..1000 ft gives one callout; beyond 1000 ft both latches reset. Example: climbing to
    // 10000 ft, the callout comes between 9000 and 9100 ft and the light shows from 9250 to 9750
    // ft.
    if (dist > 250.0 && dist < 750.0) {
      set_control(d.altitude_alert, Code::On);
      if (d.alert_warning_given == 0) raise_warning(q, Warning::AltitudeAlert2);
      d.alert_warning_given = 1;
    } else {
      set_control(d.altitude_alert, Code::Off);
    }
    if (dist > 900.0 && dist < 1000.0 && d.alert_callout_given == 0) {
      d.alert_callout_given = 1;
      callout = true;
    }
    if (dist > 1000.0) d.alert_callout_given = d.alert_warning_given = 0;  // a new approach to it
    return callout;
  }
  // In ALT HOLD with a real reference (neither 0 nor ClimbAway), drifting more than 250 ft away
  // flashes the light and raises one deviation warning.
  const bool holding = d.pitch_mode == PitchMode::AltHold && coupled(in) && !in.on_ground && in.altitude_ref != 0.0 &&
                       in.altitude_ref != ClimbAway;
  if (holding && std::fabs(in.altitude_ft - in.altitude_ref) > 250.0) {
    set_control(d.altitude_alert, d.altitude_alert.code == Code::On ? Code::Off : Code::On);
    if (d.deviation_warning_given == 0) raise_warning(q, Warning::AltitudeAlert);
    d.deviation_warning_given = 1;
    return false;
  }
  // Otherwise the light is off and the deviation warning is cleared; the latches reset once no
  // longer holding.
  set_control(d.altitude_alert, Code::Off);
  clear_warning(q, Warning::AltitudeAlert);
  if (!holding) d.alert_warning_given = d.alert_callout_given = d.deviation_warning_given = 0;
  return false;
}

bool autoland_locked(const DfgsState& d) {
  // Uses the RollMode and PitchMode codes from Land to Rollout as one range in each set.
  return d.approach_state == ApproachState::Autoland && d.roll_mode >= RollMode::Land &&
         d.roll_mode <= RollMode::Rollout && d.pitch_mode >= PitchMode::Land && d.pitch_mode <= PitchMode::Rollout;
}
