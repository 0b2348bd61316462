// Pneumatics, air conditioning and pressurization.
//
// Pneumatics: the duct pressure is worked out once per second from the bleed
// sources (each engine, the APU) less what the consumers draw (wing and
// engine anti-ice, the packs, fuel heat, engine starts). The two crossfeed
// levers decide whether an engine's bleed reaches the system.
//
// Air conditioning: two temperature selectors (cockpit, cabin) set a demand,
// automatic (22 degrees) or by hand; the cockpit and cabin temperatures drift
// towards their demands while an air source exists. With both packs shut the
// demands follow the outside air.
//
// Pressurization: once per second the controller drives the cabin altitude
// along a schedule of the aircraft altitude, never below the selected landing
// field, within the climb and descent limits of the rate knob. In manual the
// cabin holds its altitude. The differential pressure follows from the two
// altitudes.
//
// Nothing here commands the simulator except the barometric knob on the
// pressurization panel.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;
struct SectionIo;

// A lever or knob picture that steps one frame per tick towards a target.
struct LeverAnimation {
  int32_t target = 0;
  bool active = false;
  double last_tick = 0.0;
};
// Starts moving `c` towards `target` from now.
void start_animation(LeverAnimation& a, int32_t target, double now);
// Steps the picture by one frame per whole tick passed; ends at the target.
void step_animation(Control& c, LeverAnimation& a, double now);
// The two-ended lever click: at `a` animate to `b`, at `b` animate to `a`,
// anywhere between (or anything else) back to `a` at once.
void two_ended_lever_click(Control& c, LeverAnimation& a, int32_t end_a, int32_t end_b, double now);

namespace AirCode {
constexpr int32_t XfeedOpen = 1;  // lever frame 1: the engine's bleed reaches the duct
constexpr int32_t XfeedClosed = 10;
constexpr int32_t TempAuto = 1;  // temperature selectors: 1 auto, 2..4 manual knob
constexpr int32_t TempIncreaseHeld = 2;
constexpr int32_t TempManual = 3;
constexpr int32_t TempDecreaseHeld = 4;
constexpr int32_t SupplyOff = 109;  // pack supply switch: top, shuts the pack
constexpr int32_t SupplyCentre = 118;
constexpr int32_t SupplyBottom = 44;
constexpr int32_t TempSelectCabin = 60;   // duct/cabin indicator shows the cabin temperature
constexpr int32_t TempSelectDemand = 61;  // ... shows the cabin demand
constexpr int32_t VenturiNormal = 62;
constexpr int32_t VenturiOpen = 63;
constexpr int32_t FanOff = 109;
constexpr int32_t FanCentre = 41;
constexpr int32_t FanBottom = 44;
constexpr int32_t SystemStandby = 58;
constexpr int32_t SystemPrimary = 59;
constexpr int32_t ManualLeverManual = 1;
constexpr int32_t ManualLeverAuto = 22;
constexpr int32_t StarterEngaged = 52;  // starter switch lowest position: start valve open
}  // namespace AirCode

// What the other panels draw from the duct, read from their owners (the
// engine start panel and the ice protection panel) when the duct pressure is
// worked out.
struct BleedConsumers {
  int32_t starter_code[2] = {109, 109};       // "starter_left", "starter_right"
  bool fuel_heat_active[2] = {false, false};  // a fuel heat cycle runs on that side
  int32_t air_foil = 109;                     // wing anti-ice switch
  int32_t engine_anti_ice[2] = {109, 109};    // "engine_left", "engine_right"
};

struct Air {
  // ---- Pneumatics, section "PNEUMATIC X-FEED" ----
  Control xfeed[2];  // "left", "right": lever frames 1 (open) .. 10 (closed)
  LeverAnimation xfeed_anim[2];
  double duct_pressure = 0.0;  // psi

  // ---- Air conditioning, section "AIR CONDITION" ----
  Control temp_selector[2];  // "cockpit_temp", "cabin_temp"
  Control supply[2];         // "supply_left", "supply_right"
  Control temp_select;       // duct/cabin temperature indicator source
  Control radio_rack_venturi;
  double demand[2] = {0.0, 0.0};       // "l_valve_temp" (cockpit), "r_valve_temp" (cabin)
  double temperature[2] = {0.0, 0.0};  // cockpit, cabin; degrees C
  bool temp_face_metric = false;       // the indicator's face, chosen once a second

