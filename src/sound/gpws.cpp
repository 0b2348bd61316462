/*
 * Evaluates the ground proximity modes once a second and drives the warning voices, the PULL UP
 * and BELOW G/S lamps and the four-position GPWS switch. gpws_update returns the switch from Test
 * on every frame. On the unfrozen one-second pulse it converts simulator tokens into a GpwsReading
 * and hands it to gpws_evaluate. gpws_evaluate keeps the take-off, closure-rate and
 * glideslope-cancel state in the cockpit's Gpws between calls. It then maps the chosen mode to a
 * warning code, raises it and sets both lamps. The lamp queries combine that state with power,
 * lamp test and the switch's test position.
 */
#include "sound/gpws.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit.h"
#include "host/host.h"

namespace {
// Measured on the same 0..16383 scale as the flaps token. Flaps at or above this value count as
// landing flaps when choosing mode 3 over 4 and when suppressing modes 8 and 9.
constexpr double FlapsLanding = 11460;  // flaps position of a landing setting
// The gear handle token must reach the top of its 0..16383 scale before the gear counts as down; a
// handle in transit counts as up.
constexpr double GearDown = 16383;

// Modes 2 and 4 share the whoop, and modes 7 and 9 share the too-low-terrain call. Mode 0 and any
// other value give -1, so gpws_evaluate raises nothing for them.
int32_t mode_code(int32_t mode) {
  switch (mode) {
    case 1:
      return Warning::GpwsSinkrate;
    case 2:
    case 4:
      return Warning::GpwsWhoop;
    case 3:
      return Warning::GpwsTerrain;
    case 5:
      return Warning::GpwsDontSink;
    case 6:
      return Warning::GpwsTooLowGear;
    case 7:
    case 9:
      return Warning::GpwsTooLowTerrain;
    case 8:
      return Warning::GpwsTooLowFlaps;
    case 10:
      return Warning::GpwsGlideslope;
    default:
      return -1;
  }
}
}  // namespace

void init_gpws(Cockpit& c) {
  Gpws& g = c.gpws;
  g.mode = 0;
  g.takeoff_mode = false;
  g.max_radio_altitude = 0;
  g.previous_radio_altitude = 0;
  g.closure_rate = 0;
  g.gs_cancel = false;
  set_control(g.pull_up_light, Code::Off);
  set_control(g.below_gs_light, Code::Off);
  // The switch starts at normal; the "VARIOUS" section, read later in the
  // connect sequence, restores its stored position.
  set_control(g.gpws_switch, GpwsSwitch::Normal);
  g.gpws_switch.delay = 36;
}

void gpws_evaluate(Cockpit& c, const GpwsReading& r) {
  Gpws& g = c.gpws;
  const double ra = r.ra;
  const double vs = r.vs;
  // Runs once a second, so the altitude change times 60 is feet per minute. For example, 1000 ft
  // then 950 ft gives (950 - 1000) * 60 = -3000, meaning terrain closing. Above 2450 ft neither
  // value changes, so the first sample below 2450 compares against whatever was stored last.
  if (ra < 2450) {
    g.closure_rate = (ra - g.previous_radio_altitude) * 60.0;
    g.previous_radio_altitude = ra;
  }
  // The peak is taken before the on-ground test, which then zeroes it. Take-off mode is set on the
  // ground and cleared only above 700 ft, so mode 5 can only fire between lift-off and 700 ft.
  if (g.takeoff_mode) g.max_radio_altitude = std::max(g.max_radio_altitude, ra);
  if (r.on_ground) {
    g.max_radio_altitude = 0;
    g.takeoff_mode = true;
  } else if (ra > 700) {
    g.takeoff_mode = false;
  }
  // A crew cancel of the glideslope call lasts until touchdown or a climb above 1000 ft.
  if (g.gs_cancel && (r.on_ground || ra > 1000)) g.gs_cancel = false;

  int32_t mode = 0;
  if (ra < 2450 && !g.takeoff_mode) {
    // Modes 1 and 2: excessive descent rate; mode 2 is the steeper one.
    if (ra > 50) {
      // At 500 ft mode 2 needs vs below -2200 fpm and mode 1 needs vs below -1800 fpm. A descent
      // at -2000 fpm therefore gives mode 1.
      if (vs < -1000 - 2.4 * ra) {
        mode = 2;
      } else if (vs < -1000 - 1.6 * ra) {
        mode = 1;
      }
    }
    // Modes 3 and 4: terrain rising under a climbing or level aircraft.
    if (mode == 0 && vs > 0) {
      // At 1000 ft the inner test needs a closure below -3400 fpm and the outer one below -3200
      // fpm. A closure of -3300 fails the first test and falls through to mode 3 whatever the
      // configuration. A closure of -3500 gives mode 3 only with gear down and landing flaps, and
      // mode 4 (whoop) otherwise.
      if (ra < 1650 && g.closure_rate < -2200 - 1.2 * ra) {
        mode = (r.gear_down && r.flaps_position >= FlapsLanding) ? 3 : 4;
      } else if (g.closure_rate < -2000 - 1.2 * ra) {
        mode = 3;
      }
    }
  }
  // Mode 5: height lost after take-off.
  if (ra > 65 && ra < 700 && g.takeoff_mode && mode == 0 && ra < 0.9 * g.max_radio_altitude && vs < 0) mode = 5;
  // Modes 6 to 9: too low, not in landing configuration.
  if (ra > 50 && ra < 1000 && !g.takeoff_mode && mode == 0) {
    // With the gear up at 800 ft, mode 7 needs a Mach number above 0.35 + 300 * 0.0002 = 0.41.
    // Mach 0.38 there gives no call, because mode 6 requires Mach at or below 0.35 and a height
    // under 500 ft.
    if (!r.gear_down) {
      if (r.mach > 0.35 && r.mach > 0.35 + (ra - 500) * 0.0002) {
        mode = 7;
      } else if (r.mach <= 0.35 && ra < 500) {
        mode = 6;
      }
    } else if (r.flaps_position < FlapsLanding) {
      // These are the same lines as for the gear-up case, but with the speed threshold at 0.29.
      // They are reached only with the gear down and the flaps short of FlapsLanding.
      if (r.mach > 0.29 && r.mach > 0.29 + (ra - 500) * 0.0002) {
        mode = 9;
      } else if (r.mach <= 0.29 && ra < 500) {
        mode = 8;
      }
    }
  }
  // Mode 10: well below the glideslope on an approach, unless the crew has
  // cancelled it with the BELOW G/S button. Only a needle deflected up (the
  // aircraft below the beam) calls; above the beam is no ground hazard.
  if (ra > 100 && ra < 1000 && !g.takeoff_mode && mode == 0 && !g.gs_cancel) {
    const double d = r.gs_deviation;
    // Taken together, the tests call only for a deflection greater than 40 and no greater than
    // 125. A needle beyond 125 gives no call.
    if (d != 0 && std::fabs(d) <= 125 && d > 40) mode = 10;
  }

  // The warning is raised again on every one-second evaluation while the mode persists. Both lamps
  // are rewritten here, which overrides any lamp state set by the PULL UP press since the last
  // evaluation.
  g.mode = mode;
  const int32_t code = mode_code(mode);
  if (code >= 0) raise_warning(c.warnings, code);
  set_control(g.pull_up_light, (mode == 2 || mode == 4) ? Code::On : Code::Off);
  set_control(g.below_gs_light, mode == 10 ? Code::On : Code::Off);
}

