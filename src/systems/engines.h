// The engines' cockpit: the engine start panel (start pump, ignition, fuel
// heat, the two starter switches), the throttle box (throttle levers, fuel
// control levers, fire-handle fuel shut-off), the thrust reverser lights, the
// fuel-used counters with their reset, and every engine instrument.
//
// The simulator runs the engines themselves: the starter switches send its
// starter command, the throttle levers its throttle commands, the fuel
// levers its open and cut-off commands; the instruments read its engine
// quantities back.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;
struct SectionIo;

namespace StartCode {
constexpr int32_t IgnitionUpper = 49;
constexpr int32_t IgnitionLower = 50;
constexpr int32_t StarterUpper = 51;   // start from the upper position
constexpr int32_t StarterLowest = 52;  // start valve open
constexpr int32_t StarterLower = 114;  // the lower detent before the start position
}  // namespace StartCode

namespace ReverserState {
constexpr int32_t Stowed = 0;
constexpr int32_t Unlocking = 1;
constexpr int32_t Stowing = 2;
constexpr int32_t Deployed = 3;
}  // namespace ReverserState

constexpr double FuelHeatSeconds = 60.0;
constexpr double ReverserTravelTicks = 36.0;
constexpr double ReverserStowAbove = -1000.0;  // throttle lever value above which a deployed reverser stows
constexpr double FuelUsedLimit = 100000.0;     // pounds; the counters turn over here
constexpr int32_t ThrottleAreaHeight = 405;    // pixels of each throttle drag area

struct FuelHeatCycle {
  int32_t active = 0;
  double end_time = 0.0;  // simulator seconds counter
};

struct Reverser {
  int32_t state = ReverserState::Stowed;
  double deadline = 0.0;  // tick
};

// A lever picture that runs from frame 1 to 18 (or back), one frame per
// `step_ticks` ticks: the fuel control levers and the crossfeed lever.
struct FuelLeverAnimation {
  int32_t frame = 1;
  int32_t active = 0;
  int32_t steps = 0;  // frames moved so far
  double start_tick = 0.0;
  int32_t direction = 0;  // +1 towards 18, -1 towards 1
};
constexpr int32_t LeverClosedFrame = 1;
constexpr int32_t LeverOpenFrame = 18;

struct Engines {
  // Engine start panel, section "ENGINE STARTER". Index 0 is engine 1 (left).
  Control start_pump;
  Control ignition;
  Control fuel_heat[2];
  Control starter[2];

  FuelHeatCycle heat[2];
  int32_t heat_pressed[2] = {0, 0};  // a press the update has not seen yet
  Reverser reverser[2];
  FuelLeverAnimation fuel_lever[2];   // the fuel control lever pictures
  double lever_step_ticks = 1.0;  // the throttle box's lever animation step

  // Fuel used, section "FUEL FLOW": pounds per engine and the total fuel
  // each counter saw last.
  double fuel_used[2] = {0.0, 0.0};
  double last_total[2] = {0.0, 0.0};
  Control fuel_reset;  // 41 while the reset button is held
};

// ---- Life cycle -------------------------------------------------------------------
// The "ENGINE STARTER" section: the six start panel keys.
void engine_starter_section(SectionIo& io, Engines& e);
// The "FUEL FLOW" section: the two fuel-used counters (whole pounds). On read
// a value not strictly between 0 and 100000 becomes 0, and each counter's
// last-seen total starts at the simulator's total fuel.
void fuel_flow_section(SectionIo& io, Engines& e);
// Connect: the throttle-lever records (lever animation step 1 tick, fuel lever
// pictures from the simulator's fuel levers).
void init_thrust_levers(Engines& e);
// Connect: both reversers stowed.
void init_reversers(Engines& e);
// Update step 14: fuel lever pictures and the fire-handle fuel shut-off.
void update_thrust_levers(Cockpit& c);
// Update step 15: starter drop-back (pulse_1s_b, not frozen), fuel heat cycles.
void update_engine_start(Cockpit& c);
// Update step 17: the reverser sequences.
void update_reversers(Cockpit& c);
// Update step 37: the fall of the total fuel shared out between the engines.
void update_fuel_used(Cockpit& c);

// ---- Panel controls ---------------------------------------------------------------
void start_pump_click(Engines& e);
void ignition_upper(Control& ignition);
void ignition_lower(Control& ignition);
// Fuel heat switch n (1 or 2); a press starts a cycle even when released
// before the next frame.
void fuel_heat_press(Engines& e, int n);
void fuel_heat_release(Engines& e, int n);
// Engine n (1 or 2); the start positions send the simulator's starter command.
void starter_upper(Engines& e, int n);
void starter_lower(Engines& e, int n);
// Throttle drag: `y` pixels down from the top of the area; engine 0 means both.
int32_t throttle_lever_value(int32_t y);
void throttle_drag(int engine, int32_t y);
void fuel_lever_click(int n);
void fuel_reset_press(Engines& e);
void fuel_reset_release(Engines& e);

// ---- Lever animations ---------------------------------------------------------------
void start_lever_animation(FuelLeverAnimation& a, int32_t direction, double now);
// Moves a running animation to the frame its elapsed time gives.
void step_lever_animation(FuelLeverAnimation& a, double step_ticks, double now);

// ---- Queries, lights and pictures ------------------------------------------------------
bool fuel_heat_active(const Engines& e, int n);
bool start_valve_open(const Engines& e, int n);  // starter n at its start position (52)
bool reverser_unlock_light(const Cockpit& c, int n);
bool reverser_thrust_light(const Cockpit& c, int n);
int ignition_frame(const Control& ignition);
int starter_frame(const Control& starter);
int throttle_lever_frame(double lever_value);
// Fuel used drum k (0 lowest .. 4) for the counter's value in pounds.
double fuel_used_drum(const Cockpit& c, int n, int drum);
double fuel_used_shown(const Cockpit& c, int n);  // pounds or kilograms

// ---- Instruments (needle values; their rest value without power) -------------------------
double n1_needle(const Cockpit& c, int n);
double n_second_needle(const Cockpit& c, int32_t token_id);  // value x 36 + 270
double n2_needle(const Cockpit& c, int n);
double egt_needle(const Cockpit& c, int n);
double oil_pressure_psi(double raw);
double oil_pressure_needle(const Cockpit& c, int n);
double oil_temperature_needle(const Cockpit& c, int n);
double oil_quantity_needle(const Cockpit& c, int n);
double fuel_flow_needle(const Cockpit& c, int n);
double fuel_temperature_left_needle(const Cockpit& c);
double fuel_temperature_right_needle(const Cockpit& c);
