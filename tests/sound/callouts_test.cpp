// Crew callouts: the unit alone, on its record and its inputs record.
#include "sound/callouts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "sound/sound_bank.h"

namespace {

class CalloutUnit : public ::testing::Test {
 protected:
  Callouts k;
  CalloutInputs in;
  void SetUp() override {
    init_callouts(k, 0.0);
    in.pulse_167ms = true;
  }
  std::vector<int32_t> step() {
    const CalloutCalls calls = callout_calls(k, in);
    return {calls.id.begin(), calls.id.begin() + calls.count};
  }
  // Airborne, climbing through 1500 ft: the altitude calls armed.
  void airborne_above_rearm() {
    in.on_ground = false;
    in.airspeed = 180;
    in.radio_height = 1500;
    step();
  }
};

using Ids = std::vector<int32_t>;

TEST_F(CalloutUnit, NothingBetweenPulsesOrWhileFrozen) {
  in.flaps_handle = 3276.8;
  in.pulse_167ms = false;
  EXPECT_EQ(step(), Ids{});
  in.pulse_167ms = true;
  in.sim_frozen = true;
  EXPECT_EQ(step(), Ids{});
  in.sim_frozen = false;
  EXPECT_EQ(step(), Ids{181});
}

// Each height's call comes once the radio height drops below it, with the
// decision height at 200 ft.
TEST_F(CalloutUnit, AltitudeCallsAtTheirHeights) {
  in.decision_height = 200;
  airborne_above_rearm();
  struct Case {
    double ra;
    Ids calls;
  };
  const Case cases[] = {
      {1000.0, {}},   {999.0, {165}},      {500.0, {}},   {499.0, {166}}, {399.0, {167}},
      {299.0, {168}}, {199.0, {164, 169}}, {99.0, {170}}, {49.0, {171}},  {39.0, {172}},
      {29.0, {173}},  {19.0, {174}},       {10.0, {}},    {9.0, {175}},   {0.0, {}},
  };
  for (const Case& c : cases) {
    in.radio_height = c.ra;
    EXPECT_EQ(step(), c.calls) << "at " << c.ra << " ft";
  }
}

TEST_F(CalloutUnit, FastDescentGivesSeveralCallsInOneStepAndNeverId163) {
  in.decision_height = 250;
  airborne_above_rearm();
  in.radio_height = 150;
  EXPECT_EQ(step(), (Ids{164, 165, 166, 167, 168, 169}));
}

TEST_F(CalloutUnit, NoDecisionHeightNoMinimumsCall) {
  airborne_above_rearm();  // decision height -1
  in.radio_height = 0;
  const Ids calls = step();
  EXPECT_EQ(calls.size(), 11u);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), 164), 0);
}

// A go-around below 1100 ft leaves the calls already made silent; one that
// climbs above it arms them again.
TEST_F(CalloutUnit, GoAroundRearmsOnlyAbove1100Feet) {
  airborne_above_rearm();
  in.radio_height = 450;
  EXPECT_EQ(step(), (Ids{165, 166}));
  in.radio_height = 1100;  // not above
  step();
  in.radio_height = 450;
  EXPECT_EQ(step(), Ids{});
  in.radio_height = 1101;
  step();
  in.radio_height = 450;
  EXPECT_EQ(step(), (Ids{165, 166}));
}

TEST_F(CalloutUnit, FlapsCallsAtExactDetentsOnly) {
  struct Case {
    double handle;
    Ids calls;
  };
  const Case cases[] = {
      {3276.8, {181}},  {6553.6, {182}}, {8000.0, {}},     {9830.4, {183}}, {13107.2, {184}},
      {16384.0, {185}}, {16383.0, {}},   {16384.0, {185}}, {16384.0, {}},   {0.0, {180}},
  };
  for (const Case& c : cases) {
    in.flaps_handle = c.handle;
    EXPECT_EQ(step(), c.calls) << "handle " << c.handle;
  }
}

TEST_F(CalloutUnit, ConnectingAtADetentGivesNoFlapsCall) {
  init_callouts(k, 6553.6);
  in.flaps_handle = 6553.6;
  EXPECT_EQ(step(), Ids{});
}

