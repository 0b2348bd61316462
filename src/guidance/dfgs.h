// The digital flight guidance system's mode record: what the flight guidance
// control panel has selected and which pitch and roll modes are active. The
// instruments, the radios and the flight mode annunciator read it; the flight
// guidance logic that changes it (mode transitions, captures, autoland) and the
// control panel gauges write it.
#pragma once

#include <cstdint>

#include "frame/controls.h"

namespace PitchMode {
constexpr int32_t None = 0;
constexpr int32_t VertSpd = 1;
constexpr int32_t Ias = 2;
constexpr int32_t Mach = 3;
constexpr int32_t AltHold = 4;
constexpr int32_t Turb = 5;
constexpr int32_t Takeoff = 6;
constexpr int32_t GlideslopeCapture = 7;
constexpr int32_t GlideslopeTrack = 8;
constexpr int32_t IlsLow1 = 9;  // ILS below 100 ft, alternating with 10 on every 6-tick pass
constexpr int32_t IlsLow2 = 10;
constexpr int32_t Land = 11;
constexpr int32_t Flare = 12;
constexpr int32_t Rollout = 13;
constexpr int32_t GoAround = 14;
}  // namespace PitchMode

namespace RollMode {
constexpr int32_t None = 0;
constexpr int32_t HdgHold = 1;
constexpr int32_t HdgSel = 2;
constexpr int32_t NavCapture = 3;  // navigation computer steering
constexpr int32_t NavTrack = 4;
constexpr int32_t Turb = 5;
constexpr int32_t Takeoff = 6;
constexpr int32_t LocCapture = 7;
constexpr int32_t LocTrack = 8;
constexpr int32_t VorCapture = 9;
constexpr int32_t VorTrack = 10;
constexpr int32_t VorOverStation = 11;
constexpr int32_t Land = 12;
constexpr int32_t Align = 13;
constexpr int32_t Rollout = 14;
constexpr int32_t GoAround = 15;
}  // namespace RollMode

namespace ArmState {
constexpr int32_t None = 0;
constexpr int32_t Localiser = 1;
constexpr int32_t Vor = 2;
constexpr int32_t Ils = 3;
constexpr int32_t Autoland = 4;
constexpr int32_t LandWithAutopilot = 5;
constexpr int32_t LandFlightDirector = 6;
constexpr int32_t LandNeither = 7;
}  // namespace ArmState

namespace AltitudeArm {
constexpr int32_t None = 0;
constexpr int32_t Armed = 1;
constexpr int32_t Capturing = 2;
}  // namespace AltitudeArm

namespace ApproachState {
constexpr int32_t None = 0;
constexpr int32_t Ils = 1;
constexpr int32_t Autoland = 2;
}  // namespace ApproachState

// Take-off/go-around latches.
struct TogaLatch {
  int32_t engaged = 0;            // latched by TOGA with something coupled
  int32_t button_request = 0;     // the TOGA button was pressed
  int32_t takeoff_speed_set = 0;  // IAS target taken once above 60 kt
};

struct DfgsState {
  int32_t channel = 0;     // the "1 2" selector, "DFGS" "dfgc"
  int32_t mach_window = 0;  // 1: the speed window and knob work in Mach
  int32_t pitch_mode = PitchMode::None;
  int32_t roll_mode = RollMode::None;
  int32_t altitude_arm = AltitudeArm::None;
  int32_t arm_state = ArmState::None;
  int32_t approach_state = ApproachState::None;
  int32_t pms_coupled = 0;             // PERF: the performance management supplies the speed targets
  double altitude_preselect = 100.0;  // feet, multiple of 100, 0..50000
  double ias_reference_copy = 0.0;    // knots, the simulator's airspeed reference at connect
  double mach_reference_copy = 0.0;   // Mach, the simulator's Mach reference at connect
  double heading_select = 0.0;        // degrees 0..359
  double knob_repeat_deadline = 0.0;  // tick: HDG and ALT knobs step fast until then
  int32_t vs_wheel = 0;               // TURB pitch wheel position -10..10
  double ias_target = 0.0;            // knots
  double mach_target = 0.0;           // Mach
  // Speed-on-pitch law memory.
  double previous_speed_error = 0.0;
  double last_error_change = 0.0;
  double last_speed_step = 0.0;
  double commanded_vs = 0.0;  // ft/min
  double speed_knob_time = 0.0;  // whole-second clock of the last speed knob or SPD/MACH use
  int32_t heading_knob = 1;      // 1 released, 2 pushed, 3 pulled
  int32_t altitude_knob = 1;
  double minimum_speed = 0.0;  // VMIN, knots
  Control autothrottle_switch;  // FGCP AUTO THROT: 41 on, 109 off
  Control fgcp_backlight;  // "FGCP" "backlight": the NAV panel's and FGCP's lighting
  Control fgcp_digital;    // "FGCP" "digital": the FGCP windows' digits
  TogaLatch toga;
  Control self_test;      // 1 while the power-up or post-landing self-test runs (144 ticks)
  Control autoland_test;  // 64 while the AUTO LAND ground test runs (180 ticks)
  Control pms_engage;     // 122 counting down to 112: delayed PMS disengage
  // Warning records the flight mode annunciator shows and its reset buttons clear.
  Control ap_disconnect;         // 41 while the autopilot is on, 112 after it dropped out
  Control ap_disconnect_light;   // alternates 41/109 while ap_disconnect is 112
  Control autoland_warning;      // 41: the NAV receivers disagree during AUTOLAND
  int32_t autoland_warning_acknowledged = 0;
  Control ils_warning;           // 41: NAV 1 lost localiser or glideslope during ILS
  Control altitude_alert;        // "ALT ALERT": 41 lit, 109 dark
};
