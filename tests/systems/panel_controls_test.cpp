// Mouse behaviour of every stored control of the electrical, APU, GSEP and
// EFDS panels, and of the switches of the other panels whose click areas are
// rows of the gauge kit (toggles, springs, rules, unit steps, selectors):
// from a starting code, one mouse event on a named area gives the expected
// code. The event buttons send their key event on the press only.
#include <gtest/gtest.h>

#include <ostream>

#include "systems/elec_fixture.h"

namespace {
using Record = Control& (*)(Cockpit&);

// One row of the click table: the gauge and area passed to click, the accessor that reaches the
// stored control, the code put in before the event, the mouse flag sent, and the code expected
// after it.
struct ClickCase {
  const char* gauge;
  const char* area;
  // A function, not a reference, so each row can name its control before any fixture exists; the
  // test calls it on the fixture's own cockpit after connect.
  Record record;
  int32_t from;
  // Only P or R appear in the table; PrintTo labels every value other than P as a release.
  uint32_t flags;
  int32_t to;
};

// Short aliases so each table row fits on one line; the press flag is also the one the event
// buttons act on.
constexpr uint32_t P = Mouse::LeftPress;
constexpr uint32_t R = Mouse::LeftRelease;

// Each accessor returns a reference into the Cockpit it is given, so the check after the click
// reads the live record. The index is zero-based while the area names count from one: gen[0] is
// clicked through gen_1_up and gen_1.
Control& gen1(Cockpit& c) { return c.electrical.gen[0]; }
Control& gen2(Cockpit& c) { return c.electrical.gen[1]; }
Control& apu_gen(Cockpit& c) { return c.electrical.apu_gen; }
Control& apu_bus1(Cockpit& c) { return c.electrical.apu_bus_sw[0]; }
Control& ext_bus2(Cockpit& c) { return c.electrical.ext_bus_sw[1]; }
Control& ac_tie(Cockpit& c) { return c.electrical.ac_bus_x_tie; }
Control& dc_tie(Cockpit& c) { return c.electrical.dc_bus_x_tie; }
Control& galley(Cockpit& c) { return c.electrical.galley_pwr; }
// The same record is driven by two areas, indicator_selector_left and indicator_selector_right,
// and is pictured by the element indicator_selector.
Control& selector(Cockpit& c) { return c.electrical.indicator_selector; }
Control& csd1(Cockpit& c) { return c.electrical.csd_disc[0]; }
Control& csd2(Cockpit& c) { return c.electrical.csd_disc[1]; }
Control& csd_button(Cockpit& c) { return c.electrical.csd_temp_button; }
Control& battery(Cockpit& c) { return c.electrical.battery; }
Control& emer(Cockpit& c) { return c.electrical.emergency_power; }
Control& gsep_apu(Cockpit& c) { return c.electrical.gsep_apu_switch; }
Control& gsep_phone(Cockpit& c) { return c.electrical.gsep_maint_phone; }
// The APU master is clicked through master_up and master_down, and its picture is the element
// master.
Control& master(Cockpit& c) { return c.apu.master; }
Control& fire_cont(Cockpit& c) { return c.apu.fire_cont; }
Control& air(Cockpit& c) { return c.apu.air_switch; }
Control& doors(Cockpit& c) { return c.apu.doors_auto; }
Control& agent1(Cockpit& c) { return c.apu.fire_agent_1; }
Control& efds_left(Cockpit& c) { return c.fire.efds_left; }
Control& efds_apu(Cockpit& c) { return c.fire.efds_apu; }
Control& alt_static(Cockpit& c) { return c.lights.alt_static; }
Control& ckt_bkr(Cockpit& c) { return c.lights.circuit_breaker; }
Control& flood(Cockpit& c) { return c.lights.cockpit_flood; }
Control& thunderstorm(Cockpit& c) { return c.lights.thunderstorm; }
Control& ocl_panel(Cockpit& c) { return c.lights.ocl_panel; }
Control& pos_strobe(Cockpit& c) { return c.lights.pos_strobe; }
Control& emer_lights(Cockpit& c) { return c.lights.emergency_lights; }
// The meter selector is stepped by meter_selector_left and meter_selector_right and wraps at both
// ends, from L::MeterLast to 1 and back.
Control& meter(Cockpit& c) { return c.lights.meter_selector; }
Control& shutoff(Cockpit& c) { return c.lights.air_condition_shutoff_override; }
Control& pa(Cockpit& c) { return c.lights.pa_light; }
Control& yaw_damp(Cockpit& c) { return c.lights.yaw_damp; }
Control& mach_trim(Cockpit& c) { return c.lights.mach_trim_comp; }
Control& sync(Cockpit& c) { return c.lights.sync; }
Control& oxygen_master(Cockpit& c) { return c.lights.oxygen_master; }
Control& fdr(Cockpit& c) { return c.lights.fdr_test; }
Control& supply_left(Cockpit& c) { return c.air.supply[0]; }
Control& fan(Cockpit& c) { return c.air.fan_switch; }
Control& rate_limit(Cockpit& c) { return c.air.rate_limit; }
Control& pressure_system(Cockpit& c) { return c.air.system_selector; }
Control& cockpit_temp(Cockpit& c) { return c.air.temp_selector[0]; }
Control& press_test(Cockpit& c) { return c.air.press_button; }
Control& hyd_pump_1(Cockpit& c) { return c.hyd.engine_pump[0]; }
Control& transfer(Cockpit& c) { return c.hyd.transfer; }
Control& aux(Cockpit& c) { return c.hyd.aux; }
Control& brake_selector(Cockpit& c) { return c.hyd.temp_selector; }
Control& autobrake_arm(Cockpit& c) { return c.hyd.autobrake_arm; }
Control& autobrake_mode(Cockpit& c) { return c.hyd.autobrake_mode; }
// The Gear_Indicators area "test" acts on hyd.transit, as the name returned here shows.
Control& gear_test(Cockpit& c) { return c.hyd.transit; }
Control& ignition(Cockpit& c) { return c.engines.ignition; }
Control& stab_arm(Cockpit& c) { return c.flight_controls.stab_trim_arm; }
// lamp_test sits directly on the Cockpit rather than inside a panel record. The same area is
// clicked in the stall warning tests to light the lamps.
Control& lamp_test(Cockpit& c) { return c.lamp_test; }

namespace L = LightsCode;

// Each row becomes its own test instance with a fresh fixture, so the rows do not depend on one
// another. For example, gen_1_up from 109 on a press gives 110, and a release at 110 gives 109
// back, which is a spring. A release at 41 leaves 41. The left selector area stops at 1, the right
// one at 6, and 9 pressed left gives 1. Rows with a release flag that expect their starting code
// check that the area acts only on the press.
const ClickCase click_cases[] = {
    // Generator switches: upper area spring-loaded, lower area steps back to ON.
    {"Electrical", "gen_1_up", gen1, 109, P, 110},
    {"Electrical", "gen_1_up", gen1, 110, R, 109},
    {"Electrical", "gen_1_up", gen1, 41, P, 109},
    {"Electrical", "gen_1_up", gen1, 110, P, 110},
    {"Electrical", "gen_1_up", gen1, 41, R, 41},
    {"Electrical", "gen_2_down", gen2, 109, P, 41},
    {"Electrical", "gen_2_down", gen2, 110, P, 109},
    {"Electrical", "gen_2_down", gen2, 41, P, 41},
    // APU generator: off only while held.
    {"Electrical", "apu_gen", apu_gen, 43, P, 110},
    {"Electrical", "apu_gen", apu_gen, 110, R, 43},
    {"Electrical", "apu_gen", apu_gen, 109, P, 43},
    // Toggles.
    {"Electrical", "apu_bus_1_sw", apu_bus1, 109, P, 41},
    {"Electrical", "apu_bus_1_sw", apu_bus1, 41, P, 109},
    {"Electrical", "apu_bus_1_sw", apu_bus1, 7, P, 109},
    {"Electrical", "ext_bus_2_sw", ext_bus2, 109, P, 41},
    {"Electrical", "galley_pwr", galley, 41, P, 109},
    // Cross-ties.
    {"Electrical", "ac_bus_x_tie", ac_tie, 44, P, 42},
    {"Electrical", "ac_bus_x_tie", ac_tie, 42, P, 44},
    {"Electrical", "ac_bus_x_tie", ac_tie, 109, P, 44},
    {"Electrical", "dc_bus_x_tie", dc_tie, 42, P, 111},
    {"Electrical", "dc_bus_x_tie", dc_tie, 111, P, 42},
    {"Electrical", "dc_bus_x_tie", dc_tie, 5, P, 42},
    // Meter selector.
    {"Electrical", "indicator_selector_left", selector, 1, P, 1},
    {"Electrical", "indicator_selector_left", selector, 2, P, 1},
    {"Electrical", "indicator_selector_left", selector, 6, P, 5},
    {"Electrical", "indicator_selector_left", selector, 9, P, 1},
    {"Electrical", "indicator_selector_right", selector, 1, P, 2},
    {"Electrical", "indicator_selector_right", selector, 4, P, 5},
    {"Electrical", "indicator_selector_right", selector, 5, P, 6},
    {"Electrical", "indicator_selector_right", selector, 6, P, 6},
    // CSD disconnect guards.
    {"Electrical", "csd_disc_1_up", csd1, 43, P, 114},
    {"Electrical", "csd_disc_1_up", csd1, 114, P, 112},
    {"Electrical", "csd_disc_1_up", csd1, 112, R, 114},
    {"Electrical", "csd_disc_2_down", csd2, 112, P, 114},
    {"Electrical", "csd_disc_2_down", csd2, 114, P, 43},
    {"Electrical", "csd_temp_button", csd_button, 109, P, 41},
    {"Electrical", "csd_temp_button", csd_button, 41, R, 109},
    // APU panel.
    {"APU", "battery", battery, 109, P, 41},
    {"APU", "battery", battery, 41, P, 109},
    {"APU", "emergency_power", emer, 109, P, 41},
    {"APU", "emergency_power", emer, 41, P, 109},
    {"APU", "emergency_power", emer, 60, P, 109},
    {"APU", "master_up", master, 47, P, 48},
    {"APU", "master_up", master, 48, P, 109},
    {"APU", "master_down", master, 109, P, 48},
    {"APU", "master_down", master, 48, P, 47},
    {"APU", "master_down", master, 47, R, 48},
    {"APU", "fire_cont", fire_cont, 43, P, 109},
    {"APU", "fire_cont", fire_cont, 109, P, 43},
    {"APU", "air_switch_up", air, 46, P, 41},
    {"APU", "air_switch_up", air, 41, P, 109},
    {"APU", "air_switch_down", air, 41, P, 46},
    {"APU", "air_switch_down", air, 109, P, 41},
    {"APU", "air_switch_down", air, 46, P, 46},
    {"APU", "doors_auto", doors, 109, P, 114},
    {"APU", "doors_auto", doors, 44, P, 109},
    {"APU", "doors_auto_up", doors, 42, P, 114},
    {"APU", "doors_auto_up", doors, 114, P, 44},
    {"APU", "doors_auto_up", doors, 44, P, 44},
    {"APU", "doors_auto_down", doors, 44, P, 114},
    {"APU", "doors_auto_down", doors, 114, P, 42},
    {"APU", "fire_agent_1", agent1, 109, P, 115},
    {"APU", "fire_agent_1", agent1, 115, P, 109},
    // Ground service panel.
    {"GSEP", "apu_switch", gsep_apu, 109, P, 41},
    {"GSEP", "maint_phone", gsep_phone, 41, P, 109},
    // Fire detection loops: A (96) / BOTH (95) / B (97).
    {"EFDS", "engine_switch_left_up", efds_left, 95, P, 96},
    {"EFDS", "engine_switch_left_up", efds_left, 97, P, 95},
    {"EFDS", "engine_switch_left_up", efds_left, 96, P, 96},
    {"EFDS", "apu_switch_down", efds_apu, 95, P, 97},
    {"EFDS", "apu_switch_down", efds_apu, 96, P, 95},
    {"EFDS", "apu_switch_down", efds_apu, 97, P, 97},
    // Lighting panels: rules, toggles and the unit's own steps.
    {"Side Switches", "alt_static", alt_static, L::StaticNorm, P, L::StaticAlt},
    {"Side Switches", "alt_static", alt_static, L::StaticAlt, P, L::StaticNorm},
    {"Side Switches", "alt_static", alt_static, 109, P, L::StaticNorm},
    {"Cockpit_Lights", "circuit_breaker_up", ckt_bkr, L::Bright, P, L::Dim},
    {"Cockpit_Lights", "circuit_breaker_up", ckt_bkr, L::Dim, P, 109},
    {"Cockpit_Lights", "circuit_breaker_down", ckt_bkr, 109, P, L::Dim},
    {"Cockpit_Lights", "circuit_breaker_down", ckt_bkr, L::Dim, P, L::Bright},
    {"Cockpit_Lights", "flood_up", flood, L::FloodLow, P, 41},
    {"Cockpit_Lights", "flood_up", flood, 41, P, 109},
    {"Cockpit_Lights", "flood_up", flood, L::FloodLow, R, L::FloodLow},  // rows act on the press
    {"Cockpit_Lights", "flood_down", flood, 109, P, 41},
    {"Cockpit_Lights", "flood_down", flood, 41, P, L::FloodLow},
    {"Cockpit_Lights", "thunderstorm", thunderstorm, 109, P, 41},
    {"Cockpit_Lights", "thunderstorm", thunderstorm, 41, R, 41},
    {"OCL", "panel_light", ocl_panel, 109, P, 41},
    {"OCL", "panel_light", ocl_panel, 41, P, 109},
    {"External Lights FO", "pos_strobe_lights_up", pos_strobe, L::PosStrobe, P, L::PosOnly},
    {"External Lights FO", "pos_strobe_lights_up", pos_strobe, L::PosOnly, P, 109},
    {"External Lights FO", "pos_strobe_lights_down", pos_strobe, 109, P, L::PosOnly},
    {"External Lights FO", "pos_strobe_lights_down", pos_strobe, L::PosOnly, P, L::PosStrobe},
    {"Ice_Protection", "emergency_lights_up", emer_lights, 41, P, L::EmerArm},
    {"Ice_Protection", "emergency_lights_up", emer_lights, L::EmerArm, P, 109},
    {"Ice_Protection", "emergency_lights_down", emer_lights, 109, P, L::EmerArm},
    {"Ice_Protection", "emergency_lights_down", emer_lights, L::EmerArm, P, 41},
    // The meter selector goes round.
    {"Ice_Protection", "meter_selector_right", meter, 1, P, 2},
    {"Ice_Protection", "meter_selector_right", meter, L::MeterLast, P, 1},
    {"Ice_Protection", "meter_selector_left", meter, 1, P, L::MeterLast},
    {"Ice_Protection", "meter_selector_left", meter, 5, P, 4},
    {"Rain", "air_condition_shutoff_override", shutoff, 109, P, L::Override},
    {"Rain", "air_condition_shutoff_override", shutoff, L::Override, P, 109},
    {"Various", "pa_light", pa, 109, P, 41},
    {"Various", "pa_light", pa, 41, R, 109},
    {"Various", "yaw_damp_up", yaw_damp, L::YawDampOverride, P, 41},
    {"Various", "yaw_damp_up", yaw_damp, 41, P, 109},
    {"Various", "yaw_damp_down", yaw_damp, 41, P, L::YawDampOverride},
    {"Various", "mach_trim_comp", mach_trim, L::MachTrimNorm, P, L::MachTrimOverride},
    {"Various", "mach_trim_comp", mach_trim, L::MachTrimOverride, P, L::MachTrimNorm},
    {"Various2", "sync_left", sync, L::SyncN2, P, 109},
    {"Various2", "sync_left", sync, 109, P, L::SyncN1},
    {"Various2", "sync_right", sync, L::SyncN1, P, 109},
    {"Various2", "sync_right", sync, 109, P, L::SyncN2},
    {"Oxygen Regulator", "master_switch", oxygen_master, 1, P, 2},
    {"Oxygen Regulator", "master_switch", oxygen_master, 2, P, 1},
    {"Flight Recorder", "test_switch_up", fdr, L::FdrNorm, P, L::Fdr114},
    {"Flight Recorder", "test_switch_up", fdr, L::Fdr114, P, L::FdrGroundTest},
    {"Flight Recorder", "test_switch_down", fdr, L::FdrGroundTest, P, L::Fdr114},
    {"Flight Recorder", "test_switch_down", fdr, L::Fdr114, P, L::FdrNorm},
    // Air conditioning and pressurization.
    {"Air_Condition", "supply_left_up", supply_left, AirCode::SupplyBottom, P, AirCode::SupplyCentre},
    {"Air_Condition", "supply_left_up", supply_left, AirCode::SupplyCentre, P, AirCode::SupplyOff},
    {"Air_Condition", "supply_left_down", supply_left, AirCode::SupplyOff, P, AirCode::SupplyCentre},
    {"Air_Condition", "supply_left_down", supply_left, AirCode::SupplyCentre, P, AirCode::SupplyBottom},
    {"Air_Condition", "cockpit_temp_auto", cockpit_temp, 3, P, AirCode::TempAuto},
    {"Recirculation Fan", "fan_switch_down", fan, AirCode::FanOff, P, AirCode::FanCentre},
    {"Recirculation Fan", "fan_switch_down", fan, AirCode::FanCentre, P, AirCode::FanBottom},
    {"Recirculation Fan", "fan_switch_down", fan, AirCode::FanBottom, P, AirCode::FanBottom},
    {"Recirculation Fan", "fan_switch_up", fan, AirCode::FanBottom, P, AirCode::FanCentre},
    {"Cabin_Pressure", "system_selector", pressure_system, AirCode::SystemPrimary, P, AirCode::SystemStandby},
    {"Cabin_Pressure", "system_selector", pressure_system, AirCode::SystemStandby, P, AirCode::SystemPrimary},
    {"Cabin_Pressure", "rate_limit_left", rate_limit, 5, P, 4},
    {"Cabin_Pressure", "rate_limit_left", rate_limit, 1, P, 1},
    {"Cabin_Pressure", "rate_limit_right", rate_limit, 13, P, 13},
    {"Cabin_Pressure", "press_button", press_test, 109, P, 41},
    {"Cabin_Pressure", "press_button", press_test, 41, R, 109},
    // Hydraulics, brakes and gear.
    {"Hydraulic Pumps", "engine1_up", hyd_pump_1, 109, P, HydCode::PumpLow},
    {"Hydraulic Pumps", "engine1_up", hyd_pump_1, HydCode::PumpLow, P, HydCode::PumpHigh},
    {"Hydraulic Pumps", "engine1_up", hyd_pump_1, 109, R, 109},
    {"Hydraulic Pumps", "engine1_down", hyd_pump_1, HydCode::PumpHigh, P, HydCode::PumpLow},
    {"Hydraulic Pumps", "engine1_down", hyd_pump_1, HydCode::PumpLow, P, 109},
    {"Hydraulic Pumps", "transfer_up", transfer, 109, P, HydCode::TransferMiddle},
    {"Hydraulic Pumps", "transfer_up", transfer, HydCode::TransferMiddle, P, HydCode::TransferOn},
    {"Hydraulic Pumps", "aux_down", aux, HydCode::AuxOn, P, 109},
    {"Hydraulic Pumps", "aux_down", aux, 109, P, HydCode::AuxOnLower},
    {"Brake Temperature Controls", "temp_selector_left", brake_selector, 3, P, 2},
    {"Brake Temperature Controls", "temp_selector_left", brake_selector, 1, P, 1},
    {"Brake Temperature Controls", "temp_selector_right", brake_selector, 5, P, 5},
    {"Auto Brake", "arm", autobrake_arm, HydCode::AutobrakeDisarmed, P, HydCode::AutobrakeArmed},
    {"Auto Brake", "arm", autobrake_arm, HydCode::AutobrakeArmed, P, HydCode::AutobrakeDisarmed},
    {"Auto Brake", "mode_left", autobrake_mode, 3, P, 2},
    {"Auto Brake", "mode_left", autobrake_mode, 1, P, 1},
    {"Auto Brake", "mode_right", autobrake_mode, 5, P, 5},
    {"Gear_Indicators", "test", gear_test, 109, P, 41},
    {"Gear_Indicators", "test", gear_test, 41, R, 109},
    // Engine start, stabilizer trim arm, lamp test.
    {"Engine_Starter", "ignition_up", ignition, StartCode::IgnitionLower, P, 109},
    {"Engine_Starter", "ignition_up", ignition, 109, P, StartCode::IgnitionUpper},
    {"Engine_Starter", "ignition_down", ignition, StartCode::IgnitionUpper, P, 109},
    {"Engine_Starter", "ignition_down", ignition, 109, P, StartCode::IgnitionLower},
    {"Stabilizer Trim", "arm_up", stab_arm, FltCode::StabArmNormal, P, FltCode::StabArm114},
    {"Stabilizer Trim", "arm_up", stab_arm, FltCode::StabArm114, P, FltCode::StabArm119},
    {"Stabilizer Trim", "arm_down", stab_arm, FltCode::StabArm119, P, FltCode::StabArm114},
    {"Stabilizer Trim", "arm_down", stab_arm, FltCode::StabArm114, P, FltCode::StabArmNormal},
    {"Annunciator Digital Lights Test", "lamp_test", lamp_test, 109, P, 41},
};

// gtest finds this overload by argument lookup and uses it to name the failing parameter. A row
// prints as, for example, "Electrical / gen_1_up from 109 press".
void PrintTo(const ClickCase& k, std::ostream* os) {
  *os << k.gauge << " / " << k.area << " from " << k.from << (k.flags == P ? " press" : " release");
}
}  // namespace

