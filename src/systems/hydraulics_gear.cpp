/*
 * Turns simulator tokens into the cockpit's hydraulic pressures, gear pictures and lights, brake
 * temperatures, autobrake state and pushback crew voices, and sends simulator events where a panel
 * control must change the simulator. The init functions reset each group's records at connect, and
 * the section functions load and save the panel switches by key. update_landing_gear computes the
 * pressures before the gear work, and the other update steps return early unless the frame carries
 * their pulse flag and the simulator is not frozen. All state lives in the cockpit's
 * HydraulicsGear; the picture and light queries at the end read it without changing it.
 */
#include "systems/hydraulics_gear.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"
#include "sound/sound_bank.h"
#include "sound/warning_queue.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {
// Ticks the transit light stays on, through delayed_set, after both legs have settled up or down.
constexpr double TransitSettleTicks = 18.0;
constexpr double WheelNotTurningTicks = 72.0;
constexpr double HornSpeed = 210.0;        // knots
constexpr double ThrottleClosed = 2000.0;  // lever below this counts as closed for the horn
constexpr double FlapHornHandle = 9830.4;  // 60 percent of the handle's travel
// Heating per half-second pulse is ias times brake times this factor: at 100 knots with brake
// 16383 that is about 5.0 degrees.
constexpr double BrakeHeatFactor = 3.0518509475997192e-06;
constexpr double BrakeMaxTemp = 500.0;
// Overheat lights when the hottest brake passes 305 and goes out only when the coolest falls below
// 260, so the lamp does not flicker near one threshold.
constexpr double BrakeOverheatOn = 305.0;
constexpr double BrakeOverheatOff = 260.0;
constexpr double BrakeTestShown = 450.0;

bool on_ground() { return token(Token::OnGround) != 0.0; }
double airspeed() { return token(Token::IndicatedAirspeed); }
// Brake temperatures start at this value and never cool below it.
double oat_celsius() { return token(Token::AmbientTemperature) * 256.0; }
bool powered(const Cockpit& c) { return power_available(c.electrical); }
bool lamp_test(const Cockpit& c) { return lamp_test_on(c.lamp_test); }
bool parking_brake_set() { return token(Token::ParkingBrake) != 0.0; }

// Only the exact down position gives the down frame; any other handle value, including a part-way
// one, shows the handle up.
int32_t handle_frame_for(double sim_handle) {
  return sim_handle == GearDownPosition ? HydCode::GearHandleDown : HydCode::GearHandleUp;
}
}  // namespace

// ---- Life cycle ----------------------------------------------------------------------------

void init_gear_handle(HydraulicsGear& h) {
  const double sim_handle = token(Token::GearHandle);
  h.handle_frame = h.handle_target = handle_frame_for(sim_handle);
  h.last_sim_handle = sim_handle;
  h.handle_last_tick = now_ticks();
  // Starts as down (2) if the left leg is away from zero at all, otherwise as up (0);
  // update_transit settles the real state on its next calls.
  h.transit_state = token(Token::GearLeft) != 0.0 ? 2 : 0;
  set_control(h.transit, Code::Off);
  // Clears any delayed set still pending from a previous session.
  h.transit.pending = 0;
  set_control(h.wheel_not_turning, HydCode::WheelDark);
  h.wheel_not_turning.delay = WheelNotTurningTicks;
  h.touchdown = 0;
  h.horn_silenced = false;
  set_control(h.horn_silence, HydCode::HornSilenceRest);
  h.push_a = h.push_b = CrewSequence{};
  h.push_continue = false;
}

void init_hydraulic_pumps(HydraulicsGear& h) { h.pressure[0] = h.pressure[1] = 0.0; }

void init_brake_temperature(HydraulicsGear& h) {
  h.brake_temp[0] = h.brake_temp[1] = oat_celsius();
  set_control(h.brake_overheat, Code::Off);
  set_control(h.brake_test, Code::Off);
}

void init_autobrake(HydraulicsGear& h) {
  set_control(h.abs_light, Code::Off);
  h.autobrake_armed_speed = false;
}

void init_alternate_gear(HydraulicsGear& h) { h.alternate_gear_anim = LeverAnimation{}; }

