// The thrust rating computer: EPR and N1 limits, the TRI buttons and display,
// the assumed temperature, the EPR bugs and their panel-state sections.
#include "guidance/thrust_rating.h"

#include <gtest/gtest.h>

#include "frame/section_io.h"
#include "platform/profile.h"

namespace {

using namespace ThrustRating;

// One rating case: a label, the rating, the air state, the full take-off choice, the assumed
// temperature in F and the expected EPR limit.
struct LimitCase {
  const char* what;
  int32_t mode;
  RatingAir air;
  bool full_takeoff;
  double flex_f;
  double epr;
};

TEST(ThrustLimits, EprLimitPerRating) {
  const RatingAir sea_15{0.0, 0.0, 15.0};  // R = 6.35 C, F = 43.43 F, G = 1000
  // F exactly 90: R = (90 - 32) / 1.8 = 32.2222 C; with M = 0.3, T = (R - 5) / 1.25.
  const RatingAir at_90f{0.0, 0.3, (32.0 + 2.0 / 9.0 - 5.0) / 1.25};
  // 109.4 F is 19.4 F above 90, and the full limit falls 0.0044 per degree: 1.94 - 0.08536 =
  // 1.85464.
  const RatingAir hot{0.0, 0.3, (43.0 - 5.0) / 1.25};  // R = 43 C, F = 109.4
  const RatingAir fl350{35000.0, 0.78, -54.0};
  // Go-around at sea level is the full take-off value plus 0.1. The flex limit rates the assumed
  // temperature: 104 F gives 1.88 - 14 × 0.004 = 1.824, and 70 F gives 1000 × 0.12 / 6000 + 1.88 =
  // 1.90. Both None and the unmapped 9 give 0.
  const LimitCase cases[] = {
      {"TO full at sea level 15 C", Takeoff, sea_15, true, 0.0, 1.9616667},
      {"TO reduced at sea level 15 C", Takeoff, sea_15, false, 0.0, 1.9066667},
      {"TO full at 90 F: the hot branch, no deduction", Takeoff, at_90f, true, 0.0, 1.94},
      {"TO reduced at 90 F", Takeoff, at_90f, false, 0.0, 1.88},
      {"TO full hot", Takeoff, hot, true, 0.0, 1.94 - 19.4 * 0.0044},
      {"GA at sea level 15 C", GoAround, sea_15, true, 0.0, 2.0616667},
      {"TO FLX rates the assumed 104 F, not the air", TakeoffFlex, sea_15, false, 104.0, 1.88 - 14.0 * 0.004},
      {"TO FLX at 70 F", TakeoffFlex, sea_15, false, 70.0, 1000.0 * (0.16 - 10.0 * 0.004) / 6000.0 + 1.88},
      {"MCT at sea level", MaxContinuous, sea_15, false, 0.0, 1.96 - 0.2 / 60.0 * 16.35},
      {"MCT at FL350", MaxContinuous, fl350, false, 0.0,
       2.06 - 25000.0 * 2e-6 - ((0.48 * 58.0 - 67.5 + 5.0) + 10.0) * 0.005},
      {"CL at FL350", Climb, fl350, false, 0.0,
       35000.0 * 4.5e-6 + 1.96 - (35000.0 * 1.5e-6 + 0.22) * 0.02 * ((0.48 * 58.0 - 67.5 + 5.0) + 20.0)},
      {"CR at FL350", Cruise, fl350, false, 0.0, 2.06 - 30000.0 * 1.5e-6 - ((0.48 * 58.0 - 67.5 + 5.0) + 30.0) * 0.007},
      {"none", None, sea_15, true, 0.0, 0.0},
      {"unknown mode", 9, sea_15, true, 0.0, 0.0},
  };
  for (const LimitCase& k : cases) {
    SCOPED_TRACE(k.what);
    // The expected values are rounded to seven digits, hence the 1e-4 tolerance.
    EXPECT_NEAR(epr_limit_for(k.mode, k.air, k.full_takeoff, k.flex_f), k.epr, 1e-4);
  }
}

TEST(ThrustLimits, N1LimitTakesTheFlexBase) {
  const RatingAir sea_15{0.0, 0.0, 15.0};
  // At sea level and 15 C, R' is the 43.43 F of the air plus 40, that is 83.43.
  const double rr = 43.43 + 40.0;
  const double g = 1000.0;
  const double shape = rr * (9.7 - g * 0.8 / 6000.0) * 0.01 + g * (rr * 0.8 * 0.01 + 7.1) / 6000.0;
  // The same shape with a base of 78.8 for take-off and 81.0 for flex.
  EXPECT_NEAR(n1_limit_for(Takeoff, sea_15), shape + 78.8, 1e-6);
  EXPECT_NEAR(n1_limit_for(TakeoffFlex, sea_15), shape + 81.0, 1e-6);
  // A hot day caps R' at 100.
  const RatingAir hot{0.0, 0.3, 40.0};
  EXPECT_NEAR(n1_limit_for(Climb, hot), 100.0 * (9.7 - 0.8 / 6.0) * 0.01 + 1000.0 * (0.8 + 7.1) / 6000.0 + 78.8, 1e-6);
}

TEST(ThrustLimits, AssumedTemperatureIsHeldInTheUnitSystemsRange) {
  // A metric 40 is read as C and converted (40 × 1.8 + 32 = 104), and an imperial value is taken
  // as F. Negative values come out at 0 F, and the shown value is held between 0 and 140 on the
  // imperial setting.
  EXPECT_DOUBLE_EQ(assumed_temperature_f(40, true), 104.0);  // 40 C
  EXPECT_DOUBLE_EQ(assumed_temperature_f(104, false), 104.0);
  // 140 kept from the imperial setting and read as C: held at 59 C, not 284 F.
  EXPECT_DOUBLE_EQ(assumed_temperature_f(140, true), 59.0 * 1.8 + 32.0);
  EXPECT_DOUBLE_EQ(assumed_temperature_f(-40, false), 0.0);
  EXPECT_EQ(assumed_temperature_shown(-40, true), 0);
  EXPECT_EQ(assumed_temperature_shown(500, false), 140);
}

// Sea level at 15 C with the 500 ms pulse set, so each update recomputes the limit unless a test
// clears the pulse or freezes the simulation.
class ThrustPass : public ::testing::Test {
 protected:
  ThrustModes t;
  ThrustRatingInputs in;
  void SetUp() override {
    in.air = RatingAir{0.0, 0.0, 15.0};
    in.pulse_500ms = true;
  }
};

TEST_F(ThrustPass, LimitsOnThePulseOnlyAndBugsFollowEveryFrame) {
  EXPECT_DOUBLE_EQ(t.epr_limit, 2.08);  // at connect
  t.thrust_rating_mode = Takeoff;
  // Without the pulse the limit keeps its 2.08, yet the bug still copies it.
  in.pulse_500ms = false;
  update_thrust_limits(t, in);
  EXPECT_DOUBLE_EQ(t.epr_limit, 2.08);
  EXPECT_DOUBLE_EQ(t.epr_bug[0].limit, 2.08);
  in.pulse_500ms = true;
  // A frozen simulation also keeps the old limit, even on the pulse.
  in.sim_frozen = true;
  update_thrust_limits(t, in);
  EXPECT_DOUBLE_EQ(t.epr_limit, 2.08);
  in.sim_frozen = false;
  update_thrust_limits(t, in);
  // 1.9067 is the reduced take-off limit at sea level and 15 C, the value from the table above.
  EXPECT_NEAR(t.epr_limit, 1.9067, 1e-4);
  in.full_takeoff = true;
  update_thrust_limits(t, in);
  EXPECT_NEAR(t.epr_limit, 1.9617, 1e-4);
  EXPECT_NEAR(t.epr_bug[1].limit, 1.9617, 1e-4);
  t.thrust_rating_mode = None;
  update_thrust_limits(t, in);
  EXPECT_DOUBLE_EQ(t.epr_limit, 0.0);
  EXPECT_DOUBLE_EQ(t.epr_bug[0].limit, EprMin);  // the bug stays on its scale
}

TEST_F(ThrustPass, FlexUsesTheStoredTemperatureInTheUnitSystem) {
  t.thrust_rating_mode = TakeoffFlex;
  t.assumed_temperature = 40;
  in.metric = true;
  update_thrust_limits(t, in);
  EXPECT_NEAR(t.epr_limit, 1.88 - 14.0 * 0.004, 1e-9);
  // A metric 40 is 104 F, giving 1.824. An imperial 40 F is below 90, giving 1000 × 0.16 / 6000 +
  // 1.88 ≈ 1.9067.
  in.metric = false;  // 40 F: cold, so the altitude term
  update_thrust_limits(t, in);
  EXPECT_NEAR(t.epr_limit, 1000.0 * 0.16 / 6000.0 + 1.88, 1e-9);
}

TEST(TriButtons, SelectDeselectAndTest) {
  ThrustModes t;
  // Selecting the active rating again deselects it to None.
  select_thrust_rating(t, Climb);
  EXPECT_EQ(t.thrust_rating_mode, Climb);
  select_thrust_rating(t, Cruise);
  EXPECT_EQ(t.thrust_rating_mode, Cruise);
  select_thrust_rating(t, Cruise);  // again: deselected
  EXPECT_EQ(t.thrust_rating_mode, None);
  // A selection during the take-off clamp returns the autothrottle to EPR LIM.
  set_autothrottle_mode(t, AutothrottleMode::TakeoffClamp);
  select_thrust_rating(t, GoAround);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::EprLimit);
  // The clamp is kept as the previous mode when EPR LIM replaces it.
  EXPECT_EQ(t.previous_autothrottle_mode, AutothrottleMode::TakeoffClamp);
  // TEST drops the rating (and the clamp), and rating buttons do nothing while it is held.
  set_autothrottle_mode(t, AutothrottleMode::TakeoffClamp);
  tri_test_button(t, true);
  EXPECT_EQ(t.tri_test, 1);
  EXPECT_EQ(t.thrust_rating_mode, None);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::EprLimit);
  select_thrust_rating(t, Takeoff);
  EXPECT_EQ(t.thrust_rating_mode, None);
  tri_test_button(t, false);
  EXPECT_EQ(t.tri_test, 0);
  select_thrust_rating(t, Takeoff);
  EXPECT_EQ(t.thrust_rating_mode, Takeoff);
  select_thrust_rating(t, 7);  // no such button
  EXPECT_EQ(t.thrust_rating_mode, Takeoff);
}

