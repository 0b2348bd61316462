/*
 * A two-engine airliner model that keeps every quantity in a token array indexed by host token id,
 * beside its own copies of position, speed, altitude, heading and engine state. aircraft_step
 * advances, in order, the engines, the gear and flight-control surfaces, the autothrottle, the
 * brakes and the movement; publish then mirrors the model's copies into their tokens, derives the
 * dependent tokens and reapplies pinned ones. Key events run through a table of handlers. A token
 * set or pinned from outside also writes the model's own copy through set_model_copy, so the next
 * step starts from that value. Tokens and events can be looked up by name or number, and a saved
 * flight's text can restore fuel, position and engines.
 */
#include "aircraft.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "folder.h"
#include "host/ids.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
// The meridian's length in metres over 360, about 111131 m per degree: the scale of the latitude
// token.
constexpr double MetresPerDegreeLatitude = 40007000.0 / 360.0;
// The longitude token counts a whole turn of the globe as this, so 90 degrees east reads 2^46.
constexpr double LongitudeUnitsPerTurn = 281474976710656.0;  // 2^48
constexpr double FpmPerVsUnit = 0.7692307692307692;          // token 65 x this = ft/min
constexpr double FeetPerMetre = 3.28084;
constexpr double KnotsPerMps = 1.943844;
// Magnetic heading is true heading minus this: true 092 reads 090 magnetic, and set_model_copy
// adds it back.
constexpr double MagneticVariation = 2.0;  // degrees east
// Full travel of the lever tokens (gear, flaps, spoilers, throttles, fuel levers) and the end of
// the elevator trim scale.
constexpr double Lever = 16383.0;
// Throttle values from -4096 up to 0 are reverse; full reverse gives 0.8 of full power in
// engine_power.
constexpr double ReverseLever = 4096.0;
// ---- flight controls and lights: constants ----
// Flap handle detents: UP/RET, 0/EXT (slats out), 11, 15, 28, 40.
constexpr double FlapDetents[] = {0.0, 3277.0, 6554.0, 9830.0, 13107.0, 16383.0};
// Must match the entries of FlapDetents; step_flaps clamps its index to 0..FlapDetentCount-1 with
// it.
constexpr int FlapDetentCount = 6;
// Spoiler surfaces move Lever / 1.5, about 10922 units per second.
constexpr double SpoilerTravelSeconds = 1.5;  // stowed to fully out
// ---- end flight controls and lights: constants ----
constexpr double PushbackKnots = 3.0;
constexpr double StabilizerMin = -0.047;  // radians, the trim indicator's ends
constexpr double StabilizerMax = 0.161;

// No range check here; calls from outside this file go through aircraft_token and
// aircraft_set_token, which check the id against TokenSlots.
double& tok(Aircraft& a, int32_t id) { return a.tokens[static_cast<size_t>(id)]; }
double tok(const Aircraft& a, int32_t id) { return a.tokens[static_cast<size_t>(id)]; }
// Any nonzero value counts as on, so flip turns 16383 as well as 1 into 0.
bool on(const Aircraft& a, int32_t id) { return tok(a, id) != 0.0; }
void flip(Aircraft& a, int32_t id) { tok(a, id) = on(a, id) ? 0.0 : 1.0; }

// Moves at a fixed rate and never overshoots: gear at Lever / 7, about 2340 units per second,
// moves about 130 units per 1/18 s frame and takes 7 s from up to down.
double approach(double value, double target, double rate, double dt) {
  const double step = rate * dt;
  if (value < target) return std::min(target, value + step);
  return std::max(target, value - step);
}
// A first-order lag that closes dt / tau of the gap per step; when tau is no longer than dt it
// jumps to the target so a long step cannot overshoot. Example: N2 40 toward 100 with tau 6 and dt
// 1/18 gives 40 + 60/108 = 40.56.
double lag(double value, double target, double tau, double dt) {
  if (tau <= dt) return target;
  return value + (target - value) * (dt / tau);
}
double wrap360(double deg) {
  // fmod keeps the sign of its argument, so -30 stays -30 here and becomes 330 below; 725 becomes
  // 5.
  deg = std::fmod(deg, 360.0);
  return deg < 0.0 ? deg + 360.0 : deg;
}
double outside_temperature(const Aircraft& a) {
  // A lapse of 1.98 degrees C per 1000 ft below the sea-level token, floored at -56.5: from 15 at
  // sea level, 35000 ft gives -54.3 and 37000 ft gives -58.26, which reads -56.5.
  return std::max(-56.5, tok(a, Token::SeaLevelTemperature) - 1.98 * a.altitude_ft / 1000.0);
}

// ---- air and gear ----------------------------------------------------------------
// Hydraulics, brakes and the altimeter setting.
constexpr double BrakeFull = 32767.0;
constexpr double HydraulicFull = 6400000.0;  // engine-driven pump pressure, 1/4096 psi
constexpr double PumpFullN2 = 58.0;          // percent N2 at which a pump gives full pressure

// Wheel-brake deceleration in knots per second: the parking brake and a
// script's token 322 hold the wheels (6 kt/s), the toe brakes and the
// autobrake decelerate by their pressure, about 0.2 g at full pressure.
double brake_deceleration(const Aircraft& a) {
  // The parking brake and the crew's brake flag give a fixed 6 kt/s whatever the pedal pressure.
  if (on(a, Token::ParkingBrake) || a.crew_brakes) return 6.0;
  // The harder-pressed side decides: 16383 of 32767 gives 4 x 0.5 = 2 kt/s.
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
  // was_on_ground still holds the last frame's value here, so only the frame of touchdown starts
  // the landing autobrake.
  if (ground && !a.was_on_ground && setting >= 2) a.autobraking = true;
  if (ground && setting == 0 && closed && a.ias_kt > 70.0) a.autobraking = true;
  // Runs after the two starting tests, so in the same frame an ending condition wins; setting 1 is
  // off.
  if (!ground || setting == 1 || advanced || a.ias_kt < 1.0) a.autobraking = false;
  // Must follow the touchdown test above, or the transition would never be seen.
  a.was_on_ground = ground;
  double automatic = 0.0;
  // Setting 2 gives a quarter of full pressure, 3 half (16383.5), 5 full; the rejected take-off
  // setting 0 gives full.
  if (a.autobraking) automatic = setting == 0 ? BrakeFull : BrakeFull * (setting - 1) / 4.0;
  // The crew's pedal pressure lives in pedal_brake (filled by set_model_copy), so the autobrake's
  // share written to the tokens is not read back as pedal input next frame.
  tok(a, Token::BrakeLeft) = std::max(a.pedal_brake[0], automatic);
  tok(a, Token::BrakeRight) = std::max(a.pedal_brake[1], automatic);
  const bool braking = a.crew_brakes || tok(a, Token::BrakeLeft) > 0.0 || tok(a, Token::BrakeRight) > 0.0;
  tok(a, Token::BrakeApplication) = braking ? 1.0 : 0.0;
}

// Quantities that follow others: the altitude under its host number and the
// engine-driven hydraulic pump pressure from each engine's N2.
void publish_air_gear(Aircraft& a) {
  tok(a, Token::PlaneAltitude) = a.altitude_ft;
  // A pump gives full pressure from 58% N2, which a running engine at idle reaches; at 29% N2 it
  // gives half, 3200000.
  tok(a, Token::Engine1HydraulicPressure) = HydraulicFull * std::clamp(a.engine[0].n2_pct / PumpFullN2, 0.0, 1.0);
  tok(a, Token::Engine2HydraulicPressure) = HydraulicFull * std::clamp(a.engine[1].n2_pct / PumpFullN2, 0.0, 1.0);
}
// ---- end air and gear -------------------------------------------------------------

