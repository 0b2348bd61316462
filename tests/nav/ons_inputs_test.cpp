// The navigation step's inputs record, filled from the simulator and the frame.
#include <gtest/gtest.h>

#include <cmath>

#include "cockpit/inputs.h"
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

}  // namespace
