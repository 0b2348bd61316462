// What the timeline folds: a screen of text lines ("line1".."lineN") shows
// as one block at each new page, not one line per element (with --verbose at
// every change); a power blank is one line, not one per light.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixture_sim.h"
#include "host.h"
#include "host_internal.h"
#include "scenario.h"
#include "support/wave_files.h"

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

namespace {
// The timeline entries of one kind and subject after a script on the fixture.
std::vector<TimelineEntry> entries_after(const std::string& folder, const std::string& script, bool verbose,
                                         const std::string& kind, const std::string& subject,
                                         void (*prepare)(Sim&) = nullptr) {
  Sim sim;
  SimConfig c = fixture_config(folder);
  c.verbose = verbose;
  std::string error;
  EXPECT_TRUE(sim_open(sim, c, error)) << error;
  if (prepare != nullptr) prepare(sim);
  Scenario sc;
  EXPECT_TRUE(parse_scenario(script, "t.scn", sim, sc, error)) << error;
  EXPECT_TRUE(run_scenario(sim, sc, error)) << error;
  sim_close(sim);
  std::vector<TimelineEntry> out;
  for (const TimelineEntry& e : sim.timeline.entries) {
    if (e.kind == kind && e.subject == subject) out.push_back(e);
  }
  return out;
}

std::vector<std::string> details(const std::vector<TimelineEntry>& entries) {
  std::vector<std::string> out;
  for (const TimelineEntry& e : entries) out.push_back(e.detail);
  return out;
}

std::string clicks(int n, const char* between) {
  std::string s;
  for (int i = 0; i < n; ++i) s += std::string("click \"Test Panel\" COUNTER\n") + between;
  return s;
}
}  // namespace

// A row of digit pictures reads as the number it shows; its single digits
// only with --verbose.
TEST(TimelineDigitRows, OneNumberPerChangeDigitsOnlyWhenVerbose) {
  const std::string script = "open popup\nrun 0.2\n" + clicks(12, "") + "run 0.2\n";
  const std::vector<TimelineEntry> row = entries_after("rows", script, false, "element", "Test Popup / COUNT");
  ASSERT_EQ(details(row), (std::vector<std::string>{"12"}));
  EXPECT_TRUE(row[0].has_value);
  EXPECT_EQ(row[0].value, 12.0);
  EXPECT_EQ(row[0].element, "COUNT");
  EXPECT_TRUE(entries_after("rows", script, false, "element", "Test Popup / COUNT_0").empty());
  EXPECT_EQ(details(entries_after("rows-verbose", script, true, "element", "Test Popup / COUNT_1")),
            (std::vector<std::string>{"frame 1"}));
}

// A row that keeps changing says so once, then where it settled.
TEST(TimelineDigitRows, ChangingQuicklyThenSteady) {
  const std::string script = "open popup\nrun 0.2\n" + clicks(8, "run 0.2\n") + "run 3\n";
  EXPECT_EQ(details(entries_after("rows-quick", script, false, "element", "Test Popup / COUNT")),
            (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "changing quickly", "8 (steady)"}));
}

// A sound played once is reported again when its file has played to its end.
TEST(TimelineSounds, OneShotReportedWhenItEnds) {
  auto half_second_sound = [](Sim& sim) {
    const std::string dir = sim.folder.root + "/Sound/Korvale";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(write_file(dir + "/VUDI80 TO Flaps.wav", pcm16_wave(std::vector<int16_t>(11025, 1000))));
  };
  const std::vector<TimelineEntry> sound =
      entries_after("sound-end", "click \"Test Panel\" SWITCH\nrun 1\n", false, "sound",
                    "Sound\\Korvale\\VUDI80 TO Flaps.wav #5", half_second_sound);
  ASSERT_EQ(details(sound), (std::vector<std::string>{"play", "ended"}));
  EXPECT_NEAR(sound[1].t - sound[0].t, 0.5, 1.0 / 18.0 + 1e-9);
}
