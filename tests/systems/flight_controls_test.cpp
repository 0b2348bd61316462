// Flaps, slats, speed brake and trims: the take-off trim computer, trim
// conversion and auto-set, the stabilizer indicator bands, the speed brake's
// own arming, auto slats and the slat test, the flap lever and the knobs.
#include "systems/flight_controls.h"

#include <gtest/gtest.h>

#include <cmath>

#include "gauges/flight_control_areas.h"
#include "sound/warnings.h"
#include "systems/elec_fixture.h"

namespace {

// Flight control fixture with shortcuts to the flight controls and the speed brake. It also has a
// helper that plays the simulator's part for the spoilers, since the host changes no token by
// itself.
class FlightControlsTest : public ElecTest {
 protected:
  FlightControls& f() { return c().flight_controls; }
  SpeedBrake& sb() { return c().flight_controls.speed_brake; }
  void power_up() {
    // Connects only when not yet connected, so a test may call power_up first or after its own
    // connect.
    if (c().frame.connected == 0) connect();
    click("APU", "battery");
    settle();
    ASSERT_TRUE(power_available(c().electrical));
  }
  // The simulator's answer to the module's spoiler commands, as the test host
  // does not move anything itself.
  void simulator_takes_spoiler_events() {
    // Each spoiler command seen so far becomes the token change the simulator would make. Arm off
    // or on sets SpoilersArmed to 0 or 1, and spoilers on or off set the handle to 16383 or 0. The
    // list is then cleared so no event is answered twice.
    for (const KeyEvent& e : host().events) {
      if (e.id == Event::SpoilersArmOff) set(Token::SpoilersArmed, 0);
      if (e.id == Event::SpoilersArmOn) set(Token::SpoilersArmed, 1);
      if (e.id == Event::SpoilersOn) set(Token::SpoilersHandle, 16383);
      if (e.id == Event::SpoilersOff) set(Token::SpoilersHandle, 0);
    }
    host().events.clear();
  }
  void run_and_answer(double seconds) {
    // 18 frames per second of requested time, truncated, so 1.5 s runs 27 frames; the answer
    // follows every frame, so the module sees it next frame.
    for (int i = 0; i < static_cast<int>(seconds * 18); ++i) {
      run_frames(1);
      simulator_takes_spoiler_events();
    }
  }
};

// ---- Take-off trim computer -------------------------------------------------------------

struct TrimCase {
  // Centre of gravity in percent MAC; the trim computer accepts 0 to 35.
  int32_t mac;
  // Take-off flap setting code; the shown cases use 123 to 126, and others give a target of 0.
  int32_t to_flaps;
  double target;
};

// Per flap code, the target falls linearly as MAC rises to 35, where it is that code's base. At
// code 123 the base is 0.9 with a slope of 0.2142857, so MAC 0 gives 35 × 0.2142857 + 0.9 = 8.4.
// Results are capped at 9.9, which is why codes 125 and 126 at MAC 0 give 9.9 instead of 10.44 and
// 11.74. Codes 127 and 109 give 0.
TEST(TakeoffTrim, TargetByCentreOfGravityAndFlaps) {
  const TrimCase cases[] = {
      {20, 124, 4.59}, {0, 123, 35 * 0.2142857 + 0.9},  {35, 123, 0.9},
      {35, 126, 1.0},  {10, 126, 25 * 0.3068965 + 1.0}, {0, 125, 9.9},
      {0, 126, 9.9},   {20, 125, 15 * 0.2696969 + 1.0}, {5, 127, 0.0},
      {5, 109, 0.0},
  };
  for (const TrimCase& k : cases) {
    EXPECT_NEAR(takeoff_trim(k.mac, k.to_flaps), k.target, 0.005) << k.mac << " " << k.to_flaps;
  }
}

// The cases fit frame = target × 2 rounded (4.59 gives 9, 4.76 gives 10, 9.9 gives 20), and a
// target above the range shows frame 0.
TEST(TakeoffTrim, ReadoutPictures) {
  EXPECT_EQ(takeoff_trim_frame(0.0), 0);
  EXPECT_EQ(takeoff_trim_frame(4.59), 9);
  EXPECT_EQ(takeoff_trim_frame(4.76), 10);
  EXPECT_EQ(takeoff_trim_frame(9.9), 20);
  EXPECT_EQ(takeoff_trim_frame(11.0), 0);
}

// Units convert to radians in pieces that meet at 5.4, checked by comparing a value just below the
// join with the value at it. Across 1.0 to 9.9 the result rises strictly, and
// stabilizer_trim_units maps it back within 0.3 units.
TEST(TakeoffTrim, ConversionToTheSimulatorsTrimIsContinuousAndMatchesItsTrimUnits) {
  EXPECT_NEAR(trim_units_to_radians(9.9), 9.9 / 92.523364486, 1e-9);
  const double below = trim_units_to_radians(5.4 - 1e-9);
  const double at = trim_units_to_radians(5.4);
  EXPECT_NEAR(below, at, 1e-6);
  double previous = trim_units_to_radians(0.9);
  for (double u = 1.0; u <= 9.9; u += 0.1) {
    const double r = trim_units_to_radians(u);
    EXPECT_GT(r, previous) << u;
    previous = r;
    // The take-off warning reads the stabilizer back within a unit.
    EXPECT_NEAR(stabilizer_trim_units(r), u, 0.3) << u;
  }
}

// Frames band by angle. Up to -0.0655 shows 0, and 0 shows 8. 0.0653 shows 15 while 0.0654 shows
// 16, and 0.2225 and above is held at 34.
TEST(StabilizerIndicator, BandsByTrimAngle) {
  const struct {
    double x;  // indicator units: radians x 1.37931
    int32_t frame;
  } cases[] = {{-0.2, 0}, {-0.0655, 0}, {-0.06, 1}, {0.0, 8}, {0.0654, 16}, {0.0653, 15}, {0.2225, 34}, {0.5, 34}};
  for (const auto& k : cases) {
    // The table is in indicator units, so each value is divided by 1.37931 to give the radians the
    // function takes.
    EXPECT_EQ(stab_trim_indicator_frame(k.x / 1.37931), k.frame) << k.x;
  }
}

// Auto set sends one trim event per milliradian of the gap plus one: floor(gap × 1000) + 1. The
// events go up when the stabilizer is below the target's radians and down when it is above, and
// never both.
TEST_F(FlightControlsTest, AutoSetSendsTheTrimCommandsToTheTarget) {
  connect();
  f().mac = 20;
  set_control(f().to_flaps, 124);
  recompute_takeoff_trim(f());
  EXPECT_NEAR(f().takeoff_trim_target, 4.59, 0.005);
  set(Token::StabilizerAngle, 0.02);
  host().events.clear();
  click("Longitude Trim", "auto_set");
  const double diff = trim_units_to_radians(4.59) - 0.02;
  const int expected = static_cast<int>(std::floor(diff * 1000)) + 1;
  EXPECT_EQ(count_events(Event::ElevatorTrimUp), expected);
  EXPECT_EQ(count_events(Event::ElevatorTrimDown), 0);
  host().events.clear();
  set(Token::StabilizerAngle, 0.1);
  click("Longitude Trim", "auto_set");
  EXPECT_EQ(count_events(Event::ElevatorTrimUp), 0);
  EXPECT_EQ(count_events(Event::ElevatorTrimDown),
            static_cast<int>(std::floor((0.1 - trim_units_to_radians(4.59)) * 1000)) + 1);
}

// MAC clicks stop at 35 however many are sent, then 15 downs give 20. The flaps code starts at
// 123, steps to 124 and stops at 126, where its picture is 3. Five downs stop at 123. At MAC 35
// the readout shows the 0.9 target doubled, and one frame copies the target and flaps into the
// warning unit's inputs.
TEST_F(FlightControlsTest, TrimComputerAreasStepWithinTheirRanges) {
  connect();
  for (int i = 0; i < 40; ++i) click("Longitude Trim", "mac_up");
  EXPECT_EQ(f().mac, 35);
  EXPECT_NEAR(element("Longitude Trim", "trim_target"), 0.9 * 2, 1e-6);
  for (int i = 0; i < 15; ++i) click("Longitude Trim", "mac_down");
  EXPECT_EQ(f().mac, 20);
  click("Longitude Trim", "to_flaps_up");
  EXPECT_EQ(f().to_flaps.code, 124);
  EXPECT_NEAR(f().takeoff_trim_target, 4.59, 0.005);
  click("Longitude Trim", "to_flaps_up");
  click("Longitude Trim", "to_flaps_up");
  click("Longitude Trim", "to_flaps_up");
  EXPECT_EQ(f().to_flaps.code, 126);
  EXPECT_EQ(element("Longitude Trim", "to_flaps"), 3);
  for (int i = 0; i < 5; ++i) click("Longitude Trim", "to_flaps_down");
  EXPECT_EQ(f().to_flaps.code, 123);
  run_frames(1);  // the warning unit reads the computer
  EXPECT_NEAR(c().sound_inputs.takeoff_trim_target, f().takeoff_trim_target, 1e-9);
  EXPECT_EQ(c().sound_inputs.to_flaps, 123);
}

// A stored MAC of 20 is taken and the target recomputed, while 40 is over the 35 limit and leaves
// MAC at 0. reset_cockpit clears the first connection before the second.
TEST_F(FlightControlsTest, LongitudeTrimSectionTakesOnlyACentreOfGravityInRange) {
  put("LONGITUDE TRIM", "mac", "20");
  put("LONGITUDE TRIM", "to_flaps", "124");
  connect();
  EXPECT_EQ(f().mac, 20);
  EXPECT_NEAR(f().takeoff_trim_target, 4.59, 0.005);
  reset_cockpit();
  put("LONGITUDE TRIM", "mac", "40");
  connect();
  EXPECT_EQ(f().mac, 0);
}

// ---- Speed brake ---------------------------------------------------------------------------

TEST_F(FlightControlsTest, ArmedInFlightExtendsAtTouchdownAndAThrottleAdvanceRetracts) {
  set(Token::OnGround, 0);
  // In flight, a crew arming is taken over by the module. It disarms the simulator's own arming
  // (SpoilersArmed reads 0 afterwards), holds the arm itself in Airborne mode and moves the handle
  // to its armed picture. Touchdown extends the spoilers, and an advanced throttle disarms and
  // retracts them.
  connect();
  run_frames(2);
  set(Token::SpoilersArmed, 1);  // the crew arms the spoilers
  run_and_answer(1);
  EXPECT_EQ(sb().armed, 1);
  EXPECT_EQ(sb().mode, SpeedBrakeMode::Airborne);
  EXPECT_EQ(get(Token::SpoilersArmed), 0);  // the simulator's own arming was taken over
  EXPECT_EQ(sb().handle.code, FltCode::HandleArmed);
  run_and_answer(2);
  EXPECT_EQ(sb().extended, 0);
  set(Token::OnGround, 1);  // touchdown
  run_and_answer(1);
  EXPECT_EQ(sb().extended, 1);
  EXPECT_EQ(get(Token::SpoilersHandle), 16383);
  EXPECT_TRUE(c().sound_inputs.speed_brake_extended);
  run_and_answer(2);
  // The handle picture needs time to travel, so it shows Extended only after the further two
  // seconds.
  EXPECT_EQ(sb().handle.code, FltCode::HandleExtended);
  set(Token::Engine1Throttle, 12000);  // go-around thrust
  run_and_answer(1);
  EXPECT_EQ(sb().armed, 0);
  EXPECT_EQ(sb().extended, 0);
  EXPECT_EQ(sb().mode, SpeedBrakeMode::None);
  EXPECT_EQ(get(Token::SpoilersHandle), 0);
  run_and_answer(2);
  // As after extending, the handle picture reaches Retracted only after its travel time.
  EXPECT_EQ(sb().handle.code, FltCode::HandleRetracted);
}

TEST_F(FlightControlsTest, ArmedOnTheGroundExtendsWithReverseThrust) {
  // On the ground the arm uses Ground mode and waits for a reverse lever, here engine 2 at -2000,
  // before extending.
  connect();
  run_frames(2);
  set(Token::SpoilersArmed, 1);
  run_and_answer(1);
  EXPECT_EQ(sb().mode, SpeedBrakeMode::Ground);
  run_and_answer(1);
  EXPECT_EQ(sb().extended, 0);  // on the ground it waits for reverse
  set(Token::Engine2Throttle, -2000);
  run_and_answer(1);
  EXPECT_EQ(sb().extended, 1);
  // A second arming request disarms.
  set(Token::Engine2Throttle, 0);
  set(Token::SpoilersArmed, 1);
  run_and_answer(1);
  EXPECT_EQ(sb().armed, 0);
  EXPECT_EQ(sb().extended, 0);
}

TEST_F(FlightControlsTest, AHandlePulledByHandWhileArmedTakesOver) {
  set(Token::OnGround, 0);
  // Moving the handle by hand while armed drops the arm and marks the brake extended. From then on
  // the extended flag follows the handle, so a handle at 0 clears it.
  connect();
  run_frames(2);
  set(Token::SpoilersArmed, 1);
  run_and_answer(1);
  set(Token::SpoilersHandle, 8000);
  run_and_answer(1);
  EXPECT_EQ(sb().armed, 0);
  EXPECT_EQ(sb().extended, 1);
  set(Token::SpoilersHandle, 0);
  run_and_answer(1);
  EXPECT_EQ(sb().extended, 0);  // unarmed, the flag follows the handle
}

TEST_F(FlightControlsTest, ThrottleBoxHandleAreasSendByPicture) {
  connect();
  // The callbacks are called with a null area and null point, so the command depends only on the
  // handle's current picture.
  const MouseRect* none = nullptr;
  const struct {
    int32_t picture;
    uint32_t upper;
    uint32_t lower;
  } cases[] = {{1, Event::SpoilersArmOn, Event::SpoilersOn},
               {19, Event::SpoilersOff, Event::SpoilersOn},
               {116, Event::SpoilersArmOn, Event::SpoilersArmOn},
               {10, Event::SpoilersArmOn, Event::SpoilersOn}};
  for (const auto& k : cases) {
    set_control(sb().handle, k.picture);
    host().events.clear();
    mouse_speed_brake_upper(none, nullptr, Mouse::LeftPress);
    mouse_speed_brake_lower(none, nullptr, Mouse::LeftPress);
    ASSERT_EQ(host().events.size(), 2u) << k.picture;
    EXPECT_EQ(host().events[0].id, k.upper) << k.picture;
    EXPECT_EQ(host().events[1].id, k.lower) << k.picture;
  }
}

// ---- Slats ---------------------------------------------------------------------------------------

TEST_F(FlightControlsTest, StallWarningAtSpeedExtendsTheSlatsAndLightsAuto) {
  // At detent 2 and 250 kt in flight, a stall warning sends one FlapsIncrease and lights AUTO and
  // DISAGREE. DISAGREE lights because FlapsLeft stays at 6554, as nothing moves the surface.
  // Clearing the warning sends one FlapsDecrease and puts AUTO out.
  power_up();
  set(Token::OnGround, 0);
  set(Token::FlapsHandle, 6554);  // detent 2
  set(Token::FlapsLeft, 6554);
  set(Token::IndicatedAirspeed, 250);
  run_seconds(1);
  EXPECT_EQ(element("Slats", "AUTO"), 0);
  host().events.clear();
  set(Token::StallWarning, 1);
  run_seconds(1);
  EXPECT_EQ(count_events(Event::FlapsIncrease), 1);
  EXPECT_EQ(element("Slats", "AUTO"), 1);
  EXPECT_EQ(element("Slats", "DISAGREE"), 1);
  set(Token::StallWarning, 0);
  run_seconds(1);
  EXPECT_EQ(count_events(Event::FlapsDecrease), 1);
  EXPECT_EQ(element("Slats", "AUTO"), 0);
}

TEST_F(FlightControlsTest, NoAutoSlatsBelow240KnotsOrOutsideDetents1To3) {
  // The stall warning stays on through every case. At 230 kt in detent 2, with the handle up, or
  // at handle 13107, no FlapsIncrease is sent.
  power_up();
  set(Token::OnGround, 0);
  set(Token::StallWarning, 1);
  const struct {
    double handle;
    double ias;
  } cases[] = {{6554, 230}, {0, 250}, {13107, 250}};
  for (const auto& k : cases) {
    set(Token::FlapsHandle, k.handle);
    set(Token::IndicatedAirspeed, k.ias);
    host().events.clear();
    run_seconds(1);
    EXPECT_EQ(count_events(Event::FlapsIncrease), 0) << k.handle << " " << k.ias;
  }
}

TEST_F(FlightControlsTest, SlatTestRunsWhenTheHandleLeavesUpOnTheGround) {
  // With the handle up the slat test arms. Moving the handle off up starts the test and disarms
  // it. Within three seconds of frames AUTO must light at least once, and the test then ends Off
  // with AUTO out.
  power_up();
  set(Token::FlapsHandle, 0);
  run_seconds(1);
  EXPECT_EQ(f().slat_test_armed, 1);
  set(Token::FlapsHandle, 3277);
  run_seconds(1);
  EXPECT_EQ(f().slat_test_armed, 0);
  EXPECT_NE(f().slat_test.code, Code::Off);
  bool showed = false;
  for (int i = 0; i < 18 * 3; ++i) {
    run_frames(1);
    showed = showed || element("Slats", "AUTO") == 1;
  }
  EXPECT_TRUE(showed);
  EXPECT_EQ(f().slat_test.code, Code::Off);
  EXPECT_EQ(element("Slats", "AUTO"), 0);
}

TEST_F(FlightControlsTest, SlatLightsNeedPowerAndFollowTheSurfaces) {
  // The lights are dark until the battery is on. Then TAKEOFF follows surfaces at 3277 and LAND
  // surfaces at 13107, read at once without a frame.
  connect();
  set(Token::FlapsHandle, 3277);
  set(Token::FlapsLeft, 3277);
  run_frames(2);
  EXPECT_EQ(element("Slats", "TAKEOFF"), 0);  // no power
  click("APU", "battery");
  settle();
  EXPECT_EQ(element("Slats", "TAKEOFF"), 1);
  EXPECT_EQ(element("Slats", "LAND"), 0);
  set(Token::FlapsLeft, 13107);
  EXPECT_EQ(element("Slats", "TAKEOFF"), 0);
  EXPECT_EQ(element("Slats", "LAND"), 1);
}

// ---- Flap lever -------------------------------------------------------------------------------------

TEST_F(FlightControlsTest, LeverGoesToTheDetentAndTravelsOneFramePerTick) {
  set(Token::FlapsHandle, 0);
  // The lever moves one picture frame per tick toward the rest frame of the handle's detent. From
  // 0 it is between 0 and 15 after 8 frames and at 15 after 23. Clicks on the box send one flap
  // command each.
  connect();
  run_frames(4);
  EXPECT_EQ(f().flap_lever.code, 0);  // 1 is no rest frame: set directly
  set(Token::FlapsHandle, 6554);      // detent 2, rest frame 15
  run_frames(8);
  EXPECT_GT(f().flap_lever.code, 0);
  EXPECT_LT(f().flap_lever.code, 15);
  run_frames(15);
  EXPECT_EQ(f().flap_lever.code, 15);
  EXPECT_EQ(element("Flapsbox", "lever"), 15);
  click("Flapsbox", "flaps_up");
  click("Flapsbox", "flaps_down");
  EXPECT_EQ(count_events(Event::FlapsDecrease), 1);
  EXPECT_EQ(count_events(Event::FlapsIncrease), 1);
}

// ---- Stabilizer, rudder and aileron trims ------------------------------------------------------

TEST_F(FlightControlsTest, TrimWheelNeedsPowerAndTurnsOnAPress) {
  // Without power the wheel sends nothing. Powered, the up area sends ElevatorTrimDown on the
  // press and again on a held repeat, but TrimWheelPress only on the press, while the down area
  // sends ElevatorTrimUp. The wheel picture then moves over the following frames.
  connect();
  click("Stabilizer Trim", "trim_wheel_up");
  EXPECT_EQ(count_events(Event::ElevatorTrimDown), 0);
  EXPECT_EQ(count_events(Event::TrimWheelPress), 0);
  click("APU", "battery");
  settle();
  host().events.clear();
  click("Stabilizer Trim", "trim_wheel_up");
  click("Stabilizer Trim", "trim_wheel_up", Mouse::RepeatHeld);
  click("Stabilizer Trim", "trim_wheel_down", Mouse::RepeatHeld);
  EXPECT_EQ(count_events(Event::ElevatorTrimDown), 2);
  EXPECT_EQ(count_events(Event::ElevatorTrimUp), 1);
  EXPECT_EQ(count_events(Event::TrimWheelPress), 1);
  const int32_t before = f().trim_wheel.code;
  run_frames(3);
  EXPECT_NE(f().trim_wheel.code, before);
}

// The arm switch has three codes, 43, 114 and 119. Each click moves one step and stops at either
// end, and code 119 shows frame 2.
TEST_F(FlightControlsTest, StabTrimArmSwitch) {
  connect();
  const struct {
    const char* area;
    int32_t from;
    int32_t to;
  } cases[] = {{"arm_up", 43, 114},    {"arm_up", 114, 119},  {"arm_up", 119, 119},
               {"arm_down", 119, 114}, {"arm_down", 114, 43}, {"arm_down", 43, 43}};
  for (const auto& k : cases) {
    set_control(f().stab_trim_arm, k.from);
    click("Stabilizer Trim", k.area);
    EXPECT_EQ(f().stab_trim_arm.code, k.to) << k.area << " " << k.from;
  }
  set_control(f().stab_trim_arm, 119);
  EXPECT_EQ(element("Stabilizer Trim", "arm"), 2);
}

// Both knobs have six positions that wrap, so right from 6 gives 1 and left from 1 gives 6, each
// click sending one trim event. The rudder indicator reads 0 up to 0.052359877 rad. Beyond that it
// scales the excess by 40.9255, so -0.1 gives -(0.1 - 0.052359877) × 40.9255.
TEST_F(FlightControlsTest, TrimKnobsWrapAndSendTheirEvents) {
  connect();
  set_control(f().rudder_trim_knob, 6);
  click("Rudder Trim", "trim_right");
  EXPECT_EQ(f().rudder_trim_knob.code, 1);
  click("Rudder Trim", "trim_left");
  EXPECT_EQ(f().rudder_trim_knob.code, 6);
  EXPECT_EQ(count_events(Event::RudderTrimRight), 1);
  EXPECT_EQ(count_events(Event::RudderTrimLeft), 1);
  set_control(f().aileron_trim_knob, 1);
  click("Aileron Trim", "trim_knob_left");
  EXPECT_EQ(f().aileron_trim_knob.code, 6);
  EXPECT_EQ(count_events(Event::AileronTrimLeft), 1);
  EXPECT_NEAR(rudder_trim_deflection_indicator(0.05), 0.0, 1e-12);
  EXPECT_NEAR(rudder_trim_deflection_indicator(-0.1), -(0.1 - 0.052359877) * 40.9255, 1e-9);
  EXPECT_NEAR(aileron_trim_indicator(0.01), 3.323, 1e-9);
}

// A click sends the lever from 1 toward 18, latching manual control within the first 10 frames. A
// second click brings it back to 1 and clears manual. From a mid-travel code such as 7, a click
// sets 1 at once.
TEST_F(FlightControlsTest, RudderControlLeverLatchesManualOnItsWay) {
  connect();
  rudder_lever_click(f());
  run_frames(10);
  EXPECT_EQ(f().rudder_control_manual, 1);
  run_frames(10);
  EXPECT_EQ(f().rudder_lever.code, 18);
  rudder_lever_click(f());
  run_frames(20);
  EXPECT_EQ(f().rudder_lever.code, 1);
  EXPECT_EQ(f().rudder_control_manual, 0);
  set_control(f().rudder_lever, 7);
  rudder_lever_click(f());
  EXPECT_EQ(f().rudder_lever.code, 1);
}

}  // namespace