// epr_limit_digits rounds to hundredths before splitting, so 1.995 becomes 2 0 0. Negative limits
// give 0 0 0, and anything above 9.99 gives 9 9 9.
TEST(TriDisplay, DigitsRoundToHundredths) {
  struct Case {
    double limit;
    EprDigits d;
  } cases[] = {
      {1.88, {1, 8, 8}},                        // 1.8799... in binary
      {1.9617, {1, 9, 6}}, {1.995, {2, 0, 0}},  // rounds up across the units
      {0.0, {0, 0, 0}},    {12.0, {9, 9, 9}},   // beyond the digits: held at 9.99
      {-1.0, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.limit);
    const EprDigits d = epr_limit_digits(k.limit);
    EXPECT_EQ(d.units, k.d.units);
    EXPECT_EQ(d.tenths, k.d.tenths);
    EXPECT_EQ(d.hundredths, k.d.hundredths);
  }
  ThrustModes t;
  t.epr_limit = 1.88;
  // Without power the display reads 2.00 whatever the limit, and during the test it reads 2.04.
  EXPECT_EQ(tri_digits(t, false).hundredths, 0);  // 2 0 0 without power
  EXPECT_EQ(tri_digits(t, false).units, 2);
  t.tri_test = 1;
  EXPECT_EQ(tri_digits(t, true).hundredths, 4);  // 2.04 during the test
  // -27.4 rounds to 27, shown with the minus sign; the test pattern shows 12 with no sign.
  const TemperatureDigits minus = tri_temperature_digits(-27.4, false);
  EXPECT_TRUE(minus.minus);
  EXPECT_EQ(minus.tens, 2);
  EXPECT_EQ(minus.units, 7);
  const TemperatureDigits test = tri_temperature_digits(-27.4, true);
  EXPECT_FALSE(test.minus);
  EXPECT_EQ(test.tens * 10 + test.units, 12);
}

