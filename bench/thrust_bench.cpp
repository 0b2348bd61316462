// The thrust side's heaviest frame: the 9-tick EPR and N1 limit pass, the
// 18-tick autothrottle pass with the EPR-limit loop steering both engines,
// and the flight mode annunciator's 28 glyph elements read as a renderer
// reads them (inputs filled from the simulator each time), beside one whole
// frame of the module in the same climb. The thrust frame should stay under a
// quarter of the whole frame.
#include <benchmark/benchmark.h>

#include "cockpit/cockpit.h"
#include "cockpit/inputs.h"
#include "gauges/gauge_kit.h"
#include "guidance/autothrottle.h"
#include "guidance/thrust_rating.h"
#include "host/ids.h"
#include "support/test_host.h"
#include "whole_frame.h"

namespace {
// Climbing through 12000 ft at 280 kt on CL with EPR LIM, both engines below
// the limit so that the loop moves both levers every pass.
void climb_on_epr_limit(TestHost& host) {
  host.tokens[Token::OnGround] = 0;
  host.tokens[Token::IndicatedAltitude] = 12000;
  host.tokens[Token::PressureAltitude] = 12000 / 3.28084;
  host.tokens[Token::Mach] = 0.55 * 20480;
  host.tokens[Token::IndicatedAirspeed] = 280;
  host.tokens[Token::AmbientTemperature] = -9.0 / 256.0;
  host.tokens[Token::Engine1Combustion] = 1;
  host.tokens[Token::Engine2Combustion] = 1;
  host.tokens[Token::Engine1N1] = 84;
  host.tokens[Token::Engine2N1] = 83;
  host.tokens[Token::Engine1Throttle] = 11000;
  host.tokens[Token::Engine2Throttle] = 10900;
  host.tokens[Token::FlightDirector] = 1;
  host.tokens[Token::AutopilotMaster] = 1;
  host.tokens[Token::MaxOperatingSpeed] = 340 * 128;
  host.tokens[Token::MaxOperatingMach] = 0.84;
  host.tokens[Token::GrossWeight] = 120000;
}

void climb_modes(Cockpit& c) {
  c.thrust.thrust_rating_mode = ThrustRating::Climb;
  set_control(c.dfgs.autothrottle_switch, Code::On);
  set_autothrottle_mode(c.thrust, AutothrottleMode::EprLimit);
  c.dfgs.pitch_mode = PitchMode::Ias;
  c.dfgs.roll_mode = RollMode::HdgSel;
  c.dfgs.altitude_arm = AltitudeArm::Armed;
  c.dfgs.altitude_preselect = 25000;
  set_control(c.lights.side_digital, Code::On);
  c.electrical.power_available = 1;  // the FMA lit, so its texts are composed
}
}  // namespace

static void BM_ThrustPassesInClimb(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  climb_on_epr_limit(host);
  host.events.reserve(1 << 16);
  Cockpit& c = cockpit();
  climb_modes(c);
  c.frame.pulse = {};
  c.frame.pulse[pulse_1s_a] = true;
  c.frame.pulse[pulse_500ms] = true;
  GaugeHeader* fma = find_gauge("FMA");
  if (fma == nullptr || fma->callback == nullptr) {
    state.SkipWithError("no FMA gauge");
    return;
  }
  for (auto _ : state) {
    host.tokens[Token::TickCount] += 1;
    if (host.events.size() > (1u << 15)) host.events.clear();
    update_thrust_limits(c.thrust, thrust_rating_inputs(c));
    update_autothrottle(c.autothrottle, c.thrust, c.dfgs, autothrottle_inputs(c));
    // The FMA composes its lines once per frame, then its glyph elements read them.
    fma->callback(fma, Service::BeforeUpdate, 0);
    for (int e = 0; e < 28; ++e) {
      ElementDef& el = fma->elements[e];
      benchmark::DoNotOptimize(el.value(&el));
    }
    c.autothrottle.captured = 1;  // the loop keeps steering, pass after pass
  }
  uninstall_test_host();
}
BENCHMARK(BM_ThrustPassesInClimb);

// A whole frame of the module in the same climb, its element callbacks read
// as a renderer would; the limit pass falls on one frame in 9 and the
// autothrottle pass on one in 18 of these.
static void BM_WholeFrameInClimb(benchmark::State& state) {
  install_test_host();
  reset_cockpit();
  TestHost& host = test_host();
  climb_on_epr_limit(host);
  connect_whole_panel(host);
  climb_modes(cockpit());
  for (auto _ : state) {
    run_whole_frame(host);
  }
  uninstall_test_host();
}
BENCHMARK(BM_WholeFrameInClimb);

BENCHMARK_MAIN();
