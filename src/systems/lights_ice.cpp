/*
 * Runs the lights, ice, rain, oxygen and recorder panels, whose state all lives in the Cockpit's
 * LightsIce record. Section functions tie each panel switch to a named key through SectionIo.
 * Panel-control functions change switch codes, and the wiper selector also keeps wipers.speed in
 * step with its code. The update steps read those codes on their pulses: once a second for ice
 * protection and exterior lights, every 167 ms for the voice recorder, and on every call for the
 * wipers. Tail de-ice is shared state: start_tail_cycle sets its end time, and
 * update_ice_protection ends the cycle and schedules the next one.
 */
#include "systems/lights_ice.h"

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"

namespace {

// Both constants are compared with the simulator seconds counter. A cycle lasts 150 s, and the
// next one may start 900 s after the previous one ended, which puts starts 1050 s apart.
constexpr double TailCycleSeconds = 150.0;
constexpr double TailIntervalSeconds = 900.0;

// One needle value per 167 ms step of the voice recorder test, 31 entries in all. Entry 0 equals
// the 45 that voice_recorder_needle reports at rest.
constexpr std::array<double, VoiceRecorderSteps> VoiceRecorderNeedle = {
    45,  -10, -15, -12, -20, -25, -18, -28, -30, -22, -25, -30, -35, -40, -37, -34,
    -38, -20, -25, -27, -19, -17, -27, -35, -45, -42, -38, -32, -27, -35, -20};

bool powered(const Cockpit& c) { return power_available(c.electrical); }
bool airborne() { return token(Token::OnGround) == 0.0; }
double seconds_now() { return token(Token::SecondsCounter); }

// Leaves tail_next_start alone. Only the end of a cycle in update_ice_protection, or
// air_foil_click, schedules the next one.
void start_tail_cycle(LightsIce& l, double t) {
  set_control(l.tail_de_ice_cycle, Code::On);
  l.tail_cycle_end = t + TailCycleSeconds;
}

// WiperOff and any unknown selector code both map to Stopped.
int32_t wiper_speed_of(int32_t code) {
  switch (code) {
    case LightsCode::WiperPark:
      return WiperSpeed::Park;
    case LightsCode::WiperSlow:
      return WiperSpeed::Slow;
    case LightsCode::WiperFast:
      return WiperSpeed::Fast;
    default:
      return WiperSpeed::Stopped;
  }
}

// The blade frame of one step of a sweep, 0 when the step lies outside it.
// A slow sweep shows 2..19..2 and parks at step 35; a fast one 3, 5, .. 19 .. 3
// and parks at step 17.
int32_t sweep_frame(int32_t speed, int32_t step) {
  if (speed == WiperSpeed::Slow) {
    if (step < 0 || step > 35) return 0;
    if (step <= 17) return step + 2;
    if (step <= 34) return 36 - step;
    // Frame 1 is the parked blade. update_wipers treats it as the end of a sweep.
    return 1;
  }
  if (step < 0 || step > 17) return 0;
  if (step <= 8) return 3 + 2 * step;
  if (step <= 16) return 35 - 2 * step;
  return 1;
}

// Each caller first compares the simulator's token with the wanted state, and sends only on a
// mismatch.
void toggle_sim_light(uint32_t event) { send(event); }

}  // namespace

// ---- Life cycle ----------------------------------------------------------------------

void init_lights_ice(Cockpit& c) {
  LightsIce& l = c.lights;
  // These flags stay 0 until the next one-second pulse of update_ice_protection recomputes them.
  l.left_eng_anti_ice = l.right_eng_anti_ice = l.wing_anti_ice = l.tail_de_ice = 0;
  set_control(l.tail_de_ice_cycle, Code::Off);
  l.tail_cycle_end = 0.0;
  set_control(l.reserve_button, LightsCode::ReserveRest);
  l.repellent_reserve_used = 0;
  // The speed comes from the loaded selector code, so a stored SLOW or FAST setting resumes
  // sweeping.
  l.wipers.speed = wiper_speed_of(l.wiper.code);
  // Copies the table into the record, which voice_recorder_needle indexes by step.
  l.voice_recorder.needle = VoiceRecorderNeedle;
  l.voice_recorder.step = 0;
  l.voice_recorder.test = 0;
}

