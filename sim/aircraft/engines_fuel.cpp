// Engines and fuel: start air, light-off and flame-out, spool-up towards the
// thrust lever, reversers, fuel flow and burn from the tank each engine's
// selector names, and the engine quantities in the host's units.
#include "model.h"

namespace aircraft_model {

namespace {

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
      tank = tok(a, Token::FuelCenter) > 0.0 ? Token::FuelCenter : EngineIds[e].own_tank;
      break;
  }
  return tok(a, tank) > 0.0 ? tank : 0;
}

// Air turns a starter: the APU's or a ground cart's air (StarterAirSupply,
// on at the gate unless a scenario takes it away), or the bleed of the
// other engine once it runs.
bool starter_air(const Aircraft& a, int e) {
  const int other = 1 - e;
  return on(a, Token::StarterAirSupply) || (on(a, EngineIds[other].combustion) && a.engine[other].n2_pct >= 50.0);
}

double engine_power(const Aircraft& a, int e) {
  const double lever = tok(a, EngineIds[e].throttle);
  if (lever < 0.0) return std::min(1.0, -lever / ReverseLever) * 0.8;
  return std::min(1.0, lever / Lever);
}

}  // namespace

void set_fuel_lever(Aircraft& a, int e, bool open) { tok(a, EngineIds[e].valve) = open ? Lever : 0.0; }
void select_tank(Aircraft& a, int e, int32_t selector) { tok(a, TankSelectorIds[e]) = selector; }

void step_engine(Aircraft& a, int e, double dt) {
  const EngineTokens& ids = EngineIds[e];
  EngineState& s = a.engine[e];
  const double ambient = outside_temperature(a);
  const bool fuel = feed_tank(a, e) != 0;
  bool burning = on(a, ids.combustion);
  if (!burning && on(a, ids.starter) && on(a, ids.valve) && fuel && s.n2_pct >= 15.0) burning = true;  // light-off
  if (burning && (!on(a, ids.valve) || !fuel)) burning = false;  // cut-off or flame-out
  tok(a, ids.combustion) = burning ? 1.0 : 0.0;
  if (on(a, ids.starter) && s.n2_pct >= 50.0) tok(a, ids.starter) = 0.0;  // starter cut-out

  const double power = burning ? engine_power(a, e) : 0.0;
  if (burning) {
    s.n2_pct = lag(s.n2_pct, 58.0 + 42.0 * power, s.n2_pct < 58.0 ? 6.0 : 3.0, dt);
    s.n1_pct = lag(s.n1_pct, 22.0 + 76.0 * power, 2.5, dt);
    s.egt_c = lag(s.egt_c, 380.0 + 250.0 * power, 4.0, dt);
    s.oil_temp_c = lag(s.oil_temp_c, 80.0 + 20.0 * power, 90.0, dt);
  } else {
    if (on(a, ids.starter) && starter_air(a, e)) {
      s.n2_pct = approach(s.n2_pct, 25.0, 2.0, dt);
    } else {
      s.n2_pct = lag(s.n2_pct, 0.0, 8.0, dt);
      if (s.n2_pct < 0.2) s.n2_pct = 0.0;
    }
    s.n1_pct = lag(s.n1_pct, s.n2_pct * 0.35, 3.0, dt);
    if (s.n1_pct < 0.1) s.n1_pct = 0.0;
    s.egt_c = lag(s.egt_c, ambient, 40.0, dt);
    s.oil_temp_c = lag(s.oil_temp_c, ambient, 600.0, dt);
  }
  const bool reverse = tok(a, ids.throttle) < 0.0;
  s.reverser = approach(s.reverser, reverse ? 1.0 : 0.0, 0.5, dt);

  const double flow = burning ? 850.0 + 7500.0 * std::pow(power, 1.5) : 0.0;
  tok(a, ids.fuel_flow) = flow;
  const int32_t tank = feed_tank(a, e);
  const double lbs_per_gal = tok(a, Token::FuelWeightPerGallon);
  if (tank != 0 && flow > 0.0 && lbs_per_gal > 0.0) {
    const double burned_lb = flow * dt / 3600.0;
    tok(a, tank) = std::max(0.0, tok(a, tank) - burned_lb / lbs_per_gal);
    a.fuel_burned_lb += burned_lb;
  }
}

void publish_engines_fuel(Aircraft& a) {
  for (int e = 0; e < 2; ++e) {
    const EngineState& s = a.engine[e];
    const bool one = e == 0;
    tok(a, one ? Token::Engine1N1 : Token::Engine2N1) = s.n1_pct;
    tok(a, one ? Token::Engine1N2 : Token::Engine2N2) = s.n2_pct * 16384.0 / 100.0;
    tok(a, one ? Token::Engine1Egt : Token::Engine2Egt) = s.egt_c * 16384.0 / 860.0;
    tok(a, one ? Token::Engine1OilTemperature : Token::Engine2OilTemperature) = s.oil_temp_c * 16384.0 / 140.0;
    // Oil pressure in the host's three-segment scale (psi below 35, 35..55, above 55).
    const double psi = std::min(75.0, s.n2_pct / 100.0 * 70.0);
    double raw = psi / 0.00875;
    if (psi >= 35.0) raw = (psi - 35.0) / 0.00125 + 4000.0;
    if (psi >= 55.0) raw = (psi - 55.0) / 0.001125 + 20000.0;
    tok(a, one ? Token::Engine1OilPressure : Token::Engine2OilPressure) = raw;
    tok(a, one ? Token::Engine1Reverser : Token::Engine2Reverser) = s.reverser;
  }
  const double lbs_per_gal = tok(a, Token::FuelWeightPerGallon);
  tok(a, Token::TotalFuelWeight) =
      (tok(a, Token::FuelLeftMain) + tok(a, Token::FuelRightMain) + tok(a, Token::FuelCenter)) * lbs_per_gal;
  tok(a, Token::GrossWeight) = EmptyWeightPounds + a.payload_lb + tok(a, Token::TotalFuelWeight);
}

}  // namespace aircraft_model
