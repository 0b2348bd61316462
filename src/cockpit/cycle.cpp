#include "cockpit/cycle.h"

#include "cockpit/units.h"
#include "host/host.h"

namespace {
Cockpit the_cockpit;
}  // namespace

void connect_unit(Cockpit& c, const Unit& u) {
  if (u.init_fn != nullptr && !u.init_after_section) u.init_fn(c);
  if (u.describe != nullptr) read_section(c.panel, u.section_name.data(), u.describe, c);
  if (u.init_fn != nullptr && u.init_after_section) u.init_fn(c);
}

void disconnect_unit(Cockpit& c, const Unit& u) {
  if (u.describe != nullptr) write_section(c.panel, u.section_name.data(), u.describe, c);
  if (u.release_fn != nullptr) u.release_fn(c);
}

Cockpit& cockpit() { return the_cockpit; }

void reset_cockpit() { the_cockpit = Cockpit{}; }

// Connect: the panel-state file is read once, then every unit in the list's
// order takes its section and initialises.
void connect_cockpit(Cockpit& c) {
  if (c.frame.connected == 1) return;                                // 1
  seed_random(c.random, static_cast<uint64_t>(calendar_time_now()));  // 2
  load_panel_state(c.panel);                                         // the file, once per load
  for (const Unit& u : cockpit_units()) connect_unit(c, u);          // 4 to 6
  // 7: the drop-down menu mode, and the menu opened once when it is not 0.
  read_section(c.panel, "OPTIONS", read_drop_menu, c.options);
  open_drop_menu_at_connect(c.options);
  c.frame.connected = 1;  // 8
}

void update_cockpit(Cockpit& c) { run_update_plan(c); }

// Disconnect: every section back into the file in memory, in the disconnect
// order, then the file written once.
void disconnect_cockpit(Cockpit& c) {
  const std::span<const Unit> units = cockpit_units();
  for (const std::size_t row : cockpit_disconnect_plan()) disconnect_unit(c, units[row]);
  // A panel torn down before it connected read nothing: its defaults must
  // not replace the user's file.
  if (c.frame.connected == 1) finish_panel_state(c.panel);
}

void system_simulator_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  switch (service_id) {
    case Service::Connect:
      connect_cockpit(cockpit());
      break;
    case Service::BeforeUpdate:
      update_cockpit(cockpit());
      // Stands in for the attitude indicator gauge, which keeps the menu open
      // with "drop_menu" 1, until that gauge is built.
      keep_drop_menu_open(cockpit().options);
      break;
    case Service::Disconnect:
      disconnect_cockpit(cockpit());
      break;
    default:
      break;
  }
}