namespace {
// Handle values 0 and 3277 both give 0 degrees, and the detents give 11, 15, 28 and 40. Between
// detents the value is linear, so 11468.5, halfway between 9830 and 13107, gives (15 + 28) / 2 =
// 21.5.
TEST(FlapIndicator, DegreesAtTheDetents) {
  EXPECT_EQ(flap_degrees(0), 0);
  EXPECT_EQ(flap_degrees(3277), 0);
  EXPECT_EQ(flap_degrees(6554), 11);
  EXPECT_EQ(flap_degrees(9830), 15);
  EXPECT_EQ(flap_degrees(13107), 28);
  EXPECT_EQ(flap_degrees(16383), 40);
  EXPECT_NEAR(flap_degrees(11468.5), 21.5, 0.01);
}
}  // namespace

namespace {
// The connect service reads the stored handle (19) and rudder lever (18) pictures. While the
// simulator's spoilers are out the handle stays extended. Once they are stowed it travels back to
// 1, and the kill service saves that 1, while the lever's 18 is saved unchanged.
TEST_F(FlightControlsTest, ThrottleBoxSectionsKeepTheHandleAndTheRudderLever) {
  put("SPEED BRAKE", "handle", "19");
  put("HYDRAULIC", "lever", "18");
  connect();
  throttlebox_flight_control_sections(Service::Connect);
  EXPECT_EQ(element_speed_brake_handle(nullptr), 19);
  EXPECT_EQ(element_rudder_control_lever(nullptr), 18);
  // The spoilers are still out in the simulator: the handle stays out.
  set(Token::SpoilersHandle, 16383);
  run_seconds(2);
  EXPECT_EQ(sb().handle.code, FltCode::HandleExtended);
  // Stowed: it travels back to 1, and that is what the kill writes.
  set(Token::SpoilersHandle, 0);
  run_seconds(3);
  EXPECT_EQ(sb().handle.code, FltCode::HandleRetracted);
  throttlebox_flight_control_sections(Service::BeforeKill);
  EXPECT_EQ(stored("SPEED BRAKE", "handle"), "1");
  EXPECT_EQ(stored("HYDRAULIC", "lever"), "18");
}
}  // namespace
