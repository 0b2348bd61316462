// The navigation computer in the cockpit: its step's inputs record, filled
// from the simulator and the frame, and the active leg the HSI shows.
#include <gtest/gtest.h>

#include <cmath>

#include "cockpit/inputs.h"
#include "instruments/instruments.h"
#include "support/cockpit_fixture.h"

namespace {

constexpr double Deg = 0.017453292519943295;

// The navigation step's inputs: the position from tokens 71 and 72 (west
// positive), the track from radians, the power state and the pulse.
TEST_F(CockpitTest, OnsInputsFromTheirTokensAndTheFrame) {
  set(Token::LatitudeMeridian, 40007000.0 / 8.0);           // 45 N
  set(Token::LongitudeTurns, -std::ldexp(1.0, 48) / 36.0);  // 10 W
  set(Token::GroundTrack, 0.5 * 3.14159265358979323846);
  set(Token::MagneticHeading, 77.0);
  c().electrical.power_state = 2;
  c().frame.sim_frozen = true;
  c().frame.pulse = {};
  c().frame.pulse[pulse_1s_c] = true;
  const OnsInputs in = ons_inputs(c());
  EXPECT_NEAR(in.position.lat / Deg, 45.0, 1e-9);
  EXPECT_NEAR(in.position.lon / Deg, 10.0, 1e-9);
  EXPECT_NEAR(in.true_track, 90.0, 1e-9);
  EXPECT_EQ(in.magnetic_heading, 77.0);
  EXPECT_EQ(in.power_state, 2);
  EXPECT_TRUE(in.sim_frozen);
  EXPECT_TRUE(in.pulse_1s_c);
}

// The HSI in its ONS position shows the navigation computer's active leg:
// the course needle on the leg's true course against the true heading, the
// deviation bar 64/3 units per nautical mile off it.
TEST_F(CockpitTest, HsiShowsTheActiveLeg) {
  OnsComputer& ons = c().ons;
  init_ons(ons);
  // 0.5 degrees of latitude south of an eastbound leg along 10 N: 30 nm right.
  set(Token::LatitudeMeridian, 9.5 * 40007000.0 / 360.0);
  set(Token::LongitudeTurns, -std::ldexp(1.0, 48) / 360.0 * 20.5);  // 20.5 W
  set(Token::TrueHeading, 80.0);
  c().instruments.hsi_mode = HsiMode::Ons;
  EXPECT_EQ(element("HSI", "deviation"), 0.0);  // no plan: the needle at rest
  const PresentPosition here = present_position();
  insert_waypoint(ons.active_plan, 1, "A", 10.0, 21.0, here);
  insert_waypoint(ons.active_plan, 2, "B", 10.0, 20.0, here);
  ons.active_plan.to_index = 1;
  ons.active_plan.from_index = 0;
  const double xtk = cross_track_error(ons.active_plan, here);
  EXPECT_GT(xtk, 29.0);
  EXPECT_EQ(element("HSI", "deviation"), 128.0);  // full scale at 6 nm
  // The initial great-circle course east from 10 N is a little under 090.
  EXPECT_NEAR(element("HSI", "course"), 90.0 + 270.0 - 80.0, 0.2);
  // A mile left of the leg.
  set(Token::LatitudeMeridian, (10.0 + 1.0 / 60.0) * 40007000.0 / 360.0);
  EXPECT_NEAR(element("HSI", "deviation"), cross_track_error(ons.active_plan, present_position()) * 64.0 / 3.0, 1e-9);
  EXPECT_LT(element("HSI", "deviation"), -20.0);
}

}  // namespace
