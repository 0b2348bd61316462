// The flight guidance's heaviest frame, the once-per-second mode pass with
// the approach pass on an autoland ILS approach (inputs filled from the
// simulator each time), beside one whole frame of the module in which the
// guidance passes do not fire. The guidance frame should stay under a
// quarter of the whole frame.
#include <benchmark/benchmark.h>

#include "cockpit/cockpit.h"
#include "cockpit/cycle.h"
#include "cockpit/inputs.h"
#include "guidance/dfgs.h"
#include "host/ids.h"
#include "support/test_host.h"
#include "whole_frame.h"

namespace {
// Established on the runway 27 localiser and glideslope at 1200 ft, autoland.
void ils_approach(TestHost& host) {
  host.tokens[Token::OnGround] = 0;
  host.tokens[Token::IndicatedAltitude] = 1200;
  host.tokens[Token::RadioHeight] = 310;
  host.tokens[Token::IndicatedAirspeed] = 150;
  host.tokens[Token::VerticalSpeed] = -750 / 0.7692307692307692;
  host.tokens[Token::FlapsLeft] = 16383;
  host.tokens[Token::AutopilotMaster] = 1;
  host.tokens[Token::FlightDirector] = 1;
  host.tokens[Token::AutopilotNavHold] = 1;
  host.tokens[Token::AutopilotApproachHold] = 1;
  host.tokens[Token::AutopilotGlideslopeHold] = 1;
  host.tokens[Token::Nav1Status] = 0xC0;
  host.tokens[Token::Nav1Deviation] = 12;
  host.tokens[Token::GlideslopeDeviation] = -8;
  host.tokens[Token::Nav1Frequency] = 0x1030;
  host.tokens[Token::Nav2Frequency] = 0x1030;
  host.tokens[Token::Nav1Course] = 270;
  host.tokens[Token::Nav2Course] = 270;
  host.tokens[Token::Engine1Combustion] = 1;
  host.tokens[Token::Engine2Combustion] = 1;
  host.tokens[Token::MaxOperatingSpeed] = 340 * 128;
  host.tokens[Token::MaxOperatingMach] = 0.84;
}
}  // namespace

static void BM_DfgsPassesOnIlsApproach(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  ils_approach(host);
  host.events.reserve(1 << 16);
  Cockpit& c = cockpit();
  c.dfgs.approach_state = ApproachState::Autoland;
  c.dfgs.pitch_mode = PitchMode::GlideslopeTrack;
  c.dfgs.roll_mode = RollMode::LocTrack;
  c.frame.pulse = {};
  c.frame.pulse[pulse_1s_a] = true;
  c.frame.pulse[pulse_333ms] = true;
  for (auto _ : state) {
    host.tokens[Token::TickCount] += 1;
    if (host.events.size() > (1u << 15)) host.events.clear();
    update_dfgs(c.dfgs, c.thrust, dfgs_inputs(c));
    update_dfgs_warnings(c.dfgs, c.warnings, dfgs_inputs(c));
    benchmark::DoNotOptimize(update_altitude_alert(c.dfgs, c.warnings, dfgs_inputs(c)));
    c.dfgs.approach_state = ApproachState::Autoland;  // the monitors keep it so on a true approach
  }
  uninstall_test_host();
}
BENCHMARK(BM_DfgsPassesOnIlsApproach);

// A whole frame of the module on the same approach, its element callbacks
// read as a renderer would; the guidance passes fall on one frame in 18 and
// one in 6 of these.
static void BM_WholeFrameOnIlsApproach(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  ils_approach(host);
  connect_whole_panel(host);
  for (auto _ : state) {
    run_whole_frame(host);
  }
  uninstall_test_host();
}
BENCHMARK(BM_WholeFrameOnIlsApproach);

BENCHMARK_MAIN();
