// The flight guidance control panel: what each switch, knob, wheel and mode
// button does at the press, and the text of its four windows. A mode button
// does nothing while nothing is coupled or during locked autoland, unless
// said otherwise below.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "guidance/autothrottle_disconnect.h"
#include "guidance/dfgs.h"
#include "guidance/dfgs_commands.h"
#include "host/host.h"
#include "host/ids.h"

// ---- Shared commands --------------------------------------------------------------------

void send_value(uint32_t event, double value) {
  // The value is rounded to a whole number and clamped to ±2e9 so the cast to int32_t cannot
  // overflow; a non-finite value sends 0. The signed result goes out as its 32-bit pattern, so
  // -99.6 becomes -100 sent as a two's-complement unsigned value.
  const double v = std::isfinite(value) ? std::clamp(std::round(value), -2.0e9, 2.0e9) : 0.0;
  send(event, static_cast<uint32_t>(static_cast<int32_t>(v)));
}

// The heading is floored rather than rounded (123.9 sets the bug to 123), and the bug is moved
// before the hold is turned on.
void heading_hold_here(DfgsState& d, const DfgsInputs& in) {
  send_value(Event::HeadingBugSet, std::floor(in.heading));
  send(Event::HeadingHoldOn);
  d.roll_mode = RollMode::HdgHold;
}

void alt_hold_here(DfgsState& d, const DfgsInputs& in) {
  send(Event::AltitudeHoldOn);
  send_value(Event::AltitudeRefSet, in.altitude_ft);
  d.pitch_mode = PitchMode::AltHold;
}

// Only a positive rate gets ClimbAway as the altitude reference; a rate of zero or below gets 0,
// so level flight is set up as a descent.
void vert_spd_here(DfgsState& d, const DfgsInputs& in) {
  d.pitch_mode = PitchMode::VertSpd;
  send_value(Event::VerticalSpeedRefSet, in.vs_fpm);
  send_value(Event::AltitudeRefSet, in.vs_fpm > 0 ? ClimbAway : 0.0);
}

// This does three things in order: it sets the autothrottle mode, switches the speed window to the
// same unit, and selects the matching simulator hold.
void select_speed_hold(DfgsState& d, ThrustModes& t, bool ias) {
  set_autothrottle_mode(t, ias ? AutothrottleMode::Speed : AutothrottleMode::Mach);
  d.mach_window = ias ? 0 : 1;
  send(ias ? Event::AirspeedHoldSelect : Event::MachHoldSelect);
}