void gpws_update(Cockpit& c) {
  // Placed before the frozen and pulse check, so the switch returns from Test even while the
  // simulation is frozen.
  momentary_return(c.gpws.gpws_switch, GpwsSwitch::Test, GpwsSwitch::Normal);
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_c]) return;
  GpwsReading r;
  // Radio height arrives in metres and is converted to feet. The Mach token is divided by 20480 to
  // give Mach.
  r.ra = token(Token::RadioHeight) * FeetPerMetre;
  r.vs = vertical_speed_fpm(token(Token::VerticalSpeed));
  r.on_ground = token(Token::OnGround) != 0;
  r.gear_down = token(Token::GearHandle) >= GearDown;
  r.flaps_position = token(Token::FlapsLeft);
  r.mach = token(Token::Mach) / 20480.0;
  r.gs_deviation = token(Token::GlideslopeDeviation);
  gpws_evaluate(c, r);
}

// Needs power, then any one of three things: lamp test, the switch held in Test, or the lamp set
// on by mode 10.
bool gpws_below_gs_lit(const Cockpit& c) {
  return power_available(c.electrical) && (lamp_test_on(c.lamp_test) || c.gpws.gpws_switch.code == GpwsSwitch::Test ||
                                            c.gpws.below_gs_light.code == Code::On);
}

bool gpws_pull_up_lit(const Cockpit& c) {
  return power_available(c.electrical) && (lamp_test_on(c.lamp_test) || c.gpws.gpws_switch.code == GpwsSwitch::Test ||
                                            c.gpws.pull_up_light.code == Code::On);
}

void gpws_below_gs_press(Cockpit& c) {
  // Reads radio height directly instead of the last reading. A press at or above 1000 ft is
  // ignored, and the cancel is cleared again by gpws_evaluate.
  if (token(Token::RadioHeight) * FeetPerMetre < 1000) c.gpws.gs_cancel = true;
}

// The lamp stays lit only until the next one-second evaluation rewrites it from the mode. Release
// darkens it even while mode 2 or 4 is active, until that same evaluation relights it.
void gpws_pull_up_press(Cockpit& c) { set_control(c.gpws.pull_up_light, Code::On); }
void gpws_pull_up_release(Cockpit& c) { set_control(c.gpws.pull_up_light, Code::Off); }

namespace {
// Only entering Test raises sounds: the whoop and the glideslope voice, once per entry.
void enter_switch(Cockpit& c, int32_t code) {
  set_control(c.gpws.gpws_switch, code);
  if (code == GpwsSwitch::Test) {
    raise_warning(c.warnings, Warning::GpwsWhoop);
    raise_warning(c.warnings, Warning::GpwsGlideslope);
  }
}
}  // namespace

// 43 goes to 114, 114 goes to 49, and 64 goes to 43. Code 49 and any unknown code stay where they
// are.
void gpws_switch_step_a(Cockpit& c) {
  switch (c.gpws.gpws_switch.code) {
    case GpwsSwitch::Normal:
      enter_switch(c, GpwsSwitch::Code114);
      break;
    case GpwsSwitch::Code114:
      enter_switch(c, GpwsSwitch::Code49);
      break;
    case GpwsSwitch::Test:
      enter_switch(c, GpwsSwitch::Normal);
      break;
    default:
      break;
  }
}

// 49 goes to 114, 114 goes to 43, and 43 goes to 64, which tests the voices. Code 64 and any
// unknown code stay where they are.
void gpws_switch_step_b(Cockpit& c) {
  switch (c.gpws.gpws_switch.code) {
    case GpwsSwitch::Code49:
      enter_switch(c, GpwsSwitch::Code114);
      break;
    case GpwsSwitch::Code114:
      enter_switch(c, GpwsSwitch::Normal);
      break;
    case GpwsSwitch::Normal:
      enter_switch(c, GpwsSwitch::Test);
      break;
    default:
      break;
  }
}
