// The EPR-limit loop closed around a small engine: the lever the loop sends
// sets where N1 spools to (the simulator's engine, 22 % at idle to 98 % at the
// stop, a 2.5 s lag, 18 frames to each once-a-second pass), and the loop must
// bring each engine onto the lower of its two limits and keep it there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "guidance/autothrottle.h"
#include "guidance/dfgs.h"
#include "host/ids.h"
#include "support/test_host.h"

namespace {

using namespace AutothrottleMode;

constexpr int FramesPerPass = 18;

double spooled_n1(double n1, double lever) {
  const double target = 22.0 + 76.0 * std::clamp(lever, 0.0, 16383.0) / 16383.0;
  for (int f = 0; f < FramesPerPass; ++f) n1 += (target - n1) * (1.0 / 18.0) / 2.5;
  return n1;
}

double steady_n1(double lever) { return 22.0 + 76.0 * lever / 16383.0; }

struct Flight {
  const char* what;
  double temperature_c;
  double mach;
  double altitude_ft;
  int32_t rating;
  double lever[2];  // where the crew left the levers when EPR LIM took them
};

std::string describe(const Flight& f) {
  char text[160];
  std::snprintf(text, sizeof text, "%s: %.0f C, M%.2f, %.0f ft, rating %d, levers %.0f/%.0f", f.what, f.temperature_c,
                f.mach, f.altitude_ft, f.rating, f.lever[0], f.lever[1]);
  return text;
}

class EprLoopClosed : public ::testing::Test {
 protected:
  Autothrottle a;
  ThrustModes t;
  DfgsState d;
  AutothrottleInputs in;
  double lever[2] = {0.0, 0.0};

  void SetUp() override {
    install_test_host();
    set_control(d.autothrottle_switch, Code::On);
    in.pulse = true;
    in.on_ground = false;
    in.airspeed = 250;
    in.radio_altitude_ft = 2500;
    in.vmo = 340;
    in.airspeed_ref = 250;
    in.autothrottle_armed = true;
    in.airspeed_hold = true;
    in.gross_weight_lb = 79686;
  }
  void TearDown() override { uninstall_test_host(); }

  void fly(const Flight& f) {
    const RatingAir air{f.altitude_ft, f.mach, f.temperature_c};
    t.thrust_rating_mode = f.rating;
    t.epr_limit = epr_limit_for(f.rating, air, false, 0.0);
    t.n1_limit = n1_limit_for(f.rating, air);
    t.autothrottle_mode = EprLimit;
    in.indicated_altitude = f.altitude_ft;
    for (int n = 0; n < 2; ++n) {
      lever[n] = f.lever[n];
      in.throttle[n] = lever[n];
      in.n1[n] = steady_n1(lever[n]);
    }
  }

  // One second: the loop's pass, then the engines spool toward the levers it sent.
  void second() {
    test_host().events.clear();
    update_autothrottle(a, t, d, in);
    in.autothrottle_armed = false;
    const uint32_t ids[2] = {Event::Throttle1Set, Event::Throttle2Set};
    for (int n = 0; n < 2; ++n) {
      for (const auto& e : test_host().events)
        if (e.id == ids[n]) lever[n] = e.value;
      in.throttle[n] = lever[n];
      in.n1[n] = spooled_n1(in.n1[n], lever[n]);
    }
  }

  double epr(int n) const { return engine_epr(in.n1[n], in.indicated_altitude); }
  // The EPR the engine shows at whichever of the two limits it reaches first.
  double held_epr() const { return std::min(t.epr_limit, engine_epr(t.n1_limit, in.indicated_altitude)); }
};

// Ground temperatures, speeds, heights and ratings where either limit is the
// lower one, from levers well under and well over the limit and split.
const Flight Flights[] = {
    {"the stuck engine: CL, 20 C, EPR limit under the N1 limit", 20, 0.5, 0, ThrustRating::Climb, {8000, 12000}},
    {"CL, 20 C, from take-off thrust", 20, 0.5, 0, ThrustRating::Climb, {16000, 15500}},
    {"CL, 30 C, EPR the lower limit", 30, 0.5, 0, ThrustRating::Climb, {8000, 8000}},
    {"CL, 10 C, climbing through 5000 ft", 10, 0.45, 5000, ThrustRating::Climb, {6000, 14000}},
    {"CL, -10 C, N1 the lower limit", -10, 0.5, 3000, ThrustRating::Climb, {9000, 16000}},
    {"CL, -30 C at 20000 ft", -30, 0.65, 20000, ThrustRating::Climb, {4000, 16383}},
    {"CR at 33000 ft, -50 C", -50, 0.76, 33000, ThrustRating::Cruise, {12000, 3000}},
    {"MCT at 15000 ft, 0 C", 0, 0.6, 15000, ThrustRating::MaxContinuous, {16383, 10000}},
    {"MCT low and hot, 40 C", 40, 0.4, 1000, ThrustRating::MaxContinuous, {7000, 7000}},
};

// Within two minutes each engine is in a band just under the limit it
// reaches first and stays there; an engine that started below never goes more
// than a hair over it on the way, and none sits above it.
TEST_F(EprLoopClosed, SettlesAtOrBelowTheLowerLimit) {
  for (const Flight& f : Flights) {
    SCOPED_TRACE(describe(f));
    a = Autothrottle{};
    fly(f);
    const bool started_below[2] = {epr(0) < held_epr(), epr(1) < held_epr()};
    double highest[2] = {0.0, 0.0};
    for (int s = 0; s < 300; ++s) {
      second();
      for (int n = 0; n < 2; ++n) {
        const double over = epr(n) - held_epr();
        if (started_below[n]) highest[n] = std::max(highest[n], over);
        if (s >= 120) {
          ASSERT_LE(over, 0.002) << "engine " << n + 1 << " above the limit at " << s << " s";
          ASSERT_GE(over, -0.015) << "engine " << n + 1 << " short of the limit at " << s << " s";
        }
      }
    }
    for (int n = 0; n < 2; ++n) EXPECT_LE(highest[n], 0.005) << "engine " << n + 1 << " overshot";
  }
}

// The limits change under a captured loop (a climb from 20 C into cooler air
// makes the N1 limit the lower one): the loop changes quantity without taking
// the N1 error of the last pass for an EPR error, and the lever comes back.
TEST_F(EprLoopClosed, ChangingQuantityStartsTheMemoriesAfresh) {
  fly({"N1 held", -10, 0.5, 3000, ThrustRating::Climb, {14900, 14900}});
  for (int s = 0; s < 60; ++s) second();
  ASSERT_EQ(a.engine[0].on_n1, 1);
  const double lever_before = lever[0];
  t.epr_limit = engine_epr(t.n1_limit, in.indicated_altitude) - 0.03;  // EPR now the lower limit, under the engine
  second();
  EXPECT_EQ(a.engine[0].on_n1, 0);
  EXPECT_NEAR(a.engine[0].previous_error, epr(0) - t.epr_limit, 0.01);
  EXPECT_LT(lever[0], lever_before);
  for (int s = 0; s < 120; ++s) second();
  EXPECT_LE(epr(0), t.epr_limit + 0.002);
  EXPECT_GE(epr(0), t.epr_limit - 0.015);
}

}  // namespace
