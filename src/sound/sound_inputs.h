// What the sound units read from cockpit units that own it: the take-off trim
// computer and the speed brake (take-off configuration warning), the decision
// height and its alert (minimums tone), the first two airspeed bugs (take-off
// callouts). The owning units write these fields; until they do, the defaults
// below stand: no decision height, the bugs at their "AIRSPEED" defaults, and
// the take-off trim target of "to_flaps" 123 at "mac" 0.
#pragma once

#include <cstdint>

struct SoundInputs {
  double takeoff_trim_target = (35.0 - 0.0) * 0.2142857 + 0.9;  // trim units 0..9.9
  int32_t to_flaps = 123;                                       // "LONGITUDE TRIM" "to_flaps": 123..126
  bool speed_brake_extended = false;                            // the speed brake's extended flag
  double decision_height = -1;                                  // feet; -1 when not set
  bool dh_alert_armed = false;                                  // decision-height alert armed
  double airspeed_bug[2] = {96.0, 184.0};                       // bugs 1 and 2, knots
};

// Unit conversions of the simulator quantities the sound units read.
constexpr double FeetPerMetre = 3.28084;
constexpr double DegreesPerRadian = 57.29577951308232;
constexpr double vertical_speed_fpm(double token_value) { return token_value * 0.76923; }
