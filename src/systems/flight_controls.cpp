/*
 * Runs the cockpit's flap, slat, speed brake and trim logic against the simulator by reading its
 * tokens, sending key events and keeping the pictures of handles, levers, knobs and the trim wheel
 * in Control records. The update steps return early while the simulation is frozen and gate their
 * logic on frame pulses. Pictures move one frame per tick through a FrameAnimation, which
 * start_animation aims and step_animation advances. The take-off trim target is derived from mac
 * and to_flaps and is recomputed whenever either changes, whether by a panel click or by reading a
 * section.
 */
#include "systems/flight_controls.h"

#include <algorithm>
#include <cmath>

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "host/host.h"
#include "sound/warnings.h"

namespace {

// Lever picture frame for each flap detent 0..5; flap_lever_rest_frame indexes it and
// is_rest_frame searches it.
constexpr int32_t LeverRestFrames[6] = {0, 10, 15, 20, 27, 35};
constexpr int32_t TrimWheelFrames = 11;
constexpr double SlatTestPhaseTicks = 18.0;  // each phase of the slat test shows for a second
constexpr double ReverseThrust = 0.0;        // a throttle below this is in reverse
constexpr double TakeoffThrust = 10000.0;    // a throttle above this cancels the armed speed brake

// Upper edges of the stabilizer indicator's bands, in trim-indicator units.
constexpr double StabBandEdges[34] = {-0.0654, -0.0567, -0.0479, -0.0392, -0.0354, -0.0218, -0.013, -0.0043, 0.0043,
                                      0.013,   0.0218,  0.0305,  0.0392,  0.0479,  0.0567,  0.0654, 0.0741,  0.0829,
                                      0.0916,  0.1003,  0.109,   0.1178,  0.1265,  0.1352,  0.1439, 0.1527,  0.1614,
                                      0.1701,  0.1788,  0.1876,  0.1963,  0.205,   0.2138,  0.2225};

// Any nonzero token value counts as on the ground.
bool on_ground() { return token(Token::OnGround) != 0.0; }
bool is_rest_frame(int32_t frame) {
  return std::find(std::begin(LeverRestFrames), std::end(LeverRestFrames), frame) != std::end(LeverRestFrames);
}

// Runs on the 500 ms pulse and is the only writer of armed, mode and extended after init;
// speed_brake_handle_picture then draws their result.
void speed_brake_logic(Cockpit& c) {
  SpeedBrake& s = c.flight_controls.speed_brake;
  const bool arm_request = token(Token::SpoilersArmed) != 0.0;
  const bool handle_out = token(Token::SpoilersHandle) != 0.0;
  const double thr1 = token(Token::Engine1Throttle);
  const double thr2 = token(Token::Engine2Throttle);
  // 1. The simulator's own arming is taken over by the module: each request
  // toggles the module's arming and the simulator is disarmed and retracted.
  if (arm_request) {
    s.extended = 0;
    s.armed = s.armed != 0 ? 0 : 1;
    // The mode records where the arming happened, because that decides what later deploys the
    // brake: touchdown for Airborne, reverse thrust for Ground.
    s.mode = s.armed == 0 ? SpeedBrakeMode::None : (on_ground() ? SpeedBrakeMode::Ground : SpeedBrakeMode::Airborne);
    send(Event::SpoilersArmOff);
    send(Event::SpoilersOff);
    return;
  }
  // 2. Unarmed, the flag follows the handle.
  if (s.armed == 0) {
    s.extended = handle_out ? 1 : 0;
    return;
  }
  // 3. Armed and stowed: touchdown (armed in flight) or reverse thrust (armed
  // on the ground) deploys; a handle pulled by hand takes over.
  if (s.extended == 0) {
    // Armed in flight, the brake deploys on the first pulse that sees the ground token set.
    const bool touchdown = s.mode == SpeedBrakeMode::Airborne && on_ground();
    const bool reverse =
        s.mode == SpeedBrakeMode::Ground && on_ground() && (thr1 < ReverseThrust || thr2 < ReverseThrust);
    if (touchdown || reverse) {
      s.extended = 1;
      send(Event::SpoilersOn);
    } else if (handle_out) {
      // Pulling the handle while armed drops the arming, so the branch for an unarmed brake
      // handles it from then on.
      s.armed = 0;
      s.extended = 1;
    }
    return;
  }
  // 4. Armed and deployed: stowing the handle or a throttle advance disarms.
  if (!handle_out || thr1 > TakeoffThrust || thr2 > TakeoffThrust) {
    s.armed = 0;
    s.extended = 0;
    s.mode = SpeedBrakeMode::None;
    send(Event::SpoilersOff);
  }
}

// The armed picture (116) is not on the 1..19 travel, so the picture jumps there and back instead
// of animating.
void speed_brake_handle_picture(SpeedBrake& s, double now) {
  if (s.extended != 0) {
    // step_animation moves one code per tick, so starting from 116 would count down through codes
    // that are not handle frames; jumping to retracted first makes the travel 1..19.
    if (s.handle.code == FltCode::HandleArmed) set_control(s.handle, FltCode::HandleRetracted);
    if (!s.handle_animation.running || s.handle_animation.target != FltCode::HandleExtended) {
      start_animation(s.handle_animation, FltCode::HandleExtended, now);
    }
  } else if (s.armed != 0) {
    s.handle_animation.running = false;
    set_control(s.handle, FltCode::HandleArmed);
    return;
  } else if (s.handle.code == FltCode::HandleArmed) {
    s.handle_animation.running = false;
    set_control(s.handle, FltCode::HandleRetracted);
    return;
  } else if (s.handle.code != FltCode::HandleRetracted &&
             (!s.handle_animation.running || s.handle_animation.target != FltCode::HandleRetracted)) {
    start_animation(s.handle_animation, FltCode::HandleRetracted, now);
  }
  step_animation(s.handle_animation, s.handle, now);
}

// Runs on the 500 ms pulse; auto_slat_light doubles as the state that remembers the module itself
// extended the slats.
void auto_slats(Cockpit& c) {
  FlightControls& f = c.flight_controls;
  const bool stall = token(Token::StallWarning) != 0.0;
  if (!stall && f.auto_slat_light.code == Code::On) {
    set_control(f.auto_slat_light, Code::Off);
    send(Event::FlapsDecrease);  // the slats return with the handle
  }
  const int32_t detent = current_flap_detent();
  // Only a stall above 240 knots with the handle in detents 1..3 drives the slats; the light being
  // off keeps one stall from sending repeated increase events.
  if (stall && token(Token::IndicatedAirspeed) > 240.0 && f.auto_slat_light.code == Code::Off && detent >= 1 &&
      detent <= 3) {
    send(Event::FlapsIncrease);
    set_control(f.auto_slat_light, Code::On);
  }
  // The slat self-test runs when the handle leaves UP/RET on the ground.
  if (on_ground() && detent == 0) f.slat_test_armed = 1;
  if (f.slat_test_armed != 0 && detent != 0) {
    set_control(f.slat_test, Code::On);
    f.slat_test_armed = 0;
  }
}

// Knob pictures cycle 1..6: increasing from 6 wraps to 1 and decreasing from 1 wraps to 6; any
// code outside 1..6 goes to 1 when increasing and to 6 when decreasing.
int32_t knob_step(int32_t code, bool increase) {
  if (increase) return (code >= 1 && code < 6) ? code + 1 : 1;
  return (code > 1 && code <= 6) ? code - 1 : 6;
}

}  // namespace

