/*
 * Keeps the one cockpit instance and drives it from the host's system callback. Connect seeds the
 * generator, phases the pulses, reads the APU and ELECTRIC sections and initialises the
 * subsystems, and it does this once. Each BeforeUpdate then runs the update steps in a fixed
 * order. Disconnect writes the sections back into the in-memory panel-state file.
 */
#include "frame/cycle.h"

#include <ctime>

#include "host/host.h"
#include "platform/profile.h"
#include "systems/apu_fire.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {
Cockpit the_cockpit;
}

Cockpit& cockpit() { return the_cockpit; }

void reset_cockpit() { the_cockpit = Cockpit{}; }

void connect_cockpit(Cockpit& c) {
  // `connected` is set only at the end, so a repeated Connect service does nothing.
  if (c.frame.connected == 1) return;
  seed_random(c.random, static_cast<uint64_t>(std::time(nullptr)));
  phase_pulses(c.frame, now_ticks());
  ProfileFile& file = panel_state_file();
  // Subsystems, in the order the cockpit needs.
  read_section(file, "APU", apu_section, c);  // APU and fire protection
  init_apu(c);
  init_fire_protection(c.fire);
  init_electrical(c.electrical);  // electrical
  read_section(file, "ELECTRIC", electric_section, c.electrical);
  init_lamp_test(c.lamp_test);  // annunciator lamp test record
  clear_warning_queue(c.warnings);
  c.frame.connected = 1;
}

void update_cockpit(Cockpit& c) {
  // The frozen flag and the pulses are computed first, so every later step sees this frame's
  // values.
  update_sim_frozen(c.frame);  // 1
  update_pulses(c.frame);      // 2
  update_apu(c);               // 4
  update_electrical(c);        // 5
  update_lamp_test(c.lamp_test);  // 10
}

void disconnect_cockpit(Cockpit& c) {
  ProfileFile& file = panel_state_file();
  // Sections are written in this order, ELECTRIC then APU, and the keyboard device is released
  // between them.
  write_section(file, "ELECTRIC", electric_section, c.electrical);
  close_keyboard(c.keyboard);
  write_section(file, "APU", apu_section, c);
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
    // Every other service is ignored.
    default:
      break;
  }
}
