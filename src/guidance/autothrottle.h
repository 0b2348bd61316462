// The autothrottle laws, run once a second with the flight guidance's mode
// logic: the throttles held at idle (mode 14), the VMO and MMO limits, the
// flap placard limit, EPR LIM (the module itself drives both throttles to the
// thrust rating's EPR limit, or to its N1 limit when an engine reaches that
// first), the low limit, the take-off clamp, the autoland retard, the
// alpha-speed floor with the minimum speed VMIN, and the disconnect on
// reverse thrust or loss of the flight guidance's power.
//
// The autothrottle mode lives in ThrustModes; VMIN goes to the flight
// guidance record (DfgsState::minimum_speed); the EPR loop keeps its memories
// here.
//
// Each engine's loop holds whichever of the two limits the engine reaches
// first: EPR, or N1 when the N1 limit is the lower thrust. The law's step
// shrinks with the square of the error, so above the limit the lever comes
// back at least a little every pass until the engine is at or below it.
#pragma once

#include <cstdint>

#include "frame/controls.h"
#include "guidance/thrust_rating.h"

struct DfgsState;

// The EPR-limit loop's memory for one engine.
struct EprLoopEngine {
  double command = 0.0;         // throttle position sent, 0..16384
  double previous_error = 0.0;  // e of the last pass
  double previous_value = 0.0;  // the controlled quantity (EPR or N1) of the last pass
  double last_step = 0.0;
  int32_t on_n1 = -1;  // 1 holding N1 (the lower limit), 0 holding EPR, -1 not yet captured
};

struct Autothrottle {
  EprLoopEngine engine[2];
  int32_t captured = 0;  // 1 once the loop has taken the levers over
};

// Speeds and altitudes where the laws change.
constexpr double MachAltitudeFt = 28000.0;  // SPD below, MACH above
constexpr double TakeoffClampKt = 60.0;     // EPR LIM becomes CLMP above it on the ground
constexpr double RetardRadioAltitudeFt = 50.0;
constexpr double LowThrottle = 100.0;   // of 16384: throttle at idle
constexpr double NoPlacard = 100000.0;  // kt: flaps up, no placard speed
constexpr double ThrottleFull = 16384.0;

// What the laws read, filled by the cycle right before they run.
struct AutothrottleInputs {
  bool sim_frozen = false;
  bool pulse = false;  // the flight guidance's 18-tick pulse
  bool dfgs_bus_powered = true;
  bool on_ground = true;
  double airspeed = 0.0;            // indicated, kt
  double indicated_altitude = 0.0;  // ft
  double radio_altitude_ft = 0.0;
  double vmo = 350.0;         // maximum operating speed, kt
  double mmo = 0.84;          // maximum operating Mach
  double airspeed_ref = 0.0;  // the simulator's airspeed reference, kt
  double mach_ref = 0.0;      // the simulator's Mach reference, Mach
  bool autothrottle_armed = false;
  bool airspeed_hold = false;
  bool mach_hold = false;
  bool takeoff_goaround = false;  // the simulator's take-off/go-around flag
  bool autopilot_master = false;
  bool approach_hold = false;
  double flap_position = 0.0;       // 0..16383
  double throttle[2] = {0.0, 0.0};  // lever positions, negative in reverse
  double n1[2] = {0.0, 0.0};        // percent
  double gross_weight_lb = 0.0;
};

// Flap placard speed (kt) for a flap position 0..16383; NoPlacard with flaps up.
double flap_placard(double flap_position);
// VMIN, kt: 94 at the reference weight 79686 lb with full flaps, up by the
// weight and by the flap increment for lesser flaps.
double minimum_speed(double gross_weight_lb, double flap_position);

// One 18-tick pass of the laws. From the flight guidance record it reads the
// approach state and the TOGA button request and writes VMIN; a disconnect
// turns its AUTO THROT switch off.
void update_autothrottle(Autothrottle& a, ThrustModes& t, DfgsState& d, const AutothrottleInputs& in);