// ElecTest supplies connect, c, set_control and click. WithParamInterface hands each instance one
// ClickCase through GetParam.
class PanelClicks : public ElecTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PanelClicks, MouseEventGivesCode) {
  const ClickCase& k = GetParam();
  // The cockpit is wired to the test host before the record is reached or set, so the click lands
  // on a connected gauge.
  connect();
  // A reference, so the expectation after the click reads the code the click wrote and not a copy.
  Control& rec = k.record(c());
  // set_control is expected to set both the code and the off flag. The check at the end relies on
  // this for rows whose area leaves the code alone.
  set_control(rec, k.from);
  // A single event per row. Spring behaviour is covered by separate rows, one with P and one with
  // R.
  click(k.gauge, k.area, k.flags);
  // The extra message repeats the case, because a failing row is otherwise known only by its
  // parameter index.
  EXPECT_EQ(rec.code, k.to) << k.gauge << " " << k.area << " from " << k.from;
  // The off flag must follow the code: 1 exactly when the code lies in 109..122 inclusive, and 0
  // otherwise. For example, gen_2_down from 110 gives 109, so off is 1. From 109 it gives 41, so
  // off is 0. Doors at 114 give off 1.
  EXPECT_EQ(rec.off, rec.code >= 109 && rec.code <= 122 ? 1 : 0);
}