// ---- Animation ---------------------------------------------------------------------

void start_animation(FrameAnimation& a, int32_t target, double now) {
  a.target = target;
  a.running = true;
  // The first step is due one tick later; start_animation never moves the picture itself.
  a.next_tick = now + 1.0;
}

void step_animation(FrameAnimation& a, Control& picture, double now) {
  if (!a.running) return;
  if (picture.code == a.target) {
    a.running = false;
    return;
  }
  // A due tick more than 200 ticks ahead means the counter was reset, so the step is made due at
  // once instead of stalling the animation.
  if (now + 200.0 < a.next_tick) a.next_tick = now;  // the tick counter went back
  if (now < a.next_tick) return;
  set_control(picture, picture.code < a.target ? picture.code + 1 : picture.code - 1);
  a.next_tick = now + 1.0;
  // The animation stops on the same step that reaches the target, so a finished animation needs no
  // further call.
  if (picture.code == a.target) a.running = false;
}

// ---- Life cycle ----------------------------------------------------------------------

void init_flight_controls(Cockpit& c) {
  FlightControls& f = c.flight_controls;
  f.speed_brake.armed = 0;
  f.speed_brake.mode = SpeedBrakeMode::None;
  f.speed_brake.extended = 0;
  f.speed_brake.handle_animation = FrameAnimation{};
  set_control(f.slat_test, Code::Off);
  // The delay is what momentary_return is given for each slat test phase.
  f.slat_test.delay = SlatTestPhaseTicks;
  f.slat_test_armed = 0;
  f.flap_lever_animation = FrameAnimation{};
  f.rudder_lever_animation = FrameAnimation{};
  // The trim wheel rests at picture 6 until a press starts a turn.
  set_control(f.trim_wheel, 6);
  f.trim_wheel_steps = 0;
  // The detent is read from the simulator here so the first update_flaps compares against the
  // handle's actual position.
  f.flap_detent = current_flap_detent();
  recompute_takeoff_trim(f);
}