// ---- stall warning and stick pusher ----
// The simulator's elevator trim (token 77) is the stabilizer read on the trim
// wheel's scale: 0 at neutral, negative nose up, -16383 at the stabilizer's
// nose-up end. The trim-set command takes a value on the same scale, so
// setting 0 brings the stabilizer, and with it the trim, back to neutral.
double elevator_trim_of(double stabilizer) { return -stabilizer / StabilizerMax * Lever; }
double stabilizer_of(double elevator_trim) {
  // Positive trim values mean nose down and clamp at -0.047, which reads back as about +4783;
  // -16383 gives 0.161.
  return std::clamp(-elevator_trim / Lever * StabilizerMax, StabilizerMin, StabilizerMax);
}
// ---- end stall warning and stick pusher ----

void apply_pins(Aircraft& a);

// ---- Quantities the model keeps itself, mirrored into their tokens ---------
void publish(Aircraft& a) {
  const bool ground = on(a, Token::OnGround);
  tok(a, Token::IndicatedAltitude) = a.altitude_ft;
  tok(a, Token::IndicatedAirspeed) = a.ias_kt;
  // The host's vertical speed unit: 1000 ft/min is written as 1300.
  tok(a, Token::VerticalSpeed) = a.vs_fpm / FpmPerVsUnit;
  tok(a, Token::TrueHeading) = wrap360(a.heading_deg);
  tok(a, Token::MagneticHeading) = wrap360(a.heading_deg - MagneticVariation);
  tok(a, Token::LatitudeMeridian) = a.lat_deg * MetresPerDegreeLatitude;
  tok(a, Token::LongitudeTurns) = a.lon_deg / 360.0 * LongitudeUnitsPerTurn;
  // Height above the ground altitude token, converted to metres and never negative.
  tok(a, Token::RadioHeight) = std::max(0.0, a.altitude_ft - tok(a, Token::GroundAltitude)) / FeetPerMetre;
  const double oat = outside_temperature(a);
  tok(a, Token::AmbientTemperature) = oat / 256.0;  // x 256 gives degrees C
  // A rough true airspeed, 2% more per 1000 ft: 250 kt at 30000 ft gives 400 kt.
  const double tas = a.ias_kt * (1.0 + a.altitude_ft / 1000.0 * 0.02);
  const double sound_kt = 661.47 * std::sqrt((oat + 273.15) / 288.15);
  // Mach scaled so 20480 is Mach 1. Example: 30000 ft with 15 C at sea level gives -44.4 C, sound
  // about 589 kt, and 400 kt reads 0.679, about 13900.
  tok(a, Token::Mach) = tas / sound_kt * 20480.0;
  const double flaps = tok(a, Token::FlapsLeft) / Lever;
  // The warning speed falls from 125 kt clean to 100 kt with full flaps, and only in the air.
  tok(a, Token::StallWarning) = (!ground && a.ias_kt < 125.0 - 25.0 * flaps) ? 1.0 : 0.0;
  // Derived from the stabilizer at every publish; a trim value set from outside reaches the
  // stabilizer through set_model_copy.
  tok(a, Token::ElevatorTrim) = elevator_trim_of(tok(a, Token::StabilizerAngle));  // stall warning and stick pusher
  for (int e = 0; e < 2; ++e) {
    const EngineState& s = a.engine[e];
    const bool one = e == 0;
    tok(a, one ? Token::Engine1N1 : Token::Engine2N1) = s.n1_pct;
    // 16384 stands for 100% N2, so 58% writes 9502.7; EGT is scaled so 16384 is 860 C and oil
    // temperature so 16384 is 140 C.
    tok(a, one ? Token::Engine1N2 : Token::Engine2N2) = s.n2_pct * 16384.0 / 100.0;
    tok(a, one ? Token::Engine1Egt : Token::Engine2Egt) = s.egt_c * 16384.0 / 860.0;
    tok(a, one ? Token::Engine1OilTemperature : Token::Engine2OilTemperature) = s.oil_temp_c * 16384.0 / 140.0;
    // Oil pressure in the host's three-segment scale (psi below 35, 35..55, above 55).
    const double psi = std::min(75.0, s.n2_pct / 100.0 * 70.0);
    double raw = psi / 0.00875;
    // The segments meet: 35 psi gives 4000 by either formula and 55 psi gives 20000; 100% N2, 70
    // psi, gives 33333.
    if (psi >= 35.0) raw = (psi - 35.0) / 0.00125 + 4000.0;
    if (psi >= 55.0) raw = (psi - 55.0) / 0.001125 + 20000.0;
    tok(a, one ? Token::Engine1OilPressure : Token::Engine2OilPressure) = raw;
    tok(a, one ? Token::Engine1Reverser : Token::Engine2Reverser) = s.reverser;
  }
  const double lbs_per_gal = tok(a, Token::FuelWeightPerGallon);
  // Fuel tanks hold gallons, so the total weight is their sum times the weight per gallon.
  tok(a, Token::TotalFuelWeight) =
      (tok(a, Token::FuelLeftMain) + tok(a, Token::FuelRightMain) + tok(a, Token::FuelCenter)) * lbs_per_gal;
  publish_air_gear(a);
  // Last, so a pinned token overrides everything publish wrote before it.
  apply_pins(a);
}

// ---- Engines ------------------------------------------------------------------
struct EngineTokens {
  // The token ids of one engine's controls and readings; own_tank is the main tank the engine
  // falls back on.
  int32_t throttle, combustion, fuel_flow, starter, valve, oil_quantity, own_tank;
};
// Index 0 is engine 1, fed from the left main tank; index 1 is engine 2, from the right.
constexpr EngineTokens EngineIds[2] = {
    {Token::Engine1Throttle, Token::Engine1Combustion, Token::Engine1FuelFlow, Token::Engine1Starter,
     Token::Engine1FuelLever, Token::Engine1OilQuantity, Token::FuelLeftMain},
    {Token::Engine2Throttle, Token::Engine2Combustion, Token::Engine2FuelFlow, Token::Engine2Starter,
     Token::Engine2FuelLever, Token::Engine2OilQuantity, Token::FuelRightMain},
};

// ---- engines and fuel ----
// The fuel control levers read 0 cut off, 16383 open; the tank selectors
// 2 left, 3 right, 6 centre (set by the cockpit's tank-select commands).
constexpr int32_t TankSelectorIds[2] = {Token::Engine1TankSelector, Token::Engine2TankSelector};

// The tank an engine draws from: the one its selector names; 0 when that
// tank is dry (the engine flames out). A selector nobody has set yet draws
// from the centre tank while it holds fuel, else the engine's own main tank.
int32_t feed_tank(const Aircraft& a, int e) {
  int32_t tank = 0;
  switch (static_cast<int32_t>(tok(a, TankSelectorIds[e]))) {
    case TankSelector::Left:
      tank = Token::FuelLeftMain;
      break;
    case TankSelector::Right:
      tank = Token::FuelRightMain;
      break;
    case TankSelector::Centre:
      tank = Token::FuelCenter;
      break;
    default:
      // A selector value none of the cases names, such as 0, takes the centre tank while it holds
      // fuel.
      tank = tok(a, Token::FuelCenter) > 0.0 ? Token::FuelCenter : EngineIds[e].own_tank;
      break;
  }
  // A tank the selector names explicitly still returns 0 when empty, which step_engine treats as
  // no fuel.
  return tok(a, tank) > 0.0 ? tank : 0;
}

// Air turns a starter: the APU's or a ground cart's air (StarterAirSupply,
// on at the gate unless a scenario takes it away), or the bleed of the
// other engine once it runs.
bool starter_air(const Aircraft& a, int e) {
  const int other = 1 - e;
  // The other engine's bleed counts only while it burns and turns at 50% N2 or more.
  return on(a, Token::StarterAirSupply) || (on(a, EngineIds[other].combustion) && a.engine[other].n2_pct >= 50.0);
}

