// Hydraulics, landing gear and brakes: the engine-driven pump pressure, the
// gear legs following their handle, the toe brakes, the parking brake and
// the autobrake.
#include "model.h"

namespace aircraft_model {

namespace {
constexpr double HydraulicFull = 6400000.0;  // engine-driven pump pressure, 1/4096 psi
constexpr double PumpFullN2 = 58.0;          // percent N2 at which a pump gives full pressure
constexpr double GearTravelSeconds = 7.0;    // up to down or back
constexpr double GearUnlockSeconds = 1.0;    // handle moved to legs moving
}  // namespace

// The legs leave their locks a second after the handle moves (the doors
// open first), then travel to exactly 0 (up) or 16383 (down).
void step_gear(Aircraft& a, double dt) {
  const double gear = tok(a, Token::GearHandle);
  if (gear != a.gear_handle_seen) {
    a.gear_handle_seen = gear;
    a.gear_unlock_s = GearUnlockSeconds;
  }
  if (a.gear_unlock_s > 0.0) {
    a.gear_unlock_s = std::max(0.0, a.gear_unlock_s - dt);
    return;
  }
  for (int32_t leg : {Token::GearNose, Token::GearLeft, Token::GearRight}) {
    tok(a, leg) = approach(tok(a, leg), gear, Lever / GearTravelSeconds, dt);
  }
}

// Wheel-brake deceleration in knots per second: the parking brake and a
// script's token 322 hold the wheels (6 kt/s), the toe brakes and the
// autobrake decelerate by their pressure, about 0.2 g at full pressure.
double brake_deceleration(const Aircraft& a) {
  if (on(a, Token::ParkingBrake) || a.crew_brakes) return 6.0;
  const double pressure = std::max(tok(a, Token::BrakeLeft), tok(a, Token::BrakeRight));
  return 4.0 * std::clamp(pressure / BrakeFull, 0.0, 1.0);
}

// The autobrake: settings 2..5 brake after touchdown with the throttles
// closed, 0 (rejected take-off) brakes when the throttles close above 70 kt
// on the ground; advancing a throttle or stopping ends it.
void step_brakes(Aircraft& a) {
  const bool ground = on(a, Token::OnGround);
  const int setting = static_cast<int>(tok(a, Token::AutobrakeSetting));
  const bool closed = tok(a, Token::Engine1Throttle) < 2000.0 && tok(a, Token::Engine2Throttle) < 2000.0;
  const bool advanced = tok(a, Token::Engine1Throttle) > 10000.0 || tok(a, Token::Engine2Throttle) > 10000.0;
  if (ground && !a.was_on_ground && setting >= 2) a.autobraking = true;
  if (ground && setting == 0 && closed && a.ias_kt > 70.0) a.autobraking = true;
  if (!ground || setting == 1 || advanced || a.ias_kt < 1.0) a.autobraking = false;
  a.was_on_ground = ground;
  double automatic = 0.0;
  if (a.autobraking) automatic = setting == 0 ? BrakeFull : BrakeFull * (setting - 1) / 4.0;
  tok(a, Token::BrakeLeft) = std::max(a.pedal_brake[0], automatic);
  tok(a, Token::BrakeRight) = std::max(a.pedal_brake[1], automatic);
  const bool braking = a.crew_brakes || tok(a, Token::BrakeLeft) > 0.0 || tok(a, Token::BrakeRight) > 0.0;
  tok(a, Token::BrakeApplication) = braking ? 1.0 : 0.0;
}

// Each engine-driven pump's pressure follows its engine's N2.
void publish_hydraulics(Aircraft& a) {
  tok(a, Token::Engine1HydraulicPressure) = HydraulicFull * std::clamp(a.engine[0].n2_pct / PumpFullN2, 0.0, 1.0);
  tok(a, Token::Engine2HydraulicPressure) = HydraulicFull * std::clamp(a.engine[1].n2_pct / PumpFullN2, 0.0, 1.0);
}

}  // namespace aircraft_model