void flaps_section(SectionIo& io, FlightControls& f) { io.code("lever", f.flap_lever, 1); }

void slats_section(SectionIo& io, FlightControls& f) { io.code("auto_slat_light", f.auto_slat_light, Code::Off); }

void longitude_trim_section(SectionIo& io, FlightControls& f) {
  int32_t mac = f.mac;
  io.integer("mac", mac, "");
  // A stored mac outside 0..35 is ignored and the current value is kept.
  if (io.reading() && mac >= 0 && mac <= 35) f.mac = mac;
  io.code("to_flaps", f.to_flaps, FltCode::ToFlapsFirst);
  // Recomputed after reading so the target matches the loaded mac and to_flaps.
  if (io.reading()) recompute_takeoff_trim(f);
}

void speed_brake_section(SectionIo& io, SpeedBrake& s) { io.code("handle", s.handle, FltCode::HandleRetracted); }
void stab_trim_section(SectionIo& io, FlightControls& f) { io.code("arm", f.stab_trim_arm, FltCode::StabArmNormal); }
void rudder_trim_section(SectionIo& io, FlightControls& f) { io.code("trim", f.rudder_trim_knob, 1); }
void aileron_trim_section(SectionIo& io, FlightControls& f) { io.code("trim_knob", f.aileron_trim_knob, 1); }
void rudder_lever_section(SectionIo& io, FlightControls& f) {
  io.code("lever", f.rudder_lever, FltCode::RudderLeverNormal);
}

// ---- Update steps ----------------------------------------------------------------------

void update_speed_brake(Cockpit& c) {
  if (c.frame.sim_frozen) return;
  if (c.frame.pulse[pulse_500ms]) speed_brake_logic(c);
  // The picture updates on every call, not just on pulses, so animations advance one frame per
  // tick.
  speed_brake_handle_picture(c.flight_controls.speed_brake, now_ticks());
  c.sound_inputs.speed_brake_extended = c.flight_controls.speed_brake.extended != 0;
}

void update_flaps(Cockpit& c) {
  FlightControls& f = c.flight_controls;
  // The sound inputs are copied before the frozen check, so the warning unit sees the take-off
  // setup even while the simulation is frozen.
  c.sound_inputs.takeoff_trim_target = f.takeoff_trim_target;
  c.sound_inputs.to_flaps = f.to_flaps.code;
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_167ms]) return;
  f.flap_detent = current_flap_detent();
  const int32_t rest = flap_lever_rest_frame(f.flap_detent);
  const double now = now_ticks();
  // A lever already at its detent's frame with no travel running needs nothing.
  if (f.flap_lever.code == rest && !f.flap_lever_animation.running) return;
  // A lever on some detent's frame or already moving travels to the new detent. For example, at
  // frame 15 (detent 2) with the handle moved to detent 4, it animates toward 27 and
  // update_flaps_lever steps it 16..27.
  if (f.flap_lever_animation.running || is_rest_frame(f.flap_lever.code)) {
    // From one detent to another the lever travels; a running travel is
    // redirected to the detent the handle is in now.
    if (!f.flap_lever_animation.running || f.flap_lever_animation.target != rest) {
      start_animation(f.flap_lever_animation, rest, now);
    }
  } else {
    // A picture between rest frames with no travel running, such as one read from a section, jumps
    // straight to the detent's frame.
    set_control(f.flap_lever, rest);
  }
}

