/*
 * Tests the cockpit's pneumatic duct, air conditioning and cabin pressurization along two routes.
 * One route calls an update step directly with one chosen pulse through fire(); the other goes
 * through clicks and frames on the fixture, read back as element values. AirTest starts every test
 * on the ground at 15 degrees, connected. The duct cases run as a parameterised suite. The section
 * test checks defaults, range checks and the write-back of saved panel state on a bare Air, with
 * no cockpit.
 */
#include "systems/air.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "frame/panel_state.h"
#include "frame/section_io.h"
#include "support/cockpit_fixture.h"

namespace {

class AirTest : public CockpitTest {
 protected:
  // The ambient token carries degrees divided by 256: a token of -10/256 shows up as a demand of
  // -10 in the air-conditioning test.
  void SetUp() override {
    CockpitTest::SetUp();
    set(Token::AmbientTemperature, 15.0 / 256.0);
    set(Token::OnGround, 1);
    connect();
  }
  // Runs one step with its pulse firing, the simulation running.
  void fire(void (*step)(Cockpit&), Pulse pulse) {
    // Clearing every pulse but the chosen one, and unfreezing, makes the step's result independent
    // of whatever frames ran before.
    c().frame.sim_frozen = false;
    c().frame.pulse.fill(false);
    c().frame.pulse[pulse] = true;
    step(c());
  }
  void engines(bool one, bool two) {
    set(Token::Engine1Combustion, one ? 1 : 0);
    set(Token::Engine2Combustion, two ? 1 : 0);
  }
  // Both the APU's state and its air switch are set, because one without the other gives no APU
  // air.
  void apu_air(bool on) {
    c().apu.state = on ? ApuState::Running : ApuState::Off;
    set_control(c().apu.air_switch, on ? Code::On : Code::Off);
  }
};

// ---- Duct pressure --------------------------------------------------------------------------

struct DuctCase {
  // One duct case: the sources, the panel codes of the consumers, and the pressure expected after
  // one pulse.
  const char* what;
  bool eng1, eng2, apu;
  int32_t supply_left, supply_right;
  int32_t air_foil, eai_left, eai_right;
  bool heat_left, heat_right;
  int32_t starter_left, starter_right;
  double psi;
};

// Shares read off these cases: engines give 37 together, 35 for engine 1 and 34 for engine 2; APU
// air gives 32. The packs take 4, wing anti-ice 4, engine anti-ice 3 per running engine, fuel heat
// 4 for both sides, and both starters 12. So "everything at once" is 37 - 4 - 4 - 6 - 4 - 12 = 7.
const DuctCase duct_cases[] = {
    {"nothing", false, false, false, 109, 109, 109, 109, 109, false, false, 109, 109, 0},
    {"APU air only", false, false, true, 109, 109, 109, 109, 109, false, false, 109, 109, 32},
    {"both engines", true, true, false, 109, 109, 109, 109, 109, false, false, 109, 109, 37},
    {"engine 1 only", true, false, true, 109, 109, 109, 109, 109, false, false, 109, 109, 35},
    {"engine 2 only", false, true, false, 109, 109, 109, 109, 109, false, false, 109, 109, 34},
    {"both engines, both packs", true, true, false, 118, 44, 109, 109, 109, false, false, 109, 109, 33},
    {"packs on without their engine take nothing", false, false, true, 118, 44, 109, 109, 109, false, false, 109, 109,
     32},
    {"both starters at 52 on APU air", false, false, true, 109, 109, 109, 109, 109, false, false, 52, 52, 20},
    {"wing anti-ice", true, true, false, 109, 109, 41, 109, 109, false, false, 109, 109, 33},
    {"engine anti-ice on running engines", true, true, false, 109, 109, 109, 41, 41, false, false, 109, 109, 31},
    {"engine anti-ice on a stopped engine", true, false, false, 109, 109, 109, 109, 41, false, false, 109, 109, 35},
    {"fuel heat", true, true, false, 109, 109, 109, 109, 109, true, true, 109, 109, 33},
    {"everything at once", true, true, false, 118, 118, 41, 41, 41, true, true, 52, 52, 7},
    {"starters without a source clamp at 0", false, false, false, 109, 109, 109, 109, 109, false, false, 52, 109, 0},
};

class DuctPressure : public AirTest, public ::testing::WithParamInterface<DuctCase> {};

// Each consumer is set on its own panel's control, so the test covers how the pneumatic step reads
// the other systems and not only its own fields.
TEST_P(DuctPressure, SourcesLessConsumers) {
  const DuctCase& k = GetParam();
  engines(k.eng1, k.eng2);
  apu_air(k.apu);
  Air& a = c().air;
  set_control(a.supply[0], k.supply_left);
  set_control(a.supply[1], k.supply_right);
  // The consumers as their own panels hold them.
  set_control(c().lights.air_foil, k.air_foil);
  set_control(c().lights.engine_left, k.eai_left);
  set_control(c().lights.engine_right, k.eai_right);
  c().engines.heat[0].active = k.heat_left ? 1 : 0;
  c().engines.heat[1].active = k.heat_right ? 1 : 0;
  set_control(c().engines.starter[0], k.starter_left);
  set_control(c().engines.starter[1], k.starter_right);
  // The pneumatic step acts only on its one-second pulse, so that pulse is the one fired.
  fire(update_pneumatics, pulse_1s_c);
  EXPECT_DOUBLE_EQ(a.duct_pressure, k.psi);
  // The gauge needle shows the computed pressure unchanged.
  EXPECT_DOUBLE_EQ(element("Pneumatic Pressure", "needle"), k.psi);
}

// Cases are named by index because the descriptions contain spaces, which gtest does not allow in
// test names.
INSTANTIATE_TEST_SUITE_P(Air, DuctPressure, ::testing::ValuesIn(duct_cases),
                         [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

// The anti-ice switches on the ice protection panel draw on the duct the
// second after they are clicked on, and give the pressure back when off.
TEST_F(AirTest, AntiIceSwitchesTakeTheirShareOfTheDuct) {
  // 1.5 seconds always spans at least one one-second pulse, so the needle has settled before the
  // switches change.
  engines(true, true);
  run_seconds(1.5);
  ASSERT_EQ(element("Pneumatic Pressure", "needle"), 37.0);
  click("Ice_Protection", "air_foil");
  click("Ice_Protection", "engine_left");
  click("Ice_Protection", "engine_right");
  run_seconds(1.5);
  // Wing anti-ice takes 4 and each engine's anti-ice 3, so all three leave 27; turning the right
  // engine's switch back off returns its 3.
  EXPECT_EQ(element("Pneumatic Pressure", "needle"), 37.0 - 4.0 - 3.0 - 3.0);
  click("Ice_Protection", "engine_right");
  run_seconds(1.5);
  EXPECT_EQ(element("Pneumatic Pressure", "needle"), 37.0 - 4.0 - 3.0);
}

TEST_F(AirTest, DuctPressureWaitsForItsPulseAndStandsStillWhileFrozen) {
  engines(true, true);
  // With no pulse firing, the step leaves the pressure at its start value of 0.
  c().frame.pulse.fill(false);
  update_pneumatics(c());
  EXPECT_EQ(c().air.duct_pressure, 0.0);
  c().frame.pulse[pulse_1s_c] = true;
  // The pulse alone is not enough while the simulation is frozen.
  c().frame.sim_frozen = true;
  update_pneumatics(c());
  EXPECT_EQ(c().air.duct_pressure, 0.0);
  run_seconds(1.5);  // through the cycle
  EXPECT_EQ(c().air.duct_pressure, 37.0);
}

// Only engine 1 runs here, so engine 2's open crossfeed gives nothing; the running engine's own
// crossfeed decides.
TEST_F(AirTest, BleedAirForAntiIceNeedsARunningEngineWithItsCrossfeedOpen) {
  engines(true, false);
  set_control(c().air.xfeed[0], AirCode::XfeedClosed);
  set_control(c().air.xfeed[1], AirCode::XfeedOpen);
  EXPECT_FALSE(bleed_air_for_anti_ice(c()));
  set_control(c().air.xfeed[0], AirCode::XfeedOpen);
  EXPECT_TRUE(bleed_air_for_anti_ice(c()));
  // An intermediate code counts as not open, so only the exact open code gives bleed air.
  set_control(c().air.xfeed[0], 5);  // caught between: not open
  EXPECT_FALSE(bleed_air_for_anti_ice(c()));
}

// The lever moves one code per frame from closed (10) toward open (1): 4 frames take it from 10 to
// 6.
TEST_F(AirTest, CrossfeedLeverAnimatesOneFramePerTickAndResetsWhenCaught) {
  EXPECT_EQ(c().air.xfeed[0].code, AirCode::XfeedClosed);  // default 10
  click("Pneumatic XFeed", "left");
  run_frames(4);
  EXPECT_EQ(c().air.xfeed[0].code, 6);
  EXPECT_EQ(element("Pneumatic XFeed", "left"), 5.0);
  // A click while the lever is between its ends snaps it open at once, with no animation, and it
  // then stays put.
  click("Pneumatic XFeed", "left");  // caught between the ends: back to 1 at once
  EXPECT_EQ(c().air.xfeed[0].code, AirCode::XfeedOpen);
  run_frames(20);
  EXPECT_EQ(c().air.xfeed[0].code, AirCode::XfeedOpen);
  // From open, 30 frames are more than the 9 steps back to 10.
  click("Pneumatic XFeed", "left");
  run_frames(30);
  EXPECT_EQ(c().air.xfeed[0].code, AirCode::XfeedClosed);
}

// ---- Air conditioning ---------------------------------------------------------------------

TEST_F(AirTest, BothPacksOffDemandsFollowTheOutsideAirAndTemperaturesDriftThere) {
  set(Token::AmbientTemperature, -10.0 / 256.0);
  // Both packs off: the demand follows the outside air, and a 30-degree gap gives the 0.11-degree
  // first step.
  c().air.temperature[0] = c().air.temperature[1] = 20.0;
  engines(true, false);
  fire(update_air_condition, pulse_1s_a);
  EXPECT_DOUBLE_EQ(c().air.demand[0], -10.0);
  EXPECT_DOUBLE_EQ(c().air.demand[1], -10.0);
  // 0.05 + 0.002 x 30 = 0.11 degrees the first second.
  EXPECT_NEAR(c().air.temperature[0], 19.89, 1e-9);
  // 3000 seconds are more than enough for the shrinking steps to reach the outside temperature
  // exactly.
  for (int s = 0; s < 3000; ++s) fire(update_air_condition, pulse_1s_a);
  EXPECT_DOUBLE_EQ(c().air.temperature[1], -10.0);
}

// With a pack selected but no engine or APU air, the demand is still computed (22 in auto), but
// the temperature does not move.
TEST_F(AirTest, TemperaturesHoldWithoutAnAirSource) {
  c().air.temperature[0] = 30.0;
  set_control(c().air.supply[0], AirCode::SupplyCentre);
  fire(update_air_condition, pulse_1s_a);
  EXPECT_DOUBLE_EQ(c().air.demand[0], 22.0);  // auto
  EXPECT_DOUBLE_EQ(c().air.temperature[0], 30.0);
  apu_air(true);
  fire(update_air_condition, pulse_1s_a);
  // Once APU air flows, the gap from 30 down to 22 is 8 degrees, giving a step of 0.05 + 0.002 x 8
  // = 0.066.
  EXPECT_NEAR(c().air.temperature[0], 30.0 - (0.05 + 0.016), 1e-9);
}

TEST_F(AirTest, ManualKnobChangesItsDemandWithinItsRange) {
  Air& a = c().air;
  set_control(a.supply[1], AirCode::SupplyBottom);
  click("Air_Condition", "cabin_temp_increase", Mouse::LeftPress);
  EXPECT_EQ(a.temp_selector[1].code, AirCode::TempIncreaseHeld);
  EXPECT_NEAR(a.demand[1], 0.1, 1e-12);
  click("Air_Condition", "cabin_temp_increase", Mouse::LeftRelease);
  EXPECT_EQ(a.temp_selector[1].code, AirCode::TempManual);
  EXPECT_EQ(element("Air_Condition", "cabin_temp"), 2.0);
  fire(update_air_condition, pulse_1s_a);
  // In manual, the air-conditioning step leaves the demand as the knob set it.
  EXPECT_NEAR(a.demand[1], 0.1, 1e-12);  // manual: kept as set
  press_release("Air_Condition", "cabin_temp_decrease");
  press_release("Air_Condition", "cabin_temp_decrease");
  // Two decreases from 0.1 would go below 0, so the demand stops at 0.
  EXPECT_EQ(a.demand[1], 0.0);  // not below 0
  a.demand[1] = 5.95;
  press_release("Air_Condition", "cabin_temp_increase");
  // 5.95 + 0.1 would pass 6, so the demand stops at 6.
  EXPECT_EQ(a.demand[1], 6.0);  // not above 6
  // Auto hands the demand back to the step, which sets 22 again.
  click("Air_Condition", "cabin_temp_auto");
  fire(update_air_condition, pulse_1s_a);
  EXPECT_EQ(a.demand[1], 22.0);
}

// member points at the Air control that the click moves; null stands for supply[0], which no
// member pointer can name because it is an array element.
struct ClickCase {
  const char* gauge;
  const char* area;
  Control Air::*member;
  int32_t before, after;
};
// Each row sets one starting code, clicks once, and expects the next code. Rows where before
// equals after check that a switch stops at its end. Rows that start from a code outside the
// sequence (7, 0) check where the switch lands from there.
const ClickCase air_clicks[] = {
    {"Air_Condition", "supply_left_up", nullptr, 44, 118},
    {"Air_Condition", "supply_left_up", nullptr, 118, 109},
    {"Air_Condition", "supply_left_up", nullptr, 109, 109},
    {"Air_Condition", "supply_left_down", nullptr, 109, 118},
    {"Air_Condition", "supply_left_down", nullptr, 118, 44},
    {"Air_Condition", "temp_select", &Air::temp_select, 61, 60},
    {"Air_Condition", "temp_select", &Air::temp_select, 60, 61},
    {"Air_Condition", "temp_select", &Air::temp_select, 7, 61},
    {"Air_Condition", "radio_rack_venturi", &Air::radio_rack_venturi, 62, 63},
    {"Air_Condition", "radio_rack_venturi", &Air::radio_rack_venturi, 63, 62},
    {"Recirculation Fan", "fan_switch_up", &Air::fan_switch, 44, 41},
    {"Recirculation Fan", "fan_switch_up", &Air::fan_switch, 41, 109},
    {"Recirculation Fan", "fan_switch_up", &Air::fan_switch, 0, 109},
    {"Recirculation Fan", "fan_switch_down", &Air::fan_switch, 109, 41},
    {"Recirculation Fan", "fan_switch_down", &Air::fan_switch, 41, 44},
    {"Recirculation Fan", "fan_switch_down", &Air::fan_switch, 44, 44},
    {"Cabin_Pressure", "system_selector", &Air::system_selector, 59, 58},
    {"Cabin_Pressure", "system_selector", &Air::system_selector, 58, 59},
    {"Cabin_Pressure", "rate_limit_left", &Air::rate_limit, 1, 1},
    {"Cabin_Pressure", "rate_limit_left", &Air::rate_limit, 7, 6},
    {"Cabin_Pressure", "rate_limit_right", &Air::rate_limit, 13, 13},
    {"Cabin_Pressure", "rate_limit_right", &Air::rate_limit, 12, 13},
};

TEST_F(AirTest, PanelSwitchesStepThroughTheirPositions) {
  for (const ClickCase& k : air_clicks) {
    // The control is bound by reference, so the check reads the code the click left behind.
    Control& ctl = k.member != nullptr ? c().air.*k.member : c().air.supply[0];
    set_control(ctl, k.before);
    click(k.gauge, k.area);
    EXPECT_EQ(ctl.code, k.after) << k.area << " from " << k.before;
  }
}

// The pack pressure needles are read with no update step between changes, so these elements
// compute from the current sources each time. APU air gives the left pack 18; both engines give 22
// left and 24 right.
TEST_F(AirTest, IndicatorsShowDemandsPackPressuresAndTheTemperatureInTheUnitSystem) {
  Air& a = c().air;
  set_control(a.supply[0], AirCode::SupplyCentre);
  set_control(a.supply[1], AirCode::SupplyOff);
  apu_air(true);
  EXPECT_EQ(element("Air_Condition_L_Pressure", "needle"), 18.0);
  EXPECT_EQ(element("Air_Condition_R_Pressure", "needle"), 0.0);
  set_control(a.supply[1], AirCode::SupplyBottom);
  engines(true, true);
  EXPECT_EQ(element("Air_Condition_L_Pressure", "needle"), 22.0);
  EXPECT_EQ(element("Air_Condition_R_Pressure", "needle"), 24.0);
  a.demand[1] = 20.0;
  a.temperature[1] = 10.0;
  c().units.system = 0;
  // In unit system 0 with the default selection, the needle shows the demand converted as (20 x
  // 1.8 + 2) x 2.5.
  EXPECT_NEAR(element("Air_Condition_Temperature", "needle"), (20.0 * 1.8 + 2.0) * 2.5, 1e-9);
  set_control(a.temp_select, AirCode::TempSelectCabin);
  c().units.system = 1;
  // Selecting the cabin in unit system 1 shows the cabin temperature as it is.
  EXPECT_EQ(element("Air_Condition_Temperature", "needle"), 10.0);
  a.temperature[1] = -5.0;
  EXPECT_EQ(element("Air_Condition_Temperature", "needle"), 0.0);  // negatives show 0
  a.demand[0] = 3.5;
  EXPECT_EQ(element("Air_Condition_L_Valve", "needle"), 3.5);
}

// ---- Pressurization -----------------------------------------------------------------------------

TEST_F(AirTest, RateLimitsForEveryKnobPosition) {
  // Limits in feet per minute for codes 1 to 13; the functions return feet per second, hence the
  // factor of 60.
  const double climb[13] = {100, 200, 300, 400, 500, 600, 700, 920, 1140, 1360, 1580, 1800, 2000};
  const double descent[13] = {-40, -75, -120, -165, -210, -255, -300, -390, -480, -570, -660, -750, -840};
  for (int code = 1; code <= 13; ++code) {
    EXPECT_NEAR(rate_limit_climb(code) * 60.0, climb[code - 1], 1e-9) << code;
    EXPECT_NEAR(rate_limit_descent(code) * 60.0, descent[code - 1], 1e-9) << code;
  }
  // Codes outside 1..13 take the nearest end's limit.
  EXPECT_EQ(rate_limit_climb(0), rate_limit_climb(1));  // out of range holds the ends
  EXPECT_EQ(rate_limit_climb(99), rate_limit_climb(13));
}

// On the ground the cabin altitude equals the field elevation.
TEST_F(AirTest, ClimbTo35000FollowsTheScheduleWithinTheRateLimit) {
  Air& a = c().air;
  set(Token::PlaneAltitude, 1416);
  fire(update_cabin_pressure, pulse_1s_b);
  EXPECT_EQ(a.cabin_altitude, 1416.0);  // on the ground the cabin is the field
  set(Token::OnGround, 0);
  double altitude = 1416.0;
  double highest_rate = 0.0;
  for (int s = 0; s < 3600; ++s) {
    // The aircraft climbs 4000 ft/min, one second per call.
    altitude = std::min(35000.0, altitude + 4000.0 / 60.0);  // the schedule alone would climb 914 ft/min
    set(Token::PlaneAltitude, altitude);
    fire(update_cabin_pressure, pulse_1s_b);
    highest_rate = std::max(highest_rate, a.cabin_rate * 60.0);
  }
  // The default rate-limit code is 7 (see the section test), and code 7's climb limit of 700
  // ft/min caps the cabin.
  EXPECT_NEAR(highest_rate, 700.0, 1e-6);
  // At 35000 ft the schedule settles at (35000 - 2000) x 0.22857 = about 7543 ft.
  EXPECT_NEAR(a.cabin_altitude, (35000.0 - 2000.0) * 0.22857142857142856, 1e-6);
  EXPECT_NEAR(a.differential, 7.36, 0.01);
  EXPECT_NEAR(element("Cabin_Pressure_Indicator", "differential"), 7.36, 0.01);
  EXPECT_EQ(element("Cabin_Climb", "climb"), 0.0);
}

// At 8000 ft the schedule alone asks (8000 - 2000) x 0.22857 = 1371, but a landing altitude above
// that becomes the target.
TEST_F(AirTest, LandingAltitudeHoldsTheTargetAboveTheSchedule) {
  Air& a = c().air;
  a.landing_altitude = 5000.0;
  set(Token::OnGround, 0);
  set(Token::PlaneAltitude, 8000);
  a.cabin_altitude = 5000.0;
  fire(update_cabin_pressure, pulse_1s_b);
  EXPECT_EQ(a.cabin_target, 5000.0);  // the schedule alone asks 1371
  EXPECT_EQ(a.cabin_altitude, 5000.0);
}

TEST_F(AirTest, ManualLeverStopsTheCabinWhateverTheRateWheel) {
  Air& a = c().air;
  set(Token::OnGround, 0);
  set(Token::PlaneAltitude, 20000);
  a.cabin_altitude = 2000.0;
  // 25 frames cover the lever's 21 ticks from 22 to 1, with room to spare.
  click("Cabin_Pressure", "manual_lever");  // 22 -> 1 over 21 ticks
  run_frames(25);
  EXPECT_EQ(a.manual_lever.code, AirCode::ManualLeverManual);
  const double held = a.cabin_altitude;
  // In manual each wheel click adds 100 ft/min, so two clicks give 200.
  click("Cabin_Pressure", "rate_wheel_up");
  click("Cabin_Pressure", "rate_wheel_up");
  EXPECT_NEAR(a.manual_rate * 60.0, 200.0, 1e-9);
  for (int s = 0; s < 30; ++s) fire(update_cabin_pressure, pulse_1s_b);
  // In manual the cabin altitude stays where it was for 30 seconds; only the climb indicator shows
  // the wheel's rate.
  EXPECT_EQ(a.cabin_altitude, held);
  EXPECT_NEAR(element("Cabin_Climb", "climb"), 200.0, 1e-9);
  // 40 clicks down from 200 would pass -3800, so the rate stops at -2000.
  for (int i = 0; i < 40; ++i) click("Cabin_Pressure", "rate_wheel_down");
  EXPECT_NEAR(a.manual_rate * 60.0, -2000.0, 1e-9);
}

// The wheel picture has codes 1 to 6 and wraps both ways; in automatic, turning it changes no
// rate.
TEST_F(AirTest, RateWheelPictureWrapsAndSpinsWhenTheRateJumps) {
  Air& a = c().air;
  set_control(a.rate_wheel, 6);
  click("Cabin_Pressure", "rate_wheel_up");
  EXPECT_EQ(a.rate_wheel.code, 1);
  EXPECT_EQ(a.manual_rate, 0.0);  // automatic: the wheel changes no rate
  click("Cabin_Pressure", "rate_wheel_down");
  EXPECT_EQ(a.rate_wheel.code, 6);
  set(Token::OnGround, 0);
  set(Token::PlaneAltitude, 30000);
  // At 30000 ft the automatic rate jumps from 0 to the climb limit, which starts the picture
  // running upward, and it turns within 3 frames.
  fire(update_cabin_pressure, pulse_1s_b);  // the rate jumps from 0 to the climb limit
  EXPECT_EQ(a.rate_wheel_run, +1);
  run_frames(3);
  EXPECT_NE(a.rate_wheel.code, 6);
}

TEST_F(AirTest, LandingAltitudeKnobStepsFastWhenTurnedQuicklyAndStaysInRange) {
  Air& a = c().air;
  // The first coarse step is 100; a second click on the same tick counts as a fast turn and adds
  // 300.
  click("Cabin_Pressure", "landing_altitude_coarse_up");
  EXPECT_EQ(a.landing_altitude, 100.0);
  click("Cabin_Pressure", "landing_altitude_coarse_up");  // same tick: fast
  EXPECT_EQ(a.landing_altitude, 400.0);
  // Frames between clicks make the next one a slow turn: a fine step of 10.
  run_frames(5);
  click("Cabin_Pressure", "landing_altitude_fine_down");
  EXPECT_EQ(a.landing_altitude, 390.0);
  EXPECT_EQ(element("Cabin_Pressure", "landing_altitude"), 15500.0 - 1890.0);
  // A coarse step from 13950 would pass 14000, so the value stops at the upper end.
  a.landing_altitude = 13950.0;
  run_frames(5);
  click("Cabin_Pressure", "landing_altitude_coarse_up");
  EXPECT_EQ(a.landing_altitude, 14000.0);
}

TEST_F(AirTest, BarometricKnobSendsTheAltimeterSettingEvents) {
  click("Cabin_Pressure", "baro_decrease");
  click("Cabin_Pressure", "baro_increase");
  EXPECT_EQ(count_events(Event::AltimeterSettingDecrease, 0), 1);
  EXPECT_EQ(count_events(Event::AltimeterSettingIncrease, 0), 1);
}

// STBY ON follows the standby selection only with power available. The lamp test turns both lamps
// on, including press_button, which is otherwise off in primary.
TEST_F(AirTest, PanelLightsNeedPowerAndShowTheLampTest) {
  Air& a = c().air;
  set_control(a.system_selector, AirCode::SystemStandby);
  c().electrical.power_available = 0;
  EXPECT_EQ(element("Cabin_Pressure", "STBY ON"), 0.0);
  c().electrical.power_available = 1;
  EXPECT_EQ(element("Cabin_Pressure", "STBY ON"), 1.0);
  set_control(a.system_selector, AirCode::SystemPrimary);
  EXPECT_EQ(element("Cabin_Pressure", "press_button"), 0.0);
  set_control(c().lamp_test, Code::On);
  EXPECT_EQ(element("Cabin_Pressure", "STBY ON"), 1.0);
  EXPECT_EQ(element("Cabin_Pressure", "press_button"), 1.0);
}

// ---- Sections -------------------------------------------------------------------------------------

std::string stored(PanelState& f, const char* section, const char* key) {
  // Returns the stored text, or a marker no real value uses when the key is absent.
  std::string_view v;
  if (!profile_find(f.file, section, key, v)) return "<missing>";
  return std::string(v);
}

// An empty panel state leaves every control at its default, so these expectations are the defaults
// that reading sets.
TEST(AirSections, DefaultsAndRangesReadAndWriteBack) {
  Air a;
  PanelState f;
  read_section(f, "CABIN PRESS", cabin_press_section, a);
  read_section(f, "AIR CONDITION", air_condition_section, a);
  read_section(f, "PNEUMATIC X-FEED", pneumatic_xfeed_section, a);
  read_section(f, "RECIRCULATION FAN", recirculation_fan_section, a);
  EXPECT_EQ(a.system_selector.code, 59);
  EXPECT_EQ(a.rate_limit.code, 7);
  EXPECT_EQ(a.manual_lever.code, 22);
  EXPECT_EQ(a.rate_wheel.code, 1);
  EXPECT_EQ(a.temp_selector[0].code, 1);
  EXPECT_EQ(a.supply[1].code, 109);
  EXPECT_EQ(a.temp_select.code, 61);
  EXPECT_EQ(a.radio_rack_venturi.code, 62);
  EXPECT_EQ(a.xfeed[0].code, 10);
  EXPECT_EQ(a.fan_switch.code, 0);

  // Both ends of the landing-altitude range are read and written back as the same text.
  for (const char* text : {"14000", "-1500"}) {
    PanelState g;
    profile_set(g.file, "CABIN PRESS", "landing_altitude", text);
    // 7.5 is outside 0..6, so the left demand keeps the 1.5 it held before reading.
    profile_set(g.file, "AIR CONDITION", "l_valve_temp", "7.5");  // outside 0..6: ignored
    profile_set(g.file, "AIR CONDITION", "r_valve_temp", "4.2");
    Air b;
    b.demand[0] = 1.5;
    read_section(g, "CABIN PRESS", cabin_press_section, b);
    read_section(g, "AIR CONDITION", air_condition_section, b);
    EXPECT_EQ(b.landing_altitude, std::stod(text));
    EXPECT_EQ(b.demand[0], 1.5);
    EXPECT_DOUBLE_EQ(b.demand[1], 4.2);
    PanelState out;
    write_section(out, "CABIN PRESS", cabin_press_section, b);
    write_section(out, "AIR CONDITION", air_condition_section, b);
    // Writing back gives exactly the text that was read, with no added decimals.
    EXPECT_EQ(stored(out, "CABIN PRESS", "landing_altitude"), text);
    EXPECT_EQ(stored(out, "AIR CONDITION", "r_valve_temp"), "4.2");
  }
}

}  // namespace
