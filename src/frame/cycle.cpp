#include "frame/cycle.h"

#include <ctime>

#include "host/host.h"

namespace {
Cockpit the_cockpit;
}

Cockpit& cockpit() { return the_cockpit; }

void reset_cockpit() { the_cockpit = Cockpit{}; }

void connect_cockpit(Cockpit& c) {
  if (c.frame.connected == 1) return;
  seed_random(c.random, static_cast<uint64_t>(std::time(nullptr)));
  phase_pulses(c.frame, now_ticks());
  init_sound_bank(c);
  clear_warning_queue(c.warnings);
  init_gpws(c);
  init_aural_warnings(c);
  c.frame.connected = 1;
}

void update_cockpit(Cockpit& c) {
  update_sim_frozen(c.frame);  // 1
  update_pulses(c.frame);      // 2
  sound_update(c);             // 22
  takeoff_warning_update(c);   // 24
  stall_overspeed_update(c);   // 26
  warning_player(c);           // 27
  gpws_update(c);              // 28
}

void disconnect_cockpit(Cockpit& c) {
  release_all_sounds(c);
  close_keyboard(c.keyboard);
}

void system_simulator_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  switch (service_id) {
    case Service::Connect:
      connect_cockpit(cockpit());
      break;
    case Service::BeforeUpdate:
      update_cockpit(cockpit());
      break;
    case Service::Disconnect:
      disconnect_cockpit(cockpit());
      break;
    default:
      break;
  }
}
