// The substitute simulator driven in-process: a fixture gauge module of its
// own (tests/sim/fixture_module.cpp) for the host's behaviour, the real module
// for the shipped panel configuration, and the aircraft model on its own.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "aircraft.h"
#include "fixture_sim.h"
#include "host.h"
#include "host/ids.h"
#include "panel.h"
#include "scenario.h"
#include "support/sim_folders.h"

namespace fs = std::filesystem;

namespace {

// Fixture for the tests that drive one Sim through the fixture gauge module. Each test opens a
// folder of its own name, then starts and runs the sim and inspects it through the helpers below.
// TearDown closes the sim whatever the test did, including after a failed open.
class SimTest : public ::testing::Test {
 protected:
  // The simulator under test, used by every helper. A test that needs a second instance declares
  // its own Sim and closes it itself.
  Sim sim;
  // Opens the sim on fixture_config(folder). ASSERT_TRUE inside a void helper returns only from
  // the helper. A test whose open failed therefore carries on against an unopened sim, and
  // TearDown still closes it.
  void open(const std::string& folder) {
    std::string error;
    ASSERT_TRUE(sim_open(sim, fixture_config(folder), error)) << error;
  }
  void TearDown() override { sim_close(sim); }

  // Fetches the fixture module's record of service calls through its exported fixture_service_log,
  // which returns a pointer and writes the count into n. The entries are copied, so later calls
  // that grow the module's log leave an earlier result unchanged. EXPECT_NE is used because
  // ASSERT_* cannot appear in a function that returns a value. A missing symbol or a null log
  // gives an empty vector.
  std::vector<int> service_log() {
    using LogFn = const int* (*)(int*);
    auto fn = reinterpret_cast<LogFn>(dlsym(sim.module.handle, "fixture_service_log"));
    EXPECT_NE(fn, nullptr);
    int n = 0;
    const int* log = fn != nullptr ? fn(&n) : nullptr;
    return log != nullptr ? std::vector<int>(log, log + n) : std::vector<int>{};
  }
  // Parses, then runs, a scenario under the file name t.scn, the prefix that error messages in the
  // tests below begin with. A parse failure returns false before any step runs.
  bool run_script(const std::string& text, std::string& error) {
    Scenario sc;
    if (!parse_scenario(text, "t.scn", sim, sc, error)) return false;
    return run_scenario(sim, sc, error);
  }
  // Reads one element by gauge and element name. On failure the EXPECT records the error and a
  // default-constructed reading comes back, so the caller's own check fails too.
  ElementReading read(const char* gauge, const char* element) {
    ElementReading r;
    std::string error;
    EXPECT_TRUE(sim_read_element(sim, gauge, element, r, error)) << error;
    return r;
  }
};

// ---- Services in host order ------------------------------------------------------
TEST_F(SimTest, GaugeServicesFollowHostOrder) {
  // In this log the panel gauge's codes are System_Simulator's plus 100 and the pop-up's plus 200.
  // For example, 104 is the panel gauge's 4 and 216 is the pop-up's 16.
  open("order");
  sim_start(sim);
  // System_Simulator first: 4 and 14, then the panel gauge; then 16 for both.
  EXPECT_EQ(service_log(), (std::vector<int>{4, 14, 104, 114, 16, 116}));
  // One frame adds exactly four entries after the six from start: 6 for each shown gauge, then 10
  // for each. The pop-up's window is not open yet, so it logs nothing.
  sim_run_frames(sim, 1);
  std::vector<int> log = service_log();
  EXPECT_EQ(std::vector<int>(log.begin() + 6, log.end()), (std::vector<int>{6, 106, 10, 110}));
  // The pop-up loads when its window first opens, and gets 16 at every opening.
  sim_send_event(sim, Event::PanelWindowOpen, 10020);
  // Only the last three entries are compared, because the log also holds everything from start and
  // the frame.
  log = service_log();
  EXPECT_EQ(std::vector<int>(log.end() - 3, log.end()), (std::vector<int>{204, 214, 216}));
  // Close, one frame, then a toggle that reopens the window. The reopening must log another 216,
  // and the count below proves 214 still appears only once, so the pop-up is loaded a single time.
  sim_send_event(sim, Event::PanelWindowClose, 10020);
  sim_run_frames(sim, 1);
  sim_send_event(sim, Event::PanelWindowToggle, 10020);
  log = service_log();
  EXPECT_EQ(log.back(), 216);
  EXPECT_EQ(std::count(log.begin(), log.end(), 214), 1);
  sim_stop(sim);
  // On stop, the panel gauge and pop-up get 12 first, System_Simulator's 12 follows, and its 15 is
  // the very last entry.
  log = service_log();
  // 12 to each gauge, System_Simulator's 15 last.
  ASSERT_GE(log.size(), 4u);
  EXPECT_EQ(std::vector<int>(log.end() - 4, log.end()), (std::vector<int>{112, 212, 12, 15}));
}

TEST_F(SimTest, HiddenWindowsGetNoUpdatesButSystemSimulatorAlways) {
  open("hidden");
  sim_start(sim);
  // Closing main window 10000 hides every gauge placed in it.
  sim_send_event(sim, Event::PanelWindowClose, 10000);
  // The size is taken after the close, so entries logged by the close event itself are not
  // compared.
  const size_t before = service_log().size();
  sim_run_frames(sim, 3);
  const std::vector<int> log = service_log();
  // Each of the three frames logs only System_Simulator's 6. Nothing else is logged, not even
  // System_Simulator's 10, while its window is hidden.
  EXPECT_EQ(std::vector<int>(log.begin() + static_cast<long>(before), log.end()), (std::vector<int>{6, 6, 6}));
  EXPECT_FALSE(sim_window_shown(sim, 10000));
}

// ---- Time ------------------------------------------------------------------------
TEST_F(SimTest, ClocksTicksAndPause) {
  // The start is 23:59 UTC on 31 December with local time two hours ahead. The first run therefore
  // crosses the local day and year, and the second crosses the UTC year.
  SimConfig c = fixture_config("clock");
  c.year = 2026;
  c.month = 12;
  c.day = 31;
  c.hour = 23;
  c.minute = 59;
  c.utc_offset_hours = 2;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  sim_start(sim);
  // At 18 ticks a second, 30 s gives 540 ticks, and UTC reads 23:59:30 on day 365.
  sim_run_seconds(sim, 30);
  EXPECT_EQ(sim_token(sim, Token::TickCount), 540);
  EXPECT_EQ(sim_token(sim, Token::SecondsCounter), 30);
  EXPECT_NEAR(sim_token(sim, Token::SimulationTime), 30.0, 1e-6);
  EXPECT_EQ(sim_token(sim, Token::ZuluHour), 23);
  EXPECT_EQ(sim_token(sim, Token::ZuluMinute), 59);
  EXPECT_EQ(sim_token(sim, Token::ZuluDayOfYear), 365);
  EXPECT_EQ(sim_token(sim, Token::ZuluYear), 2026);
  EXPECT_EQ(sim_token(sim, Token::LocalHour), 1);  // already the new year locally
  EXPECT_EQ(sim_token(sim, Token::LocalSecond), 30);
  // 31 s more take UTC from 23:59:30 to 00:00:01, day 1 of the next year.
  sim_run_seconds(sim, 31);
  EXPECT_EQ(sim_token(sim, Token::ZuluYear), 2027);
  EXPECT_EQ(sim_token(sim, Token::ZuluDayOfYear), 1);
  // Paused: the simulation time stands still, the tick counter runs.
  sim.clock.paused = true;
  const double t = sim_token(sim, Token::SimulationTime);
  const double ticks = sim_token(sim, Token::TickCount);
  sim_run_seconds(sim, 2);
  EXPECT_EQ(sim_token(sim, Token::SimulationTime), t);
  // 2 s at 18 ticks a second add 36 ticks, while the simulation time stays where it was.
  EXPECT_EQ(sim_token(sim, Token::TickCount), ticks + 36);
}

TEST_F(SimTest, FramesPerTick) {
  SimConfig c = fixture_config("fpt");
  // With three frames to a tick, one second is 18 ticks of 3 frames, 54 frames in all. The
  // simulation time still advances by exactly one second.
  c.frames_per_tick = 3;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  sim_start(sim);
  sim_run_seconds(sim, 1);
  EXPECT_EQ(sim.clock.frames, 54);
  EXPECT_EQ(sim_token(sim, Token::TickCount), 18);
  EXPECT_NEAR(sim_token(sim, Token::SimulationTime), 1.0, 1e-9);
}

// ---- Mouse, visibility, keyboard, tooltips -------------------------------------------
TEST_F(SimTest, ClickByNameAndCoordinatesAndVisibility) {
  open("mouse");
  sim_start(sim);
  sim_run_frames(sim, 1);
  // HIDDEN LIGHT starts out not shown; turning the switch on makes it shown.
  EXPECT_FALSE(read("Test Panel", "HIDDEN LIGHT").shown);
  PlacedGauge* g = find_placed_gauge(sim.panel, "Test Panel");
  ASSERT_NE(g, nullptr);
  std::string error;
  // find_area looks up a click area of the gauge header by name, and area_centre gives the pixel
  // point that is pressed.
  const MouseRect* sw = find_area(*g->header, "SWITCH");
  ASSERT_TRUE(sim_mouse(sim, *g, sw, area_centre(*sw), Mouse::LeftPress, error)) << error;
  sim_run_frames(sim, 1);
  EXPECT_EQ(read("Test Panel", "SWITCH LIGHT").value, 1.0);
  EXPECT_TRUE(read("Test Panel", "HIDDEN LIGHT").shown);
  // Both light changes reach the timeline as "light" entries, with the subject written as gauge /
  // element.
  EXPECT_TRUE(timeline_has(sim.timeline, "light", "Test Panel / SWITCH LIGHT", "on"));
  EXPECT_TRUE(timeline_has(sim.timeline, "light", "Test Panel / HIDDEN LIGHT", "on"));
  // Window coordinates: the gauge is drawn twice its own size.
  ASSERT_TRUE(sim_click_window(sim, 10000, 10, 10, error)) << error;
  // The window click lands on the switch and toggles it back off.
  EXPECT_EQ(read("Test Panel", "SWITCH LIGHT").value, 0.0);
  // (399,199) lies in the window but over no click area, so the call fails and its error names the
  // window.
  EXPECT_FALSE(sim_click_window(sim, 10000, 399, 199, error));
  EXPECT_NE(error.find("nothing in window 10000"), std::string::npos);
  // A gauge in a hidden window takes no clicks.
  PlacedGauge* popup = find_placed_gauge(sim.panel, "Test Popup");
  const MouseRect* close = find_area(*popup->header, "close");
  EXPECT_FALSE(sim_mouse(sim, *popup, close, area_centre(*close), Mouse::LeftPress, error));
  EXPECT_NE(error.find("not on a shown window"), std::string::npos);
}

TEST_F(SimTest, HoldRepeatsAtASteadyRate) {
  open("hold");
  sim_start(sim);
  PlacedGauge* g = find_placed_gauge(sim.panel, "Test Panel");
  std::string error;
  const MouseRect* counter = find_area(*g->header, "COUNTER");
  // sim_press keeps the button held until sim_release, and the held button repeats while frames
  // run.
  ASSERT_TRUE(sim_press(sim, *g, counter, area_centre(*counter), error));
  sim_run_seconds(sim, 2);
  ASSERT_TRUE(sim_release(sim, error));
  sim_run_seconds(sim, 3);
  // Two held seconds produced 18 repeats on top of the first press.
  EXPECT_EQ(read("Test Panel", "DISPLAY").text, "COUNT  19");  // the press and 18 repeats
  // After release the display settles, so the timeline has a steady line as well as the earlier
  // "changing quickly" summary.
  EXPECT_TRUE(timeline_has(sim.timeline, "text", "Test Panel / DISPLAY", "\"COUNT  19\" (steady)"));
  EXPECT_TRUE(timeline_has(sim.timeline, "text", "Test Panel / DISPLAY", "changing quickly"));
  // A second release fails, because no button is held any more.
  EXPECT_FALSE(sim_release(sim, error));
}

TEST_F(SimTest, WindowsOutsideTheConfigurationAreTrackedAndHeldButtonsSurvive) {
  open("unknown-windows");
  sim_start(sim);
  PlacedGauge* g = find_placed_gauge(sim.panel, "Test Panel");
  std::string error;
  const MouseRect* counter = find_area(*g->header, "COUNTER");
  ASSERT_TRUE(sim_press(sim, *g, counter, area_centre(*counter), error));
  // One hundred idents that appear in no panel window are opened. Each is tracked, so its
  // visibility can be queried afterwards.
  for (uint32_t ident = 20000; ident < 20100; ++ident) sim_send_event(sim, Event::PanelWindowOpen, ident);
  EXPECT_EQ(sim.services.is_panel_window_visible_ident(20050), 1);
  sim_send_event(sim, Event::PanelWindowToggle, 20050);
  EXPECT_EQ(sim.services.is_panel_window_visible_ident(20050), 0);
  // An ident that was never opened reads as not visible.
  EXPECT_EQ(sim.services.is_panel_window_visible_ident(30000), 0);
  sim_run_frames(sim, 4);
  // The press made before all these window events is still held, so the release succeeds and the
  // display counted 3.
  EXPECT_TRUE(sim_release(sim, error)) << error;
  EXPECT_EQ(read("Test Panel", "DISPLAY").text, "COUNT   3");
}

TEST_F(SimTest, AFlashingLightIsShownAsFlashingNotLineByLine) {
  open("flash");
  sim_start(sim);
  // A second of running first lets the flasher's initial state reach the timeline before the
  // switch turns it on.
  sim_run_seconds(sim, 1);
  PlacedGauge* g = find_placed_gauge(sim.panel, "Test Panel");
  std::string error;
  const MouseRect* sw = find_area(*g->header, "SWITCH");
  ASSERT_TRUE(sim_mouse(sim, *g, sw, area_centre(*sw), Mouse::LeftPress, error));
  sim_run_seconds(sim, 60);
  int lines = 0;
  // Counts every timeline line about the flasher, whatever its kind.
  for (const TimelineEntry& e : sim.timeline.entries) lines += e.subject == "Test Panel / FLASHER" ? 1 : 0;
  EXPECT_TRUE(timeline_has(sim.timeline, "light", "Test Panel / FLASHER", "flashing"));
  EXPECT_LE(lines, 8);  // not 120 on/off lines a minute
  ASSERT_TRUE(sim_mouse(sim, *g, sw, area_centre(*sw), Mouse::LeftPress, error));
  sim_run_seconds(sim, 10);
  // Ten seconds after the switch is turned off, the flasher is reported as steadily off.
  EXPECT_TRUE(timeline_has(sim.timeline, "light", "Test Panel / FLASHER", "off (steady)"));
}

TEST_F(SimTest, EventsSentEveryFrameDoNotFloodTheTimeline) {
  open("event-flood");
  sim_start(sim);
  PlacedGauge* g = find_placed_gauge(sim.panel, "Test Panel");
  const MouseRect* lever = find_area(*g->header, "LEVER");
  std::string error;
  for (int y = 0; y < 100; ++y) {  // a lever dragged through 100 positions, one a frame
    // Each frame the lever is dragged to y, and the throttle event it sends carries a different
    // value every time.
    ASSERT_TRUE(sim_mouse(sim, *g, lever, PixPoint{50, y}, Mouse::Drag, error)) << error;
    sim_send_event(sim, Event::TrimWheelPress, 0);  // and the same command every frame
    sim_run_frames(sim, 1);
  }
  int throttle_lines = 0, trim_lines = 0;
  for (const TimelineEntry& e : sim.timeline.entries) {
    throttle_lines += e.subject.find("Throttle1Set") != std::string::npos ? 1 : 0;
    trim_lines += e.subject.find("TrimWheelPress") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(throttle_lines, 2);  // at 0 s and after 5 s
  EXPECT_EQ(trim_lines, 1);
  // The condensed line says that values were dropped since the last line.
  EXPECT_TRUE(timeline_has(sim.timeline, "event", "Throttle1Set", "other values since the last line"));
  // sim.events keeps every sent event, even though the timeline condenses them: one Throttle1Set
  // per frame, 100 in all.
  EXPECT_EQ(std::count_if(sim.events.begin(), sim.events.end(),
                          [](const SentEvent& e) { return e.id == Event::Throttle1Set; }),
            100);
}

TEST_F(SimTest, KeyboardSnapshot) {
  open("keys");
  sim_start(sim);
  // Key names are matched without regard to case, so "space" and "SPACE" are the same key. A
  // second after each press lets the gauge count it.
  sim_key(sim, scan_code_by_name("space"));
  sim_run_seconds(sim, 1);
  sim_key(sim, scan_code_by_name("SPACE"));
  sim_run_seconds(sim, 1);
  EXPECT_EQ(read("Test Panel", "SPACES").value, 2.0);
  // An unknown key name gives -1.
  EXPECT_EQ(scan_code_by_name("no-such-key"), -1);
}

// One tooltip case: the format, the value every argument reads, the expected text and the capacity
// passed to format_tooltip.
struct TooltipCase {
  const char* format;
  double token_value;
  const char* expected;
  size_t cap;
};

// Argument converters: identity formats the token value as a number, and word maps a positive
// value to UP and zero or below to DOWN.
double identity(double v) { return v; }
const char* word(double v) { return v > 0 ? "UP" : "DOWN"; }

TEST(Tooltip, HostSyntax) {
  // The syntax is %N!spec! for argument N, and %% gives a percent sign. Argument 3 does not exist
  // and prints 0. A too-wide width, an n conversion or a missing closing ! leave the text copied
  // literally. d clamps 1e300 to 2147483647. A capacity of 6 leaves five characters, "cut 1", and
  // the terminator.
  const TooltipCase cases[] = {
      {"N1: %1!4.1f!%%", 92.25, "N1: 92.2%", 64},
      {"Qty %1!d! lb", 1234.9, "Qty 1234 lb", 64},
      {"Gear %2!s!", 1, "Gear UP", 64},
      {"Gear %2!s!", 0, "Gear DOWN", 64},
      {"%3!d! missing arg", 5, "0 missing arg", 64},
      {"no args at all", 0, "no args at all", 64},
      {"bad %1!99999f! width", 1, "bad %1!99999f! width", 64},
      {"bad %1!n! conversion", 1, "bad %1!n! conversion", 64},
      {"unterminated %1!4.1f", 1, "unterminated %1!4.1f", 64},
      {"huge %1!d!", 1e300, "huge 2147483647", 64},
      {"cut %1!4.1f! here", 12.5, "cut 1", 6},
  };
  for (const TooltipCase& c : cases) {
    // Argument 1 reads token 61 through identity and argument 2 reads token 60 through word. Both
    // get the same value, because the callback ignores the id.
    const TooltipArg args[] = {{61, identity, nullptr}, {60, nullptr, word}};
    MouseRect r{};
    r.tooltip = c.format;
    r.tooltip_args = args;
    r.tooltip_arg_count = 2;
    // It is a static, so the captureless lambda below can read it without capturing anything.
    static double value;
    value = c.token_value;
    char out[128];
    // The buffer is filled with x, so out[c.cap] still holding x shows nothing was written past
    // the capacity.
    std::memset(out, 'x', sizeof out);
    const size_t n = format_tooltip(
        r, [](int32_t) { return value; }, out, c.cap);
    EXPECT_STREQ(out, c.expected) << c.format;
    // The returned length stays below the capacity, which leaves room for the terminator.
    EXPECT_LT(n, c.cap);
    EXPECT_EQ(out[c.cap], 'x') << "wrote past the end for " << c.format;
  }
}

// ---- Scenarios -----------------------------------------------------------------------
TEST_F(SimTest, ScenarioClicksByNameAndChecks) {
  open("scenario");
  std::string error;
  EXPECT_TRUE(
      run_script("click \"Test Panel\" SWITCH\n"
                 "expect sound \"test chime\" played\n"
                 "run 1\n"
                 "expect light \"Test Panel\" \"SWITCH LIGHT\" on\n"
                 "expect sound 5 playing\n",
                 error))
      << error;
}

TEST_F(SimTest, WindowsLineEndsAndAByteOrderMarkAreRead) {
  open("crlf");
  std::string error;
  // The UTF-8 byte order mark and the \r line ends are dropped, so "run 1" is recognised and one
  // second gives 18 ticks. The final # line is a comment.
  EXPECT_TRUE(run_script("\xEF\xBB\xBFrun 1\r\nexpect token TickCount == 18\r\n# done\r\n", error)) << error;
}

TEST_F(SimTest, WaitRunsUntilTheExpectationHoldsOrTimesOut) {
  open("wait");
  std::string error;
  EXPECT_TRUE(
      run_script("wait 10 until token TickCount >= 36\n"
                 "expect token TickCount == 36\n"
                 "click \"Test Panel\" SWITCH\n"
                 "wait 5 until light \"Test Panel\" FLASHER on\n"
                 "wait 5 until light \"Test Panel\" FLASHER off\n",
                 error))
      << error;
  // A wait that succeeds logs a "check" line giving how long it took.
  EXPECT_TRUE(timeline_has(sim.timeline, "check", "wait 10 until token TickCount >= 36", "ok after 2.0 s"));
  // A separate Sim on the wait-fail folder, where the pop-up window never shows, so this failure
  // leaves the fixture's sim alone.
  Sim other;
  std::string why;
  ASSERT_TRUE(sim_open(other, fixture_config("wait-fail"), why)) << why;
  Scenario sc;
  ASSERT_TRUE(parse_scenario("run 1\nwait 2 until window popup shown\n", "w.scn", other, sc, why)) << why;
  EXPECT_FALSE(run_scenario(other, sc, why));
  // The message carries the file, the line, the time waited, and what was expected and found.
  EXPECT_EQ(why, "w.scn:2: after 2 s: expected window 10020 shown, found it hidden");
  // 18 frames of run 1, plus the full 36 frames of the 2 s wait: a failing wait runs to its limit.
  EXPECT_EQ(other.clock.frames, 18 + 36);
  sim_close(other);
}

TEST_F(SimTest, FailedExpectationNamesItsLine) {
  open("fail");
  std::string error;
  EXPECT_FALSE(
      run_script("run 1\n\n# comment\nexpect token TickCount == 20 within 2\n"
                 "expect token TickCount == 20 within 1\nrun 1\n",
                 error));
  // rfind(prefix, 0) == 0 checks that the error starts with the given text.
  EXPECT_EQ(error.rfind("t.scn:5: expected token TickCount == 20 within 1, found 18", 0), 0u) << error;
}

TEST_F(SimTest, MalformedScriptsAreRefusedWithTheirLine) {
  open("malformed");
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"run 1\nfly away\n", "t.scn:2: unknown step 'fly'"},
      {"run one\n", "t.scn:1: bad number 'one'"},
      {"click \"No Such Gauge\" SWITCH\n", "t.scn:1: unknown gauge 'No Such Gauge'"},
      {"click \"Test Panel\" NOPE\n", "t.scn:1: gauge 'Test Panel' has no click area 'NOPE'"},
      {"expect light \"Test Panel\" NOPE on\n", "t.scn:1: gauge 'Test Panel' has no element 'NOPE'"},
      {"\n\nset NoSuchToken 1\n", "t.scn:3: unknown token 'NoSuchToken'"},
      {"open 12345\n", "t.scn:1: unknown window '12345'"},
      {"expect event NoSuchEvent\n", "t.scn:1: unknown event 'NoSuchEvent'"},
      {"say \"unclosed\n", "t.scn:1: unclosed quote"},
      {"expect token OnGround ~ 1\n", "t.scn:1: unknown comparison '~'"},
      {"key hyperspace\n", "t.scn:1: unknown key 'hyperspace'"},
      {"wait 5 when token OnGround == 1\n", "t.scn:1: expected 'wait SECONDS until' and an expectation"},
      {"wait 5 until token NoSuch == 1\n", "t.scn:1: unknown token 'NoSuch'"},
      {"expect token OnGround == 1 plus 2\n", "t.scn:1: expected 'within TOLERANCE' after the value"},
      {"expect token OnGround == 1 within -2\n", "t.scn:1: the number -2 is outside"},
      {"drag \"Test Panel\" LEVER 1e20\n", "t.scn:1: the number 1e20 is outside"},
      {"send GearToggle 1e30\n", "t.scn:1: the number 1e30 is outside"},
      {"hold \"Test Panel\" COUNTER -1\n", "t.scn:1: the number -1 is outside"},
      {"click \"Test Panel\" @1e20,5\n", "t.scn:1: gauge 'Test Panel' has no click area '@1e20,5'"},
      {"teardown\nrun 1\n", "t.scn:2: only expectations or 'restart' may follow 'teardown'"},
      {"expect light \"Test Panel\" \"SWITCH LIGHT\" maybe\n", "t.scn:1: a light is expected on or off"},
  };
  // Each script must be refused at parse time, with an error that starts with file:line and the
  // case's text. The numeric cases show that a tolerance, a drag position, an event value and a
  // hold time beyond their ranges are refused, and that a coordinate like @1e20,5 is treated as an
  // unknown area name.
  for (const auto& c : cases) {
    Scenario sc;
    std::string error;
    EXPECT_FALSE(parse_scenario(c.script, "t.scn", sim, sc, error)) << c.script;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
  }
  // Parsing alone never advances the clock or starts the sim, even across all these refusals.
  EXPECT_EQ(sim.clock.frames, 0);  // nothing ran
  EXPECT_FALSE(sim.started);
}

