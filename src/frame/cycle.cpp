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
  clear_warning_queue(c.warnings);
  c.frame.connected = 1;
}

void update_cockpit(Cockpit& c) {
  update_sim_frozen(c.frame);  // 1
  update_pulses(c.frame);      // 2
}

void disconnect_cockpit(Cockpit& c) { close_keyboard(c.keyboard); }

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