void hydraulic_pumps_section(SectionIo& io, HydraulicsGear& h) {
  io.code("engine1", h.engine_pump[0], HydCode::PumpLow);
  io.code("engine2", h.engine_pump[1], HydCode::PumpLow);
  io.code("aux", h.aux, Code::Off);
  io.code("transfer", h.transfer, Code::Off);
}
void brake_temperature_section(SectionIo& io, HydraulicsGear& h) {
  io.code("temp_selector", h.temp_selector, Code::Off);
}
void autobrake_section(SectionIo& io, HydraulicsGear& h) {
  io.code("arm", h.autobrake_arm, HydCode::AutobrakeDisarmed);
  // Mode 2 maps to simulator setting 1, the same as disarmed, and it also keeps the ABS light out.
  io.code("mode", h.autobrake_mode, 2);
}
void gear_section(SectionIo& io, HydraulicsGear& h) {
  io.code("alternate_gear_handle", h.alternate_gear, HydCode::AltGearStowed);
}
void anti_skid_keys(SectionIo& io, HydraulicsGear& h) {
  io.code("anti_skid", h.anti_skid, Code::Off);
  io.code("anti_skid_test", h.anti_skid_test, Code::Off);
}

// ---- Hydraulic pressures ------------------------------------------------------------------

// The simulator's engine-driven pump pressure of side n. The one place that
// reads it, so it can follow the engines unit later.
double engine_pump_pressure(int n) {
  const double p = token(n == 1 ? Token::Engine1HydraulicPressure : Token::Engine2HydraulicPressure);
  // Out-of-range simulator values are held to 0..HydFullScale so the pump arithmetic stays within
  // the gauge scale.
  return std::clamp(p, 0.0, HydFullScale);
}

bool aux_pump_on(const HydraulicsGear& h) { return h.aux.code != Code::Off; }

namespace {
// High passes the engine pressure, Low half of it, any other code nothing: at 6400000 a Low pump
// gives 3200000, which is 781.25 psi.
double pump_output(const Control& pump, double engine_pressure) {
  if (pump.code == HydCode::PumpHigh) return engine_pressure;
  if (pump.code == HydCode::PumpLow) return engine_pressure * 0.5;
  return 0.0;
}
}  // namespace

// The left side sees the right pressure of the previous frame, the right side
// the new left pressure: the transfer pump works on what each side had.
void compute_hydraulic_pressures(Cockpit& c) {
  HydraulicsGear& h = c.hyd;
  // Without power both sides read zero, so no stale pressure survives a power loss.
  if (!powered(c)) {
    h.pressure[0] = h.pressure[1] = 0.0;
    return;
  }
  const bool transfer = h.transfer.code == HydCode::TransferOn;
  const bool right_pump_on = h.engine_pump[1].code != Code::Off;
  double left = pump_output(h.engine_pump[0], engine_pump_pressure(1));
  // The left side can borrow the right side's previous pressure only while the transfer is on and
  // the right engine pump is not off or the aux pump runs.
  if (transfer && (right_pump_on || aux_pump_on(h))) left = std::max(left, h.pressure[1]);
  double right = pump_output(h.engine_pump[1], engine_pump_pressure(2));
  // HydAuxPressure is above HydFullScale, so a running aux pump always sets the right side to 3000
  // psi, whatever its engine pump gives.
  if (aux_pump_on(h)) right = std::max(right, HydAuxPressure);
  // The right side borrows the new left value only while its own engine pump is not off; the aux
  // pump alone does not allow it.
  if (transfer && right_pump_on) right = std::max(right, left);
  h.pressure[0] = left;
  h.pressure[1] = right;
}

// side indexes the array directly, so only 0 and 1 are valid.
double hydraulic_pressure(const Cockpit& c, int side) { return c.hyd.pressure[side]; }

double hydraulic_quantity(const Cockpit& c, int side) {
  if (!powered(c)) return 0.0;
  return std::clamp(token(side == 0 ? Token::Engine1HydraulicQuantity : Token::Engine2HydraulicQuantity), 0.0,
                    HydFullScale);
}

// ---- Landing gear (step 12) --------------------------------------------------------------------

