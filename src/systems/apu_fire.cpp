/*
 * Runs the APU as a state machine stepped each frame by update_apu. apu_request is the only way
 * into Starting or ShuttingDown, whether from the panel handlers or from the APU's own logic.
 * run_start and run_shutdown move the EGT and rpm models frame by frame and set or clear the
 * generator's power_available code; Running returns to Off only through ShuttingDown. The fire
 * side latches engine fires from simulator tokens, discharges the two shared bottles from handle
 * clicks and flashes the handle lights on the 500 ms pulse. The rest turns switch codes into
 * picture frames and light states, with the tests lighting most lights only while power_available
 * is 1.
 */
#include "systems/apu_fire.h"

#include <cmath>

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"
#include "sound/warning_queue.h"

namespace {
bool test_on(const Cockpit& c) { return lamp_test_on(c.lamp_test); }
bool powered(const Cockpit& c) { return c.electrical.power_available == 1; }

// Steps the EGT down toward the outside air and clamps it there, so it never ends below; an EGT
// already at or below the air temperature is left alone, e.g. 25 with air at 30 stays 25.
void fall_towards_oat(double& egt, double step, double oat) {
  if (egt > oat) {
    egt -= step;
    if (egt < oat) egt = oat;
  }
}

// Exponential decay: each call keeps 99.691% of the speed, so 100% becomes 99.691%, and this step
// alone never brings it to 0.
void spool_down(Apu& a) { a.rpm -= a.rpm * 0.00309; }

void run_start(Cockpit& c) {
  Apu& a = c.apu;
  // Losing fuel pressure or power at any point of the start aborts it; apu_request lets this
  // shutdown through because one of its two conditions is now false.
  if (!apu_fuel_pressure(c) || !apu_power(c)) {
    apu_request(c, ApuRequest::Shutdown);
    return;
  }
  // The first 144 frames are the light-off delay, during which neither EGT nor rpm moves.
  if (a.start_counter < ApuLightOffFrames) {
    ++a.start_counter;
    return;
  }
  if (a.egt < ApuPeakEgt && a.peaked == 0) {
    // Each frame adds one 450th of the gap from the start EGT to 620, so the peak comes about 450
    // frames after light-off whatever the start EGT; from 20 degrees that is 1.333 per frame.
    a.egt += (ApuPeakEgt - a.start_egt) * 0.0022222222222222222;
    if (a.egt >= ApuPeakEgt) a.peaked = 1;
  } else if (a.egt >= ApuPeakEgt) {
    a.peaked = 1;
  }
  // After the peak the EGT falls 1.4444 per frame toward 360, but only once the speed is past 45%.
  if (a.peaked == 1 && a.egt > ApuRunEgt && a.rpm > 45.0) a.egt -= 1.4444;
  if (a.rpm < 45.0) {
    a.rpm += 0.1;
  } else if (a.rpm < 100.0) {
    // Above 45% the gain follows a sine of the speed: 0.1 at 45%, about 1.1 near 72.5% and close
    // to 0.1 again near 100%.
    a.rpm += std::sin((a.rpm - 45.0) * 0.0571) + 0.1;
  }
  // All three must hold together: speed at least 97%, peak passed and EGT down to 360.
  if (a.rpm >= ApuRunRpm && a.peaked == 1 && a.egt <= ApuRunEgt) {
    set_control(a.power_available, ApuCode::PowerAvailable);
    a.state = ApuState::Running;
    // A master switch turned off during the start shuts the APU down the moment it reaches
    // Running, now with the 60-second cool-down.
    if (a.master.code == Code::Off) apu_request(c, ApuRequest::Shutdown);
  }
}

void run_shutdown(Cockpit& c) {
  Apu& a = c.apu;
  // The cool-down end is set only by a shutdown from Running; until the current tick passes it,
  // EGT and speed are held.
  if (!(now_ticks() > a.cooldown_end_tick)) return;
  const double oat = outside_air_celsius();
  // Three cooling rates by band: 1.4444 per frame above 360, 0.6667 above 200, and 0.0463 below
  // that.
  fall_towards_oat(a.egt, a.egt > ApuRunEgt ? 1.4444 : (a.egt > 200.0 ? 0.6667 : 0.0463), oat);
  spool_down(a);
  // Once the speed is at or below 10%, the start counter counts down one per frame, so after a
  // full start the APU reaches Off 144 frames later.
  if (a.rpm <= 10.0) {
    if (a.start_counter > 0) --a.start_counter;
    if (a.start_counter <= 0) {
      a.start_counter = 0;
      a.state = ApuState::Off;
    }
  }
}

// Maps agent 1 or 2 to its bottle; any other number gives null, which fire_handle_click treats as
// no click.
Control* bottle_of(FireProtection& f, int agent) {
  if (agent == 1) return &f.bottle[0];
  if (agent == 2) return &f.bottle[1];
  return nullptr;
}
}  // namespace