TEST(AssumedTemperatureKnob, StopsAtZeroAndTheUnitsMaximum) {
  ThrustModes t;
  t.assumed_temperature = 59;
  // The metric setting stops at 59 and the imperial one goes on past it. A stored 140 on the
  // metric setting is first held at 59 and then stepped to 58. Zero is the floor on both settings.
  assumed_temperature_step(t, +1, true);
  EXPECT_EQ(t.assumed_temperature, 59);
  assumed_temperature_step(t, +1, false);  // the same integer on the imperial setting goes on
  EXPECT_EQ(t.assumed_temperature, 60);
  t.assumed_temperature = 140;
  assumed_temperature_step(t, -1, true);  // 140 taken as C: held at 59 first, then one down
  EXPECT_EQ(t.assumed_temperature, 58);
  t.assumed_temperature = 0;
  assumed_temperature_step(t, -1, false);
  EXPECT_EQ(t.assumed_temperature, 0);
}

TEST(EprBugs, KnobPushAndNeedle) {
  // An automatic bug shows the computed limit. A push switches it to manual, where it starts at
  // EprMin. Knob steps move it by 0.01 and stop at EprMin and EprMax, so 2.495 plus one step reads
  // EprMax. A second push returns the bug to automatic.
  EprBug b;
  b.limit = 1.95;
  EXPECT_DOUBLE_EQ(epr_bug_value(b), 1.95);
  epr_bug_push(b);  // manual
  EXPECT_DOUBLE_EQ(epr_bug_value(b), EprMin);
  epr_bug_knob(b, +1);
  EXPECT_NEAR(epr_bug_value(b), 0.81, 1e-12);
  epr_bug_knob(b, -1);
  epr_bug_knob(b, -1);
  EXPECT_NEAR(epr_bug_value(b), EprMin, 1e-12);
  b.manual = 2.495;
  epr_bug_knob(b, +1);
  EXPECT_DOUBLE_EQ(epr_bug_value(b), EprMax);
  epr_bug_push(b);
  EXPECT_EQ(b.automatic, 1);
  // Without power the needle rests at EprMin, and a powered needle is held inside EprMin to
  // EprMax.
  EXPECT_DOUBLE_EQ(epr_needle(1.5, false), EprMin);
  EXPECT_DOUBLE_EQ(epr_needle(3.0, true), EprMax);
  EXPECT_DOUBLE_EQ(epr_needle(0.5, true), EprMin);
}

