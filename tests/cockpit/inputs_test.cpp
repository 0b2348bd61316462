// The inputs records the cycle fills for units that read no more than they
// need: each field from its token or the frame.
#include "cockpit/inputs.h"

#include <gtest/gtest.h>

#include "support/cockpit_fixture.h"

namespace {

struct StallCase {
  double warning_token;
  double airspeed_token;
  double yaw_damper_token;
  double trim_token;
  bool frozen;
  bool pulse_167ms;
  bool pulse_333ms;
  StallInputs expected;
};

class StallInputsFill : public CockpitTest, public ::testing::WithParamInterface<StallCase> {};

TEST_P(StallInputsFill, TakesEachFieldFromItsTokenOrTheFrame) {
  const StallCase& p = GetParam();
  set(Token::StallWarning, p.warning_token);
  set(Token::IndicatedAirspeed, p.airspeed_token);
  set(Token::YawDamper, p.yaw_damper_token);
  set(Token::ElevatorTrim, p.trim_token);
  c().frame.sim_frozen = p.frozen;
  c().frame.pulse = {};
  c().frame.pulse[pulse_1s_a] = true;  // another pulse: read by nobody here
  c().frame.pulse[pulse_167ms] = p.pulse_167ms;
  c().frame.pulse[pulse_333ms] = p.pulse_333ms;
  const StallInputs in = stall_inputs(c());
  EXPECT_EQ(in.stall_warning, p.expected.stall_warning);
  EXPECT_DOUBLE_EQ(in.airspeed, p.expected.airspeed);
  EXPECT_EQ(in.yaw_damper, p.expected.yaw_damper);
  EXPECT_DOUBLE_EQ(in.elevator_trim, p.expected.elevator_trim);
  EXPECT_EQ(in.sim_frozen, p.expected.sim_frozen);
  EXPECT_EQ(in.pulse_167ms, p.expected.pulse_167ms);
  EXPECT_EQ(in.pulse_333ms, p.expected.pulse_333ms);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StallInputsFill,
    ::testing::Values(
        StallCase{1,
                  123.5,
                  1,
                  -2000,
                  true,
                  false,
                  true,
                  {.sim_frozen = true,
                   .pulse_333ms = true,
                   .stall_warning = true,
                   .airspeed = 123.5,
                   .yaw_damper = true,
                   .elevator_trim = -2000}},
        StallCase{0, 0, 0, 3000, false, true, false, {.pulse_167ms = true, .elevator_trim = 3000}},
        // Any non-zero token is on.
        StallCase{0.5, 250, 2, 0, false, false, false, {.stall_warning = true, .airspeed = 250, .yaw_damper = true}}));

// Each ident audio flag from its own token, in the order the radio step reads them.
TEST_F(CockpitTest, RadioInputsTakeEachFlagFromItsToken) {
  const int32_t flags[] = {Token::Nav1IdentAudio, Token::Nav2IdentAudio, Token::Dme1IdentAudio,
                           Token::Dme2IdentAudio, Token::AdfIdentAudio,  Token::MarkerAudio};
  for (std::size_t on = 0; on < 6; ++on) {
    for (std::size_t i = 0; i < 6; ++i) set(flags[i], i == on ? 1.0 : 0.0);
    const RadioInputs in = radio_inputs(c());
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(in.ident_audio[i], i == on) << on << " " << i;
  }
  set(Token::MarkerState, 2);
  set(Token::Nav2Course, 360);
  set(Token::OnGround, 0);
  c().dfgs.roll_mode = 4;
  const RadioInputs in = radio_inputs(c());
  EXPECT_EQ(in.marker_state, 2);
  EXPECT_EQ(in.nav2_course, 360.0);
  EXPECT_FALSE(in.on_ground);
  EXPECT_EQ(in.roll_mode, 4);
}

TEST_F(CockpitTest, RadarInputsFromTheirTokens) {
  set(Token::GroundSpeed, 120.0);
  set(Token::TrueHeading, 45.0);
  set(Token::LatitudeMeridian, 5.0e6);
  set(Token::OnGround, 1);
  c().frame.pulse = {};
  c().frame.pulse[pulse_1s_c] = true;
  const RadarInputs in = radar_inputs(c());
  EXPECT_EQ(in.ground_speed, 120.0);
  EXPECT_EQ(in.true_heading, 45.0);
  EXPECT_EQ(in.latitude, 5.0e6);
  EXPECT_TRUE(in.on_ground);
  EXPECT_TRUE(in.pulse_1s_c);
}

}  // namespace
