#include "cockpit/inputs.h"

#include "host/host.h"

StallInputs stall_inputs(const Cockpit& c) {
  StallInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_167ms = c.frame.pulse[pulse_167ms];
  in.pulse_333ms = c.frame.pulse[pulse_333ms];
  in.stall_warning = token(Token::StallWarning) != 0.0;
  in.airspeed = token(Token::IndicatedAirspeed);
  in.yaw_damper = token(Token::YawDamper) != 0.0;
  in.elevator_trim = token(Token::ElevatorTrim);
  return in;
}

InstrumentInputs instrument_inputs(const Cockpit& c) {
  InstrumentInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_333ms = c.frame.pulse[pulse_333ms];
  in.pulse_60s = c.frame.pulse[pulse_60s];
  in.on_ground = token(Token::OnGround) != 0.0;
  in.radio_altitude_ft = token(Token::RadioHeight) * FeetPerMetre;
  in.dfgs_roll_mode = c.dfgs.roll_mode;
  return in;
}

CalloutInputs callout_inputs(const Cockpit& c) {
  CalloutInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_167ms = c.frame.pulse[pulse_167ms];
  in.radio_height = token(Token::RadioHeight) * FeetPerMetre;
  in.flaps_handle = token(Token::FlapsHandle);
  in.gear_extension = token(Token::GearNose);
  in.vertical_speed = vertical_speed_fpm(token(Token::VerticalSpeed));
  in.n2[0] = token(Token::Engine1N2) * 100.0 / 16384.0;
  in.n2[1] = token(Token::Engine2N2) * 100.0 / 16384.0;
  in.airspeed = token(Token::IndicatedAirspeed);
  in.on_ground = token(Token::OnGround) != 0.0;
  in.decision_height = c.sound_inputs.decision_height;
  in.airspeed_bug[0] = c.sound_inputs.airspeed_bug[0];
  in.airspeed_bug[1] = c.sound_inputs.airspeed_bug[1];
  in.starter[0] = c.engines.starter[0].code;
  in.starter[1] = c.engines.starter[1].code;
  in.gear_lever_up = c.hyd.handle_target == HydCode::GearHandleUp;
  return in;
}

RadioInputs radio_inputs(const Cockpit& c) {
  RadioInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_500ms = c.frame.pulse[pulse_500ms];
  in.pulse_2s = c.frame.pulse[pulse_2s];
  in.on_ground = token(Token::OnGround) != 0.0;
  in.marker_state = static_cast<int32_t>(token(Token::MarkerState));
  in.nav1_course = token(Token::Nav1Course);
  in.nav2_course = token(Token::Nav2Course);
  const int32_t flags[] = {Token::Nav1IdentAudio, Token::Nav2IdentAudio, Token::Dme1IdentAudio,
                           Token::Dme2IdentAudio, Token::AdfIdentAudio,  Token::MarkerAudio};
  for (std::size_t i = 0; i < in.ident_audio.size(); ++i) in.ident_audio[i] = token(flags[i]) != 0.0;
  in.roll_mode = c.dfgs.roll_mode;
  return in;
}

RadarInputs radar_inputs(const Cockpit& c) {
  RadarInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_1s_c = c.frame.pulse[pulse_1s_c];
  in.on_ground = token(Token::OnGround) != 0.0;
  in.true_heading = token(Token::TrueHeading);
  in.latitude = token(Token::LatitudeMeridian);
  in.longitude = token(Token::LongitudeTurns);
  in.ground_speed = token(Token::GroundSpeed);
  return in;
}

OnsInputs ons_inputs(const Cockpit& c) {
  OnsInputs in;
  in.sim_frozen = c.frame.sim_frozen;
  in.pulse_1s_c = c.frame.pulse[pulse_1s_c];
  in.power_state = c.electrical.power_state;
  in.position = present_position();
  in.true_track = token(Token::GroundTrack) * DegPerRadian;
  in.magnetic_heading = token(Token::MagneticHeading);
  return in;
}
