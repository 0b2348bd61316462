/*
 * Models the electrical sources and buses. Bus power is worked out on demand from switch codes,
 * engine combustion tokens and the APU's power_available. Each AC bus takes its own engine
 * generator, the APU or external power, or the other engine generator across the AC tie, and each
 * DC bus follows its AC bus or the other across the DC tie. update_electrical runs every frame,
 * stepping CSD temperatures on the 167 ms pulse and, once a second, picking the power source,
 * setting power_available (read here as powered), charging or draining the battery and keeping the
 * simulator's master switches in step. Panel handlers only change codes; lights and meters read
 * them back.
 */
#include "systems/electrical.h"

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"

namespace {
bool valid_side(int n) { return n == 1 || n == 2; }
int index_of(int n) { return n - 1; }
// Side 1 gives 2 and side 2 gives 1; callers check valid_side first.
int other_side(int n) { return 3 - n; }

bool test_on(const Cockpit& c) { return lamp_test_on(c.lamp_test); }
bool powered(const Cockpit& c) { return c.electrical.power_available == 1; }

// The APU generator offers bus n: usable and its APU bus switch ON.
bool apu_offers_bus(const Cockpit& c, int n) {
  return apu_generator_usable(c) && c.electrical.apu_bus_sw[index_of(n)].off == 0;
}
// External power offers bus n: connected and its external bus switch ON.
bool external_offers_bus(const Cockpit& c, int n) {
  return external_power_connected(c.electrical) && c.electrical.ext_bus_sw[index_of(n)].off == 0;
}

int32_t evaluate_power_source(const Cockpit& c) {
  // Checked in priority order, first match wins: with generator 1 online and the APU offering bus
  // 2, the source is EngineGenerators.
  if (generator_online(c, 1) || generator_online(c, 2)) return PowerSource::EngineGenerators;
  if (apu_offers_bus(c, 1) || apu_offers_bus(c, 2)) return PowerSource::ApuGenerator;
  if (external_offers_bus(c, 1) || external_offers_bus(c, 2)) return PowerSource::External;
  if (battery_available(c.electrical)) return PowerSource::Battery;
  return PowerSource::None;
}

void update_csd_temperatures(Electrical& e) {
  for (int i = 0; i < 2; ++i) {
    double& t = e.csd_temperature[i];
    int32_t& trend = e.csd_trend[i];
    // Heating climbs 0.5 per step below 80, 0.3 below 110 and 0.1 up to 120, where the trend turns
    // Hot; 20 to 80 takes 120 steps of 167 ms, about 20 seconds.
    if (trend == CsdTrend::Heating && t < 120.0) {
      t += t < 80.0 ? 0.5 : (t < 110.0 ? 0.3 : 0.1);
    } else if (trend == CsdTrend::Cooling && t > 20.0) {
      // Cooling drops 0.3 per step above 100, 0.5 above 60 and 0.2 down to 20, where the trend
      // returns to Idle and can heat again.
      t -= t > 100.0 ? 0.3 : (t > 60.0 ? 0.5 : 0.2);
    }
    if (trend == CsdTrend::Heating && t >= 120.0) trend = CsdTrend::Hot;
    if (trend == CsdTrend::Cooling && t <= 20.0) trend = CsdTrend::Idle;
  }
}

// Keeps one simulator switch in step with the power state.
void sync_switch(int32_t token_id, uint32_t toggle_event, bool want_on) {
  const bool is_on = token(token_id) != 0.0;
  // The toggle is sent only on a mismatch, so calling this each second sends nothing while the
  // switch already agrees.
  if (is_on != want_on) send(toggle_event, 0);
}

void evaluate_once_per_second(Cockpit& c) {
  Electrical& e = c.electrical;
  // 1. Power source, with its changed flag.
  const int32_t source = evaluate_power_source(c);
  // A change shows in one evaluation only: going from Battery to ApuGenerator sets the flag this
  // second and clears it the next, unless the source changes again.
  e.source_changed = source != e.previous_power_source ? 1 : 0;
  e.previous_power_source = source;
  e.power_source = source;

  // 2. Power: a change of source blanks everything for this second.
  const bool any_source = side_has_source(c, 1) || side_has_source(c, 2) || battery_available(e);
  if (!any_source) {
    e.power_state = 0;
  } else {
    // power_state is 0 with no source, 2 in the second of a change and 1 otherwise;
    // power_available is 1 only in the steady case, so every light gated on it goes dark for the
    // second after a change.
    e.power_state = e.source_changed ? 2 : 1;
  }
  e.power_available = (any_source && e.source_changed == 0) ? 1 : 0;

  // 3. CSD trends follow the engines.
  for (int n = 1; n <= 2; ++n) {
    const int i = index_of(n);
    const bool running = engine_running(n);
    // A connected drive starts heating only from Idle, so a Hot drive stays Hot while its engine
    // runs; a stopped engine sends any drive that is not Idle to Cooling.
    if (running && e.csd_disconnected[i] == 0 && e.csd_trend[i] == CsdTrend::Idle) e.csd_trend[i] = CsdTrend::Heating;
    if (!running && e.csd_trend[i] != CsdTrend::Idle) e.csd_trend[i] = CsdTrend::Cooling;
  }

  // 4. Battery charging follows the AC buses while its switch is ON.
  if (e.battery.off == 0) {
    if (!ac_bus_powered(c, 1) && !ac_bus_powered(c, 2)) {
      e.battery_charge_state = BatteryState::Discharging;
    } else {
      e.battery_charge_state = e.battery_charge >= BatteryFullSeconds ? BatteryState::Charged : BatteryState::Charging;
    }
  }

  // 5. Battery charge, whatever the switch position.
  if (e.battery_charge_state == BatteryState::Discharging) {
    // One unit down or half a unit up per second, clamped to 0..BatteryFullSeconds, so a full
    // battery drains in BatteryFullSeconds seconds and recharges in twice that.
    if (e.battery_charge > 0.0) e.battery_charge -= 1.0;
    if (e.battery_charge < 0.0) e.battery_charge = 0.0;
  } else if (e.battery_charge_state == BatteryState::Charging) {
    if (e.battery_charge < BatteryFullSeconds) e.battery_charge += 0.5;
    if (e.battery_charge > BatteryFullSeconds) e.battery_charge = BatteryFullSeconds;
  }

  // 6. The simulator's own electrical switches follow the power state.
  const bool want_on = e.power_state != 0;
  sync_switch(Token::MasterBattery, Event::ToggleMasterBattery, want_on);
  sync_switch(Token::MasterAlternator, Event::ToggleMasterAlternator, want_on);
  sync_switch(Token::AvionicsMaster, Event::ToggleAvionicsMaster, want_on);
}

void update_apu_bus_feed(Cockpit& c) {
  // Runs every frame, frozen or not, so the APU bus lights and not-feeding flags follow the
  // switches at once.
  for (int n = 1; n <= 2; ++n) {
    const bool feeds = apu_feeds_bus(c, n);
    set_control(c.electrical.apu_bus_light[index_of(n)], feeds ? Code::On : Code::Off);
    c.electrical.apu_not_feeding[index_of(n)] = feeds ? 0 : 1;
  }
}
}  // namespace

