#include "cockpit/cycle.h"

#include <ctime>

#include "host/host.h"
#include "systems/apu_fire.h"
#include "systems/air.h"
#include "systems/annunciators.h"
#include "systems/electrical.h"
#include "systems/engines.h"
#include "systems/flight_controls.h"
#include "systems/fuel.h"
#include "systems/hydraulics_gear.h"
#include "systems/lamp_test.h"
#include "systems/lights_ice.h"
#include "systems/stall_warning.h"

namespace {
Cockpit the_cockpit;
}

Cockpit& cockpit() { return the_cockpit; }

void reset_cockpit() { the_cockpit = Cockpit{}; }

// Connect: the panel-state file is read once, then each subsystem takes its
// section. A subsystem with a section adds one read_section line here at its
// place and one write_section line in disconnect_cockpit.
void connect_cockpit(Cockpit& c) {
  if (c.frame.connected == 1) return;                                  // 1
  seed_random(c.random, static_cast<uint64_t>(std::time(nullptr)));    // 2
  load_panel_state(c.panel);                                           // the file, once per load
  read_section(c.panel, "UNIT SYSTEM", unit_system_section, c.units);  // 4
  phase_pulses(c.frame, now_ticks());                                  // 5
  // 6: the subsystems, in this order.
  read_section(c.panel, "APU", apu_section, c);  // APU and fire protection
  init_apu(c);
  init_fire_protection(c.fire);
  init_electrical(c.electrical);  // electrical
  read_section(c.panel, "ELECTRIC", electric_section, c.electrical);
  init_cabin_pressure(c.air);  // cabin pressure
  read_section(c.panel, "CABIN PRESS", cabin_press_section, c.air);
  read_section(c.panel, "CPL", cpl_section, c.lights);  // central panel lights
  init_air_condition(c.air);  // air conditioning
  read_section(c.panel, "AIR CONDITION", air_condition_section, c.air);
  clear_annunciator_slots(c.annunciators);  // every annunciator slot out
  read_section(c.panel, "FUEL PUMPS", fuel_pumps_section, c.fuel);  // fuel pumps
  init_fuel(c.fuel);
  init_lamp_test(c.lamp_test);  // annunciator lamp test record
  init_gear_handle(c.hyd);  // the landing-gear handle records
  init_thrust_levers(c.engines);  // thrust-lever records
  read_section(c.panel, "ENGINE STARTER", engine_starter_section, c.engines);  // engine start panel
  init_reversers(c.engines);  // reverser sequences
  init_hydraulic_pumps(c.hyd);  // hydraulic pumps
  read_section(c.panel, "HYDRAULIC PUMPS", hydraulic_pumps_section, c.hyd);
  init_brake_temperature(c.hyd);  // brake temperature
  read_section(c.panel, "BRAKE TEMPERATURE", brake_temperature_section, c.hyd);
  read_section(c.panel, "ART", art_section, c.art);  // automatic reserve thrust switch
  read_section(c.panel, "ICE PROTECTION", ice_protection_section, c.lights);  // ice protection
  init_pneumatic_xfeed(c.air);  // pneumatic cross-feed
  read_section(c.panel, "PNEUMATIC X-FEED", pneumatic_xfeed_section, c.air);
  init_sound_bank(c);
  init_flight_controls(c);  // the speed-brake state
  init_autobrake(c.hyd);  // autobrake
  read_section(c.panel, "AUTOBRAKE", autobrake_section, c.hyd);
  init_alternate_gear(c.hyd);  // alternate gear
  read_section(c.panel, "GEAR", gear_section, c.hyd);
  init_master_alerts(c.annunciators);  // master warning and caution records
  clear_warning_queue(c.warnings);
  init_gpws(c);
  init_aural_warnings(c);
  read_section(c.panel, "SIDE SWITCHES", side_switches_section, c.lights);
  init_stall_warning(c.stall);  // the stall test records (54-tick hold), stall light and pusher
  read_section(c.panel, "OPTIONS", options_section, c.options);
  read_section(c.panel, "FUEL FLOW", fuel_flow_section, c.engines);  // fuel used
  read_section(c.panel, "VARIOUS", various_section, c.lights);  // miscellaneous switches
  read_section(c.panel, "VARIOUS", anti_skid_keys, c.hyd);      // and the anti-skid switches kept there
  read_section(c.panel, "RAIN", rain_section, c.lights);  // rain protection and its panel switches
  read_section(c.panel, "FLAPS", flaps_section, c.flight_controls);  // flaps lever
  init_lights_ice(c);  // anti-ice flags, wipers, the voice recorder test sequence
  read_section(c.panel, "SLATS", slats_section, c.flight_controls);  // auto-slat light
  read_section(c.panel, "LONGITUDE TRIM", longitude_trim_section, c.flight_controls);
  read_section(c.panel, "EXTERNAL LIGHTS", external_lights_section, c.lights);
  init_menu(c.windows);
  // 7: the drop-down menu mode, and the menu opened once when it is not 0.
  read_section(c.panel, "OPTIONS", read_drop_menu, c.options);
  open_drop_menu_at_connect(c.options);
  c.frame.connected = 1;  // 8
}

