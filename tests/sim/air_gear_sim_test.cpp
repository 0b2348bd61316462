// The simulated aircraft's brakes, autobrake, hydraulic pumps, altitude
// token and altimeter setting.
#include <gtest/gtest.h>

#include "aircraft.h"
#include "host/ids.h"

namespace {

// Fixture holding one aircraft that each test resets through SetUp; run and land_at step it the
// way a host would.
class AirGearSim : public ::testing::Test {
 protected:
  Aircraft a;
  void SetUp() override { aircraft_init(a); }
  void run(double seconds) {
    // Steps at 18 frames per second, truncating the frame count, so run(1) is 18 steps and a
    // partial second rounds down.
    for (int i = 0; i < static_cast<int>(seconds * 18); ++i) aircraft_step(a, 1.0 / 18.0);
  }
  double t(int32_t id) { return aircraft_token(a, id); }
  // One airborne frame at 3000 ft runs before the speed is set and OnGround goes back to 1, so the
  // following steps start from an aircraft that has just come down from the air.
  void land_at(double knots, double autobrake) {
    aircraft_set_token(a, Token::ParkingBrake, 0);
    aircraft_set_token(a, Token::AutobrakeSetting, autobrake);
    aircraft_set_token(a, Token::OnGround, 0);
    aircraft_set_token(a, Token::IndicatedAltitude, 3000);
    run(1.0 / 18.0);
    aircraft_set_token(a, Token::IndicatedAirspeed, knots);
    aircraft_set_token(a, Token::OnGround, 1);
  }
};

TEST_F(AirGearSim, AutobrakeBrakesAfterTouchdownByItsSettingAndStops) {
  land_at(140, 5);
  run(1);
  EXPECT_EQ(t(Token::BrakeLeft), 32767);
  EXPECT_EQ(t(Token::BrakeRight), 32767);
  EXPECT_EQ(t(Token::BrakeApplication), 1);
  EXPECT_LT(t(Token::IndicatedAirspeed), 136);
  run(60);
  EXPECT_LT(t(Token::IndicatedAirspeed), 1);
  EXPECT_EQ(t(Token::BrakeLeft), 0);  // stopped: the autobrake lets go
  EXPECT_EQ(t(Token::BrakeApplication), 0);

  land_at(140, 3);
  run(1);
  // Setting 3 gives (3 - 1) / 4 of full travel, 16383.5; setting 5 gives 4/4, the full 32767, and
  // setting 1 gives 0/4, off.
  EXPECT_NEAR(t(Token::BrakeLeft), 32767 * 2.0 / 4.0, 1e-9);
  aircraft_event(a, Event::Throttle1Set, 12000);  // go-around power ends it
  run(1.0 / 18.0);
  EXPECT_EQ(t(Token::BrakeLeft), 0);

  land_at(140, 1);  // off
  run(1);
  EXPECT_EQ(t(Token::BrakeLeft), 0);
}

TEST_F(AirGearSim, ToeBrakesSetByAScriptStayAndSlowTheAircraft) {
  aircraft_set_token(a, Token::ParkingBrake, 0);
  aircraft_set_token(a, Token::IndicatedAirspeed, 40);
  // Out-of-range toe-brake values are held at 32767, the same full value the autobrake uses.
  aircraft_set_token(a, Token::BrakeLeft, 99999);  // clamped to full
  run(1);
  EXPECT_EQ(t(Token::BrakeLeft), 32767);
  EXPECT_EQ(t(Token::BrakeApplication), 1);
  EXPECT_LT(t(Token::IndicatedAirspeed), 37);
}

TEST_F(AirGearSim, EngineDrivenHydraulicPressureFollowsN2) {
  EXPECT_EQ(t(Token::Engine1HydraulicPressure), 0);
  // 29 percent N2 on the 16384 scale already gives half of the 6400000 reached at full N2.
  aircraft_set_token(a, Token::Engine2N2, 29.0 * 16384.0 / 100.0);
  EXPECT_NEAR(t(Token::Engine2HydraulicPressure), 3200000, 1);
  aircraft_set_token(a, Token::Engine2N2, 16384);
  EXPECT_EQ(t(Token::Engine2HydraulicPressure), 6400000);
}

TEST_F(AirGearSim, AltitudeUnderItsHostNumberAndTheAltimeterSetting) {
  EXPECT_EQ(t(Token::PlaneAltitude), t(Token::IndicatedAltitude));
  aircraft_set_token(a, Token::OnGround, 0);
  aircraft_set_token(a, Token::PlaneAltitude, 12000);
  EXPECT_EQ(t(Token::IndicatedAltitude), 12000);
  EXPECT_EQ(t(Token::AltimeterSettingMb), 1013);
  aircraft_event(a, Event::AltimeterSettingIncrease, 0);
  EXPECT_EQ(t(Token::AltimeterSettingMb), 1014);
  // After 200 decrements from 1014 the setting rests at 948, the lowest value it can reach.
  for (int i = 0; i < 200; ++i) aircraft_event(a, Event::AltimeterSettingDecrease, 0);
  EXPECT_EQ(t(Token::AltimeterSettingMb), 948);
}

}  // namespace
