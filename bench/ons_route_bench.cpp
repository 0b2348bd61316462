// The route pages' plan edits on a 98-waypoint plan, each beside one
// recompute_legs of the same plan: an insert at position 1, a delete of
// waypoint 1 and a reverse should each cost within about 1.5 times the
// recompute alone (every edit recomputes the plan once; moving the records
// should add little). Every run starts from the same plan, copied in each
// iteration, the recompute included.
//
// And one frame of the ONS gauge (its update and its eight lines read) on
// the active route's ETA column with 99 waypoints, against the same frame on
// POSITION: within about 3 times.
#include <benchmark/benchmark.h>

#include <cstring>

#include "cockpit/cockpit.h"
#include "cockpit/cycle.h"
#include "host/ids.h"
#include "nav/ons.h"
#include "nav/ons_cdu.h"
#include "support/test_host.h"
#include "whole_frame.h"

namespace {

constexpr double Deg = 0.017453292519943295;
const PresentPosition start{39.5 * Deg, 61.0 * Deg};

// A zigzag across the North Atlantic.
nav_plan zigzag(int count) {
  nav_plan plan;
  clear_plan(plan);
  for (int i = 0; i < count; ++i) {
    nav_waypoint& w = plan.waypoints[i];
    w.lat = 40.0 + (i % 7) * 0.9;
    w.lon = 60.0 - i * 0.45;
    std::memcpy(w.ident, "ZIG   ", 6);
  }
  plan.count = count;
  recompute_legs(plan, start);
  return plan;
}

const nav_plan plan98 = zigzag(98);

}  // namespace

static void BM_Recompute98(benchmark::State& state) {
  nav_plan plan;
  for (auto _ : state) {
    plan = plan98;
    recompute_legs(plan, start);
    benchmark::DoNotOptimize(plan.waypoints[97].cumulative_distance);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Recompute98);

static void BM_InsertFirst98(benchmark::State& state) {
  nav_plan plan;
  for (auto _ : state) {
    plan = plan98;
    insert_waypoint(plan, 1, "NEW", 39.0, 61.5, start);
    benchmark::DoNotOptimize(plan.waypoints[98].cumulative_distance);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_InsertFirst98);

static void BM_DeleteFirst98(benchmark::State& state) {
  nav_plan plan;
  for (auto _ : state) {
    plan = plan98;
    delete_waypoint(plan, 1, start);
    benchmark::DoNotOptimize(plan.waypoints[96].cumulative_distance);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DeleteFirst98);

static void BM_Reverse98(benchmark::State& state) {
  nav_plan plan;
  for (auto _ : state) {
    plan = plan98;
    reverse_plan(plan, start);
    benchmark::DoNotOptimize(plan.waypoints[97].cumulative_distance);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Reverse98);

// One frame of the ONS gauge alone: its update service, then its elements
// read as the host draws them. range(0) 0: POSITION; 1: the active route's
// ETA column with a 99-waypoint plan.
static void BM_OnsGaugeFrame(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  connect_whole_panel(host);
  GaugeHeader* ons_gauge = nullptr;
  for (int i = 0; i < GaugeCount; ++i)
    if (std::strcmp(Linkage.gauges[i]->name, "ONS") == 0) ons_gauge = Linkage.gauges[i];
  if (ons_gauge == nullptr) {
    state.SkipWithError("no ONS gauge");
    return;
  }
  Cockpit& c = cockpit();
  c.ons.active_plan = zigzag(NavPlanSize);
  const bool route = state.range(0) != 0;
  c.electrical.power_state = 1;
  c.ons.cdu_page = OnsPage::Menu1;
  go_to_page(c.ons, route ? OnsPage::ActiveRoute : OnsPage::Position, OnsCduInputs{});
  c.ons.cdu.route_data = 0;  // ETA
  for (auto _ : state) {
    c.electrical.power_state = 1;
    host.tokens[Token::TickCount] += 1;
    ons_gauge->callback(ons_gauge, Service::BeforeUpdate, 0);
    for (int e = 0; e < ons_gauge->element_count; ++e) {
      ElementDef& el = ons_gauge->elements[e];
      if (el.value) benchmark::DoNotOptimize(el.value(&el));
      if (el.text) benchmark::DoNotOptimize(el.text(&el));
    }
  }
  if (c.ons.cdu_page != (route ? OnsPage::ActiveRoute : OnsPage::Position)) state.SkipWithError("page left");
  uninstall_test_host();
}
BENCHMARK(BM_OnsGaugeFrame)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