  // ---- Recirculation fan, section "RECIRCULATION FAN" (its gauge) ----
  Control fan_switch;

  // ---- Pressurization, section "CABIN PRESS" ----
  double landing_altitude = 0.0;  // feet, -1500..14000
  Control system_selector;
  Control rate_limit;    // 1..13
  Control manual_lever;  // 1 manual .. 22 automatic
  LeverAnimation manual_lever_anim;
  Control rate_wheel;            // picture 1..6
  int32_t rate_wheel_run = 0;    // +1 / -1 while the wheel spins after a rate change
  int32_t rate_wheel_steps = 0;  // frames left to spin
  double rate_wheel_last_tick = 0.0;
  RepeatKnob landing_knob;
  Control press_button;         // 41 while held
  double cabin_altitude = 0.0;  // feet
  double cabin_rate = 0.0;      // feet per second
  double previous_rate = 0.0;
  double manual_rate = 0.0;  // feet per second, set with the rate wheel
  double cabin_target = 0.0;
  double differential = 0.0;  // psi
};

// ---- Life cycle ---------------------------------------------------------------
// Connect, before the "CABIN PRESS" section is read: the cabin altitude from
// the aircraft's altitude.
void init_cabin_pressure(Air& a);
void init_air_condition(Air& a);
void init_pneumatic_xfeed(Air& a);
void cabin_press_section(SectionIo& io, Air& a);
void air_condition_section(SectionIo& io, Air& a);
void pneumatic_xfeed_section(SectionIo& io, Air& a);
void recirculation_fan_section(SectionIo& io, Air& a);

// Update steps.
void update_cabin_pressure(Cockpit& c);  // 6: the pressure controller
void update_air_condition(Cockpit& c);   // 7: demands and temperatures
void update_pneumatics(Cockpit& c);      // 40: duct pressure, crossfeed levers
void update_manual_lever(Cockpit& c);    // 43
void update_rate_wheel(Cockpit& c);      // 44

// ---- Quantities read from the engines and the APU -----------------------------------
bool air_engine_running(int n);  // engine n (1, 2) burns fuel
bool apu_air_available(const Cockpit& c);

// ---- Queries for other units ---------------------------------------------------
// Bleed air for the anti-ice systems: an engine runs with its crossfeed lever open.
bool bleed_air_for_anti_ice(const Cockpit& c);
double duct_pressure(const Cockpit& c);
// The bleed consumers as their panels stand now.
BleedConsumers bleed_consumers(const Cockpit& c);
double cabin_altitude(const Cockpit& c);
double cabin_differential(const Cockpit& c);

// Pressure controller rate limits (feet per second) for "rate_limit" 1..13.
double rate_limit_climb(int32_t code);
double rate_limit_descent(int32_t code);

// ---- Panel controls (mouse) ---------------------------------------------------------
void xfeed_click(Air& a, int side, double now);  // side 0 left, 1 right
void temp_selector_auto(Control& selector);
void temp_selector_manual(Air& a, int which, int direction, bool press);  // direction -1 / +1
void supply_upper(Control& supply);
void supply_lower(Control& supply);
void temp_select_click(Control& c);
void venturi_click(Control& c);
void fan_upper(Control& fan);
void fan_lower(Control& fan);
// Landing altitude knob: `fine` steps 10 (30 fast), else 100 (300 fast).
void landing_altitude_step(Air& a, int direction, bool fine, double now);
void system_selector_click(Control& c);
void rate_limit_step(Control& c, int direction);
void manual_lever_click(Air& a, double now);
void rate_wheel_turn(Air& a, int direction);

// ---- Indicators ------------------------------------------------------------------------
int32_t xfeed_frame(const Air& a, int side);
int32_t supply_frame(const Control& supply);
int32_t fan_frame(const Control& fan);
double duct_temperature_indicator(const Cockpit& c);
double pack_pressure(const Cockpit& c, int side);
double landing_altitude_readout(const Air& a);
bool system_selector_light(const Cockpit& c);
bool press_button_light(const Cockpit& c);
double cabin_climb_fpm(const Air& a);
double differential_indicator(const Air& a);  // 0..9 psi
