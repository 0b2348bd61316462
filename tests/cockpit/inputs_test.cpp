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

// The callouts read percent N2 (16384 = 100 percent), feet of radio height
// and feet per minute; the decision height and the bugs come from the
// instruments' fields, the starters and the gear lever from their records.
TEST_F(CockpitTest, CalloutInputsInTheUnitsTheCallsCompare) {
  struct Case {
    double n2_token, n2_percent, radio_metres, radio_feet, vs_token, vs_fpm;
  };
  const Case cases[] = {{0, 0, 0, 0, 0, 0},
                        {3276.8, 20, 304.8, 1000, 650, 500},
                        {6553.6, 40, 3.048, 10, -1300, -1000},
                        {16384, 100, 100, 328.084, 2600, 2000}};
  for (const Case& t : cases) {
    set(Token::Engine1N2, t.n2_token);
    set(Token::Engine2N2, t.n2_token / 2);
    set(Token::RadioHeight, t.radio_metres);
    set(Token::VerticalSpeed, t.vs_token);
    const CalloutInputs in = callout_inputs(c());
    EXPECT_NEAR(in.n2[0], t.n2_percent, 1e-9);
    EXPECT_NEAR(in.n2[1], t.n2_percent / 2, 1e-9);
    EXPECT_NEAR(in.radio_height, t.radio_feet, 1e-3);
    EXPECT_NEAR(in.vertical_speed, t.vs_fpm, 0.01);
  }
  set(Token::FlapsHandle, 13107.2);
  set(Token::GearNose, 0);
  set(Token::IndicatedAirspeed, 142);
  set(Token::OnGround, 0);
  c().sound_inputs.decision_height = 200;
  c().sound_inputs.airspeed_bug[0] = 131;
  c().sound_inputs.airspeed_bug[1] = 140;
  set_control(c().engines.starter[1], StartCode::StarterLowest);
  c().hyd.handle_target = HydCode::GearHandleUp;
  c().frame.pulse = {};
  c().frame.pulse[pulse_167ms] = true;
  const CalloutInputs in = callout_inputs(c());
  EXPECT_DOUBLE_EQ(in.flaps_handle, 13107.2);
  EXPECT_EQ(in.gear_extension, 0);
  EXPECT_EQ(in.airspeed, 142);
  EXPECT_FALSE(in.on_ground);
  EXPECT_EQ(in.decision_height, 200);
  EXPECT_EQ(in.airspeed_bug[0], 131);
  EXPECT_EQ(in.airspeed_bug[1], 140);
  EXPECT_EQ(in.starter[0], Code::Off);
  EXPECT_EQ(in.starter[1], StartCode::StarterLowest);
  EXPECT_TRUE(in.gear_lever_up);
  EXPECT_TRUE(in.pulse_167ms);
  EXPECT_FALSE(in.sim_frozen);
}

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

// The instruments' inputs: radio altitude from metres to feet, the ground
// flag, the DFGS roll mode and the two pulses they wait for.
TEST_F(CockpitTest, InstrumentInputsTakeEachFieldFromItsTokenOrTheFrame) {
  struct Case {
    double radio_m, on_ground;
    int32_t roll;
    bool frozen, p333, p60;
  } cases[] = {{100, 0, 3, false, true, false}, {0, 1, 0, true, false, true}};
  for (const Case& k : cases) {
    set(Token::RadioHeight, k.radio_m);
    set(Token::OnGround, k.on_ground);
    c().dfgs.roll_mode = k.roll;
    c().frame.sim_frozen = k.frozen;
    c().frame.pulse = {};
    c().frame.pulse[pulse_333ms] = k.p333;
    c().frame.pulse[pulse_60s] = k.p60;
    const InstrumentInputs in = instrument_inputs(c());
    EXPECT_NEAR(in.radio_altitude_ft, k.radio_m * 3.28084, 1e-9);
    EXPECT_EQ(in.on_ground, k.on_ground != 0);
    EXPECT_EQ(in.dfgs_roll_mode, k.roll);
    EXPECT_EQ(in.sim_frozen, k.frozen);
    EXPECT_EQ(in.pulse_333ms, k.p333);
    EXPECT_EQ(in.pulse_60s, k.p60);
  }
}

