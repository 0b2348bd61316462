/*
 * Raises or clears aural warning codes in the cockpit's warning queue, based on simulator tokens
 * and cockpit state, and handles the two test buttons. init_aural_warnings must run before
 * stall_overspeed_update, because that function compares the stabilizer angle with the reference
 * values init sets. takeoff_warning_update acts only on pulse_1s_b and keeps an arming flag
 * between calls. stall_overspeed_update works on pulse_1s_a and pulse_2s. A test press raises its
 * warning at once and starts a hold that stops the once-a-second check from clearing it.
 */
#include "sound/warnings.h"

#include <cmath>

#include "cockpit/cockpit.h"
#include "host/host.h"

// Above a dead zone below 5, each detent is a band 3276.8 token units wide. For example, 7000 lies
// in [6558.6, 9835.4) and gives detent 3. Values of 16389 and above fall back to 0.
int32_t flap_detent(double handle) {
  if (handle < 5) return 0;
  if (handle < 3281.8) return 1;
  if (handle < 6558.6) return 2;
  if (handle < 9835.4) return 3;
  if (handle < 13112.2) return 4;
  if (handle < 16389) return 5;
  return 0;
}

// Degrees are multiplied by 1.37931, then 0.5 is added and the sum is scaled by 1.1; for example,
// 0 radians gives 0.55 units.
double stabilizer_trim_units(double radians) { return (radians * DegreesPerRadian * 1.37931 + 0.5) * 1.1; }

void init_aural_warnings(Cockpit& c) {
  c.aural.takeoff_warning_armed = false;
  // Both start at the stabilizer's present angle, so a flight loaded in the
  // air does not announce its trim.
  c.aural.stab_angle_previous = token(Token::StabilizerAngle) * DegreesPerRadian;
  c.aural.stab_angle_announced = c.aural.stab_angle_previous;
  // -1 marks no test: a tick count of 0 or more is never at or below it.
  c.aural.overspeed_test_until = -1;
}

namespace {

// Raising a code already queued and clearing an absent one both do nothing, so this can run each
// second without side effects.
void raise_or_clear(WarningQueue& q, int32_t code, bool condition) {
  if (condition) {
    raise_warning(q, code);
  } else {
    clear_warning(q, code);
  }
}

// With the take-off flaps selector at 123 the handle may sit at 0 or 1; at
// 124, 125 and 126 it must be at detent 2, 3 and 4.
bool flaps_disagree(int32_t to_flaps, int32_t detent) {
  switch (to_flaps) {
    case 123:
      return detent != 0 && detent != 1;
    case 124:
      return detent != 2;
    case 125:
      return detent != 3;
    case 126:
      return detent != 4;
    default:
      return false;
  }
}

}  // namespace

void takeoff_warning_update(Cockpit& c) {
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_b]) return;
  AuralWarnings& a = c.aural;
  WarningQueue& q = c.warnings;
  const bool on_ground = token(Token::OnGround) != 0;
  const double airspeed = token(Token::IndicatedAirspeed);
  // The flag arms only on the ground below 10 kt and disarms once airborne. On the ground at 10 kt
  // or more it keeps its value, so a take-off roll stays armed.
  if (on_ground && airspeed < 10) a.takeoff_warning_armed = true;
  if (!on_ground) a.takeoff_warning_armed = false;

  const bool takeoff_thrust = token(Token::Engine1Throttle) > 10000 || token(Token::Engine2Throttle) > 10000;
  if (a.takeoff_warning_armed && airspeed < 80 && takeoff_thrust) {
    const double s = stabilizer_trim_units(token(Token::StabilizerAngle));
    const double target = c.sound_inputs.takeoff_trim_target;
    // The band is one unit each side of the target: with target 5, s of 5.8 is quiet and s of 6.2
    // raises the warning.
    raise_or_clear(q, Warning::ToStabilizer, s + 1 < target || s - 1 > target);
    const int32_t detent = flap_detent(token(Token::FlapsHandle));
    raise_or_clear(q, Warning::ToFlaps, flaps_disagree(c.sound_inputs.to_flaps, detent));
    // Detent 0 covers a handle below 5 and one at 16389 or above.
    raise_or_clear(q, Warning::ToSlats, detent == 0);
    raise_or_clear(q, Warning::ToSpoiler, c.sound_inputs.speed_brake_extended);
    raise_or_clear(q, Warning::ToBrakes, token(Token::ParkingBrake) != 0);
  } else {
    // Outside the window (disarmed, 80 kt or more, or no take-off thrust), all five are cleared,
    // so passing 80 kt silences any that are queued.
    clear_warning(q, Warning::ToStabilizer);
    clear_warning(q, Warning::ToFlaps);
    clear_warning(q, Warning::ToSlats);
    clear_warning(q, Warning::ToSpoiler);
    clear_warning(q, Warning::ToBrakes);
  }
}

