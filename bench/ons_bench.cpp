// The navigation computer's leg computation on a full 99-waypoint plan, beside
// a bare loop of the same 99 great-circle distance and course evaluations:
// recompute_legs should cost within about 1.5 times the bare loop. And one
// whole frame of the module with a 99-waypoint plan flown, the CDU on NAV
// DATA against the CDU off: at most about 1.1 times.
#include <benchmark/benchmark.h>

#include "cockpit/cockpit.h"
#include "cockpit/cycle.h"
#include "host/ids.h"
#include "nav/ons.h"
#include "nav/ons_cdu.h"
#include "support/test_host.h"
#include "whole_frame.h"

namespace {

constexpr double Deg = 0.017453292519943295;

// A zigzag across the North Atlantic, 99 waypoints.
nav_plan full_plan() {
  nav_plan plan;
  clear_plan(plan);
  for (int i = 0; i < NavPlanSize; ++i) {
    nav_waypoint& w = plan.waypoints[i];
    w.lat = 40.0 + (i % 7) * 0.9;
    w.lon = 60.0 - i * 0.45;
  }
  plan.count = NavPlanSize;
  return plan;
}

const PresentPosition start{39.5 * Deg, 61.0 * Deg};

}  // namespace

static void BM_RecomputeLegs99(benchmark::State& state) {
  nav_plan plan = full_plan();
  for (auto _ : state) {
    recompute_legs(plan, start);
    benchmark::DoNotOptimize(plan.waypoints[NavPlanSize - 1].cumulative_distance);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RecomputeLegs99);

static void BM_BareGreatCircle99(benchmark::State& state) {
  const nav_plan plan = full_plan();
  for (auto _ : state) {
    double sum = 0.0;
    PresentPosition from = start;
    for (int i = 0; i < NavPlanSize; ++i) {
      const PresentPosition to = waypoint_position(plan.waypoints[i]);
      sum += gc_distance(from.lat, from.lon, to.lat, to.lon);
      sum += gc_course(from.lat, from.lon, to.lat, to.lon);
      from = to;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BareGreatCircle99);

// A whole frame (System_Simulator and every gauge's elements, as in
// frame_bench) with the plan flown, the electrical
// state held powered so the CDU draws; range(0) 1: the CDU on NAV DATA.
static void BM_FramePlanFlown(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  host.tokens[Token::GroundSpeed] = 230.0;
  connect_whole_panel(host);
  Cockpit& c = cockpit();
  c.ons.active_plan = full_plan();
  c.ons.active_plan.to_index = 1;
  recompute_legs(c.ons.active_plan, start);
  const bool cdu_on = state.range(0) != 0;
  for (auto _ : state) {
    c.electrical.power_state = 1;
    c.ons.cdu_page = cdu_on ? OnsPage::NavData : OnsPage::Off;
    run_whole_frame(host);
  }
  uninstall_test_host();
}
BENCHMARK(BM_FramePlanFlown)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