// One io.code per key. The same function serves both directions, as the io.reading() check in
// various_section shows.
void cpl_section(SectionIo& io, LightsIce& l) {
  io.code("panel_light", l.cpl_panel, Code::Off);
  io.code("digital_light", l.cpl_digital, Code::Off);
}

void side_switches_section(SectionIo& io, LightsIce& l) {
  io.code("panel", l.side_panel, Code::Off);
  io.code("digital", l.side_digital, Code::Off);
  io.code("alt_static", l.alt_static, LightsCode::StaticNorm);
}

void ice_protection_section(SectionIo& io, LightsIce& l) {
  io.code("emergency_lights", l.emergency_lights, Code::Off);
  io.code("no_smoking", l.no_smoking, Code::Off);
  io.code("seatbelt", l.seatbelt, Code::Off);
  io.code("meter_selector", l.meter_selector, LightsCode::MeterRatProbe);
  io.code("air_foil", l.air_foil, Code::Off);
  io.code("ws_anti_fog", l.ws_anti_fog, Code::Off);
  io.code("ws_anti_ice", l.ws_anti_ice, Code::Off);
  io.code("engine_left", l.engine_left, Code::Off);
  io.code("engine_right", l.engine_right, Code::Off);
}

void external_lights_section(SectionIo& io, LightsIce& l) {
  io.code("ground_flood_lights_1", l.ground_flood[0], Code::Off);
  io.code("ground_flood_lights_2", l.ground_flood[1], Code::Off);
  io.code("pos_strobe_lights", l.pos_strobe, Code::Off);
}

void various_section(SectionIo& io, LightsIce& l) {
  io.code("pa_light", l.pa_light, Code::Off);
  io.code("attendant_light", l.attendant_light, Code::Off);
  // "anti_skid" and "anti_skid_test" follow, written by the hydraulics' anti_skid_keys.
  io.code("yaw_damp", l.yaw_damp, Code::Off);
  io.code("max_speed_warn_test", l.max_speed_warn_test, Code::Off);
  // The overspeed test switch springs back when the hand lets go: a panel torn
  // down while it was held stored a test position, but it comes back at rest.
  if (io.reading() && (l.max_speed_warn_test.code == StallCode::TestPosition1 ||
                       l.max_speed_warn_test.code == StallCode::TestPosition2)) {
    set_control(l.max_speed_warn_test, Code::Off);
  }
  // Runs after the spring-back check, so a loaded test position is already back at Off.
  io.code("mach_trim_comp", l.mach_trim_comp, LightsCode::MachTrimNorm);
}

void rain_section(SectionIo& io, LightsIce& l) {
  io.code("repellent_discharge_left", l.repellent_left, Code::Off);
  io.code("repellent_discharge_right", l.repellent_right, Code::Off);
  io.code("annunciator_lights_test", l.annunciator_lights_test, Code::Off);
  io.code("annunciator_lights_dimmer", l.annunciator_lights_dimmer, Code::Off);
  io.code("air_condition_shutoff_override", l.air_condition_shutoff_override, Code::Off);
  io.code("ram_air", l.ram_air, Code::Off);
  io.code("wiper", l.wiper, LightsCode::WiperPark);
}

void ocl_section(SectionIo& io, LightsIce& l) { io.code("panel_light", l.ocl_panel, Code::Off); }

void cockpit_lights_section(SectionIo& io, LightsIce& l) {
  io.code("circuit_breaker", l.circuit_breaker, Code::Off);
  io.code("standby_compass", l.standby_compass, Code::Off);
  io.code("thunderstorm", l.thunderstorm, Code::Off);
  io.code("flood", l.cockpit_flood, Code::Off);
}

// Takes the whole Cockpit because the GPWS switch lives in c.gpws, not in LightsIce.
void various2_section(SectionIo& io, Cockpit& c) {
  io.code("sync", c.lights.sync, Code::Off);
  io.code("gpws", c.gpws.gpws_switch, GpwsSwitch::Normal);
}

