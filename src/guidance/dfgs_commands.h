// The commands the flight guidance logic and the FGCP controls share: the
// basic modes set "here" (on the current heading, altitude or vertical
// speed) and the selection of the simulator's speed or Mach hold.
#pragma once

#include <cstdint>

#include "guidance/dfgs.h"
#include "guidance/thrust_rating.h"

// Altitude reference that lets the simulator's altitude hold climb away at
// the vertical-speed reference; 0 lets it descend.
constexpr double ClimbAway = 69900.0;
constexpr double MachAltitudeFt = 28000.0;  // at and above it speed is selected in Mach
constexpr int32_t AutolandTestCode = 64;    // the autoland test record while the ground test runs
constexpr int32_t ApDisconnected = 112;     // the autopilot-disconnect record after the autopilot dropped out
constexpr int32_t YawDampOverride = 49;     // "VARIOUS" "yaw_damp" OVRD: the yaw damper kept off

namespace NavStatus {
constexpr int32_t Localiser = 0x80;
constexpr int32_t Glideslope = 0x40;
constexpr int32_t NoSignal = 0x08;
}  // namespace NavStatus

// A key event with a signed whole value (feet, ft/min, degrees, knots).
void send_value(uint32_t event, double value);
// Heading bug on the current heading, heading hold on, roll mode HDG HOLD.
void heading_hold_here(DfgsState& d, const DfgsInputs& in);
// Altitude hold on at the current altitude, pitch mode ALT HOLD.
void alt_hold_here(DfgsState& d, const DfgsInputs& in);
// Pitch mode VERT SPD on the current vertical speed, the altitude reference
// above or below by its sign.
void vert_spd_here(DfgsState& d, const DfgsInputs& in);
// Autothrottle SPD with the airspeed hold and the speed window in IAS
// (`ias`), else MACH with the Mach hold and the window in Mach.
void select_speed_hold(DfgsState& d, ThrustModes& t, bool ias);
