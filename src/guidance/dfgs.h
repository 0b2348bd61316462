// The digital flight guidance system's mode record: what the flight guidance
// control panel has selected and which pitch and roll modes are active. The
// instruments, the radios and the flight mode annunciator read it; the flight
// guidance logic that changes it (mode transitions, captures, autoland) and the
// control panel gauges write it.
#pragma once

#include <array>
#include <cstdint>

#include "frame/controls.h"
#include "guidance/thrust_rating.h"

struct SectionIo;
struct WarningQueue;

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
  int32_t channel = 0;      // the "1 2" selector, "DFGS" "dfgc"
  int32_t mach_window = 0;  // 1: the speed window and knob work in Mach
  int32_t pitch_mode = PitchMode::None;
  int32_t roll_mode = RollMode::None;
  int32_t altitude_arm = AltitudeArm::None;
  int32_t arm_state = ArmState::None;
  int32_t approach_state = ApproachState::None;
  int32_t pms_coupled = 0;            // PERF: the performance management supplies the speed targets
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
  double commanded_vs = 0.0;     // ft/min
  double speed_knob_time = 0.0;  // whole-second clock of the last speed knob or SPD/MACH use
  int32_t heading_knob = 1;      // 1 released, 2 pushed, 3 pulled
  int32_t altitude_knob = 1;
  double minimum_speed = 0.0;   // VMIN, knots
  Control autothrottle_switch;  // FGCP AUTO THROT: 41 on, 109 off
  Control fgcp_backlight;       // "FGCP" "backlight": the NAV panel's and FGCP's lighting
  Control fgcp_digital;         // "FGCP" "digital": the FGCP windows' digits
  TogaLatch toga;
  Control self_test;      // 1 while the power-up or post-landing self-test runs (144 ticks)
  Control autoland_test;  // 64 while the AUTO LAND ground test runs (180 ticks)
  Control pms_engage;     // 122 counting down to 112: delayed PMS disengage
  // Warning records the flight mode annunciator shows and its reset buttons clear.
  Control ap_disconnect;        // 41 while the autopilot is on, 112 after it dropped out
  Control ap_disconnect_light;  // alternates 41/109 while ap_disconnect is 112
  Control autoland_warning;     // 41: the NAV receivers disagree during AUTOLAND
  int32_t autoland_warning_acknowledged = 0;
  Control ils_warning;     // 41: NAV 1 lost localiser or glideslope during ILS
  Control altitude_alert;  // "ALT ALERT": 41 lit, 109 dark
  // Working state of the update.
  int32_t power_lost = 0;               // the DFGS bus was seen unpowered; a self-test runs when it returns
  int32_t airborne_seen = 0;            // airborne since the last touchdown
  double landing_test_deadline = 0;     // tick after which the post-landing self-test may run; 0 none
  double wheel_last_tick = -1e9;        // last pitch wheel click (IAS and MACH fast steps)
  int32_t alert_warning_given = 0;      // warning 15 queued on this approach to the preselect
  int32_t alert_callout_given = 0;      // the 1000 ft callout played on this approach
  int32_t deviation_warning_given = 0;  // warning 14 queued for this deviation from ALT HOLD
};

// ---- Conditions other units read ------------------------------------------------------

// AUTOLAND with the roll mode LAND, ALIGN or ROLLOUT and the pitch mode LAND,
// FLARE or ROLLOUT: the FGCP buttons, the pitch wheel and the altitude arm
// knob are ignored.
bool autoland_locked(const DfgsState& d);

// ---- What the flight guidance reads, filled each frame by the cycle --------------------

struct DfgsInputs {
  bool sim_frozen = false;
  bool pulse_18 = false;    // the mode logic's once-per-second pass
  bool pulse_6 = false;     // the approach logic's pass
  int32_t power_state = 1;  // the DFGS bus: 0 unpowered, 1 powered, 2 changing source (no loss)
  bool instrument_power = true;
  double now_ticks = 0.0;
  double clock_seconds = 0.0;  // the whole-second clock
  // Air data and attitude.
  double altitude_ft = 0.0;  // indicated
  double airspeed_kt = 0.0;  // indicated
  double vmo_kt = 340.0;     // maximum operating speed
  double mmo = 0.84;         // maximum operating Mach
  double mach = 0.0;
  double vs_fpm = 0.0;
  double radio_altitude_m = 0.0;
  double heading = 0.0;  // magnetic
  bool on_ground = true;
  double flaps = 0.0;  // 0..16383
  // NAV receivers.
  double nav1_deviation = 0.0;  // -127..127
  double glideslope_deviation = 0.0;
  int32_t nav1_status = 0x08;        // 0x80 localiser, 0x40 glideslope, 0x08 no signal
  double dme1_nm = -1.0;             // -1 (or 0) without a DME
  bool nav_receivers_match = false;  // NAV 1 and NAV 2 on one frequency and course
  bool one_nav_ils = false;
  // The navigation computer's leg: cross-track distance while it has one.
  bool ons_leg = false;
  double ons_cross_track_nm = 0.0;
  // A performance management computer able to steer the speed targets.
  bool pms_guidance = false;
  // The simulator's autopilot.
  bool ap_master = false;
  bool flight_director = false;
  bool heading_hold = false;
  bool nav_hold = false;
  bool approach_hold = false;
  bool glideslope_hold = false;
  bool altitude_hold = false;
  bool airspeed_hold = false;
  bool mach_hold = false;
  bool autothrottle_armed = false;
  bool toga = false;  // the simulator's take-off/go-around flag
  bool yaw_damper = false;
  double altitude_ref = 0.0;
  double vs_ref = 0.0;
  double airspeed_ref = 0.0;
  double mach_ref = 0.0;
  double heading_ref = 0.0;  // the heading bug, degrees
  // Engines.
  std::array<bool, 2> engine_running{};
  std::array<double, 2> epr{1.0, 1.0};
  // Other units.
  double bug2 = 0.0;                    // V2 on the airspeed bugs
  int32_t yaw_damp_switch = Code::Off;  // "VARIOUS" "yaw_damp"
  bool lamp_test = false;
  bool ground_test = false;  // parked on the ground: the post-landing self-test may run
};

