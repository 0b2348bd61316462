// The take-off configuration warning, the stall, overspeed, slat-overspeed
// and stabilizer warnings, and the stall and overspeed test buttons. Each
// raises its warning code while its condition holds and clears it when the
// condition ends; the warning queue plays them.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;

struct AuralWarnings {
  bool takeoff_warning_armed = false;
  double stab_angle_previous = 0.0;   // degrees, two seconds ago
  double stab_angle_announced = 0.0;  // degrees, at the last "Stabilizer Trim"
  double overspeed_test_until = -1;   // tick until which the overspeed test holds its warning
};

// How long a test button keeps its warning raised (ticks).
constexpr double WarningTestHold = 54;

// Flap handle detent 0..5 of a flaps-handle token value (0..16383).
int32_t flap_detent(double handle);
// The stabilizer position in take-off trim units from the angle in radians.
double stabilizer_trim_units(double radians);

// Connect: nothing armed, no overspeed test.
void init_aural_warnings(Cockpit& c);
// Step 24, on pulse_1s_b: armed on the ground below 10 kt; with take-off
// thrust below 80 kt, a stabilizer outside the take-off trim band, flaps not
// at the selected take-off setting, slats retracted, spoilers out or the
// parking brake set each sound their warning.
void takeoff_warning_update(Cockpit& c);
// Step 26: stall (pulse_1s_a), stabilizer trim and motion (pulse_2s),
// overspeed and slat overspeed (pulse_1s_a).
void stall_overspeed_update(Cockpit& c);

// Test switches on the Various panel: the stall test press raises the stall
// warning and holds the stall test record (the stall warning unit's
// `stall_test`) at 41 for 54 ticks; the overspeed test press raises the
// overspeed warning. While a test holds, the once-a-second check does not
// clear the warning it raised, so every press sounds.
void warning_test_stall_press(Cockpit& c);
void warning_test_overspeed_press(Cockpit& c);
