// What the timeline folds: a screen of text lines ("line1".."lineN") shows
// as one block at each new page, not one line per element (with --verbose at
// every change); a power blank is one line, not one per light.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_sim.h"
#include "host.h"
#include "host_internal.h"
#include "scenario.h"

namespace {

std::vector<std::vector<std::string>> screens_seen(bool verbose) {
  Sim sim;
  SimConfig c = fixture_config(verbose ? "screen-verbose" : "screen");
  c.verbose = verbose;
  std::string error;
  EXPECT_TRUE(sim_open(sim, c, error)) << error;
  Scenario sc;
  const std::string script =
      "open popup\nrun 0.2\nclick \"Test Panel\" COUNTER\nrun 0.2\nclick \"Test Popup\" NEXT\nrun 0.2\n";
  EXPECT_TRUE(parse_scenario(script, "t.scn", sim, sc, error)) << error;
  EXPECT_TRUE(run_scenario(sim, sc, error)) << error;
  sim_close(sim);
  std::vector<std::vector<std::string>> screens;
  for (const TimelineEntry& e : sim.timeline.entries) {
    EXPECT_FALSE(e.kind == "text" && e.subject.rfind("Test Popup / line", 0) == 0) << e.subject << ": " << e.detail;
    if (e.kind == "screen" && e.subject == "Test Popup") screens.push_back(e.lines);
  }
  return screens;
}

TEST(TimelineScreen, OneBlockPerPageEveryChangeWhenVerbose) {
  const std::vector<std::string> first{"PAGE 1", "COUNT   0", "FIXTURE"};
  const std::vector<std::string> counted{"PAGE 1", "COUNT   1", "FIXTURE"};
  const std::vector<std::string> next{"PAGE 2", "COUNT   1", "FIXTURE"};
  // The counter's line alone is no new page.
  EXPECT_EQ(screens_seen(false), (std::vector<std::vector<std::string>>{first, next}));
  EXPECT_EQ(screens_seen(true), (std::vector<std::vector<std::string>>{first, counted, next}));
}

}  // namespace

namespace {
// Lights of one frame, as the host draws them.
void frame_of_lights(Sim& sim, double t, int count, const char* detail) {
  sim.clock.host_time = t;
  for (int i = 0; i < count; ++i) {
    TimelineEntry e;
    e.t = t;
    e.kind = "light";
    e.subject = "Panel / L" + std::to_string(i);
    e.detail = detail;
    sim.frame_lights.push_back(e);
  }
  report_frame_lights(sim);
}

std::vector<std::string> lines_of(const Sim& sim) {
  std::vector<std::string> out;
  for (const TimelineEntry& e : sim.timeline.entries) out.push_back(e.subject + ": " + e.detail);
  return out;
}

TEST(TimelinePowerBlank, ManyLightsDarkAndBackAreOneLine) {
  Sim sim;
  frame_of_lights(sim, 1.0, 12, "off");
  EXPECT_TRUE(sim.timeline.entries.empty());
  frame_of_lights(sim, 2.0, 12, "on");
  EXPECT_EQ(lines_of(sim), std::vector<std::string>{"power: blanked 1.0 s: 12 lights"});
  EXPECT_EQ(sim.timeline.entries[0].t, 2.0);
}

TEST(TimelinePowerBlank, LightsThatStayDarkAreOneLineAfterTheWait) {
  Sim sim;
  frame_of_lights(sim, 1.0, 12, "off");
  frame_of_lights(sim, 2.0, 0, "on");
  EXPECT_TRUE(sim.timeline.entries.empty());
  frame_of_lights(sim, 4.0, 1, "on");  // after 3 s: said, and the one light comes through
  EXPECT_EQ(lines_of(sim), (std::vector<std::string>{"power: 12 lights dark since 0:00:01.0", "Panel / L0: on"}));
  Sim ending;
  frame_of_lights(ending, 1.0, 12, "hidden");
  report_frame_lights(ending, true);
  EXPECT_EQ(lines_of(ending), std::vector<std::string>{"power: 12 lights dark since 0:00:01.0"});
}

TEST(TimelinePowerBlank, AFewLightsShowOneByOne) {
  Sim sim;
  frame_of_lights(sim, 1.0, 3, "off");
  EXPECT_EQ(lines_of(sim), (std::vector<std::string>{"Panel / L0: off", "Panel / L1: off", "Panel / L2: off"}));
}
}  // namespace