// Coupled: the simulator's autopilot master or its flight director is on.
inline bool coupled(const DfgsInputs& in) { return in.ap_master || in.flight_director; }

// ---- Life cycle ------------------------------------------------------------------------

// "DFGS" (S): channel, preselect, heading select and the AUTO THROT switch.
void dfgs_section(SectionIo& io, DfgsState& d);
// "FGCP" (G): the FGCP backlight and digital switches.
void fgcp_section(SectionIo& io, DfgsState& d);
// Connect, after the section is read: modes from the simulator's holds, the
// references copied, the test records reset.
void init_dfgs(DfgsState& d, ThrustModes& t, const DfgsInputs& in);

// Update step 11: the every-frame part, the mode logic on `pulse_18`, the
// approach logic on `pulse_6`, then the PMS coupling.
void update_dfgs(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
// Update step 31, on `pulse_6`: the autopilot-disconnect record and its
// flashing light, warning 16, the autoland and ILS lights.
void update_dfgs_warnings(DfgsState& d, WarningQueue& q, const DfgsInputs& in);
// Update step 35, on `pulse_18`: the ALT ALERT light and warnings 14 and 15.
// True when the altitude callout (sound 163) is due.
bool update_altitude_alert(DfgsState& d, WarningQueue& q, const DfgsInputs& in);

// ---- FGCP controls -----------------------------------------------------------------------
// Each acts at the press, on the simulator state in `in`.

void fd_switch(DfgsState& d, const DfgsInputs& in);
void ap_lever(DfgsState& d, const DfgsInputs& in);
void channel_selector(DfgsState& d);
void auto_throt_switch(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
void spd_sel(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
void mach_sel(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
void epr_lim(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
void speed_knob(DfgsState& d, ThrustModes& t, const DfgsInputs& in, int direction);  // +1 right
void spd_mach_button(DfgsState& d, const DfgsInputs& in);
void heading_knob_turn(DfgsState& d, const DfgsInputs& in, int direction);
void heading_knob_push(DfgsState& d, const DfgsInputs& in);  // upper half: HDG HOLD
void heading_knob_pull(DfgsState& d, const DfgsInputs& in);  // lower half: HDG SEL
void altitude_knob_turn(DfgsState& d, const DfgsInputs& in, int direction);
void altitude_knob_push(DfgsState& d, const DfgsInputs& in);
void knob_release(DfgsState& d);  // both push/pull knobs shown released
// AND (-1, nose down) and ANU (+1, nose up).
void pitch_wheel(DfgsState& d, const DfgsInputs& in, int direction);
void vert_spd_button(DfgsState& d, const DfgsInputs& in);
void ias_mach_button(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
void alt_hold_button(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
void turb_button(DfgsState& d, ThrustModes& t, const DfgsInputs& in);
void nav_button(DfgsState& d, const DfgsInputs& in);
void vor_loc_button(DfgsState& d, const DfgsInputs& in);
void back_crs_button(const DfgsState& d, const DfgsInputs& in);
void ils_button(DfgsState& d, const DfgsInputs& in);
void auto_land_button(DfgsState& d, const DfgsInputs& in);
void perf_button(DfgsState& d, const DfgsInputs& in);
void toga_button(DfgsState& d);

// ---- FGCP windows ------------------------------------------------------------------------
// Fixed-width text of the four windows: blank without power, with "digital"
// off or during the self-test, all eights in the lights test.
struct FgcpWindows {
  char speed[4];     // "250", or Mach x 100 and a 0: "780"
  char heading[4];   // "005"
  char altitude[6];  // "10000"
  char vs[6];        // arrow ('^' up, 'v' down, ' ') and four digits: "^1500"
};
FgcpWindows fgcp_windows(const DfgsState& d, const DfgsInputs& in);