// A start from rest: the starter, fuel on at 20 % and starter cut-out at 40 %.
TEST_F(CalloutUnit, EngineStartCallsPerEngine) {
  for (int32_t e = 0; e < 2; ++e) {
    SCOPED_TRACE(e + 1);
    init_callouts(k, 0.0);
    in = CalloutInputs{};
    in.pulse_167ms = true;
    EXPECT_EQ(step(), Ids{});  // armed: N2 0, starter off
    in.starter[e] = 52;
    EXPECT_EQ(step(), Ids{176 + e});
    in.n2[e] = 20;
    EXPECT_EQ(step(), Ids{});
    in.n2[e] = 20.5;
    EXPECT_EQ(step(), Ids{178});
    in.n2[e] = 41;
    EXPECT_EQ(step(), Ids{179});
    in.n2[e] = 60;
    EXPECT_EQ(step(), Ids{});
  }
}

TEST_F(CalloutUnit, StartWithN2AboveFiveArmsNothing) {
  in.n2[0] = 6;
  in.starter[0] = 51;
  EXPECT_EQ(step(), Ids{});
  in.n2[0] = 45;
  EXPECT_EQ(step(), Ids{});
}

TEST_F(CalloutUnit, StarterInLowerDetentArmsToo) {
  in.starter[1] = 114;
  EXPECT_EQ(step(), Ids{});
  in.starter[1] = 51;
  in.n2[1] = 50;  // a fast spool-up: all three in one step
  EXPECT_EQ(step(), (Ids{177, 178, 179}));
}

TEST_F(CalloutUnit, GearCallsAfterLiftOff) {
  in.airspeed = 170;  // past the take-off calls, which are not armed here
  step();             // on the ground, gear down: positive-climb and gear-up-complete armed
  in.on_ground = false;
  in.vertical_speed = 500;
  in.gear_lever_up = true;
  EXPECT_EQ(step(), Ids{});  // not above 500 ft/min
  in.vertical_speed = 1500;
  in.gear_lever_up = false;
  EXPECT_EQ(step(), Ids{});  // lever still down
  in.gear_lever_up = true;
  EXPECT_EQ(step(), Ids{186});
  in.gear_extension = 8000;
  EXPECT_EQ(step(), Ids{});
  in.gear_extension = 0;
  EXPECT_EQ(step(), Ids{187});
  EXPECT_EQ(step(), Ids{});
  in.gear_lever_up = false;
  in.gear_extension = 16383;
  EXPECT_EQ(step(), Ids{188});
  EXPECT_EQ(step(), Ids{});
}

// The take-off roll with bugs at 130 and 145 kt.
TEST_F(CalloutUnit, TakeoffCallsAtTheirSpeeds) {
  in.airspeed_bug[0] = 130;
  in.airspeed_bug[1] = 145;
  struct Case {
    double kt;
    Ids calls;
  };
  const Case cases[] = {{60, {}},     {80, {}},       {81, {189}}, {128, {}},      {129, {190}}, {136, {}},
                        {137, {191}}, {143.5, {192}}, {153, {}},   {153.5, {193}}, {170, {}}};
  step();  // armed at rest
  for (const Case& c : cases) {
    in.airspeed = c.kt;
    if (c.kt > 140) in.on_ground = false;
    EXPECT_EQ(step(), c.calls) << c.kt << " kt";
  }
}

TEST_F(CalloutUnit, LowBugOneGivesEightyKnotsAndV1Together) {
  in.airspeed_bug[0] = 81;
  step();
  in.airspeed = 85;
  EXPECT_EQ(step(), (Ids{189, 190}));
}

// With the bugs turned down to 0 nothing is called while parked.
TEST_F(CalloutUnit, BugsAtZeroStaySilentAtTheGate) {
  in.airspeed_bug[0] = 0;
  in.airspeed_bug[1] = 0;
  for (int i = 0; i < 10; ++i) EXPECT_EQ(step(), Ids{});
  in.airspeed = 81;
  EXPECT_EQ(step(), (Ids{189, 190, 191, 192, 193}));
}

}  // namespace