namespace {
void update_transit(HydraulicsGear& h) {
  const double left = token(Token::GearLeft);
  const double right = token(Token::GearRight);
  // State 0 (up) needs both legs off zero to start moving; state 1 (moving) ends when both are at
  // zero or both fully down; state 2 (down) restarts the transit only when both legs leave the
  // down position.
  switch (h.transit_state) {
    case 0:
      if (left != 0.0 && right != 0.0) {
        h.transit_state = 1;
        set_control(h.transit, Code::On);
      }
      break;
    case 1:
      if (left == 0.0 && right == 0.0) {
        h.transit_state = 0;
        // The light goes out TransitSettleTicks after the legs stop rather than at once.
        delayed_set(h.transit, Code::Off, TransitSettleTicks);
      } else if (left == GearDownPosition && right == GearDownPosition) {
        h.transit_state = 2;
        delayed_set(h.transit, Code::Off, TransitSettleTicks);
      }
      break;
    default:
      if (left != GearDownPosition && right != GearDownPosition) {
        h.transit_state = 1;
        set_control(h.transit, Code::On);
      }
      break;
  }
  // Runs on every call, so a pending Off lands even on frames without a state change.
  apply_delayed_set(h.transit);
}

void update_handle_picture(HydraulicsGear& h, double now) {
  const double sim_handle = token(Token::GearHandle);
  if (sim_handle != h.last_sim_handle) {
    h.handle_target = handle_frame_for(sim_handle);
    h.last_sim_handle = sim_handle;
  }
  // A clock that went backwards, as after a reload, is rebased so the step count is never
  // negative.
  if (now < h.handle_last_tick) h.handle_last_tick = now;
  // Only whole ticks move the picture, and handle_last_tick advances by those alone, keeping the
  // fraction: frame 1 toward 18 after 5.7 ticks gives steps 5, frame 6, with 0.7 left over.
  const int32_t steps = static_cast<int32_t>(now - h.handle_last_tick);
  if (steps < 1) return;
  h.handle_last_tick += steps;
  const int32_t distance = h.handle_target - h.handle_frame;
  // One frame per elapsed tick, never past the target.
  const int32_t move = std::min(steps, std::abs(distance));
  h.handle_frame += distance > 0 ? move : -move;
}

void update_wheel_not_turning(HydraulicsGear& h) {
  const bool ground = on_ground();
  const double left = token(Token::GearLeft);
  bool armed_now = false;
  // The first frame on the ground latches touchdown and darkens the light.
  if (ground && h.touchdown == 0) {
    h.touchdown = 1;
    set_control(h.wheel_not_turning, HydCode::WheelDark);
  } else if (!ground && h.touchdown == 1 && left != 0.0) {
    set_control(h.wheel_not_turning, Code::Off);
    h.touchdown = 0;
    armed_now = true;
  }
  // With the left leg at zero the light is forced dark, unless it was set on this same call.
  if (!armed_now && left == 0.0) set_control(h.wheel_not_turning, HydCode::WheelDark);
  momentary_return(h.wheel_not_turning, Code::Off, Code::On);
  momentary_return(h.wheel_not_turning, Code::On, HydCode::WheelDark);
}

void update_gear_horn(Cockpit& c) {
  HydraulicsGear& h = c.hyd;
  const double ias = airspeed();
  const bool gear_not_down = token(Token::GearHandle) != GearDownPosition;
  const double t1 = token(Token::Engine1Throttle);
  const double t2 = token(Token::Engine2Throttle);
  const bool flaps_landing = token(Token::FlapsHandle) > FlapHornHandle;
  // At or below 210 knots with the handle not down, the horn sounds if the flaps are past 60
  // percent, or if either throttle is under 2000 and the horn has not been silenced: 180 knots,
  // gear up, one throttle at 1500 sounds it.
  if (ias <= HornSpeed && gear_not_down) {
    const bool throttle_closed = t1 < ThrottleClosed || t2 < ThrottleClosed;
    if ((!h.horn_silenced && throttle_closed) || flaps_landing) raise_warning(c.warnings, Warning::Gear);
  }
  const bool both_open = t1 > ThrottleClosed && t2 > ThrottleClosed;
  // Speed above 210, the handle down, or both throttles open while silenced clears the horn and
  // resets the silence for the next approach.
  if (ias > HornSpeed || !gear_not_down || (both_open && h.horn_silenced)) {
    h.horn_silenced = false;
    clear_warning(c.warnings, Warning::Gear);
  }
}
}  // namespace