// ---- Life cycle ------------------------------------------------------------------

void init_electrical(Electrical& e) {
  for (int i = 0; i < 2; ++i) {
    set_control(e.csd_disc[i], ElecCode::CsdGuardClosed);
    e.csd_disconnected[i] = 0;
    e.csd_temperature[i] = 20.0;
    e.csd_trend[i] = CsdTrend::Idle;
    set_control(e.apu_bus_light[i], Code::Off);
    e.apu_not_feeding[i] = 1;
  }
  set_control(e.csd_temp_button, Code::Off);
  // The battery starts full but marked Discharging until the first evaluation picks its state.
  e.battery_charge = BatteryFullSeconds;
  e.battery_charge_state = BatteryState::Discharging;
  e.power_source = PowerSource::None;
  e.previous_power_source = PowerSource::None;
  e.source_changed = 0;
  e.power_available = 0;
  e.power_state = 0;
}

void electric_section(SectionIo& io, Electrical& e) {
  io.code("gen_1", e.gen[0], ElecCode::GenOn);
  io.code("gen_2", e.gen[1], ElecCode::GenOn);
  io.code("apu_gen", e.apu_gen, ElecCode::ApuGenOn);
  io.code("apu_bus_1_sw", e.apu_bus_sw[0], Code::Off);
  io.code("apu_bus_2_sw", e.apu_bus_sw[1], Code::Off);
  io.code("ext_bus_1_sw", e.ext_bus_sw[0], Code::Off);
  io.code("ext_bus_2_sw", e.ext_bus_sw[1], Code::Off);
  io.code("galley_pwr", e.galley_pwr, Code::Off);
  io.code("ext_pwr_avail", e.ext_pwr_avail, ElecCode::ExtConnected);
  io.code("ac_bus_x_tie", e.ac_bus_x_tie, ElecCode::AcTieClosed);
  io.code("dc_bus_x_tie", e.dc_bus_x_tie, ElecCode::DcTieOpen);
  io.code("indicator_selector", e.indicator_selector, 1);
  // The drives start connected at every load; their guards are only written.
  io.write_only_code("csd_disc_1", e.csd_disc[0]);
  io.write_only_code("csd_disc_2", e.csd_disc[1]);
}

