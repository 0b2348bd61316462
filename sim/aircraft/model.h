// What the files of the aircraft model share: the token store's helpers, the
// host's units, and each system's step and publish functions. Only the files
// in sim/aircraft/ include it; everything else uses sim/aircraft.h.
//
// One file per system: tokens.cpp (the store, pins, names), engines_fuel.cpp,
// gear_brakes.cpp (hydraulic pressure, gear, brakes), surfaces.cpp (flaps,
// spoilers, trims), autopilot.cpp (autopilot and autothrottle holds),
// flight.cpp (motion over the earth, publishing the model's quantities),
// events.cpp (the key-event handler table), flight_file.cpp (reload from a
// .FLT) and model.cpp (start, step order, placing the aircraft).
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "aircraft.h"
#include "host/ids.h"

namespace aircraft_model {

// ---- Host units ----------------------------------------------------------------
constexpr double Pi = 3.14159265358979323846;
constexpr double MetresPerDegreeLatitude = 40007000.0 / 360.0;
constexpr double LongitudeUnitsPerTurn = 281474976710656.0;  // 2^48
constexpr double FpmPerVsUnit = 0.7692307692307692;          // token 65 x this = ft/min
constexpr double FeetPerMetre = 3.28084;
constexpr double KnotsPerMps = 1.943844;
constexpr double Lever = 16383.0;
constexpr double FlapsFullDown = 16384.0;  // the flap handle's last detent
constexpr double ReverseLever = 4096.0;
constexpr double BrakeFull = 32767.0;  // toe-brake pressure at full travel

// ---- The token store -----------------------------------------------------------
inline double& tok(Aircraft& a, int32_t id) { return a.tokens[static_cast<size_t>(id)]; }
inline double tok(const Aircraft& a, int32_t id) { return a.tokens[static_cast<size_t>(id)]; }
inline bool on(const Aircraft& a, int32_t id) { return tok(a, id) != 0.0; }
inline void flip(Aircraft& a, int32_t id) { tok(a, id) = on(a, id) ? 0.0 : 1.0; }

// ---- Small helpers of every system ---------------------------------------------
// Moves towards the target at a fixed rate per second.
inline double approach(double value, double target, double rate, double dt) {
  const double step = rate * dt;
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}
// First-order lag with time constant tau seconds.
inline double lag(double value, double target, double tau, double dt) {
  if (tau <= dt) return target;
  return value + (target - value) * (dt / tau);
}
inline double wrap360(double deg) {
  deg = std::fmod(deg, 360.0);
  return deg < 0.0 ? deg + 360.0 : deg;
}
// The altitude at the standard setting (1013.25 hPa): 27 ft per hPa of
// sea-level pressure below standard.
inline double pressure_altitude_ft(double altitude_ft, double sea_level_hpa) {
  return altitude_ft + (1013.25 - sea_level_hpa) * 27.0;
}
// Standard lapse rate from the sea-level temperature, down to the tropopause.
inline double outside_temperature(const Aircraft& a) {
  return std::max(-56.5, tok(a, Token::SeaLevelTemperature) - 1.98 * a.altitude_ft / 1000.0);
}

// ---- Engines and fuel (engines_fuel.cpp) ----------------------------------------
struct EngineTokens {
  int32_t throttle, combustion, fuel_flow, starter, valve, oil_quantity, own_tank;
};
constexpr EngineTokens EngineIds[2] = {
    {Token::Engine1Throttle, Token::Engine1Combustion, Token::Engine1FuelFlow, Token::Engine1Starter,
     Token::Engine1FuelLever, Token::Engine1OilQuantity, Token::FuelLeftMain},
    {Token::Engine2Throttle, Token::Engine2Combustion, Token::Engine2FuelFlow, Token::Engine2Starter,
     Token::Engine2FuelLever, Token::Engine2OilQuantity, Token::FuelRightMain},
};
void step_engine(Aircraft& a, int e, double dt);
void set_fuel_lever(Aircraft& a, int e, bool open);
void select_tank(Aircraft& a, int e, int32_t selector);
void publish_engines_fuel(Aircraft& a);

// ---- Hydraulics, gear and brakes (gear_brakes.cpp) ------------------------------
void step_gear(Aircraft& a, double dt);
void step_brakes(Aircraft& a);
double brake_deceleration(const Aircraft& a);  // knots per second
void publish_hydraulics(Aircraft& a);

// ---- Flaps, slats, spoilers and trims (surfaces.cpp) ----------------------------
constexpr double StabilizerMin = -0.047;  // radians, the trim indicator's ends
constexpr double StabilizerMax = 0.161;
void step_surfaces(Aircraft& a, double dt);
void step_flaps(Aircraft& a, int direction);  // one detent; +1 down, -1 up
void trim(Aircraft& a, int32_t id, double step, double lo, double hi);
double stabilizer_of(double elevator_trim);
void publish_surfaces(Aircraft& a);

// ---- Autopilot and autothrottle (autopilot.cpp) ---------------------------------
void step_autopilot_modes(Aircraft& a);            // captures: beam, glideslope
double heading_target(const Aircraft& a);          // true degrees, NaN when not steering
double rollout_heading(const Aircraft& a);         // on the ground, NaN when not steering
double vertical_speed_command(const Aircraft& a);  // ft/min the holds ask for
double vertical_speed_target(const Aircraft& a);   // ft/min the autopilot flies
double bank_target(const Aircraft& a);             // degrees the autopilot or flight director asks for
void step_autothrottle(Aircraft& a, double dt);

// ---- Motion over the earth (flight.cpp) -----------------------------------------
double drag_per_second(const Aircraft& a);    // knots per second
double thrust_per_second(const Aircraft& a);  // knots per second
void step_flight(Aircraft& a, double dt);
// ---- Flight instruments (instruments.cpp) ----------------------------------------
void init_instruments(Aircraft& a);
void step_instruments(Aircraft& a);

// Mirrors every quantity the model keeps into its token, then the pins.
void publish(Aircraft& a);

// ---- Radios (radios.cpp) --------------------------------------------------------
void radios_init(Aircraft& a);
bool radio_event(Aircraft& a, uint32_t id, uint32_t value);

// ---- The store (tokens.cpp) -----------------------------------------------------
// Where the model keeps a quantity itself, its own copy takes the value too.
void set_model_copy(Aircraft& a, int32_t id, double value);
void apply_pins(Aircraft& a);

}  // namespace aircraft_model
