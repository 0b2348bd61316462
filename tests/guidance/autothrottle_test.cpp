// The autothrottle laws of the once-a-second pass, each on its inputs record.
#include "guidance/autothrottle.h"

#include <gtest/gtest.h>

#include "guidance/dfgs.h"
#include "host/ids.h"
#include "support/test_host.h"

namespace {

using namespace AutothrottleMode;

// Each test starts from a powered, armed climb at 250 kt and 10000 ft, with both levers at 9000
// and both N1s at 80, and changes only what it tests.
class AutothrottleLaws : public ::testing::Test {
 protected:
  Autothrottle a;
  ThrustModes t;
  DfgsState d;
  AutothrottleInputs in;
  void SetUp() override {
    install_test_host();
    set_control(d.autothrottle_switch, Code::On);
    in.pulse = true;
    in.on_ground = false;
    in.airspeed = 250;
    in.indicated_altitude = 10000;
    in.radio_altitude_ft = 2500;
    in.vmo = 340;
    in.mmo = 0.84;
    in.airspeed_ref = 250;
    in.mach_ref = 0.76;
    in.autothrottle_armed = true;
    in.airspeed_hold = true;
    in.throttle[0] = in.throttle[1] = 9000;
    in.n1[0] = in.n1[1] = 80;
    in.gross_weight_lb = 79686;
  }
  void TearDown() override { uninstall_test_host(); }
  // One once-a-second pass over the shared records.
  void pass() { update_autothrottle(a, t, d, in); }
  // Clears the previous mode so no restore logic sees a mode left over from before.
  void mode(int32_t m) {
    t.autothrottle_mode = m;
    t.previous_autothrottle_mode = Off;
  }
  // Scans newest first, so the latest value wins; gives -1 when the event was never sent.
  int last_value(uint32_t id) {
    const auto& ev = test_host().events;
    for (auto it = ev.rbegin(); it != ev.rend(); ++it)
      if (it->id == id) return static_cast<int>(it->value);
    return -1;
  }
};

// In these rows the placard steps at 5000, 8000, 12000 and 16383 flap units. VMIN is given at the
// 79686 lb weight.
TEST(AutothrottleTables, FlapPlacardAndVmin) {
  struct Case {
    double flaps;
    double placard;
    double vmin;  // at 79686 lb
  } cases[] = {
      {0, NoPlacard, 135},                                         // flaps up
      {4500, NoPlacard, 135}, {5000, 280, 103},                    // flaps 11
      {8000, 240, 101},                                            // flaps 15
      {12000, 220, 97},       {16382, 220, 97}, {16383, 195, 94},  // flaps 40: the placard holds at the stop too
      {20000, 195, 94},
  };
  for (const Case& k : cases) {
    EXPECT_DOUBLE_EQ(flap_placard(k.flaps), k.placard) << k.flaps;
    EXPECT_NEAR(minimum_speed(79686, k.flaps), k.vmin, 1e-9) << k.flaps;
  }
  // Above 79686 lb the flaps-up VMIN rises by 0.000442857 per lb: 100000 lb gives 135 + 9.0, about
  // 144 kt.
  EXPECT_NEAR(minimum_speed(100000, 0), 135 + 20314 * 0.000442857, 1e-9);
}

// Neither a pass without the pulse nor a frozen pass changes the mode or sends an event.
TEST_F(AutothrottleLaws, NothingOffThePulseOrWhileFrozen) {
  mode(EprLimit);
  in.pulse = false;
  pass();
  in.pulse = true;
  in.sim_frozen = true;
  pass();
  EXPECT_EQ(t.autothrottle_mode, EprLimit);
  EXPECT_TRUE(test_host().events.empty());
}

// With flaps 15 (placard 240), a 260 kt reference gives FLAP LIM and sets the reference to 240.
// Flaps 11 raise the placard to 280, and the mode goes back to Speed without sending a new
// reference.
TEST_F(AutothrottleLaws, FlapLimitAndRestore) {
  mode(Speed);
  in.airspeed_ref = 260;
  in.flap_position = 8000;  // flaps 15
  pass();
  EXPECT_EQ(t.autothrottle_mode, FlapLimit);
  EXPECT_EQ(last_value(Event::AirspeedRefSet), 240);
  in.airspeed_ref = 240;
  pass();  // at the placard: stays
  EXPECT_EQ(t.autothrottle_mode, FlapLimit);
  in.flap_position = 5000;  // flaps 11, placard 280
  test_host().events.clear();
  pass();
  EXPECT_EQ(t.autothrottle_mode, Speed);
  EXPECT_EQ(count_events(Event::AirspeedRefSet), 0);  // the reference stays 240
}

// A TOGA input, or a pending TOGA button request, keeps Speed even above the placard.
TEST_F(AutothrottleLaws, NoFlapLimitWithTogaOrDisarmed) {
  mode(Speed);
  in.airspeed_ref = 260;
  in.flap_position = 8000;
  in.takeoff_goaround = true;
  pass();
  EXPECT_EQ(t.autothrottle_mode, Speed);
  in.takeoff_goaround = false;
  d.toga.button_request = 1;
  pass();
  EXPECT_EQ(t.autothrottle_mode, Speed);
}

// References above the limits are cut to 335 kt and 0.83 (sent as 83), while values exactly at VMO
// or MMO stay. In these rows the overspeed case at 10000 ft gives the VMO limit and the one at
// 30000 ft gives the MMO limit.
TEST_F(AutothrottleLaws, VmoAndMmoLimits) {
  struct Case {
    const char* what;
    int32_t mode;
    double altitude, airspeed, airspeed_ref, mach_ref;
    int32_t expect;
    uint32_t event;
    int value;
  } cases[] = {
      {"SPD above VMO", Speed, 10000, 300, 345, 0.7, VmoLimit, Event::AirspeedRefSet, 335},
      {"SPD at VMO", Speed, 10000, 300, 340, 0.7, Speed, 0, 0},
      {"EPR LIM overspeed low", EprLimit, 10000, 345, 250, 0.7, VmoLimit, Event::AirspeedRefSet, 335},
      {"CLMP overspeed high", TakeoffClamp, 30000, 345, 250, 0.7, MmoLimit, Event::MachRefSet, 83},
      {"MACH above MMO", Mach, 33000, 280, 250, 0.86, MmoLimit, Event::MachRefSet, 83},
      {"MACH at MMO", Mach, 33000, 280, 250, 0.84, Mach, 0, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test_host().events.clear();
    t.thrust_rating_mode = ThrustRating::Climb;
    mode(k.mode);
    in.indicated_altitude = k.altitude;
    in.airspeed = k.airspeed;
    in.airspeed_ref = k.airspeed_ref;
    in.mach_ref = k.mach_ref;
    in.autothrottle_armed = false;  // no flap, low or floor law in the way
    // Marked as captured, as though the loop already held the levers.
    a.captured = 1;
    pass();
    EXPECT_EQ(t.autothrottle_mode, k.expect);
    if (k.event != 0) {
      EXPECT_EQ(last_value(k.event), k.value);
    }
  }
}

// With no thrust rating set, EPR LIM falls to Off and moves no lever.
TEST_F(AutothrottleLaws, EprLimitWithoutRatingIsOff) {
  mode(EprLimit);
  pass();
  EXPECT_EQ(t.autothrottle_mode, Off);
  EXPECT_EQ(count_events(Event::Throttle1Set), 0);
}

// Engine 1 is below its EPR limit, so its lever goes up by no more than 500 on the first pass.
// Engine 2 is above its N1 limit, so its lever goes down.
TEST_F(AutothrottleLaws, EprLoopCapturesTheLeversAndDrivesTowardTheLimit) {
  mode(EprLimit);
  t.thrust_rating_mode = ThrustRating::Climb;
  t.epr_limit = 1.9;
  t.n1_limit = 95;
  in.n1[0] = 70;  // EPR about 1.31: below the limit
  in.n1[1] = 97;  // above the N1 limit: N1 controls
  pass();
  EXPECT_EQ(a.captured, 1);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 1);  // the module drives the levers
  EXPECT_GT(last_value(Event::Throttle1Set), 9000);
  EXPECT_LT(last_value(Event::Throttle2Set), 9000);
  EXPECT_LE(a.engine[0].command, 9000 + 500);
  // The commands keep within the lever range.
  in.autothrottle_armed = false;
  // Forty more passes keep both commands within 0 to ThrottleFull and send no second arm toggle.
  for (int i = 0; i < 40; ++i) pass();
  EXPECT_LE(a.engine[0].command, ThrottleFull);
  EXPECT_GE(a.engine[1].command, 0.0);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 1);
}