void update_landing_gear(Cockpit& c) {
  HydraulicsGear& h = c.hyd;
  const double now = now_ticks();
  compute_hydraulic_pressures(c);
  update_transit(h);
  update_handle_picture(h, now);
  step_animation(h.alternate_gear, h.alternate_gear_anim, now);
  // With the alternate handle fully pulled and the simulator handle at zero, GearDown is sent on
  // each frame until the handle token changes.
  if (h.alternate_gear.code == HydCode::AltGearPulled && token(Token::GearHandle) == 0.0) send(Event::GearDown);
  // The pressures and pictures above still run while frozen; the wheel light and the horn do not.
  if (c.frame.sim_frozen) return;
  if (c.frame.pulse[pulse_1s_b]) update_wheel_not_turning(h);
  if (c.frame.pulse[pulse_4s]) update_gear_horn(c);
}

// ---- Brake temperatures (step 18) -----------------------------------------------------------------

void update_brake_temperature(Cockpit& c) {
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_500ms]) return;
  HydraulicsGear& h = c.hyd;
  const double ias = airspeed();
  const double oat = oat_celsius();
  const bool ground = on_ground();
  const int32_t brake_tokens[2] = {Token::BrakeLeft, Token::BrakeRight};
  for (int i = 0; i < 2; ++i) {
    const double brake = token(brake_tokens[i]);
    double& t = h.brake_temp[i];
    // Heating needs the ground, more than 5 knots and a brake value above 1000, and stops at 500
    // degrees.
    if (brake > 1000.0 && ias > 5.0 && ground) {
      t = std::min(BrakeMaxTemp, t + ias * brake * BrakeHeatFactor);
    } else {
      // Otherwise each pulse removes 0.2 percent of t, times the airspeed above 1 knot: 300
      // degrees at 50 knots drops to 270, standing still to 299.4.
      t = std::max(oat, t - 0.002 * (ias > 1.0 ? t * ias : t));
    }
  }
  const double hottest = std::max(h.brake_temp[0], h.brake_temp[1]);
  const double coolest = std::min(h.brake_temp[0], h.brake_temp[1]);
  if (hottest > BrakeOverheatOn && h.brake_overheat.code == Code::Off) {
    set_control(h.brake_overheat, Code::On);
  } else if (coolest < BrakeOverheatOff && h.brake_overheat.code == Code::On) {
    set_control(h.brake_overheat, Code::Off);
  }
}

// ---- Autobrake (step 23) --------------------------------------------------------------------------

namespace {
// The simulator's autobrake setting each mode asks for: 0 is its rejected
// take-off setting, 1 off, 2..5 low to maximum.
constexpr int32_t autobrake_setting_for_mode[6] = {1, 0, 1, 3, 4, 5};
}  // namespace

void update_autobrake(Cockpit& c) {
  if (c.frame.sim_frozen) return;
  HydraulicsGear& h = c.hyd;
  const bool armed = h.autobrake_arm.code == HydCode::AutobrakeArmed;
  if (c.frame.pulse[pulse_1s_b]) {
    const int32_t setting = static_cast<int32_t>(token(Token::AutobrakeSetting));
    // The mode is clamped to 1..5, so entry 0 of the table is never read.
    const int32_t mode = std::clamp(h.autobrake_mode.code, 1, 5);
    const int32_t wanted = armed ? autobrake_setting_for_mode[mode] : 1;
    // One step per second, so moving the simulator from setting 1 to 5 takes four seconds.
    if (setting > wanted) {
      send(Event::AutobrakeDown);
    } else if (setting < wanted) {
      send(Event::AutobrakeUp);
    }
    // ABS lights when disarmed in any mode but 2, and goes out in mode 2 or once armed.
    if (h.autobrake_arm.code == HydCode::AutobrakeDisarmed && h.autobrake_mode.code != 2) {
      if (h.abs_light.code == Code::Off) set_control(h.abs_light, Code::On);
    } else if (h.autobrake_mode.code == 2 || armed) {
      if (h.abs_light.code == Code::On) set_control(h.abs_light, Code::Off);
    }
  }
  if (c.frame.pulse[pulse_500ms]) {
    const double ias = airspeed();
    // The speed latch sets above 70 knots and clears below 10, so disarming can only follow a run
    // at speed.
    if (ias > 70.0) h.autobrake_armed_speed = true;
    if (ias < 10.0) h.autobrake_armed_speed = false;
    const bool throttle_up = token(Token::Engine1Throttle) > 10000.0 || token(Token::Engine2Throttle) > 10000.0;
    // Braking on the ground after that run disarms the autobrake if either throttle passes 10000
    // or the speed has fallen below 15 knots.
    if (h.autobrake_armed_speed && token(Token::BrakeApplication) != 0.0 && on_ground() &&
        (throttle_up || ias < 15.0)) {
      set_control(h.autobrake_arm, HydCode::AutobrakeDisarmed);
    }
  }
}