void electric_apu_keys(SectionIo& io, Electrical& e) {
  io.code("battery", e.battery, Code::Off);
  io.code("emergency_power", e.emergency_power, Code::Off);
  // The in-use light follows a switch restored ON.
  if (io.reading()) set_control(e.emergency_power_light, e.emergency_power.code == Code::On ? Code::On : Code::Off);
}

void gsep_section(SectionIo& io, Electrical& e) {
  io.code("apu_switch", e.gsep_apu_switch, Code::Off);
  io.code("ext_switch", e.gsep_ext_switch, Code::Off);
  io.code("maint_phone", e.gsep_maint_phone, Code::Off);
}

void update_electrical(Cockpit& c) {
  // Bus feed is refreshed before the frozen check; the CSD and once-a-second steps stop while
  // frozen.
  update_apu_bus_feed(c);
  if (c.frame.sim_frozen) return;
  if (c.frame.pulse[pulse_167ms]) update_csd_temperatures(c.electrical);
  if (c.frame.pulse[pulse_1s_b]) evaluate_once_per_second(c);
}

// ---- Queries ----------------------------------------------------------------------

bool engine_running(int n) {
  if (n == 1) return token(Token::Engine1Combustion) != 0.0;
  if (n == 2) return token(Token::Engine2Combustion) != 0.0;
  return false;
}

bool generator_online(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  const Electrical& e = c.electrical;
  // Online only with its drive connected, its switch not off and its engine's combustion token
  // set.
  return e.csd_disconnected[index_of(n)] == 0 && e.gen[index_of(n)].off == 0 && engine_running(n);
}

// Needs both the APU's power_available control and the APU generator switch not off.
bool apu_generator_usable(const Cockpit& c) { return c.apu.power_available.off == 0 && c.electrical.apu_gen.off == 0; }

bool external_power_connected(const Electrical& e) { return e.ext_pwr_avail.code == ElecCode::ExtConnected; }

// A switched-on battery with charge left; one drained to 0 is unavailable even with its switch on.
bool battery_available(const Electrical& e) { return e.battery.off == 0 && e.battery_charge > 0.0; }

bool side_has_source(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  return generator_online(c, n) || apu_offers_bus(c, n) || external_offers_bus(c, n);
}

bool ac_bus_powered(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  if (side_has_source(c, n)) return true;
  // Across the AC tie only the other side's engine generator helps; the other side's APU or
  // external feed does not, and the battery never powers an AC bus here.
  return generator_online(c, other_side(n)) && c.electrical.ac_bus_x_tie.code == ElecCode::AcTieClosed;
}

bool dc_bus_powered(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  if (ac_bus_powered(c, n)) return true;
  // A DC bus follows its own AC bus, or the other AC bus while the DC tie is closed.
  return ac_bus_powered(c, other_side(n)) && c.electrical.dc_bus_x_tie.code == ElecCode::DcTieClosed;
}

