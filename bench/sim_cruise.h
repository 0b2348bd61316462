// The substitute simulator's benchmarks fly the same hour: engines started,
// the aircraft put at FL330 and 280 kt, gear up, the autopilot holding
// altitude, heading 090 and Mach .76 with the autothrottle armed.
#pragma once

#include <cstdint>

#include "host.h"
#include "host/ids.h"

inline void cruise(Sim& sim) {
  for (uint32_t e : {Event::Starter1Toggle, Event::Starter2Toggle, Event::FuelLever1Open, Event::FuelLever2Open}) {
    sim_send_event(sim, e, 0);
  }
  sim_run_seconds(sim, 60);
  sim_set_token(sim, Token::OnGround, 0);
  sim_set_token(sim, Token::IndicatedAltitude, 33000);
  sim_set_token(sim, Token::IndicatedAirspeed, 280);
  sim_send_event(sim, Event::ParkingBrakes, 0);
  sim_send_event(sim, Event::GearToggle, 0);
  sim_send_event(sim, Event::AltitudeRefSet, 33000);
  sim_send_event(sim, Event::HeadingBugSet, 90);
  sim_send_event(sim, Event::AutopilotToggle, 0);
  sim_send_event(sim, Event::AltitudeHoldOn, 0);
  sim_send_event(sim, Event::HeadingHoldOn, 0);
  sim_send_event(sim, Event::AutothrottleArmToggle, 0);
  sim_send_event(sim, Event::MachRefSet, 76);
  sim_send_event(sim, Event::MachHoldOn, 0);
}
