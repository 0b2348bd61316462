// The web cockpit's cost: an hour of simulated cruise with the real module
// (main panel, overhead and pedestal shown) with no page connected, against
// the same hour with one page reading the state stream. The page's stream is
// either a thread taking every message (pages=1, as the server's stream
// thread does for a connection whose socket it cannot find), or the
// flight's thread writing each message to the page's loopback TCP socket
// (pages=2, as the server does once a page has the whole state; the page
// reading it is another process, as a browser is, so its reading is not
// counted). Process CPU time counts every thread of the served process; the
// served hour should cost at most 1.2 times the unserved one. "bytes_per_s" is what the stream carries per simulated
// second; the parked hour (a cold cockpit at the gate) shows a cockpit whose
// only motion is the clock's second hand.
//
// "paced": korvale-sim --serve flies in real time, its flight thread asleep
// between frames, so each frame of a real hour ends in a sleep and a wake-up
// in both runs, as each message does for the page's thread. Paced runs
// sleep the shortest time after each frame instead of the rest of the
// 1/18 s: the hour's sleeps and wake-ups without its waiting. Unpaced runs
// are the frames' work alone, back to back.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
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

// The page at the far end of a loopback TCP connection, in a process of its
// own: reads until the stream ends, then answers with the bytes and the
// events it read.
struct PageProcess {
  pid_t pid = -1;
  int fd = -1;  // the served end

  bool open() {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t n = sizeof a;
    if (bind(listener, reinterpret_cast<sockaddr*>(&a), n) != 0 || listen(listener, 1) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&a), &n) != 0) {
      close(listener);
      return false;
    }
    pid = fork();
    if (pid == 0) {
      close(listener);
      const int page = socket(AF_INET, SOCK_STREAM, 0);
      if (connect(page, reinterpret_cast<sockaddr*>(&a), n) != 0) _exit(1);
      double counts[2] = {0.0, 0.0};  // bytes, events
      char buffer[65536];
      char last = 0;
      for (ssize_t got; (got = recv(page, buffer, sizeof buffer, 0)) > 0;) {
        counts[0] += static_cast<double>(got);
        for (ssize_t i = 0; i < got; ++i) {
          if (buffer[i] == '\n' && last == '\n') counts[1] += 1.0;  // an event's end
          last = buffer[i];
        }
      }
      if (send(page, counts, sizeof counts, MSG_NOSIGNAL) != sizeof counts) _exit(1);
      _exit(0);
    }
    fd = pid > 0 ? accept(listener, nullptr, nullptr) : -1;
    close(listener);
    return fd >= 0;
  }
  // Ends the stream; the bytes and events the page read.
  void close_stream(double& bytes, double& events) {
    shutdown(fd, SHUT_WR);
    double counts[2] = {0.0, 0.0};
    if (recv(fd, counts, sizeof counts, MSG_WAITALL) == sizeof counts) {
      bytes = counts[0];
      events = counts[1];
    }
    close(fd);
    waitpid(pid, nullptr, 0);
  }
};

// state.range(0): pages connected (0, 1 taking, 2 written by the flight); state.range(1): 1 cruising, 0
// parked; state.range(2): 1 paced, 0 frames back to back.
void BM_WebHour(benchmark::State& state) {
  const bool page = state.range(0) == 1;
  const bool direct_page = state.range(0) == 2;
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
    PageProcess page_process;
    std::shared_ptr<DirectStream> direct;
    if (direct_page) {
      if (!page_process.open()) {
        state.SkipWithError("no loopback connection");
        break;
      }
      hub.open_stream(8);
      StateHub::Cursor cursor;
      while (hub.take(cursor, std::chrono::milliseconds(0)).empty()) sim_run_frames(sim, 1);
      direct = hub.attach_direct(page_process.fd, cursor);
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
    if (direct != nullptr) {
      const bool whole = hub.detach_direct(direct);
      double page_bytes = 0.0, page_events = 0.0;
      page_process.close_stream(page_bytes, page_events);
      read_bytes = page_bytes;
      read_messages = page_events;
      if (!whole) state.SkipWithError("the page fell behind");
    }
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
    ->Args({2, 1, 0})
    ->Args({2, 0, 0})
    ->Args({2, 1, 1})
    ->Args({2, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Iterations(1);

BENCHMARK_MAIN();