// The OOOI step's inputs: the parking brake and ground flags and the zulu
// time from their tokens, read only on the frame the step is due.
TEST_F(CockpitTest, OooiInputsFromTheirTokensWhenDue) {
  struct Case {
    double brake, on_ground, hour, minute;
    bool frozen, pulse;
  } cases[] = {{0, 1, 8, 12.9, false, true},
               {1, 0, 23, 59, false, true},
               {0, 0, 9, 30, true, true},
               {0, 0, 9, 30, false, false}};
  for (const Case& k : cases) {
    set(Token::ParkingBrake, k.brake);
    set(Token::OnGround, k.on_ground);
    set(Token::ZuluHour, k.hour);
    set(Token::ZuluMinute, k.minute);
    c().frame.sim_frozen = k.frozen;
    c().frame.pulse = {};
    c().frame.pulse[pulse_1s_a] = k.pulse;
    const OooiInputs in = oooi_inputs(c());
    EXPECT_EQ(in.sim_frozen, k.frozen);
    EXPECT_EQ(in.pulse_1s_a, k.pulse);
    const bool due = k.pulse && !k.frozen;
    EXPECT_EQ(in.parking_brake, due ? k.brake != 0 : true);  // not due: the record's resting values
    EXPECT_EQ(in.on_ground, due ? k.on_ground != 0 : true);
    EXPECT_EQ(in.zulu_hour, due ? static_cast<int32_t>(k.hour) : 0);
    EXPECT_EQ(in.zulu_minute, due ? static_cast<int32_t>(k.minute) : 0);
  }
}

// The thrust rating computer's air data: pressure altitude from metres to
// feet, Mach from its raw token, the outside temperature in C whatever the
// unit system, the 9-tick pulse, and the full take-off rating from the ART
// switch (OFF) or its reserve-thrust state.
TEST_F(CockpitTest, ThrustRatingInputsInTheUnitsTheLimitsUse) {
  struct Case {
    double pressure_altitude_m, mach_raw;
    int32_t unit_system;
    double outside_temp;  // in the unit system's degrees
    int32_t art_switch, art_state;
    bool frozen, p500;
    double feet, mach, celsius;
    bool metric, full_takeoff;
  } cases[] = {
      {0, 0, 0, 59, ArtCode::Normal, ArtState::Inactive, false, true, 0, 0, 15, false, false},
      {3048, 10240, 1, -20, ArtCode::Auto, ArtState::Reserve, true, false, 10000.0, 0.5, -20, true, true},
      {-30.48, 16384, 2, 40, Code::Off, ArtState::Armed, false, false, -100.0, 0.8, 40, true, true},
      {9144, 20480, 0, -40, ArtCode::Auto, ArtState::Ready, false, true, 30000.0, 1.0, -40, false, false},
  };
  for (const Case& k : cases) {
    set(Token::PressureAltitude, k.pressure_altitude_m);
    set(Token::Mach, k.mach_raw);
    c().units.system = k.unit_system;
    c().units.outside_air_temp = k.outside_temp;
    set_control(c().art.art_switch, k.art_switch);
    c().art.state = k.art_state;
    c().frame.sim_frozen = k.frozen;
    c().frame.pulse = {};
    c().frame.pulse[pulse_500ms] = k.p500;
    c().frame.pulse[pulse_1s_a] = !k.p500;  // the 18-tick pulse is not this pass's
    const ThrustRatingInputs in = thrust_rating_inputs(c());
    SCOPED_TRACE(k.pressure_altitude_m);
    EXPECT_NEAR(in.air.pressure_altitude_ft, k.feet, 0.01);
    EXPECT_DOUBLE_EQ(in.air.mach, k.mach);
    EXPECT_NEAR(in.air.temperature_c, k.celsius, 1e-9);
    EXPECT_EQ(in.metric, k.metric);
    EXPECT_EQ(in.full_takeoff, k.full_takeoff);
    EXPECT_EQ(in.sim_frozen, k.frozen);
    EXPECT_EQ(in.pulse_500ms, k.p500);
  }
}

// ART: both engines' running flags, the flap handle out of 0, N1 per engine.
TEST_F(CockpitTest, ArtInputsFromTheEnginesAndTheFlapHandle) {
  struct Case {
    double combustion1, combustion2, flaps_handle, on_ground, n1_1, n1_2;
    bool running, flaps_out;
  } cases[] = {
      {1, 1, 5000, 1, 64.5, 30, true, true},
      {1, 0, 0, 1, 90, 0, false, false},  // one engine is not enough
      {0, 1, 1, 0, 0, 90, false, true},   // the least handle movement is out of 0
  };
  for (const Case& k : cases) {
    set(Token::Engine1Combustion, k.combustion1);
    set(Token::Engine2Combustion, k.combustion2);
    set(Token::FlapsHandle, k.flaps_handle);
    set(Token::OnGround, k.on_ground);
    set(Token::Engine1N1, k.n1_1);
    set(Token::Engine2N1, k.n1_2);
    const ArtInputs in = art_inputs(c());
    SCOPED_TRACE(k.flaps_handle);
    EXPECT_EQ(in.engines_running, k.running);
    EXPECT_EQ(in.flaps_out, k.flaps_out);
    EXPECT_EQ(in.on_ground, k.on_ground != 0);
    EXPECT_EQ(in.n1[0], k.n1_1);
    EXPECT_EQ(in.n1[1], k.n1_2);
  }
}

