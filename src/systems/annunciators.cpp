/*
 * Latches the annunciator lights and drives the master caution and warning lamps. Once per
 * 1-second pulse, and only while power is available, update_annunciators runs evaluate_light over
 * each entry of annunciator_lights. Each entry's condition returns Present, Clear or Hold, and the
 * latch in Annunciators::slot turns Present into a lit light plus a raise of that entry's alert
 * class, and Clear into a dark light plus a lower. The master alerts count the latched lights of
 * their class, and update_master_alerts copies their flags to the two lamps on each 167 ms pulse.
 * The lit queries add the power check, the lamp test and the fire test on top of the slots.
 */
#include "systems/annunciators.h"

#include <cstring>

#include "cockpit/cockpit.h"
#include "host/host.h"

namespace {

// Every light and both master lamps read dark while this is false, and a 1-second pass with no
// power wipes the latches.
bool powered(const Cockpit& c) { return power_available(c.electrical); }

}  // namespace

// ---- Life cycle ---------------------------------------------------------------------------------

void clear_annunciator_slots(Annunciators& a) { a.slot.fill(0); }

// Clears both counters and lamps and arms the reset request with its delay; momentary_return below
// relies on that delay.
void init_master_alerts(Annunciators& a) {
  a.caution = MasterAlert{};
  a.warning = MasterAlert{};
  set_control(a.caution_lamp, Code::Off);
  set_control(a.warning_lamp, Code::Off);
  set_control(a.reset_request, Code::Off);
  a.reset_request.delay = AnnunciatorResetTicks;
}

// Conditions are evaluated only on the 1-second pulse, so a fault shorter than a second may never
// latch.
void update_annunciators(Cockpit& c) {
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_a]) return;
  if (!powered(c)) {
    // Slots drop to 0 here but lower_alert is not called, so the counters and flags survive a
    // power loss. When power returns, faults that are still present latch again and raise again.
    clear_annunciator_slots(c.annunciators);  // the counters are kept
    return;
  }
  // Read once per pass, so every light in one pass sees the same lamp-test state.
  const bool test = lamp_test_on(c.lamp_test);
  // Lights are evaluated in table order, which is also the order of their raise and lower calls.
  for (const AnnunciatorLight& light : annunciator_lights) evaluate_light(c, light, test);
}

void update_master_alerts(Cockpit& c) {
  Annunciators& a = c.annunciators;
  // Once momentary_return has moved the request to ResetDone, the block below turns it off, zeroes
  // both alerts and closes the window. This runs ahead of the freeze and pulse check, so a reset
  // completes even with the simulator frozen.
  momentary_return(a.reset_request, Code::On, AnnunciatorCode::ResetDone);
  if (a.reset_request.code == AnnunciatorCode::ResetDone) {
    set_control(a.reset_request, Code::Off);
    a.caution = MasterAlert{};
    a.warning = MasterAlert{};
    close_window(WindowId::Annunciator);
  }
  // The lamps only follow the flags, so a raise shows on the lamp within one 167 ms pulse.
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_167ms]) return;
  set_control(a.warning_lamp, a.warning.flag == 1 ? Code::On : Code::Off);
  set_control(a.caution_lamp, a.caution.flag == 1 ? Code::On : Code::Off);
}

// ---- The evaluation -----------------------------------------------------------------------------

namespace {

void raise_alert(Cockpit& c, AlertClass alert) {
  if (alert == AlertClass::Caution) raise_caution(c);
  if (alert == AlertClass::Warning) raise_warning_alert(c);
}

void lower_class(Cockpit& c, AlertClass alert) {
  if (alert == AlertClass::Caution) lower_alert(c.annunciators.caution);
  if (alert == AlertClass::Warning) lower_alert(c.annunciators.warning);
}

}  // namespace