void set_fuel_lever(Aircraft& a, int e, bool open) { tok(a, EngineIds[e].valve) = open ? Lever : 0.0; }
void select_tank(Aircraft& a, int e, int32_t selector) { tok(a, TankSelectorIds[e]) = selector; }
// ---- end of engines and fuel ----

double engine_power(const Aircraft& a, int e) {
  const double lever = tok(a, EngineIds[e].throttle);
  // Reverse power grows with the lever down to -4096 and is scaled by 0.8: -2048 gives 0.4.
  if (lever < 0.0) return std::min(1.0, -lever / ReverseLever) * 0.8;
  return std::min(1.0, lever / Lever);
}

void step_engine(Aircraft& a, int e, double dt) {
  const EngineTokens& ids = EngineIds[e];
  EngineState& s = a.engine[e];
  const double ambient = outside_temperature(a);
  // Fuel presence is read before the combustion decision so an empty tank both blocks light-off
  // and flames out a running engine.
  const bool fuel = feed_tank(a, e) != 0;
  bool burning = on(a, ids.combustion);
  // Light-off needs the starter, an open fuel lever, fuel and 15% N2: the starter spins N2 from 0
  // at 2% per second, reaching 15 after 7.5 s.
  if (!burning && on(a, ids.starter) && on(a, ids.valve) && fuel && s.n2_pct >= 15.0) burning = true;  // light-off
  if (burning && (!on(a, ids.valve) || !fuel)) burning = false;  // cut-off or flame-out
  tok(a, ids.combustion) = burning ? 1.0 : 0.0;
  // The starter cuts out at 50% N2, which only a burning engine reaches.
  if (on(a, ids.starter) && s.n2_pct >= 50.0) tok(a, ids.starter) = 0.0;  // starter cut-out

  const double power = burning ? engine_power(a, e) : 0.0;
  if (burning) {
    // Spool-up below idle lags with 6 s, changes above idle with 3 s; N2 aims at 58% at idle and
    // 100% at full power.
    s.n2_pct = lag(s.n2_pct, 58.0 + 42.0 * power, s.n2_pct < 58.0 ? 6.0 : 3.0, dt);
    s.n1_pct = lag(s.n1_pct, 22.0 + 76.0 * power, 2.5, dt);
    s.egt_c = lag(s.egt_c, 380.0 + 250.0 * power, 4.0, dt);
    s.oil_temp_c = lag(s.oil_temp_c, 80.0 + 20.0 * power, 90.0, dt);
  } else {
    if (on(a, ids.starter) && starter_air(a, e)) {
      // The starter alone holds N2 at 25%, below the 50% cut-out, so it stays on until the engine
      // lights.
      s.n2_pct = approach(s.n2_pct, 25.0, 2.0, dt);
    } else {
      s.n2_pct = lag(s.n2_pct, 0.0, 8.0, dt);
      // Snaps to zero so the lag's tail does not run on forever.
      if (s.n2_pct < 0.2) s.n2_pct = 0.0;
    }
    // A windmilling or starting engine's N1 follows 35% of its N2.
    s.n1_pct = lag(s.n1_pct, s.n2_pct * 0.35, 3.0, dt);
    if (s.n1_pct < 0.1) s.n1_pct = 0.0;
    s.egt_c = lag(s.egt_c, ambient, 40.0, dt);
    // A stopped engine cools toward the outside air, the oil ten times slower than the exhaust.
    s.oil_temp_c = lag(s.oil_temp_c, ambient, 600.0, dt);
  }
  const bool reverse = tok(a, ids.throttle) < 0.0;
  // The reverser moves at 0.5 per second, 2 s end to end; thrust_per_second reverses the thrust
  // once it passes 0.5.
  s.reverser = approach(s.reverser, reverse ? 1.0 : 0.0, 0.5, dt);

  // Fuel flow in lb per hour: 850 at idle, 8350 at full power, about 3502 at half power.
  const double flow = burning ? 850.0 + 7500.0 * std::pow(power, 1.5) : 0.0;
  tok(a, ids.fuel_flow) = flow;
  // Asked again after combustion was decided; no token changed in between, so it names the tank
  // the engine was fed from.
  const int32_t tank = feed_tank(a, e);
  const double lbs_per_gal = tok(a, Token::FuelWeightPerGallon);
  if (tank != 0 && flow > 0.0 && lbs_per_gal > 0.0) {
    const double burned_lb = flow * dt / 3600.0;
    // Idle for a 1/18 s frame burns 850 / 18 / 3600, about 0.013 lb; the tank floors at 0 so
    // feed_tank reports it dry next frame.
    tok(a, tank) = std::max(0.0, tok(a, tank) - burned_lb / lbs_per_gal);
    a.fuel_burned_lb += burned_lb;
  }
}

// ---- flight controls and lights: surfaces ----
// Flap surfaces follow the handle over 15 s from end to end. Spoilers follow
// their handle (325); armed spoilers deploy on the ground with the levers at
// idle above 60 knots, as the simulator's own auto-spoilers do.
void step_flight_control_surfaces(Aircraft& a, double dt) {
  const double flaps = tok(a, Token::FlapsHandle);
  // Lever / 15 units per second: full travel takes 15 s, and 0 to the 9830 detent takes 9 s.
  tok(a, Token::FlapsLeft) = approach(tok(a, Token::FlapsLeft), flaps, Lever / 15.0, dt);
  tok(a, Token::FlapsRight) = approach(tok(a, Token::FlapsRight), flaps, Lever / 15.0, dt);
  const bool ground = on(a, Token::OnGround);
  const bool idle = tok(a, Token::Engine1Throttle) < 1000.0 && tok(a, Token::Engine2Throttle) < 1000.0;
  // The auto-spoilers move the handle itself, so the spoilers stay out after the speed drops until
  // a SpoilersOff event.
  if (on(a, Token::SpoilersArmed) && ground && idle && a.ias_kt > 60.0) tok(a, Token::SpoilersHandle) = Lever;
  const double target = tok(a, Token::SpoilersHandle);
  for (int32_t side : {Token::SpoilerLeftPosition, Token::SpoilerRightPosition}) {
    tok(a, side) = approach(tok(a, side), target, Lever / SpoilerTravelSeconds, dt);
  }
}
// ---- end flight controls and lights: surfaces ----

// ---- Gear, flaps, spoilers -------------------------------------------------
void step_surfaces(Aircraft& a, double dt) {
  const double gear = tok(a, Token::GearHandle);
  for (int32_t leg : {Token::GearNose, Token::GearLeft, Token::GearRight}) {
    // Every leg follows the one handle over 7 s end to end.
    tok(a, leg) = approach(tok(a, leg), gear, Lever / 7.0, dt);
  }
  step_flight_control_surfaces(a, dt);
}

// ---- Autopilot and autothrottle --------------------------------------------
double vertical_speed_target(const Aircraft& a) {
  // With the autopilot off the target is the present vertical speed, so step_flight keeps it.
  if (!on(a, Token::AutopilotMaster)) return a.vs_fpm;
  const double ref_vs = tok(a, Token::AutopilotVerticalSpeedRef);
  if (on(a, Token::AutopilotAltitudeHold)) {
    const double error = tok(a, Token::AutopilotAltitudeRef) - a.altitude_ft;
    double rate = std::fabs(ref_vs) > 100.0 ? std::fabs(ref_vs) : 1500.0;
    // Aims at twice the altitude error in ft/min, capped by the reference rate or 1500: 500 ft low
    // asks 1000, 2000 ft low asks 4000 and gets 1500.
    return std::clamp(error * 2.0, -rate, rate);
  }
  if (on(a, Token::AutopilotVerticalSpeedHold)) return ref_vs;
  return a.vs_fpm;
}

