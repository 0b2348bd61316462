/*
 * Maps the simulator's engine quantities and commands onto the cockpit's engine start panel,
 * throttle box, reverser lights, fuel-used counters and engine instruments. Each update function
 * reads simulator tokens every frame and either moves local state (lever pictures, reverser
 * sequences, fuel heat cycles, fuel used) or sends simulator events; the panel click handlers
 * change Control codes and send starter, throttle and fuel lever events. Lights, pictures and
 * needles are pure reads of that state, and nearly all of them show a rest value while
 * power_available is 0.
 */
#include "systems/engines.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"
#include "host/ids.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {

constexpr double LbToKg = 0.453592;
// Upper bounds of the reverse-thrust frames: a negative lever value takes the index of the first
// edge it lies below.
constexpr double ReverseFrameEdges[] = {-4080, -3584, -3072, -2560, -2048, -1536, -1024, -512, 0};

// Per engine, the simulator tokens read back and the events sent.
struct EngineIds {
  int32_t n1, n2, egt, oil_pressure, oil_temperature, oil_quantity, fuel_flow, throttle, fuel_lever;
  uint32_t starter, throttle_set, lever_open, lever_cutoff, shutoff;
};
constexpr EngineIds Ids[2] = {
    {Token::Engine1N1, Token::Engine1N2, Token::Engine1Egt, Token::Engine1OilPressure, Token::Engine1OilTemperature,
     Token::Engine1OilQuantity, Token::Engine1FuelFlow, Token::Engine1Throttle, Token::Engine1FuelLever,
     Event::Starter1Toggle, Event::Throttle1Set, Event::FuelLever1Open, Event::FuelLever1Cutoff, Event::FuelShutoff1},
    {Token::Engine2N1, Token::Engine2N2, Token::Engine2Egt, Token::Engine2OilPressure, Token::Engine2OilTemperature,
     Token::Engine2OilQuantity, Token::Engine2FuelFlow, Token::Engine2Throttle, Token::Engine2FuelLever,
     Event::Starter2Toggle, Event::Throttle2Set, Event::FuelLever2Open, Event::FuelLever2Cutoff, Event::FuelShutoff2},
};
// Any n other than 2 selects engine 1's entry, so 0 or 3 act on engine 1.
const EngineIds& ids(int n) { return Ids[n == 2 ? 1 : 0]; }
int index_of(int n) { return n == 2 ? 1 : 0; }

bool powered(const Cockpit& c) { return power_available(c.electrical); }
bool metric(const Cockpit& c) { return c.units.system == 1 || c.units.system == 2; }

// Any nonzero lever token counts as open.
int32_t lever_picture_from_token(double lever) { return lever != 0.0 ? LeverOpenFrame : LeverClosedFrame; }

}  // namespace

// ---- Life cycle -------------------------------------------------------------------

void engine_starter_section(SectionIo& io, Engines& e) {
  io.code("start_pump", e.start_pump, Code::Off);
  io.code("ignition", e.ignition, Code::Off);
  io.code("fuel_heat_left", e.fuel_heat[0], Code::Off);
  io.code("fuel_heat_right", e.fuel_heat[1], Code::Off);
  io.code("starter_left", e.starter[0], Code::Off);
  io.code("starter_right", e.starter[1], Code::Off);
}

// On write a counter is truncated to whole pounds and stored only as an integer.
void fuel_flow_section(SectionIo& io, Engines& e) {
  static const char* const keys[2] = {"eng1_fuel_used_pounds", "eng2_fuel_used_pounds"};
  for (int i = 0; i < 2; ++i) {
    if (io.writing()) {
      io.write_only_integer(keys[i], static_cast<int32_t>(e.fuel_used[i]));
      continue;
    }
    double v = 0.0;
    io.real(keys[i], v, "0", "%.0f", 10);
    // A negative, oversized or non-numeric value fails the comparisons and becomes 0.
    e.fuel_used[i] = (v > 0.0 && v < FuelUsedLimit) ? v : 0.0;
  }
  if (io.reading()) {
    const double total = token(Token::TotalFuelWeight);
    const double start = (total > 0.0 && total < FuelUsedLimit) ? total : 0.0;
    // Taking the current total as the baseline keeps the first update_fuel_used from counting a
    // fall measured against a stale total.
    e.last_total[0] = e.last_total[1] = start;
  }
}

