// The navigation computer's leg computation on a full 99-waypoint plan, beside
// a bare loop of the same 99 great-circle distance and course evaluations:
// recompute_legs should cost within about 1.5 times the bare loop.
#include <benchmark/benchmark.h>

#include "nav/ons.h"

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
BENCHMARK_MAIN();