// ---- Life cycle --------------------------------------------------------------------

void apu_section(SectionIo& io, Cockpit& c) {
  Apu& a = c.apu;
  io.code("fire_agent_1", a.fire_agent_1, Code::Off);
  io.code("fire_agent_2", a.fire_agent_2, Code::Off);
  io.code("air_switch", a.air_switch, Code::Off);
  io.code("doors_auto", a.doors_auto, Code::Off);
  io.code("master", a.master, Code::Off);
  electric_apu_keys(io, c.electrical);
  io.code("fire_cont", a.fire_cont, ApuCode::FireContNormal);
  // When writing, the live state is copied into stored_state so "state" saves it; when reading,
  // the value lands in stored_state for init_apu to apply, with "0" (Off) as the default.
  if (io.writing()) a.stored_state = a.state;
  io.integer("state", a.stored_state, "0");
}

void init_apu(Cockpit& c) {
  Apu& a = c.apu;
  const double oat = outside_air_celsius();
  // The state is set to Off before the switch so that a stored Starting can pass apu_request's
  // rule that a start begins only from Off.
  a.state = ApuState::Off;
  a.start_counter = 0;
  a.peaked = 0;
  a.egt = oat;
  a.start_egt = oat;
  a.rpm = 0.0;
  a.cooldown_end_tick = 0.0;
  set_control(a.power_available, Code::Off);
  switch (a.stored_state) {
    case ApuState::Starting:
      // The start still needs fuel pressure and power at this moment; without them the APU stays
      // Off.
      apu_request(c, ApuRequest::Start);
      break;
    case ApuState::Running:
      a.state = ApuState::Running;
      break;
    case ApuState::ShuttingDown:
      apu_request(c, ApuRequest::Shutdown);
      break;
    default:
      break;
  }
  // A restored Running state skips the start: light-off done, peak passed, 360 degrees and 97% at
  // once, with the generator available.
  if (a.state == ApuState::Running) {
    a.start_counter = ApuLightOffFrames;
    a.peaked = 1;
    set_control(a.power_available, ApuCode::PowerAvailable);
    a.egt = ApuRunEgt;
    a.start_egt = oat;
    a.rpm = ApuRunRpm;
  } else {
    a.start_counter = 0;
    a.peaked = 0;
    set_control(a.power_available, Code::Off);
    a.egt = oat;
    a.start_egt = oat;
    a.rpm = 0.0;
  }
}

void init_fire_protection(FireProtection& f) {
  // Both handles in, both bottles Full with their discharge delay set, no fire latched and both
  // handle lights dark.
  for (int i = 0; i < 2; ++i) {
    f.handle[i] = 0;
    set_control(f.bottle[i], BottleCode::Full);
    f.bottle[i].delay = BottleDischargeTicks;
    f.latched[i] = 0;
    f.handle_light[i] = 0;
  }
  f.fire_test = 0;
}

void update_apu(Cockpit& c) {
  Apu& a = c.apu;
  // With the battery switch off a start or run is shut down, but apu_request still refuses this
  // for a start that keeps fuel pressure and power through an AC bus.
  if (c.electrical.battery.off != 0 && (a.state == ApuState::Starting || a.state == ApuState::Running)) {
    apu_request(c, ApuRequest::Shutdown);
  }
  switch (a.state) {
    case ApuState::Off:
      // While Off the EGT cools at the slowest rate and any leftover speed decays.
      fall_towards_oat(a.egt, 0.0463, outside_air_celsius());
      if (a.rpm > 0.0) spool_down(a);
      break;
    case ApuState::Starting:
      run_start(c);
      break;
    case ApuState::Running:
      if (a.master.code == Code::Off) apu_request(c, ApuRequest::Shutdown);
      break;
    case ApuState::ShuttingDown:
      run_shutdown(c);
      break;
    default:
      break;
  }
}

void update_engine_fire(Cockpit& c) {
  FireProtection& f = c.fire;
  // Fires latch and stay latched; nothing here clears them.
  if (token(Token::Engine1OnFire) != 0.0) f.latched[0] = 1;
  if (token(Token::Engine2OnFire) != 0.0) f.latched[1] = 1;
  // The bottles are stepped before the frozen check, so a discharge goes on while the simulation
  // is frozen.
  for (Control& bottle : f.bottle) momentary_return(bottle, BottleCode::Discharging, BottleCode::Discharged);
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_500ms]) return;
  for (int i = 0; i < 2; ++i) {
    if (!powered(c)) {
      f.handle_light[i] = 0;
    } else if (f.latched[i]) {
      // A latched fire toggles the handle light on each 500 ms pulse, so it flashes and takes
      // precedence over both tests.
      f.handle_light[i] = f.handle_light[i] ? 0 : 1;
    } else {
      f.handle_light[i] = (f.fire_test || test_on(c)) ? 1 : 0;
    }
  }
}