namespace {

// The gate that most controls below share: something must be coupled, and locked autoland must not
// be active.
bool mode_buttons_work(const DfgsState& d, const DfgsInputs& in) { return coupled(in) && !autoland_locked(d); }

// Only an in-progress capture is abandoned; an Armed altitude arm survives the change of pitch
// mode.
void cancel_capture(DfgsState& d) {
  if (d.altitude_arm == AltitudeArm::Capturing) d.altitude_arm = AltitudeArm::None;
}

// The FD switches and the AP ON lever: with nothing on yet the basic modes
// are set with the toggle.
void engage(DfgsState& d, const DfgsInputs& in, uint32_t toggle) {
  // If either the flight director or the autopilot is already on, only the toggle is sent and the
  // modes are left as they are. Otherwise the first engagement sets HDG HOLD, then ALT HOLD when
  // airborne or VERT SPD at the current rate on the ground.
  if (in.flight_director || in.ap_master) {
    send(toggle);
    return;
  }
  send(toggle);
  heading_hold_here(d, in);
  if (!in.on_ground) {
    alt_hold_here(d, in);
    return;
  }
  // The engage event is sent only while the simulator's altitude hold is off, so a hold already on
  // is left untouched.
  if (!in.altitude_hold) send(Event::AltitudeHoldEngage);
  send_value(Event::VerticalSpeedRefSet, in.vs_fpm);
  send_value(Event::AltitudeRefSet, in.vs_fpm > 0 ? ClimbAway : 0.0);
  d.pitch_mode = PitchMode::VertSpd;
}

// A pitch mode the speed now flies by pitch gives way to VERT SPD when the
// autothrottle takes the speed.
void speed_leaves_pitch(DfgsState& d, const DfgsInputs& in) {
  // Only IAS and MACH pitch modes are affected; VERT SPD is taken at the current vertical speed.
  if (d.pitch_mode == PitchMode::Ias || d.pitch_mode == PitchMode::Mach) vert_spd_here(d, in);
}

// The HDG and ALT knobs step fast while clicks follow within the window; a
// deadline far ahead (the tick counter set back by a reload) counts as past.
bool knob_fast(DfgsState& d, const DfgsInputs& in) {
  // The deadline is never set more than 5 ticks ahead, so a larger gap means the counter went
  // back. For example, a deadline of 1000 at tick 10 is cleared, and the click steps slowly.
  if (d.knob_repeat_deadline > in.now_ticks + 5.0) d.knob_repeat_deadline = 0.0;
  return in.now_ticks < d.knob_repeat_deadline;
}

bool wheel_fast(DfgsState& d, const DfgsInputs& in) {
  if (d.wheel_last_tick > in.now_ticks) d.wheel_last_tick = -1e9;
  // A click within 3 ticks of the previous one is fast. Every call records the current tick, so a
  // run of quick clicks stays fast, and a counter that went backwards restarts the run as slow.
  const bool fast = in.now_ticks - d.wheel_last_tick <= 3.0;
  d.wheel_last_tick = in.now_ticks;
  return fast;
}

}  // namespace

// ---- Switches and knobs -----------------------------------------------------------------

void fd_switch(DfgsState& d, const DfgsInputs& in) { engage(d, in, Event::FlightDirectorToggle); }
void ap_lever(DfgsState& d, const DfgsInputs& in) { engage(d, in, Event::AutopilotToggle); }
// The channel flips between 0 and 1 at each press.
void channel_selector(DfgsState& d) { d.channel = d.channel == 0 ? 1 : 0; }

// The switch works as a cycle. When On it goes through autothrottle_disconnect; any code other
// than On or Off goes to Off; when Off it goes On, arms the autothrottle if needed, and picks IAS
// below 28000 ft or Mach at or above it.
void auto_throt_switch(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  if (d.autothrottle_switch.code == Code::On) {
    autothrottle_disconnect(d.autothrottle_switch, t, in.autothrottle_armed);
    return;
  }
  if (d.autothrottle_switch.code != Code::Off) {
    set_control(d.autothrottle_switch, Code::Off);
    return;
  }
  set_control(d.autothrottle_switch, Code::On);
  if (!in.autothrottle_armed) send(Event::AutothrottleArmToggle);
  select_speed_hold(d, t, in.altitude_ft < MachAltitudeFt);
  // This must come after the hold is selected: the autothrottle now owns the speed, so an IAS or
  // MACH pitch mode hands over to VERT SPD.
  speed_leaves_pitch(d, in);
}

namespace {
void speed_select(DfgsState& d, ThrustModes& t, const DfgsInputs& in, bool ias) {
  // SPD SEL and MACH SEL do nothing unless AUTO THROT is On. Choosing a speed by hand also ends
  // PMS coupling.
  if (d.autothrottle_switch.code != Code::On) return;
  if (!in.autothrottle_armed) send(Event::AutothrottleArmToggle);
  if (ias && !in.airspeed_hold) send(Event::AirspeedHoldOn);
  if (!ias && !in.mach_hold) send(Event::MachHoldOn);
  set_autothrottle_mode(t, ias ? AutothrottleMode::Speed : AutothrottleMode::Mach);
  d.mach_window = ias ? 0 : 1;
  speed_leaves_pitch(d, in);
  d.pms_coupled = 0;
}
}  // namespace