void oxygen_section(SectionIo& io, LightsIce& l) {
  // The oxygen switches use the bare code 1, and oxygen_pressure reads the master switch's 1 as
  // pressurised.
  io.code("supply_regulator_switch", l.oxygen_supply, 1);
  io.code("master_switch", l.oxygen_master, 1);
}

void fdr_section(SectionIo& io, LightsIce& l) { io.code("test_switch", l.fdr_test, LightsCode::FdrNorm); }

// ---- Update steps ------------------------------------------------------------------------

void update_ice_protection(Cockpit& c) {
  // A frozen sim or a frame without the one-second pulse changes nothing, so the flags and timers
  // move at most once a second.
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_c]) return;
  LightsIce& l = c.lights;
  // 1-2. Tail de-ice cycles: 150 seconds, every 900 seconds while the air foil heat is on.
  if (l.air_foil.code == Code::On && l.tail_de_ice_cycle.code == Code::Off) {
    const double t = seconds_now();
    // tail_next_start is 0 at load, so AIR FOIL loaded On starts a cycle at the first pulse. With
    // t = 1000 the cycle runs to 1150, and the next one may start after 2050.
    if (t > l.tail_next_start) start_tail_cycle(l, t);
  }
  if (l.tail_de_ice_cycle.code == Code::On) {
    const double t = seconds_now();
    // In the pass that starts a cycle, this check sees t > t + 150 and is false, so a new cycle
    // always lasts at least one more pulse.
    if (t > l.tail_cycle_end) {
      set_control(l.tail_de_ice_cycle, Code::Off);
      l.tail_next_start = t + TailIntervalSeconds;
    }
  }
  // 3-5. The anti-ice flags.
  const bool cycle = l.tail_de_ice_cycle.code == Code::On;
  const bool bleed = bleed_air_for_anti_ice(c);  // a running engine with its crossfeed open
  // Engine anti-ice needs only combustion and the engine switch, with no bleed air, unlike wing
  // and tail.
  l.left_eng_anti_ice = (token(Token::Engine1Combustion) != 0.0 && l.engine_left.code == Code::On) ? 1 : 0;
  l.right_eng_anti_ice = (token(Token::Engine2Combustion) != 0.0 && l.engine_right.code == Code::On) ? 1 : 0;
  // Wing anti-ice requires !cycle and tail de-ice requires cycle, so the two are never both 1
  // after the same pass.
  l.wing_anti_ice = (bleed && airborne() && l.air_foil.code == Code::On && !cycle) ? 1 : 0;
  l.tail_de_ice = (bleed && cycle) ? 1 : 0;
  // 6. Wing anti-ice without engine anti-ice takes the thrust rating away, and
  // a take-off clamp of the autothrottle becomes EPR limit.
  if (l.wing_anti_ice != 0 && (l.left_eng_anti_ice == 0 || l.right_eng_anti_ice == 0)) {
    c.thrust.thrust_rating_mode = ThrustRating::None;
    if (c.thrust.autothrottle_mode == AutothrottleMode::TakeoffClamp) {
      set_autothrottle_mode(c.thrust, AutothrottleMode::EprLimit);
    }
  }
  // 7. Probe heat follows the meter selector: OFF turns it off, any other position on.
  const bool pitot_on = token(Token::PitotHeat) != 0.0;
  if (l.meter_selector.code == LightsCode::MeterOff) {
    // The token is checked every second, so the event is sent again if the simulator's probe heat
    // drifts from the selector.
    if (pitot_on) send(Event::PitotHeatOff);
  } else if (!pitot_on) {
    send(Event::PitotHeatOn);
  }
}

