// Ground proximity warning system: the modes that call "SINK RATE",
// "WHOOP WHOOP PULL UP", "TERRAIN", "DON'T SINK", "TOO LOW GEAR",
// "TOO LOW FLAPS", "TOO LOW TERRAIN" and "GLIDESLOPE", its PULL UP and
// BELOW G/S lights and its switch with the test position.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;

namespace GpwsSwitch {
constexpr int32_t Code49 = 49;
constexpr int32_t Code114 = 114;
constexpr int32_t Normal = 43;
constexpr int32_t Test = 64;
}  // namespace GpwsSwitch

struct Gpws {
  int32_t mode = 0;  // 0 none, 1..10 the mode evaluated last
  bool takeoff_mode = false;
  double max_radio_altitude = 0.0;       // feet, since the take-off
  double previous_radio_altitude = 0.0;  // feet, one second ago
  double closure_rate = 0.0;             // feet per minute
  bool gs_cancel = false;                // glideslope call cancelled by the crew
  Control pull_up_light;                 // 41 lit, 109 dark
  Control below_gs_light;
  Control gpws_switch{GpwsSwitch::Normal, 0, 0, 36.0};  // "VARIOUS" "gpws": 49, 114, 43 normal, 64 test
};

// The quantities one evaluation reads, in feet, feet per minute and Mach.
struct GpwsReading {
  double ra = 0.0;  // radio height, feet
  double vs = 0.0;  // vertical speed, feet per minute
  bool on_ground = false;
  bool gear_down = false;     // gear handle fully down
  double flaps_position = 0;  // 0..16383
  double mach = 0.0;
  double gs_deviation = 0.0;  // glideslope needle; positive: below the beam
};

// Connect: no mode, lights dark, switch at normal with its 36-tick return.
void init_gpws(Cockpit& c);
// Step 28: the switch's test return every frame; the modes once a second.
void gpws_update(Cockpit& c);
// One evaluation on given readings (what gpws_update does on pulse_1s_c).
void gpws_evaluate(Cockpit& c, const GpwsReading& r);

// Panel: the lights as shown (power, lamp test, switch test, mode).
bool gpws_below_gs_lit(const Cockpit& c);
bool gpws_pull_up_lit(const Cockpit& c);
// BELOW G/S press: cancels the glideslope call below 1000 ft.
void gpws_below_gs_press(Cockpit& c);
// PULL UP press and release: lights the PULL UP lamp while held.
void gpws_pull_up_press(Cockpit& c);
void gpws_pull_up_release(Cockpit& c);
// The switch's two click areas: one steps 43 -> 114 -> 49 (and 64 -> 43),
// the other 49 -> 114 -> 43 -> 64; entering 64 tests the whoop and the
// glideslope voice.
void gpws_switch_step_a(Cockpit& c);
void gpws_switch_step_b(Cockpit& c);