TEST_F(SimTest, ScriptsOfGarbageAreRefusedNeverCrash) {
  open("garbage");
  const char* words[] = {
      "click",          "press",   "release", "hold",  "drag",     "hover",  "key",      "set",
      "send",           "run",     "frames",  "wait",  "until",    "pause",  "resume",   "slew",
      "open",           "close",   "toggle",  "say",   "teardown", "expect", "element",  "light",
      "text",           "tooltip", "window",  "sound", "token",    "event",  "no",       "file",
      "contains",       "on",      "off",     "shown", "hidden",   "played", "==",       "<=",
      "\"Test Panel\"", "SWITCH",  "COUNTER", "@5,5",  "@,",       "@1,",    "1",        "-1",
      "1e400",          "0x",      "nan",     "\"",    "\"\\",     "#",      "OnGround", "GearToggle",
      "main",           "10020",   "space",   ""};
  // A fixed seed makes the 3000 scripts the same on every run. Each step of next is a linear
  // congruential update that returns 15 bits from the upper half of the state.
  uint32_t seed = 12345;
  auto next = [&]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  // Each script has 0 to 6 tokens separated by spaces. About one in ten is a single random byte,
  // which can be a line end, a quote or a non-ASCII byte.
  for (int i = 0; i < 3000; ++i) {
    std::string script;
    const int n = static_cast<int>(next() % 7);
    for (int k = 0; k < n; ++k) {
      if (next() % 10 == 0) {
        script += static_cast<char>(next() % 256);
      } else {
        script += words[next() % (sizeof words / sizeof words[0])];
      }
      script += ' ';
    }
    Scenario sc;
    std::string error;
    // Some scripts parse; only the refusals are checked, and each must be one line starting with
    // the file name.
    if (!parse_scenario(script + "\n", "t.scn", sim, sc, error)) {
      // A random byte may be a line end: the line number is any.
      EXPECT_EQ(error.rfind("t.scn:", 0), 0u) << script << " -> " << error;
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
  }
  // No script ran, so no frame passed.
  EXPECT_EQ(sim.clock.frames, 0);
}

TEST_F(SimTest, PanelConfigurationsOfGarbageAreRefusedWithALine) {
  open("garbage-panel");
  const char* pieces[] = {"[Window00]",
                          "[",
                          "]",
                          "ident=",
                          "10000",
                          "-1",
                          "99999999999",
                          "name=",
                          "size=",
                          "1,2",
                          "0,0",
                          "visible=1",
                          "gauge00=",
                          "Fixture!Test Panel",
                          ", 1, 2, 3, 4",
                          ", 1, 2, 0, 4",
                          ",,,,",
                          "!",
                          "=",
                          "\n",
                          "\n",
                          "\n",
                          "; c",
                          "key=value"};
  // The same generator, seeded 99. It joins 0 to 11 pieces with no separators, so pieces run
  // together into odd keys, headers and gauge lines.
  uint32_t seed = 99;
  auto next = [&]() { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
  for (int i = 0; i < 2000; ++i) {
    std::string text;
    const int n = static_cast<int>(next() % 12);
    for (int k = 0; k < n; ++k) text += pieces[next() % (sizeof pieces / sizeof pieces[0])];
    Panel panel;
    std::string error;
    // The text is parsed against the loaded module's linkage, so gauge names such as Fixture!Test
    // Panel resolve against real gauges.
    if (!load_panel_config(text, *sim.module.linkage, panel, error)) {
      EXPECT_FALSE(error.empty()) << text;
    } else {
      // Any configuration that is accepted has no window whose ident is 0.
      for (const PanelWindow& w : panel.windows) EXPECT_NE(w.ident, 0u) << text;
    }
  }
}

// ---- Launch requests ---------------------------------------------------------------
TEST_F(SimTest, LaunchRequestsAreCarriedOutSafely) {
  open("launch");
  std::string error;
  // The marker file is removed first, so its absence at the end shows the EVIL launch did not
  // create it.
  fs::remove("/tmp/korvale-fixture-evil");
  ASSERT_TRUE(
      run_script("set FuelCenter 0\n"
                 "click \"Test Panel\" PRINT\n"
                 "click \"Test Panel\" RELOAD\n"
                 "click \"Test Panel\" EVIL\n"
                 "expect file \"SimObjects/Airplanes/QX Korvale/dept_plan.txt\" contains \"DEPARTURE PLAN\"\n",
                 error))
      << error;
  // One launch is recorded per click, in click order. PRINT writes its file but does not open it,
  // RELOAD reloads from a flight file, and EVIL is refused.
  ASSERT_EQ(sim.launches.size(), 3u);
  EXPECT_NE(sim.launches[0].outcome.find("not opened"), std::string::npos) << sim.launches[0].outcome;
  EXPECT_NE(sim.launches[1].outcome.find("reload from"), std::string::npos);
  EXPECT_NE(sim.launches[2].outcome.find("refused"), std::string::npos);
  EXPECT_FALSE(fs::exists("/tmp/korvale-fixture-evil"));
  // After the reload the center tank holds half of CenterTankGallons and the left main is full, as
  // the fixture's flight file gives them.
  EXPECT_NEAR(sim_token(sim, Token::FuelCenter), CenterTankGallons * 0.5, 1e-6);
  EXPECT_NEAR(sim_token(sim, Token::FuelLeftMain), MainTankGallons, 1e-6);
  // The timeline's reload line names the flight file and mentions fuel.
  EXPECT_TRUE(timeline_has(sim.timeline, "reload", "RA80Deruve.FLT", "fuel"));
}

TEST(SimLaunch, PathsStayInsideTheFolders) {
  SimFolder f{"/sim", "/sim/Documents"};
  EXPECT_EQ(resolve_sim_path(f, ".\\Gauges\\Korvale.ini"), "/sim/Gauges/Korvale.ini");
  // An empty result means refused, whether the path climbs out with .. or is absolute.
  EXPECT_EQ(resolve_sim_path(f, "..\\..\\etc\\passwd"), "");
  EXPECT_EQ(resolve_sim_path(f, "/etc/passwd"), "");
  // A notepad launch is refused when its argument climbs out of the folders or carries a shell
  // separator. cmd.exe is refused outright.
  EXPECT_EQ(classify_launch(f, "notepad.exe", "..\\..\\x.txt").kind, LaunchKind::Refused);
  EXPECT_EQ(classify_launch(f, "notepad.exe", "dept_plan.txt; rm -rf /").kind, LaunchKind::Refused);
  EXPECT_EQ(classify_launch(f, "cmd.exe", "/c del").kind, LaunchKind::Refused);
  // The simulator executable with a flight file means a flight reload. Without an argument it is
  // refused.
  EXPECT_EQ(classify_launch(f, ".\\fsx.exe", ".\\RA80Deruve.FLT").kind, LaunchKind::ReloadFlight);
  EXPECT_EQ(classify_launch(f, ".\\fsx.exe", "").kind, LaunchKind::Refused);
}

// ---- Bad input -------------------------------------------------------------------
TEST(SimBadInput, OneClearLineNeverACrash) {
  struct Case {
    const char* what;
    SimConfig config;
    const char* error;
  };
  // The folder holds a text file dressed as a module and a panel whose third line names a gauge
  // the module lacks.
  const std::string folder = temp_folder("bad");
  fs::create_directories(folder);
  const std::string text_file = folder + "/not-a-module.gau";
  std::ofstream(text_file) << "this is not a shared library\n";
  const std::string bad_panel = folder + "/bad-panel.cfg";
  std::ofstream(bad_panel) << "[Window00]\nident=10000\ngauge00=Fixture!No Such Gauge, 0, 0, 1, 1\n";

  std::vector<Case> cases;
  SimConfig base = fixture_config("bad/sim");
  Case missing{"missing module", base, "does not exist"};
  missing.config.module_path = folder + "/missing.gau";
  cases.push_back(missing);
  Case unloadable{"unloadable module", base, "cannot load the gauge module"};
  unloadable.config.module_path = text_file;
  cases.push_back(unloadable);
  Case panel{"unknown gauge in the panel", base, "line 3: the module has no gauge named 'No Such Gauge'"};
  panel.config.panel_path = bad_panel;
  cases.push_back(panel);
  Case unwritable{"unwritable folder", base, "cannot create the simulator folder"};
  // A folder cannot be created beneath a regular file, so the simulator folder cannot be made
  // there.
  unwritable.config.folder = text_file + "/sim";
  cases.push_back(unwritable);
  // Each case uses a fresh Sim. The error must contain the case's text and be a single line, and
  // sim_close must be callable after a failed open.
  for (const Case& c : cases) {
    Sim sim;
    std::string error;
    EXPECT_FALSE(sim_open(sim, c.config, error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what;
    sim_close(sim);
  }
}

// ---- Folder and services ---------------------------------------------------------------
TEST_F(SimTest, FolderLaidOutLikeTheSimulatorsAndGivenToTheModule) {
  open("folder");
  const fs::path root = sim.folder.root;
  for (const char* d :
       {"Gauges", "Sound/Korvale", "SimObjects/Airplanes/QX Korvale/Language", "Documents/Flight Simulator X Files"}) {
    EXPECT_TRUE(fs::is_directory(root / d)) << d;
  }
  EXPECT_TRUE(fs::exists(root / "SimObjects/Airplanes/QX Korvale/Aircraft.cfg"));
  sim_start(sim);
  const PanelServices* s = sim.module.imports->panels.services;
  ASSERT_NE(s, nullptr);
  // The services hand the module the same root, with Documents directly beneath it.
  EXPECT_EQ(std::string(s->simulator_folder()), sim.folder.root);
  EXPECT_EQ(std::string(s->documents_folder()), (root / "Documents").string());
  // Every service is filled in.
  EXPECT_TRUE(s->lookup_var && s->trigger_key_event && s->is_panel_window_visible_ident && s->execute_calculator_code &&
              s->keyboard_open && s->keyboard_read && s->keyboard_close && s->find_window && s->launch &&
              s->report_sound && s->audio_recording_path);
  const char* title = nullptr;
  // The call returns 1, and the string result comes back through the last out parameter.
  EXPECT_EQ(s->execute_calculator_code("(A:TITLE,string)", nullptr, nullptr, &title), 1);
  EXPECT_STREQ(title, "QX Korvale MD-81");
}

// ---- The shipped panel configuration places every gauge of the real module ---------------
TEST(SimPanel, ShippedPanelPlacesEveryGauge) {
  Sim sim;
  SimConfig c;
  // A default configuration with a temporary folder of its own. The gauges come from whatever
  // module that configuration loads.
  c.folder = temp_folder("real");
  c.private_copy = true;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  std::set<std::string> placed;
  for (const PanelWindow& w : sim.panel.windows) {
    // insert returns false for a name already seen, which flags a gauge placed twice.
    for (const PlacedGauge& g : w.gauges) EXPECT_TRUE(placed.insert(g.name).second) << g.name << " placed twice";
  }
  // A count equal to GaugeCount, with no duplicates, means every gauge of the module is placed.
  EXPECT_EQ(placed.size(), static_cast<size_t>(GaugeCount));
  for (uint32_t ident : {10000u, 10010u, 10020u, 10070u, 10090u, 10100u, 10190u, 10250u, 10260u, 10310u}) {
    EXPECT_NE(find_panel_window(sim.panel, ident), nullptr) << ident;
  }
  PanelWindow* main = nullptr;
  // The third argument reports the window that holds the gauge: System_Simulator must sit in main
  // window 10000.
  ASSERT_NE(find_placed_gauge(sim.panel, "System_Simulator", &main), nullptr);
  EXPECT_EQ(main->ident, 10000u);
  sim_start(sim);
  sim_run_seconds(sim, 5);
  // Every window of the panel opens, draws and closes with the real module.
  std::vector<uint32_t> idents;
  for (const PanelWindow& w : sim.panel.windows) idents.push_back(w.ident);
  for (uint32_t ident : idents) {
    sim_send_event(sim, Event::PanelWindowOpen, ident);
    EXPECT_TRUE(sim_window_shown(sim, ident)) << ident;
    sim_run_seconds(sim, 1);
    // The main window is left open, because it holds System_Simulator.
    if (ident != 10000) sim_send_event(sim, Event::PanelWindowClose, ident);
  }
  // A gauge counts as loaded once its window has opened, so every gauge of every window must be
  // loaded by now.
  for (const PanelWindow& w : sim.panel.windows) {
    for (const PlacedGauge& g : w.gauges) EXPECT_TRUE(g.loaded) << g.name;
  }
  sim_stop(sim);
  EXPECT_TRUE(sim.stopped);
  sim_close(sim);
}

// ---- The aircraft model -------------------------------------------------------------------
class AircraftTest : public ::testing::Test {
 protected:
  Aircraft a;
  void SetUp() override { aircraft_init(a); }
  // Each second is 18 steps of 1/18 s. The step count is truncated, so run(2.5) takes 45 steps.
  void run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 18); ++i) aircraft_step(a, 1.0 / 18.0);
  }
  // Shorthand that reads one token of the aircraft.
  double t(int32_t id) { return aircraft_token(a, id); }
};

TEST_F(AircraftTest, EngineStartSpoolsLightsAndBurns) {
  EXPECT_EQ(t(Token::Engine1Combustion), 0);
  aircraft_event(a, Event::Starter1Toggle, 0);
  run(5);
  // N2 is in units of 16384 for 100 %. Five seconds of starter alone pass 5 %, but without fuel
  // there is no combustion.
  EXPECT_GT(t(Token::Engine1N2), 0.05 * 16384);
  EXPECT_EQ(t(Token::Engine1Combustion), 0);  // no fuel yet
  aircraft_event(a, Event::FuelLever1Open, 0);
  run(60);
  EXPECT_EQ(t(Token::Engine1Combustion), 1);
  EXPECT_EQ(t(Token::Engine1Starter), 0);  // cut out on its own
  // Converted to percent, idle N2 sits near 58. EGT scaled by 860/16384 must exceed 300.
  EXPECT_NEAR(t(Token::Engine1N2) * 100 / 16384, 58, 2);
  EXPECT_NEAR(t(Token::Engine1N1), 22, 2);
  EXPECT_GT(t(Token::Engine1Egt) * 860 / 16384, 300);
  EXPECT_GT(t(Token::Engine1FuelFlow), 800);
  EXPECT_GT(t(Token::Engine1OilPressure), 4000);
  // Only engine 1 was started, so engine 2 stays dead.
  EXPECT_EQ(t(Token::Engine2Combustion), 0);
  const double fuel = t(Token::TotalFuelWeight);
  run(60);
  EXPECT_LT(t(Token::TotalFuelWeight), fuel);
  // A minute at idle burns about 850/60, close to 14.2.
  EXPECT_NEAR(fuel - t(Token::TotalFuelWeight), 850.0 / 60.0, 1.0);  // idle flow for a minute
  aircraft_event(a, Event::FuelLever1Cutoff, 0);
  run(60);
  EXPECT_EQ(t(Token::Engine1Combustion), 0);
  // A minute after fuel cutoff, combustion has stopped and N2 has run down below 5 %.
  EXPECT_LT(t(Token::Engine1N2), 0.05 * 16384);
}

TEST_F(AircraftTest, GearFlapsAndBrakesTravel) {
  aircraft_event(a, Event::GearToggle, 0);  // refused on the ground: stays down
  // 16383 is the handle fully down.
  EXPECT_EQ(t(Token::GearHandle), 16383);
  aircraft_event(a, Event::FlapsIncrease, 0);
  aircraft_event(a, Event::FlapsIncrease, 0);
  EXPECT_EQ(t(Token::FlapsHandle), 6553.6);  // detents UP, 0, 11, 15, 28, 40: two steps give 11
  run(2);
  EXPECT_GT(t(Token::FlapsLeft), 0);
  // The flaps travel over time: partway after 2 s, and at the handle's position after 22 s.
  EXPECT_LT(t(Token::FlapsLeft), 6553.6);
  run(20);
  EXPECT_EQ(t(Token::FlapsLeft), 6553.6);
  aircraft_event(a, Event::FlapsDecrease, 0);
  // One decrease moves the handle back one detent of 3276.8.
  EXPECT_EQ(t(Token::FlapsHandle), 3276.8);
  aircraft_event(a, Event::ParkingBrakes, 0);
  // The parking brake starts set, and the toggle clears it.
  EXPECT_EQ(t(Token::ParkingBrake), 0);
  // Airborne the gear retracts over several seconds.
  aircraft_set_token(a, Token::IndicatedAltitude, 5000);
  aircraft_set_token(a, Token::OnGround, 0);
  aircraft_set_token(a, Token::IndicatedAirspeed, 200);
  aircraft_event(a, Event::GearToggle, 0);
  EXPECT_EQ(t(Token::GearHandle), 0);
  run(3);
  EXPECT_GT(t(Token::GearNose), 0);
  run(10);
  // Retraction takes longer than 3 s but is finished within 13.
  EXPECT_EQ(t(Token::GearNose), 0);
  EXPECT_EQ(t(Token::GearLeft), 0);
}

TEST_F(AircraftTest, AutopilotHoldsAltitudeHeadingAndSpeed) {
  // Both engines are started and given 60 s to reach idle before the aircraft is put in the air.
  for (uint32_t e : {Event::Starter1Toggle, Event::Starter2Toggle, Event::FuelLever1Open, Event::FuelLever2Open}) {
    aircraft_event(a, e, 0);
  }
  run(60);
  aircraft_set_token(a, Token::OnGround, 0);
  aircraft_set_token(a, Token::IndicatedAltitude, 8000);
  aircraft_set_token(a, Token::IndicatedAirspeed, 250);
  aircraft_event(a, Event::GearToggle, 0);
  aircraft_event(a, Event::AltitudeRefSet, 10000);
  aircraft_event(a, Event::HeadingBugSet, 90);
  aircraft_event(a, Event::AirspeedRefSet, 280);
  aircraft_event(a, Event::AutopilotToggle, 0);
  aircraft_event(a, Event::AltitudeHoldOn, 0);
  aircraft_event(a, Event::HeadingHoldOn, 0);
  aircraft_event(a, Event::AutothrottleArmToggle, 0);
  aircraft_event(a, Event::AirspeedHoldOn, 0);
  // The starting position is kept, to check the track after ten minutes.
  const double lat = a.lat_deg, lon = a.lon_deg;
  run(600);
  EXPECT_NEAR(t(Token::IndicatedAltitude), 10000, 50);
  EXPECT_NEAR(t(Token::MagneticHeading), 90, 1);  // the bug is a magnetic heading
  EXPECT_NEAR(t(Token::IndicatedAirspeed), 280, 10);
  EXPECT_NEAR(t(Token::VerticalSpeed) * 0.76923, 0, 100);
  EXPECT_EQ(t(Token::OnGround), 0);
  EXPECT_GT(a.lon_deg, lon + 0.5);  // flew east
  EXPECT_NEAR(a.lat_deg, lat, 0.2);
  // LongitudeTurns uses 2^48 units for 360°, and LatitudeMeridian uses 40007000 for 360°. Both
  // must match the aircraft's own position in degrees.
  EXPECT_NEAR(t(Token::LongitudeTurns) * 360.0 / 281474976710656.0, a.lon_deg, 1e-9);
  EXPECT_NEAR(t(Token::LatitudeMeridian) * 360.0 / 40007000.0, a.lat_deg, 1e-9);
  EXPECT_GT(t(Token::Mach), 0.4 * 20480);
  EXPECT_LT(t(Token::AmbientTemperature) * 256, 0);  // colder aloft
}

TEST_F(AircraftTest, TakeoffAndLanding) {
  for (uint32_t e : {Event::Starter1Toggle, Event::Starter2Toggle, Event::FuelLever1Open, Event::FuelLever2Open}) {
    aircraft_event(a, e, 0);
  }
  run(60);
  // The parking brake is set at init, so this toggle releases it before full throttle.
  aircraft_event(a, Event::ParkingBrakes, 0);
  aircraft_event(a, Event::Throttle1Set, 16383);
  aircraft_event(a, Event::Throttle2Set, 16383);
  run(90);
  EXPECT_EQ(t(Token::OnGround), 0);
  EXPECT_GT(t(Token::RadioHeight), 100);
  aircraft_event(a, Event::Throttle1Set, 0);
  aircraft_event(a, Event::Throttle2Set, 0);
  // The vertical speed is preset to match the reference, so the descent starts at once.
  aircraft_set_token(a, Token::VerticalSpeed, -1500 / 0.76923);
  aircraft_event(a, Event::AutopilotToggle, 0);
  // Event values are unsigned, so -1500 is passed as its two's-complement value.
  aircraft_event(a, Event::VerticalSpeedRefSet, static_cast<uint32_t>(-1500));
  run(600);
  // Ten minutes at the set descent bring the aircraft back onto the ground with zero radio height.
  EXPECT_EQ(t(Token::OnGround), 1);
  EXPECT_EQ(t(Token::RadioHeight), 0);
}

TEST_F(AircraftTest, SwitchEventsMoveTheirQuantity) {
  const struct {
    uint32_t event;
    uint32_t value;
    int32_t token;
    double after_once;
    double after_twice;
  } cases[] = {
      {Event::LandingLightsToggle, 0, Token::LandingLights, 1, 0},
      {Event::TaxiLightsToggle, 0, Token::TaxiLights, 1, 0},
      {Event::BeaconLightsToggle, 0, Token::BeaconLights, 1, 0},
      {Event::NavLightsToggle, 0, Token::NavLights, 1, 0},
      {Event::WingLightsToggle, 0, Token::WingLights, 1, 0},
      {Event::LogoLightsToggle, 0, Token::LogoLights, 1, 0},
      {Event::PanelLightsToggle, 0, Token::PanelLights, 1, 0},
      {Event::StrobesOn, 0, Token::StrobeLights, 1, 1},
      {Event::PitotHeatOn, 0, Token::PitotHeat, 1, 1},
      {Event::ExitToggle, 0, Token::ExitOpen, 1, 0},
      {Event::ParkingBrakes, 0, Token::ParkingBrake, 0, 1},
      {Event::AutobrakeUp, 0, Token::AutobrakeSetting, 1, 2},
      {Event::AutopilotToggle, 0, Token::AutopilotMaster, 1, 0},
      {Event::FlightDirectorToggle, 0, Token::FlightDirector, 1, 0},
      {Event::AutothrottleArmToggle, 0, Token::AutothrottleArmed, 1, 0},
      {Event::YawDamperOn, 0, Token::YawDamper, 1, 1},
      {Event::SpoilersArmOn, 0, Token::SpoilersArmed, 1, 1},
      {Event::HeadingBugSet, 370, Token::AutopilotHeadingRef, 10, 10},
      {Event::AltitudeRefSet, 31000, Token::AutopilotAltitudeRef, 31000, 31000},
      {Event::VerticalSpeedRefSet, static_cast<uint32_t>(-800), Token::AutopilotVerticalSpeedRef, -800, -800},
      {Event::AirspeedRefUp, 0, Token::AutopilotAirspeedRef, 251, 252},
      {Event::MachRefSet, 78, Token::AutopilotMachRef, 0.78, 0.78},
      {Event::ElevatorTrimUp, 0, Token::StabilizerAngle, 0.051, 0.052},
      {Event::Throttle1Set, static_cast<uint32_t>(-2000), Token::Engine1Throttle, -2000, -2000},
      {Event::Throttle2Set, 99999, Token::Engine2Throttle, 16383, 16383},
      {Event::PushbackSet, 1, Token::PushbackActive, 1, 1},
      {Event::ToggleMasterBattery, 0, Token::MasterBattery, 1, 0},
      {Event::ToggleMasterAlternator, 0, Token::MasterAlternator, 1, 0},
      {Event::ToggleAvionicsMaster, 0, Token::AvionicsMaster, 1, 0},
  };
  // Each case starts from a fresh init. The event must be accepted, then the quantity is read
  // after one and after two applications. Toggles return to 0 while On events stay at 1. The
  // parking brake starts set. 370 reads as heading 10, and 78 reads as Mach 0.78. Throttle 99999
  // is clamped to 16383, while -2000 is kept. AirspeedRefUp and ElevatorTrimUp step from their
  // initial values.
  for (const auto& c : cases) {
    aircraft_init(a);
    EXPECT_TRUE(aircraft_event(a, c.event, c.value)) << std::hex << c.event;
    EXPECT_NEAR(t(c.token), c.after_once, 1e-9) << std::hex << c.event;
    aircraft_event(a, c.event, c.value);
    EXPECT_NEAR(t(c.token), c.after_twice, 1e-9) << std::hex << c.event;
  }
  // An event the aircraft does not handle returns false.
  EXPECT_FALSE(aircraft_event(a, 0x10999, 0));
}

TEST_F(AircraftTest, PushbackMovesBackOnlyWithTheBrakesOff) {
  const double lat = a.lat_deg;
  aircraft_event(a, Event::PushbackSet, 1);
  run(30);
  // The parking brake is set at init, so pushback alone does not move the aircraft.
  EXPECT_EQ(a.lat_deg, lat);  // parking brake set
  aircraft_event(a, Event::ParkingBrakes, 0);
  run(60);
  // Heading 280: backwards is towards the east-south-east, 3 kt for a minute.
  EXPECT_GT(a.lon_deg, 8.5492);
  // Ground speed times 1.943844 converts metres per second to knots: 3 kt.
  EXPECT_NEAR(t(Token::GroundSpeed) * 1.943844, 3.0, 1e-6);
  aircraft_event(a, Event::PushbackSet, 0);
  run(1);
  // Within a second after pushback ends, the ground speed is back to zero.
  EXPECT_EQ(t(Token::GroundSpeed), 0.0);
}

TEST(AircraftNames, TokensAndEventsByNameOrNumber) {
  EXPECT_EQ(token_by_name("OnGround"), Token::OnGround);
  // Token names are matched without regard to case, and a number within range names a token
  // directly. 99999 is not a token.
  EXPECT_EQ(token_by_name("onground"), Token::OnGround);
  EXPECT_EQ(token_by_name("61"), 61);
  EXPECT_EQ(token_by_name("Nope"), -1);
  EXPECT_EQ(token_by_name("99999"), -1);
  EXPECT_EQ(event_by_name("GearToggle"), Event::GearToggle);
  // Events can be named in hex, and an unknown name gives 0.
  EXPECT_EQ(event_by_name("0x10022"), Event::GearToggle);
  EXPECT_EQ(event_by_name("Nope"), 0u);
  EXPECT_STREQ(event_name(Event::PanelWindowOpen), "PanelWindowOpen");
}

TEST(AircraftReload, FlightFileBasics) {
  Aircraft a;
  aircraft_init(a);
  const std::string flight =
      "[SimVars.0]\nLatitude=N51° 28' 39.00\"\nLongitude=W0° 27' 41.00\"\nAltitude=+000083.00\nHeading=270\n"
      "[Fuel.0]\nCenter=0.000000\nLeftMain=50.000000\nRightMain=50.000000\n";
  // The result describes what the reload took from the flight file, such as fuel and position.
  const std::string taken = aircraft_reload_from_flight(a, flight);
  EXPECT_NE(taken.find("fuel"), std::string::npos);
  EXPECT_NE(taken.find("position"), std::string::npos);
  // N51° 28' 39" is 51 + 28/60 + 39/3600 = 51.4775. W0° 27' 41" is -(27/60 + 41/3600), about
  // -0.4614.
  EXPECT_NEAR(a.lat_deg, 51.4775, 1e-3);
  EXPECT_NEAR(a.lon_deg, -0.4614, 1e-3);
  // LeftMain=50 gives half of MainTankGallons.
  EXPECT_NEAR(aircraft_token(a, Token::FuelLeftMain), MainTankGallons / 2, 1e-6);
  // Text with no usable section gives a result that starts with "error:".
  EXPECT_EQ(aircraft_reload_from_flight(a, "garbage").rfind("error:", 0), 0u);
}

// The payload stations of the flight file make the gross weight; a list
// with anything but weights leaves the payload as it was.
TEST(AircraftReload, PayloadMakesTheGrossWeight) {
  Aircraft a;
  aircraft_init(a);
  const double fuel = aircraft_token(a, Token::TotalFuelWeight);
  // The payload starts at 40000, so the gross weight is the empty weight plus 40000 plus fuel.
  EXPECT_NEAR(aircraft_token(a, Token::GrossWeight), EmptyWeightPounds + 40000.0 + fuel, 1e-6);
  struct Case {
    const char* list;
    bool taken;
    double payload;
  };
  // The cases run in order on the same aircraft, so a refused list keeps the payload the previous
  // case left. The first list sums to 1000.5 + 2000 + 3000 + 4000 + 3 × 500 = 11500.5. A
  // non-number, a negative value, or 80000 beyond the limit each keep 11500.5. All zeros are
  // taken, giving 0, and the empty list then keeps 0.
  const Case cases[] = {
      {"1000.5, 2000, 3000, 4000, 500, 500, 500", true, 11500.5},
      {"1000, abc, 3000", false, 11500.5},
      {"1000, -5", false, 11500.5},
      {"40000, 40000", false, 11500.5},  // beyond the structural payload
      {"0, 0, 0, 0, 0, 0, 0", true, 0.0},
      {"", false, 0.0},
  };
  for (const Case& c : cases) {
    const std::string taken = aircraft_reload_from_flight(a, std::string("[Payload.0]\nPayloadList=") + c.list + "\n");
    EXPECT_EQ(taken.find("payload") != std::string::npos, c.taken) << c.list << ": " << taken;
    EXPECT_NEAR(aircraft_token(a, Token::GrossWeight), EmptyWeightPounds + c.payload + fuel, 1e-6) << c.list;
  }
}
}  // namespace