void efds_section(SectionIo& io, FireProtection& f) {
  io.code("apu_switch", f.efds_apu, LoopCode::Both);
  io.code("engine_switch_left", f.efds_left, LoopCode::Both);
  io.code("engine_switch_right", f.efds_right, LoopCode::Both);
}

// ---- Queries ------------------------------------------------------------------------

double outside_air_celsius() { return ambient_celsius(token(Token::AmbientTemperature)); }

bool apu_fuel_pressure(const Cockpit& c) {
  return pump_delivering(c, FuelPump::FwdRight) || pump_delivering(c, FuelPump::AftRight) ||
         pump_delivering(c, FuelPump::FwdCenter) || pump_delivering(c, FuelPump::AftCenter) ||
         start_pump_delivering(c);
}

bool apu_power(const Cockpit& c) {
  return ac_bus_powered(c, 1) || ac_bus_powered(c, 2) || battery_available(c.electrical);
}

void apu_request(Cockpit& c, ApuRequest request) {
  Apu& a = c.apu;
  if (request == ApuRequest::Start) {
    // A start is accepted only from Off with fuel pressure and power; the current EGT is kept so
    // run_start's rise rate is measured from it.
    if (a.state != ApuState::Off) return;
    if (!apu_fuel_pressure(c) || !apu_power(c)) return;
    a.state = ApuState::Starting;
    a.start_egt = a.egt;
  } else if (request == ApuRequest::Shutdown) {
    // Repeated shutdowns are ignored, and a start with fuel pressure and power cannot be cut short
    // here. A request while Off still enters ShuttingDown, which goes back to Off once the
    // cool-down tick has passed and the speed is at most 10%.
    if (a.state == ApuState::ShuttingDown) return;
    if (a.state == ApuState::Starting && apu_fuel_pressure(c) && apu_power(c)) return;
    // Only a shutdown from Running starts the 1080-tick cool-down.
    if (a.state == ApuState::Running) a.cooldown_end_tick = now_ticks() + ApuCooldownTicks;
    set_control(a.power_available, Code::Off);
    a.state = ApuState::ShuttingDown;
    a.peaked = 0;
  }
}

bool apu_air_on(const Apu& a) { return a.air_switch.code != Code::Off; }

// ---- Panel controls ------------------------------------------------------------------

void apu_master_upper(Cockpit& c) {
  Control& m = c.apu.master;
  // From Start the upper click steps to Run without a request; from Run it turns off and shuts
  // down; from Off it stays off.
  if (m.code == ApuCode::MasterStart) {
    set_control(m, ApuCode::MasterRun);
    return;
  }
  const bool leaving_run = m.code == ApuCode::MasterRun;
  set_control(m, Code::Off);
  if (leaving_run) apu_request(c, ApuRequest::Shutdown);
}

void apu_master_lower_press(Cockpit& c) {
  Control& m = c.apu.master;
  if (m.code == ApuCode::MasterRun) {
    set_control(m, ApuCode::MasterStart);
    // Moving down from Run to the spring-loaded Start requests a start only while the fire control
    // switch is normal.
    if (c.apu.fire_cont.code == ApuCode::FireContNormal) apu_request(c, ApuRequest::Start);
  } else if (m.code == Code::Off) {
    set_control(m, ApuCode::MasterRun);
  } else {
    set_control(m, ApuCode::MasterStart);
  }
}

void apu_master_release(Apu& a) {
  if (a.master.code == ApuCode::MasterStart) set_control(a.master, ApuCode::MasterRun);
}

void apu_fire_cont_click(Cockpit& c) {
  Control& f = c.apu.fire_cont;
  // Switching fire control off shuts the APU down; switching it back to normal does not restart
  // it.
  if (f.code == ApuCode::FireContNormal) {
    set_control(f, Code::Off);
    apu_request(c, ApuRequest::Shutdown);
  } else {
    set_control(f, ApuCode::FireContNormal);
  }
}

// Upper steps AirOther to AirOn and any other code to Off; lower steps Off to AirOn and any other
// code to AirOther.
void apu_air_upper(Control& air) { set_control(air, air.code == ApuCode::AirOther ? ApuCode::AirOn : Code::Off); }

void apu_air_lower(Control& air) {
  if (air.code == ApuCode::AirOn) {
    set_control(air, ApuCode::AirOther);
  } else if (air.code == Code::Off) {
    set_control(air, ApuCode::AirOn);
  } else {
    set_control(air, ApuCode::AirOther);
  }
}

