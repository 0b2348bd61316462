// Flaps, slats, spoilers and trims: the flap handle and its lever picture,
// the auto-slat function with its light and self-test, the speed brake with
// the cockpit's own arming logic, the take-off trim computer, the stabilizer
// trim wheel and indicator, the rudder and aileron trim knobs and the rudder
// control lever. The simulator moves the surfaces; this unit commands it with
// key events and reads back its flap, spoiler, trim and throttle quantities.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;
struct SectionIo;

namespace FltCode {
// Speed brake handle picture: 1 retracted .. 19 extended, 116 armed.
constexpr int32_t HandleRetracted = 1;
constexpr int32_t HandleExtended = 19;
constexpr int32_t HandleArmed = 116;
// Slat test record: 41 starting, 64 showing AUTO / DISAGREE, 109 done.
constexpr int32_t SlatTestShowing = 64;
// "STABTRIM" "arm": 43 normal, 114 and 119 the two other positions.
constexpr int32_t StabArmNormal = 43;
constexpr int32_t StabArm114 = 114;
constexpr int32_t StabArm119 = 119;
// "LONGITUDE TRIM" "to_flaps": 123..126, the four take-off flap settings.
constexpr int32_t ToFlapsFirst = 123;
constexpr int32_t ToFlapsLast = 126;
// Rudder control lever picture 1..18; the manual light latches at 9.
constexpr int32_t RudderLeverNormal = 1;
constexpr int32_t RudderLeverManual = 18;
constexpr int32_t RudderLeverLatch = 9;
}  // namespace FltCode

namespace SpeedBrakeMode {
constexpr int32_t None = 0;
constexpr int32_t Airborne = 1;  // armed in flight: extends at touchdown
constexpr int32_t Ground = 2;    // armed on the ground: extends with reverse thrust
}  // namespace SpeedBrakeMode

// A picture (a control record's code) that steps one frame per tick towards
// a target frame.
struct FrameAnimation {
  int32_t target = 0;
  bool running = false;
  double next_tick = 0.0;  // the tick at or after which the next step is due
};

// Starts (or retargets) an animation of `picture` towards `target`.
void start_animation(FrameAnimation& a, int32_t target, double now);
// One frame towards the target when a step is due; the animation stops on it.
void step_animation(FrameAnimation& a, Control& picture, double now);

struct SpeedBrake {
  Control handle{FltCode::HandleRetracted, 0, 0, 0.0};  // "SPEED BRAKE" "handle" (Throttlebox)
  FrameAnimation handle_animation;
  int32_t armed = 0;
  int32_t mode = SpeedBrakeMode::None;
  int32_t extended = 0;  // read by "SPOILER/FLAP EXTENDED" and the take-off warning
};

struct FlightControls {
  // Flaps
  Control flap_lever{0, 0, 0, 0.0};  // "FLAPS" "lever": picture 0..35
  FrameAnimation flap_lever_animation;
  int32_t flap_detent = 0;  // 0..5 from the simulator's handle
  // Slats
  Control auto_slat_light;  // "SLATS" "auto_slat_light": 41 while the module extended the slats
  Control slat_test;        // 41, 64, 109
  int32_t slat_test_armed = 0;
  // Speed brake
  SpeedBrake speed_brake;
  // Stabilizer trim and the take-off trim computer
  Control stab_trim_arm{FltCode::StabArmNormal, 0, 0, 0.0};  // "STABTRIM" "arm"
  int32_t mac = 0;                                           // "LONGITUDE TRIM" "mac", % MAC 0..35
  Control to_flaps{FltCode::ToFlapsFirst, 0, 0, 0.0};        // "LONGITUDE TRIM" "to_flaps"
  double takeoff_trim_target = 0.0;                          // trim units 0..9.9
  Control trim_wheel{6, 0, 0, 0.0};                          // wheel picture 1..11
  int32_t trim_wheel_steps = 0;                              // frames of the running turn left to show
  double trim_wheel_next_tick = 0.0;
  // Rudder and aileron trims
  Control rudder_trim_knob{1, 0, 0, 0.0};   // "RUDDERTRIM" "trim": 1..6
  Control aileron_trim_knob{1, 0, 0, 0.0};  // "AILERONTRIM" "trim_knob": 1..6
  // Rudder control lever on the throttle box
  Control rudder_lever{FltCode::RudderLeverNormal, 0, 0, 0.0};  // "HYDRAULIC" "lever": 1..18
  FrameAnimation rudder_lever_animation;
  int32_t rudder_control_manual = 0;  // "RUDDER CONTROL MANUAL": latched at frame 9, cleared at 1
};

