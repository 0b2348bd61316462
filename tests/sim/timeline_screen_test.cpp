// A screen of text lines ("line1".."lineN") shows in the timeline as one
// block at each new page, not one line per element; with --verbose at every
// change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture_sim.h"
#include "host.h"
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