void spd_sel(DfgsState& d, ThrustModes& t, const DfgsInputs& in) { speed_select(d, t, in, true); }
void mach_sel(DfgsState& d, ThrustModes& t, const DfgsInputs& in) { speed_select(d, t, in, false); }

void epr_lim(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  // EPR LIM needs AUTO THROT On and a thrust rating selected. The simulator's autothrottle arm is
  // toggled off, if it was armed, before the mode becomes EprLimit.
  if (d.autothrottle_switch.code != Code::On || t.thrust_rating_mode == ThrustRating::None) return;
  if (in.autothrottle_armed) send(Event::AutothrottleArmToggle);
  set_autothrottle_mode(t, AutothrottleMode::EprLimit);
}

void speed_knob(DfgsState& d, ThrustModes& t, const DfgsInputs& in, int direction) {
  // The simulator reference steps in whatever unit the window shows. A VMO or MMO limit mode
  // returns to the matching Speed or Mach mode, and the knob time is stamped with the whole-second
  // clock.
  if (d.mach_window == 0)
    send(direction > 0 ? Event::AirspeedRefUp : Event::AirspeedRefDown);
  else
    send(direction > 0 ? Event::MachRefUp : Event::MachRefDown);
  if (t.autothrottle_mode == AutothrottleMode::VmoLimit) set_autothrottle_mode(t, AutothrottleMode::Speed);
  if (t.autothrottle_mode == AutothrottleMode::MmoLimit) set_autothrottle_mode(t, AutothrottleMode::Mach);
  d.speed_knob_time = in.clock_seconds;
}

void spd_mach_button(DfgsState& d, const DfgsInputs& in) {
  // Only the window unit flips here; the simulator hold and the autothrottle mode stay as they
  // were.
  d.mach_window = d.mach_window == 0 ? 1 : 0;
  d.speed_knob_time = in.clock_seconds;
}

void heading_knob_turn(DfgsState& d, const DfgsInputs& in, int direction) {
  const int step = knob_fast(d, in) ? 5 : 1;
  // The stored heading is clamped and truncated first, so 359.7 is treated as 359.
  const int heading = std::clamp(static_cast<int>(d.heading_select), 0, 359);
  // Adding 360 before the second modulo keeps C++'s negative remainder in range. For example, 2
  // turned left fast gives -3, which becomes 357, and 358 turned right fast gives 3.
  d.heading_select = ((heading + (direction > 0 ? step : -step)) % 360 + 360) % 360;
  // The fast window lasts 3 ticks after a right turn and 5 after a left turn.
  d.knob_repeat_deadline = in.now_ticks + (direction > 0 ? 3.0 : 5.0);
  // The heading bug follows the window only in HDG SEL; in other roll modes the selection waits
  // for a pull.
  if (d.roll_mode == RollMode::HdgSel) send_value(Event::HeadingBugSet, d.heading_select);
}

// The knob is always shown pushed, even when the mode gate blocks the hold.
void heading_knob_push(DfgsState& d, const DfgsInputs& in) {
  d.heading_knob = 2;
  if (mode_buttons_work(d, in)) heading_hold_here(d, in);
}

void heading_knob_pull(DfgsState& d, const DfgsInputs& in) {
  d.heading_knob = 3;
  if (!mode_buttons_work(d, in)) return;
  send_value(Event::HeadingBugSet, d.heading_select);
  send(Event::HeadingHoldOn);
  d.roll_mode = RollMode::HdgSel;
}

void altitude_knob_turn(DfgsState& d, const DfgsInputs& in, int direction) {
  const double step = knob_fast(d, in) ? 500.0 : 100.0;
  // Each step is 100 ft, or 500 ft when fast, clamped to 0..50000. For example, 49800 turned right
  // fast gives 50000.
  d.altitude_preselect = std::clamp(d.altitude_preselect + (direction > 0 ? step : -step), 0.0, 50000.0);
  d.knob_repeat_deadline = in.now_ticks + (direction > 0 ? 3.0 : 5.0);
}