void evaluate_light(Cockpit& c, const AnnunciatorLight& light, bool lamp_test) {
  // light.slot indexes the slot array directly, so each table entry must carry a slot inside the
  // array's range.
  int32_t& slot = c.annunciators.slot[static_cast<std::size_t>(light.slot)];
  // Entries with no condition always evaluate as Clear, so those legends light only during a lamp
  // test.
  const Fault fault = light.condition != nullptr ? light.condition(c) : Fault::Clear;
  if (fault == Fault::Present) {
    // A fault still present stays latched through a lamp test; one that
    // appears during the test latches when the test ends.
    if (!lamp_test && slot != 1) {
      slot = 1;
      raise_alert(c, light.alert);
    }
  } else if (fault == Fault::Clear && (lamp_test || slot == 1)) {
    slot = 0;
    lower_class(c, light.alert);
  }
}

// Linear search that returns the first entry with this slot, or nullptr for a slot the table
// skips, such as 16 or 57.
const AnnunciatorLight* annunciator_light(int32_t slot) {
  for (const AnnunciatorLight& light : annunciator_lights) {
    if (light.slot == slot) return &light;
  }
  return nullptr;
}

// Exact, case-sensitive match on the full legend text. A null legend returns nullptr before strcmp
// is called.
const AnnunciatorLight* annunciator_light(const char* legend) {
  if (legend == nullptr) return nullptr;
  for (const AnnunciatorLight& light : annunciator_lights) {
    if (std::strcmp(light.legend, legend) == 0) return &light;
  }
  return nullptr;
}

// ---- Master caution and warning -----------------------------------------------------------------

namespace {

// Each newly latched light adds one to the counter. Two caution lights latched in turn give
// counter 2 with the flag at 1.
void raise(Cockpit& c, MasterAlert& m) {
  m.flag = 1;
  ++m.counter;
  // With the popup option set, every raise reopens the window, even when it is already showing.
  if (c.options.popup_annunciator != 0) open_window(WindowId::Annunciator);
}

// Wipes the count as well as the flag. Lights that stay latched do not raise again, because only a
// new latch raises, and their later lowers find counter 0 and just keep the flag at 0.
void cancel(MasterAlert& m) {
  m = MasterAlert{};
  close_window(WindowId::Annunciator);
}

}  // namespace

void raise_caution(Cockpit& c) { raise(c, c.annunciators.caution); }
void raise_warning_alert(Cockpit& c) { raise(c, c.annunciators.warning); }

// The flag drops only when the last counted light clears. Counter 2 goes to 1 with the flag still
// 1, then 1 goes to 0 with the flag 0. A negative counter is left untouched.
void lower_alert(MasterAlert& m) {
  if (m.counter > 0) {
    if (m.counter == 1) m.flag = 0;
    --m.counter;
  } else if (m.counter == 0) {
    m.flag = 0;
  }
}

void master_caution_click(Cockpit& c) { cancel(c.annunciators.caution); }
void master_warning_click(Cockpit& c) { cancel(c.annunciators.warning); }

// Only starts the request; update_master_alerts finishes the reset once the request reaches
// ResetDone.
void request_annunciator_reset(Annunciators& a) { momentary_press(a.reset_request, Code::On); }

// ---- Lights -------------------------------------------------------------------------------------

bool annunciator_lit(const Cockpit& c, int32_t slot) {
  // An out-of-range slot is never lit, even during a lamp test.
  if (slot < 0 || slot >= AnnunciatorSlots) return false;
  return powered(c) && (lamp_test_on(c.lamp_test) || c.annunciators.slot[static_cast<std::size_t>(slot)] == 1);
}

// The fire test lights both master lamps directly, without touching the counters.
bool master_warning_lit(const Cockpit& c) {
  return powered(c) &&
         (lamp_test_on(c.lamp_test) || c.fire.fire_test != 0 || c.annunciators.warning_lamp.code == Code::On);
}

bool master_caution_lit(const Cockpit& c) {
  return powered(c) &&
         (lamp_test_on(c.lamp_test) || c.fire.fire_test != 0 || c.annunciators.caution_lamp.code == Code::On);
}

