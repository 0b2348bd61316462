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