double drag_per_second(const Aircraft& a) {
  const double gear = tok(a, Token::GearNose) / Lever;
  const double flaps = tok(a, Token::FlapsLeft) / Lever;
  const double spoilers = tok(a, Token::SpoilerLeftPosition) / Lever;
  const double v = a.ias_kt / 330.0;
  // Drag in kt/s growing with the square of speed: 330 kt clean costs 3.3 kt/s; gear, full flaps
  // and spoilers together make it 2.8 times as much.
  return v * v * 3.3 * (1.0 + 0.4 * gear + 0.8 * flaps + 0.6 * spoilers);
}

double thrust_per_second(const Aircraft& a) {
  double t = 0.0;
  for (int e = 0; e < 2; ++e) {
    const double n = a.engine[e].n1_pct / 100.0;
    // Each engine gives 2 n^2 kt/s at N1 fraction n, so both at 100% give 4; a deployed reverser
    // turns it to -0.6 of that.
    t += 2.0 * n * n * (a.engine[e].reverser > 0.5 ? -0.6 : 1.0);
  }
  return t;
}

void step_autothrottle(Aircraft& a, double dt) {
  if (!on(a, Token::AutothrottleArmed)) return;
  const bool speed = on(a, Token::AutopilotAirspeedHold);
  const bool mach = on(a, Token::AutopilotMachHold);
  if (!speed && !mach) return;
  double error = tok(a, Token::AutopilotAirspeedRef) - a.ias_kt;
  if (mach) {
    const double m = tok(a, Token::Mach) / 20480.0;
    // A Mach error is turned into knots in proportion: target 0.78 at Mach 0.76 and 280 kt asks
    // about 7.4 kt more.
    error = m > 0.01 ? (tok(a, Token::AutopilotMachRef) - m) / m * a.ias_kt : 0.0;
  }
  // The thrust needed in kt/s: drag, the same climb cost step_flight charges, and 0.15 kt/s per
  // knot of error, capped at 2 either way.
  const double needed = drag_per_second(a) + a.vs_fpm / 1000.0 * 0.8 + std::clamp(error * 0.15, -2.0, 2.0);
  // Inverts thrust_per_second's 4 n^2: 3.3 kt/s needs about 90.8% N1, kept between idle 22% and
  // 98%.
  const double n1 = std::clamp(std::sqrt(std::max(0.0, needed) / 4.0) * 100.0, 22.0, 98.0);
  // Inverts step_engine's N1 target of 22 + 76 x power: 90.8% gives a lever of about 14830.
  const double lever = (n1 - 22.0) / 76.0 * Lever;
  for (int32_t id : {Token::Engine1Throttle, Token::Engine2Throttle}) {
    if (tok(a, id) < 0.0) continue;  // reverse is the crew's
    // 3000 units per second, so idle to full takes about 5.5 s.
    tok(a, id) = std::clamp(approach(tok(a, id), lever, 3000.0, dt), 0.0, Lever);
  }
}

// ---- Movement ---------------------------------------------------------------
void step_flight(Aircraft& a, double dt) {
  bool ground = on(a, Token::OnGround);
  const double elevation = tok(a, Token::GroundAltitude);
  const double brakes = brake_deceleration(a);
  double accel = thrust_per_second(a) - drag_per_second(a);
  if (ground) {
    // Rolling friction of 0.3 kt/s plus the brakes applies while moving or while thrust exceeds
    // drag; ias is floored at 0 below.
    if (a.ias_kt > 0.0 || accel > 0.0) accel -= 0.3 + brakes;
    // The parking brake holds against thrust under 2 kt/s, about 71% N1 on both engines, while the
    // aircraft is stopped.
    if (on(a, Token::ParkingBrake) && thrust_per_second(a) < 2.0 && a.ias_kt < 1.0) accel = std::min(accel, 0.0);
    a.ias_kt = std::max(0.0, a.ias_kt + accel * dt);
    a.vs_fpm = 0.0;
    // Nose-wheel steering turns the aircraft in proportion to its speed.
    const double turn = a.tiller / Lever * 20.0 * std::min(1.0, a.ias_kt / 10.0);
    // Full tiller at 10 kt or more turns 20 degrees per second; at 5 kt it turns 10.
    a.heading_deg = wrap360(a.heading_deg + turn * dt);
    // No rotation model: 150 kt on the ground lifts off at 1800 ft/min in the same step.
    if (a.ias_kt >= 150.0) {  // rotation and lift-off
      ground = false;
      a.vs_fpm = 1800.0;
    }
  } else {
    // Climbing costs 0.8 kt/s per 1000 ft/min, the same rate the autothrottle allows for.
    accel -= a.vs_fpm / 1000.0 * 0.8;  // climbing costs speed, descending gains it
    a.ias_kt = std::max(0.0, a.ias_kt + accel * dt);
    // Vertical speed changes at most 600 ft/min each second toward the autopilot's target.
    a.vs_fpm = approach(a.vs_fpm, vertical_speed_target(a), 600.0, dt);
    const double stall = 125.0 - 25.0 * tok(a, Token::FlapsLeft) / Lever;
    // 10 kt below the stall speed the nose drops toward -3000 ft/min at 800 ft/min per second,
    // whatever the autopilot asks.
    if (a.ias_kt < stall - 10.0) a.vs_fpm = approach(a.vs_fpm, -3000.0, 800.0, dt);
    if (on(a, Token::AutopilotMaster) && on(a, Token::AutopilotHeadingHold)) {
      double diff = wrap360(tok(a, Token::AutopilotHeadingRef) - a.heading_deg);
      // Takes the shorter way round: from 350 toward 010 the difference 20 stays, from 010 toward
      // 350 it becomes -20; turns are 2.5 degrees per second.
      if (diff > 180.0) diff -= 360.0;
      a.heading_deg = wrap360(a.heading_deg + std::clamp(diff, -2.5 * dt, 2.5 * dt));
    }
  }
  // ft/min over 60 gives ft per second.
  a.altitude_ft += a.vs_fpm / 60.0 * dt;
  if (a.altitude_ft <= elevation) {
    a.altitude_ft = elevation;
    // Only a level or descending aircraft lands; it is held at the ground either way.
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
    // Backward along the heading at 3 kt, whatever ias says.
    north = -PushbackKnots * std::cos(h);
    east = -PushbackKnots * std::sin(h);
    const double turn = a.tiller / Lever * 3.0;
    // Full tiller turns 3 degrees per second, in the opposite sense because the aircraft moves
    // backward.
    a.heading_deg = wrap360(a.heading_deg - turn * dt);
  }
  // Leaving the ground cancels the pushback.
  if (!ground) tok(a, Token::PushbackActive) = 0.0;
  if (!ground) {
    const double from = tok(a, Token::WindDirection) * Pi / 180.0;
    // The wind is given as where it blows from, so it is subtracted: 10 kt from 360 moves the
    // aircraft 10 kt south.
    north -= tok(a, Token::WindSpeed) * std::cos(from);
    east -= tok(a, Token::WindSpeed) * std::sin(from);
  }
  // Knots times seconds over 3600 gives nautical miles, and one nautical mile is a minute of
  // latitude: 480 kt for 1 s moves 0.00222 degrees.
  a.lat_deg += north * dt / 3600.0 / 60.0;
  // Floored at 0.01 so the east step stays finite near the poles; latitude is also kept within
  // 89.9 below.
  const double coslat = std::max(0.01, std::cos(a.lat_deg * Pi / 180.0));
  a.lon_deg += east * dt / 3600.0 / 60.0 / coslat;
  // One wrap is enough because one step moves far less than 360 degrees.
  if (a.lon_deg > 180.0) a.lon_deg -= 360.0;
  if (a.lon_deg < -180.0) a.lon_deg += 360.0;
  a.lat_deg = std::clamp(a.lat_deg, -89.9, 89.9);
  // The ground speed token is in metres per second: 480 kt writes about 246.9.
  tok(a, Token::GroundSpeed) = std::hypot(north, east) / KnotsPerMps;
  double track = std::atan2(east, north);
  // The track token is in radians, 0 to 2 pi, from north through east.
  if (track < 0.0) track += 2.0 * Pi;
  tok(a, Token::GroundTrack) = track;
}