// When nothing is coupled, an Armed arm is cleared but a capture is kept. When coupled, locked
// autoland clears the arm; otherwise a press toggles between None and Armed, and Capturing becomes
// None.
void altitude_knob_push(DfgsState& d, const DfgsInputs& in) {
  d.altitude_knob = 2;
  if (!coupled(in)) {
    if (d.altitude_arm == AltitudeArm::Armed) d.altitude_arm = AltitudeArm::None;
    return;
  }
  if (autoland_locked(d))
    d.altitude_arm = AltitudeArm::None;
  else
    d.altitude_arm = d.altitude_arm == AltitudeArm::None ? AltitudeArm::Armed : AltitudeArm::None;
}

void knob_release(DfgsState& d) {
  d.heading_knob = 1;
  d.altitude_knob = 1;
}

// Nose up lowers the speed targets. In IAS, 250 kt goes to 245 with a fast click; in MACH the
// steps are 0.01, or 0.05 when fast. Every click ends PMS coupling.
void pitch_wheel(DfgsState& d, const DfgsInputs& in, int direction) {
  if (!mode_buttons_work(d, in)) return;
  const bool up = direction > 0;  // ANU
  const bool fast = wheel_fast(d, in);
  d.pms_coupled = 0;
  switch (d.pitch_mode) {
    case PitchMode::VertSpd:
      cancel_capture(d);
      send(up ? Event::VerticalSpeedRefUp : Event::VerticalSpeedRefDown);
      break;
    case PitchMode::Ias:
      cancel_capture(d);
      d.ias_target = std::clamp(d.ias_target + (up ? -1.0 : 1.0) * (fast ? 5.0 : 1.0), 0.0, 999.0);
      break;
    case PitchMode::Mach:
      cancel_capture(d);
      d.mach_target = std::clamp(d.mach_target + (up ? -1.0 : 1.0) * (fast ? 0.05 : 0.01), 0.0, 3.2);
      break;
    case PitchMode::Turb:
      // Each wheel position is 600 ft/min, so the range is ±6000. A position of 3 moved up becomes
      // 4 and sends 2400.
      d.vs_wheel = std::clamp(d.vs_wheel + (up ? 1 : -1), -10, 10);
      send_value(Event::VerticalSpeedRefSet, d.vs_wheel * 600.0);
      break;
    default:
      // From any other pitch mode, the first click enters VERT SPD at ±100 ft/min, then sends one
      // step in the same direction.
      d.pitch_mode = PitchMode::VertSpd;
      send_value(Event::AltitudeRefSet, up ? ClimbAway : 0.0);
      send_value(Event::VerticalSpeedRefSet, up ? 100.0 : -100.0);
      send(up ? Event::VerticalSpeedRefUp : Event::VerticalSpeedRefDown);
      break;
  }
}

// ---- Mode buttons -----------------------------------------------------------------------

void vert_spd_button(DfgsState& d, const DfgsInputs& in) {
  if (!mode_buttons_work(d, in)) return;
  // A second press drops to no pitch mode without sending any simulator event.
  if (d.pitch_mode == PitchMode::VertSpd) {
    d.pitch_mode = PitchMode::None;
    return;
  }
  cancel_capture(d);
  vert_spd_here(d, in);
  d.pms_coupled = 0;
}