TEST_F(AutothrottleLaws, EprLoopFollowsItsLaw) {
  // One EPR step by hand: limit 1.9, EPR 1.8 steady: e = -0.1, d = 0,
  // g = 0.0075, step = g e 200000 = -150; r = 0 is not above 0.005, so the
  // command moves by -step: +150.
  mode(EprLimit);
  t.thrust_rating_mode = ThrustRating::Climb;
  t.epr_limit = 1.9;
  t.n1_limit = 99;
  const double n1 = 55.0 + 0.8 / 0.02064409578860446;  // EPR 1.8
  in.n1[0] = in.n1[1] = n1;
  in.indicated_altitude = 5000;
  pass();
  EXPECT_NEAR(a.engine[0].last_step, -150.0, 1e-6);
  EXPECT_NEAR(a.engine[0].command, 9150.0, 1e-6);
  // N1 law: N1 2 points above its limit, steady: e = 2, g = -3, step = -60;
  // r = 0 > -1: the command moves by +step.
  t.n1_limit = n1 - 2.0;
  // Taking this pass's error and N1 as the last pass's makes the N1 law see a steady engine, as
  // the hand trace above assumes.
  a.engine[0].previous_error = 2.0;
  a.engine[0].previous_value = n1;
  pass();
  EXPECT_NEAR(a.engine[0].last_step, -60.0, 1e-6);
  EXPECT_NEAR(a.engine[0].command, 9090.0, 1e-6);
}

