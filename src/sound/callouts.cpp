/*
 * Turns each step's cockpit readings into one-shot crew calls. callout_calls acts only on the 167
 * ms pulse and only when the simulation is not frozen. It first arms calls from their arming
 * conditions, then lets the altitude, flaps, start, gear and take-off helpers fire each armed call
 * once and disarm it. The armed flags live in Callouts and persist between steps, and within a
 * step arming always comes before firing. callout_update plays the gathered sounds in the order
 * they were added.
 */
#include "sound/callouts.h"

#include "cockpit/cockpit.h"
#include "cockpit/inputs.h"
#include "sound/sound_bank.h"

namespace {
constexpr int32_t StarterOff = 109;
constexpr double GearDown = 16383.0;
// The flap handle detents UP/RET, 0/EXT, 11, 15, 28 and 40, as the host sets them.
constexpr double FlapDetents[6] = {0.0, 3276.8, 6553.6, 9830.4, 13107.2, 16384.0};
constexpr double StartArmN2 = 5.0;  // percent: an engine at rest
constexpr double FuelOnN2 = 20.0;
constexpr double StarterCutoutN2 = 40.0;
constexpr double EightyKnots = 80.0;
constexpr double PositiveClimb = 500.0;  // feet per minute

// Index 0 is compared with the decision height, so it cannot fire while none is set (-1). Index i
// from 1 checks heights[i - 1]: descending through 500 ft fires i = 2, which is sound
// CalloutAltitude01 + 3.
void altitude_calls(Callouts& k, const CalloutInputs& in, CalloutCalls& out) {
  if (k.altitude[0] && in.radio_height < in.decision_height) {
    out.add(SoundId::CalloutAltitude01 + 1);
    k.altitude[0] = false;
  }
  for (int32_t i = 1; i < AltitudeCallCount; ++i) {
    if (k.altitude[i] && in.radio_height < altitude_call_heights[i - 1]) {
      out.add(SoundId::CalloutAltitude01 + 1 + i);
      k.altitude[i] = false;
    }
  }
}

// The handle at exactly one of its six detents gives that detent's call.
void flaps_call(Callouts& k, const CalloutInputs& in, CalloutCalls& out) {
  // The detents are checked only when the handle has moved. previous_flaps is updated even when
  // the handle stops between detents, so a handle resting at 6553.6 calls flaps 11 (CalloutFlaps01
  // + 2) once and not again.
  if (in.flaps_handle == k.previous_flaps) return;
  for (int32_t d = 0; d < 6; ++d) {
    if (in.flaps_handle == FlapDetents[d]) out.add(SoundId::CalloutFlaps01 + d);
  }
  k.previous_flaps = in.flaps_handle;
}

void start_calls(Callouts& k, const CalloutInputs& in, CalloutCalls& out) {
  for (int32_t e = 0; e < 2; ++e) {
    bool* armed = k.start[e];
    const int32_t starter = in.starter[e];
    // The starter call is separate for each engine (+e). The 20 % and 40 % N2 calls use one shared
    // sound for both engines.
    if (armed[0] && (starter == StartCode::StarterUpper || starter == StartCode::StarterLowest)) {
      out.add(SoundId::CalloutEngineStart01 + e);
      armed[0] = false;
    }
    if (armed[1] && in.n2[e] > FuelOnN2) {
      out.add(SoundId::CalloutEngineStart01 + 2);
      armed[1] = false;
    }
    if (armed[2] && in.n2[e] > StarterCutoutN2) {
      out.add(SoundId::CalloutEngineStart01 + 3);
      armed[2] = false;
    }
  }
}

void gear_calls(Callouts& k, const CalloutInputs& in, CalloutCalls& out) {
  // Armed while on the ground, this call fires once the climb exceeds 500 fpm with the lever up
  // while the gear still reads fully down.
  if (k.gear_positive_climb && in.vertical_speed > PositiveClimb && in.gear_lever_up && in.gear_extension == GearDown) {
    out.add(SoundId::CalloutGear01);
    k.gear_positive_climb = false;
  }
  if (k.gear_up_complete && in.gear_extension == 0.0) {
    out.add(SoundId::CalloutGear01 + 1);
    k.gear_up_complete = false;
  }
  if (k.gear_down_complete && in.gear_extension == GearDown) {
    out.add(SoundId::CalloutGear01 + 2);
    k.gear_down_complete = false;
  }
}

// The speeds are called only above 80 kt: with bug 1 set near 0 a call at
// rest would otherwise be re-armed and repeated every step at the gate.
void takeoff_calls(Callouts& k, const CalloutInputs& in, CalloutCalls& out) {
  // All five calls are re-armed on the ground below 80 kt. With the default bugs of 96 and 184 the
  // gates are 80, 94, 175, 182 and 192 kt. A speed jump past several gates fires them all in one
  // step, in gate order.
  if (in.on_ground && in.airspeed < EightyKnots) k.takeoff.fill(true);
  if (in.airspeed <= EightyKnots) return;
  const double limits[5] = {EightyKnots, in.airspeed_bug[0] - 2.0, in.airspeed_bug[1] - 9.0, in.airspeed_bug[1] - 2.0,
                            in.airspeed_bug[1] + 8.0};
  for (int32_t i = 0; i < 5; ++i) {
    if (k.takeoff[i] && in.airspeed > limits[i]) {
      out.add(SoundId::CalloutTo01 + i);
      k.takeoff[i] = false;
    }
  }
}
}  // namespace

void init_callouts(Callouts& k, double flaps_handle) {
  k = Callouts{};
  k.previous_flaps = flaps_handle;
}

CalloutCalls callout_calls(Callouts& k, const CalloutInputs& in) {
  CalloutCalls out;
  if (in.sim_frozen || !in.pulse_167ms) return out;
  if (in.radio_height > AltitudeRearmHeight) k.altitude.fill(true);
  for (int32_t e = 0; e < 2; ++e) {
    if (in.n2[e] < StartArmN2 && (in.starter[e] == StarterOff || in.starter[e] == StartCode::StarterLower)) {
      k.start[e][0] = k.start[e][1] = k.start[e][2] = true;
    }
  }
  if (in.gear_extension == GearDown) k.gear_up_complete = true;
  if (in.gear_extension == 0.0) k.gear_down_complete = true;
  if (in.on_ground) k.gear_positive_climb = true;
  altitude_calls(k, in, out);
  flaps_call(k, in, out);
  start_calls(k, in, out);
  gear_calls(k, in, out);
  takeoff_calls(k, in, out);
  return out;
}

void callout_update(Cockpit& c) {
  const CalloutCalls calls = callout_calls(c.callouts, callout_inputs(c));
  for (int32_t i = 0; i < calls.count; ++i) play_sound(c, calls.id[i]);
}