// ---- Key event handlers -------------------------------------------------------
using Handler = void (*)(Aircraft& a, uint32_t value);
struct EventHandler {
  uint32_t id;
  Handler handler;
};

// Reinterprets the event's bits: 0xFFFFF000 becomes -4096, full reverse for a throttle.
int32_t signed_value(uint32_t value) { return static_cast<int32_t>(value); }
void set_on(Aircraft& a, int32_t id) { tok(a, id) = 1.0; }
void set_off(Aircraft& a, int32_t id) { tok(a, id) = 0.0; }
void step_flaps(Aircraft& a, int direction) {
  const double handle = tok(a, Token::FlapsHandle);
  // Snaps to the nearest detent first, the lower one on a tie: handle 5000 is nearer 6554 than
  // 3277, so increase goes to 9830.
  int nearest = 0;
  for (int i = 0; i < FlapDetentCount; ++i) {
    if (std::fabs(FlapDetents[i] - handle) < std::fabs(FlapDetents[nearest] - handle)) nearest = i;
  }
  tok(a, Token::FlapsHandle) = FlapDetents[std::clamp(nearest + direction, 0, FlapDetentCount - 1)];
}
void set_throttle(Aircraft& a, int32_t id, uint32_t value) {
  // Kept between full reverse -4096 and full forward 16383.
  tok(a, id) = std::clamp(static_cast<double>(signed_value(value)), -ReverseLever, Lever);
}
void trim(Aircraft& a, int32_t id, double step, double lo, double hi) {
  tok(a, id) = std::clamp(tok(a, id) + step, lo, hi);
}

