// Motion over the earth: speed from thrust, drag and brakes, climb and
// descent, take-off and touchdown, steering, pushback and the wind; and the
// quantities the model keeps itself, mirrored into their tokens.
#include "model.h"

namespace aircraft_model {

namespace {
constexpr double PushbackKnots = 3.0;
constexpr double RollRateDegPerS = 3.0;
constexpr double RotateKnots = 140.0;           // lift-off speed when the aircraft is pulled up
constexpr double HandsOffLiftOffKnots = 160.0;  // the trimmed aircraft flies off by itself

// Pulled up for rotation: the elevator pulled (a script pins it), the
// takeoff/go-around flag on, or the autopilot or flight director asking for
// a climb (the crew follows the command bars at rotation).
bool pulled_up(const Aircraft& a) {
  if (tok(a, Token::ElevatorDeflection) < -0.05) return true;
  if (on(a, Token::AutopilotTakeoffGoAround)) return true;
  const bool coupled = on(a, Token::AutopilotMaster) || on(a, Token::FlightDirector);
  return coupled && on(a, Token::AutopilotVerticalSpeedHold) && tok(a, Token::AutopilotVerticalSpeedRef) > 0.0;
}
}  // namespace

double drag_per_second(const Aircraft& a) {
  const double gear = tok(a, Token::GearNose) / Lever;
  const double flaps = tok(a, Token::FlapsLeft) / Lever;
  const double spoilers = tok(a, Token::SpoilerLeftPosition) / Lever;
  const double v = a.ias_kt / 330.0;
  return v * v * 3.3 * (1.0 + 0.4 * gear + 0.8 * flaps + 0.6 * spoilers);
}

double thrust_per_second(const Aircraft& a) {
  double t = 0.0;
  for (int e = 0; e < 2; ++e) {
    const double n = a.engine[e].n1_pct / 100.0;
    t += 2.0 * n * n * (a.engine[e].reverser > 0.5 ? -0.6 : 1.0);
  }
  return t;
}

void step_flight(Aircraft& a, double dt) {
  bool ground = on(a, Token::OnGround);
  const double elevation = tok(a, Token::GroundAltitude);
  const double brakes = brake_deceleration(a);
  double accel = thrust_per_second(a) - drag_per_second(a);
  if (ground) {
    if (a.ias_kt > 0.0 || accel > 0.0) accel -= 0.3 + brakes;
    if (on(a, Token::ParkingBrake) && thrust_per_second(a) < 2.0 && a.ias_kt < 1.0) accel = std::min(accel, 0.0);
    a.ias_kt = std::max(0.0, a.ias_kt + accel * dt);
    a.vs_fpm = 0.0;
    // Nose-wheel steering turns the aircraft in proportion to its speed.
    const double turn = a.tiller / Lever * 20.0 * std::min(1.0, a.ias_kt / 10.0);
    a.heading_deg = wrap360(a.heading_deg + turn * dt);
    // Rolling out on the localiser, the autopilot steers with the rudder.
    const double rollout = rollout_heading(a);
    if (!std::isnan(rollout) && a.ias_kt > 5.0) {
      double diff = wrap360(rollout - a.heading_deg);
      if (diff > 180.0) diff -= 360.0;
      a.heading_deg = wrap360(a.heading_deg + std::clamp(diff, -RollRateDegPerS * dt, RollRateDegPerS * dt));
    }
    a.bank_deg = 0.0;
    if (a.ias_kt >= (pulled_up(a) ? RotateKnots : HandsOffLiftOffKnots)) {  // rotation and lift-off
      ground = false;
      a.vs_fpm = 1800.0;
    }
  } else {
    accel -= a.vs_fpm / 1000.0 * 0.8;  // climbing costs speed, descending gains it
    a.ias_kt = std::max(0.0, a.ias_kt + accel * dt);
    a.vs_fpm = approach(a.vs_fpm, vertical_speed_target(a), 600.0, dt);
    const double stall = 125.0 - 25.0 * tok(a, Token::FlapsLeft) / Lever;
    if (a.ias_kt < stall - 10.0) a.vs_fpm = approach(a.vs_fpm, -3000.0, 800.0, dt);
    // The autopilot rolls into its bank at 3 degrees a second; the bank
    // turns the aircraft at the rate of a coordinated turn.
    a.bank_deg = approach(a.bank_deg, on(a, Token::AutopilotMaster) ? bank_target(a) : 0.0, RollRateDegPerS, dt);
    const double tas_kt = std::max(100.0, a.ias_kt * (1.0 + a.altitude_ft / 1000.0 * 0.02));
    const double turn_rate = 1091.0 * std::tan(a.bank_deg * Pi / 180.0) / tas_kt;
    a.heading_deg = wrap360(a.heading_deg + turn_rate * dt);
  }
  a.altitude_ft += a.vs_fpm / 60.0 * dt;
  if (a.altitude_ft <= elevation) {
    a.altitude_ft = elevation;
    if (!ground && a.vs_fpm <= 0.0) {
      ground = true;
      a.vs_fpm = 0.0;
    }
  }
  tok(a, Token::OnGround) = ground ? 1.0 : 0.0;

  // Over the earth: true airspeed along the heading, plus the wind aloft.
  const double tas = a.ias_kt * (1.0 + a.altitude_ft / 1000.0 * 0.02);
  const double h = a.heading_deg * Pi / 180.0;
  double north = tas * std::cos(h);
  double east = tas * std::sin(h);
  // The tug pushes the aircraft back at walking pace once the brakes are off.
  if (on(a, Token::PushbackActive) && ground && !on(a, Token::ParkingBrake) && a.ias_kt < 1.0) {
    north = -PushbackKnots * std::cos(h);
    east = -PushbackKnots * std::sin(h);
    const double turn = a.tiller / Lever * 3.0;
    a.heading_deg = wrap360(a.heading_deg - turn * dt);
  }
  if (!ground) tok(a, Token::PushbackActive) = 0.0;
  if (!ground) {
    const double from = tok(a, Token::WindDirection) * Pi / 180.0;
    north -= tok(a, Token::WindSpeed) * std::cos(from);
    east -= tok(a, Token::WindSpeed) * std::sin(from);
  }
  a.lat_deg += north * dt / 3600.0 / 60.0;
  const double coslat = std::max(0.01, std::cos(a.lat_deg * Pi / 180.0));
  a.lon_deg += east * dt / 3600.0 / 60.0 / coslat;
  if (a.lon_deg > 180.0) a.lon_deg -= 360.0;
  if (a.lon_deg < -180.0) a.lon_deg += 360.0;
  a.lat_deg = std::clamp(a.lat_deg, -89.9, 89.9);
  tok(a, Token::GroundSpeed) = std::hypot(north, east) / KnotsPerMps;
  double track = std::atan2(east, north);
  if (track < 0.0) track += 2.0 * Pi;
  tok(a, Token::GroundTrack) = track;
}

void publish(Aircraft& a) {
  const bool ground = on(a, Token::OnGround);
  tok(a, Token::IndicatedAltitude) = a.altitude_ft;
  tok(a, Token::PlaneAltitude) = a.altitude_ft;
  tok(a, Token::PressureAltitude) = pressure_altitude_ft(a.altitude_ft, tok(a, Token::SeaLevelPressure)) / FeetPerMetre;
  tok(a, Token::IndicatedAirspeed) = a.ias_kt;
  tok(a, Token::VerticalSpeed) = a.vs_fpm / FpmPerVsUnit;
  tok(a, Token::TrueHeading) = wrap360(a.heading_deg);
  tok(a, Token::MagneticHeading) = wrap360(a.heading_deg - a.magvar_deg);
  tok(a, Token::MagneticVariation) = a.magvar_deg;
  tok(a, Token::LatitudeMeridian) = a.lat_deg * MetresPerDegreeLatitude;
  tok(a, Token::LongitudeTurns) = a.lon_deg / 360.0 * LongitudeUnitsPerTurn;
  tok(a, Token::RadioHeight) = std::max(0.0, a.altitude_ft - tok(a, Token::GroundAltitude)) / FeetPerMetre;
  const double oat = outside_temperature(a);
  tok(a, Token::AmbientTemperature) = oat / 256.0;  // x 256 gives degrees C
  const double tas = a.ias_kt * (1.0 + a.altitude_ft / 1000.0 * 0.02);
  const double sound_kt = 661.47 * std::sqrt((oat + 273.15) / 288.15);
  tok(a, Token::Mach) = tas / sound_kt * 20480.0;
  const double flaps = tok(a, Token::FlapsLeft) / Lever;
  tok(a, Token::StallWarning) = (!ground && a.ias_kt < 125.0 - 25.0 * flaps) ? 1.0 : 0.0;
  publish_surfaces(a);
  publish_engines_fuel(a);
  publish_hydraulics(a);
  apply_pins(a);
}

}  // namespace aircraft_model