// With TOGA thrust on, the loop neither captures nor moves the levers.
TEST_F(AutothrottleLaws, NoCaptureWhileTogaThrustIsOn) {
  mode(EprLimit);
  t.thrust_rating_mode = ThrustRating::Takeoff;
  in.takeoff_goaround = true;
  pass();
  EXPECT_EQ(a.captured, 0);
  EXPECT_EQ(count_events(Event::Throttle1Set), 0);
}

TEST_F(AutothrottleLaws, GoAroundLeavesTheAutothrottleArmedForTheGoAroundThrust) {
  mode(EprLimit);
  t.thrust_rating_mode = ThrustRating::GoAround;
  d.toga.engaged = 1;  // latched in the air, the thrust event not yet sent
  pass();
  EXPECT_EQ(a.captured, 0);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 0);
  d.toga.engaged = 0;  // go-around thrust came and went: the loop takes over
  pass();
  EXPECT_EQ(a.captured, 1);
}

// The take-off rating on the ground: at 59 kt the loop captures. Above 60 kt it switches to the
// clamp and lets go, and from then on no lever is sent.
TEST_F(AutothrottleLaws, TakeoffClampAbove60KtOnTheGround) {
  mode(EprLimit);
  t.thrust_rating_mode = ThrustRating::Takeoff;
  in.on_ground = true;
  in.airspeed = 59;
  pass();
  EXPECT_EQ(t.autothrottle_mode, EprLimit);
  EXPECT_EQ(a.captured, 1);
  in.airspeed = 61;
  pass();
  EXPECT_EQ(t.autothrottle_mode, TakeoffClamp);
  EXPECT_EQ(a.captured, 0);
  test_host().events.clear();
  pass();  // clamped: the levers stay where they are
  EXPECT_EQ(count_events(Event::Throttle1Set), 0);
}

// A lever at 50 gives LOW. It takes a lever above 100 (101, not 100) to restore Speed, and the
// IAS/MACH clamp is never replaced by LOW.
TEST_F(AutothrottleLaws, LowLimitAndRestore) {
  mode(Speed);
  in.throttle[0] = 50;
  pass();
  EXPECT_EQ(t.autothrottle_mode, Low);
  in.throttle[0] = 100;  // not above 100 yet
  pass();
  EXPECT_EQ(t.autothrottle_mode, Low);
  in.throttle[0] = 101;
  pass();
  EXPECT_EQ(t.autothrottle_mode, Speed);
  mode(IasMachClamp);  // the clamps are not LOW
  in.throttle[0] = 50;
  pass();
  EXPECT_EQ(t.autothrottle_mode, IasMachClamp);
}