void init_thrust_levers(Engines& e) {
  e.lever_step_ticks = 1.0;
  for (int i = 0; i < 2; ++i) {
    e.fuel_lever[i] = FuelLeverAnimation{};
    // The pictures start at the simulator's lever positions, so connecting starts no animation.
    e.fuel_lever[i].frame = lever_picture_from_token(token(Ids[i].fuel_lever));
  }
}

void init_reversers(Engines& e) {
  for (Reverser& r : e.reverser) r = Reverser{};
}

void start_lever_animation(FuelLeverAnimation& a, int32_t direction, double now) {
  a.active = 1;
  a.steps = 0;
  a.start_tick = now;
  a.direction = direction > 0 ? 1 : -1;
}

void step_lever_animation(FuelLeverAnimation& a, double step_ticks, double now) {
  if (a.active == 0) return;
  const int32_t target = a.direction > 0 ? LeverOpenFrame : LeverClosedFrame;
  const double elapsed = now - a.start_tick;
  // Frames due are the whole steps elapsed; with no positive step the full 17-frame run (1 to 18)
  // is due at once. Example: step 1 tick, 5.7 ticks elapsed gives due 5, so frame 1 moves to 6.
  const int32_t due = step_ticks > 0.0 ? static_cast<int32_t>(std::floor(elapsed / step_ticks)) : 17;
  // Catches up several frames in one call when updates lag, never past the target.
  while (a.steps < due && a.frame != target) {
    a.frame += a.direction;
    ++a.steps;
  }
  // A tick counter that jumped back (a flight reload) or a finished run ends it.
  if (a.frame == target || elapsed < 0.0) {
    a.frame = target;
    a.active = 0;
  }
}

void update_thrust_levers(Cockpit& c) {
  Engines& e = c.engines;
  const double now = now_ticks();
  for (int i = 0; i < 2; ++i) {
    FuelLeverAnimation& a = e.fuel_lever[i];
    const double lever = token(Ids[i].fuel_lever);
    // A new run starts only when none is running; between 100 and 16300 nothing starts, and a
    // running animation finishes towards its target even if the lever has already moved back.
    if (a.active == 0) {
      if (lever < 100.0 && a.frame != LeverClosedFrame)
        start_lever_animation(a, -1, now);
      else if (lever > 16300.0 && a.frame != LeverOpenFrame)
        start_lever_animation(a, +1, now);
    }
    step_lever_animation(a, e.lever_step_ticks, now);
    // A pulled fire handle keeps the engine's fuel shut off.
    const int32_t handle = c.fire.handle[i];
    // Sent every frame while the handle is at 1 or 2 and the lever is not zero.
    if ((handle == 1 || handle == 2) && lever != 0.0) send(Ids[i].shutoff, 0);
  }
}

void update_engine_start(Cockpit& c) {
  Engines& e = c.engines;
  // Drop-back happens at most once per second and not while frozen: StarterLowest goes to
  // StarterLower, StarterUpper to Off.
  if (!c.frame.sim_frozen && c.frame.pulse[pulse_1s_b]) {
    for (int i = 0; i < 2; ++i) {
      if (!engine_running(i + 1)) continue;
      // The start position drops back once the engine has lit.
      if (e.starter[i].code == StartCode::StarterLowest)
        set_control(e.starter[i], StartCode::StarterLower);
      else if (e.starter[i].code == StartCode::StarterUpper)
        set_control(e.starter[i], Code::Off);
    }
  }
  const double seconds = token(Token::SecondsCounter);
  for (int i = 0; i < 2; ++i) {
    FuelHeatCycle& h = e.heat[i];
    // A cycle ends once the seconds counter passes end_time; a press during a running cycle does
    // not extend it.
    if (h.active != 0 && seconds > h.end_time) h.active = 0;
    const bool pressed = e.fuel_heat[i].code == Code::On || e.heat_pressed[i] != 0;
    // The latched press is consumed each frame, so a switch held On past end_time starts a new
    // cycle at once.
    e.heat_pressed[i] = 0;
    if (pressed && h.active == 0) {
      h.active = 1;
      h.end_time = seconds + FuelHeatSeconds;
    }
  }
}