// ---- Pushback (step 38) ----------------------------------------------------------------------------

namespace {
// A voice to play (negative for none) and the ticks to wait before the next step.
struct CrewStep {
  int32_t sound;
  double next_ticks;
};
// Sequence A, steps 1..9, and B, steps 1..4: the voice and the wait after it.
constexpr CrewStep sequence_a[9] = {{194, 36},  {195, 39}, {196, 36}, {197, 86}, {198, 32},
                                    {199, 684}, {-1, 70},  {200, 75}, {201, 0}};
constexpr CrewStep sequence_b[4] = {{202, 66}, {203, 73}, {204, 93}, {205, 0}};
// Ticks between the end of A and the start of B when option 2 chained them.
constexpr double ContinueWithBTicks = 54.0;

// Runs from step 1 at tick at; a caller may place at in the future to delay the start.
void start_sequence(CrewSequence& s, double at) {
  s.active = true;
  s.step = 1;
  s.next_tick = at;
}

void run_sequence_a(Cockpit& c, double now) {
  HydraulicsGear& h = c.hyd;
  CrewSequence& s = h.push_a;
  if (!s.active || now < s.next_tick) return;
  // Held within the table so a bad saved step cannot index past it.
  const int32_t step = std::clamp(s.step, 1, 9);
  // A step that waits neither advances nor plays; it is tried again on each call.
  if (step == 5 && parking_brake_set()) return;   // the crew waits for the brakes to be released
  if (step == 9 && !parking_brake_set()) return;  // ... and for them to be set again
  const CrewStep& k = sequence_a[step - 1];
  if (k.sound >= 0) play_sound(c, k.sound);
  // Step 6 starts the tug and step 7, after its 684-tick wait, stops it without a voice.
  if (step == 6) send(Event::PushbackSet, 1);
  if (step == 7) send(Event::PushbackSet, 0);
  // Step 9 ends A and, for option 2, starts B after ContinueWithBTicks; push_continue is cleared
  // in both cases.
  if (step == 9) {
    s.active = false;
    if (h.push_continue) start_sequence(h.push_b, now + ContinueWithBTicks);
    h.push_continue = false;
    return;
  }
  s.step = step + 1;
  s.next_tick = now + k.next_ticks;
}

void run_sequence_b(Cockpit& c, double now) {
  CrewSequence& s = c.hyd.push_b;
  if (!s.active || now < s.next_tick) return;
  const int32_t step = std::clamp(s.step, 1, 4);
  const CrewStep& k = sequence_b[step - 1];
  // Every B step has a voice, so no negative check is needed here.
  play_sound(c, k.sound);
  if (step == 4) {
    s.active = false;
    return;
  }
  s.step = step + 1;
  s.next_tick = now + k.next_ticks;
}
}  // namespace

void update_ground_crew(Cockpit& c) {
  const double now = now_ticks();
  HydraulicsGear& h = c.hyd;
  // A reload that restarts the tick counter must not leave a sequence waiting for hours.
  if (h.push_a.active && h.push_a.next_tick > now + 1000.0) h.push_a.next_tick = now;
  if (h.push_b.active && h.push_b.next_tick > now + 1000.0) h.push_b.next_tick = now;
  // A runs first; a B that A starts here still waits ContinueWithBTicks.
  run_sequence_a(c, now);
  run_sequence_b(c, now);
}

void pushback_option(Cockpit& c, int option) {
  HydraulicsGear& h = c.hyd;
  const double now = now_ticks();
  // Options 1 and 2 start sequence A, option 2 also queuing B after it; option 3 runs B alone.
  // Every option closes the window.
  if (option == 1 || option == 2) {
    start_sequence(h.push_a, now);
    h.push_continue = option == 2;
  } else if (option == 3) {
    start_sequence(h.push_b, now);
  }
  close_window(WindowId::Pushback);
}

// ---- Panel controls ----------------------------------------------------------------------------------