// ---- The conditions -----------------------------------------------------------------------------
//
// Each returns Present while its light must latch, Clear while it may go out,
// and Hold where the light has two thresholds and sits between them.

namespace {

Fault present_if(bool fault) { return fault ? Fault::Present : Fault::Clear; }
// The gap between the two tests gives hysteresis. A value exactly on a single threshold, as in
// oil_press_low with pressure at 12000, returns Hold and keeps the light as it was.
Fault two_thresholds(bool fault, bool clear) {
  if (fault) return Fault::Present;
  return clear ? Fault::Clear : Fault::Hold;
}

// These compare against raw values from the fuel, hydraulic, token and APU helpers, in those
// helpers' own units.
constexpr double LowFuelPounds = 2500.0;
constexpr double CentreEmptyPounds = 10.0;
constexpr double OilPressureLow = 12000.0;  // 45 psi on the engine gauge scale
constexpr double HydraulicPressureLow = 1500000.0;
constexpr double CabinAltitudeHigh = 10000.0;      // feet
constexpr double CabinDifferentialHigh = 8.0;      // psi
constexpr double RudderRestrictedBelow = 144.0;    // knots
constexpr double RudderUnrestrictedAbove = 181.0;  // knots
constexpr double ApuOilPressureFrom = 10.0;        // percent
constexpr double ApuOilPressureTo = 90.0;
constexpr double ElevatorPowerDegrees = -19.0;
constexpr double FlapsExtendedAbove = 4500.0;

// A centre pump delivers and the centre tank has fuel to give.
bool centre_feeds(const Cockpit& c, FuelPump p) { return pump_delivering(c, p) && centre_pounds() > CentreEmptyPounds; }

// With a centre pump delivering, exactly 10 pounds is neither below nor above the limit and
// returns Hold.
Fault ctr_fuel_press_lo(const Cockpit& c) {
  const bool centre_pump = pump_delivering(c, FuelPump::FwdCenter) || pump_delivering(c, FuelPump::AftCenter);
  const double fuel = centre_pounds();
  return two_thresholds(centre_pump && fuel < CentreEmptyPounds, !centre_pump || fuel > CentreEmptyPounds);
}

// Latches when either main tank is below 2500 pounds and clears only when both are above it. With
// one tank at exactly 2500 and the other above, the result is Hold.
Fault fuel_level_low(const Cockpit&) {
  const double left = left_main_pounds();
  const double right = right_main_pounds();
  return two_thresholds(left < LowFuelPounds || right<LowFuelPounds, left> LowFuelPounds && right > LowFuelPounds);
}

// Latches when the APU reports power available but is not feeding bus 1.
Fault apu_gen_off(const Cockpit& c) {
  return present_if(c.apu.power_available.code == ApuCode::PowerAvailable && !apu_feeds_bus(c, 1));
}

template <int Side>
Fault ac_bus_off(const Cockpit& c) {
  return present_if(!ac_bus_powered(c, Side));
}

template <int Side>
Fault gen_off(const Cockpit& c) {
  return present_if(!generator_online(c, Side));
}

Fault emer_light_not_armed(const Cockpit& c) { return present_if(c.lights.emergency_lights.code == Code::Off); }

// A tie code that is neither open nor closed returns Hold.
Fault ac_crosstie_lockout(const Cockpit& c) {
  const int32_t tie = c.electrical.ac_bus_x_tie.code;
  return two_thresholds(tie == ElecCode::AcTieOpen, tie == ElecCode::AcTieClosed);
}

Fault battery_out(const Cockpit& c) { return present_if(c.electrical.battery.code == Code::Off); }

// Both AC buses lost latches the light. With one bus lost, the DC tie decides: open latches,
// closed clears, and any other tie code holds. Both buses powered clears.
Fault dc_bus_off(const Cockpit& c) {
  const bool left = ac_bus_powered(c, 1);
  const bool right = ac_bus_powered(c, 2);
  const int32_t tie = c.electrical.dc_bus_x_tie.code;
  const bool one_lost = left != right;
  return two_thresholds((!left && !right) || (one_lost && tie == ElecCode::DcTieOpen),
                        (left && right) || (one_lost && tie == ElecCode::DcTieClosed));
}

Fault left_eng_anti_ice(const Cockpit& c) { return present_if(c.lights.left_eng_anti_ice != 0); }
Fault right_eng_anti_ice(const Cockpit& c) { return present_if(c.lights.right_eng_anti_ice != 0); }
Fault wing_anti_ice(const Cockpit& c) { return present_if(c.lights.wing_anti_ice != 0); }
Fault tail_de_ice(const Cockpit& c) { return present_if(c.lights.tail_de_ice != 0); }
Fault pitot_stall_heater_off(const Cockpit& c) {
  return present_if(c.lights.meter_selector.code == LightsCode::MeterOff);
}

template <int Engine>
Fault fuel_heat_on(const Cockpit& c) {
  return present_if(fuel_heat_active(c.engines, Engine));
}

// The synchroniser is left on with the gear handle down.
Fault eng_sync_on(const Cockpit& c) {
  return present_if(c.lights.sync.code != Code::Off && token(Token::GearHandle) != 0);
}

template <int Engine>
Fault start_valve(const Cockpit& c) {
  return present_if(start_valve_open(c.engines, Engine));
}

template <int32_t OilPressureToken>
Fault oil_press_low(const Cockpit&) {
  const double pressure = token(OilPressureToken);
  return two_thresholds(pressure<OilPressureLow, pressure> OilPressureLow);
}

// No boost pump pressure reaches the engine's inlet: its own side's pumps, a
// centre pump with fuel, or the other side's pumps through the open crossfeed.
Fault l_inlet_fuel_press_low(const Cockpit& c) {
  // The left inlet counts only the boost pumps, the centre pumps and the crossfeed.
  const bool fed =
      pump_delivering(c, FuelPump::FwdLeft) || centre_feeds(c, FuelPump::FwdCenter) ||
      pump_delivering(c, FuelPump::AftLeft) || centre_feeds(c, FuelPump::AftCenter) ||
      ((pump_delivering(c, FuelPump::FwdRight) || pump_delivering(c, FuelPump::AftRight)) && xfeed_open(c.fuel));
  return present_if(!fed);
}

Fault r_inlet_fuel_press_low(const Cockpit& c) {
  // Unlike the left inlet, the right inlet is also fed by the start pump.
  const bool fed =
      pump_delivering(c, FuelPump::FwdRight) || centre_feeds(c, FuelPump::FwdCenter) ||
      pump_delivering(c, FuelPump::AftRight) || centre_feeds(c, FuelPump::AftCenter) || start_pump_delivering(c) ||
      ((pump_delivering(c, FuelPump::FwdLeft) || pump_delivering(c, FuelPump::AftLeft)) && xfeed_open(c.fuel));
  return present_if(!fed);
}

Fault art_inop(const Cockpit& c) { return present_if(c.art.art_switch.code == Code::Off); }

Fault yaw_damp_off(const Cockpit& c) {
  const int32_t code = c.lights.yaw_damp.code;
  const bool damper_on = token(Token::YawDamper) != 0;
  // Latches on the override position, or with the switch off while the simulator's yaw damper
  // token is 0.
  return present_if(code == LightsCode::YawDampOverride || (code == Code::Off && !damper_on));
}

Fault gpws_fail(const Cockpit& c) { return present_if(c.gpws.gpws_switch.code == GpwsSwitch::Test); }

// Latches on either limit and clears only when both are below. A cabin altitude of exactly 10000
// feet with 5 psi differential returns Hold.
Fault cabin_alt(const Cockpit& c) {
  const double altitude = cabin_altitude(c);
  const double differential = cabin_differential(c);
  return two_thresholds(altitude > CabinAltitudeHigh || differential > CabinDifferentialHigh,
                        altitude < CabinAltitudeHigh && differential < CabinDifferentialHigh);
}

// The AC and DC emergency buses are lost with both AC buses and the
// emergency power switch OFF.
Fault emer_bus_off(const Cockpit& c) {
  // Shared by the AC and DC emergency bus lights. Both are warning-class, so one loss latches two
  // slots and raises the warning counter to 2.
  const bool ac = ac_bus_powered(c, 1) || ac_bus_powered(c, 2);
  const int32_t emergency = c.electrical.emergency_power.code;
  return two_thresholds(!ac && emergency == Code::Off, ac || emergency == Code::On);
}

// Spoilers out on the ground with the simulator's token 325 (which the speed
// brake reads as its handle) at 0: spoilers deployed without being commanded.
Fault spoiler_deployed(const Cockpit&) {
  return present_if(token(Token::OnGround) != 0 && token(Token::SpoilersHandle) == 0 &&
                    (token(Token::SpoilerLeftPosition) != 0 || token(Token::SpoilerRightPosition) != 0));
}

Fault fire_test_held(const Cockpit& c) { return present_if(c.fire.fire_test != 0); }

// Latches below 144 knots and clears above 181 knots. Slowing from 200 to 160 knots leaves the
// light out; at 140 it lights, and it stays lit through 170 until the speed passes 181.
Fault rudder_travel_unrestricted(const Cockpit&) {
  const double airspeed = token(Token::IndicatedAirspeed);
  return two_thresholds(airspeed<RudderRestrictedBelow, airspeed> RudderUnrestrictedAbove);
}

Fault mach_trim_inop(const Cockpit& c) { return present_if(c.lights.mach_trim_comp.code != LightsCode::MachTrimNorm); }

Fault repellent_reserve(const Cockpit& c) { return present_if(c.lights.repellent_reserve_used != 0); }

// Latches while the APU rpm is strictly between 10 and 90 percent and clears outside that band. At
// exactly 10 or 90 the result is Hold.
Fault apu_oil_press_low(const Cockpit& c) {
  const double rpm = c.apu.rpm;
  return two_thresholds(rpm > ApuOilPressureFrom && rpm < ApuOilPressureTo,
                        rpm < ApuOilPressureFrom || rpm > ApuOilPressureTo);
}

Fault elevator_pwr_on(const Cockpit&) {
  // The deflection token is converted to degrees before the comparison, so the light latches at
  // -19 degrees and below.
  return present_if(token(Token::ElevatorDeflection) * DegreesPerRadian <= ElevatorPowerDegrees);
}

Fault parking_brakes_on(const Cockpit&) { return present_if(token(Token::ParkingBrake) != 0); }

// Side is passed straight to hydraulic_pressure; the table uses 0 for left and 1 for right, while
// the electrical templates use 1 and 2.
template <int Side>
Fault hyd_press_low(const Cockpit& c) {
  const double pressure = hydraulic_pressure(c, Side);
  return two_thresholds(pressure<HydraulicPressureLow, pressure> HydraulicPressureLow);
}

// Shared by all four anti-skid lights. Latches when the test is selected or anti-skid is off, and
// clears only when the test is off and the system is armed; any other pair of codes holds.
Fault anti_skid(const Cockpit& c) {
  const int32_t test = c.hyd.anti_skid_test.code;
  const int32_t armed = c.hyd.anti_skid.code;
  return two_thresholds(test == HydCode::AntiSkidTest || armed == Code::Off,
                        test == Code::Off && armed == HydCode::AntiSkidArmed);
}

// All three conditions must hold to latch, and any one failing strictly clears the light. Flaps at
// exactly 4500 with the speed brake extended in the air return Hold.
Fault spoiler_flap_extended(const Cockpit& c) {
  const double flaps = token(Token::FlapsLeft);
  const bool extended = c.flight_controls.speed_brake.extended != 0;
  const bool airborne = token(Token::OnGround) == 0;
  return two_thresholds(flaps > FlapsExtendedAbove && extended && airborne,
                        flaps < FlapsExtendedAbove || !extended || !airborne);
}

Fault rudder_control_manual(const Cockpit& c) {
  const int32_t lever = c.flight_controls.rudder_lever.code;
  return two_thresholds(lever == FltCode::RudderLeverLatch, lever == FltCode::RudderLeverNormal);
}

// A single exit token feeds every door light that uses this condition, so they latch and clear
// together.
Fault door_open(const Cockpit&) { return present_if(token(Token::ExitOpen) != 0); }

constexpr LegendColour Amber = LegendColour::Amber;
constexpr LegendColour Blue = LegendColour::Blue;
constexpr LegendColour Red = LegendColour::Red;
constexpr AlertClass NoAlert = AlertClass::None;
constexpr AlertClass Caution = AlertClass::Caution;
constexpr AlertClass Warn = AlertClass::Warning;

}  // namespace

