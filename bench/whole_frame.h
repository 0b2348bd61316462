// One whole frame of the module as the benchmarks run it: System_Simulator's
// update and every gauge's per-frame service, with the element callbacks a
// renderer would read, on the test host.
#pragma once

#include <benchmark/benchmark.h>

#include "cockpit/cycle.h"
#include "host/ids.h"
#include "support/test_host.h"

// Connects every gauge on the installed test host, clock at tick 1.
inline void connect_whole_panel(TestHost& host) {
  host.tokens[Token::TickCount] = 1;
  host.tokens[Token::SimulationTime] = 1;
  host.events.reserve(1 << 16);
  for (int i = 0; i < GaugeCount; ++i) {
    GaugeHeader* g = Linkage.gauges[i];
    if (g->callback) g->callback(g, Service::Connect, 0);
  }
}

// Advances the clock one tick and runs one frame of every gauge.
inline void run_whole_frame(TestHost& host) {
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
