/*
 * Exercises the electrical system through the ElecTest cockpit, which starts on the ground at 15
 * degrees C with both engines stopped. Most tests call connect(), then change things with click(),
 * set() or set_control(). They advance time with run_frames(), run_seconds(), run_to_evaluation()
 * or settle(), and read the results from c().electrical, element() and lit(). One parameterised
 * table checks which AC buses each combination of sources and switches powers, and another checks
 * the AC meter needles for each selector position. The last group reads and writes the ELECTRIC
 * section directly, and checks that switch positions are written on disconnect and read back on
 * the next connect.
 */
#include "systems/electrical.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "frame/panel_state.h"
#include "frame/section_io.h"
#include "systems/elec_fixture.h"

// ---- Bus power for source and switch combinations ----------------------------------------

namespace {
// One row of the bus table. The inputs are the combustion flags and the codes passed to
// set_control, and the outputs are the expected AC bus 1 and bus 2 power and power_source; what is
// printed with each failed expectation.
struct BusCase {
  const char* what;
  bool eng1, eng2;
  int32_t gen1, gen2;
  int32_t apu_avail;  // apu_power_available code
  int32_t apu_gen;
  int32_t apu_bus1, apu_bus2;
  int32_t ext;  // ext_pwr_avail code
  int32_t ext_bus1, ext_bus2;
  int32_t ac_tie;
  bool bus1, bus2;
  int32_t source;
};

// Switch codes used throughout the table; the other literal codes in the rows are passed to
// set_control unchanged.
constexpr int32_t ON = 41, OFF = 109;

// The rows compare with each other. "gen 1 feeds bus 2" and "gen 1 with the cross-tie open" differ
// only in ac_tie (44 against 42), which decides whether bus 2 is powered. "APU does not cross-tie"
// keeps 44 and still leaves bus 2 dark. Where two sources feed, the expected power_source is
// ApuGenerator over External and EngineGenerators over External.
const BusCase bus_cases[] = {
    {"nothing", false, false, ON, ON, OFF, 43, OFF, OFF, OFF, OFF, OFF, 44, false, false, PowerSource::None},
    {"gen 1 feeds bus 2 through the closed cross-tie", true, false, ON, ON, OFF, 43, OFF, OFF, OFF, OFF, OFF, 44, true,
     true, PowerSource::EngineGenerators},
    {"gen 1 with the cross-tie open", true, false, ON, ON, OFF, 43, OFF, OFF, OFF, OFF, OFF, 42, true, false,
     PowerSource::EngineGenerators},
    {"gen switch held up counts as off", true, false, 110, ON, OFF, 43, OFF, OFF, OFF, OFF, OFF, 44, false, false,
     PowerSource::None},
    {"both generators", true, true, ON, ON, OFF, 43, OFF, OFF, OFF, OFF, OFF, 42, true, true,
     PowerSource::EngineGenerators},
    {"gen 2 switch off, gen 1 ties over", true, true, ON, OFF, OFF, 43, OFF, OFF, OFF, OFF, OFF, 44, true, true,
     PowerSource::EngineGenerators},
    {"APU on bus 1", false, false, ON, ON, 45, 43, ON, OFF, OFF, OFF, OFF, 44, true, false, PowerSource::ApuGenerator},
    {"APU generator button held", false, false, ON, ON, 45, 110, ON, ON, OFF, OFF, OFF, 44, false, false,
     PowerSource::None},
    {"APU available by preset code 41", false, false, ON, ON, 41, 43, ON, ON, OFF, OFF, OFF, 44, true, true,
     PowerSource::ApuGenerator},
    {"APU not available", false, false, ON, ON, OFF, 43, ON, ON, OFF, OFF, OFF, 44, false, false, PowerSource::None},
    {"external on bus 2", false, false, ON, ON, OFF, 43, OFF, OFF, 45, OFF, ON, 44, false, true, PowerSource::External},
    {"external connected, bus switches off", false, false, ON, ON, OFF, 43, OFF, OFF, 45, OFF, OFF, 44, false, false,
     PowerSource::None},
    {"external not connected", false, false, ON, ON, OFF, 43, OFF, OFF, OFF, ON, ON, 44, false, false,
     PowerSource::None},
    {"APU bus 1 and external bus 2", false, false, ON, ON, 45, 43, ON, OFF, 45, OFF, ON, 44, true, true,
     PowerSource::ApuGenerator},
    {"gen 2 and external bus 1", false, true, ON, ON, OFF, 43, OFF, OFF, 45, ON, OFF, 44, true, true,
     PowerSource::EngineGenerators},
    {"APU does not cross-tie", false, false, ON, ON, 45, 43, ON, OFF, OFF, OFF, OFF, 44, true, false,
     PowerSource::ApuGenerator},
};
}  // namespace