void stall_overspeed_update(Cockpit& c) {
  if (c.frame.sim_frozen) return;
  AuralWarnings& a = c.aural;
  WarningQueue& q = c.warnings;
  const bool stalling = token(Token::StallWarning) != 0;
  const bool airborne = token(Token::OnGround) == 0;
  const double now = now_ticks();
  const bool stall_test = c.stall.stall_test.code == Code::On;
  // A test end more than 54 ticks ahead cannot come from a press, so it is cut to now.
  if (a.overspeed_test_until > now + WarningTestHold) a.overspeed_test_until = now;  // tick counter went back
  const bool overspeed_test = now <= a.overspeed_test_until;
  if (c.frame.pulse[pulse_1s_a]) {
    if (stalling) raise_warning(q, Warning::Stall);
    // While the stall test record reads On, the warning raised by its press is not cleared even
    // though nothing is stalling.
    if (!stalling && !stall_test) clear_warning(q, Warning::Stall);
  }
  if (c.frame.pulse[pulse_2s]) {
    const double angle = token(Token::StabilizerAngle) * DegreesPerRadian;
    // The angle change over one 2 s pulse, times 15, must exceed 31, so a move of more than about
    // 2.07 degrees per pulse raises the motion warning.
    if (std::fabs((angle - a.stab_angle_previous) * 15.0) > 31.0 && airborne && !stalling) {
      raise_warning(q, Warning::StabilizerMotion);
    }
    // The announced reference moves only when the angle leaves a band of 2 degrees around it, so
    // slow trim builds up until it crosses the band. It also moves on the ground or when stalling,
    // so those changes are not announced later.
    if (angle > a.stab_angle_announced + 2 || angle < a.stab_angle_announced - 2) {
      if (airborne && !stalling) raise_warning(q, Warning::StabilizerTrim);
      a.stab_angle_announced = angle;
    }
    a.stab_angle_previous = angle;
  }
  if (c.frame.pulse[pulse_1s_a]) {
    const double airspeed = token(Token::IndicatedAirspeed);
    // MaxOperatingSpeed is divided by 128 before it is compared with the indicated airspeed.
    const bool overspeed = airspeed > token(Token::MaxOperatingSpeed) / 128.0;
    if (overspeed) raise_warning(q, Warning::Overspeed);
    if (!overspeed && !overspeed_test) clear_warning(q, Warning::Overspeed);
    // Slat overspeed is raised above 280 kt with any flap handle value above 0.
    raise_or_clear(q, Warning::OverspeedSlats, airspeed > 280 && token(Token::FlapsHandle) > 0);
  }
}

void warning_test_stall_press(Cockpit& c) {
  raise_warning(c.warnings, Warning::Stall);
  momentary_press(c.stall.stall_test, Code::On);
}

void warning_test_overspeed_press(Cockpit& c) {
  raise_warning(c.warnings, Warning::Overspeed);
  // As long as now is at or before this tick, stall_overspeed_update will not clear the overspeed
  // warning.
  c.aural.overspeed_test_until = now_ticks() + WarningTestHold;
}