void update_reversers(Cockpit& c) {
  const double now = now_ticks();
  for (int i = 0; i < 2; ++i) {
    Reverser& r = c.engines.reverser[i];
    const double lever = token(Ids[i].throttle);
    // Unlocking and Stowing ignore the lever and finish after ReverserTravelTicks; a deployed
    // reverser stays Deployed while the lever lies between -1000 and 0.
    switch (r.state) {
      case ReverserState::Stowed:
        if (lever < 0.0) {
          r.state = ReverserState::Unlocking;
          r.deadline = now + ReverserTravelTicks;
        }
        break;
      case ReverserState::Unlocking:
        if (now > r.deadline) r.state = ReverserState::Deployed;
        break;
      case ReverserState::Deployed:
        if (lever > ReverserStowAbove) {
          r.state = ReverserState::Stowing;
          r.deadline = now + ReverserTravelTicks;
        }
        break;
      case ReverserState::Stowing:
        if (now > r.deadline) r.state = ReverserState::Stowed;
        break;
      // An unknown state resets to Stowed.
      default:
        r.state = ReverserState::Stowed;
        break;
    }
  }
}

void update_fuel_used(Cockpit& c) {
  Engines& e = c.engines;
  const double total = token(Token::TotalFuelWeight);
  const double flow1 = std::max(0.0, token(Token::Engine1FuelFlow));
  const double flow2 = std::max(0.0, token(Token::Engine2FuelFlow));
  const double flows = flow1 + flow2;
  // The fall is split by fuel flow. Example: total 10000 to 9990 with flows 3000 and 1000 adds 7.5
  // to engine 1 and 2.5 to engine 2; with both flows zero the fall is lost, since last_total still
  // moves.
  const double share[2] = {flows > 0.0 ? flow1 / flows : 0.0, flows > 0.0 ? flow2 / flows : 0.0};
  for (int i = 0; i < 2; ++i) {
    // Refuelling (a rising total) adds nothing; only a fall is counted.
    if (total < e.last_total[i]) e.fuel_used[i] += (e.last_total[i] - total) * share[i];
    e.last_total[i] = total;
    while (e.fuel_used[i] >= FuelUsedLimit) e.fuel_used[i] -= FuelUsedLimit;
  }
}

// ---- Panel controls ---------------------------------------------------------------

void start_pump_click(Engines& e) { toggle_control(e.start_pump); }

// Moves one position up the three-position switch: from IgnitionLower to Off, otherwise to
// IgnitionUpper; ignition_lower mirrors it.
void ignition_upper(Control& ignition) {
  set_control(ignition, ignition.code == StartCode::IgnitionLower ? Code::Off : StartCode::IgnitionUpper);
}

void ignition_lower(Control& ignition) {
  set_control(ignition, ignition.code == StartCode::IgnitionUpper ? Code::Off : StartCode::IgnitionLower);
}

// Each press toggles the switch; only a press that turns it On latches heat_pressed for the next
// update.
void fuel_heat_press(Engines& e, int n) {
  Control& heat = e.fuel_heat[index_of(n)];
  set_control(heat, heat.code == Code::Off ? Code::On : Code::Off);
  if (heat.code == Code::On) e.heat_pressed[index_of(n)] = 1;
}