// Combines the cockpit fixture with a BusCase parameter, so each row runs in a fresh cockpit.
class BusPower : public ElecTest, public ::testing::WithParamInterface<BusCase> {};

TEST_P(BusPower, SourcesFeedTheirBuses) {
  const BusCase& k = GetParam();
  // The controls are set after connect(), so these codes are the ones in force for the evaluations
  // below.
  connect();
  set(Token::Engine1Combustion, k.eng1 ? 1 : 0);
  set(Token::Engine2Combustion, k.eng2 ? 1 : 0);
  Electrical& e = c().electrical;
  set_control(e.gen[0], k.gen1);
  set_control(e.gen[1], k.gen2);
  set_control(c().apu.power_available, k.apu_avail);
  set_control(e.apu_gen, k.apu_gen);
  set_control(e.apu_bus_sw[0], k.apu_bus1);
  set_control(e.apu_bus_sw[1], k.apu_bus2);
  set_control(e.ext_pwr_avail, k.ext);
  set_control(e.ext_bus_sw[0], k.ext_bus1);
  set_control(e.ext_bus_sw[1], k.ext_bus2);
  set_control(e.ac_bus_x_tie, k.ac_tie);
  // Two evaluations are needed because the first one after a change of source leaves power_state
  // at 2 and power_available at 0 (see ChangeOfSourceBlanksPowerForOneSecond).
  settle();
  EXPECT_EQ(ac_bus_powered(c(), 1), k.bus1) << k.what;
  EXPECT_EQ(ac_bus_powered(c(), 2), k.bus2) << k.what;
  EXPECT_EQ(e.power_source, k.source) << k.what;
  // Both flags must be exactly 1 whenever a source feeds, so no row may still be in the blanked
  // state 2 after settle().
  const bool any = k.source != PowerSource::None;
  EXPECT_EQ(e.power_available, any ? 1 : 0) << k.what;
  EXPECT_EQ(e.power_state, any ? 1 : 0) << k.what;
  // Only buses 1 and 2 exist; indices 0 and 3, and generator 3, are expected to report false.
  EXPECT_FALSE(ac_bus_powered(c(), 0));
  EXPECT_FALSE(ac_bus_powered(c(), 3));
  EXPECT_FALSE(generator_online(c(), 3));
}

// Runs SourcesFeedTheirBuses once per row of bus_cases.
INSTANTIATE_TEST_SUITE_P(Combinations, BusPower, ::testing::ValuesIn(bus_cases));

// ---- Power, battery and blanking ------------------------------------------------------

TEST_F(ElecTest, ColdAircraftIsDarkExceptExternalPowerAvailable) {
  // Neither the battery nor any source is switched on, so both power flags stay 0.
  connect();
  run_seconds(3);
  EXPECT_EQ(c().electrical.power_available, 0);
  EXPECT_EQ(c().electrical.power_state, 0);
  EXPECT_TRUE(lit("Electrical", "EXT PWR AVAIL"));  // plugged in by default, needs no power
  for (const char* light : {"APU BUS 1 ON", "APU BUS 2 ON", "EXT BUS 1 ON", "EXT BUS 2 ON", "APU PWR AVAIL"}) {
    EXPECT_FALSE(lit("Electrical", light)) << light;
  }
  // Unlike its Electrical counterpart, the GSEP light needs power; GroundServicePanelLights sees
  // it lit once the battery is on.
  EXPECT_FALSE(lit("GSEP", "EXT PWR AVAIL"));
  EXPECT_FALSE(lit("APU", "EMER PWR IN USE"));
  // The lamp test lights nothing without power, except the unpowered legend.
  click("Annunciator Digital Lights Test", "lamp_test");
  // One frame is enough for the lamp test to act on the lights.
  run_frames(1);
  EXPECT_FALSE(lit("Electrical", "APU BUS 1 ON"));
  EXPECT_FALSE(lit("Engine Fire", "AGENT 1 LOW"));
  EXPECT_TRUE(lit("Electrical", "EXT PWR AVAIL"));
}