// ---- Life cycle ----------------------------------------------------------------
// Connect: the speed brake unarmed and retracted, the slat test idle, the trim
// wheel at 6, the take-off trim target computed from what was read.
void init_flight_controls(Cockpit& c);
void flaps_section(SectionIo& io, FlightControls& f);           // "FLAPS" (S)
void slats_section(SectionIo& io, FlightControls& f);           // "SLATS" (S)
void longitude_trim_section(SectionIo& io, FlightControls& f);  // "LONGITUDE TRIM" (S)
void speed_brake_section(SectionIo& io, SpeedBrake& s);         // "SPEED BRAKE" (G, Throttlebox)
void stab_trim_section(SectionIo& io, FlightControls& f);       // "STABTRIM" (G)
void rudder_trim_section(SectionIo& io, FlightControls& f);     // "RUDDERTRIM" (G)
void aileron_trim_section(SectionIo& io, FlightControls& f);    // "AILERONTRIM" (G)
void rudder_lever_section(SectionIo& io, FlightControls& f);    // "HYDRAULIC" (G, Throttlebox)

// ---- Update steps --------------------------------------------------------------
// Step 21: the speed brake arming logic (pulse_500ms) and its handle picture.
void update_speed_brake(Cockpit& c);
// Step 41: the flap detent, the lever picture's target (pulse_167ms) and the
// take-off configuration inputs of the warning unit.
void update_flaps(Cockpit& c);
// Step 42: the lever, trim wheel and rudder control lever animations.
void update_flaps_lever(Cockpit& c);
// Step 46: auto slats (pulse_500ms) and the slat test record.
void update_slats(Cockpit& c);

// ---- Queries and conversions ---------------------------------------------------
// Flap detent 0..5 of the simulator's flap handle now.
int32_t current_flap_detent();
// The lever's rest frame for a detent.
int32_t flap_lever_rest_frame(int32_t detent);
// The take-off trim target in trim units for a CG (% MAC) and take-off flap code.
double takeoff_trim(int32_t mac, int32_t to_flaps);
void recompute_takeoff_trim(FlightControls& f);
// The simulator's elevator trim (radians) for a stabilizer setting in trim units.
double trim_units_to_radians(double units);
// Stabilizer indicator picture 0..34 for an elevator trim angle (radians).
int32_t stab_trim_indicator_frame(double radians);
// Take-off trim readouts: the picture (half units, 0..20) and the "to_flaps" picture 0..3.
int32_t takeoff_trim_frame(double target);
int32_t to_flaps_frame(const Control& to_flaps);
// Aileron trim gauge indicators.
double aileron_trim_indicator(double source);
double rudder_trim_deflection_indicator(double radians);
// Flap surface angle in degrees for a surface position 0..16383.
double flap_degrees(double position);

// Slat indicator lights.
bool slats_takeoff_lit(const Cockpit& c);
bool slats_land_lit(const Cockpit& c);
bool slats_auto_lit(const Cockpit& c);

// ---- Panel controls ------------------------------------------------------------
// Take-off trim computer: CG steps of 1 within 0..35; flap setting up / down.
void mac_step(FlightControls& f, int direction);
void to_flaps_up(FlightControls& f);
void to_flaps_down(FlightControls& f);
// The auto-set button: sends trim commands until the stabilizer sits at the target.
void takeoff_trim_auto_set(const FlightControls& f);
// Stabilizer trim wheel: one call per press or repeat; `nose_down` for the upper area.
void trim_wheel_call(Cockpit& c, bool nose_down, bool press);
// "STABTRIM" "arm" areas and picture.
void stab_trim_arm_upper(Control& arm);
void stab_trim_arm_lower(Control& arm);
int stab_trim_arm_frame(const Control& arm);
// Trim knobs: the picture steps and the trim event goes out.
void rudder_trim_click(Control& knob, bool increase);
void aileron_trim_click(Control& knob, bool increase);
// Rudder control lever click.
void rudder_lever_click(FlightControls& f);
// Speed brake handle areas on the throttle box.
void speed_brake_upper_click(const SpeedBrake& s);
void speed_brake_lower_click(const SpeedBrake& s);
