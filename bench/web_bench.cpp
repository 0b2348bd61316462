// The web cockpit's cost: an hour of simulated cruise with the real module
// (main panel, overhead and pedestal shown) with no page connected, against
// the same hour with one page reading the state stream (the page's side is a
// thread taking every message, as the server's stream does). Process CPU
// time counts both threads; the served hour should cost at most 1.2 times
// the unserved one. "bytes_per_s" is what the stream carries per simulated
// second; the parked hour (a cold cockpit at the gate) shows a cockpit whose
// only motion is the clock's second hand.
//
// "paced": korvale-sim --serve flies in real time, its flight thread asleep
// between frames, so each frame of a real hour ends in a sleep and a wake-up
// in both runs, as each message does for the page's thread. Paced runs
// sleep the shortest time after each frame instead of the rest of the
// 1/18 s: the hour's sleeps and wake-ups without its waiting. Unpaced runs
// are the frames' work alone, back to back.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "host.h"
#include "host/ids.h"
#include "sim_cruise.h"
#include "web/web_pump.h"

namespace {

// state.range(0): pages connected (0 or 1); state.range(1): 1 cruising, 0
// parked; state.range(2): 1 paced, 0 frames back to back.
void BM_WebHour(benchmark::State& state) {
  const bool page = state.range(0) != 0;
  const bool flying = state.range(1) != 0;
  const bool paced = state.range(2) != 0;
  const std::string folder =
      (std::filesystem::temp_directory_path() / ("korvale-web-bench-" + std::to_string(getpid()))).string();
  double bytes = 0.0, messages = 0.0, flown = 0.0;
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
    sim.timeline.keep = true;
    const WebLayout layout = web_layout(sim.panel);
    StateHub hub;
    InputQueue inputs;
    WebPump pump;
    pump.layout = &layout;
    pump.hub = &hub;
    pump.inputs = &inputs;
    sim.after_frame = [&pump](Sim& s) { pump_web_frame(s, pump); };
    sim_start(sim);
    sim_open_window(sim, 10020);
    sim_open_window(sim, 10040);
    if (flying) cruise(sim);
    std::atomic<bool> done{false};
    std::atomic<double> read_bytes{0.0}, read_messages{0.0};
    std::thread reader;
    if (page) {
      hub.open_stream(8);
      reader = std::thread([&] {
        StateHub::Cursor cursor;
        while (!done) {
          for (const std::string& m : hub.take(cursor, std::chrono::milliseconds(20))) {
            read_bytes = read_bytes + static_cast<double>(m.size());
            read_messages = read_messages + 1.0;
          }
        }
      });
      // The page's first whole state is not part of the hour.
      while (read_messages.load() < 1.0) sim_run_frames(sim, 1);
      read_bytes = 0.0;
      read_messages = 0.0;
    }
    if (paced) {
      sim.after_frame = [&pump](Sim& s) {
        pump_web_frame(s, pump);
        std::this_thread::sleep_for(std::chrono::microseconds(1));
      };
    }
    state.ResumeTiming();
    sim_run_seconds(sim, 3600);
    state.PauseTiming();
    done = true;
    if (reader.joinable()) reader.join();
    bytes += read_bytes;
    messages += read_messages;
    flown += 3600.0;
    sim_close(sim);
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.counters["bytes_per_s"] = flown > 0.0 ? bytes / flown : 0.0;
  state.counters["messages_per_s"] = flown > 0.0 ? messages / flown : 0.0;
}
}  // namespace

BENCHMARK(BM_WebHour)
    ->ArgNames({"pages", "cruise", "paced"})
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({0, 0, 0})
    ->Args({1, 0, 0})
    ->Args({0, 1, 1})
    ->Args({1, 1, 1})
    ->Args({0, 0, 1})
    ->Args({1, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);

BENCHMARK_MAIN();
