// Every element callback of the 15 flight instrument gauges for one frame,
// beside as many plain token look-ups: the instruments should cost within
// about three times the look-ups alone.
#include <benchmark/benchmark.h>

#include <iterator>

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "host/host.h"
#include "host/ids.h"
#include "support/test_host.h"

namespace {
const char* const InstrumentGauges[] = {"ADI",
                                        "HSI",
                                        "HSI Mode",
                                        "Airspeed",
                                        "Altimeter",
                                        "VSI",
                                        "Standby_Airspeed",
                                        "Standby_Altimeter",
                                        "Clock",
                                        "Radio_Altimeter",
                                        "RMI",
                                        "Standby Attitude",
                                        "FDCADC",
                                        "FDC",
                                        "Speed Cards"};

int element_count() {
  int n = 0;
  for (const char* name : InstrumentGauges) n += find_gauge(name)->element_count;
  return n;
}
}  // namespace

// Everything outside the timed loop is setup: the test host is installed, the cockpit is reset,
// and the airspeed and Mach tokens are set so the instruments read nonzero values (Mach is written
// as 0.78 times 20480). The gauges are looked up by name once, beforehand, so the timed loop
// measures only the element callbacks.
static void BM_InstrumentElements(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  test_host().tokens[Token::IndicatedAirspeed] = 250;
  test_host().tokens[Token::Mach] = 0.78 * 20480;
  GaugeHeader* gauges[std::size(InstrumentGauges)];
  for (std::size_t i = 0; i < std::size(InstrumentGauges); ++i) gauges[i] = find_gauge(InstrumentGauges[i]);
  for (auto _ : state) {
    for (GaugeHeader* g : gauges) {
      for (int e = 0; e < g->element_count; ++e) {
        ElementDef& el = g->elements[e];
        // Elements without a value callback are skipped here, but element_count still counts them,
        // so the look-up benchmark can do slightly more calls than this one.
        if (el.value) benchmark::DoNotOptimize(el.value(&el));
      }
    }
  }
  uninstall_test_host();
}
BENCHMARK(BM_InstrumentElements);

static void BM_SameNumberOfTokenLookUps(benchmark::State& state) {
  install_test_host();
  // The loop count comes from the same fifteen gauges, so both benchmarks scale together when a
  // gauge gains or loses elements. Every call reads the same token, so this measures the bare
  // look-up path with nothing else in it.
  const int n = element_count();
  for (auto _ : state) {
    for (int i = 0; i < n; ++i) benchmark::DoNotOptimize(token(Token::IndicatedAirspeed));
  }
  uninstall_test_host();
}
BENCHMARK(BM_SameNumberOfTokenLookUps);

BENCHMARK_MAIN();