// aircraft_event searches these rows in order and runs the first whose id matches; several events
// share one action, such as FuelLever1Cutoff and FuelShutoff1.
const EventHandler handlers[] = {
    // Gear
    {Event::GearToggle,
     [](Aircraft& a, uint32_t) {
       // Raises the gear only when it is down and airborne; otherwise, also on the ground, the
       // handle goes down.
       if (tok(a, Token::GearHandle) > 0.0 && !on(a, Token::OnGround)) {
         tok(a, Token::GearHandle) = 0.0;
       } else {
         tok(a, Token::GearHandle) = Lever;
       }
     }},
    {Event::GearUp, [](Aircraft& a, uint32_t) { tok(a, Token::GearHandle) = on(a, Token::OnGround) ? Lever : 0.0; }},
    {Event::GearDown, [](Aircraft& a, uint32_t) { tok(a, Token::GearHandle) = Lever; }},
    // Flaps and spoilers
    {Event::FlapsIncrease, [](Aircraft& a, uint32_t) { step_flaps(a, +1); }},
    {Event::FlapsDecrease, [](Aircraft& a, uint32_t) { step_flaps(a, -1); }},
    {Event::FlapsUp, [](Aircraft& a, uint32_t) { tok(a, Token::FlapsHandle) = 0.0; }},
    {Event::FlapsDown, [](Aircraft& a, uint32_t) { tok(a, Token::FlapsHandle) = Lever; }},
    // ---- flight controls and lights: spoilers ----
    {Event::SpoilersOn, [](Aircraft& a, uint32_t) { tok(a, Token::SpoilersHandle) = Lever; set_off(a, Token::SpoilersArmed); }},
    {Event::SpoilersOff, [](Aircraft& a, uint32_t) { tok(a, Token::SpoilersHandle) = 0.0; }},
    {Event::SpoilersArmOn, [](Aircraft& a, uint32_t) { set_on(a, Token::SpoilersArmed); }},
    {Event::SpoilersArmOff, [](Aircraft& a, uint32_t) { set_off(a, Token::SpoilersArmed); }},
    // ---- end flight controls and lights: spoilers ----
    // Trims
    // The stabilizer moves a thousandth of a radian per trim command.
    {Event::ElevatorTrimDown, [](Aircraft& a, uint32_t) { trim(a, Token::StabilizerAngle, -0.001, StabilizerMin, StabilizerMax); }},
    {Event::ElevatorTrimUp, [](Aircraft& a, uint32_t) { trim(a, Token::StabilizerAngle, 0.001, StabilizerMin, StabilizerMax); }},
    // ---- stall warning and stick pusher: the trim-set command on the elevator trim's scale ----
    {Event::ElevatorTrimSet, [](Aircraft& a, uint32_t v) { tok(a, Token::StabilizerAngle) = stabilizer_of(signed_value(v)); }},
    // ---- end stall warning and stick pusher ----
    {Event::RudderTrimLeft, [](Aircraft& a, uint32_t) { trim(a, Token::RudderTrim, -0.001, -0.1, 0.1); }},
    {Event::RudderTrimRight, [](Aircraft& a, uint32_t) { trim(a, Token::RudderTrim, 0.001, -0.1, 0.1); }},
    {Event::AileronTrimLeft, [](Aircraft& a, uint32_t) { trim(a, Token::AileronTrim, -0.001, -0.1, 0.1); }},
    {Event::AileronTrimRight, [](Aircraft& a, uint32_t) { trim(a, Token::AileronTrim, 0.001, -0.1, 0.1); }},
    {Event::TrimWheelPress, [](Aircraft&, uint32_t) {}},
    // Brakes, steering, pushback
    {Event::ParkingBrakes, [](Aircraft& a, uint32_t) { flip(a, Token::ParkingBrake); }},
    {Event::AutobrakeUp, [](Aircraft& a, uint32_t) { tok(a, Token::AutobrakeSetting) = std::min(5.0, tok(a, Token::AutobrakeSetting) + 1.0); }},
    {Event::AutobrakeDown, [](Aircraft& a, uint32_t) { tok(a, Token::AutobrakeSetting) = std::max(0.0, tok(a, Token::AutobrakeSetting) - 1.0); }},
    {Event::TillerSet, [](Aircraft& a, uint32_t v) { a.tiller = std::clamp<double>(signed_value(v), -Lever, Lever); tok(a, Token::NoseWheelSteering) = a.tiller / Lever; }},
    {Event::PushbackSet, [](Aircraft& a, uint32_t v) { tok(a, Token::PushbackActive) = (v != 0 && on(a, Token::OnGround)) ? 1.0 : 0.0; }},
    // ---- air and gear ----
    {Event::AltimeterSettingIncrease, [](Aircraft& a, uint32_t) { tok(a, Token::AltimeterSettingMb) = std::min(1084.0, tok(a, Token::AltimeterSettingMb) + 1.0); }},
    {Event::AltimeterSettingDecrease, [](Aircraft& a, uint32_t) { tok(a, Token::AltimeterSettingMb) = std::max(948.0, tok(a, Token::AltimeterSettingMb) - 1.0); }},
    // Engines
    {Event::Throttle1Set, [](Aircraft& a, uint32_t v) { set_throttle(a, Token::Engine1Throttle, v); }},
    {Event::Throttle2Set, [](Aircraft& a, uint32_t v) { set_throttle(a, Token::Engine2Throttle, v); }},
    {Event::Starter1Toggle, [](Aircraft& a, uint32_t) { flip(a, Token::Engine1Starter); }},
    {Event::Starter2Toggle, [](Aircraft& a, uint32_t) { flip(a, Token::Engine2Starter); }},
    // ---- engines and fuel ----
    {Event::FuelLever1Open, [](Aircraft& a, uint32_t) { set_fuel_lever(a, 0, true); }},
    {Event::FuelLever2Open, [](Aircraft& a, uint32_t) { set_fuel_lever(a, 1, true); }},
    {Event::FuelLever1Cutoff, [](Aircraft& a, uint32_t) { set_fuel_lever(a, 0, false); }},
    {Event::FuelLever2Cutoff, [](Aircraft& a, uint32_t) { set_fuel_lever(a, 1, false); }},
    {Event::FuelShutoff1, [](Aircraft& a, uint32_t) { set_fuel_lever(a, 0, false); }},
    {Event::FuelShutoff2, [](Aircraft& a, uint32_t) { set_fuel_lever(a, 1, false); }},
    {Event::Engine1TankLeft, [](Aircraft& a, uint32_t) { select_tank(a, 0, TankSelector::Left); }},
    {Event::Engine1TankRight, [](Aircraft& a, uint32_t) { select_tank(a, 0, TankSelector::Right); }},
    {Event::Engine1TankCentre, [](Aircraft& a, uint32_t) { select_tank(a, 0, TankSelector::Centre); }},
    {Event::Engine2TankLeft, [](Aircraft& a, uint32_t) { select_tank(a, 1, TankSelector::Left); }},
    {Event::Engine2TankRight, [](Aircraft& a, uint32_t) { select_tank(a, 1, TankSelector::Right); }},
    {Event::Engine2TankCentre, [](Aircraft& a, uint32_t) { select_tank(a, 1, TankSelector::Centre); }},
    // ---- end of engines and fuel ----
    // Lights and switches
    {Event::PanelLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::PanelLights); }},
    {Event::LandingLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::LandingLights); }},
    {Event::TaxiLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::TaxiLights); }},
    {Event::BeaconLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::BeaconLights); }},
    {Event::WingLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::WingLights); }},
    {Event::NavLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::NavLights); }},
    {Event::LogoLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::LogoLights); }},
    {Event::StrobesOn, [](Aircraft& a, uint32_t) { set_on(a, Token::StrobeLights); }},
    {Event::StrobesOff, [](Aircraft& a, uint32_t) { set_off(a, Token::StrobeLights); }},
    {Event::PitotHeatOn, [](Aircraft& a, uint32_t) { set_on(a, Token::PitotHeat); }},
    {Event::PitotHeatOff, [](Aircraft& a, uint32_t) { set_off(a, Token::PitotHeat); }},
    {Event::ExitToggle, [](Aircraft& a, uint32_t) { flip(a, Token::ExitOpen); }},
    // Autopilot
    {Event::AutopilotToggle, [](Aircraft& a, uint32_t) { flip(a, Token::AutopilotMaster); }},
    {Event::FlightDirectorToggle, [](Aircraft& a, uint32_t) { flip(a, Token::FlightDirector); }},
    {Event::HeadingBugSet, [](Aircraft& a, uint32_t v) { tok(a, Token::AutopilotHeadingRef) = wrap360(signed_value(v)); }},
    {Event::HeadingHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotHeadingHold); }},
    {Event::HeadingHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotHeadingHold); }},
    {Event::WingLevelerOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotHeadingHold); }},
    {Event::NavHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotNavHold); }},
    {Event::NavHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotNavHold); }},
    {Event::ApproachHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotApproachHold); }},
    {Event::ApproachHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotApproachHold); }},
    {Event::BackCourseToggle, [](Aircraft&, uint32_t) {}},
    {Event::AltitudeHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAltitudeHold); }},
    {Event::AltitudeHoldEngage, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAltitudeHold); }},
    {Event::AltitudeHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotAltitudeHold); }},
    {Event::AttitudeHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAttitudeHold); }},
    {Event::AttitudeHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotAttitudeHold); }},
    {Event::AltitudeRefSet, [](Aircraft& a, uint32_t v) { tok(a, Token::AutopilotAltitudeRef) = signed_value(v); }},
    {Event::VerticalSpeedRefSet, [](Aircraft& a, uint32_t v) {
       tok(a, Token::AutopilotVerticalSpeedRef) = signed_value(v);
       // Setting a reference also engages vertical speed hold, so vertical_speed_target uses it at
       // once unless altitude hold is on.
       set_on(a, Token::AutopilotVerticalSpeedHold);
     }},
    {Event::VerticalSpeedRefUp, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotVerticalSpeedRef) += 100.0; }},
    {Event::VerticalSpeedRefDown, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotVerticalSpeedRef) -= 100.0; }},
    {Event::VerticalSpeedHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotVerticalSpeedHold); }},
    {Event::AirspeedHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAirspeedHold); set_off(a, Token::AutopilotMachHold); }},
    {Event::AirspeedHoldSelect, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAirspeedHold); set_off(a, Token::AutopilotMachHold); }},
    {Event::AirspeedHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotAirspeedHold); }},
    {Event::MachHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotMachHold); set_off(a, Token::AutopilotAirspeedHold); }},
    {Event::MachHoldSelect, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotMachHold); set_off(a, Token::AutopilotAirspeedHold); }},
    {Event::MachHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotMachHold); }},
    {Event::AirspeedRefUp, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotAirspeedRef) += 1.0; }},
    {Event::AirspeedRefDown, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotAirspeedRef) = std::max(0.0, tok(a, Token::AutopilotAirspeedRef) - 1.0); }},
    {Event::AirspeedRefSet, [](Aircraft& a, uint32_t v) { tok(a, Token::AutopilotAirspeedRef) = std::max(0, signed_value(v)); }},
    {Event::MachRefUp, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotMachRef) += 0.01; }},
    {Event::MachRefDown, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotMachRef) = std::max(0.0, tok(a, Token::AutopilotMachRef) - 0.01); }},
    {Event::MachRefSet, [](Aircraft& a, uint32_t v) { tok(a, Token::AutopilotMachRef) = std::max(0, signed_value(v)) / 100.0; }},
    {Event::AutothrottleArmToggle, [](Aircraft& a, uint32_t) { flip(a, Token::AutothrottleArmed); }},
    {Event::TakeoffGoAround, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotTakeoffGoAround); }},
    {Event::YawDamperOn, [](Aircraft& a, uint32_t) { set_on(a, Token::YawDamper); }},
    {Event::YawDamperOff, [](Aircraft& a, uint32_t) { set_off(a, Token::YawDamper); }},
    // ---- simulator: the simulator's own electrical master switches ----
    // The cockpit's battery, generator and avionics switches keep the
    // simulator's masters in step by toggling them.
    {Event::ToggleMasterBattery, [](Aircraft& a, uint32_t) { flip(a, Token::MasterBattery); }},
    {Event::ToggleMasterAlternator, [](Aircraft& a, uint32_t) { flip(a, Token::MasterAlternator); }},
    {Event::ToggleAvionicsMaster, [](Aircraft& a, uint32_t) { flip(a, Token::AvionicsMaster); }},
    // ---- end simulator electrical ----
};

// One row of the token name table read from names.inc by token_by_name and token_name.
struct NamedToken {
  const char* name;
  int32_t id;
};
// One row of the event name table read from names.inc by event_by_name and event_name.
struct NamedEvent {
  const char* name;
  uint32_t id;
};
#include "names.inc"

