// One whole frame of the module: System_Simulator's update and every gauge's
// per-frame service, with the element callbacks a renderer would read.
#include <benchmark/benchmark.h>

#include "cockpit/cycle.h"
#include "host/ids.h"
#include "support/test_host.h"

static void BM_WholeFrame(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  host.tokens[Token::TickCount] = 1;
  host.tokens[Token::SimulationTime] = 1;
  host.events.reserve(1 << 16);
  for (int i = 0; i < GaugeCount; ++i) {
    GaugeHeader* g = Linkage.gauges[i];
    if (g->callback) g->callback(g, Service::Connect, 0);
  }
  for (auto _ : state) {
    host.tokens[Token::TickCount] += 1;
    host.tokens[Token::SimulationTime] += 1.0 / 18.0;
    if (host.events.size() > (1u << 15)) host.events.clear();
    for (int i = 0; i < GaugeCount; ++i) {
      GaugeHeader* g = Linkage.gauges[i];
      if (g->callback) g->callback(g, Service::BeforeUpdate, 0);
      for (int e = 0; e < g->element_count; ++e) {
        ElementDef& el = g->elements[e];
        if (el.value) benchmark::DoNotOptimize(el.value(&el));
        if (el.text) benchmark::DoNotOptimize(el.text(&el));
      }
    }
  }
  uninstall_test_host();
}
BENCHMARK(BM_WholeFrame);

BENCHMARK_MAIN();