void update_exterior_lights(Cockpit& c) {
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_1s_c]) return;
  const bool position = token(Token::NavLights) != 0.0;
  const bool strobes = token(Token::StrobeLights) != 0.0;
  const bool nose = token(Token::TaxiLights) != 0.0;
  const bool ground = token(Token::OnGround) != 0.0;
  const bool gear_up = token(Token::GearHandle) == 0.0;
  // Position lights follow all three known codes. Strobes run only in PosStrobe and only while
  // airborne, and any other code leaves both lights untouched.
  switch (c.lights.pos_strobe.code) {
    case Code::Off:
      if (position) toggle_sim_light(Event::NavLightsToggle);
      if (strobes) send(Event::StrobesOff);
      break;
    case LightsCode::PosOnly:
      if (!position) toggle_sim_light(Event::NavLightsToggle);
      if (strobes) send(Event::StrobesOff);
      break;
    case LightsCode::PosStrobe:
      if (!position) toggle_sim_light(Event::NavLightsToggle);
      if (!strobes && !ground) send(Event::StrobesOn);
      if (strobes && ground) send(Event::StrobesOff);
      break;
    default:
      break;
  }
  // The nose lights go off with the gear.
  if (nose && gear_up) toggle_sim_light(Event::TaxiLightsToggle);
}

// Each 167 ms pulse moves a running test one step. The pulse after step 30 clears the test and
// returns to step 0, so a test lasts 31 pulses, about 5.2 s.
void update_voice_recorder(Cockpit& c) {
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_167ms]) return;
  VoiceRecorder& v = c.lights.voice_recorder;
  if (v.test == 0) return;
  if (v.step >= VoiceRecorderSteps - 1) {
    v.test = 0;
    v.step = 0;
  } else {
    ++v.step;
  }
}

// Starts parked: blade frame 1, not running, one tick per step.
void connect_wipers(LightsIce& l) {
  Wipers& w = l.wipers;
  w.blade = 1;
  w.step = 0;
  w.running = 0;
  w.interval = 1.0;
  w.speed = wiper_speed_of(l.wiper.code);
}

void update_wipers(Cockpit& c) {
  Wipers& w = c.lights.wipers;
  // When none of the three views is shown, the last known view is kept.
  if (window_shown(WindowId::CockpitView)) {
    w.view = 0;
  } else if (window_shown(WindowId::CockpitView2)) {
    w.view = 1;
  } else if (window_shown(WindowId::CockpitView3)) {
    w.view = 2;
  }
  const double now = now_ticks();
  // Only SLOW or FAST starts a sweep. A sweep ended by frame 1 leaves running at 0, so the next
  // call restarts it and the wipers keep cycling.
  if ((w.speed == WiperSpeed::Slow || w.speed == WiperSpeed::Fast) && w.running == 0) {
    w.running = 1;
    w.step = 0;
    w.start_tick = now;
  }
  if (w.running == 0) return;
  // The rebased start puts step n due again at the present tick. With a stored start of 5000, now
  // at 100 and step 4, start becomes 96.
  if (w.start_tick > now + 200.0) w.start_tick = now - w.interval * w.step;  // the tick counter went back
  // Step n falls due once now passes start_tick + interval × n. With interval 1, step 5 is due
  // after start_tick + 5.
  const bool due = now > w.start_tick + w.interval * w.step;
  if (!due) return;
  // PARK stops at once with the blade set to frame 1, wherever it was in the sweep.
  if (w.speed == WiperSpeed::Park) {
    w.running = 0;
    w.blade = 1;
    w.speed = WiperSpeed::Stopped;
    return;
  }
  if (w.speed == WiperSpeed::Stopped) return;  // the blade stays where it is
  const int32_t frame = sweep_frame(w.speed, w.step);
  // Frame 0 comes from a step beyond the new speed's range. Slow at step 20 switched to fast gives
  // sweep_frame(Fast, 20) = 0.
  if (frame == 0) {
    w.step = 0;  // a change of speed mid-sweep starts the new sweep's count again
    w.start_tick = now;
    return;
  }
  w.blade = frame;
  // Frame 1 ends the sweep. The step returns to 0 for the restart.
  if (frame == 1) {
    w.running = 0;
    w.step = 0;
  } else {
    ++w.step;
  }
}

// ---- Queries -------------------------------------------------------------------------------

bool panel_group_lit(const Cockpit& c, PanelLightGroup group) {
  const LightsIce& l = c.lights;
  // Any group other than Centre or InstrumentPanel, which means Overhead, reads the OCL switch.
  const Control* sw = &l.ocl_panel;
  if (group == PanelLightGroup::Centre) sw = &l.cpl_panel;
  if (group == PanelLightGroup::InstrumentPanel) sw = &l.side_panel;
  return sw->code == Code::On && powered(c);
}