void update_flaps_lever(Cockpit& c) {
  if (c.frame.sim_frozen) return;
  FlightControls& f = c.flight_controls;
  const double now = now_ticks();
  step_animation(f.flap_lever_animation, f.flap_lever, now);
  step_animation(f.rudder_lever_animation, f.rudder_lever, now);
  // Between frames 9 and 1 the flag keeps whatever it last had, so it stays latched during the
  // travel back until the lever reaches 1.
  if (f.rudder_lever.code == FltCode::RudderLeverLatch) f.rudder_control_manual = 1;
  if (f.rudder_lever.code == FltCode::RudderLeverNormal) f.rudder_control_manual = 0;
  // A turn shows trim_wheel_steps frames, wrapping 11 to 1. The 11 steps set by a press take a
  // wheel at 6 through 7..11 and 1..6, so it ends at the picture it started from.
  if (f.trim_wheel_steps > 0) {
    if (now + 200.0 < f.trim_wheel_next_tick) f.trim_wheel_next_tick = now;
    if (now >= f.trim_wheel_next_tick) {
      set_control(f.trim_wheel,
                  f.trim_wheel.code >= 1 && f.trim_wheel.code < TrimWheelFrames ? f.trim_wheel.code + 1 : 1);
      --f.trim_wheel_steps;
      f.trim_wheel_next_tick = now + 1.0;
    }
  }
}

void update_slats(Cockpit& c) {
  FlightControls& f = c.flight_controls;
  // Called on every frame, even while frozen, with the two phase pairs On to SlatTestShowing and
  // SlatTestShowing to Off.
  momentary_return(f.slat_test, Code::On, FltCode::SlatTestShowing);
  momentary_return(f.slat_test, FltCode::SlatTestShowing, Code::Off);
  if (c.frame.sim_frozen || !c.frame.pulse[pulse_500ms]) return;
  auto_slats(c);
}

// ---- Queries and conversions --------------------------------------------------------------

int32_t current_flap_detent() { return flap_detent(token(Token::FlapsHandle)); }

// Detents outside 0..5 are clamped, so detent 7 gives frame 35 and -1 gives frame 0.
int32_t flap_lever_rest_frame(int32_t detent) { return LeverRestFrames[std::clamp(detent, 0, 5)]; }

// The target grows as mac falls. For example, mac 20 with flap code 123 gives aft 15 and 15 ×
// 0.2142857 + 0.9 ≈ 4.11 units. Codes 125 and 126 are capped at 9.9, and an unknown code gives 0.
double takeoff_trim(int32_t mac, int32_t to_flaps) {
  const double aft = 35.0 - mac;
  switch (to_flaps) {
    case 123:
      return aft * 0.2142857 + 0.9;
    case 124:
      return aft * 0.2457142 + 0.9;
    case 125:
      return std::min(9.9, aft * 0.2696969 + 1.0);
    case 126:
      return std::min(9.9, aft * 0.3068965 + 1.0);
    default:
      return 0.0;
  }
}

void recompute_takeoff_trim(FlightControls& f) { f.takeoff_trim_target = takeoff_trim(f.mac, f.to_flaps.code); }

// The linear term uses u - 0.9 below 5.4 and 9.9 - u from 5.4 up; both equal 4.5 at u = 5.4, so
// the result has no jump there.
double trim_units_to_radians(double u) {
  const double d = 9.9 - u;
  const double curve = u / (4.00534045389 * d + 92.523364486);
  if (u >= 5.4) return d * 0.00185185 + curve;
  return (u - 0.9) * 0.00185185 + curve;
}