// ValuesIn expands click_cases into one instance per row; the instance names are
// AllControls/PanelClicks.MouseEventGivesCode/N.
INSTANTIATE_TEST_SUITE_P(AllControls, PanelClicks, ::testing::ValuesIn(click_cases));

// A key-event button: the gauge and area to click, and the event the press must send.
struct EventCase {
  const char* gauge;
  const char* area;
  uint32_t event;
};

// One row per button. The test sends a release and then a press to each one.
const EventCase event_cases[] = {
    {"External Lights", "WING LDG LTS", Event::LandingLightsToggle},
    {"External Lights", "NOSE LTS", Event::TaxiLightsToggle},
    {"External Lights FO", "ANTI COLLISION", Event::BeaconLightsToggle},
    {"External Lights FO", "WING/NACEL", Event::WingLightsToggle},
    {"Various", "LOGO LT", Event::LogoLightsToggle},
    {"Flapsbox", "flaps_up", Event::FlapsDecrease},
    {"Flapsbox", "flaps_down", Event::FlapsIncrease},
    {"Cabin_Pressure", "baro_decrease", Event::AltimeterSettingDecrease},
    {"Cabin_Pressure", "baro_increase", Event::AltimeterSettingIncrease},
    {"Stearing Wheel", "park_brake", Event::ParkingBrakes},
};