void fuel_heat_release(Engines& e, int n) {
  Control& heat = e.fuel_heat[index_of(n)];
  if (heat.code == Code::On) set_control(heat, Code::Off);
}

// One step up per click: StarterLowest, StarterLower, Off, StarterUpper; only entering
// StarterUpper sends the starter event. starter_lower steps the other way and sends on entering
// StarterLowest.
void starter_upper(Engines& e, int n) {
  Control& s = e.starter[index_of(n)];
  if (s.code == StartCode::StarterLowest) {
    set_control(s, StartCode::StarterLower);
  } else if (s.code == StartCode::StarterLower) {
    set_control(s, Code::Off);
  } else if (s.code == Code::Off) {
    set_control(s, StartCode::StarterUpper);
    send(ids(n).starter, 0);
  }
}

void starter_lower(Engines& e, int n) {
  Control& s = e.starter[index_of(n)];
  if (s.code == StartCode::StarterUpper) {
    set_control(s, Code::Off);
  } else if (s.code == Code::Off) {
    set_control(s, StartCode::StarterLower);
  } else if (s.code == StartCode::StarterLower) {
    set_control(s, StartCode::StarterLowest);
    send(ids(n).starter, 0);
  }
}

// y 0 gives 16383 and y 405 gives -3867, a reverse value.
int32_t throttle_lever_value(int32_t y) { return 16383 - 50 * y; }

void throttle_drag(int engine, int32_t y) {
  const int32_t value = throttle_lever_value(std::clamp(y, 0, ThrottleAreaHeight));
  // A negative value is carried as its two's-complement bit pattern.
  const uint32_t word = static_cast<uint32_t>(value);
  // Engine values other than 0, 1 or 2 send nothing.
  if (engine == 0 || engine == 1) send(Event::Throttle1Set, word);
  if (engine == 0 || engine == 2) send(Event::Throttle2Set, word);
}

void fuel_lever_click(int n) {
  const EngineIds& id = ids(n);
  send(token(id.fuel_lever) == 0.0 ? id.lever_open : id.lever_cutoff, 0);
}

void fuel_reset_press(Engines& e) {
  // Counters clear on press, not on release.
  e.fuel_used[0] = e.fuel_used[1] = 0.0;
  set_control(e.fuel_reset, Code::On);
}

void fuel_reset_release(Engines& e) { set_control(e.fuel_reset, Code::Off); }

// ---- Queries, lights and pictures ------------------------------------------------------

bool fuel_heat_active(const Engines& e, int n) { return e.heat[index_of(n)].active != 0; }

bool start_valve_open(const Engines& e, int n) { return e.starter[index_of(n)].code == StartCode::StarterLowest; }

bool reverser_unlock_light(const Cockpit& c, int n) {
  // The unlock light stays lit through Unlocking, Deployed and Stowing; the thrust light only in
  // Deployed.
  return powered(c) && (lamp_test_on(c.lamp_test) || c.engines.reverser[index_of(n)].state != ReverserState::Stowed);
}

bool reverser_thrust_light(const Cockpit& c, int n) {
  return powered(c) && (lamp_test_on(c.lamp_test) || c.engines.reverser[index_of(n)].state == ReverserState::Deployed);
}

// IgnitionUpper and any unlisted code show frame 0.
int ignition_frame(const Control& ignition) {
  if (ignition.code == StartCode::IgnitionLower) return 2;
  if (ignition.code == Code::Off) return 1;
  return 0;
}

int starter_frame(const Control& starter) {
  if (starter.code == StartCode::StarterLowest) return 3;
  if (starter.code == StartCode::StarterLower) return 2;
  if (starter.code == Code::Off) return 1;
  return 0;
}

// Example: -3000 lies below -2560 first, giving frame 3; -300 gives 8; 8400 gives 9 + 20 = 29;
// 16383 would give 48 and is capped at 47.
int throttle_lever_frame(double v) {
  if (!(v < 16385.0)) return 0;  // also a value that is not a number
  if (v < 0.0) {
    for (int k = 0; k < 9; ++k) {
      if (v < ReverseFrameEdges[k]) return k;
    }
    return 8;
  }
  return std::min(47, 9 + static_cast<int>(v / 420.0));
}