void engine_pump_upper(Control& p) {
  // The upper click steps Off to Low to High; High stays High.
  if (p.code == HydCode::PumpLow) {
    set_control(p, HydCode::PumpHigh);
  } else if (p.code == Code::Off) {
    set_control(p, HydCode::PumpLow);
  }
}
// The lower click steps High to Low; Low or any other code goes Off.
void engine_pump_lower(Control& p) { set_control(p, p.code == HydCode::PumpHigh ? HydCode::PumpLow : Code::Off); }
// A three-position switch: an upper click from the lower on position goes to Off, otherwise to
// AuxOn; the lower click mirrors it.
void aux_pump_upper(Control& a) { set_control(a, a.code == HydCode::AuxOnLower ? Code::Off : HydCode::AuxOn); }
void aux_pump_lower(Control& a) { set_control(a, a.code == HydCode::AuxOn ? Code::Off : HydCode::AuxOnLower); }
// Off goes to the middle and any other code to On; the lower click steps On to the middle and
// anything else Off.
void transfer_upper(Control& t) { set_control(t, t.code == Code::Off ? HydCode::TransferMiddle : HydCode::TransferOn); }
void transfer_lower(Control& t) { set_control(t, t.code == HydCode::TransferOn ? HydCode::TransferMiddle : Code::Off); }

// With the alternate handle pulled the gear is already falling free: the
// handle only moves; otherwise the simulator's handle is toggled and the
// picture follows it.
void gear_handle_click(HydraulicsGear& h) {
  if (h.alternate_gear.code == HydCode::AltGearPulled) {
    h.handle_target = h.handle_target == HydCode::GearHandleDown ? HydCode::GearHandleUp : HydCode::GearHandleDown;
  } else {
    send(Event::GearToggle);
  }
}

// A click during a movement stops it and snaps to stowed; otherwise pulled animates to the middle
// and the middle to stowed, and an unknown code snaps to stowed.
void alternate_gear_upper(HydraulicsGear& h, double now) {
  Control& a = h.alternate_gear;
  if (h.alternate_gear_anim.active) {
    h.alternate_gear_anim.active = false;
    set_control(a, HydCode::AltGearStowed);
  } else if (a.code == HydCode::AltGearMiddle) {
    start_animation(h.alternate_gear_anim, HydCode::AltGearStowed, now);
  } else if (a.code == HydCode::AltGearPulled) {
    start_animation(h.alternate_gear_anim, HydCode::AltGearMiddle, now);
  } else if (a.code != HydCode::AltGearStowed) {
    set_control(a, HydCode::AltGearStowed);
  }
}

// The mirror of the upper click: stowed animates to the middle, the middle to pulled, and a click
// during a movement snaps to the middle.
void alternate_gear_lower(HydraulicsGear& h, double now) {
  Control& a = h.alternate_gear;
  if (h.alternate_gear_anim.active) {
    h.alternate_gear_anim.active = false;
    set_control(a, HydCode::AltGearMiddle);
  } else if (a.code == HydCode::AltGearStowed) {
    start_animation(h.alternate_gear_anim, HydCode::AltGearMiddle, now);
  } else if (a.code == HydCode::AltGearMiddle) {
    start_animation(h.alternate_gear_anim, HydCode::AltGearPulled, now);
  } else if (a.code != HydCode::AltGearPulled) {
    set_control(a, HydCode::AltGearMiddle);
  }
}

void horn_silence_button(HydraulicsGear& h, bool press) {
  if (press) {
    // The silence holds until update_gear_horn clears it.
    h.horn_silenced = true;
    set_control(h.horn_silence, Code::Off);
  } else {
    set_control(h.horn_silence, HydCode::HornSilenceRest);
  }
}

// The selector runs 1..5: left steps 3..5 down by one and sends 2 or any out-of-range code to 1;
// right steps 1..4 up and sends anything else to 5.
void brake_selector_left(Control& s) { set_control(s, (s.code >= 3 && s.code <= 5) ? s.code - 1 : 1); }
void brake_selector_right(Control& s) { set_control(s, (s.code >= 1 && s.code <= 4) ? s.code + 1 : 5); }