// Returns the first band whose upper edge lies above the scaled angle. For example, 0 rad falls
// below edge 8 (0.0043) but not below the negative edges 0..7, so it gives frame 8. Anything at or
// above the last edge gives 34.
int32_t stab_trim_indicator_frame(double radians) {
  const double x = radians * 1.37931;
  for (int32_t k = 0; k < 34; ++k) {
    if (x < StabBandEdges[k]) return k;
  }
  return 34;
}

int32_t takeoff_trim_frame(double target) {
  // Targets above 10.75 show frame 0 instead of being clamped to 20.
  if (target > 10.75) return 0;
  // Rounds to the nearest half unit: 4.11 gives floor(8.22 + 0.5) = 8.
  return std::clamp(static_cast<int32_t>(std::floor(target * 2.0 + 0.5)), 0, 20);
}

int32_t to_flaps_frame(const Control& to_flaps) {
  // Codes 123..126 map to pictures 0..3; a code out of range is clamped first, so it shows the
  // nearest end.
  return std::clamp(to_flaps.code, FltCode::ToFlapsFirst, FltCode::ToFlapsLast) - FltCode::ToFlapsFirst;
}

double aileron_trim_indicator(double source) { return source * 332.3; }

// Values within the dead band show 0. Beyond it the scale starts from 0 at the band's edge and
// keeps the sign, so 0.1 gives about (0.1 - 0.0524) × 40.93 ≈ 1.95.
double rudder_trim_deflection_indicator(double x) {
  constexpr double DeadBand = 0.052359877;
  if (std::fabs(x) <= DeadBand) return 0.0;
  const double beyond = (std::fabs(x) - DeadBand) * 40.9255;
  return x < 0.0 ? -beyond : beyond;
}

double flap_degrees(double position) {
  // Surface travel between the handle's detents: UP, 0 (slats out), 11, 15, 28, 40.
  constexpr double Positions[6] = {0.0, 3277.0, 6554.0, 9830.0, 13107.0, 16383.0};
  constexpr double Degrees[6] = {0.0, 0.0, 11.0, 15.0, 28.0, 40.0};
  // Linear interpolation between detent positions: 8192 lies between 6554 and 9830, so t = 0.5 and
  // the result is 11 + 0.5 × 4 = 13 degrees. The first span runs from 0 to 0 degrees, and
  // positions past 16383 give 40.
  if (position <= 0.0) return 0.0;
  for (int i = 1; i < 6; ++i) {
    if (position <= Positions[i]) {
      const double t = (position - Positions[i - 1]) / (Positions[i] - Positions[i - 1]);
      return Degrees[i - 1] + t * (Degrees[i] - Degrees[i - 1]);
    }
  }
  return 40.0;
}

bool slats_takeoff_lit(const Cockpit& c) {
  // Without power no slat light is lit, not even by the lamp test.
  if (!power_available(c.electrical)) return false;
  // TAKEOFF and LAND split on the same left-flap token value of 9800, and TAKEOFF also needs the
  // handle out of detent 0.
  return lamp_test_on(c.lamp_test) || (current_flap_detent() > 0 && token(Token::FlapsLeft) < 9800.0);
}

bool slats_land_lit(const Cockpit& c) {
  if (!power_available(c.electrical)) return false;
  return lamp_test_on(c.lamp_test) || token(Token::FlapsLeft) > 9800.0;
}

bool slats_auto_lit(const Cockpit& c) {
  if (!power_available(c.electrical)) return false;
  const FlightControls& f = c.flight_controls;
  // AUTO also lights during the slat test's showing phase.
  return lamp_test_on(c.lamp_test) || f.auto_slat_light.code == Code::On ||
         f.slat_test.code == FltCode::SlatTestShowing;
}

// ---- Panel controls ------------------------------------------------------------------------

void mac_step(FlightControls& f, int direction) {
  // A direction of 0 counts as a step up.
  f.mac = std::clamp(f.mac + (direction < 0 ? -1 : 1), 0, 35);
  recompute_takeoff_trim(f);
}

