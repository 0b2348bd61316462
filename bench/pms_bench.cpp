// The performance management in a whole frame: coupled in the climb
// (predicting, sequencing every pass, the WPTS page formatted) against the
// PMS idle on its status page: at most about 1.1 times. And one PLAN rebuild
// of the seven-segment profile: well under a tenth of a frame, no allocation.
#include <benchmark/benchmark.h>

#include "cockpit/cockpit.h"
#include "cockpit/cycle.h"
#include "gauges/gauges.h"
#include "host/ids.h"
#include "pms/pms.h"
#include "pms/pms_cdu.h"
#include "support/test_host.h"
#include "whole_frame.h"

namespace {

void plan(PmsState& s) {
  set_gross_weight(s, 150, false);
  set_fuel(s, 30, false);
  set_trip(s, 1000);
  set_cruise_altitude(s, 0, 350);
  build_profile(s, 0.0);
}

}  // namespace

// range(0) 1: coupled in the climb on the WPTS page, sequenced every frame.
static void BM_FramePmsClimb(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  host.tokens[Token::GroundSpeed] = 150.0;
  host.tokens[Token::IndicatedAltitude] = 15000.0;
  host.tokens[Token::IndicatedAirspeed] = 290.0;
  connect_whole_panel(host);
  Cockpit& c = cockpit();
  c.electrical.power_state = 1;
  const bool coupled = state.range(0) != 0;
  plan(c.pms);
  c.dfgs.altitude_preselect = 35000;
  c.pms.page = coupled ? PmsPage::Waypoints : PmsPage::Status;
  for (auto _ : state) {
    c.electrical.power_state = 1;
    c.dfgs.pms_coupled = coupled ? 1 : 0;
    c.pms.last_sequence_tick = -1e9;  // a sequencing pass in every frame
    run_whole_frame(host);
    gauge_pms.callback(&gauge_pms, Service::BeforeDraw, 0);
  }
  uninstall_test_host();
}
BENCHMARK(BM_FramePmsClimb)->Arg(0)->Arg(1);

static void BM_PlanRebuild(benchmark::State& state) {
  PmsState s;
  init_pms(s);
  plan(s);
  for (auto _ : state) {
    build_profile(s, 250.0);
    benchmark::DoNotOptimize(s.bod_fuel);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PlanRebuild);

BENCHMARK_MAIN();