// The battery holds 1800 seconds, and each once-per-second evaluation takes one away.
TEST_F(ElecTest, BatteryAloneRunsDownAfter1800Seconds) {
  connect();
  click("APU", "battery");
  run_to_evaluation();  // the first second on the battery: 1799 left
  const Electrical& e = c().electrical;
  // Going from no source to the battery is a change of source, so this first evaluation reports
  // the blanked state 2.
  EXPECT_EQ(e.power_state, 2);
  run_to_evaluation();
  EXPECT_EQ(e.power_state, 1);
  EXPECT_EQ(e.power_source, PowerSource::Battery);
  EXPECT_EQ(e.battery_charge_state, BatteryState::Discharging);
  EXPECT_DOUBLE_EQ(e.battery_charge, 1798.0);
  // Evaluations 3 through 1799 run here, 1797 of them, so the charge goes from 1798 to 1.
  for (int s = 2; s < 1799; ++s) run_to_evaluation();
  EXPECT_DOUBLE_EQ(e.battery_charge, 1.0);
  EXPECT_EQ(e.power_available, 1);
  run_to_evaluation();  // the 1800th second empties it
  EXPECT_DOUBLE_EQ(e.battery_charge, 0.0);
  EXPECT_FALSE(battery_available(e));
  run_to_evaluation();  // and the next evaluation finds no power
  EXPECT_EQ(e.power_available, 0);
  EXPECT_EQ(e.power_state, 0);
}

// The charge runs down even with the battery switch off: 100 evaluations take 1800 to 1700 while
// power_state stays 0.
TEST_F(ElecTest, BatteryLeftOffStillRunsDownFromTheDischargingState) {
  connect();
  for (int s = 0; s < 100; ++s) run_to_evaluation();
  EXPECT_DOUBLE_EQ(c().electrical.battery_charge, 1800.0 - 100.0);
  EXPECT_EQ(c().electrical.power_state, 0);
}

// While discharging, a powered bus turns the battery to Charging. That state then holds after both
// the battery switch and the bus are switched off, and the charge keeps rising.
TEST_F(ElecTest, BatteryChargesOnABusAndKeepsChargingWhenSwitchedOff) {
  connect();
  click("APU", "battery");
  run_seconds(200);  // discharging
  const double low = c().electrical.battery_charge;
  click("Electrical", "ext_bus_1_sw");
  settle();
  EXPECT_EQ(c().electrical.battery_charge_state, BatteryState::Charging);
  click("APU", "battery");              // OFF
  click("Electrical", "ext_bus_1_sw");  // bus lost too: the state is kept
  run_seconds(100);
  EXPECT_EQ(c().electrical.battery_charge_state, BatteryState::Charging);
  // 100 seconds of charging must add more than 45 to the charge, so the charge rate is above 0.45
  // per second.
  EXPECT_GT(c().electrical.battery_charge, low + 45.0);
  run_seconds(400);
  // After 500 seconds in total the charge equals BatteryFullSeconds exactly, so charging stops at
  // full.
  EXPECT_DOUBLE_EQ(c().electrical.battery_charge, BatteryFullSeconds);
}

// A battery that is still full when a bus comes on goes straight to Charged rather than Charging.
TEST_F(ElecTest, FullBatteryOnABusIsCharged) {
  connect();
  click("APU", "battery");
  click("Electrical", "ext_bus_2_sw");
  settle();
  EXPECT_EQ(c().electrical.battery_charge_state, BatteryState::Charged);
  set_control(c().electrical.indicator_selector, 6);
  // Selector position 6 reads -4 when charged; DcMeterReadsBusesAndBattery sees 30 there while
  // discharging.
  EXPECT_EQ(element("Electrical_DC_Volts_Amps", "needle"), -4.0);
}

// Trace: external power feeds, then the APU takes over. The next evaluation reports source
// ApuGenerator with power_state 2 and power_available 0, and the lights blank. After 17 more
// frames the power is still blanked, and the evaluation after that gives state 1 and available 1.
TEST_F(ElecTest, ChangeOfSourceBlanksPowerForOneSecond) {
  connect();
  click("Electrical", "ext_bus_1_sw");
  click("Electrical", "ext_bus_2_sw");
  settle();
  EXPECT_EQ(c().electrical.power_source, PowerSource::External);
  // The APU takes over: APU bus switches ON, then external bus switches OFF.
  set_control(c().apu.power_available, 45);
  click("Electrical", "apu_bus_1_sw");
  click("Electrical", "apu_bus_2_sw");
  click("Electrical", "ext_bus_1_sw");
  click("Electrical", "ext_bus_2_sw");
  run_to_evaluation();
  EXPECT_EQ(c().electrical.power_source, PowerSource::ApuGenerator);
  EXPECT_EQ(c().electrical.power_state, 2);
  EXPECT_EQ(c().electrical.power_available, 0);
  EXPECT_FALSE(lit("Electrical", "APU BUS 1 ON"));  // blanked
  run_frames(17);
  EXPECT_EQ(c().electrical.power_available, 0);
  run_to_evaluation();
  EXPECT_EQ(c().electrical.power_state, 1);
  EXPECT_EQ(c().electrical.power_available, 1);
  EXPECT_TRUE(lit("Electrical", "APU BUS 1 ON"));
  EXPECT_TRUE(lit("Electrical", "APU BUS 2 ON"));
  EXPECT_FALSE(lit("Electrical", "EXT BUS 1 ON"));
}