namespace {
TEST(SimTimeline, JsonLinesAndReadableLines) {
  Timeline tl;
  char* text_buf = nullptr;
  size_t text_len = 0;
  char* json_buf = nullptr;
  size_t json_len = 0;
  // Memory streams capture both outputs. Closing them flushes and sets each buffer and length, and
  // the buffers must then be freed.
  tl.text = open_memstream(&text_buf, &text_len);
  tl.json = open_memstream(&json_buf, &json_len);
  timeline_add(tl, 3723.45, "text", "ONS / line 1", "\"TEMP 15\xBA \\ \"quoted\"\n\"");
  std::fclose(tl.text);
  std::fclose(tl.json);
  const std::string text(text_buf, text_len), json(json_buf, json_len);
  free(text_buf);
  free(json_buf);
  // 3723.45 s is 1 h 2 min 3.45 s, shown to a tenth as 1:02:03.5.
  EXPECT_NE(text.find("1:02:03.5"), std::string::npos) << text;
  EXPECT_NE(text.find("TEMP 15\xC2\xBA"), std::string::npos) << text;  // the display's degree mark
  EXPECT_EQ(json,
            "{\"t\":3723.45,\"kind\":\"text\",\"subject\":\"ONS / line 1\",\"detail\":\"\\\"TEMP 15\\u00ba \\\\ "
            "\\\"quoted\\\"\\n\\\"\"}\n");
  ASSERT_EQ(tl.entries.size(), 1u);
}

// Whatever bytes a display line holds, its JSON line is one valid line that
// reads back as the same characters (display bytes as Latin-1).
TEST(SimTimeline, EveryByteMakesValidJson) {
  // Every byte value from 1 to 255 goes into one detail string; byte 0 is left out.
  std::string all;
  for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
  const std::string line = timeline_json(TimelineEntry{1.0, "text", "S", all});
  // Control bytes such as a line end must be escaped, keeping the entry on one line.
  EXPECT_EQ(line.find('\n'), std::string::npos);
  const nlohmann::json j = nlohmann::json::parse(line);
  const std::string detail = j.at("detail").get<std::string>();
  std::string expected;
  // The expected text is the Latin-1 bytes as UTF-8. Bytes below 0x80 stay as they are, and the
  // others take two bytes; for example, 0xBA becomes 0xC2 0xBA.
  for (unsigned char c : all) {
    if (c < 0x80) {
      expected += static_cast<char>(c);
    } else {
      expected += static_cast<char>(0xC0 | (c >> 6));
      expected += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  EXPECT_EQ(detail, expected);
  EXPECT_EQ(j.at("t").get<double>(), 1.0);
}
}  // namespace