// Each entry gives two leading numbers, the slot index, the legend, its colour, the alert class
// and the condition. Caution entries raise the master caution and Warn entries raise the master
// warning. NoAlert entries still latch their light but touch neither counter. Both APU FIRE and
// FIRE DETECTION LOOP follow the fire test.
const std::array<AnnunciatorLight, AnnunciatorLightCount> annunciator_lights = {{
    {1, 1, 0, "CTR FUEL PRESS LO", Amber, Caution, ctr_fuel_press_lo},
    {1, 2, 1, "FUEL LEVEL LOW", Amber, NoAlert, fuel_level_low},
    {1, 3, 2, "APU GEN OFF", Amber, Caution, apu_gen_off},
    {1, 4, 3, "L AC BUS OFF", Amber, Caution, ac_bus_off<1>},
    {1, 5, 4, "L GEN OFF", Amber, Caution, gen_off<1>},
    {1, 6, 5, "L CSD OIL PRESS LOW", Amber, NoAlert, nullptr},
    {1, 7, 6, "EMER LIGHT NOT ARMED", Amber, NoAlert, emer_light_not_armed},
    {2, 1, 7, "AC CROSSTIE LOCKOUT", Amber, Caution, ac_crosstie_lockout},
    {2, 2, 8, "BATTERY OUT", Amber, NoAlert, battery_out},
    {2, 3, 9, "DC TRANSFER BUS OFF", Amber, NoAlert, nullptr},
    {2, 4, 10, "R AC BUS OFF", Amber, Caution, ac_bus_off<2>},
    {2, 5, 11, "R GEN OFF", Amber, Caution, gen_off<2>},
    {2, 6, 12, "R CSD OIL PRESS LOW", Amber, NoAlert, nullptr},
    {2, 7, 13, "DC BUS OFF", Amber, Caution, dc_bus_off},
    {3, 1, 14, "L ENG ANTI-ICE ON", Blue, NoAlert, left_eng_anti_ice},
    {3, 2, 15, "WING ANTI-ICE ON", Blue, NoAlert, wing_anti_ice},
    {3, 4, 17, "L ICE PROTECT TEMP HIGH", Amber, NoAlert, nullptr},
    {3, 5, 18, "AIRFOIL ICE PROT PRESS ABNORMAL", Amber, NoAlert, nullptr},
    {3, 6, 19, "L ICE PROTECT TEMP LOW", Amber, NoAlert, nullptr},
    {3, 7, 20, "L ENG VALVE", Amber, NoAlert, nullptr},
    {4, 1, 21, "R ENG ANTI-ICE ON", Blue, NoAlert, right_eng_anti_ice},
    {4, 2, 22, "TAIL DE-ICE ON", Blue, NoAlert, tail_de_ice},
    {4, 3, 23, "PITOT/STALL HEATER OFF", Amber, Caution, pitot_stall_heater_off},
    {4, 4, 24, "R ICE PROTECT TEMP HIGH", Amber, NoAlert, nullptr},
    {4, 5, 25, "ICE PROTECT SUPPLY PRESS HI", Amber, NoAlert, nullptr},
    {4, 6, 26, "R ICE PROTECT TEMP LOW", Amber, NoAlert, nullptr},
    {4, 7, 27, "R ENG VALVE", Amber, NoAlert, nullptr},
    {5, 1, 28, "L FUEL HEAT ON", Blue, NoAlert, fuel_heat_on<1>},
    {5, 2, 29, "ENG SYNC ON", Amber, NoAlert, eng_sync_on},
    {5, 3, 30, "L START VALVE OPEN", Amber, NoAlert, start_valve<1>},
    {5, 4, 31, "L OILSTRAINER CLOGING", Amber, NoAlert, nullptr},
    {5, 5, 32, "L OIL PRESS LOW", Amber, NoAlert, oil_press_low<Token::Engine1OilPressure>},
    {5, 6, 33, "L INLET FUEL PRESS LOW", Amber, Caution, l_inlet_fuel_press_low},
    {5, 7, 34, "L FUEL FILTER PRESS DROP", Amber, NoAlert, nullptr},
    {6, 1, 35, "R FUEL HEAT ON", Blue, NoAlert, fuel_heat_on<2>},
    {6, 2, 36, "ART INOP", Amber, NoAlert, art_inop},
    {6, 3, 37, "R START VALVE OPEN", Amber, NoAlert, start_valve<2>},
    {6, 4, 38, "R OIL STRAINER CLOGING", Amber, NoAlert, nullptr},
    {6, 5, 39, "R OIL PRESS LOW", Amber, NoAlert, oil_press_low<Token::Engine2OilPressure>},
    // Unlike the left one, it does not raise a master caution.
    {6, 6, 40, "R INLET FUEL PRESS LOW", Amber, NoAlert, r_inlet_fuel_press_low},
    {6, 7, 41, "R FUEL FILTER PRESS DROP", Amber, NoAlert, nullptr},
    {7, 1, 42, "YAW DAMP OFF", Amber, NoAlert, yaw_damp_off},
    {7, 2, 43, "AFT AUX FUEL PUMP PRESS LOW", Amber, NoAlert, nullptr},
    {7, 3, 44, "CABIN OXYGEN ON", Amber, NoAlert, nullptr},
    {7, 4, 45, "GPWS FAIL", Amber, NoAlert, gpws_fail},
    {7, 5, 46, "FWD AUX FUEL PUMP PRESS LOW", Amber, NoAlert, nullptr},
    {7, 6, 47, "CABIN ALT", Red, Warn, cabin_alt},
    {7, 7, 48, "AC EMER BUS OFF", Red, Warn, emer_bus_off},
    {8, 1, 49, "CAWS FAIL", Amber, NoAlert, nullptr},
    {8, 2, 50, "AUTO BRAKE FAIL", Amber, NoAlert, nullptr},
    {8, 3, 51, "AUTO SLAT FAIL", Amber, NoAlert, nullptr},
    {8, 4, 52, "SPOILER DEPLOYED", Amber, NoAlert, spoiler_deployed},
    {8, 5, 53, "TAIL COMPT TEMP HIGH", Red, NoAlert, nullptr},
    {8, 6, 54, "APU FIRE", Red, NoAlert, fire_test_held},
    {8, 7, 55, "DC EMER BUS OFF", Red, Warn, emer_bus_off},
    {9, 1, 56, "RUDDER TRAVEL UNRESTRICTED", Blue, NoAlert, rudder_travel_unrestricted},
    {9, 3, 58, "STALL INDICATION FAILURE", Amber, NoAlert, nullptr},
    {9, 4, 59, "MACH TRIM INOP", Amber, NoAlert, mach_trim_inop},
    {9, 5, 60, "FIRE DETECTION LOOP", Amber, NoAlert, fire_test_held},
    {9, 6, 61, "L AIR COND SUPPLY TEMP HI", Amber, NoAlert, nullptr},
    {9, 7, 62, "RADIO FAN OFF", Amber, NoAlert, nullptr},
    {10, 1, 63, "AUTO SPOILER DO NOT USE", Amber, NoAlert, nullptr},
    {10, 2, 64, "WINDSHEAR INOP", Amber, NoAlert, nullptr},
    {10, 3, 65, "RAIN REPELLENT RESERVE IN USE", Blue, NoAlert, repellent_reserve},
    {10, 4, 66, "APU OIL TEMP HIGH", Amber, NoAlert, nullptr},
    {10, 5, 67, "APU OIL PRESS LOW", Amber, NoAlert, apu_oil_press_low},
    {10, 6, 68, "R AIR COND SUPPLY TEMP HI", Amber, NoAlert, nullptr},
    {10, 7, 69, "FLT RECORDER OFF", Amber, NoAlert, nullptr},
    {11, 1, 70, "ELEVATOR PWR ON", Blue, NoAlert, elevator_pwr_on},
    {11, 2, 71, "PARKING BRAKES ON", Amber, NoAlert, parking_brakes_on},
    {11, 3, 72, "L REVERSER ACCUMULATOR LOW", Amber, NoAlert, nullptr},
    {11, 4, 73, "L HYD TEMP HI", Amber, NoAlert, nullptr},
    {11, 5, 74, "L HYD PRESS LOW", Amber, Caution, hyd_press_low<0>},
    {11, 6, 75, "L OUTBD ANTI-SKID", Amber, NoAlert, anti_skid},
    {11, 7, 76, "L INBD ANTI-SKID", Amber, NoAlert, anti_skid},
    {12, 1, 77, "SPOILER/FLAP EXTENDED", Amber, Caution, spoiler_flap_extended},
    {12, 2, 78, "RUDDER CONTROL MANUAL", Amber, NoAlert, rudder_control_manual},
    {12, 3, 79, "R REVERSER ACCUMULATOR LOW", Amber, NoAlert, nullptr},
    {12, 4, 80, "R HYD TEMP HI", Amber, NoAlert, nullptr},
    {12, 5, 81, "R HYD PRESS LOW", Amber, Caution, hyd_press_low<1>},
    {12, 6, 82, "R OUTBD ANTI-SKID", Amber, NoAlert, anti_skid},
    {12, 7, 83, "R INBD ANTI-SKID", Amber, NoAlert, anti_skid},
    {13, 1, 84, "ICE FOD ALERT", Amber, NoAlert, nullptr},
    {13, 2, 85, "TAILCONE", Amber, NoAlert, nullptr},
    {13, 3, 86, "AFT STAIRWAY DOOR", Amber, NoAlert, door_open},
    {13, 4, 87, "AFT CABIN DOOR", Amber, NoAlert, door_open},
    {13, 5, 88, "AFT GALLEY DOOR", Amber, NoAlert, door_open},
    {13, 6, 89, "FWD STAIRWAY DOOR", Amber, NoAlert, door_open},
    {13, 7, 90, "FWD CABIN DOOR", Amber, NoAlert, door_open},
    {14, 1, 91, "AFT CARGO DOOR", Amber, NoAlert, door_open},
    {14, 2, 92, "MID CARGO DOOR", Amber, NoAlert, door_open},
    {14, 3, 93, "FWD CARGO DOOR", Amber, NoAlert, door_open},
    {14, 4, 94, "ELECT COMP DOOR", Amber, NoAlert, nullptr},
    {14, 5, 95, "ACCESS COMP DOOR", Amber, NoAlert, nullptr},
    {14, 6, 96, "ICE FOD DETECT INOP", Amber, NoAlert, nullptr},
    {14, 7, 97, "FWD GALLEY DOOR", Amber, NoAlert, door_open},
}};