// The simulator's master battery, alternator and avionics tokens are toggled by events until they
// match the cockpit's power.
TEST_F(ElecTest, SimulatorSwitchesFollowThePowerState) {
  set(Token::MasterBattery, 1);
  set(Token::MasterAlternator, 0);
  set(Token::AvionicsMaster, 1);
  connect();
  // Battery 1, alternator 0 and avionics 1 while unpowered, so only the battery and avionics are
  // toggled, once each.
  run_to_evaluation();  // unpowered: the two that are on are toggled off
  EXPECT_EQ(count_events(Event::ToggleMasterBattery, 0), 1);
  EXPECT_EQ(count_events(Event::ToggleMasterAlternator), 0);
  EXPECT_EQ(count_events(Event::ToggleAvionicsMaster, 0), 1);
  set(Token::MasterBattery, 0);
  set(Token::AvionicsMaster, 0);
  click("APU", "battery");
  run_to_evaluation();  // power_state 2 counts as powered
  EXPECT_EQ(c().electrical.power_state, 2);
  // All three tokens are now 0 while powered, so each gets one more toggle: 2, 1 and 2.
  EXPECT_EQ(count_events(Event::ToggleMasterBattery), 2);
  EXPECT_EQ(count_events(Event::ToggleMasterAlternator), 1);
  EXPECT_EQ(count_events(Event::ToggleAvionicsMaster), 2);
  set(Token::MasterBattery, 1);
  set(Token::MasterAlternator, 1);
  set(Token::AvionicsMaster, 1);
  run_to_evaluation();
  EXPECT_EQ(count_events(Event::ToggleMasterBattery), 2);  // in step: nothing sent
}

// Engine 1 runs and generator 2 is switched OFF (109), so bus 2 can be powered only through the AC
// cross-tie.
TEST_F(ElecTest, CrossTieCarriesTheOtherBusAndDoublesTheLoad) {
  connect();
  set(Token::Engine1Combustion, 1);
  set_control(c().electrical.gen[1], 109);
  settle();
  EXPECT_TRUE(ac_bus_powered(c(), 2));
  // Needle positions as drawn: Load_1 moves from 0 to 30 once the tie opens and generator 1
  // carries bus 1 alone.
  EXPECT_EQ(element("Electrical_AC_Load_1", "needle"), 0.0);  // carries both buses
  EXPECT_EQ(element("Electrical_AC_Load_2", "needle"), 50.0);
  click("Electrical", "ac_bus_x_tie");
  // No frame runs after the click, yet the test expects bus 2 lost at once.
  EXPECT_FALSE(ac_bus_powered(c(), 2));
  EXPECT_EQ(element("Electrical_AC_Load_1", "needle"), 30.0);
  EXPECT_EQ(element("Electrical_DC_Load_2", "needle_1"), 40.0);
  EXPECT_EQ(element("Electrical_DC_Load_2", "needle_2"), 140.0);
  // Meter readings with bus 2 unpowered, as needle positions on each DC load gauge.
  EXPECT_EQ(element("Electrical_DC_Load_1", "needle_1"), 15.0);
  EXPECT_EQ(element("Electrical_DC_Load_1", "needle_2"), 165.0);
  // The DC cross-tie brings DC bus 2 back from the left side.
  EXPECT_FALSE(dc_bus_powered(c(), 2));
  click("Electrical", "dc_bus_x_tie");
  EXPECT_TRUE(dc_bus_powered(c(), 2));
}

// The emergency power switch alone powers the emergency buses and sets its light code to 41. The
// EMER PWR IN USE lamp also needs battery power and an evaluation.
TEST_F(ElecTest, EmergencyBusesNeedAnAcBusOrEmergencyPower) {
  connect();
  EXPECT_FALSE(emergency_buses_powered(c()));
  click("APU", "emergency_power");
  EXPECT_TRUE(emergency_buses_powered(c()));
  EXPECT_EQ(c().electrical.emergency_power_light.code, 41);
  click("APU", "battery");
  settle();
  EXPECT_TRUE(lit("APU", "EMER PWR IN USE"));
  click("APU", "emergency_power");
  EXPECT_FALSE(lit("APU", "EMER PWR IN USE"));
  EXPECT_FALSE(emergency_buses_powered(c()));
}