void ias_mach_button(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  if (!mode_buttons_work(d, in)) return;
  d.pms_coupled = 0;
  // Switching between IAS and MACH only retakes the target from the current speed. Entering either
  // from another mode also releases the simulator's holds and keeps the current vertical speed.
  if (d.pitch_mode == PitchMode::Ias) {
    d.pitch_mode = PitchMode::Mach;
    d.mach_target = in.mach;
    return;
  }
  if (d.pitch_mode == PitchMode::Mach) {
    d.pitch_mode = PitchMode::Ias;
    d.ias_target = in.airspeed_kt;
    return;
  }
  if (in.altitude_ft < MachAltitudeFt) {
    d.pitch_mode = PitchMode::Ias;
    d.ias_target = in.airspeed_kt;
  } else {
    d.pitch_mode = PitchMode::Mach;
    d.mach_target = in.mach;
  }
  send(Event::AirspeedHoldRelease);
  send(Event::AltitudeHoldRelease);
  send(Event::VerticalSpeedHoldRelease);
  send_value(Event::VerticalSpeedRefSet, in.vs_fpm);
  d.commanded_vs = in.vs_fpm;
  // When the autothrottle was flying Speed or Mach, it is disarmed and put in IasMachClamp,
  // because pitch now flies the speed.
  if (in.autothrottle_armed &&
      (t.autothrottle_mode == AutothrottleMode::Speed || t.autothrottle_mode == AutothrottleMode::Mach)) {
    send(Event::AutothrottleArmToggle);
    set_autothrottle_mode(t, AutothrottleMode::IasMachClamp);
  }
}

void alt_hold_button(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  if (!mode_buttons_work(d, in)) return;
  alt_hold_here(d, in);
  // Only an armed autothrottle is changed; it takes Speed below 28000 ft and Mach at or above it.
  // Any altitude arm and PMS coupling end.
  if (in.autothrottle_armed) {
    if (in.altitude_ft < MachAltitudeFt) {
      set_autothrottle_mode(t, AutothrottleMode::Speed);
      if (!in.airspeed_hold) send(Event::AirspeedHoldOn);
    } else {
      set_autothrottle_mode(t, AutothrottleMode::Mach);
      if (!in.mach_hold) send(Event::MachHoldOn);
    }
  }
  d.altitude_arm = AltitudeArm::None;
  d.pms_coupled = 0;
}

void turb_button(DfgsState& d, ThrustModes& t, const DfgsInputs& in) {
  if (!mode_buttons_work(d, in)) return;
  d.roll_mode = RollMode::Turb;
  d.pitch_mode = PitchMode::Turb;
  send(Event::AttitudeHoldOn);
  if (!in.altitude_hold) send(Event::AltitudeHoldEngage);
  send_value(Event::AltitudeRefSet, in.vs_fpm > 0 ? ClimbAway : 0.0);
  // The wheel position truncates toward zero: 1500 ft/min gives 2 (1200 ft/min) and -1500 gives
  // -2. The altitude reference uses the sign before truncation.
  const double wheel = std::isfinite(in.vs_fpm) ? std::trunc(in.vs_fpm / 600.0) : 0.0;
  d.vs_wheel = static_cast<int32_t>(std::clamp(wheel, -10.0, 10.0));
  send_value(Event::VerticalSpeedRefSet, d.vs_wheel * 600.0);
  // TURB takes the autothrottle off whenever the switch is On or any autothrottle mode is set.
  if (d.autothrottle_switch.code == Code::On || t.autothrottle_mode != AutothrottleMode::Off)
    autothrottle_disconnect(d.autothrottle_switch, t, in.autothrottle_armed);
  d.altitude_arm = AltitudeArm::None;
  d.arm_state = ArmState::None;
  d.pms_coupled = 0;
}

void nav_button(DfgsState& d, const DfgsInputs& in) {
  if (!mode_buttons_work(d, in)) return;
  // A second press in NAV turns off the heading hold and leaves no roll mode.
  if (d.roll_mode == RollMode::NavCapture || d.roll_mode == RollMode::NavTrack) {
    send(Event::HeadingHoldOff);
    d.roll_mode = RollMode::None;
    return;
  }
  send(Event::HeadingHoldOn);
  d.roll_mode = RollMode::NavCapture;
}