// The digital readouts ignore both power and the lamp test.
bool centre_digital_on(const Cockpit& c) { return c.lights.cpl_digital.code == Code::On; }
bool instrument_digital_on(const Cockpit& c) { return c.lights.side_digital.code == Code::On; }

bool pa_lit(const Cockpit& c) {
  // The lamp test lights the lamp only with power, like the switch does.
  return powered(c) && (lamp_test_on(c.lamp_test) || c.lights.pa_light.code == Code::On);
}

bool attendant_lit(const Cockpit& c) {
  return powered(c) && (lamp_test_on(c.lamp_test) || c.lights.attendant_light.code == Code::On);
}

double heater_current(const Cockpit& c) {
  // Only position 1 depends on the aircraft: airborne gives -10, on the ground 55. Codes outside
  // 1..10 give 0.
  switch (c.lights.meter_selector.code) {
    case 1:
      return airborne() ? -10.0 : 55.0;
    case 2:
      return 55.0;
    case 3:
      return 10.0;
    case 4:
      return 15.0;
    case 5:
      return 5.0;
    case 6:
      return 0.0;
    case 7:
      return 7.0;
    case 8:
      return 4.0;
    case 9:
      return 10.0;
    case 10:
      return 5.0;
    default:
      return 0.0;
  }
}

double voice_recorder_needle(const Cockpit& c) {
  const VoiceRecorder& v = c.lights.voice_recorder;
  // Unpowered or out-of-range steps show the rest value 45. An idle recorder at step 0 also shows
  // 45, through needle[0].
  if (!powered(c) || v.step < 0 || v.step >= VoiceRecorderSteps) return 45.0;
  return v.needle[static_cast<size_t>(v.step)];
}

double oxygen_pressure(const Cockpit& c) { return c.lights.oxygen_master.code == 1 ? 55.0 : 0.0; }

int32_t wiper_picture(const Wipers& w) {
  // Views 1 and 2 offset the blade frame into their own picture ranges: blade 19 gives 37 in view
  // 1 and 56 in view 2.
  if (w.view == 1) return 18 + w.blade;
  if (w.view == 2) return 37 + w.blade;
  // View 0 shifts down by one, so the parked frame 1 gives picture 0, and frame 19 gives 18.
  return w.blade >= 2 ? w.blade - 1 : 0;
}

// ---- Panel controls --------------------------------------------------------------------------

void click_if(Control& c, int32_t when, int32_t then, int32_t otherwise) {
  set_control(c, c.code == when ? then : otherwise);
}

void panel_light_click(Control& c) {
  toggle_control(c);
  // Twice: the simulator's own panel lights stay as they were.
  send(Event::PanelLightsToggle);
  send(Event::PanelLightsToggle);
}

void flood_click() { send(Event::PanelLightsToggle); }

void pos_strobe_lower(Control& c) {
  // Lower click: Off goes to PosOnly, either position setting goes to PosStrobe, and any other
  // code goes to Off.
  switch (c.code) {
    case LightsCode::PosOnly:
    case LightsCode::PosStrobe:
      set_control(c, LightsCode::PosStrobe);
      break;
    case Code::Off:
      set_control(c, LightsCode::PosOnly);
      break;
    default:
      set_control(c, Code::Off);
      break;
  }
}

void meter_selector_step(Control& c, int direction) {
  const int32_t code = c.code;
  if (direction < 0) {
    // Down wraps: 2 gives 1, while 1 or any code outside 2..10 gives 10. Up from 10, or from an
    // unknown code, gives 1.
    set_control(c, (code >= 2 && code <= LightsCode::MeterLast) ? code - 1 : LightsCode::MeterLast);
  } else {
    set_control(c, (code >= 1 && code <= LightsCode::MeterLast - 1) ? code + 1 : 1);
  }
}

void cabin_sign_upper(Cockpit& c, Control& sign) {
  // Upper: On goes to Off, anything else to AUTO. Lower: AUTO goes to Off, anything else to On.
  // The chime plays on every click.
  click_if(sign, Code::On, Code::Off, LightsCode::SignAuto);
  play_sound(c, SoundId::SeatBelt);
}