// Engine 1 heats CSD 1 above 100 in 60 seconds. Airborne, the first click on csd_disc_1_up only
// opens the guard and the generator stays online. The second click and its release disconnect it
// (code 114), the generator drops and the CSD cools. A reconnect is ignored in flight and works
// once OnGround is 1.
TEST_F(ElecTest, CsdDisconnectInFlightCoolsAndReconnectsOnlyOnTheGround) {
  connect();
  set(Token::Engine1Combustion, 1);
  settle();
  EXPECT_EQ(c().electrical.csd_trend[0], CsdTrend::Heating);
  run_seconds(60);
  const double hot = c().electrical.csd_temperature[0];
  EXPECT_GT(hot, 100.0);
  set(Token::OnGround, 0);
  click("Electrical", "csd_disc_1_up");  // guard opens
  EXPECT_TRUE(generator_online(c(), 1));
  click("Electrical", "csd_disc_1_up");  // disconnects
  click("Electrical", "csd_disc_1_up", Mouse::LeftRelease);
  EXPECT_EQ(c().electrical.csd_disc[0].code, 114);
  EXPECT_FALSE(generator_online(c(), 1));
  EXPECT_EQ(c().electrical.csd_trend[0], CsdTrend::Cooling);
  run_seconds(10);
  EXPECT_LT(c().electrical.csd_temperature[0], hot);
  click("Electrical", "csd_reconnect");  // airborne: nothing
  EXPECT_EQ(c().electrical.csd_disconnected[0], 1);
  run_seconds(200);
  // After 200 seconds of cooling the temperature lies within 0.21 of 20.
  EXPECT_NEAR(c().electrical.csd_temperature[0], 20.0, 0.21);
  set(Token::OnGround, 1);
  click("Electrical", "csd_reconnect");
  EXPECT_EQ(c().electrical.csd_disconnected[0], 0);
  EXPECT_TRUE(generator_online(c(), 1));
}

// With engine 2 running, CSD 2 reaches 120, holds just above it in the Hot trend, and starts
// cooling within 2 seconds of the engine stopping.
TEST_F(ElecTest, CsdHeatsToAHundredAndTwentyAndHolds) {
  connect();
  set(Token::Engine2Combustion, 1);
  run_seconds(120);
  EXPECT_EQ(c().electrical.csd_trend[1], CsdTrend::Hot);
  EXPECT_GE(c().electrical.csd_temperature[1], 120.0);
  EXPECT_LT(c().electrical.csd_temperature[1], 120.2);
  click("APU", "battery");
  settle();
  // Once powered, the needle shows the CSD temperature as it is.
  EXPECT_DOUBLE_EQ(element("Electrical_CSD2_Temperature", "needle"), c().electrical.csd_temperature[1]);
  click("Electrical", "csd_temp_button");
  // While csd_temp_button is held, the needle reads 85 instead.
  EXPECT_EQ(element("Electrical_CSD2_Temperature", "needle"), 85.0);
  click("Electrical", "csd_temp_button", Mouse::LeftRelease);
  set(Token::Engine2Combustion, 0);
  run_seconds(2);
  EXPECT_EQ(c().electrical.csd_trend[1], CsdTrend::Cooling);
}

// Each click on ext_pwr_avail toggles its code between 45 and 109, but only on the ground. Going
// airborne keeps whatever was connected, and the light with it.
TEST_F(ElecTest, ExternalPowerConnectsOnlyOnTheGroundAndStaysAfterTakeoff) {
  connect();
  click("Electrical", "ext_pwr_avail");
  EXPECT_EQ(c().electrical.ext_pwr_avail.code, 109);
  set(Token::OnGround, 0);
  click("Electrical", "ext_pwr_avail");
  EXPECT_EQ(c().electrical.ext_pwr_avail.code, 109);
  set(Token::OnGround, 1);
  click("Electrical", "ext_pwr_avail");
  EXPECT_EQ(c().electrical.ext_pwr_avail.code, 45);
  set(Token::OnGround, 0);
  run_seconds(5);
  EXPECT_EQ(c().electrical.ext_pwr_avail.code, 45);
  EXPECT_TRUE(lit("Electrical", "EXT PWR AVAIL"));
}

// ---- Meters by selector position --------------------------------------------------------