void vor_loc_button(DfgsState& d, const DfgsInputs& in) {
  if (!mode_buttons_work(d, in)) return;
  // The first press only turns on the simulator's nav hold. A later press turns it off and clears
  // the arm state.
  if (!in.nav_hold) {
    send(Event::NavHoldOn);
    return;
  }
  send(Event::NavHoldOff);
  d.arm_state = ArmState::None;
}

void back_crs_button(const DfgsState& d, const DfgsInputs& in) {
  if (mode_buttons_work(d, in)) send(Event::BackCourseToggle);
}

namespace {
// Leaving an approach: the approach modes hand over to HDG HOLD and VERT SPD.
void leave_approach(DfgsState& d, const DfgsInputs& in, int32_t last_roll, int32_t last_pitch) {
  // The roll handover covers LOC capture through last_roll but skips the VOR modes. For ILS that
  // is LOC CAPTURE and LOC TRACK; for autoland it also covers LAND, ALIGN and ROLLOUT. Pitch
  // covers glideslope capture through last_pitch.
  send(Event::ApproachHoldOff);
  d.approach_state = ApproachState::None;
  d.arm_state = ArmState::None;
  if (d.roll_mode >= RollMode::LocCapture && d.roll_mode <= last_roll &&
      (d.roll_mode <= RollMode::LocTrack || d.roll_mode >= RollMode::Land))
    heading_hold_here(d, in);
  if (d.pitch_mode >= PitchMode::GlideslopeCapture && d.pitch_mode <= last_pitch) vert_spd_here(d, in);
}
}  // namespace

void ils_button(DfgsState& d, const DfgsInputs& in) {
  if (!mode_buttons_work(d, in)) return;
  if (d.approach_state == ApproachState::Ils) {
    leave_approach(d, in, RollMode::LocTrack, PitchMode::GlideslopeTrack);
    return;
  }
  send(Event::ApproachHoldOn);
  d.approach_state = ApproachState::Ils;
  // Arming ILS clears any earlier ILS warning.
  set_control(d.ils_warning, Code::Off);
}

void auto_land_button(DfgsState& d, const DfgsInputs& in) {
  // The cancel path has no coupling or lock check, so a press always leaves autoland or stops the
  // ground test.
  if (d.approach_state == ApproachState::Autoland || d.autoland_test.code == AutolandTestCode) {
    set_control(d.autoland_test, Code::Off);
    if (d.approach_state == ApproachState::Autoland) leave_approach(d, in, RollMode::Rollout, PitchMode::Rollout);
    d.approach_state = ApproachState::None;
    d.arm_state = ArmState::None;
    return;
  }
  // On the ground the button starts the AUTO LAND test instead of arming.
  if (in.on_ground) {
    set_control(d.autoland_test, AutolandTestCode);
    return;
  }
  // Airborne arming needs coupling, and either matching NAV receivers or one_nav_ils.
  if (!coupled(in) || !(in.nav_receivers_match || in.one_nav_ils)) return;
  send(Event::ApproachHoldOn);
  d.approach_state = ApproachState::Autoland;
  d.autoland_warning_acknowledged = 0;
  set_control(d.autoland_warning, Code::Off);
}

// The PMS couples only when a performance management computer is there to
// steer; without one PERF stays dark rather than claim a guidance that
// nothing gives.
void perf_button(DfgsState& d, const DfgsInputs& in) {
  // Nothing here clears PMS coupling; a second press leaves it set.
  if (mode_buttons_work(d, in) && in.pms_guidance) d.pms_coupled = 1;
}

// The press only sets the request; the other latch fields are left as they are.
void toga_button(DfgsState& d) { d.toga.button_request = 1; }

// ---- Windows ----------------------------------------------------------------------------

