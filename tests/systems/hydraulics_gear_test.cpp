/*
 * Tests the hydraulics and gear unit: pressures from the engine pumps, aux pump and transfer
 * switch, the pump switch steps, gear lights and handles, the horn, brake temperatures, autobrake,
 * tiller, pushback and the stored sections. HydTest starts on the ground with 15-degree outside
 * air, all legs down and the panel connected. Periodic update functions are driven one call at a
 * time through fire, which raises a single pulse flag before the call. Gauge values and clicks go
 * through the fixture's element and click helpers.
 */
#include "systems/hydraulics_gear.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <string_view>

#include "frame/panel_state.h"
#include "frame/section_io.h"
#include "gauges/gauge_kit.h"
#include "sound/sound_bank.h"
#include "sound/warning_queue.h"
#include "support/cockpit_fixture.h"

namespace {

// Leg and handle position the tests use for fully down; 0 is fully up, and values between count as
// moving.
constexpr double Down = 16383.0;

class HydTest : public CockpitTest {
 protected:
  // The ambient token is scaled by 256, so 15/256 reads back as the 15 degrees the brake test
  // expects as its cooling floor; connect comes last, after every token is set.
  void SetUp() override {
    CockpitTest::SetUp();
    set(Token::AmbientTemperature, 15.0 / 256.0);
    set(Token::OnGround, 1);
    gear_legs(Down, Down, Down);
    connect();
  }
  HydraulicsGear& h() { return c().hyd; }
  // Runs one update function with the simulation unfrozen and only the given pulse raised. A test
  // can thus step a once-per-second or half-second task on demand, without running whole frames
  // and without other pulses' work.
  void fire(void (*step)(Cockpit&), Pulse pulse) {
    c().frame.sim_frozen = false;
    c().frame.pulse.fill(false);
    c().frame.pulse[pulse] = true;
    step(c());
  }
  void gear_legs(double left, double nose, double right) {
    set(Token::GearLeft, left);
    set(Token::GearNose, nose);
    set(Token::GearRight, right);
  }
};

// ---- Hydraulic pressures -------------------------------------------------------------------------

struct PressureCase {
  // Descriptive only; its spaces and commas are why the suite is named by index below.
  const char* what;
  // Control codes for both engine pumps, the aux pump and the transfer switch; the case names say
  // what each code does.
  int32_t engine1, engine2, aux, transfer;
  // Expected pressures in psi after two computations.
  double left_psi, right_psi;
};

// Engine-driven pressure 1000 psi on the left, 1200 on the right.
const PressureCase pressure_cases[] = {
    {"both high", 92, 92, 109, 109, 1000, 1200},
    {"low halves", 93, 93, 109, 109, 500, 600},
    {"left off", 109, 92, 109, 109, 0, 1200},
    {"left off, transfer brings the right", 109, 92, 109, 41, 1200, 1200},
    {"transfer at middle transfers nothing", 109, 92, 109, 114, 0, 1200},
    {"transfer raises the right to the left", 92, 93, 109, 41, 1000, 1000},
    {"aux alone: right 3000, left 0", 109, 109, 41, 109, 0, 3000},
    {"aux with transfer: left rises to 3000", 109, 109, 41, 41, 3000, 3000},
    {"aux lower position is on", 109, 109, 49, 41, 3000, 3000},
    {"right pump off and no aux: no transfer", 92, 109, 109, 41, 1000, 0},
    {"aux lifts a low right side", 92, 93, 41, 109, 1000, 3000},
};

class HydraulicPressure : public HydTest, public ::testing::WithParamInterface<PressureCase> {};

// Engine-driven pressure is 1000 psi left and 1200 right, so with 93 on both pumps each halves, to
// 500 and 600. With 92 left, 93 right and transfer at 41, the right is raised to the left's 1000.
// Without electrical power both sides fall to 0 whatever the switches.
TEST_P(HydraulicPressure, PumpsAuxAndTransfer) {
  const PressureCase& k = GetParam();
  set(Token::Engine1HydraulicPressure, 1000.0 * HydPerPsi);
  set(Token::Engine2HydraulicPressure, 1200.0 * HydPerPsi);
  set_control(h().engine_pump[0], k.engine1);
  set_control(h().engine_pump[1], k.engine2);
  set_control(h().aux, k.aux);
  set_control(h().transfer, k.transfer);
  c().electrical.power_available = 1;
  // Twice: the left side sees the right side of the frame before.
  compute_hydraulic_pressures(c());
  compute_hydraulic_pressures(c());
  EXPECT_DOUBLE_EQ(h().pressure[0] / HydPerPsi, k.left_psi);
  EXPECT_DOUBLE_EQ(h().pressure[1] / HydPerPsi, k.right_psi);
  c().electrical.power_available = 0;
  compute_hydraulic_pressures(c());
  EXPECT_EQ(h().pressure[0], 0.0);
  EXPECT_EQ(h().pressure[1], 0.0);
}

// gtest allows only letters, digits and underscores in parameter names, so the index is used
// instead of the case text.
INSTANTIATE_TEST_SUITE_P(Hyd, HydraulicPressure, ::testing::ValuesIn(pressure_cases),
                         [](const auto& param_info) { return "case" + std::to_string(param_info.index); });

// One computation leaves the left at 0, because the transfer copies the right pressure stored by
// the previous call; the second call sees the right's 1200.
TEST_F(HydTest, LeftSideUsesTheRightPressureOfThePreviousFrame) {
  set(Token::Engine2HydraulicPressure, 1200.0 * HydPerPsi);
  set_control(h().engine_pump[0], Code::Off);
  set_control(h().engine_pump[1], HydCode::PumpHigh);
  set_control(h().transfer, HydCode::TransferOn);
  c().electrical.power_available = 1;
  compute_hydraulic_pressures(c());
  EXPECT_EQ(h().pressure[0], 0.0);  // the right side was still 0
  compute_hydraulic_pressures(c());
  EXPECT_DOUBLE_EQ(h().pressure[0], 1200.0 * HydPerPsi);
}

// Engine-driven pressure is clamped to 0 .. HydFullScale. The quantity needle shows the raw token
// up to HydFullScale, and 0 without power.
TEST_F(HydTest, EngineDrivenPressureIsClampedAndMetersShowPsiAndQuarts) {
  set(Token::Engine1HydraulicPressure, 9e9);
  EXPECT_EQ(engine_pump_pressure(1), HydFullScale);
  set(Token::Engine1HydraulicPressure, -5);
  EXPECT_EQ(engine_pump_pressure(1), 0.0);
  set(Token::Engine2HydraulicQuantity, 4000000);
  c().electrical.power_available = 1;
  EXPECT_EQ(element("Hydraulic Quantity 2", "needle"), 4000000.0);
  set(Token::Engine2HydraulicQuantity, 9e9);
  EXPECT_EQ(element("Hydraulic Quantity 2", "needle"), HydFullScale);
  c().electrical.power_available = 0;
  EXPECT_EQ(element("Hydraulic Quantity 2", "needle"), 0.0);
}

struct SwitchCase {
  const char* area;
  // Switch to step; nullptr selects engine_pump[0], since a pointer to member cannot name one
  // element of an array member.
  Control HydraulicsGear::*member;
  int32_t before, after;
};
// Each click moves one position. Up from 92 stays at 92, and down from 7, which is not a position,
// goes to 109. Aux runs 49, 109, 41 upward, and transfer runs 109, 114, 41.
const SwitchCase switch_cases[] = {
    {"engine1_up", nullptr, 93, 92},
    {"engine1_up", nullptr, 109, 93},
    {"engine1_up", nullptr, 92, 92},
    {"engine1_down", nullptr, 92, 93},
    {"engine1_down", nullptr, 93, 109},
    {"engine1_down", nullptr, 7, 109},
    {"aux_up", &HydraulicsGear::aux, 49, 109},
    {"aux_up", &HydraulicsGear::aux, 109, 41},
    {"aux_down", &HydraulicsGear::aux, 41, 109},
    {"aux_down", &HydraulicsGear::aux, 109, 49},
    {"transfer_up", &HydraulicsGear::transfer, 109, 114},
    {"transfer_up", &HydraulicsGear::transfer, 114, 41},
    {"transfer_down", &HydraulicsGear::transfer, 41, 114},
    {"transfer_down", &HydraulicsGear::transfer, 114, 109},
};

TEST_F(HydTest, PumpSwitchesStepThroughTheirPositions) {
  for (const SwitchCase& k : switch_cases) {
    Control& ctl = k.member != nullptr ? h().*k.member : h().engine_pump[0];
    set_control(ctl, k.before);
    click("Hydraulic Pumps", k.area);
    EXPECT_EQ(ctl.code, k.after) << k.area << " from " << k.before;
  }
  // Picture index and code differ: engine2 at 93 shows picture 1, and transfer at 41 shows picture
  // 2.
  set_control(h().engine_pump[1], 93);
  EXPECT_EQ(element("Hydraulic Pumps", "engine2"), 1.0);
  set_control(h().transfer, 41);
  EXPECT_EQ(element("Hydraulic Pumps", "transfer"), 2.0);
}

// ---- Gear -----------------------------------------------------------------------------------------

TEST_F(HydTest, TransitLightComesOnWhileTheGearMovesAndGoesOutASecondAfterItLocks) {
  // transit_state starts at 2 because SetUp put every leg down. Legs at 8000 are moving, so the
  // transit and handle lights come on. Once all legs are at 0 the state is 0, but the light holds
  // for 18 ticks: still on after 18 frames, off by 20.
  EXPECT_EQ(h().transit_state, 2);
  c().electrical.power_available = 1;
  gear_legs(8000, 8000, 8000);
  run_frames(1);
  EXPECT_EQ(h().transit.code, Code::On);
  EXPECT_EQ(element("Gear_Indicators", "GEAR HANDLE"), 1.0);
  EXPECT_EQ(element("Gear_Indicators", "left"), 2.0);
  gear_legs(0, 0, 0);
  run_frames(1);
  EXPECT_EQ(h().transit_state, 0);
  EXPECT_EQ(h().transit.code, Code::On);  // still lit for 18 ticks
  run_frames(17);
  EXPECT_EQ(h().transit.code, Code::On);
  run_frames(2);
  EXPECT_EQ(h().transit.code, Code::Off);
  EXPECT_EQ(element("Gear_Indicators", "left"), 0.0);
  EXPECT_EQ(element("Gear Lock Indicator", "gear_lock"), 0.0);
  // Legs at 100, neither 0 nor down, give state 1 rather than 0.
  gear_legs(100, 0, 100);
  run_frames(1);
  EXPECT_EQ(h().transit_state, 1);
  gear_legs(Down, Down, Down);
  run_frames(20);
  EXPECT_EQ(h().transit_state, 2);
  EXPECT_EQ(h().transit.code, Code::Off);
  c().electrical.power_available = 1;
  EXPECT_EQ(element("Gear_Indicators", "nose"), 1.0);
  EXPECT_EQ(element("Gear_Indicators", "GEAR HANDLE"), 0.0);
  // Lamp test lights the handle and lock elements even with every leg locked down.
  set_control(c().lamp_test, Code::On);
  EXPECT_EQ(element("Gear_Indicators", "GEAR HANDLE"), 1.0);
  EXPECT_EQ(element("Gear Lock Indicator", "gear_lock"), 1.0);
  c().electrical.power_available = 0;
  EXPECT_EQ(element("Gear_Indicators", "nose"), 0.0);
}

// Clicking the handle only sends GearToggle. handle_frame then animates towards the simulator's
// GearHandle token over the following frames, ending on element 17, which is frame 18.
TEST_F(HydTest, GearHandleSendsTheToggleAndItsPictureFollowsTheSimulator) {
  EXPECT_EQ(h().handle_frame, HydCode::GearHandleDown);
  click("Gear_Handle", "handle");
  EXPECT_EQ(count_events(Event::GearToggle), 1);
  set(Token::GearHandle, 0);
  run_frames(5);
  EXPECT_EQ(h().handle_frame, 6);
  run_frames(20);
  EXPECT_EQ(element("Gear_Handle", "handle"), 17.0);  // frame 18, up
}

// The alternate gear handle reaches the middle in 20 frames. A click while it travels returns it
// at once without passing pulled, so no GearDown is sent. Once pulled, GearDown is sent. A click
// on the normal handle then moves handle_target down without a GearToggle. When the simulator's
// handle token reads Down, no further GearDown goes out.
TEST_F(HydTest, AlternateGearPulledExtendsTheGearAndTheHandleOnlyMoves) {
  set(Token::GearHandle, 0);
  run_frames(1);
  click("Alternate Gear", "alternate_gear_handle_down");
  run_frames(20);
  EXPECT_EQ(h().alternate_gear.code, HydCode::AltGearMiddle);
  click("Alternate Gear", "alternate_gear_handle_down");
  run_frames(5);
  click("Alternate Gear", "alternate_gear_handle_down");  // caught between: to 18 at once
  EXPECT_EQ(h().alternate_gear.code, HydCode::AltGearMiddle);
  EXPECT_EQ(count_events(Event::GearDown), 0);
  click("Alternate Gear", "alternate_gear_handle_down");
  run_frames(20);
  EXPECT_EQ(h().alternate_gear.code, HydCode::AltGearPulled);
  EXPECT_GT(count_events(Event::GearDown), 0);
  const int toggles = count_events(Event::GearToggle);
  click("Gear_Handle", "handle");
  EXPECT_EQ(count_events(Event::GearToggle), toggles);
  EXPECT_EQ(h().handle_target, HydCode::GearHandleDown);  // moved from up to down without an event
  set(Token::GearHandle, Down);
  host().events.clear();
  run_frames(2);
  EXPECT_EQ(count_events(Event::GearDown), 0);  // the simulator's handle is down: nothing more to send
  click("Alternate Gear", "alternate_gear_handle_up");
  run_frames(20);
  EXPECT_EQ(h().alternate_gear.code, HydCode::AltGearMiddle);
}

TEST_F(HydTest, WheelNotTurningLightsAfterLiftOffAndGoesOut) {
  c().electrical.power_available = 1;
  // Ticks advance 18 per simulated second. After lift-off four seconds, 72 ticks, leave the light
  // off; the fifth lights it, and five more turn it dark. Raising the gear after lift-off darkens
  // it at once.
  auto second = [&] { fire(update_landing_gear, pulse_1s_b); };
  second();
  EXPECT_EQ(h().touchdown, 1);
  EXPECT_EQ(h().wheel_not_turning.code, HydCode::WheelDark);
  set(Token::OnGround, 0);
  second();
  EXPECT_EQ(h().wheel_not_turning.code, Code::Off);
  EXPECT_EQ(h().touchdown, 0);
  for (int s = 0; s < 4; ++s) {
    set(Token::TickCount, tick() + 18);
    second();
  }
  EXPECT_EQ(h().wheel_not_turning.code, Code::Off);  // 72 ticks not yet past
  set(Token::TickCount, tick() + 18);
  second();
  EXPECT_EQ(h().wheel_not_turning.code, Code::On);
  EXPECT_EQ(element_wheel_not_turning(nullptr), 1.0);
  for (int s = 0; s < 5; ++s) {
    set(Token::TickCount, tick() + 18);
    second();
  }
  EXPECT_EQ(h().wheel_not_turning.code, HydCode::WheelDark);
  // Gear up after lift-off: dark at once.
  set(Token::OnGround, 1);
  second();
  set(Token::OnGround, 0);
  second();
  set(Token::GearLeft, 0);
  second();
  EXPECT_EQ(h().wheel_not_turning.code, HydCode::WheelDark);
}

// ---- Gear horn ------------------------------------------------------------------------------------

TEST_F(HydTest, GearHornSilenceAndItsOverrides) {
  set(Token::OnGround, 0);
  set(Token::GearHandle, 0);
  set(Token::IndicatedAirspeed, 180);
  set(Token::Engine1Throttle, 0);
  set(Token::Engine2Throttle, 0);
  // Airborne with the handle up, 180 knots and both throttles closed queues the gear warning.
  fire(update_landing_gear, pulse_4s);
  EXPECT_TRUE(warning_queued(c().warnings, Warning::Gear));
  // Pressed, the silence button shows frame 1 at 1 and 2 at 19; released, it returns to the rest
  // code.
  mouse_horn_silence(nullptr, nullptr, Mouse::LeftPress);
  EXPECT_EQ(horn_silence_frame(h(), 1), 1);
  EXPECT_EQ(horn_silence_frame(h(), 19), 2);
  mouse_horn_silence(nullptr, nullptr, Mouse::LeftRelease);
  EXPECT_EQ(h().horn_silence.code, HydCode::HornSilenceRest);
  EXPECT_EQ(horn_silence_frame(h(), 1), 0);
  // Taking the warning off the queue lets the next update show whether it is queued again.
  clear_warning(c().warnings, Warning::Gear);  // played and taken off the queue
  fire(update_landing_gear, pulse_4s);
  EXPECT_FALSE(warning_queued(c().warnings, Warning::Gear));  // silenced
  set(Token::FlapsHandle, 10000);                             // landing flaps override the silence
  fire(update_landing_gear, pulse_4s);
  EXPECT_TRUE(warning_queued(c().warnings, Warning::Gear));
  set(Token::FlapsHandle, 0);
  set(Token::IndicatedAirspeed, 211);  // above 210: cleared and unsilenced
  fire(update_landing_gear, pulse_4s);
  EXPECT_FALSE(warning_queued(c().warnings, Warning::Gear));
  EXPECT_FALSE(h().horn_silenced);
  set(Token::IndicatedAirspeed, 180);
  fire(update_landing_gear, pulse_4s);
  EXPECT_TRUE(warning_queued(c().warnings, Warning::Gear));
  // Silenced again, then both throttles advanced: the warning clears and the silence is dropped.
  // With one throttle back but the handle down, there is nothing to warn about.
  mouse_horn_silence(nullptr, nullptr, Mouse::LeftPress);
  set(Token::Engine1Throttle, 3000);
  set(Token::Engine2Throttle, 3000);  // both throttles advanced while silenced
  fire(update_landing_gear, pulse_4s);
  EXPECT_FALSE(warning_queued(c().warnings, Warning::Gear));
  EXPECT_FALSE(h().horn_silenced);
  set(Token::Engine2Throttle, 0);
  set(Token::GearHandle, Down);
  fire(update_landing_gear, pulse_4s);
  EXPECT_FALSE(warning_queued(c().warnings, Warning::Gear));
}

// ---- Brakes ----------------------------------------------------------------------------------------

TEST_F(HydTest, BrakesHeatAtSpeedAndTheOverheatLightHasHysteresis) {
  // 130 knots with the left pedal fully pressed heats that brake by 0.1 degree per knot at full
  // pedal. The factor is 0.1 / 32767, so 130 × 0.1 gives 13 degrees above the 15 ambient.
  c().electrical.power_available = 1;
  set(Token::IndicatedAirspeed, 130);
  set(Token::BrakeLeft, 32767);
  set(Token::BrakeRight, 0);
  fire(update_brake_temperature, pulse_500ms);
  EXPECT_NEAR(h().brake_temp[0], 15.0 + 130.0 * 32767.0 * 3.0518509475997192e-06, 1e-9);  // +13 degrees
  EXPECT_EQ(h().brake_temp[1], 15.0);  // cooling stops at the outside air
  while (h().brake_temp[0] <= 305.0) fire(update_brake_temperature, pulse_500ms);
  EXPECT_EQ(h().brake_overheat.code, Code::On);
  EXPECT_EQ(element("Brake Temperature", "BRAKE TEMP"), 1.0);
  // One side cold: below 260, so the light goes out at once.
  fire(update_brake_temperature, pulse_500ms);
  EXPECT_EQ(h().brake_overheat.code, Code::Off);
  // With the right at 280, above the 260 below which the light goes out, and the left at 400, the
  // light comes back on.
  h().brake_temp[1] = 280.0;
  h().brake_temp[0] = 400.0;
  fire(update_brake_temperature, pulse_500ms);
  EXPECT_EQ(h().brake_overheat.code, Code::On);
  for (int i = 0; i < 100; ++i) fire(update_brake_temperature, pulse_500ms);
  EXPECT_EQ(h().brake_temp[0], 500.0);  // at most 500
  set(Token::BrakeLeft, 0);
  set(Token::IndicatedAirspeed, 0);
  fire(update_brake_temperature, pulse_500ms);
  EXPECT_NEAR(h().brake_temp[0], 499.0, 1e-9);  // standing: 0.2 percent
}

// Without power the gauge reads 0. Selector 109, 1 and 2 show the left brake, and 3 to 5 the
// right. The test button shows 450 and lights BRAKE TEMP only while held. Selector clicks move one
// position: from 109, left gives 1 and right gives 5, and right stops at 5.
TEST_F(HydTest, BrakeTemperatureGaugeBySelectorTestAndPower) {
  h().brake_temp[0] = 100.0;
  h().brake_temp[1] = 150.0;
  EXPECT_EQ(element("Brake Temperature", "temperature"), 0.0);  // unpowered
  c().electrical.power_available = 1;
  const struct {
    int32_t selector;
    double shown;
  } cases[] = {{109, 100}, {1, 100}, {2, 100}, {3, 150}, {4, 150}, {5, 150}};
  for (const auto& k : cases) {
    set_control(h().temp_selector, k.selector);
    EXPECT_EQ(element("Brake Temperature", "temperature"), k.shown) << k.selector;
  }
  click("Brake Temperature Controls", "test", Mouse::LeftPress);
  EXPECT_EQ(element("Brake Temperature", "temperature"), 450.0);
  EXPECT_EQ(element("Brake Temperature", "BRAKE TEMP"), 1.0);
  click("Brake Temperature Controls", "test", Mouse::LeftRelease);
  EXPECT_EQ(element("Brake Temperature", "BRAKE TEMP"), 0.0);
  const struct {
    const char* area;
    int32_t before, after;
  } steps[] = {{"temp_selector_left", 109, 1},  {"temp_selector_left", 2, 1},  {"temp_selector_left", 5, 4},
               {"temp_selector_right", 109, 5}, {"temp_selector_right", 1, 2}, {"temp_selector_right", 5, 5}};
  for (const auto& k : steps) {
    set_control(h().temp_selector, k.before);
    click("Brake Temperature Controls", k.area);
    EXPECT_EQ(h().temp_selector.code, k.after) << k.area << " from " << k.before;
  }
  // In this state the brake pressure needles read 2.8 left and 2.6 right.
  EXPECT_EQ(element("Brake_Pressure", "left"), 2.8);
  EXPECT_EQ(element("Brake_Pressure", "right"), 2.6);
}

// ---- Autobrake ---------------------------------------------------------------------------------------

TEST_F(HydTest, AutobrakeDrivesTheSimulatorSettingOneStepASecond) {
  // Each case runs the once-per-second step twice without changing the setting token, so a command
  // repeated each second shows as two events and a matched setting as none. Disarmed (117) drives
  // the setting towards 1; armed (116) drives it by mode.
  const struct {
    int32_t arm, mode;
    double setting;
    uint32_t sent;  // 0: nothing
  } cases[] = {
      {117, 3, 3, Event::AutobrakeDown},  // disarmed: towards 1
      {117, 3, 0, Event::AutobrakeUp},
      {117, 3, 1, 0},
      {116, 1, 1, Event::AutobrakeDown},  // mode 1 (T.O.) is 0
      {116, 2, 1, 0},
      {116, 3, 1, Event::AutobrakeUp},
      {116, 5, 4, Event::AutobrakeUp},  // a setting that stopped at 4: up again every second
      {116, 4, 5, Event::AutobrakeDown},
  };
  for (const auto& k : cases) {
    set_control(h().autobrake_arm, k.arm);
    set_control(h().autobrake_mode, k.mode);
    set(Token::AutobrakeSetting, k.setting);
    host().events.clear();
    fire(update_autobrake, pulse_1s_b);
    fire(update_autobrake, pulse_1s_b);
    const int up = count_events(Event::AutobrakeUp);
    const int down = count_events(Event::AutobrakeDown);
    EXPECT_EQ(up, k.sent == Event::AutobrakeUp ? 2 : 0) << k.arm << " " << k.mode << " " << k.setting;
    EXPECT_EQ(down, k.sent == Event::AutobrakeDown ? 2 : 0) << k.arm << " " << k.mode << " " << k.setting;
  }
}

// Disarmed with mode 3 lights the ABS light, and arming through the gauge puts it out. On the
// roll, passing 120 knots arms the disarm logic: braking at 40 keeps autobrake armed, and braking
// at 14 disarms it. Below 10 knots the logic resets, so at 12 knots, with braking and the 12000
// throttle still set, it stays armed.
TEST_F(HydTest, AbsLightAndDisarmAfterLanding) {
  c().electrical.power_available = 1;
  set_control(h().autobrake_mode, 3);
  fire(update_autobrake, pulse_1s_b);
  EXPECT_EQ(h().abs_light.code, Code::On);  // disarmed away from OFF
  EXPECT_EQ(element_abs_light(nullptr), 1.0);
  click("Auto Brake", "arm");
  EXPECT_EQ(h().autobrake_arm.code, HydCode::AutobrakeArmed);
  fire(update_autobrake, pulse_1s_b);
  EXPECT_EQ(h().abs_light.code, Code::Off);
  // Landing roll: above 70 knots arms the disarm logic; braking below 15 knots disarms.
  set(Token::IndicatedAirspeed, 120);
  fire(update_autobrake, pulse_500ms);
  set(Token::BrakeApplication, 1);
  set(Token::IndicatedAirspeed, 40);
  fire(update_autobrake, pulse_500ms);
  EXPECT_EQ(h().autobrake_arm.code, HydCode::AutobrakeArmed);
  set(Token::IndicatedAirspeed, 14);
  fire(update_autobrake, pulse_500ms);
  EXPECT_EQ(h().autobrake_arm.code, HydCode::AutobrakeDisarmed);
  // A throttle advanced during the roll disarms too.
  set_control(h().autobrake_arm, HydCode::AutobrakeArmed);
  set(Token::IndicatedAirspeed, 100);
  set(Token::Engine1Throttle, 12000);
  fire(update_autobrake, pulse_500ms);
  EXPECT_EQ(h().autobrake_arm.code, HydCode::AutobrakeDisarmed);
  // Stopped below 10 knots: the disarm logic resets.
  set_control(h().autobrake_arm, HydCode::AutobrakeArmed);
  set(Token::IndicatedAirspeed, 5);
  fire(update_autobrake, pulse_500ms);
  set(Token::IndicatedAirspeed, 12);
  fire(update_autobrake, pulse_500ms);
  EXPECT_EQ(h().autobrake_arm.code, HydCode::AutobrakeArmed);
  // Three right clicks from mode 3 stop at 5, which the mode picture shows as 4.
  click("Auto Brake", "mode_right");
  click("Auto Brake", "mode_right");
  click("Auto Brake", "mode_right");
  EXPECT_EQ(h().autobrake_mode.code, 5);
  EXPECT_EQ(element("Auto Brake", "mode"), 4.0);
}

// ---- Steering and pushback -----------------------------------------------------------------------------

TEST_F(HydTest, TillerOnlyOnTheGroundAndTheHubSetsTheParkingBrake) {
  // A drag at the area's centre, x 140, sends TillerSet with 0, and x 240 maps to -11700; off the
  // ground no further TillerSet is sent. The wheel picture is 15 without the parking brake and 30
  // with it, and a hub click sends ParkingBrakes with 0.
  click("Stearing Wheel", "tiller", Mouse::Drag);  // centre of the area: x 140
  EXPECT_EQ(count_events(Event::TillerSet, 0), 1);
  EXPECT_EQ(tiller_value(240), -11700);
  set(Token::OnGround, 0);
  click("Stearing Wheel", "tiller", Mouse::Drag);
  EXPECT_EQ(count_events(Event::TillerSet), 1);
  EXPECT_EQ(element("Stearing Wheel", "wheel"), 15.0);
  set(Token::ParkingBrake, 1);
  EXPECT_EQ(element("Stearing Wheel", "wheel"), 30.0);
  click("Stearing Wheel", "park_brake");
  EXPECT_EQ(count_events(Event::ParkingBrakes, 0), 1);
}

// Option 2 closes the open window and plays voices 194 to 197 over 201 frames, then waits for the
// parking brake release. It then plays 198 and 199 and sends PushbackSet 1, followed by
// PushbackSet 0 after 690 frames. After voice 200 it waits for the brake to be set before 201,
// ends push_a, and after 202 to 205 push_b is inactive too.
TEST_F(HydTest, PushbackWaitsForTheParkingBrakeAndContinuesWithTheEngineStart) {
  set(Token::ParkingBrake, 1);
  host().windows.insert(WindowId::Pushback);
  click("Pushback", "option_2");
  EXPECT_EQ(count_events(Event::PanelWindowClose, WindowId::Pushback), 1);
  run_frames(36 + 39 + 36 + 90);  // the first four voices
  for (int id = 194; id <= 197; ++id) EXPECT_EQ(count_sounds(id, SoundAction::Play), 1) << id;
  run_frames(200);
  EXPECT_EQ(count_sounds(198, SoundAction::Play), 0);  // waiting for the brake release
  set(Token::ParkingBrake, 0);
  run_frames(40);
  EXPECT_EQ(count_sounds(198, SoundAction::Play), 1);
  EXPECT_EQ(count_sounds(199, SoundAction::Play), 1);
  EXPECT_EQ(count_events(Event::PushbackSet, 1), 1);
  run_frames(690);
  EXPECT_EQ(count_events(Event::PushbackSet, 0), 1);
  run_frames(160);
  EXPECT_EQ(count_sounds(200, SoundAction::Play), 1);
  EXPECT_EQ(count_sounds(201, SoundAction::Play), 0);  // waiting for the brake to be set
  set(Token::ParkingBrake, 1);
  run_frames(2);
  EXPECT_EQ(count_sounds(201, SoundAction::Play), 1);
  EXPECT_FALSE(h().push_a.active);
  run_frames(60 + 66 + 73 + 93);
  for (int id = 202; id <= 205; ++id) EXPECT_EQ(count_sounds(id, SoundAction::Play), 1) << id;
  EXPECT_FALSE(h().push_b.active);
}

// ---- Sections and the controls of other units' panels -------------------------------------------------------

std::string stored(PanelState& f, const char* section, const char* key) {
  // A missing key comes back as "<missing>", so a failed lookup shows as a readable value
  // mismatch.
  std::string_view v;
  if (!profile_find(f.file, section, key, v)) return "<missing>";
  return std::string(v);
}

// Reading every section from an empty PanelState gives the defaults; after two codes change,
// writing back stores them as text.
TEST(HydSections, DefaultsAndWriteBack) {
  HydraulicsGear h;
  PanelState f;
  read_section(f, "HYDRAULIC PUMPS", hydraulic_pumps_section, h);
  read_section(f, "BRAKE TEMPERATURE", brake_temperature_section, h);
  read_section(f, "AUTOBRAKE", autobrake_section, h);
  read_section(f, "GEAR", gear_section, h);
  read_section(f, "VARIOUS", anti_skid_keys, h);
  EXPECT_EQ(h.engine_pump[0].code, 93);
  EXPECT_EQ(h.engine_pump[1].code, 93);
  EXPECT_EQ(h.aux.code, 109);
  EXPECT_EQ(h.transfer.code, 109);
  EXPECT_EQ(h.temp_selector.code, 109);
  EXPECT_EQ(h.autobrake_arm.code, 117);
  EXPECT_EQ(h.autobrake_mode.code, 2);
  EXPECT_EQ(h.alternate_gear.code, 1);
  EXPECT_EQ(h.anti_skid.code, 109);
  set_control(h.alternate_gear, 36);
  set_control(h.anti_skid, 116);
  PanelState out;
  write_section(out, "GEAR", gear_section, h);
  write_section(out, "VARIOUS", anti_skid_keys, h);
  EXPECT_EQ(stored(out, "GEAR", "alternate_gear_handle"), "36");
  EXPECT_EQ(stored(out, "VARIOUS", "anti_skid"), "116");
}

// The handlers are called directly with no gauge. A second press turns anti-skid off again, and
// the test button's element is lit only while it is pressed.
TEST_F(HydTest, ThrottleBoxAndVariousControls) {
  mouse_anti_skid(nullptr, nullptr, Mouse::LeftPress);
  EXPECT_EQ(h().anti_skid.code, HydCode::AntiSkidArmed);
  EXPECT_EQ(element_anti_skid(nullptr), 1.0);
  mouse_anti_skid(nullptr, nullptr, Mouse::LeftPress);
  EXPECT_EQ(h().anti_skid.code, Code::Off);
  mouse_anti_skid_test(nullptr, nullptr, Mouse::LeftPress);
  EXPECT_EQ(element_anti_skid_test(nullptr), 1.0);
  mouse_anti_skid_test(nullptr, nullptr, Mouse::LeftRelease);
  EXPECT_EQ(h().anti_skid_test.code, Code::Off);
}

}  // namespace

namespace {
}  // namespace

// The same anti-skid switch and test button reached through the Various gauge's click areas,
// including the test button's press and release.
TEST_F(HydTest, AntiSkidSwitchAndTestButtonOnTheVariousPanel) {
  connect();
  EXPECT_EQ(element("Various", "anti_skid"), 0.0);
  click("Various", "anti_skid");
  EXPECT_EQ(c().hyd.anti_skid.code, HydCode::AntiSkidArmed);
  EXPECT_EQ(element("Various", "anti_skid"), 1.0);
  click("Various", "anti_skid_test", Mouse::LeftPress);
  EXPECT_EQ(c().hyd.anti_skid_test.code, HydCode::AntiSkidTest);
  click("Various", "anti_skid_test", Mouse::LeftRelease);
  EXPECT_EQ(c().hyd.anti_skid_test.code, Code::Off);
  click("Various", "anti_skid");
  EXPECT_EQ(c().hyd.anti_skid.code, Code::Off);
}