bool same_name(const std::string& a, const char* b) {
  // Lengths must match, then each byte is compared with ASCII case folded: "abc" matches "ABC".
  if (a.size() != std::strlen(b)) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool parse_number(const std::string& s, long long& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // Base 0 takes "0x1A" as 26 and "010" as 8; trailing text or an out-of-range value makes it
  // false.
  out = std::strtoll(s.c_str(), &end, 0);
  return errno == 0 && end != nullptr && *end == '\0';
}

}  // namespace

void aircraft_init(Aircraft& a, double lat_deg, double lon_deg, double elevation_ft, double heading_deg) {
  // Resets every token, pin and model field before the values below.
  a = Aircraft{};
  a.lat_deg = lat_deg;
  a.lon_deg = lon_deg;
  a.altitude_ft = elevation_ft;
  a.heading_deg = heading_deg;
  for (EngineState& e : a.engine) e.egt_c = e.oil_temp_c = 15.0;
  tok(a, Token::OnGround) = 1.0;
  tok(a, Token::GroundAltitude) = elevation_ft;
  // Chosen so the outside air at the field is 15 C: at 1000 ft sea level reads 16.98 and
  // outside_temperature takes 1.98 off.
  tok(a, Token::SeaLevelTemperature) = 15.0 + 1.98 * elevation_ft / 1000.0;
  tok(a, Token::SeaLevelPressure) = 1013.25;
  tok(a, Token::MaxOperatingSpeed) = 340.0 * 128.0;
  tok(a, Token::GearHandle) = Lever;
  tok(a, Token::GearNose) = tok(a, Token::GearLeft) = tok(a, Token::GearRight) = Lever;
  tok(a, Token::ParkingBrake) = 1.0;
  tok(a, Token::FuelWeightPerGallon) = 6.7;
  // 6000 lb per wing tank, about 895.5 gallons at 6.7 lb each.
  tok(a, Token::FuelLeftMain) = tok(a, Token::FuelRightMain) = 6000.0 / 6.7;
  tok(a, Token::FuelCenter) = 0.0;
  // Explicit selectors, so each engine feeds from its own wing tank rather than through
  // feed_tank's default branch.
  tok(a, Token::Engine1TankSelector) = TankSelector::Left;  // ---- engines and fuel
  tok(a, Token::Engine2TankSelector) = TankSelector::Right;
  tok(a, Token::StarterAirSupply) = 1.0;
  tok(a, Token::Engine1OilQuantity) = tok(a, Token::Engine2OilQuantity) = 16.0 * 1024.0;
  tok(a, Token::Engine1HydraulicQuantity) = tok(a, Token::Engine2HydraulicQuantity) = 4000000.0;
  // Slightly nose up: publish writes the trim as about -5088.
  tok(a, Token::StabilizerAngle) = 0.05;
  tok(a, Token::AutopilotHeadingRef) = heading_deg;
  tok(a, Token::AutopilotAltitudeRef) = 10000.0;
  tok(a, Token::AutopilotAirspeedRef) = 250.0;
  tok(a, Token::AutopilotMachRef) = 0.76;
  tok(a, Token::UnitsOfMeasure) = 0.0;
  tok(a, Token::AltimeterSettingMb) = 1013.0;  // air and gear
  // Fills the derived tokens before the first step.
  publish(a);
}

void aircraft_step(Aircraft& a, double dt) {
  // A zero or negative step changes nothing, not even the published tokens.
  if (dt <= 0.0) return;
  // Engines first, so this step's thrust uses the new N1; surfaces before the flight step so drag
  // uses their new positions; brakes just before the flight step, which reads the brake tokens
  // they write.
  for (int e = 0; e < 2; ++e) step_engine(a, e, dt);
  step_surfaces(a, dt);
  step_autothrottle(a, dt);
  step_brakes(a);
  step_flight(a, dt);
  publish(a);
}

bool aircraft_event(Aircraft& a, uint32_t id, uint32_t value) {
  // An id no row names returns false without publishing.
  for (const EventHandler& h : handlers) {
    if (h.id == id) {
      h.handler(a, value);
      // Publishes at once so derived tokens and pins reflect the event before the next step.
      publish(a);
      return true;
    }
  }
  return false;
}

double aircraft_token(const Aircraft& a, int32_t id) {
  // An out-of-range id reads 0 rather than failing.
  if (id < 0 || id >= TokenSlots) return 0.0;
  return tok(a, id);
}

namespace {
// Where the model keeps a quantity itself, its own copy takes the value too.
void set_model_copy(Aircraft& a, int32_t id, double value) {
  // Each case inverts publish's conversion, e.g. a vertical speed of 1300 sets 1000 ft/min; tokens
  // without a case keep only the token value.
  switch (id) {
    case Token::IndicatedAltitude:
    case Token::PlaneAltitude:
      a.altitude_ft = value;
      break;
    case Token::BrakeLeft:  // air and gear: the toe brakes and a script's brake flag
      a.pedal_brake[0] = std::clamp(value, 0.0, BrakeFull);
      break;
    case Token::BrakeRight:
      a.pedal_brake[1] = std::clamp(value, 0.0, BrakeFull);
      break;
    case Token::BrakeApplication:
      // Any nonzero value holds the wheels at 6 kt/s through brake_deceleration.
      a.crew_brakes = value != 0.0;
      break;
    case Token::IndicatedAirspeed:
      a.ias_kt = std::max(0.0, value);
      break;
    case Token::VerticalSpeed:
      a.vs_fpm = value * FpmPerVsUnit;
      break;
    case Token::TrueHeading:
      a.heading_deg = wrap360(value);
      break;
    case Token::MagneticHeading:
      a.heading_deg = wrap360(value + MagneticVariation);
      break;
    case Token::LatitudeMeridian:
      a.lat_deg = value / MetresPerDegreeLatitude;
      break;
    case Token::LongitudeTurns:
      a.lon_deg = value / LongitudeUnitsPerTurn * 360.0;
      break;
    case Token::Engine1N1:
      a.engine[0].n1_pct = value;
      break;
    case Token::Engine2N1:
      a.engine[1].n1_pct = value;
      break;
    case Token::Engine1N2:
      a.engine[0].n2_pct = value * 100.0 / 16384.0;
      break;
    case Token::Engine2N2:
      a.engine[1].n2_pct = value * 100.0 / 16384.0;
      break;
    case Token::AmbientTemperature:
      // Inverts outside_temperature without its floor: -0.2 (-51.2 C) at 30000 ft gives a
      // sea-level 8.2 C.
      tok(a, Token::SeaLevelTemperature) = value * 256.0 + 1.98 * a.altitude_ft / 1000.0;
      break;
    case Token::ElevatorTrim:  // stall warning and stick pusher: the trim moves the stabilizer
      tok(a, Token::StabilizerAngle) = stabilizer_of(value);
      break;
    case Token::OnGround:
      // Setting on-ground puts the aircraft at the ground altitude with no vertical speed; setting
      // it to 0 changes no model field.
      if (value != 0.0) {
        a.altitude_ft = tok(a, Token::GroundAltitude);
        a.vs_fpm = 0.0;
      }
      break;
    default:
      break;
  }
}

void apply_pins(Aircraft& a) {
  // Runs at every publish and writes both the token and the model's copy, so a pinned quantity
  // stays fixed through every step.
  for (int32_t id = 0; id < TokenSlots; ++id) {
    if (!a.pinned[id]) continue;
    tok(a, id) = a.pin_value[id];
    set_model_copy(a, id, a.pin_value[id]);
  }
}
}  // namespace

bool aircraft_set_token(Aircraft& a, int32_t id, double value) {
  // Non-finite values and out-of-range ids are refused and change nothing.
  if (id < 0 || id >= TokenSlots || !std::isfinite(value)) return false;
  tok(a, id) = value;
  set_model_copy(a, id, value);
  // A token publish derives with no model copy, such as Mach or StallWarning, is recomputed here,
  // so a value set for it does not last.
  publish(a);
  return true;
}