namespace {
// Expected needle positions at one selector position. In the off case external power is removed
// and nothing runs; the on case is described below.
struct SelectorCase {
  int32_t position;
  double volts_off, volts_on;
  double freq_off, freq_on;
};
// "on": APU running and available, external connected, both engines running.
const SelectorCase selector_cases[] = {
    {1, 55, -18, 55, -2}, {2, 55, -25, 55, 4}, {3, 55, -20, 55, -7},
    {4, 55, -22, 55, -5}, {5, 55, 55, 55, 55}, {6, 55, 55, 55, 55},
};
}  // namespace

class SelectorMeters : public ElecTest, public ::testing::WithParamInterface<SelectorCase> {};

// In the off state every position reads 55 on both meters. Positions 5 and 6 also stay at 55 with
// every source running.
TEST_P(SelectorMeters, AcVoltsAndFrequencyFollowTheSelectedSource) {
  const SelectorCase& k = GetParam();
  connect();
  set_control(c().electrical.ext_pwr_avail, 109);
  set_control(c().electrical.indicator_selector, k.position);
  EXPECT_EQ(element("Electrical_AC_Volts", "needle"), k.volts_off);
  EXPECT_EQ(element("Electrical_Frequency", "needle"), k.freq_off);
  // The APU state is written directly, and the needles are read without running a frame.
  c().apu.state = ApuState::Running;
  set_control(c().apu.power_available, 45);
  set_control(c().electrical.ext_pwr_avail, 45);
  set(Token::Engine1Combustion, 1);
  set(Token::Engine2Combustion, 1);
  EXPECT_EQ(element("Electrical_AC_Volts", "needle"), k.volts_on);
  EXPECT_EQ(element("Electrical_Frequency", "needle"), k.freq_on);
}

INSTANTIATE_TEST_SUITE_P(Positions, SelectorMeters, ::testing::ValuesIn(selector_cases));

// The selector decides what the DC needle reads. Position 3 reads -4 on the battery alone and 36
// once external power feeds bus 1. Position 5 reads the charge as charge * 0.01 + 15; for example,
// a charge of 1798 gives 32.98.
TEST_F(ElecTest, DcMeterReadsBusesAndBattery) {
  connect();
  click("APU", "battery");
  settle();
  Control& sel = c().electrical.indicator_selector;
  set_control(sel, 3);
  EXPECT_EQ(element("Electrical_DC_Volts_Amps", "needle"), -4.0);
  click("Electrical", "ext_bus_1_sw");
  EXPECT_EQ(element("Electrical_DC_Volts_Amps", "needle"), 36.0);
  set_control(sel, 4);
  EXPECT_EQ(element("Electrical_DC_Volts_Amps", "needle"), -4.0);
  set_control(sel, 5);
  EXPECT_DOUBLE_EQ(element("Electrical_DC_Volts_Amps", "needle"), c().electrical.battery_charge * 0.01 + 15.0);
  set_control(sel, 1);
  EXPECT_EQ(element("Electrical_DC_Volts_Amps", "needle"), -4.0);
  click("Electrical", "ext_bus_1_sw");
  settle();
  set_control(sel, 6);
  // Back on the battery alone, so discharging; position 6 reads 30 here against -4 when Charged.
  EXPECT_EQ(element("Electrical_DC_Volts_Amps", "needle"), 30.0);  // discharging
  // Both engines are stopped, so CSD 1 is still at 20.
  EXPECT_EQ(element("Electrical_CSD1_Temperature", "needle"), 20.0);
}

// The APU load needle steps from 50 (available, feeding no bus) to 30 (one bus) to 0 (both buses).
// It returns to 30 once engine 1 running sets apu_not_feeding[0].
TEST_F(ElecTest, ApuLoadFollowsTheBusesItFeeds) {
  connect();
  set_control(c().apu.power_available, 45);
  run_frames(1);
  EXPECT_EQ(element("Electrical_AC_Load_APU", "needle"), 50.0);
  click("Electrical", "apu_bus_1_sw");
  run_frames(1);
  EXPECT_EQ(element("Electrical_AC_Load_APU", "needle"), 30.0);
  click("Electrical", "apu_bus_2_sw");
  run_frames(1);
  EXPECT_EQ(element("Electrical_AC_Load_APU", "needle"), 0.0);
  // A running engine generator takes its bus from the APU.
  set(Token::Engine1Combustion, 1);
  run_frames(1);
  EXPECT_EQ(c().electrical.apu_not_feeding[0], 1);
  EXPECT_EQ(element("Electrical_AC_Load_APU", "needle"), 30.0);
}

// ---- Lamp test and ground service panel lights ---------------------------------------------

