// The simulator's engines and fuel: start air, the fuel levers, and the tank
// each engine draws from as its selector says.
#include <gtest/gtest.h>

#include "aircraft.h"
#include "host/ids.h"

namespace {

class SimEngines : public ::testing::Test {
 protected:
  Aircraft a;
  void SetUp() override { aircraft_init(a); }
  // Steps at 18 Hz and truncates the step count, so run(10) makes 180 steps of 1/18 s, and any
  // span under 1/18 s makes no step at all.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 18); ++i) aircraft_step(a, 1.0 / 18.0);
  }
  // Every token reads back as a double, so integer tokens compare exactly with EXPECT_EQ.
  double t(int32_t id) { return aircraft_token(a, id); }
  // The starter spins the engine for 10 s on air before fuel is let in, then 30 s are given for
  // light-up. The starter event is a toggle, so it must be disengaged on entry or this call
  // disengages it.
  void start(int engine) {
    aircraft_event(a, engine == 1 ? Event::Starter1Toggle : Event::Starter2Toggle, 0);
    run(10);
    aircraft_event(a, engine == 1 ? Event::FuelLever1Open : Event::FuelLever2Open, 0);
    run(30);
  }
};

TEST_F(SimEngines, StarterNeedsAirFromTheApuOrTheOtherEngine) {
  aircraft_set_token(a, Token::StarterAirSupply, 0);
  aircraft_event(a, Event::Starter2Toggle, 0);
  run(10);
  EXPECT_EQ(t(Token::Engine2N2), 0);
  // Toggled back so that the starter toggle inside start(2) engages it instead of disengaging it.
  aircraft_event(a, Event::Starter2Toggle, 0);  // disengaged again
  aircraft_set_token(a, Token::StarterAirSupply, 1);
  start(2);
  EXPECT_EQ(t(Token::Engine2Combustion), 1);
  aircraft_set_token(a, Token::StarterAirSupply, 0);  // APU air off: engine 2's bleed turns engine 1
  // Engine 1 can start with the supply at 0 only because engine 2 is already running from the
  // start above.
  start(1);
  EXPECT_EQ(t(Token::Engine1Combustion), 1);
}

TEST_F(SimEngines, FuelLeversReadOpenOrCutOff) {
  aircraft_event(a, Event::FuelLever1Open, 0);
  // An open lever reads 16383; both FuelShutoff1 and FuelLever2Cutoff bring a lever back to 0.
  EXPECT_EQ(t(Token::Engine1FuelLever), 16383);
  aircraft_event(a, Event::FuelShutoff1, 0);
  EXPECT_EQ(t(Token::Engine1FuelLever), 0);
  aircraft_event(a, Event::FuelLever2Open, 0);
  aircraft_event(a, Event::FuelLever2Cutoff, 0);
  EXPECT_EQ(t(Token::Engine2FuelLever), 0);
}

TEST_F(SimEngines, EachEngineBurnsFromItsSelectedTank) {
  EXPECT_EQ(t(Token::Engine1TankSelector), TankSelector::Left);
  EXPECT_EQ(t(Token::Engine2TankSelector), TankSelector::Right);
  start(1);
  start(2);
  // The centre tank is filled before engine 1 is pointed at it, so the engine has fuel to burn
  // from the first step.
  aircraft_set_token(a, Token::FuelCenter, 500);
  aircraft_event(a, Event::Engine1TankCentre, 0);
  aircraft_event(a, Event::Engine2TankLeft, 0);
  EXPECT_EQ(t(Token::Engine1TankSelector), TankSelector::Centre);
  EXPECT_EQ(t(Token::Engine2TankSelector), TankSelector::Left);
  const double left = t(Token::FuelLeftMain);
  const double right = t(Token::FuelRightMain);
  const double centre = t(Token::FuelCenter);
  run(60);
  EXPECT_LT(t(Token::FuelCenter), centre);
  EXPECT_LT(t(Token::FuelLeftMain), left);
  // Once engine 2 moves to the left tank, no engine draws on the right main, so it stays exactly
  // as it was.
  EXPECT_EQ(t(Token::FuelRightMain), right);
  // Weight is the three tank quantities times 6.7, for example 100 + 100 + 500 gives 700 × 6.7 =
  // 4690.
  EXPECT_NEAR(t(Token::TotalFuelWeight),
              (t(Token::FuelLeftMain) + t(Token::FuelRightMain) + t(Token::FuelCenter)) * 6.7, 1e-6);
  // A dry selected tank starves its engine.
  aircraft_set_token(a, Token::FuelCenter, 0);
  run(1);
  // One second on the emptied centre tank is enough to stop engine 1. Engine 2, still on the left
  // tank, keeps burning.
  EXPECT_EQ(t(Token::Engine1Combustion), 0);
  EXPECT_EQ(t(Token::Engine2Combustion), 1);
  aircraft_event(a, Event::Engine2TankRight, 0);
  EXPECT_EQ(t(Token::Engine2TankSelector), TankSelector::Right);
}

TEST_F(SimEngines, ReverseLeverDeploysTheReverser) {
  start(1);
  // The event value is unsigned, so the negative setting goes through a cast, and the token reads
  // it back as -3000.
  aircraft_event(a, Event::Throttle1Set, static_cast<uint32_t>(-3000));
  EXPECT_EQ(t(Token::Engine1Throttle), -3000);
  run(3);
  EXPECT_EQ(t(Token::Engine1Reverser), 1);
  aircraft_event(a, Event::Throttle1Set, 0);
  run(3);
  EXPECT_EQ(t(Token::Engine1Reverser), 0);
}

}  // namespace
