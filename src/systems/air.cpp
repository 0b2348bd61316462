/*
 * Models cabin pressurization, air conditioning and pneumatic duct pressure, with their panel
 * controls and indicators, all kept in the cockpit's Air record. The update functions run as
 * numbered steps, and most of their work happens only on their once-a-second pulse when the sim is
 * not frozen. Lever animations and the rate wheel move one code per whole elapsed tick whenever
 * they are called. Panel handlers either set Control codes directly or start animations that the
 * step functions finish. Section functions load and save settings, and the init functions set
 * runtime state from the present altitude and outside temperature.
 */
#include "systems/air.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {
constexpr double CabinScheduleBase = 2000.0;  // feet below which the schedule asks for sea level
constexpr double CabinScheduleSlope = 0.22857142857142856;
constexpr double PsiPerFoot = 0.00026793103680174796;
constexpr double ManualRateStep = 1.6666666666666667;  // 100 feet per minute
constexpr double ManualRateMax = 2000.0 / 60.0;
constexpr double AutoDemand = 22.0;
constexpr int32_t RateWheelFrames = 6;

struct RateLimit {
  double climb;
  double descent;
};
// Cabin altitude limits per second, indexed by rate-limit code 1..13: climb is positive and
// descent negative. Times 60 they give feet per minute; for example, code 7 (index 6) allows 700
// up and 300 down.
constexpr RateLimit rate_limits[13] = {
    {1.6666666666666667, -0.6666666666666666},
    {3.3333333333333335, -1.25},
    {5.0, -2.0},
    {6.666666666666667, -2.75},
    {8.333333333333334, -3.5},
    {10.0, -4.25},
    {11.666666666666666, -5.0},
    {15.333333333333334, -6.5},
    {19.0, -8.0},
    {22.666666666666668, -9.5},
    {26.333333333333332, -11.0},
    {30.0, -12.5},
    {33.333333333333336, -14.0},
};

// Out-of-range codes are clamped so the table index always lies in 0..12.
int32_t rate_index(int32_t code) { return std::clamp(code, 1, 13) - 1; }
bool on_ground() { return token(Token::OnGround) != 0.0; }
double oat_celsius() { return token(Token::AmbientTemperature) * 256.0; }
// Example: at 30000 ft, (30000 − 2000) × 0.228571 gives a cabin of 6400 ft. Below 2000 ft the
// result is negative, so callers bound it.
double scheduled_cabin(double aircraft_altitude) {
  return (aircraft_altitude - CabinScheduleBase) * CabinScheduleSlope;
}
bool lamp_test(const Cockpit& c) { return lamp_test_on(c.lamp_test); }
}  // namespace

// ---- Lever animations ------------------------------------------------------------------

void start_animation(LeverAnimation& a, int32_t target, double now) {
  a.target = target;
  a.active = true;
  a.last_tick = now;
}

// The lever moves one code per whole tick and never passes the target. Example: code 1, target 3,
// last_tick 10, now 12.7 gives 2 steps; the code becomes 3, last_tick becomes 12 and the animation
// stops.
void step_animation(Control& c, LeverAnimation& a, double now) {
  if (!a.active) return;
  if (now < a.last_tick) a.last_tick = now;  // the tick counter jumped back
  const int32_t steps = static_cast<int32_t>(now - a.last_tick);
  if (steps < 1) return;
  // Only whole steps are added, so the part of a tick left over carries into the next call.
  a.last_tick += steps;
  const int32_t distance = a.target - c.code;
  const int32_t move = std::min(steps, std::abs(distance));
  set_control(c, c.code + (distance > 0 ? move : -move));
  if (c.code == a.target) a.active = false;
}

void two_ended_lever_click(Control& c, LeverAnimation& a, int32_t end_a, int32_t end_b, double now) {
  // A click during an animation, or while the lever sits between its ends, snaps it to end_a at
  // once; otherwise it animates to the other end.
  if (a.active || (c.code != end_a && c.code != end_b)) {
    a.active = false;
    set_control(c, end_a);
    return;
  }
  start_animation(a, c.code == end_a ? end_b : end_a, now);
}

// ---- Engine and APU quantities ----------------------------------------------------------

// Engine n runs: the simulator's combustion flag. The one place that reads it
// for the air systems, so it can follow the engines unit later.
bool air_engine_running(int n) { return token(n == 1 ? Token::Engine1Combustion : Token::Engine2Combustion) != 0.0; }

