// The key events the aircraft model answers: one line each in the handler
// table, event id -> what it changes, in the host's units.
#include "model.h"

namespace aircraft_model {

namespace {

using Handler = void (*)(Aircraft& a, uint32_t value);
// One row of the handler table: an event id paired with the function that answers it.
// aircraft_event scans the rows in order and stops at the first matching id, so if an id appeared
// twice, the later row would never run.
struct EventHandler {
  // Compared for exact equality with the id passed to aircraft_event; no ranges or masks are
  // applied.
  uint32_t id;
  // A plain function pointer. The table's lambdas capture nothing, which lets them convert to it.
  // It receives the event's raw 32-bit value, and handlers that ignore the value leave the
  // parameter unnamed.
  Handler handler;
};

// Reads the event's value as two's complement, so a negative number sent by the cockpit arrives
// negative. For example, 0xFFFFF000 (4294963200) becomes -4096 and 0xFFFFFC18 becomes -1000.
// Values up to 0x7FFFFFFF pass through unchanged.
int32_t signed_value(uint32_t value) { return static_cast<int32_t>(value); }
// Flags such as holds, lights and switches are stored as 1.0 for on; the direct On/Off events
// write the value outright, whatever the flag held before.
void set_on(Aircraft& a, int32_t id) { tok(a, id) = 1.0; }
// The matching 0.0 for off. Writing it when the flag is already off changes nothing, so repeated
// Off events are harmless.
void set_off(Aircraft& a, int32_t id) { tok(a, id) = 0.0; }
// The lever takes the position the set event gives within its travel:
// -4096 full reverse to 16383 (the autothrottle's 16384 is the stop).
void set_throttle(Aircraft& a, int32_t id, uint32_t value) {
  // The value is converted to double first and then kept within the lever's travel. For example,
  // 0xFFFFD8F0 reads -10000 and is clamped to -ReverseLever, full reverse, while 40000 is clamped
  // to Lever. A negative result is what step_engine treats as reverse, deploying the reverser and
  // scaling reverse power by -lever / ReverseLever.
  tok(a, id) = std::clamp(static_cast<double>(signed_value(value)), -ReverseLever, Lever);
}

// The barometric setting within the altimeters' range, in both units.
void set_baro(Aircraft& a, double mb) {
  // The millibar value is clamped first and is the one both units are derived from. For example,
  // with the setting at 1084, another increase asks for 1085 and stays at 1084, and a decrease
  // from 948 stays at 948.
  tok(a, Token::AltimeterSettingMb) = std::clamp(mb, 948.0, 1084.0);
  // Reads back the clamped millibar token rather than the argument, so the two units always agree.
  // For example, 1013 mb gives 1013 × 0.0295299830714 ≈ 29.91 inHg.
  tok(a, Token::AltimeterSettingInHg) = tok(a, Token::AltimeterSettingMb) * 0.0295299830714;
}

// clang-format off
const EventHandler handlers[] = {
    // Gear
    {Event::GearToggle,
     [](Aircraft& a, uint32_t) {
       // The toggle raises the gear only when the handle reads down (above 0) and the aircraft is
       // not on the ground. In every other case it ends with the handle down, so on the ground a
       // toggle can never retract the gear.
       if (tok(a, Token::GearHandle) > 0.0 && !on(a, Token::OnGround)) {
         // A handle value of 0 means up; this is the only path in this table, with GearUp in the
         // air, that raises it.
         tok(a, Token::GearHandle) = 0.0;
       } else {
         // Reached when the handle was already up (the toggle lowers it) or when the aircraft is
         // on the ground (the handle stays or goes down).
         tok(a, Token::GearHandle) = Lever;
       }
     }},
    {Event::GearUp, [](Aircraft& a, uint32_t) { tok(a, Token::GearHandle) = on(a, Token::OnGround) ? Lever : 0.0; }},
    {Event::GearDown, [](Aircraft& a, uint32_t) { tok(a, Token::GearHandle) = Lever; }},
    // Flaps and spoilers
    {Event::FlapsIncrease, [](Aircraft& a, uint32_t) { step_flaps(a, +1); }},
    {Event::FlapsDecrease, [](Aircraft& a, uint32_t) { step_flaps(a, -1); }},
    {Event::FlapsUp, [](Aircraft& a, uint32_t) { tok(a, Token::FlapsHandle) = 0.0; }},
    {Event::FlapsDown, [](Aircraft& a, uint32_t) { tok(a, Token::FlapsHandle) = FlapsFullDown; }},
    {Event::SpoilersOn, [](Aircraft& a, uint32_t) { tok(a, Token::SpoilersHandle) = Lever; set_off(a, Token::SpoilersArmed); }},
    {Event::SpoilersOff, [](Aircraft& a, uint32_t) { tok(a, Token::SpoilersHandle) = 0.0; }},
    {Event::SpoilersArmOn, [](Aircraft& a, uint32_t) { set_on(a, Token::SpoilersArmed); }},
    {Event::SpoilersArmOff, [](Aircraft& a, uint32_t) { set_off(a, Token::SpoilersArmed); }},
    // Trims
    // The stabilizer moves a thousandth of a radian per trim command.
    {Event::ElevatorTrimDown, [](Aircraft& a, uint32_t) { trim(a, Token::StabilizerAngle, -0.001, StabilizerMin, StabilizerMax); }},
    {Event::ElevatorTrimUp, [](Aircraft& a, uint32_t) { trim(a, Token::StabilizerAngle, 0.001, StabilizerMin, StabilizerMax); }},
    // The trim-set command takes a value on the elevator trim's scale.
    {Event::ElevatorTrimSet, [](Aircraft& a, uint32_t v) { tok(a, Token::StabilizerAngle) = stabilizer_of(signed_value(v)); }},
    {Event::RudderTrimLeft, [](Aircraft& a, uint32_t) { trim(a, Token::RudderTrim, -0.001, -0.1, 0.1); }},
    {Event::RudderTrimRight, [](Aircraft& a, uint32_t) { trim(a, Token::RudderTrim, 0.001, -0.1, 0.1); }},
    {Event::AileronTrimLeft, [](Aircraft& a, uint32_t) { trim(a, Token::AileronTrim, -0.001, -0.1, 0.1); }},
    {Event::AileronTrimRight, [](Aircraft& a, uint32_t) { trim(a, Token::AileronTrim, 0.001, -0.1, 0.1); }},
    {Event::TrimWheelPress, [](Aircraft&, uint32_t) {}},
    // The ground crew centres the aileron and rudder trims before a flight.
    {Event::AileronTrimCentre, [](Aircraft& a, uint32_t) { tok(a, Token::AileronTrim) = 0.0; }},
    {Event::RudderTrimCentre, [](Aircraft& a, uint32_t) { tok(a, Token::RudderTrim) = 0.0; }},
    // Brakes, steering, pushback
    {Event::ParkingBrakes, [](Aircraft& a, uint32_t) { flip(a, Token::ParkingBrake); }},
    {Event::AutobrakeUp, [](Aircraft& a, uint32_t) { tok(a, Token::AutobrakeSetting) = std::min(5.0, tok(a, Token::AutobrakeSetting) + 1.0); }},
    {Event::AutobrakeDown, [](Aircraft& a, uint32_t) { tok(a, Token::AutobrakeSetting) = std::max(0.0, tok(a, Token::AutobrakeSetting) - 1.0); }},
    {Event::TillerSet, [](Aircraft& a, uint32_t v) { a.tiller = std::clamp<double>(signed_value(v), -Lever, Lever); tok(a, Token::NoseWheelSteering) = a.tiller / Lever; }},
    // The ground crew takes its cart away once the engines run (the starters'
    // air, StarterAirSupply, stays as the scenario left it).
    {Event::GroundCartAway, [](Aircraft& a, uint32_t) { set_off(a, Token::GroundCartConnected); }},
    {Event::PushbackSet, [](Aircraft& a, uint32_t v) { tok(a, Token::PushbackActive) = (v != 0 && on(a, Token::OnGround)) ? 1.0 : 0.0; }},
    // Altimeters
    {Event::AltimeterSettingIncrease, [](Aircraft& a, uint32_t) { set_baro(a, tok(a, Token::AltimeterSettingMb) + 1.0); }},
    {Event::AltimeterSettingDecrease, [](Aircraft& a, uint32_t) { set_baro(a, tok(a, Token::AltimeterSettingMb) - 1.0); }},
    // The heading gyro: the model's heading does not drift, so aligning it
    // to the compass leaves it as it is.
    {Event::HeadingGyroAlign, [](Aircraft&, uint32_t) {}},
    // The cockpit clock's knobs move the simulator's clock.
    {Event::ClockHoursSet, [](Aircraft& a, uint32_t) { a.clock_offset_s += 3600.0; }},
    {Event::ClockMinutesSet, [](Aircraft& a, uint32_t) { a.clock_offset_s += 60.0; }},
    // Engines
    {Event::Throttle1Set, [](Aircraft& a, uint32_t v) { set_throttle(a, Token::Engine1Throttle, v); }},
    {Event::Throttle2Set, [](Aircraft& a, uint32_t v) { set_throttle(a, Token::Engine2Throttle, v); }},
    {Event::Starter1Toggle, [](Aircraft& a, uint32_t) { flip(a, Token::Engine1Starter); }},
    {Event::Starter2Toggle, [](Aircraft& a, uint32_t) { flip(a, Token::Engine2Starter); }},
    // Fuel levers and tank selectors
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
    // Lights and switches
    {Event::PanelLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::PanelLights); }},
    {Event::LandingLightsToggle, [](Aircraft& a, uint32_t) { flip(a, Token::LandingLights); }},
    {Event::PanelLightsOn, [](Aircraft& a, uint32_t) { set_on(a, Token::PanelLights); }},
    {Event::PanelLightsOff, [](Aircraft& a, uint32_t) { set_off(a, Token::PanelLights); }},
    {Event::LandingLightsOn, [](Aircraft& a, uint32_t) { set_on(a, Token::LandingLights); }},
    {Event::LandingLightsOff, [](Aircraft& a, uint32_t) { set_off(a, Token::LandingLights); }},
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
    {Event::ApproachHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotApproachHold); set_off(a, Token::AutopilotGlideslopeHold); }},
    {Event::BackCourseToggle, [](Aircraft& a, uint32_t) { flip(a, Token::AutopilotBackCourse); }},
    {Event::AltitudeHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAltitudeHold); }},
    {Event::AltitudeHoldEngage, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAltitudeHold); }},
    {Event::AltitudeHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotAltitudeHold); }},
    {Event::AttitudeHoldOn, [](Aircraft& a, uint32_t) { set_on(a, Token::AutopilotAttitudeHold); }},
    {Event::AttitudeHoldOff, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotAttitudeHold); }},
    {Event::AltitudeRefSet, [](Aircraft& a, uint32_t v) { tok(a, Token::AutopilotAltitudeRef) = signed_value(v); }},
    {Event::VerticalSpeedRefSet, [](Aircraft& a, uint32_t v) {
       // Taken as signed, so the cockpit can send descent rates. For example, 0xFFFFFC18 sets the
       // reference to -1000 ft/min, while 1500 sets a 1500 ft/min climb.
       tok(a, Token::AutopilotVerticalSpeedRef) = signed_value(v);
       // Setting the reference also engages vertical-speed hold. vertical_speed_command still
       // checks altitude hold and the glideslope hold first, so while either of those is on, the
       // new reference is only stored (altitude hold uses its magnitude as its rate limit and for
       // the flare).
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
    // The holds the flight guidance releases when a speed-on-pitch mode or the
    // take-off latch takes the pitch over.
    {Event::VerticalSpeedHoldRelease, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotVerticalSpeedHold); }},
    {Event::AltitudeHoldRelease, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotAltitudeHold); }},
    {Event::AirspeedHoldRelease, [](Aircraft& a, uint32_t) { set_off(a, Token::AutopilotAirspeedHold); }},
    {Event::AirspeedRefUp, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotAirspeedRef) += 1.0; }},
    {Event::AirspeedRefDown, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotAirspeedRef) = std::max(0.0, tok(a, Token::AutopilotAirspeedRef) - 1.0); }},
    {Event::AirspeedRefSet, [](Aircraft& a, uint32_t v) { tok(a, Token::AutopilotAirspeedRef) = std::max(0, signed_value(v)); }},
    {Event::MachRefUp, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotMachRef) += 0.01; }},
    {Event::MachRefDown, [](Aircraft& a, uint32_t) { tok(a, Token::AutopilotMachRef) = std::max(0.0, tok(a, Token::AutopilotMachRef) - 0.01); }},
    {Event::MachRefSet, [](Aircraft& a, uint32_t v) { tok(a, Token::AutopilotMachRef) = std::max(0, signed_value(v)) / 100.0; }},
    {Event::AutothrottleArmToggle, [](Aircraft& a, uint32_t) { flip(a, Token::AutothrottleArmed); }},
    // Takeoff/go-around: the flag toggles; while it is on an armed
    // autothrottle runs the levers to takeoff/go-around thrust.
    {Event::TakeoffGoAround, [](Aircraft& a, uint32_t) { flip(a, Token::AutopilotTakeoffGoAround); }},
    {Event::YawDamperOn, [](Aircraft& a, uint32_t) { set_on(a, Token::YawDamper); }},
    {Event::YawDamperOff, [](Aircraft& a, uint32_t) { set_off(a, Token::YawDamper); }},
    // The simulator's own electrical master switches: the cockpit's battery,
    // generator and avionics switches keep them in step by toggling them.
    {Event::ToggleMasterBattery, [](Aircraft& a, uint32_t) { flip(a, Token::MasterBattery); }},
    {Event::ToggleMasterAlternator, [](Aircraft& a, uint32_t) { flip(a, Token::MasterAlternator); }},
    {Event::ToggleAvionicsMaster, [](Aircraft& a, uint32_t) { flip(a, Token::AvionicsMaster); }},
};
// clang-format on

}  // namespace

}  // namespace aircraft_model

using namespace aircraft_model;

// Finds the handler for an event id, runs it, and calls publish(a) so the tokens reflect the
// change. Events the table does not know are offered to radio_event. Only a handled event reaches
// publish; an unknown id returns false and leaves the store as it was.
bool aircraft_event(Aircraft& a, uint32_t id, uint32_t value) {
  // A linear scan of the table on every call. Because the first matching row wins, the table's
  // order matters only if an id were listed twice.
  for (const EventHandler& h : handlers) {
    if (h.id == id) {
      // The handler gets the value exactly as received; each handler decides whether to read it as
      // signed, clamp it or ignore it.
      h.handler(a, value);
      // Runs after every handled event, including those that only flip a flag, so a caller can
      // read the tokens right after aircraft_event returns.
      publish(a);
      return true;
    }
  }
  // Tried only when no table row matched, so a table row with the same id as a radio event would
  // take precedence over radio_event.
  if (radio_event(a, id, value)) {
    publish(a);
    return true;
  }
  // Neither the table nor the radios know this id; the caller learns the model has no handler for
  // it.
  return false;
}