void cabin_sign_lower(Cockpit& c, Control& sign) {
  click_if(sign, LightsCode::SignAuto, Code::Off, Code::On);
  play_sound(c, SoundId::SeatBelt);
}

void air_foil_click(LightsIce& l) {
  const double t = seconds_now();
  // On to Off runs one tail cycle. Off to On schedules the first cycle 900 s out instead of at
  // once. Any other code goes to Off without a cycle.
  if (l.air_foil.code == Code::On) {
    set_control(l.air_foil, Code::Off);
    start_tail_cycle(l, t);  // switching the wing heat off de-ices the tail once
  } else if (l.air_foil.code == Code::Off) {
    set_control(l.air_foil, Code::On);
    l.tail_next_start = t + TailIntervalSeconds;
  } else {
    set_control(l.air_foil, Code::Off);
  }
}

// Also works while a cycle runs, and moves its end to now + 150 s.
void tail_button_click(LightsIce& l) { start_tail_cycle(l, seconds_now()); }

void reserve_press(LightsIce& l) {
  set_control(l.reserve_button, LightsCode::ReservePressed);
  // Latched: no control here clears it, only init_lights_ice does.
  l.repellent_reserve_used = 1;
}

void reserve_release(LightsIce& l) { set_control(l.reserve_button, LightsCode::ReserveRest); }

void wiper_left_press(LightsIce& l) {
  // The left press steps FAST → SLOW → OFF → PARK. At PARK, wipers.speed stays Park after the knob
  // springs back, so update_wipers still parks the blade.
  if (l.wiper.code == LightsCode::WiperFast) {
    set_control(l.wiper, LightsCode::WiperSlow);
    l.wipers.speed = WiperSpeed::Slow;
  } else if (l.wiper.code == LightsCode::WiperSlow) {
    set_control(l.wiper, LightsCode::WiperOff);
    l.wipers.speed = WiperSpeed::Stopped;
  } else {
    set_control(l.wiper, LightsCode::WiperPark);
    l.wipers.speed = WiperSpeed::Park;
  }
}

void wiper_left_release(LightsIce& l) {
  // PARK is spring-loaded: the knob returns to OFF when let go. A release
  // after stepping FAST to SLOW or SLOW to OFF leaves the knob where it is.
  if (l.wiper.code == LightsCode::WiperPark) set_control(l.wiper, LightsCode::WiperOff);
}

void wiper_right(LightsIce& l) {
  // The right press steps PARK → OFF → SLOW → FAST, and FAST stays FAST.
  if (l.wiper.code == LightsCode::WiperPark) {
    set_control(l.wiper, LightsCode::WiperOff);
    l.wipers.speed = WiperSpeed::Stopped;
  } else if (l.wiper.code == LightsCode::WiperOff) {
    set_control(l.wiper, LightsCode::WiperSlow);
    l.wipers.speed = WiperSpeed::Slow;
  } else {
    set_control(l.wiper, LightsCode::WiperFast);
    l.wipers.speed = WiperSpeed::Fast;
  }
}

void attendant_call(Cockpit& c) {
  set_control(c.lights.attendant_light, Code::On);
  play_sound(c, SoundId::AttendantCall);
}

void attendant_reset(LightsIce& l) { set_control(l.attendant_light, Code::Off); }

void fdr_upper(Control& c) {
  // Upper cycles NORM → 114 → ground test → NORM. Lower sends ground test to 114 and anything else
  // to NORM.
  if (c.code == LightsCode::FdrNorm) {
    set_control(c, LightsCode::Fdr114);
  } else if (c.code == LightsCode::Fdr114) {
    set_control(c, LightsCode::FdrGroundTest);
  } else {
    set_control(c, LightsCode::FdrNorm);
  }
}

void fdr_lower(Control& c) { click_if(c, LightsCode::FdrGroundTest, LightsCode::Fdr114, LightsCode::FdrNorm); }

// Only arms the test. update_voice_recorder steps it and clears it.
void voice_recorder_test(LightsIce& l) { l.voice_recorder.test = 1; }
