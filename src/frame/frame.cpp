/*
 * Works out per-frame flags from the host's clocks: whether simulation time advanced, and which
 * fixed-period pulses fire on this frame.
 */
#include "frame/frame.h"

#include "host/host.h"

// Each pair is period then phase, in ticks; for example, pulse_333ms fires 1 tick after connect
// and then every 6 ticks.
const std::array<PulseTiming, PulseCount> pulse_timings = {{
    {18, 0},    // pulse_1s_a
    {6, 1},     // pulse_333ms
    {3, 2},     // pulse_167ms
    {54, 3},    // pulse_3s
    {9, 4},     // pulse_500ms
    {36, 5},    // pulse_2s
    {72, 7},    // pulse_4s
    {90, 8},    // pulse_5s
    {180, 9},   // pulse_10s
    {18, 10},   // pulse_1s_b
    {18, 12},   // pulse_1s_c
    {1080, 13}, // pulse_60s
}};

void update_sim_frozen(Frame& f) {
  const double t = token(Token::SimulationTime);
  // An unchanged time counts as frozen, as does a time that went back.
  f.sim_frozen = t <= f.previous_sim_time;
  f.previous_sim_time = t;
}

void phase_pulses(Frame& f, double now) {
  for (int i = 0; i < PulseCount; ++i) f.next_fire[i] = now + pulse_timings[i].phase;
}

void update_pulses(Frame& f) {
  const double now = now_ticks();
  // For example, if next_fire for pulse_1s_a is 5018 and now is 10, then 60 < 5018 and all the
  // pulses are re-phased.
  if (now + 50.0 < f.next_fire[pulse_1s_a]) phase_pulses(f, now);
  for (int i = 0; i < PulseCount; ++i) {
    f.pulse[i] = now > f.next_fire[i];
    // The next firing counts from the frame that fired, not from the missed deadline.
    if (f.pulse[i]) f.next_fire[i] = now + pulse_timings[i].period;
  }
}