bool emergency_buses_powered(const Cockpit& c) {
  return ac_bus_powered(c, 1) || ac_bus_powered(c, 2) || c.electrical.emergency_power.off == 0;
}

bool apu_feeds_bus(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  // The engine generator has priority on its side, so the APU feeds bus n only while that
  // generator is offline; external power comes after both.
  return !generator_online(c, n) && apu_offers_bus(c, n);
}

bool external_feeds_bus(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  return !generator_online(c, n) && !apu_offers_bus(c, n) && external_offers_bus(c, n);
}

// ---- Panel controls ------------------------------------------------------------------

void gen_switch_upper(Control& gen, bool press) {
  // A press from Off holds the upper position and its release returns to Off; a press from any
  // other code except the held one turns the switch off.
  if (press) {
    if (gen.code == Code::Off) {
      set_control(gen, ElecCode::GenUpperHeld);
    } else if (gen.code != ElecCode::GenUpperHeld) {
      set_control(gen, Code::Off);
    }
  } else if (gen.code == ElecCode::GenUpperHeld) {
    set_control(gen, Code::Off);
  }
}

void gen_switch_lower(Control& gen) {
  // Lower turns Off into GenOn and cancels a held upper position; from GenOn it does nothing.
  if (gen.code == Code::Off) {
    set_control(gen, ElecCode::GenOn);
  } else if (gen.code == ElecCode::GenUpperHeld) {
    set_control(gen, Code::Off);
  }
}

void apu_gen_button(Control& apu_gen, bool press) {
  if (press) {
    // A press from ApuGenOn holds it, from any other code turns it on; releasing a hold returns to
    // ApuGenOn.
    set_control(apu_gen, apu_gen.code == ElecCode::ApuGenOn ? ElecCode::ApuGenHeld : ElecCode::ApuGenOn);
  } else if (apu_gen.code == ElecCode::ApuGenHeld) {
    set_control(apu_gen, ElecCode::ApuGenOn);
  }
}

void ext_power_click(Electrical& e, bool on_ground) {
  // External power can be disconnected anywhere but connected only on the ground.
  if (e.ext_pwr_avail.code != Code::Off) {
    set_control(e.ext_pwr_avail, Code::Off);
  } else if (on_ground) {
    set_control(e.ext_pwr_avail, ElecCode::ExtConnected);
  }
}

void ac_x_tie_click(Control& tie) {
  set_control(tie, tie.code == ElecCode::AcTieClosed ? ElecCode::AcTieOpen : ElecCode::AcTieClosed);
}

void dc_x_tie_click(Control& tie) {
  set_control(tie, tie.code == ElecCode::DcTieOpen ? ElecCode::DcTieClosed : ElecCode::DcTieOpen);
}

void indicator_selector_step(Control& selector, int direction) {
  const int32_t code = selector.code;
  if (direction < 0) {
    // Positions 1 to 6 stop at the ends: down from 3 gives 2, from 2 or 1 gives 1; up from 4 gives
    // 5, from 5 or 6 gives 6. A code outside 1..6 goes to 1 down or 6 up.
    set_control(selector, (code >= 3 && code <= 6) ? code - 1 : 1);
  } else {
    set_control(selector, (code >= 1 && code <= 4) ? code + 1 : 6);
  }
}

void csd_disc_upper(Electrical& e, int n, bool press) {
  if (!valid_side(n)) return;
  Control& disc = e.csd_disc[index_of(n)];
  if (press) {
    // One press opens the guard and a second disconnects the drive and starts it cooling;
    // releasing the pressed button leaves the guard open.
    if (disc.code == ElecCode::CsdGuardClosed) {
      set_control(disc, ElecCode::CsdGuardOpen);
    } else if (disc.code == ElecCode::CsdGuardOpen) {
      e.csd_disconnected[index_of(n)] = 1;
      e.csd_trend[index_of(n)] = CsdTrend::Cooling;
      set_control(disc, ElecCode::CsdPressed);
    }
  } else if (disc.code == ElecCode::CsdPressed) {
    set_control(disc, ElecCode::CsdGuardOpen);
  }
}

