#include "guidance/autothrottle.h"

#include <algorithm>
#include <cmath>

#include "guidance/autothrottle_disconnect.h"
#include "guidance/dfgs.h"
#include "host/host.h"
#include "host/ids.h"

namespace {

constexpr uint32_t ThrottleEvent[2] = {Event::Throttle1Set, Event::Throttle2Set};
constexpr double MaxLoopStep = 500.0;
// Throttle units the lever comes back at least each pass while the engine is
// above its limit: about 0.05 % N1, 0.001 EPR.
constexpr double MinLoopStepDown = 10.0;

uint32_t event_value(double v) { return static_cast<uint32_t>(std::lround(std::max(v, 0.0))); }

bool one_of(int32_t mode, std::initializer_list<int32_t> modes) {
  return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

void restore_previous(ThrustModes& t) { set_autothrottle_mode(t, t.previous_autothrottle_mode); }

// One engine's step of the EPR-limit loop on the quantity `value` held at
// `target`: `damping` weighs the error against its change, `gain` scales the
// step and `lead` sets how fast the quantity must already move for the step
// to be taken the other way.
void loop_step(EprLoopEngine& m, double value, double target, double damping, double gain, double lead) {
  const double e = value - target;
  const double change = m.previous_error - e;
  const double g = change - damping * e;
  const double step = std::clamp(g * e * gain, -MaxLoopStep, MaxLoopStep);
  const double r = value - m.previous_value;
  const double threshold = -lead * e;
  const bool forward = r > threshold || (e > 0.0 && r == threshold);
  double command = forward ? m.command + step : m.command - step;
  // Near the limit the step dies away with the square of the error and the
  // engine would sit above its limit: while above it the lever always comes
  // back, never forward.
  if (e > 0.0) command = std::min(command, m.command - MinLoopStepDown);
  // Below the limit and already rising faster than the law's lead, the
  // engine's spool-up still to come carries it to the limit: the lever holds
  // or comes back, never further forward, so the engine does not overshoot.
  if (e < 0.0 && forward) command = std::min(command, m.command);
  m.command = std::clamp(command, 0.0, ThrottleFull);
  m.previous_error = e;
  m.previous_value = value;
  m.last_step = step;
}

}  // namespace

double flap_placard(double p) {
  if (p >= 16383.0) return 195.0;
  if (p > 11460.0) return 220.0;
  if (p > 6140.0) return 240.0;
  if (p > 4500.0) return 280.0;
  return NoPlacard;
}

double minimum_speed(double gross_weight_lb, double p) {
  double increment = 41.0;
  if (p >= 16383.0)
    increment = 0.0;
  else if (p > 11460.0)
    increment = 3.0;
  else if (p > 6140.0)
    increment = 7.0;
  else if (p > 4500.0)
    increment = 9.0;
  return 94.0 + (gross_weight_lb - 79686.0) * 0.000442857 + increment;
}

void update_autothrottle(Autothrottle& a, ThrustModes& t, DfgsState& d, const AutothrottleInputs& in) {
  if (in.sim_frozen || !in.pulse) return;
  using namespace AutothrottleMode;
  // What this pass has already told the simulator counts for the steps after it.
  bool armed = in.autothrottle_armed;
  double airspeed_ref = in.airspeed_ref;
  const auto disarm = [&] {
    if (armed) send(Event::AutothrottleArmToggle, 0);
    armed = false;
  };
  const auto set_airspeed_ref = [&](double kt) {
    airspeed_ref = kt;
    send(Event::AirspeedRefSet, event_value(kt));
  };
  const bool rating = t.thrust_rating_mode != ThrustRating::None;
  const bool reverse = in.throttle[0] < 0.0 || in.throttle[1] < 0.0;
  const bool high = in.indicated_altitude >= MachAltitudeFt;

  d.minimum_speed = minimum_speed(in.gross_weight_lb, in.flap_position);

  // Throttles held at idle.
  if (t.autothrottle_mode == ThrottlesZero) {
    send(Event::Throttle1Set, 0);
    send(Event::Throttle2Set, 0);
  }
  // VMO: the selected speed or, in the thrust modes below 28000 ft, the
  // airspeed itself above the maximum operating speed.
  const int32_t mode = t.autothrottle_mode;
  if (((mode == Speed || mode == VmoLimit) && in.vmo < airspeed_ref) ||
      (!high && one_of(mode, {EprLimit, TakeoffClamp, IasMachClamp}) && in.vmo < in.airspeed)) {
    set_autothrottle_mode(t, VmoLimit);
    set_airspeed_ref(in.vmo - 5.0);
  }
  // MMO, the same above 28000 ft on the Mach reference.
  if (((mode == Mach || mode == MmoLimit) && in.mmo < in.mach_ref) ||
      (high && one_of(mode, {EprLimit, TakeoffClamp, IasMachClamp}) && in.vmo < in.airspeed)) {
    set_autothrottle_mode(t, MmoLimit);
    send(Event::MachRefSet, event_value(in.mmo * 100.0 - 1.0));
  }
  // Flap placard.
  if (armed && !in.takeoff_goaround && d.toga.button_request == 0) {
    const double placard = flap_placard(in.flap_position);
    if (t.autothrottle_mode == FlapLimit) {
      if (placard > airspeed_ref) restore_previous(t);
    } else if (placard < airspeed_ref) {
      set_autothrottle_mode(t, FlapLimit);
      set_airspeed_ref(placard);
    }
  }
  // EPR LIM needs a rating.
  if (t.autothrottle_mode == EprLimit && !rating) set_autothrottle_mode(t, Off);
  // The EPR-limit loop.
  if (t.autothrottle_mode != EprLimit || !rating || reverse) a.captured = 0;
  if (t.autothrottle_mode == EprLimit && rating && !reverse) {
    // A go-around latched in the air waits for the flight guidance's
    // take-off/go-around thrust, which needs the simulator's autothrottle
    // still armed; the loop takes over once that flag has come and gone.
    const bool go_around_pending = d.toga.engaged != 0 && !in.on_ground && armed;
    if (a.captured == 0 && !in.takeoff_goaround && !go_around_pending) {
      a.captured = 1;
      // The memories start from the quantity each engine's loop controls, so
      // the first step sees no change.
      for (int n = 0; n < 2; ++n) a.engine[n] = EprLoopEngine{std::clamp(in.throttle[n], 0.0, ThrottleFull)};
    }
    if (a.captured != 0) {
      disarm();
      // The N1 limit holds when it is the lower thrust: its EPR is below the EPR limit.
      const bool n1_lower = engine_epr(t.n1_limit, in.indicated_altitude) < t.epr_limit;
      for (int n = 0; n < 2; ++n) {
        EprLoopEngine& m = a.engine[n];
        const double value = n1_lower ? in.n1[n] : engine_epr(in.n1[n], in.indicated_altitude);
        const double target = n1_lower ? t.n1_limit : t.epr_limit;
        // On capture and whenever the loop changes quantity the memories start
        // afresh from the quantity now held, so the first step sees no change
        // instead of an N1 error taken for an EPR one.
        if (m.on_n1 != (n1_lower ? 1 : 0)) {
          m.on_n1 = n1_lower ? 1 : 0;
          m.previous_error = value - target;
          m.previous_value = value;
        }
        if (n1_lower)
          loop_step(m, value, target, 1.5, 10.0, 0.5);
        else
          loop_step(m, value, target, 0.075, 200000.0, 0.05);
        send(ThrottleEvent[n], event_value(m.command));
      }
    }
  }
  // SPD flies the simulator's airspeed hold.
  if (t.autothrottle_mode == Speed && armed && !in.airspeed_hold) send(Event::AirspeedHoldOn, 0);
  // Low limit.
  if (armed) {
    if (t.autothrottle_mode == Low) {
      if (in.throttle[0] > LowThrottle) restore_previous(t);
    } else if (in.throttle[0] < LowThrottle &&
               !one_of(t.autothrottle_mode, {AlphaFloor, TakeoffClamp, IasMachClamp, Retard})) {
      set_autothrottle_mode(t, Low);
    }
  }
  // Take-off clamp.
  if (t.autothrottle_mode == EprLimit && in.on_ground && in.airspeed > TakeoffClampKt) {
    set_autothrottle_mode(t, TakeoffClamp);
    a.captured = 0;
  }
  // Autoland retard, while the autothrottle is engaged: with AUTO THROT off
  // the throttles are the crew's, and the flight guidance holds the mode at 0.
  if (d.autothrottle_switch.code == Code::On && !in.on_ground && in.radio_altitude_ft < RetardRadioAltitudeFt &&
      in.autopilot_master && in.approach_hold && d.approach_state == ApproachState::Autoland) {
    disarm();
    if (in.airspeed_hold) send(Event::AirspeedHoldOff, 0);
    if (in.mach_hold) send(Event::MachHoldOff, 0);
    send(Event::Throttle1Set, 0);
    send(Event::Throttle2Set, 0);
    set_autothrottle_mode(t, Retard);
  }
  // Alpha-speed floor.
  if (armed && airspeed_ref < d.minimum_speed && one_of(t.autothrottle_mode, {Speed, Mach, Low, AlphaFloor}))
    set_airspeed_ref(std::ceil(d.minimum_speed));
  // Reverse thrust or no power for the flight guidance.
  if ((reverse || !in.dfgs_bus_powered) && t.autothrottle_mode != Off) {
    autothrottle_disconnect(d.autothrottle_switch, t, armed);
    a.captured = 0;
  }
}
