// Crew callouts: the recorded first officer calls the engine start stages,
// the take-off speeds, the gear and flap selections and the radio heights on
// the approach. Each call is armed by one condition and fired once by
// another, then stays silent until it is armed again. The calls are one-shot
// sounds outside the aural warning queue; only the "sound" option mutes them.
#pragma once

#include <array>
#include <cstdint>

struct Cockpit;

// What one step of the callouts reads, in knots, feet, feet per minute and
// percent.
struct CalloutInputs {
  bool sim_frozen = false;
  bool pulse_167ms = false;
  double radio_height = 0.0;      // feet
  double flaps_handle = 0.0;      // 0..16384, the detents at multiples of 3276.8
  double gear_extension = 16383;  // 0 up, 16383 down
  double vertical_speed = 0.0;    // feet per minute
  double n2[2] = {0.0, 0.0};      // engines 1 and 2, percent
  double airspeed = 0.0;          // indicated, knots
  bool on_ground = true;
  double decision_height = -1.0;  // feet; -1 when none is set
  double airspeed_bug[2] = {96.0, 184.0};
  int32_t starter[2] = {109, 109};  // starter switch codes of engines 1 and 2
  bool gear_lever_up = false;       // landing-gear lever selected up
};

// Radio heights of the altitude calls, feet: index 0 is the decision height
// call ("minimums"), 1..11 the heights 1000 down to 10.
constexpr int32_t AltitudeCallCount = 12;
constexpr std::array<double, AltitudeCallCount - 1> altitude_call_heights = {1000, 500, 400, 300, 200, 100,
                                                                             50,   40,  30,  20,  10};
// Above this radio height the altitude calls are armed again.
constexpr double AltitudeRearmHeight = 1100.0;

struct Callouts {
  std::array<bool, AltitudeCallCount> altitude{};  // armed
  bool start[2][3] = {};                           // per engine: starter, 20 % N2, 40 % N2
  double previous_flaps = 0.0;                     // flaps handle at the last step
  bool gear_positive_climb = false;
  bool gear_up_complete = false;
  bool gear_down_complete = false;
  std::array<bool, 5> takeoff{};  // 80 kt, V1, VR, V2, V2 + 10
};

// The sounds one step asks for, in the order they start.
struct CalloutCalls {
  std::array<int32_t, 32> id{};
  int32_t count = 0;
  void add(int32_t sound) {
    if (count < static_cast<int32_t>(id.size())) id[count++] = sound;
  }
};

// Connect: nothing armed; the flaps handle as it stands, so connecting gives
// no flaps call.
void init_callouts(Callouts& k, double flaps_handle);
// One step on pulse_167ms (nothing when frozen or between pulses): arms and
// fires the calls; returns the sounds to start.
CalloutCalls callout_calls(Callouts& k, const CalloutInputs& in);
// Update step 30: the calls of this step, played.
void callout_update(Cockpit& c);