// Steps back from pressed to guard open, then to closed; closing the guard does not reconnect the
// drive.
void csd_disc_lower(Control& csd_disc) {
  if (csd_disc.code == ElecCode::CsdPressed) {
    set_control(csd_disc, ElecCode::CsdGuardOpen);
  } else if (csd_disc.code == ElecCode::CsdGuardOpen) {
    set_control(csd_disc, ElecCode::CsdGuardClosed);
  }
}

void csd_reconnect(Electrical& e, bool on_ground) {
  // Works only on the ground and resets both drives to Idle, keeping their temperatures.
  if (!on_ground) return;
  for (int i = 0; i < 2; ++i) {
    e.csd_disconnected[i] = 0;
    e.csd_trend[i] = CsdTrend::Idle;
  }
}

void emergency_power_click(Electrical& e) {
  // Any code other than On or Off turns the switch off without touching the in-use light.
  if (e.emergency_power.code == Code::On) {
    set_control(e.emergency_power, Code::Off);
    set_control(e.emergency_power_light, Code::Off);
  } else if (e.emergency_power.code == Code::Off) {
    set_control(e.emergency_power, Code::On);
    set_control(e.emergency_power_light, Code::On);
  } else {
    set_control(e.emergency_power, Code::Off);
  }
}

// ---- Lights and pictures ------------------------------------------------------------

bool apu_bus_on_light(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  // The lamp test lights this only with power; otherwise it reads the code update_apu_bus_feed
  // sets each frame.
  return powered(c) && (test_on(c) || c.electrical.apu_bus_light[index_of(n)].code == Code::On);
}

bool ext_bus_on_light(const Cockpit& c, int n) {
  if (!valid_side(n)) return false;
  return powered(c) && (test_on(c) || external_feeds_bus(c, n));
}

bool apu_pwr_avail_light(const Cockpit& c) {
  // Once the APU reports power available this light needs no bus power; only its lamp test does.
  return (test_on(c) && powered(c)) || c.apu.power_available.code == ApuCode::PowerAvailable;
}

// Ignores bus power, lamp test included.
bool ext_pwr_avail_light(const Cockpit& c) { return test_on(c) || external_power_connected(c.electrical); }

bool emer_pwr_in_use_light(const Cockpit& c) {
  return powered(c) && (test_on(c) || c.electrical.emergency_power_light.code == Code::On);
}

bool gsep_ext_power_on_light(const Cockpit& c) {
  const Electrical& e = c.electrical;
  return powered(c) && (test_on(c) || (e.gsep_ext_switch.off == 0 && external_power_connected(e)));
}

bool gsep_apu_power_on_light(const Cockpit& c) {
  const Electrical& e = c.electrical;
  // With the external switch on and external power connected, the APU power-on light stays dark
  // even when the APU is available.
  const bool ext_on = e.gsep_ext_switch.off == 0 && external_power_connected(e);
  return powered(c) && (test_on(c) || (e.gsep_apu_switch.off == 0 &&
                                       c.apu.power_available.code == ApuCode::PowerAvailable && !ext_on));
}

bool gsep_ext_available_light(const Cockpit& c) {
  return powered(c) && (test_on(c) || external_power_connected(c.electrical));
}

bool gsep_apu_available_light(const Cockpit& c) {
  return powered(c) && (test_on(c) || c.apu.power_available.code == ApuCode::PowerAvailable);
}

bool gsep_maint_phone_light(const Cockpit& c) { return c.electrical.gsep_maint_phone.code == Code::On; }

int gen_switch_frame(const Control& gen) {
  // GenOn gives frame 2, the held upper position 0 and any other code 1.
  if (gen.code == ElecCode::GenOn) return 2;
  if (gen.code == ElecCode::GenUpperHeld) return 0;
  return 1;
}

int csd_disc_frame(const Control& csd_disc) {
  if (csd_disc.code == ElecCode::CsdPressed) return 2;
  if (csd_disc.code == ElecCode::CsdGuardOpen) return 1;
  return 0;
}