void update_cockpit(Cockpit& c) {
  update_sim_frozen(c.frame);      // 1
  update_pulses(c.frame);          // 2
  update_units(c.units, c.frame);  // 3
  update_apu(c);                   // 4
  update_electrical(c);            // 5
  update_cabin_pressure(c);        // 6
  update_air_condition(c);         // 7
  update_annunciators(c);          // 8
  update_fuel(c);                  // 9
  update_lamp_test(c.lamp_test);   // 10
  update_landing_gear(c);          // 12
  update_thrust_levers(c);         // 14
  update_engine_start(c);          // 15
  update_reversers(c);             // 17
  update_brake_temperature(c);     // 18
  update_ice_protection(c);        // 20
  update_speed_brake(c);           // 21
  sound_update(c);                 // 22
  update_autobrake(c);             // 23
  takeoff_warning_update(c);       // 24
  update_master_alerts(c);         // 25
  update_stall_warning(c);         // 25
  stall_overspeed_update(c);       // 26
  warning_player(c);               // 27
  gpws_update(c);                  // 28
  update_stall_test(c.stall);      // 29
  update_fuel_used(c);             // 37
  update_ground_crew(c);           // 38
  update_exterior_lights(c);       // 39
  update_pneumatics(c);            // 40
  update_flaps(c);                 // 41
  update_flaps_lever(c);           // 42
  update_manual_lever(c);          // 43
  update_rate_wheel(c);            // 44
  update_voice_recorder(c);        // 45
  update_slats(c);                 // 46
}

// Disconnect: every section back into the file in memory, in this order,
// then the file written once.
void disconnect_cockpit(Cockpit& c) {
  write_section(c.panel, "UNIT SYSTEM", unit_system_section, c.units);
  write_section(c.panel, "ELECTRIC", electric_section, c.electrical);
  write_section(c.panel, "CABIN PRESS", cabin_press_section, c.air);
  write_section(c.panel, "CPL", cpl_section, c.lights);
  write_section(c.panel, "AIR CONDITION", air_condition_section, c.air);
  write_section(c.panel, "FUEL PUMPS", fuel_pumps_section, c.fuel);
  write_section(c.panel, "ENGINE STARTER", engine_starter_section, c.engines);
  write_section(c.panel, "HYDRAULIC PUMPS", hydraulic_pumps_section, c.hyd);
  write_section(c.panel, "BRAKE TEMPERATURE", brake_temperature_section, c.hyd);
  write_section(c.panel, "ART", art_section, c.art);
  write_section(c.panel, "ICE PROTECTION", ice_protection_section, c.lights);
  write_section(c.panel, "PNEUMATIC X-FEED", pneumatic_xfeed_section, c.air);
  release_all_sounds(c);
  write_section(c.panel, "AUTOBRAKE", autobrake_section, c.hyd);
  write_section(c.panel, "GEAR", gear_section, c.hyd);
  write_section(c.panel, "SIDE SWITCHES", side_switches_section, c.lights);
  write_section(c.panel, "OPTIONS", options_section, c.options);
  write_section(c.panel, "FUEL FLOW", fuel_flow_section, c.engines);
  close_keyboard(c.keyboard);
  write_section(c.panel, "VARIOUS", various_section, c.lights);
  write_section(c.panel, "VARIOUS", anti_skid_keys, c.hyd);
  write_section(c.panel, "RAIN", rain_section, c.lights);
  write_section(c.panel, "FLAPS", flaps_section, c.flight_controls);
  write_section(c.panel, "APU", apu_section, c);
  write_section(c.panel, "SLATS", slats_section, c.flight_controls);
  write_section(c.panel, "LONGITUDE TRIM", longitude_trim_section, c.flight_controls);
  write_section(c.panel, "EXTERNAL LIGHTS", external_lights_section, c.lights);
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