namespace {
// Digit k (0 = units) of a value taken whole; out-of-range values still give
// digits, negative or non-finite ones 0.
int digit(double value, int k) {
  // The small epsilon pushes values just below a whole number up before flooring, so 250.9999995
  // reads as 251. Only five digits are kept: 123456 reads as 23456.
  double v = std::isfinite(value) ? std::floor(std::max(0.0, value) + 1e-6) : 0.0;
  v = std::fmod(v, 100000.0);
  auto n = static_cast<long>(v);
  // The digit is found by whole division: for 12345 and k = 2, n becomes 123 and the digit is 3.
  for (int i = 0; i < k; ++i) n /= 10;
  return static_cast<int>(n % 10);
}

template <std::size_t N>
void fill(char (&line)[N], char c) {
  std::fill(line, line + N - 1, c);
  line[N - 1] = '\0';
}

template <std::size_t N>
void digits(char (&line)[N], double value, std::size_t from = 0) {
  // The digits are right-aligned and zero-filled, starting after the first `from` characters. For
  // example, heading 5 shows "005" and altitude 10000 shows "10000".
  const std::size_t count = N - 1 - from;
  for (std::size_t i = 0; i < count; ++i)
    line[from + i] = static_cast<char>('0' + digit(value, static_cast<int>(count - 1 - i)));
  line[N - 1] = '\0';
}
}  // namespace

FgcpWindows fgcp_windows(const DfgsState& d, const DfgsInputs& in) {
  FgcpWindows w{};
  // Self-test code 1 blanks the windows just as losing power or having "digital" off does.
  const bool shown = in.instrument_power && d.fgcp_digital.code == Code::On && d.self_test.code != 1;
  // The lights test shows eights only when the windows would be shown; an unpowered panel stays
  // blank.
  if (!shown || in.lamp_test) {
    const char c = shown ? '8' : ' ';
    fill(w.speed, c);
    fill(w.heading, c);
    fill(w.altitude, c);
    fill(w.vs, c);
    return w;
  }
  if (d.mach_window != 0) {
    // Mach is shown in hundredths followed by a 0, so 0.78 gives 78 and the window reads "780".
    const double hundredths = std::isfinite(in.mach_ref) ? std::round(in.mach_ref * 100.0) : 0.0;
    w.speed[0] = static_cast<char>('0' + digit(hundredths, 1));
    w.speed[1] = static_cast<char>('0' + digit(hundredths, 0));
    w.speed[2] = '0';
    w.speed[3] = '\0';
  } else {
    digits(w.speed, std::isfinite(in.airspeed_ref) ? std::round(in.airspeed_ref) : 0.0);
  }
  digits(w.heading, d.heading_select);
  digits(w.altitude, d.altitude_preselect);
  // The vertical-speed window: the reference in VERT SPD and TURB (the actual
  // rate while capturing), the actual rate otherwise; blank in MACH.
  if (d.pitch_mode == PitchMode::Mach) {
    fill(w.vs, ' ');
    return w;
  }
  // Capturing shows the actual rate even in VERT SPD or TURB.
  const bool reference = (d.pitch_mode == PitchMode::VertSpd || d.pitch_mode == PitchMode::Turb) &&
                         d.altitude_arm != AltitudeArm::Capturing;
  const double vs = reference ? in.vs_ref : in.vs_fpm;
  const double shown_vs = std::isfinite(vs) ? vs : 0.0;
  // The magnitude is capped at 9900, so 12000 ft/min shows "9900" after its arrow.
  const double magnitude = std::min(std::round(std::fabs(shown_vs)), 9900.0);
  char arrow = shown_vs > 0 ? '^' : (shown_vs < 0 ? 'v' : ' ');
  // In ALT HOLD, small drift gets no arrow: -80 ft/min shows " 0080".
  if (d.pitch_mode == PitchMode::AltHold && std::fabs(shown_vs) <= 100.0) arrow = ' ';
  w.vs[0] = arrow;
  digits(w.vs, magnitude, 1);
  return w;
}