void to_flaps_up(FlightControls& f) {
  const int32_t code = f.to_flaps.code;
  // Steps up 123 → 124 → 125 → 126; 126 and any unknown code give 126.
  set_control(f.to_flaps, code == 123 ? 124 : (code == 124 ? 125 : 126));
  recompute_takeoff_trim(f);
}

void to_flaps_down(FlightControls& f) {
  const int32_t code = f.to_flaps.code;
  // Steps down 126 → 125 → 124 → 123; 123 and any unknown code give 123.
  set_control(f.to_flaps, code == 126 ? 125 : (code == 125 ? 124 : 123));
  recompute_takeoff_trim(f);
}

void takeoff_trim_auto_set(const FlightControls& f) {
  const double difference = trim_units_to_radians(f.takeoff_trim_target) - token(Token::StabilizerAngle);
  if (difference == 0.0) return;
  const uint32_t event = difference > 0.0 ? Event::ElevatorTrimUp : Event::ElevatorTrimDown;
  // At most the stabilizer's whole travel; a wild token value sends no flood of commands.
  const int count = static_cast<int>(std::min(std::floor(std::fabs(difference) * 1000.0), 1000.0)) + 1;
  for (int i = 0; i < count; ++i) send(event);
}

void trim_wheel_call(Cockpit& c, bool nose_down, bool press) {
  // Without power the press is ignored completely: neither the trim event nor the wheel turn.
  if (!power_available(c.electrical)) return;
  send(nose_down ? Event::ElevatorTrimDown : Event::ElevatorTrimUp);
  if (press) {
    send(Event::TrimWheelPress);
    c.flight_controls.trim_wheel_steps = TrimWheelFrames;
    // Setting the next tick to now makes the first frame due on the next update_flaps_lever.
    c.flight_controls.trim_wheel_next_tick = now_ticks();
  }
}

void stab_trim_arm_upper(Control& arm) {
  // Normal goes to 114 and any other code to 119, so two clicks from normal reach 119.
  set_control(arm, arm.code == FltCode::StabArmNormal ? FltCode::StabArm114 : FltCode::StabArm119);
}

void stab_trim_arm_lower(Control& arm) {
  // 119 goes to 114 and any other code to normal.
  set_control(arm, arm.code == FltCode::StabArm119 ? FltCode::StabArm114 : FltCode::StabArmNormal);
}

int stab_trim_arm_frame(const Control& arm) {
  if (arm.code == FltCode::StabArm114) return 1;
  if (arm.code == FltCode::StabArm119) return 2;
  return 0;
}

void rudder_trim_click(Control& knob, bool increase) {
  set_control(knob, knob_step(knob.code, increase));
  send(increase ? Event::RudderTrimRight : Event::RudderTrimLeft);
}

void aileron_trim_click(Control& knob, bool increase) {
  set_control(knob, knob_step(knob.code, increase));
  send(increase ? Event::AileronTrimRight : Event::AileronTrimLeft);
}

void rudder_lever_click(FlightControls& f) {
  const double now = now_ticks();
  // At either end the lever travels to the other end; from any frame in between, the click stops
  // the travel and snaps the lever to normal.
  if (f.rudder_lever.code == FltCode::RudderLeverNormal) {
    start_animation(f.rudder_lever_animation, FltCode::RudderLeverManual, now);
  } else if (f.rudder_lever.code == FltCode::RudderLeverManual) {
    start_animation(f.rudder_lever_animation, FltCode::RudderLeverNormal, now);
  } else {
    f.rudder_lever_animation.running = false;
    set_control(f.rudder_lever, FltCode::RudderLeverNormal);
  }
}

void speed_brake_upper_click(const SpeedBrake& s) {
  // The event is chosen by the handle picture, not by the armed or extended flags.
  send(s.handle.code == FltCode::HandleExtended ? Event::SpoilersOff : Event::SpoilersArmOn);
}

void speed_brake_lower_click(const SpeedBrake& s) {
  send(s.handle.code == FltCode::HandleArmed ? Event::SpoilersArmOn : Event::SpoilersOn);
}