bool apu_air_available(const Cockpit& c) {
  // APU air needs the APU running and its air switch in any position except Off.
  return c.apu.state == ApuState::Running && c.apu.air_switch.code != Code::Off;
}

// ---- Life cycle -------------------------------------------------------------------------

void init_cabin_pressure(Air& a) {
  const double altitude = token(Token::PlaneAltitude);
  // The cabin starts on the schedule above 2000 ft and at 0 below, so a flight loaded in the air
  // begins with no jump in pressure.
  a.cabin_altitude = altitude > CabinScheduleBase ? scheduled_cabin(altitude) : 0.0;
  a.cabin_target = a.cabin_altitude;
  a.cabin_rate = 0.0;
  a.previous_rate = 0.0;
  a.manual_rate = 0.0;
  a.differential = 0.0;
  set_control(a.press_button, Code::Off);
  a.manual_lever_anim = LeverAnimation{};
  a.rate_wheel_run = 0;
  a.rate_wheel_steps = 0;
}

void init_air_condition(Air& a) {
  const double oat = oat_celsius();
  a.temperature[0] = a.temperature[1] = oat;
  a.demand[0] = a.demand[1] = 0.0;
}

void init_pneumatic_xfeed(Air& a) {
  a.duct_pressure = 0.0;
  a.xfeed_anim[0] = a.xfeed_anim[1] = LeverAnimation{};
}

void cabin_press_section(SectionIo& io, Air& a) {
  if (io.reading()) {
    double altitude = 0.0;
    io.real("landing_altitude", altitude, "0", "%.0f", 20);
    // A loaded landing altitude is kept within -1500..14000 ft, the same range the knob allows.
    a.landing_altitude = std::clamp(altitude, -1500.0, 14000.0);
  } else {
    // The value is saved as a truncated integer, so any fraction of a foot is lost.
    io.write_only_integer("landing_altitude", static_cast<int32_t>(a.landing_altitude));
  }
  io.code("system_selector", a.system_selector, AirCode::SystemPrimary);
  io.code("rate_limit", a.rate_limit, 7);
  io.code("manual_lever", a.manual_lever, AirCode::ManualLeverAuto);
  io.code("rate_wheel", a.rate_wheel, 1);
}

void air_condition_section(SectionIo& io, Air& a) {
  io.code("cockpit_temp", a.temp_selector[0], AirCode::TempAuto);
  io.code("cabin_temp", a.temp_selector[1], AirCode::TempAuto);
  io.code("supply_left", a.supply[0], AirCode::SupplyOff);
  io.code("supply_right", a.supply[1], AirCode::SupplyOff);
  io.code("temp_select", a.temp_select, AirCode::TempSelectDemand);
  io.code("radio_rack_venturi", a.radio_rack_venturi, AirCode::VenturiNormal);
  io.real_in_range("l_valve_temp", a.demand[0], "0.0", "%3.1f", 0.0, 6.0);
  io.real_in_range("r_valve_temp", a.demand[1], "0.0", "%3.1f", 0.0, 6.0);
}

void pneumatic_xfeed_section(SectionIo& io, Air& a) {
  io.code("left", a.xfeed[0], AirCode::XfeedClosed);
  io.code("right", a.xfeed[1], AirCode::XfeedClosed);
}

void recirculation_fan_section(SectionIo& io, Air& a) { io.code("fan_switch", a.fan_switch, 0); }

// ---- Pressure controller (step 6) ----------------------------------------------------------

double rate_limit_climb(int32_t code) { return rate_limits[rate_index(code)].climb; }
double rate_limit_descent(int32_t code) { return rate_limits[rate_index(code)].descent; }