int indicator_selector_frame(const Control& selector) {
  // Codes 2..6 give frames 1..5; position 1 and any other code give 0.
  return (selector.code >= 2 && selector.code <= 6) ? selector.code - 1 : 0;
}

// ---- Meters ----------------------------------------------------------------------------

double csd_temperature_meter(const Cockpit& c, int n) {
  if (!valid_side(n) || !powered(c)) return 0.0;
  const Control& button = c.electrical.csd_temp_button;
  // Holding the button shows 85 on both meters; a button code other than On or Off reads 0.
  if (button.code == Code::On) return 85.0;
  if (button.code == Code::Off) return c.electrical.csd_temperature[index_of(n)];
  return 0.0;
}

double ac_load_generator_meter(const Cockpit& c, int n) {
  // An offline generator reads 50; an online one reads 0 while it also carries the other side's
  // bus across the tie, and 30 otherwise.
  if (!valid_side(n) || !generator_online(c, n)) return 50.0;
  const int o = other_side(n);
  const bool carries_both =
      !generator_online(c, o) && ac_bus_powered(c, o) && !apu_offers_bus(c, o) && !external_offers_bus(c, o);
  return carries_both ? 0.0 : 30.0;
}

double ac_load_apu_meter(const Cockpit& c) {
  // Counts the buses the APU feeds: none reads 50, one 30, two 0.
  const int feeding = (c.electrical.apu_not_feeding[0] == 0) + (c.electrical.apu_not_feeding[1] == 0);
  if (feeding == 0) return 50.0;
  return feeding == 1 ? 30.0 : 0.0;
}

double dc_load_meter(const Cockpit& c, int n, int needle) {
  const bool bus = ac_bus_powered(c, n);
  // Needle 1 reads 15 with the AC bus powered and 40 without; any other needle reads 165 or 140.
  if (needle == 1) return bus ? 15.0 : 40.0;
  return bus ? 165.0 : 140.0;
}

double ac_volts_meter(const Cockpit& c) {
  // Positions 1 to 4 read the APU's running state, external power, engine 1 and engine 2; an
  // absent source and any other position read 55.
  switch (c.electrical.indicator_selector.code) {
    case 1:
      return c.apu.state == ApuState::Running ? -18.0 : 55.0;
    case 2:
      return external_power_connected(c.electrical) ? -25.0 : 55.0;
    case 3:
      return engine_running(1) ? -20.0 : 55.0;
    case 4:
      return engine_running(2) ? -22.0 : 55.0;
    default:
      return 55.0;
  }
}

double frequency_meter(const Cockpit& c) {
  switch (c.electrical.indicator_selector.code) {
    case 1:
      // Unlike the volts meter, position 1 follows the APU's power_available code rather than its
      // running state.
      return c.apu.power_available.off == 0 ? -2.0 : 55.0;
    case 2:
      return external_power_connected(c.electrical) ? 4.0 : 55.0;
    case 3:
      return engine_running(1) ? -7.0 : 55.0;
    case 4:
      return engine_running(2) ? -5.0 : 55.0;
    default:
      return 55.0;
  }
}

double dc_volts_amps_meter(const Cockpit& c) {
  const Electrical& e = c.electrical;
  switch (e.indicator_selector.code) {
    case 3:
      return dc_bus_powered(c, 1) ? 36.0 : -4.0;
    case 4:
      return dc_bus_powered(c, 2) ? 32.0 : -4.0;
    case 5:
      // The charge is scaled by a hundredth plus 15: 1000 units read 25.
      return e.battery_charge * 0.01 + 15.0;
    case 6:
      if (e.battery_charge_state == BatteryState::Discharging) return 30.0;
      if (e.battery_charge_state == BatteryState::Charging) return -30.0;
      // A charged battery reads -30 only on frames where the 3 s pulse fires and the simulation is
      // not frozen, and -4 otherwise.
      return (c.frame.pulse[pulse_3s] && !c.frame.sim_frozen) ? -30.0 : -4.0;
    default:
      return -4.0;
  }
}