// A click toggles between Off and the middle position; the rocker moves A, middle, B one step at a
// time and stops at the ends.
void apu_doors_click(Control& doors) { set_control(doors, doors.code == Code::Off ? ApuCode::DoorsMid : Code::Off); }

void apu_doors_upper(Control& doors) {
  if (doors.code == ApuCode::DoorsB) {
    set_control(doors, ApuCode::DoorsMid);
  } else if (doors.code == ApuCode::DoorsMid) {
    set_control(doors, ApuCode::DoorsA);
  }
}

void apu_doors_lower(Control& doors) {
  if (doors.code == ApuCode::DoorsA) {
    set_control(doors, ApuCode::DoorsMid);
  } else if (doors.code == ApuCode::DoorsMid) {
    set_control(doors, ApuCode::DoorsB);
  }
}

void fire_handle_click(FireProtection& f, int handle, int agent) {
  // Handle and agent numbers other than 1 or 2 are ignored.
  if (handle != 1 && handle != 2) return;
  Control* bottle = bottle_of(f, agent);
  if (bottle == nullptr) return;
  int32_t& h = f.handle[handle - 1];
  // A click on a pulled handle pushes it back in, whichever agent it used, and leaves the bottle
  // as it is.
  if (h != 0) {
    h = 0;
    return;
  }
  h = agent;
  // A bottle discharges once, whichever handle reaches it first.
  if (bottle->code == BottleCode::Full) set_control(*bottle, BottleCode::Discharging);
}

void fire_test_button(Cockpit& c, bool press) {
  if (press) {
    c.fire.fire_test = 1;
    // Both voices go in front of waiting warnings; the left engine's plays first.
    raise_warning_first(c.warnings, Warning::FireRightEngine);
    raise_warning_first(c.warnings, Warning::FireLeftEngine);
  } else {
    c.fire.fire_test = 0;
  }
}

void efds_switch_upper(Control& sw) {
  // The switch rests at A, Both or B; upper moves one step toward A, lower one step toward B, and
  // the far end does nothing further.
  if (sw.code == LoopCode::Both) {
    set_control(sw, LoopCode::A);
  } else if (sw.code == LoopCode::B) {
    set_control(sw, LoopCode::Both);
  }
}

void efds_switch_lower(Control& sw) {
  if (sw.code == LoopCode::Both) {
    set_control(sw, LoopCode::B);
  } else if (sw.code == LoopCode::A) {
    set_control(sw, LoopCode::Both);
  }
}

// ---- Lights and pictures ------------------------------------------------------------

int apu_master_frame(const Control& master) {
  if (master.code == ApuCode::MasterStart) return 2;
  return master.code == ApuCode::MasterRun ? 1 : 0;
}

int apu_air_frame(const Control& air) {
  if (air.code == ApuCode::AirOn) return 1;
  return air.code == ApuCode::AirOther ? 2 : 0;
}

int apu_doors_frame(const Control& doors) {
  if (doors.code == ApuCode::DoorsB) return 3;
  if (doors.code == ApuCode::DoorsA) return 1;
  return doors.code == ApuCode::DoorsMid ? 2 : 0;
}

int efds_switch_frame(const Control& sw) {
  if (sw.code == LoopCode::Both) return 1;
  return sw.code == LoopCode::B ? 2 : 0;
}

bool fire_handle_light(const Cockpit& c, int handle) {
  if (handle != 1 && handle != 2) return false;
  return c.fire.handle_light[handle - 1] == 1;
}

bool agent_low_light(const Cockpit& c, int agent) {
  if (agent != 1 && agent != 2) return false;
  // Lit with power during a lamp test or fire test, or once the bottle is Discharged.
  return powered(c) && (test_on(c) || c.fire.fire_test == 1 || c.fire.bottle[agent - 1].code == BottleCode::Discharged);
}

double agent_remaining_percent(const FireProtection& f, int agent) {
  if (agent != 1 && agent != 2) return 0.0;
  // A discharging bottle still reads 100% until it becomes Discharged.
  return f.bottle[agent - 1].code == BottleCode::Discharged ? 0.0 : 100.0;
}

bool efds_loop_light(const Cockpit& c, const Control& sw, int loop) {
  if (!powered(c)) return false;
  // The lamp test lights both loops; the fire test lights only the loops the switch selects, e.g.
  // the switch at A lights loop 1 only.
  if (test_on(c)) return true;
  if (c.fire.fire_test != 1) return false;
  if (loop == 1) return sw.code == LoopCode::Both || sw.code == LoopCode::A;
  if (loop == 2) return sw.code == LoopCode::Both || sw.code == LoopCode::B;
  return false;
}

// Speed maps linearly onto the needle: 0% gives 270, 97% gives 3762.
double apu_rpm_needle(const Apu& a) { return a.rpm * 36.0 + 270.0; }