// The autothrottle laws: VMO from kt x 128, radio height from metres to
// feet, the flags from the simulator's autopilot, each lever and N1 from its
// own engine's token, and the DFGS bus power.
TEST_F(CockpitTest, AutothrottleInputsInTheUnitsTheLawsCompare) {
  struct Case {
    double vmo_token, radio_m, throttle1, throttle2, armed, master, approach, toga;
    double vmo_kt, radio_ft;
  } cases[] = {
      {43520, 15.24, 8000, -2000, 1, 1, 1, 0, 340, 50},
      {29440, 0, 0, 16383, 0, 0, 0, 1, 230, 0},
      {0, 304.8, -1, 0, 0.5, 0, 1, 0, 0, 1000},
  };
  for (const Case& k : cases) {
    set(Token::MaxOperatingSpeed, k.vmo_token);
    set(Token::RadioHeight, k.radio_m);
    set(Token::Engine1Throttle, k.throttle1);
    set(Token::Engine2Throttle, k.throttle2);
    set(Token::Engine1N1, k.throttle1 / 200);
    set(Token::Engine2N1, k.throttle2 / 100);
    set(Token::AutothrottleArmed, k.armed);
    set(Token::AutopilotMaster, k.master);
    set(Token::AutopilotApproachHold, k.approach);
    set(Token::AutopilotTakeoffGoAround, k.toga);
    const AutothrottleInputs in = autothrottle_inputs(c());
    SCOPED_TRACE(k.vmo_token);
    EXPECT_DOUBLE_EQ(in.vmo, k.vmo_kt);
    EXPECT_NEAR(in.radio_altitude_ft, k.radio_ft, 0.001);
    EXPECT_EQ(in.throttle[0], k.throttle1);
    EXPECT_EQ(in.throttle[1], k.throttle2);
    EXPECT_EQ(in.n1[0], k.throttle1 / 200);
    EXPECT_EQ(in.n1[1], k.throttle2 / 100);
    EXPECT_EQ(in.autothrottle_armed, k.armed != 0);
    EXPECT_EQ(in.autopilot_master, k.master != 0);
    EXPECT_EQ(in.approach_hold, k.approach != 0);
    EXPECT_EQ(in.takeoff_goaround, k.toga != 0);
  }
  set(Token::IndicatedAirspeed, 250);
  set(Token::IndicatedAltitude, 12000);
  set(Token::AutopilotAirspeedRef, 240);
  set(Token::AutopilotMachRef, 0.78);
  set(Token::MaxOperatingMach, 0.84);
  set(Token::FlapsLeft, 8000);
  set(Token::GrossWeight, 120000);
  set(Token::OnGround, 0);
  const AutothrottleInputs in = autothrottle_inputs(c());
  EXPECT_EQ(in.airspeed, 250);
  EXPECT_EQ(in.indicated_altitude, 12000);
  EXPECT_EQ(in.airspeed_ref, 240);
  EXPECT_EQ(in.mach_ref, 0.78);
  EXPECT_EQ(in.mmo, 0.84);
  EXPECT_EQ(in.flap_position, 8000);
  EXPECT_EQ(in.gross_weight_lb, 120000);
  EXPECT_FALSE(in.on_ground);
}

// The FMA's lights: each record from its own place, the levers from their tokens.
TEST_F(CockpitTest, FmaLightInputsFromTheirRecords) {
  set_control(c().dfgs.ap_disconnect_light, Code::On);
  set_control(c().dfgs.autoland_warning, Code::Off);
  set_control(c().dfgs.ils_warning, Code::On);
  set_control(c().dfgs.altitude_alert, Code::On);
  c().dfgs.autoland_warning_acknowledged = 1;
  c().dfgs.channel = 1;
  c().thrust.autothrottle_disconnect_flag = 1;
  set(Token::Engine1Throttle, 100);
  set(Token::Engine2Throttle, 9000);
  set(Token::FlightDirector, 1);
  FmaLightInputs in = fma_light_inputs(c());
  EXPECT_EQ(in.ap_disconnect_light, Code::On);
  EXPECT_EQ(in.autoland_warning, Code::Off);
  EXPECT_EQ(in.ils_warning, Code::On);
  EXPECT_EQ(in.altitude_alert, Code::On);
  EXPECT_TRUE(in.autoland_warning_acknowledged);
  EXPECT_EQ(in.channel, 1);
  EXPECT_EQ(in.autothrottle_disconnect_flag, 1);
  EXPECT_EQ(in.throttle[0], 100);
  EXPECT_EQ(in.throttle[1], 9000);
  EXPECT_TRUE(in.flight_director);
  set_control(c().dfgs.altitude_alert, Code::Off);
  set_control(c().dfgs.ap_disconnect_light, Code::Off);
  in = fma_light_inputs(c());
  EXPECT_EQ(in.altitude_alert, Code::Off);
  EXPECT_EQ(in.ap_disconnect_light, Code::Off);
}
