// The thrust rating mode of the thrust rating computer and the autothrottle
// mode of the flight guidance. The flight guidance (TOGA, captures, the FGCP
// autothrottle controls), the ice protection (no rating while wing anti-ice runs
// without engine anti-ice) and the autothrottle laws all change these values.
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
constexpr int32_t Speed = 1;         // SPD: the simulator's airspeed hold
constexpr int32_t VmoLimit = 2;      // VMO
constexpr int32_t Mach = 3;          // MACH: the simulator's Mach hold
constexpr int32_t MmoLimit = 4;      // MMO
constexpr int32_t EprLimit = 5;      // EPR LIM: the module drives the throttles
constexpr int32_t AlphaFloor = 6;    // kept with 1, 3 and 12 for the alpha-speed floor
constexpr int32_t TakeoffClamp = 7;  // CLMP during the take-off roll
constexpr int32_t IasMachClamp = 8;  // CLMP after IAS MACH selection
constexpr int32_t Retard = 9;        // RETD during autoland
constexpr int32_t FlapLimit = 10;    // FLAP
constexpr int32_t PmsOff = 11;       // ATS OFF with the PMS coupled
constexpr int32_t Low = 12;          // LOW: throttles at idle
constexpr int32_t ThrottlesZero = 14;
}  // namespace AutothrottleMode

struct ThrustModes {
  int32_t thrust_rating_mode = ThrustRating::None;  // 0..6
  int32_t autothrottle_mode = AutothrottleMode::Off;
  int32_t previous_autothrottle_mode = AutothrottleMode::Off;  // the mode before the last change
  int32_t autothrottle_disconnect_flag = 0;  // set by a disconnect, cleared by the FMA's reset
};

// Every change of the autothrottle mode first keeps the mode it replaces.
inline void set_autothrottle_mode(ThrustModes& t, int32_t mode) {
  if (mode != t.autothrottle_mode) t.previous_autothrottle_mode = t.autothrottle_mode;
  t.autothrottle_mode = mode;
}

// Engine pressure ratio synthesised from N1 (percent), reduced with the
// indicated altitude above 11000 ft.
inline double engine_epr(double n1_percent, double indicated_altitude_ft) {
  double epr = n1_percent > 55.0 ? 1.0 + (n1_percent - 55.0) * 0.02064409578860446 : 1.0;
  if (indicated_altitude_ft > 11000.0) epr *= 1.0 - (indicated_altitude_ft - 11000.0) * 1.461538e-6;
  return epr;
}