double fuel_used_shown(const Cockpit& c, int n) {
  const double u = c.engines.fuel_used[index_of(n)];
  return metric(c) ? u * LbToKg : u;
}

// b is the value in hundredths. Example: 1234.56 gives b 123456; drum 0 reads 999 - 456 = 543,
// drum 1 takes digit 3 and reads 699. At 1239.95 the part below is 995, above 900, so drum 1 adds
// 95 and reads 604. Drums above 4 act as drum 4.
double fuel_used_drum(const Cockpit& c, int n, int drum) {
  if (!powered(c)) return 999.0;
  const double u = std::clamp(fuel_used_shown(c, n), 0.0, FuelUsedLimit);
  const int64_t b = static_cast<int64_t>(std::floor(u * 100.0));
  if (drum <= 0) return 999.0 - static_cast<double>(b % 1000);
  const int k = std::min(drum, 4);
  int64_t place = 1000;  // 10^(k+2)
  for (int i = 1; i < k; ++i) place *= 10;
  int64_t d = (b / place) % 10 * 100;
  // The drum turns over together with the one below in that one's last tenth.
  const int64_t below = b % place;
  if (below > place - 100) d += b % 100;
  return 999.0 - static_cast<double>(d);
}

// ---- Instruments ------------------------------------------------------------------------

double n1_needle(const Cockpit& c, int n) { return powered(c) ? std::clamp(token(ids(n).n1), 0.0, 110.0) : 0.0; }

// Example: a token value of 2 gives 342.
double n_second_needle(const Cockpit& c, int32_t token_id) { return powered(c) ? token(token_id) * 36.0 + 270.0 : 0.0; }

double n2_needle(const Cockpit& c, int n) { return powered(c) ? std::clamp(token(ids(n).n2), 0.0, 18022.0) : 0.0; }

double egt_needle(const Cockpit& c, int n) {
  return powered(c) ? std::clamp(token(ids(n).egt) * 0.05249343832020997, 0.0, 16384.0) : 0.0;
}

// Three joined linear pieces: 4000 gives 35, 12000 gives 45, 20000 gives 55.
double oil_pressure_psi(double x) {
  if (x < 4000.0) return x * 0.00875;
  if (x < 20000.0) return (x - 4000.0) * 0.00125 + 35.0;
  return (x - 20000.0) * 0.001125 + 55.0;
}

double oil_pressure_needle(const Cockpit& c, int n) {
  return powered(c) ? std::clamp(oil_pressure_psi(token(ids(n).oil_pressure)), 0.0, 29789.0) : 0.0;
}

double oil_temperature_needle(const Cockpit& c, int n) {
  return powered(c) ? std::clamp(token(ids(n).oil_temperature) * 0.008545547769612033, 0.0, 29789.0) : 0.0;
}

double oil_quantity_needle(const Cockpit& c, int n) {
  return powered(c) ? std::clamp(token(ids(n).oil_quantity) / 1024.0, 0.0, 18432.0) : 0.0;
}

double fuel_flow_needle(const Cockpit& c, int n) {
  if (!powered(c)) return 0.0;
  const double flow = std::clamp(token(ids(n).fuel_flow), 0.0, 17000.0);
  // Example: 1000 gives 907.184 in metric units.
  return metric(c) ? flow * LbToKg * 2.0 : flow;
}

double fuel_temperature_left_needle(const Cockpit& c) {
  // The two fuel temperature needles rest at different values without power: 180 for the left, 0
  // for the right.
  return powered(c) ? token(Token::AmbientTemperature) * 144.0 + 175.0 : 180.0;
}

double fuel_temperature_right_needle(const Cockpit& c) {
  return powered(c) ? 5.0 - token(Token::AmbientTemperature) * 144.0 : 0.0;
}