void update_cabin_pressure(Cockpit& c) {
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_b]) return;
  Air& a = c.air;
  const double altitude = token(Token::PlaneAltitude);
  // On the ground the cabin follows the aircraft altitude exactly, so the differential below comes
  // out as 0.
  if (on_ground()) {
    a.cabin_target = altitude;
    a.cabin_altitude = altitude;
    a.cabin_rate = 0.0;
  } else if (a.manual_lever.code == AirCode::ManualLeverAuto) {
    // The target is never below the landing altitude: at 10000 ft the schedule gives about 1829
    // ft, but with a landing altitude of 3000 the target is 3000.
    a.cabin_target = std::max(scheduled_cabin(altitude), a.landing_altitude);
    // The cabin moves toward the target by at most one table limit per second; for example, cabin
    // 0, target 3000 and code 7 give +11.67 ft this second.
    a.cabin_rate = std::clamp(a.cabin_target - a.cabin_altitude, rate_limit_descent(a.rate_limit.code),
                              rate_limit_climb(a.rate_limit.code));
    a.cabin_altitude += a.cabin_rate;
    const double change = a.cabin_rate - a.previous_rate;
    // A change of more than 1 ft/s between seconds starts the rate wheel turning six frames in the
    // same direction.
    if (change > 1.0 || change < -1.0) {
      a.rate_wheel_run = change > 0.0 ? +1 : -1;
      a.rate_wheel_steps = RateWheelFrames;
      a.rate_wheel_last_tick = now_ticks();
    }
    a.previous_rate = a.cabin_rate;
  } else {
    // In manual mode cabin_altitude does not change, so the differential below follows only the
    // aircraft altitude.
    a.cabin_rate = a.manual_rate;  // shown on the climb indicator; the outflow valve holds the cabin
  }
  // The differential is the altitude difference scaled by PsiPerFoot; it is negative when the
  // cabin is above the aircraft.
  a.differential = (altitude - a.cabin_altitude) * PsiPerFoot;
}

// ---- Air conditioning (step 7) ---------------------------------------------------------------

void update_air_condition(Cockpit& c) {
  Air& a = c.air;
  // With both supplies off, demand follows the outside temperature. Otherwise selectors in auto
  // ask for 22, and manual selectors keep their set demand.
  if (a.supply[0].code == AirCode::SupplyOff && a.supply[1].code == AirCode::SupplyOff) {
    a.demand[0] = a.demand[1] = oat_celsius();
  } else {
    for (int i = 0; i < 2; ++i) {
      if (a.temp_selector[i].code == AirCode::TempAuto) a.demand[i] = AutoDemand;
    }
  }
  // The demand update above runs before this gate, even when frozen or off the pulse.
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_a]) return;
  a.temp_face_metric = c.units.system != 0;
  // Temperatures change only while an engine or the APU supplies air.
  if (!(air_engine_running(1) || air_engine_running(2) || apu_air_available(c))) return;
  for (int i = 0; i < 2; ++i) {
    const double gap = a.demand[i] - a.temperature[i];
    // The step grows with the gap: demand 22 and temperature 12 give a gap of 10, a step of 0.07
    // and a new temperature of 12.07. A gap within the step snaps to the demand.
    const double step = 0.05 + 0.002 * std::fabs(gap);
    a.temperature[i] = std::fabs(gap) <= step ? a.demand[i] : a.temperature[i] + (gap > 0 ? step : -step);
  }
}

// ---- Pneumatics (step 40) ------------------------------------------------------------------

void update_pneumatics(Cockpit& c) {
  Air& a = c.air;
  const double now = now_ticks();
  // The crossfeed levers animate on every call, before the frozen and pulse gate, so a click still
  // completes while frozen.
  for (int i = 0; i < 2; ++i) step_animation(a.xfeed[i], a.xfeed_anim[i], now);
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_c]) return;
  const bool run[2] = {air_engine_running(1), air_engine_running(2)};
  double p = 0.0;
  // The base pressure depends on the sources, in order: both engines, left only, right only, then
  // APU.
  if (run[0] && run[1]) {
    p = 37.0;
  } else if (run[0]) {
    p = 35.0;
  } else if (run[1]) {
    p = 34.0;
  } else if (apu_air_available(c)) {
    p = 32.0;
  }
  // Example: both engines (37), air foil anti-ice on (−4) and both supplies on (−4) give 29. The
  // result never falls below 0.
  const BleedConsumers k = bleed_consumers(c);
  if (k.air_foil == Code::On) p -= 4.0;
  for (int i = 0; i < 2; ++i) {
    if (a.supply[i].code != AirCode::SupplyOff && run[i]) p -= 2.0;
    if (k.engine_anti_ice[i] == Code::On && run[i]) p -= 3.0;
    if (k.fuel_heat_active[i] && run[i]) p -= 2.0;
    // An engaged starter takes 6 whether or not that engine is running.
    if (k.starter_code[i] == AirCode::StarterEngaged) p -= 6.0;
  }
  a.duct_pressure = std::max(0.0, p);
}

// ---- Manual lever (step 43) and rate wheel (step 44) --------------------------------------------

