// One hour of simulated flight in the substitute simulator with the real
// gauge module loaded: the aircraft cruises on the autopilot while the main
// panel, the overhead panel and the pedestal are shown and drawn every frame.
// The "x_realtime" counter is simulated time over wall time (goal: 500).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "host.h"
#include "host/ids.h"
#include "sim_cruise.h"

static void BM_OneHourOfFlight(benchmark::State& state) {
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("korvale-sim-bench-" + std::to_string(getpid()))).string();
  double flown = 0.0;
  double wall = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(folder);
    Sim sim;
    SimConfig config;
    config.folder = folder;
    config.private_copy = true;
    config.summaries = false;
    std::string error;
    if (!sim_open(sim, config, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    sim.timeline.keep = false;
    sim_start(sim);
    sim_open_window(sim, 10020);
    sim_open_window(sim, 10040);
    cruise(sim);
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    sim_run_seconds(sim, 3600);
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    flown += 3600.0;
    state.PauseTiming();
    benchmark::DoNotOptimize(sim_token(sim, Token::LongitudeTurns));
    sim_close(sim);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["x_realtime"] = wall > 0.0 ? flown / wall : 0.0;
}
BENCHMARK(BM_OneHourOfFlight)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