TEST_F(ElecTest, LampTestLightsPoweredLightsForThreeSeconds) {
  set(Token::OnGround, 1);
  connect();
  click("APU", "battery");
  settle();
  // The APU bus switches are off, so this light is dark until the lamp test.
  EXPECT_FALSE(lit("Electrical", "APU BUS 1 ON"));
  click("Annunciator Digital Lights Test", "lamp_test");
  // The test button's own element reads 1 while the test runs.
  EXPECT_EQ(element("Annunciator Digital Lights Test", "lamp_test"), 1.0);
  const struct {
    const char* gauge;
    const char* light;
  } lights[] = {
      {"Electrical", "APU BUS 1 ON"}, {"Electrical", "APU BUS 2 ON"},  {"Electrical", "EXT BUS 1 ON"},
      {"Electrical", "EXT BUS 2 ON"}, {"Electrical", "APU PWR AVAIL"}, {"Electrical", "EXT PWR AVAIL"},
      {"APU", "EMER PWR IN USE"},     {"GSEP", "APU PWR ON"},          {"GSEP", "EXT PWR ON"},
      {"GSEP", "APU PWR AVAIL"},      {"GSEP", "EXT PWR AVAIL"},       {"Engine Fire", "AGENT 1 LOW"},
      {"Engine Fire", "AGENT 2 LOW"}, {"EFDS", "APU LOOPS A"},         {"EFDS", "R ENG LOOPS B"},
  };
  // The test treats 54 frames as the lamp test's three seconds. The fire handle lights are checked
  // after 10 frames because they follow on a half-second step.
  run_frames(10);  // the handle lights follow on their half-second step
  for (const auto& l : lights) EXPECT_TRUE(lit(l.gauge, l.light)) << l.light;
  EXPECT_TRUE(lit("Engine Fire", "L ENG FIRE"));
  EXPECT_TRUE(lit("Engine Fire", "R ENG FIRE"));
  EXPECT_FALSE(lit("GSEP", "MAINT PHONE"));  // driven by its switch alone
  // At frame 54 the lights are still held; two frames later the test has ended and lamp_test is
  // back at 109.
  run_frames(54 - 10);
  EXPECT_TRUE(lit("Electrical", "APU BUS 1 ON"));
  run_frames(2);
  EXPECT_EQ(c().lamp_test.code, 109);
  for (const auto& l : lights) {
    // Every other listed light goes dark again, since none of them is fed by a source here.
    if (std::string(l.light) == "EXT PWR AVAIL") continue;  // external power is still plugged in
    EXPECT_FALSE(lit(l.gauge, l.light)) << l.light;
  }
}

// The GSEP lights follow its own switches. External power holds the ground service bus while its
// switch is on, so the APU switch takes the bus only after the external switch is turned off.
TEST_F(ElecTest, GroundServicePanelLights) {
  connect();
  click("APU", "battery");
  settle();
  EXPECT_TRUE(lit("GSEP", "EXT PWR AVAIL"));
  EXPECT_FALSE(lit("GSEP", "EXT PWR ON"));
  click("GSEP", "ext_switch");
  EXPECT_TRUE(lit("GSEP", "EXT PWR ON"));
  set_control(c().apu.power_available, 45);
  EXPECT_TRUE(lit("GSEP", "APU PWR AVAIL"));
  click("GSEP", "apu_switch");
  EXPECT_FALSE(lit("GSEP", "APU PWR ON"));  // external has the ground service bus
  click("GSEP", "ext_switch");
  EXPECT_TRUE(lit("GSEP", "APU PWR ON"));
  set_control(c().apu.power_available, 41);  // preset code: usable, but not "available" on the lights
  EXPECT_FALSE(lit("GSEP", "APU PWR ON"));
  EXPECT_FALSE(lit("Electrical", "APU PWR AVAIL"));
  click("GSEP", "maint_phone");
  EXPECT_TRUE(lit("GSEP", "MAINT PHONE"));
}

// ---- Sections through SectionIo -------------------------------------------------------------

TEST_F(ElecTest, ElectricSectionDefaults) {
  // An empty PanelState leaves every ELECTRIC control at its default, as listed here.
  Electrical e;
  init_electrical(e);
  PanelState f;
  read_section(f, "ELECTRIC", electric_section, e);
  EXPECT_EQ(e.gen[0].code, 41);
  EXPECT_EQ(e.gen[1].code, 41);
  EXPECT_EQ(e.apu_gen.code, 43);
  EXPECT_EQ(e.apu_bus_sw[0].code, 109);
  EXPECT_EQ(e.ext_bus_sw[1].code, 109);
  EXPECT_EQ(e.galley_pwr.code, 109);
  EXPECT_EQ(e.ext_pwr_avail.code, 45);
  EXPECT_EQ(e.ac_bus_x_tie.code, 44);
  EXPECT_EQ(e.dc_bus_x_tie.code, 42);
  EXPECT_EQ(e.indicator_selector.code, 1);
  EXPECT_EQ(e.csd_disc[0].code, 43);
}