void update_manual_lever(Cockpit& c) { step_animation(c.air.manual_lever, c.air.manual_lever_anim, now_ticks()); }

void update_rate_wheel(Cockpit& c) {
  Air& a = c.air;
  const double now = now_ticks();
  // When idle, the timestamp is kept current so that a new run does not catch up on old time.
  if (a.rate_wheel_steps <= 0) {
    a.rate_wheel_last_tick = now;
    return;
  }
  if (now < a.rate_wheel_last_tick) a.rate_wheel_last_tick = now;
  // The wheel catches up one frame per whole elapsed tick until its steps run out.
  while (a.rate_wheel_steps > 0 && now - a.rate_wheel_last_tick >= 1.0) {
    a.rate_wheel_last_tick += 1.0;
    // Adding RateWheelFrames keeps the sum non-negative: code 1 with run −1 gives (0 − 1 + 6) % 6
    // = 5, which is code 6.
    const int32_t frame = (a.rate_wheel.code - 1 + a.rate_wheel_run + RateWheelFrames) % RateWheelFrames;
    set_control(a.rate_wheel, frame + 1);
    --a.rate_wheel_steps;
  }
}

// ---- Queries ---------------------------------------------------------------------------------

bool bleed_air_for_anti_ice(const Cockpit& c) {
  // Bleed air is available when a running engine has its own side's crossfeed valve open.
  return (air_engine_running(1) && c.air.xfeed[0].code == AirCode::XfeedOpen) ||
         (air_engine_running(2) && c.air.xfeed[1].code == AirCode::XfeedOpen);
}
double duct_pressure(const Cockpit& c) { return c.air.duct_pressure; }

BleedConsumers bleed_consumers(const Cockpit& c) {
  BleedConsumers k;
  k.air_foil = c.lights.air_foil.code;
  k.engine_anti_ice[0] = c.lights.engine_left.code;
  k.engine_anti_ice[1] = c.lights.engine_right.code;
  for (int i = 0; i < 2; ++i) {
    k.starter_code[i] = c.engines.starter[i].code;
    k.fuel_heat_active[i] = fuel_heat_active(c.engines, i + 1);
  }
  return k;
}
double cabin_altitude(const Cockpit& c) { return c.air.cabin_altitude; }
double cabin_differential(const Cockpit& c) { return c.air.differential; }

// ---- Panel controls ---------------------------------------------------------------------------

void xfeed_click(Air& a, int side, double now) {
  two_ended_lever_click(a.xfeed[side], a.xfeed_anim[side], AirCode::XfeedOpen, AirCode::XfeedClosed, now);
}

void temp_selector_auto(Control& selector) { set_control(selector, AirCode::TempAuto); }

void temp_selector_manual(Air& a, int which, int direction, bool press) {
  // Releasing the switch leaves the selector in manual. Holding it shows the held position and
  // moves demand by 0.1, limited to 0..6.
  Control& selector = a.temp_selector[which];
  if (!press) {
    set_control(selector, AirCode::TempManual);
    return;
  }
  set_control(selector, direction < 0 ? AirCode::TempDecreaseHeld : AirCode::TempIncreaseHeld);
  double& d = a.demand[which];
  if (direction < 0 && d > 0.0) d = std::max(0.0, d - 0.1);
  if (direction > 0 && d < 6.0) d = std::min(6.0, d + 0.1);
}

void supply_upper(Control& s) {
  // The upper rocker moves from bottom to centre; from centre or off it goes to off.
  set_control(s, s.code == AirCode::SupplyBottom ? AirCode::SupplyCentre : AirCode::SupplyOff);
}
void supply_lower(Control& s) {
  // The lower rocker moves from off to centre; from centre or bottom it goes to bottom.
  set_control(s, s.code == AirCode::SupplyOff ? AirCode::SupplyCentre : AirCode::SupplyBottom);
}
void temp_select_click(Control& c) {
  set_control(c, c.code == AirCode::TempSelectDemand ? AirCode::TempSelectCabin : AirCode::TempSelectDemand);
}
void venturi_click(Control& c) {
  set_control(c, c.code == AirCode::VenturiNormal ? AirCode::VenturiOpen : AirCode::VenturiNormal);
}
void fan_upper(Control& f) { set_control(f, f.code == AirCode::FanBottom ? AirCode::FanCentre : AirCode::FanOff); }
// From bottom, a lower click leaves the fan switch as it is.
void fan_lower(Control& f) {
  if (f.code == AirCode::FanOff) {
    set_control(f, AirCode::FanCentre);
  } else if (f.code == AirCode::FanCentre) {
    set_control(f, AirCode::FanBottom);
  }
}

