// The thrust rating mode of the thrust rating computer and the autothrottle
// mode of the flight guidance, as far as the cockpit's other units set them
// today: the ice protection drops the rating to none while wing anti-ice runs
// without engine anti-ice, and turns an autothrottle take-off clamp into EPR
// limit. The thrust rating computer and the autothrottle own these values.
#pragma once

#include <cstdint>

namespace ThrustRating {
constexpr int32_t None = 0;
constexpr int32_t Takeoff = 1;
constexpr int32_t TakeoffFlex = 2;
constexpr int32_t GoAround = 3;
constexpr int32_t MaxContinuous = 4;
constexpr int32_t Climb = 5;
constexpr int32_t Cruise = 6;
}  // namespace ThrustRating

namespace AutothrottleMode {
constexpr int32_t Off = 0;
constexpr int32_t EprLimit = 5;      // EPR LIM
constexpr int32_t TakeoffClamp = 7;  // CLMP during the take-off roll
}  // namespace AutothrottleMode

struct ThrustModes {
  int32_t thrust_rating_mode = ThrustRating::None;  // 0..6
  int32_t autothrottle_mode = AutothrottleMode::Off;
  int32_t previous_autothrottle_mode = AutothrottleMode::Off;  // the mode before the last change
};

// Every change of the autothrottle mode first keeps the mode it replaces.
inline void set_autothrottle_mode(ThrustModes& t, int32_t mode) {
  if (mode != t.autothrottle_mode) t.previous_autothrottle_mode = t.autothrottle_mode;
  t.autothrottle_mode = mode;
}