// Reading rules are shown by the inputs below. Section and key names match regardless of case, a
// leading blank is accepted, and an out-of-range value falls back to 109. An empty value becomes
// 0, and csd_disc_1 at 112 is stored as 43.
TEST_F(ElecTest, ElectricSectionReadsValuesAndWritesThemBack) {
  PanelState f;
  profile_set(f.file, "electric", "GEN_1", "110");
  profile_set(f.file, "ELECTRIC", "apu_bus_2_sw", " 41");
  profile_set(f.file, "ELECTRIC", "ac_bus_x_tie", "42");
  profile_set(f.file, "ELECTRIC", "indicator_selector", "5");
  profile_set(f.file, "ELECTRIC", "ext_pwr_avail", "300");  // out of range: 109
  profile_set(f.file, "ELECTRIC", "galley_pwr", "");        // present but empty: 0
  profile_set(f.file, "ELECTRIC", "csd_disc_1", "112");     // drives start connected
  Electrical e;
  init_electrical(e);
  read_section(f, "ELECTRIC", electric_section, e);
  EXPECT_EQ(e.gen[0].code, 110);
  // Code 110 on a generator switch also sets its off flag.
  EXPECT_EQ(e.gen[0].off, 1);
  EXPECT_EQ(e.apu_bus_sw[1].code, 41);
  EXPECT_EQ(e.ac_bus_x_tie.code, 42);
  EXPECT_EQ(e.indicator_selector.code, 5);
  EXPECT_EQ(e.ext_pwr_avail.code, 109);
  EXPECT_EQ(e.galley_pwr.code, 0);
  EXPECT_EQ(e.csd_disc[0].code, 43);
  set_control(e.csd_disc[1], 114);
  PanelState out;
  write_section(out, "ELECTRIC", electric_section, e);
  std::string_view v;
  // Keys are written back in lower case, with the current codes as values.
  ASSERT_TRUE(profile_find(out.file, "ELECTRIC", "gen_1", v));
  EXPECT_EQ(v, "110");
  ASSERT_TRUE(profile_find(out.file, "ELECTRIC", "csd_disc_2", v));
  EXPECT_EQ(v, "114");
  ASSERT_TRUE(profile_find(out.file, "ELECTRIC", "ext_pwr_avail", v));
  EXPECT_EQ(v, "109");
  const std::string text = serialise_profile(out.file);
  // Each key is one '=' in the serialised text, so 14 means all fourteen ELECTRIC keys are
  // written.
  EXPECT_EQ(std::count(text.begin(), text.end(), '='), 14) << "every ELECTRIC key is written";
}

// Each click below is written to the panel-state file by disconnect(), using the fixture's own
// folder. The stored strings are the codes. EFDS apu_switch is stored as 95 even though it was
// never clicked.
TEST_F(ElecTest, SwitchPositionsSurviveAReload) {
  connect();
  click("APU", "battery");
  click("APU", "emergency_power");
  click("Electrical", "apu_bus_1_sw");
  click("Electrical", "dc_bus_x_tie");
  click("GSEP", "maint_phone");
  click("EFDS", "engine_switch_right_down");
  disconnect();
  EXPECT_EQ(stored("APU", "battery"), "41");
  EXPECT_EQ(stored("ELECTRIC", "dc_bus_x_tie"), "111");
  EXPECT_EQ(stored("GSEP", "maint_phone"), "41");
  EXPECT_EQ(stored("EFDS", "engine_switch_right"), "97");
  EXPECT_EQ(stored("EFDS", "apu_switch"), "95");
  // After reset_cockpit(), connect() reads the same file back, so each code returns.
  // Emergency_power_light follows its switch, and the battery charge is still full.
  reset_cockpit();
  connect();
  EXPECT_EQ(c().electrical.battery.code, 41);
  EXPECT_EQ(c().electrical.emergency_power.code, 41);
  EXPECT_EQ(c().electrical.emergency_power_light.code, 41);
  EXPECT_EQ(c().electrical.apu_bus_sw[0].code, 41);
  EXPECT_EQ(c().electrical.dc_bus_x_tie.code, 111);
  EXPECT_EQ(c().electrical.gsep_maint_phone.code, 41);
  EXPECT_EQ(c().fire.efds_right.code, 97);
  EXPECT_DOUBLE_EQ(c().electrical.battery_charge, BatteryFullSeconds);
}