// Names a failing instance by gauge and area, for example "Flapsbox / flaps_up".
void PrintTo(const EventCase& k, std::ostream* os) { *os << k.gauge << " / " << k.area; }

class EventButtons : public ElecTest, public ::testing::WithParamInterface<EventCase> {};

// The release comes first so that a release wrongly sending the event is caught before the press
// could mask it.
TEST_P(EventButtons, PressSendsTheEventOnce) {
  const EventCase& k = GetParam();
  connect();
  // Events from connect are cleared, so the counts below see only these two clicks.
  host().events.clear();
  click(k.gauge, k.area, R);
  // Zero after the release alone proves the event is tied to the press.
  EXPECT_EQ(count_events(k.event), 0) << k.area << ": the release sends nothing";
  click(k.gauge, k.area, P);
  // Exactly one matching event after the press. A press that sent the event twice would fail here.
  EXPECT_EQ(count_events(k.event, 0), 1) << k.area;
  // The total over both clicks must be one, so neither the release nor the press may send any
  // other event.
  EXPECT_EQ(host().events.size(), 1u) << k.area << ": one event and no other";
}

INSTANTIATE_TEST_SUITE_P(AllButtons, EventButtons, ::testing::ValuesIn(event_cases));

// A switch picture check: put a code into the record and read the gauge element. The frame is a
// double because element returns the picture value.
struct FrameCase {
  const char* gauge;
  const char* element;
  Record record;
  int32_t code;
  double frame;
};

