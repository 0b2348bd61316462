/*
 * Checks the per-frame timing state in c().frame through the cockpit fixture. Connect schedules
 * each pulse once, and pulses then fire at their phase and period. Pulses with the same period are
 * staggered. A large backward jump of the tick counter reschedules them, while a small one does
 * not. sim_frozen follows whether simulation time advanced. Services other than connect, sent to
 * the first gauge's callback, leave the state and the host's events untouched.
 */
#include "frame/frame.h"

#include <gtest/gtest.h>

#include <vector>

#include "cockpit/cycle.h"
#include "support/cockpit_fixture.h"

class FrameTest : public CockpitTest {};

TEST_F(FrameTest, SecondConnectIsIgnored) {
  connect();
  // The tick count is moved to 5000 after the first connect, so a second connect that rescheduled
  // would leave next_fire different from this copy.
  const auto phased = c().frame.next_fire;
  set(Token::TickCount, 5000);
  connect();
  EXPECT_EQ(c().frame.next_fire, phased);
  EXPECT_EQ(c().frame.connected, 1);
}

TEST_F(FrameTest, PulsesFireAtTheirPeriodAndPhase) {
  connect();
  const double start = tick();
  std::vector<std::vector<double>> fired(PulseCount);
  // 2200 frames must give every pulse at least two firings, which the assertion below requires.
  for (int f = 0; f < 2200; ++f) {
    run_frames(1);
    for (int p = 0; p < PulseCount; ++p) {
      if (c().frame.pulse[p]) fired[p].push_back(tick() - start);
    }
  }
  for (int p = 0; p < PulseCount; ++p) {
    ASSERT_GE(fired[p].size(), 2u) << "pulse " << p;
    // First firing on the first frame after now + phase, then every period
    // measured from the firing frame.
    EXPECT_DOUBLE_EQ(fired[p][0], pulse_timings[p].phase + 1) << "pulse " << p;
    for (size_t i = 1; i < fired[p].size(); ++i) {
      EXPECT_DOUBLE_EQ(fired[p][i] - fired[p][i - 1], pulse_timings[p].period + 1) << "pulse " << p;
    }
  }
}

TEST_F(FrameTest, SamePeriodPulsesFireOnDifferentFrames) {
  connect();
  for (int f = 0; f < 200; ++f) {
    run_frames(1);
    const auto& p = c().frame.pulse;
    // Pulses that share the one-second period may never coincide, so at most one of the three is
    // set in any frame.
    EXPECT_LE(int(p[pulse_1s_a]) + int(p[pulse_1s_b]) + int(p[pulse_1s_c]), 1);
  }
}

TEST_F(FrameTest, TickCounterJumpingBackRephasesAllPulses) {
  connect();
  run_seconds(30);
  // The next frame then runs at tick 200, as the expected next_fire of 200 plus phase shows, which
  // is far behind where 30 seconds left the schedule.
  const double reload = 200;  // a flight reload restarts the counter
  set(Token::TickCount, reload - 1);
  run_frames(1);
  for (int p = 0; p < PulseCount; ++p) {
    EXPECT_DOUBLE_EQ(c().frame.next_fire[p], reload + pulse_timings[p].phase) << "pulse " << p;
  }
  run_frames(1);
  EXPECT_TRUE(c().frame.pulse[pulse_1s_a]);
}

TEST_F(FrameTest, SmallBackwardStepDoesNotRephase) {
  connect();
  run_seconds(5);
  // Ten ticks back is not enough to reschedule. update_pulses is called directly with the pulses
  // cleared, so only this step can change next_fire.
  const auto before = c().frame.next_fire;
  set(Token::TickCount, tick() - 10);
  c().frame.pulse = {};
  update_pulses(c().frame);
  EXPECT_EQ(c().frame.next_fire, before);
}

TEST_F(FrameTest, FrozenWhileSimulationTimeStandsStill) {
  connect();
  run_frames(1);
  EXPECT_FALSE(c().frame.sim_frozen);
  run_frozen_frames(3);
  EXPECT_TRUE(c().frame.sim_frozen);
  run_frames(1);
  EXPECT_FALSE(c().frame.sim_frozen);
  set(Token::SimulationTime, get(Token::SimulationTime) - 5);  // slewed back
  run_frozen_frames(1);
  EXPECT_TRUE(c().frame.sim_frozen);
}

TEST_F(FrameTest, PulsesStillRunWhileFrozen) {
  connect();
  int fired = 0;
  for (int f = 0; f < 40; ++f) {
    run_frozen_frames(1);
    fired += c().frame.pulse[pulse_1s_a] ? 1 : 0;
  }
  EXPECT_EQ(fired, 3);  // ticks 1, 20 and 39: "now > next-fire" makes 19 ticks apart
}

TEST_F(FrameTest, OtherServicesDoNothing) {
  GaugeHeader* sys = Linkage.gauges[0];
  sys->callback(sys, Service::BeforeDraw, 0);
  sys->callback(sys, Service::BeforeKill, 0);
  sys->callback(sys, 99, 0);
  EXPECT_EQ(c().frame.connected, 0);
  EXPECT_TRUE(host().events.empty());
}
