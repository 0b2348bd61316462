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
