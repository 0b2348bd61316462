// The model as a whole: the cold aircraft at its gate, one step of every
// system in a fixed order, and placing the aircraft somewhere new.
#include "model.h"

using namespace aircraft_model;

void aircraft_init(Aircraft& a, double lat_deg, double lon_deg, double elevation_ft, double heading_deg) {
  // Value-initialising discards every earlier state before the cold aircraft at its gate is set
  // up.
  a = Aircraft{};
  a.lat_deg = lat_deg;
  a.lon_deg = lon_deg;
  a.altitude_ft = elevation_ft;
  a.heading_deg = heading_deg;
  for (EngineState& e : a.engine) e.egt_c = e.oil_temp_c = 15.0;
  tok(a, Token::OnGround) = 1.0;
  tok(a, Token::GroundAltitude) = elevation_ft;
  // Chosen so that outside_temperature at the field reads 15 °C. For example, at 1000 ft this is
  // 16.98, less 1.98, which gives 15.
  tok(a, Token::SeaLevelTemperature) = 15.0 + 1.98 * elevation_ft / 1000.0;
  tok(a, Token::SeaLevelPressure) = 1013.25;
  tok(a, Token::MaxOperatingSpeed) = 340.0 * 128.0;
  tok(a, Token::GearHandle) = Lever;
  tok(a, Token::GearNose) = tok(a, Token::GearLeft) = tok(a, Token::GearRight) = Lever;
  tok(a, Token::ParkingBrake) = 1.0;
  tok(a, Token::FuelWeightPerGallon) = 6.7;
  // 6000 lb in each main tank at 6.7 lb per gallon is about 895.5 gallons.
  tok(a, Token::FuelLeftMain) = tok(a, Token::FuelRightMain) = 6000.0 / 6.7;
  tok(a, Token::FuelCenter) = 0.0;
  tok(a, Token::Engine1TankSelector) = TankSelector::Left;
  tok(a, Token::Engine2TankSelector) = TankSelector::Right;
  tok(a, Token::StarterAirSupply) = 1.0;
  tok(a, Token::GroundCartConnected) = 1.0;  // at the gate with the ground crew
  tok(a, Token::Engine1OilQuantity) = tok(a, Token::Engine2OilQuantity) = 16.0 * 1024.0;
  tok(a, Token::Engine1HydraulicQuantity) = tok(a, Token::Engine2HydraulicQuantity) = 4000000.0;
  tok(a, Token::StabilizerAngle) = 0.05;
  tok(a, Token::AutopilotHeadingRef) = heading_deg;
  tok(a, Token::AutopilotAltitudeRef) = 10000.0;
  tok(a, Token::AutopilotAirspeedRef) = 250.0;
  tok(a, Token::AutopilotMachRef) = 0.76;
  tok(a, Token::UnitsOfMeasure) = 0.0;
  tok(a, Token::AltimeterSettingMb) = 1013.0;
  // init_instruments derives inches of mercury from the millibar setting above, so that setting
  // must come first.
  init_instruments(a);
  radios_init(a);
  publish(a);
}

void aircraft_step(Aircraft& a, double dt) {
  // A zero or negative dt leaves the aircraft untouched.
  if (dt <= 0.0) return;
  for (int e = 0; e < 2; ++e) step_engine(a, e, dt);
  step_gear(a, dt);
  step_surfaces(a, dt);
  step_autopilot_modes(a);
  step_autothrottle(a, dt);
  // Brakes and gear are stepped before step_flight, which reads the brake pressures and the gear
  // position for deceleration and drag. The instruments then read the new vertical speed and bank.
  step_brakes(a);
  step_flight(a, dt);
  step_instruments(a);
  publish(a);
}

void aircraft_place(Aircraft& a, double lat_deg, double lon_deg, double heading_deg, double altitude_ft, bool on_ground,
                    double ias_kt) {
  a.lat_deg = lat_deg;
  a.lon_deg = lon_deg;
  a.heading_deg = wrap360(heading_deg);
  a.altitude_ft = altitude_ft;
  a.vs_fpm = 0.0;
  a.ias_kt = on_ground ? 0.0 : std::max(0.0, ias_kt);
  // Matching was_on_ground keeps step_brakes from taking the next step as a touchdown and starting
  // the autobrake.
  a.was_on_ground = on_ground;
  tok(a, Token::OnGround) = on_ground ? 1.0 : 0.0;
  // The ground elevation follows only when placed on the ground.
  if (on_ground) tok(a, Token::GroundAltitude) = altitude_ft;
  tok(a, Token::AutopilotHeadingRef) = a.heading_deg;
  publish(a);
}