bool aircraft_pin(Aircraft& a, int32_t id, double value) {
  if (id < 0 || id >= TokenSlots || !std::isfinite(value)) return false;
  a.pinned[id] = true;
  a.pin_value[id] = value;
  // The pin takes effect in this publish.
  publish(a);
  return true;
}

void aircraft_unpin(Aircraft& a, int32_t id) {
  if (id < 0 || id >= TokenSlots) return;
  // The token and model copy keep the pinned value until the model next writes them.
  a.pinned[id] = false;
}

void aircraft_place(Aircraft& a, double lat_deg, double lon_deg, double heading_deg, double altitude_ft,
                    bool on_ground, double ias_kt) {
  a.lat_deg = lat_deg;
  a.lon_deg = lon_deg;
  a.heading_deg = wrap360(heading_deg);
  a.altitude_ft = altitude_ft;
  a.vs_fpm = 0.0;
  // On the ground the aircraft starts stopped whatever speed is passed.
  a.ias_kt = on_ground ? 0.0 : std::max(0.0, ias_kt);
  a.was_on_ground = on_ground;
  tok(a, Token::OnGround) = on_ground ? 1.0 : 0.0;
  // The ground altitude follows only a placement on the ground; in the air the old elevation
  // stays.
  if (on_ground) tok(a, Token::GroundAltitude) = altitude_ft;
  // The heading bug follows, so heading hold does not turn the aircraft back.
  tok(a, Token::AutopilotHeadingRef) = a.heading_deg;
  publish(a);
}

int32_t token_by_name(const std::string& name) {
  // Names first, then a number in 0..TokenSlots-1 such as "0x10"; -1 when neither.
  for (const NamedToken& t : token_names) {
    if (same_name(name, t.name)) return t.id;
  }
  long long n = 0;
  if (parse_number(name, n) && n >= 0 && n < TokenSlots) return static_cast<int32_t>(n);
  return -1;
}

uint32_t event_by_name(const std::string& name) {
  for (const NamedEvent& e : event_names) {
    if (same_name(name, e.name)) return e.id;
  }
  long long n = 0;
  // 0 is the not-found answer, so "0" is refused; numbers up to 0xFFFFFFFF are taken.
  if (parse_number(name, n) && n > 0 && n <= 0xFFFFFFFFLL) return static_cast<uint32_t>(n);
  return 0;
}

const char* token_name(int32_t id) {
  for (const NamedToken& t : token_names) {
    if (t.id == id) return t.name;
  }
  // Ids with no row, such as numeric ones, have no name.
  return nullptr;
}

const char* event_name(uint32_t id) {
  for (const NamedEvent& e : event_names) {
    if (e.id == id) return e.name;
  }
  return nullptr;
}

namespace {
// "N47° 27' 53.25\"" or a plain decimal; false when neither.
bool parse_angle(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  const double plain = std::strtod(text.c_str(), &end);
  // A plain decimal must fill the whole text: "-12.5" passes, "N47" does not.
  if (end != text.c_str() && *end == '\0') {
    out = plain;
    return std::isfinite(out);
  }
  const char hemi = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  // Otherwise the first character must name a hemisphere, in either case.
  if (hemi != 'N' && hemi != 'S' && hemi != 'E' && hemi != 'W') return false;
  double parts[3] = {0, 0, 0};
  int n = 0;
  const char* p = text.c_str() + 1;
  // Reads up to three numbers, skipping every other byte, such as the degree sign, quotes and
  // spaces.
  while (*p != '\0' && n < 3) {
    if (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.') {
      parts[n++] = std::strtod(p, &end);
      p = end;
    } else {
      ++p;
    }
  }
  if (n == 0) return false;
  // "N47 27' 53.25\"" gives 47 + 27/60 + 53.25/3600, about 47.4648.
  out = parts[0] + parts[1] / 60.0 + parts[2] / 3600.0;
  if (hemi == 'S' || hemi == 'W') out = -out;
  return std::isfinite(out);
}

bool parse_double(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  while (end != nullptr && (*end == ' ' || *end == '\t')) ++end;
  // Leading blanks are skipped by strtod and trailing spaces or tabs here; any other trailing text
  // is refused.
  return end != text.c_str() && end != nullptr && *end == '\0' && std::isfinite(out);
}
}  // namespace

std::string aircraft_reload_from_flight(Aircraft& a, const std::string& text) {
  std::string taken;
  double left = 0, right = 0, center = 0;
  // All three percentages must parse or no fuel is taken.
  if (parse_double(profile_value(text, "Fuel.0", "LeftMain"), left) &&
      parse_double(profile_value(text, "Fuel.0", "RightMain"), right) &&
      parse_double(profile_value(text, "Fuel.0", "Center"), center)) {
    // Percentages are clamped to 0..100 and scaled by the tank's capacity: 50 gives half of
    // MainTankGallons.
    tok(a, Token::FuelLeftMain) = std::clamp(left, 0.0, 100.0) / 100.0 * MainTankGallons;
    tok(a, Token::FuelRightMain) = std::clamp(right, 0.0, 100.0) / 100.0 * MainTankGallons;
    tok(a, Token::FuelCenter) = std::clamp(center, 0.0, 100.0) / 100.0 * CenterTankGallons;
    taken += "fuel";
  }
  double lat = 0, lon = 0;
  // Both coordinates must parse and lie on the globe, or position, altitude and heading are all
  // left as they are.
  if (parse_angle(profile_value(text, "SimVars.0", "Latitude"), lat) &&
      parse_angle(profile_value(text, "SimVars.0", "Longitude"), lon) && std::fabs(lat) <= 90.0 &&
      std::fabs(lon) <= 180.0) {
    a.lat_deg = lat;
    a.lon_deg = lon;
    taken += taken.empty() ? "position" : ", position";
    double alt = 0;
    if (parse_double(profile_value(text, "SimVars.0", "Altitude"), alt)) {
      // Floored at the ground altitude; at or below it the aircraft is on the ground.
      a.altitude_ft = std::max(alt, tok(a, Token::GroundAltitude));
      tok(a, Token::OnGround) = a.altitude_ft <= tok(a, Token::GroundAltitude) ? 1.0 : 0.0;
    }
    double hdg = 0;
    if (parse_double(profile_value(text, "SimVars.0", "Heading"), hdg)) a.heading_deg = wrap360(hdg);
  }
  // Each engine's section is read on its own; engine 1's is "Engine Parameters.1.0".
  for (int e = 0; e < 2; ++e) {
    const std::string section = "Engine Parameters." + std::to_string(e + 1) + ".0";
    double rpm = 0;
    if (!parse_double(profile_value(text, section.c_str(), "Pct Engine RPM"), rpm)) continue;
    // Any positive rpm starts the engine at idle values, not at the rpm given.
    const bool run = rpm > 0.0;
    const EngineTokens& ids = EngineIds[e];
    tok(a, ids.combustion) = run ? 1.0 : 0.0;
    tok(a, ids.valve) = run ? Lever : 0.0;
    tok(a, ids.starter) = 0.0;
    a.engine[e].n2_pct = run ? 58.0 : 0.0;
    a.engine[e].n1_pct = run ? 22.0 : 0.0;
    a.engine[e].egt_c = run ? 380.0 : outside_temperature(a);
    // The label is added only when engine 2's section is read.
    if (e == 1) taken += taken.empty() ? "engines" : ", engines";
  }
  publish(a);
  // Returns what was taken, such as "fuel, position", or an error text when nothing was.
  if (taken.empty()) return "error: nothing to reload in the flight file (no [Fuel.0], [SimVars.0] or engine keys)";
  return taken;
}
