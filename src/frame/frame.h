// Frame-level state every update step uses: whether the simulation is frozen
// (paused or slewing) and the twelve tick pulses.
#pragma once

#include <array>
#include <cstdint>

// One-frame flags at fixed tick periods. Pulses of the same period have
// different phases so their work falls on different frames.
enum Pulse : int {
  pulse_1s_a,
  pulse_333ms,
  pulse_167ms,
  pulse_3s,
  pulse_500ms,
  pulse_2s,
  pulse_4s,
  pulse_5s,
  pulse_10s,
  pulse_1s_b,
  pulse_1s_c,
  pulse_60s,
  PulseCount
};

struct PulseTiming {
  double period;  // ticks
  double phase;   // ticks after connect of the first firing
};

extern const std::array<PulseTiming, PulseCount> pulse_timings;

struct Frame {
  int32_t connected = 0;  // set at the end of the first connect of this load
  bool sim_frozen = false;
  double previous_sim_time = 0.0;
  std::array<double, PulseCount> next_fire{};
  std::array<bool, PulseCount> pulse{};
};

// Step 1: frozen when the simulation time (token 604) did not increase.
void update_sim_frozen(Frame& f);

// Sets every pulse's next firing to now + its phase.
void phase_pulses(Frame& f, double now);

// Step 2: sets each pulse for this frame; re-phases all pulses when the tick
// counter has jumped back (as after a flight reload).
void update_pulses(Frame& f);
