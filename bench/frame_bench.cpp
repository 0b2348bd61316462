// One whole frame of the module: System_Simulator's update and every gauge's
// per-frame service, with the element callbacks a renderer would read.
#include <benchmark/benchmark.h>

#include "whole_frame.h"

static void BM_WholeFrame(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  connect_whole_panel(host);
  for (auto _ : state) {
    run_whole_frame(host);
  }
  uninstall_test_host();
}
BENCHMARK(BM_WholeFrame);

BENCHMARK_MAIN();