TEST(EngineEpr, FromN1WithTheAltitudeReduction) {
  // 56% N1 gives 1.0206 at sea level and the lower 1.0057 at 21000 ft; 40% gives exactly 1.0.
  EXPECT_NEAR(engine_epr(56.0, 0.0), 1.0206, 1e-4);
  EXPECT_NEAR(engine_epr(56.0, 21000.0), 1.0057, 1e-4);
  EXPECT_DOUBLE_EQ(engine_epr(40.0, 0.0), 1.0);
}

// ---- Panel state ------------------------------------------------------------------------------
struct SectionCase {
  const char* file;
  bool metric;
  int32_t mode;
  int32_t temperature;
  double bug1;
  int32_t bug1_auto;
};

TEST(ThrustSections, BadValuesAreHeldInRange) {
  const SectionCase cases[] = {
      {"[TRI]\nactive_mode=9\n[ASSUMED TEMP]\ntemperature=-40\n[EPR]\neng1_epr_bug=abc\neng1_epr_mode=0\n", false, None,
       0, EprMin, 0},
      {"[TRI]\nactive_mode=2\n[ASSUMED TEMP]\ntemperature=500\n[EPR]\neng1_epr_bug=9.9\neng1_epr_mode=7\n", true,
       TakeoffFlex, 59, EprMax, 1},
      {"[TRI]\nactive_mode=-1\n[ASSUMED TEMP]\ntemperature=500\n[EPR]\neng1_epr_bug=-1\n", false, None, 140, EprMin, 1},
      {"", false, None, 10, EprMin, 1},  // defaults
      {"[EPR]\neng1_epr_bug=1.734\n", false, None, 10, 1.734, 1},
  };
  for (const SectionCase& k : cases) {
    SCOPED_TRACE(k.file);
    ProfileFile f;
    parse_profile(f, k.file);
    ThrustModes t;
    // Each section is read by name from the one parsed file; the assumed temperature also takes
    // the unit setting, which chooses its upper bound.
    SectionIo tri{SectionIo::Mode::Read, &f, "TRI"};
    tri_section(tri, t);
    SectionIo temp{SectionIo::Mode::Read, &f, "ASSUMED TEMP"};
    assumed_temp_section(temp, t, k.metric);
    SectionIo epr{SectionIo::Mode::Read, &f, "EPR"};
    epr_section(epr, t);
    EXPECT_EQ(t.thrust_rating_mode, k.mode);
    EXPECT_EQ(t.assumed_temperature, k.temperature);
    EXPECT_DOUBLE_EQ(t.epr_bug[0].manual, k.bug1);
    EXPECT_EQ(t.epr_bug[0].automatic, k.bug1_auto);
  }
}

TEST(ThrustSections, WrittenBackAsRead) {
  ProfileFile f;
  ThrustModes t;
  t.thrust_rating_mode = Climb;
  // Bug 2 is stored as manual (automatic 0) at 1.62, so the round trip must keep both its flag and
  // its value.
  t.epr_bug[1] = EprBug{0, 1.62, 2.0};
  // EPR and TRI are written into one file and read back into a fresh ThrustModes.
  SectionIo out{SectionIo::Mode::Write, &f, "EPR"};
  epr_section(out, t);
  SectionIo tri_out{SectionIo::Mode::Write, &f, "TRI"};
  tri_section(tri_out, t);
  ThrustModes back;
  SectionIo in{SectionIo::Mode::Read, &f, "EPR"};
  epr_section(in, back);
  SectionIo tri_in{SectionIo::Mode::Read, &f, "TRI"};
  tri_section(tri_in, back);
  EXPECT_EQ(back.thrust_rating_mode, Climb);
  EXPECT_EQ(back.epr_bug[1].automatic, 0);
  EXPECT_DOUBLE_EQ(back.epr_bug[1].manual, 1.62);
}

}  // namespace