void landing_altitude_step(Air& a, int direction, bool fine, double now) {
  // The fine and coarse modes pass different step pairs to repeat_knob_step.
  const double step =
      fine ? repeat_knob_step(a.landing_knob, now, 10.0, 30.0) : repeat_knob_step(a.landing_knob, now, 100.0, 300.0);
  a.landing_altitude = std::clamp(a.landing_altitude + direction * step, -1500.0, 14000.0);
}

void system_selector_click(Control& c) {
  set_control(c, c.code == AirCode::SystemPrimary ? AirCode::SystemStandby : AirCode::SystemPrimary);
}

// The code stays within 1..13, the same range rate_index accepts.
void rate_limit_step(Control& c, int direction) { set_control(c, std::clamp(c.code + direction, 1, 13)); }

void manual_lever_click(Air& a, double now) {
  two_ended_lever_click(a.manual_lever, a.manual_lever_anim, AirCode::ManualLeverManual, AirCode::ManualLeverAuto, now);
}

void rate_wheel_turn(Air& a, int direction) {
  // The frame wraps from 6 to 1 and back, and a stored code outside 1..6 is clamped first.
  const int32_t frame = (std::clamp(a.rate_wheel.code, 1, 6) - 1 + direction + RateWheelFrames) % RateWheelFrames;
  set_control(a.rate_wheel, frame + 1);
  if (a.manual_lever.code != AirCode::ManualLeverAuto) {
    // In manual mode each click changes the rate by 100 ft/min, limited to ±2000 ft/min.
    a.manual_rate = std::clamp(a.manual_rate + direction * ManualRateStep, -ManualRateMax, ManualRateMax);
  }
}

// ---- Indicators ------------------------------------------------------------------------------

int32_t xfeed_frame(const Air& a, int side) { return a.xfeed[side].code - 1; }
int32_t supply_frame(const Control& s) {
  if (s.code == AirCode::SupplyBottom) return 2;
  return s.code == AirCode::SupplyCentre ? 1 : 0;
}
int32_t fan_frame(const Control& f) {
  if (f.code == AirCode::FanCentre) return 1;
  return f.code == AirCode::FanBottom ? 2 : 0;
}

double duct_temperature_indicator(const Cockpit& c) {
  const Air& a = c.air;
  // With the cabin position selected, the indicator shows the right-side temperature; otherwise it
  // shows that side's demand.
  const double t = a.temp_select.code == AirCode::TempSelectCabin ? a.temperature[1] : a.demand[1];
  // Non-metric example: 22 °C is 71.6 °F, and (71.6 − 30) × 2.5 gives 104. Negative readings show
  // as 0.
  const double shown = c.units.system != 0 ? t : (t * 1.8 + 32.0 - 30.0) * 2.5;
  return std::max(0.0, shown);
}

double pack_pressure(const Cockpit& c, int side) {
  if (c.air.supply[side].code == AirCode::SupplyOff) return 0.0;
  // An engine takes priority over the APU as the pack's air source.
  if (air_engine_running(side + 1)) return side == 0 ? 22.0 : 24.0;
  if (apu_air_available(c)) return side == 0 ? 18.0 : 20.0;
  return 0.0;
}

// This reduces to 14000 − landing altitude: a landing altitude of 0 reads 14000, and 14000 reads
// 0.
double landing_altitude_readout(const Air& a) { return 15500.0 - (a.landing_altitude + 1500.0); }

bool system_selector_light(const Cockpit& c) {
  // Both lights need electrical power; the lamp test lights them whatever the switch state.
  return power_available(c.electrical) && (lamp_test(c) || c.air.system_selector.code == AirCode::SystemStandby);
}
bool press_button_light(const Cockpit& c) {
  return power_available(c.electrical) && (lamp_test(c) || c.air.press_button.code == Code::On);
}

// The rate is kept per second, so it is multiplied by 60 to give feet per minute.
double cabin_climb_fpm(const Air& a) { return a.cabin_rate * 60.0; }
// The gauge reading is limited to 0..9.
double differential_indicator(const Air& a) { return std::clamp(a.differential, 0.0, 9.0); }