void autobrake_arm_click(Control& arm) {
  set_control(arm, arm.code == HydCode::AutobrakeDisarmed ? HydCode::AutobrakeArmed : HydCode::AutobrakeDisarmed);
}
void autobrake_mode_step(Control& mode, int direction) {
  // The current code is clamped before stepping, so a bad saved mode still gives 1..5.
  set_control(mode, std::clamp(std::clamp(mode.code, 1, 5) + direction, 1, 5));
}
void anti_skid_click(Control& s) {
  set_control(s, s.code == HydCode::AntiSkidArmed ? Code::Off : HydCode::AntiSkidArmed);
}

// Drag point 140 gives 0 and each pixel to the right subtracts 117: x 150 gives -1170.
int32_t tiller_value(int32_t x) { return (x - 140) * -117; }

// ---- Pictures and lights --------------------------------------------------------------------------------

int32_t engine_pump_frame(const Control& p) {
  // Low shows frame 1, Off frame 2, and High or any other code frame 0.
  if (p.code == HydCode::PumpLow) return 1;
  return p.code == Code::Off ? 2 : 0;
}
int32_t aux_pump_frame(const Control& a) {
  if (a.code == HydCode::AuxOnLower) return 2;
  return a.code == Code::Off ? 1 : 0;
}
int32_t transfer_frame(const Control& t) {
  if (t.code == HydCode::TransferOn) return 2;
  return t.code == HydCode::TransferMiddle ? 1 : 0;
}

bool gear_handle_light(const Cockpit& c) {
  return powered(c) &&
         (lamp_test(c) || c.hyd.alternate_gear.code == HydCode::AltGearPulled || c.hyd.transit.code == Code::On);
}

// Unpowered or up shows 0, down or the lamp test 1, anywhere in between 2.
int32_t gear_leg_frame(const Cockpit& c, int32_t leg_token) {
  if (!powered(c)) return 0;
  if (lamp_test(c)) return 1;
  const double p = token(leg_token);
  if (p == GearDownPosition) return 1;
  return p == 0.0 ? 0 : 2;
}

// Follows the nose leg only and does not check power.
bool gear_lock_light(const Cockpit&) { return token(Token::GearNose) == GearDownPosition; }

bool wheel_not_turning_light(const Cockpit& c) {
  return powered(c) && (lamp_test(c) || c.hyd.wheel_not_turning.code == Code::On);
}

int32_t horn_silence_frame(const HydraulicsGear& h, int32_t speed_brake_handle_frame) {
  // At rest the frame is 0; while pressed it is 1, or 2 when the speed brake handle shows frame
  // 19.
  if (h.horn_silence.code != Code::Off) return 0;
  return speed_brake_handle_frame == 19 ? 2 : 1;
}

double brake_temperature_shown(const Cockpit& c) {
  const HydraulicsGear& h = c.hyd;
  if (!powered(c)) return 0.0;
  // Holding the test button shows 450 whatever the selector says.
  if (h.brake_test.code == Code::On) return BrakeTestShown;
  // Selector 3 shows the hotter brake, 4 and 5 the right one, and any other code the left one.
  switch (h.temp_selector.code) {
    case 3:
      return std::max(h.brake_temp[0], h.brake_temp[1]);
    case 4:
    case 5:
      return h.brake_temp[1];
    default:
      return h.brake_temp[0];
  }
}

bool brake_temperature_light(const Cockpit& c) {
  return powered(c) && (lamp_test(c) || c.hyd.brake_test.code == Code::On || c.hyd.brake_overheat.code == Code::On);
}

// Codes 2..5 show frames 1..4; 1 and anything else show 0.
int32_t brake_selector_frame(const Control& s) { return (s.code >= 2 && s.code <= 5) ? s.code - 1 : 0; }

bool abs_light(const Cockpit& c) { return powered(c) && (lamp_test(c) || c.hyd.abs_light.code == Code::On); }

bool anti_skid_armed_frame(const HydraulicsGear& h) { return h.anti_skid.code == HydCode::AntiSkidArmed; }

// The parking brake shows frame 30 and flight the centre frame 15; on the ground the steering
// token moves the wheel about frame 15.
double tiller_wheel_frame() {
  if (parking_brake_set()) return 30.0;
  if (!on_ground()) return 15.0;
  return token(Token::NoseWheelSteering) * -26.7380189802 + 15.0;
}

double brake_pressure_needle(const Cockpit& c, int needle) {
  if (!powered(c)) return 0.0;
  // The needles have fixed positions whenever power is on.
  return needle == 0 ? 2.8 : 2.6;
}