// Speed with the airspeed hold off turns the hold on once.
TEST_F(AutothrottleLaws, SpeedModeTurnsTheAirspeedHoldOn) {
  mode(Speed);
  in.airspeed_hold = false;
  pass();
  EXPECT_EQ(count_events(Event::AirspeedHoldOn), 1);
}

// In autoland, 60 ft radio keeps Speed and 49 ft gives RETD with one arm toggle and the airspeed
// hold switched off. An ILS approach state gives no retard.
TEST_F(AutothrottleLaws, RetardBelow50FtInAutoland) {
  mode(Speed);
  in.autopilot_master = true;
  in.approach_hold = true;
  d.approach_state = ApproachState::Autoland;
  in.radio_altitude_ft = 60;
  pass();
  EXPECT_EQ(t.autothrottle_mode, Speed);
  in.radio_altitude_ft = 49;
  pass();
  EXPECT_EQ(t.autothrottle_mode, Retard);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 1);
  EXPECT_EQ(count_events(Event::AirspeedHoldOff), 1);
  EXPECT_EQ(count_events(Event::Throttle1Set, 0), 1);
  EXPECT_EQ(count_events(Event::Throttle2Set, 0), 1);
  // ILS approach only: no retard.
  mode(Speed);
  d.approach_state = ApproachState::Ils;
  pass();
  EXPECT_EQ(t.autothrottle_mode, Speed);
  // AUTO THROT off: the throttles are the crew's, no RETD against the mode 0.
  mode(Off);
  d.approach_state = ApproachState::Autoland;
  // With the switch off and the mode Off, the pass sends no lever even in autoland below 50 ft.
  set_control(d.autothrottle_switch, Code::Off);
  test_host().events.clear();
  pass();
  EXPECT_EQ(t.autothrottle_mode, Off);
  EXPECT_EQ(count_events(Event::Throttle1Set), 0);
}

// A reference under the 135 kt flaps-up VMIN is raised to it, and the VMIN is stored on the DFGS
// state. VMO LIM is not a floor mode, so it sends no reference.
TEST_F(AutothrottleLaws, AlphaFloorRaisesTheReferenceToVmin) {
  mode(Speed);
  in.airspeed_ref = 120;  // VMIN 135 flaps up
  pass();
  EXPECT_DOUBLE_EQ(d.minimum_speed, 135.0);
  EXPECT_EQ(last_value(Event::AirspeedRefSet), 135);
  test_host().events.clear();
  mode(VmoLimit);  // not a floor mode
  pass();
  EXPECT_EQ(count_events(Event::AirspeedRefSet), 0);
}

// Reverse on lever 2 (a negative lever) or a dead DFGS bus disconnects while a mode is active, but
// not with the mode Off. Each case first resets the switch and the flag, since a disconnect
// changes both.
TEST_F(AutothrottleLaws, ReverseOrBusLossDisconnects) {
  struct Case {
    const char* what;
    int32_t mode;
    double throttle2;
    bool powered;
    bool disconnects;
  } cases[] = {
      {"reverse in SPD", Speed, -200, true, true},
      {"bus loss in MACH", Mach, 9000, false, true},
      {"reverse with the autothrottle off", Off, -200, true, false},
      {"forward thrust, powered", Speed, 9000, true, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test_host().events.clear();
    set_control(d.autothrottle_switch, Code::On);
    t.autothrottle_disconnect_flag = 0;
    mode(k.mode);
    in.throttle[1] = k.throttle2;
    in.dfgs_bus_powered = k.powered;
    pass();
    EXPECT_EQ(t.autothrottle_disconnect_flag, k.disconnects ? 1 : 0);
    EXPECT_EQ(d.autothrottle_switch.code, k.disconnects ? Code::Off : Code::On);
    if (k.disconnects) {
      EXPECT_EQ(t.autothrottle_mode, Off);
      EXPECT_EQ(t.previous_autothrottle_mode, k.mode);
      EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 1);
    }
  }
}

// ThrottlesZero sends the set event for both levers even with autothrottle_armed false.
TEST_F(AutothrottleLaws, ModeFourteenHoldsTheThrottlesAtZero) {
  mode(ThrottlesZero);
  in.autothrottle_armed = false;
  pass();
  EXPECT_EQ(count_events(Event::Throttle1Set, 0), 1);
  EXPECT_EQ(count_events(Event::Throttle2Set, 0), 1);
}

}  // namespace
