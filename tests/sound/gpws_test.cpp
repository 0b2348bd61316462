/*
 * Checks the ground proximity warning in two ways. A parameterised table feeds single readings
 * straight to gpws_evaluate, with the takeoff, peak-height, cancel and last-second height state
 * seeded first, and compares the chosen mode, the one warning queued and the two lights. The other
 * tests run the cockpit for simulated frames and seconds through tokens. They cover takeoff mode,
 * repeated sink-rate calls, light power and lamp testing, the glideslope cancel button, the
 * two-way test switch and the panel's mouse callbacks.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "gauges/sound_controls.h"
#include "support/cockpit_fixture.h"

namespace {

// One row of the mode table: the reading fed in, the GPWS state seeded before it, and the mode
// expected, where 0 means none.
struct GpwsCase {
  const char* name;
  double ra, vs;
  bool gear_down;
  double flaps;
  double mach;
  double gs;
  double previous_ra;  // one second ago (closure rate)
  bool takeoff_mode;
  double max_ra;
  bool gs_cancel;
  int32_t mode;  // expected
};

// Lets gtest print a failing case by its name instead of dumping its bytes.
void PrintTo(const GpwsCase& k, std::ostream* os) { *os << k.name; }

class GpwsModeTest : public CockpitTest, public ::testing::WithParamInterface<GpwsCase> {};

TEST_P(GpwsModeTest, EvaluatesTheModeItsCodeAndLights) {
  const GpwsCase& k = GetParam();
  connect();
  Gpws& g = c().gpws;
  // previous_radio_altitude is one second older than the reading, so 1100 then 1000 ft is a
  // closure of 100 ft in that second. With gear up at mach 0.40 that gives mode 4, in landing
  // configuration mode 3, and while descending at 100 ft/min in that configuration nothing.
  g.previous_radio_altitude = k.previous_ra;
  g.takeoff_mode = k.takeoff_mode;
  g.max_radio_altitude = k.max_ra;
  g.gs_cancel = k.gs_cancel;
  GpwsReading r;
  r.ra = k.ra;
  r.vs = k.vs;
  r.gear_down = k.gear_down;
  r.flaps_position = k.flaps;
  r.mach = k.mach;
  r.gs_deviation = k.gs;
  gpws_evaluate(c(), r);
  EXPECT_EQ(g.mode, k.mode);
  // Indexed by mode; entry 0 is never read because mode 0 must queue no warning at all. Modes 2
  // and 4 share the whoop, and modes 7 and 9 share too-low-terrain.
  const int32_t codes[] = {-1,
                           Warning::GpwsSinkrate,
                           Warning::GpwsWhoop,
                           Warning::GpwsTerrain,
                           Warning::GpwsWhoop,
                           Warning::GpwsDontSink,
                           Warning::GpwsTooLowGear,
                           Warning::GpwsTooLowTerrain,
                           Warning::GpwsTooLowFlaps,
                           Warning::GpwsTooLowTerrain,
                           Warning::GpwsGlideslope};
  if (k.mode == 0) {
    EXPECT_EQ(c().warnings.count, 0);
  } else {
    ASSERT_EQ(c().warnings.count, 1);
    EXPECT_EQ(c().warnings.codes[0], codes[k.mode]);
  }
  // Pull up lights for modes 2 and 4 only, below G/S for mode 10 only: "pull up sink" at -3500
  // ft/min gives mode 2 and the light, while "sink rate" at -2700 gives mode 1 and leaves it dark.
  EXPECT_EQ(g.pull_up_light.code, (k.mode == 2 || k.mode == 4) ? Code::On : Code::Off);
  EXPECT_EQ(g.below_gs_light.code, k.mode == 10 ? Code::On : Code::Off);
}

// Level flight one second ago at the same height unless a case says so.
INSTANTIATE_TEST_SUITE_P(
    Modes, GpwsModeTest,
    ::testing::Values(
        //       name                      ra    vs     gear  flaps  mach  gs   prev  to     max  cancel mode
        GpwsCase{"sink rate", 1000, -2700, false, 0, 0.20, 0, 1000, false, 0, false, 1},
        GpwsCase{"pull up sink", 1000, -3500, false, 0, 0.20, 0, 1000, false, 0, false, 2},
        GpwsCase{"sink below 50 ft", 40, -5000, true, 12000, 0.20, 0, 40, false, 0, false, 0},
        GpwsCase{"terrain closure gear up", 1000, 100, false, 0, 0.40, 0, 1100, false, 0, false, 4},
        GpwsCase{"terrain closure landing config", 1000, 100, true, 12000, 0.20, 0, 1100, false, 0, false, 3},
        GpwsCase{"terrain closure high", 1800, 100, false, 0, 0.40, 0, 1870, false, 0, false, 3},
        GpwsCase{"closure while descending", 1000, -100, true, 12000, 0.20, 0, 1100, false, 0, false, 0},
        GpwsCase{"dont sink after takeoff", 400, -100, false, 0, 0.30, 0, 400, true, 500, false, 5},
        GpwsCase{"climbing after takeoff", 400, 500, false, 0, 0.30, 0, 400, true, 500, false, 0},
        GpwsCase{"takeoff mode silences sink", 600, -3500, false, 0, 0.30, 0, 600, true, 600, false, 0},
        GpwsCase{"too low terrain gear up", 600, -200, false, 0, 0.40, 0, 600, false, 0, false, 7},
        GpwsCase{"too low gear", 400, -200, false, 0, 0.30, 0, 400, false, 0, false, 6},
        GpwsCase{"gear up slow above 500", 600, -200, false, 0, 0.30, 0, 600, false, 0, false, 0},
        GpwsCase{"too low terrain flaps up", 600, -200, true, 5000, 0.33, 0, 600, false, 0, false, 9},
        GpwsCase{"too low flaps", 400, -200, true, 5000, 0.25, 0, 400, false, 0, false, 8},
        GpwsCase{"landing configuration", 400, -700, true, 12000, 0.25, 0, 400, false, 0, false, 0},
        GpwsCase{"below glideslope", 500, -700, true, 12000, 0.20, 60, 500, false, 0, false, 10},
        GpwsCase{"above glideslope", 500, -700, true, 12000, 0.20, -60, 500, false, 0, false, 0},
        GpwsCase{"near the beam", 500, -700, true, 12000, 0.20, 30, 500, false, 0, false, 0},
        GpwsCase{"glideslope off scale", 500, -700, true, 12000, 0.20, 127, 500, false, 0, false, 0},
        GpwsCase{"glideslope below 100 ft", 90, -700, true, 12000, 0.20, 60, 90, false, 0, false, 0},
        GpwsCase{"glideslope cancelled", 500, -700, true, 12000, 0.20, 60, 500, false, 0, true, 0},
        GpwsCase{"above 2450 ft", 2500, -9000, false, 0, 0.50, 0, 2500, false, 0, false, 0}),
    [](const ::testing::TestParamInfo<GpwsCase>& param_info) {
      // gtest test names may hold only letters, digits and underscores, so "sink rate" becomes
      // "sink_rate".
      std::string n = param_info.param.name;
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

class GpwsTest : public CockpitTest {
 protected:
  void SetUp() override {
    CockpitTest::SetUp();
    connect();
  }
  // The radio height token is in metres, so feet are divided by FeetPerMetre before being set.
  void feet(double ft) { set(Token::RadioHeight, ft / FeetPerMetre); }
};

TEST_F(GpwsTest, TakeoffModeRunsFromTheGroundTo700Feet) {
  set(Token::OnGround, 1);
  // More than a second on the ground is enough to turn takeoff mode on.
  run_seconds(1.1);
  EXPECT_TRUE(c().gpws.takeoff_mode);
  set(Token::OnGround, 0);
  // max_radio_altitude tracks the highest height climbed through, 650 after these steps; takeoff
  // mode holds at 650 and ends by 720.
  for (double ft : {100.0, 300.0, 500.0, 650.0}) {
    feet(ft);
    run_seconds(1);
  }
  EXPECT_TRUE(c().gpws.takeoff_mode);
  EXPECT_DOUBLE_EQ(c().gpws.max_radio_altitude, 650.0);
  feet(720);
  run_seconds(1);
  EXPECT_FALSE(c().gpws.takeoff_mode);
}

TEST_F(GpwsTest, SinkRateCallsRepeatWhileTheConditionHolds) {
  feet(1000);
  set(Token::VerticalSpeed, -2800 / 0.76923);
  // Five seconds at 2800 ft/min down at 1000 ft give at least three plays; once level, at most one
  // more may follow in the next four seconds.
  run_seconds(5);
  EXPECT_GE(count_sounds(SoundId::GpwsSinkrate, SoundAction::Play), 3);
  set(Token::VerticalSpeed, 0);
  const int before = count_sounds(SoundId::GpwsSinkrate, SoundAction::Play);
  run_seconds(4);
  EXPECT_LE(count_sounds(SoundId::GpwsSinkrate, SoundAction::Play), before + 1);
}

TEST_F(GpwsTest, PanelLightsFollowModesLampTestSwitchTestAndPower) {
  set(Token::Engine1Combustion, 1);  // the generators power the lights
  set(Token::Engine2Combustion, 1);
  // The lights need power, so the test waits 2.5 s for the generators and asserts it is there
  // before reading any light.
  run_seconds(2.5);
  ASSERT_TRUE(power_available(c().electrical));
  feet(1000);
  set(Token::VerticalSpeed, -3500 / 0.76923);
  run_seconds(1.1);
  EXPECT_EQ(element("GPWS", "PULL UP"), 1.0);
  EXPECT_EQ(element("GPWS", "BELOW G/S"), 0.0);
  // Cutting power darkens PULL UP while the mode still holds; the element is read at once, with no
  // frame run.
  c().electrical.power_available = 0;
  EXPECT_EQ(element("GPWS", "PULL UP"), 0.0);
  c().electrical.power_available = 1;
  feet(2500);  // out of range: both dark
  run_seconds(1.1);
  EXPECT_EQ(element("GPWS", "PULL UP"), 0.0);
  // The annunciator lamp test lights both GPWS lights; after 3.2 s the PULL UP button lights its
  // lamp only while it is held down.
  click("Annunciator Digital Lights Test", "lamp_test");
  EXPECT_EQ(element("GPWS", "PULL UP"), 1.0);
  EXPECT_EQ(element("GPWS", "BELOW G/S"), 1.0);
  run_seconds(3.2);
  click("GPWS", "PULL UP", Mouse::LeftPress);
  EXPECT_EQ(element("GPWS", "PULL UP"), 1.0);
  click("GPWS", "PULL UP", Mouse::LeftRelease);
  EXPECT_EQ(element("GPWS", "PULL UP"), 0.0);
}

TEST_F(GpwsTest, BelowGlideslopeButtonCancelsOnlyBelow1000Feet) {
  feet(1200);
  // At 1200 ft the button is ignored; at 800 it sets gs_cancel, which keeps the glideslope call
  // silent for two seconds even with deviation 80, gear down and flaps at 12000.
  click("GPWS", "BELOW G/S");
  EXPECT_FALSE(c().gpws.gs_cancel);
  feet(800);
  click("GPWS", "BELOW G/S");
  EXPECT_TRUE(c().gpws.gs_cancel);
  set(Token::GlideslopeDeviation, 80);
  set(Token::GearHandle, 16383);
  set(Token::FlapsLeft, 12000);
  run_seconds(2);
  EXPECT_EQ(count_sounds(SoundId::GpwsGlideslope, SoundAction::Play), 0);
  feet(1100);  // climbing away resets the cancel
  run_seconds(1.1);
  EXPECT_FALSE(c().gpws.gs_cancel);
  feet(800);
  run_seconds(2);
  EXPECT_GE(count_sounds(SoundId::GpwsGlideslope, SoundAction::Play), 1);
}

TEST_F(GpwsTest, SwitchStepsAndTestsThenReturnsToNormal) {
  Control& sw = c().gpws.gpws_switch;
  EXPECT_EQ(sw.code, GpwsSwitch::Normal);
  gpws_switch_step_a(c());
  // From Normal, step_a moves to 114 then 49 and stops there; step_b walks back through 114 and
  // Normal to Test, where it also stops. Passing through Normal queues no warning.
  EXPECT_EQ(sw.code, 114);
  gpws_switch_step_a(c());
  EXPECT_EQ(sw.code, 49);
  gpws_switch_step_a(c());
  EXPECT_EQ(sw.code, 49);
  gpws_switch_step_b(c());
  EXPECT_EQ(sw.code, 114);
  gpws_switch_step_b(c());
  EXPECT_EQ(sw.code, GpwsSwitch::Normal);
  EXPECT_EQ(c().warnings.count, 0);
  gpws_switch_step_b(c());
  EXPECT_EQ(sw.code, GpwsSwitch::Test);
  c().electrical.power_available = 1;  // the lights need instrument power
  // In Test the BELOW G/S light shows once instrument power is on.
  EXPECT_EQ(element("GPWS", "BELOW G/S"), 1.0);
  gpws_switch_step_b(c());
  EXPECT_EQ(sw.code, GpwsSwitch::Test);
  // The switch stays in Test for 36 more frames and is back at Normal within three further ones,
  // having played one whoop; the glideslope call follows within two seconds.
  run_frames(36);
  EXPECT_EQ(sw.code, GpwsSwitch::Test);
  run_frames(3);
  EXPECT_EQ(sw.code, GpwsSwitch::Normal);
  EXPECT_EQ(count_sounds(SoundId::GpwsWhoop, SoundAction::Play), 1);
  run_seconds(2);
  EXPECT_EQ(count_sounds(SoundId::GpwsGlideslope, SoundAction::Play), 1);
  gpws_switch_step_b(c());
  gpws_switch_step_a(c());  // 64 back to normal at once
  EXPECT_EQ(sw.code, GpwsSwitch::Normal);
}

}  // namespace

namespace {

// The mouse callbacks get a null first argument and a point at 0,0. A press on b goes to Test, a
// release on a is ignored and a press on a returns to Normal. Pressing the stall and overspeed
// test buttons queues both warnings and turns the stall test control on.
TEST_F(GpwsTest, PanelCallbacksOfTheSwitchAndTestButtons) {
  PixPoint p{0, 0};
  mouse_gpws_switch_b(nullptr, &p, Mouse::LeftPress);
  EXPECT_EQ(c().gpws.gpws_switch.code, GpwsSwitch::Test);
  mouse_gpws_switch_a(nullptr, &p, Mouse::LeftRelease);  // releases do nothing
  EXPECT_EQ(c().gpws.gpws_switch.code, GpwsSwitch::Test);
  mouse_gpws_switch_a(nullptr, &p, Mouse::LeftPress);
  EXPECT_EQ(c().gpws.gpws_switch.code, GpwsSwitch::Normal);
  mouse_stall_test_1(nullptr, &p, Mouse::LeftPress);
  mouse_overspeed_test_1(nullptr, &p, Mouse::LeftPress);
  EXPECT_TRUE(warning_queued(c().warnings, Warning::Stall));
  EXPECT_TRUE(warning_queued(c().warnings, Warning::Overspeed));
  EXPECT_EQ(c().stall.stall_test.code, Code::On);
}

}  // namespace