// Several codes map to one frame. For example, the indicator selector shows frame 0 at both 1 and
// 8, and at 4 it shows frame 3. gen_1 shows 0 at 110, 1 at 109 and 2 at 41.
const FrameCase frame_cases[] = {
    {"Electrical", "gen_1", gen1, 41, 2},
    {"Electrical", "gen_1", gen1, 110, 0},
    {"Electrical", "gen_1", gen1, 109, 1},
    {"Electrical", "apu_gen", apu_gen, 43, 1},
    {"Electrical", "apu_gen", apu_gen, 110, 0},
    {"Electrical", "ac_bus_x_tie", ac_tie, 44, 1},
    {"Electrical", "ac_bus_x_tie", ac_tie, 42, 0},
    {"Electrical", "dc_bus_x_tie", dc_tie, 42, 1},
    {"Electrical", "dc_bus_x_tie", dc_tie, 111, 0},
    {"Electrical", "indicator_selector", selector, 4, 3},
    {"Electrical", "indicator_selector", selector, 1, 0},
    {"Electrical", "indicator_selector", selector, 8, 0},
    {"Electrical", "csd_disc_1", csd1, 112, 2},
    {"Electrical", "csd_disc_1", csd1, 114, 1},
    {"Electrical", "csd_disc_1", csd1, 43, 0},
    {"Electrical", "galley_pwr", galley, 41, 1},
    {"APU", "master", master, 47, 2},
    {"APU", "master", master, 48, 1},
    {"APU", "master", master, 109, 0},
    {"APU", "fire_cont", fire_cont, 109, 1},
    {"APU", "air_switch", air, 41, 1},
    {"APU", "air_switch", air, 46, 2},
    {"APU", "doors_auto", doors, 42, 3},
    {"APU", "doors_auto", doors, 44, 1},
    {"APU", "doors_auto", doors, 114, 2},
    {"APU", "fire_agent_1", agent1, 115, 1},
    {"APU", "battery", battery, 41, 1},
    {"APU", "emergency_power", emer, 109, 0},
    {"EFDS", "apu_switch", efds_apu, 95, 1},
    {"EFDS", "apu_switch", efds_apu, 97, 2},
    {"EFDS", "apu_switch", efds_apu, 96, 0},
};

class SwitchPictures : public ElecTest, public ::testing::WithParamInterface<FrameCase> {};

// No click here: the code is written directly, so only the drawing of the element is tested, not
// the mouse handling.
TEST_P(SwitchPictures, FrameFollowsCode) {
  const FrameCase& k = GetParam();
  connect();
  set_control(k.record(c()), k.code);
  // element reads the current frame of the named picture after set_control, without running a
  // frame in between.
  EXPECT_EQ(element(k.gauge, k.element), k.frame) << k.element << " at " << k.code;
}

// One instance per frame_cases row, named AllSwitches/SwitchPictures.FrameFollowsCode/N.
INSTANTIATE_TEST_SUITE_P(AllSwitches, SwitchPictures, ::testing::ValuesIn(frame_cases));
