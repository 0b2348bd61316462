// The scenario language on the fixture module: the verb table and its
// documentation, the steps that write files, pin quantities and set the
// clock, the expectations held over a span, counted events, element codes,
// launches, and the refusals of bad scripts.
#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "fixture_sim.h"
#include "host.h"
#include "host/ids.h"
#include "recording.h"
#include "scenario.h"

namespace fs = std::filesystem;

namespace {
// Reads the whole file as bytes; a missing or unreadable file gives the empty string, since the
// stream then yields nothing.
std::string read_all(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Creates any missing parent folders first, then replaces any existing file with exactly these
// bytes; binary mode keeps line ends as given.
void write_all(const fs::path& p, const std::string& bytes) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

// Each test starts with a simulator of its own, and run() replaces it with a fresh one once it has
// started, so several scripts in one test never see one another's state.
class ScriptTest : public ::testing::Test {
 protected:
  Sim sim;
  // Counts the openings within one test, so each opening gets a configuration name of its own:
  // script-<test>-1, then -2 after the first reopen.
  int opened = 0;
  void SetUp() override { open(); }
  void TearDown() override { sim_close(sim); }
  static std::string test_name() { return ::testing::UnitTest::GetInstance()->current_test_info()->name(); }
  void open() {
    std::string error;
    ASSERT_TRUE(sim_open(sim, fixture_config("script-" + test_name() + "-" + std::to_string(++opened)), error))
        << error;
  }

  // Parses and runs in a fresh simulator (and module) of its own; the parse
  // error or the failure in `error`.
  bool run(const std::string& text, std::string& error, const std::string& file = "t.scn") {
    // A simulator that has started is closed and reset to a default Sim before it is reopened; one
    // that has only parsed scripts is reused as it is.
    if (sim.started) {
      sim_close(sim);
      sim = Sim{};
      open();
    }
    Scenario sc;
    // A parse failure returns before anything runs, so refused scripts leave the clock and the
    // folder untouched.
    if (!parse_scenario(text, file, sim, sc, error)) return false;
    return run_scenario(sim, sc, error);
  }
  // The parse error of a script ("" when it is accepted).
  std::string refusal(const std::string& text, const std::string& file = "t.scn") {
    Scenario sc;
    std::string error;
    // Parses only, on the current simulator, without running it or reopening it.
    return parse_scenario(text, file, sim, sc, error) ? std::string() : error;
  }
  // The simulator's folder; files meant to be out of reach are placed in its parent, beside it.
  fs::path root() const { return sim.folder.root; }
};

// ---- The verb table and what documents it -------------------------------------------
// The step names of the help, one per line: the leading words in lower case.
std::vector<std::string> step_names() {
  std::vector<std::string> names;
  std::istringstream in(scenario_steps_help());
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word, name;
    while (words >> word && std::regex_match(word, std::regex("[a-z]+"))) name += (name.empty() ? "" : " ") + word;
    names.push_back(name);
  }
  return names;
}

TEST(ScriptVerbs, EveryStepOfTheTableIsInTheHeaderAndTheReadme) {
  const std::vector<std::string> names = step_names();
  // Requiring at least 40 names makes the test fail if the help yields few of them, instead of
  // passing with little to check.
  ASSERT_GE(names.size(), 40u);
  const std::string header = read_all(KORVALE_SOURCE_DIR "/sim/scenario.h");
  const std::string readme = read_all(KORVALE_SOURCE_DIR "/sim/README.md");
  for (const std::string& name : names) {
    // The name must be bounded by non-letters or the text's ends, so "run" is not found inside
    // "runway"; names hold only lower-case letters and spaces, so they go into the pattern without
    // escaping.
    const std::regex word("(^|[^a-z])" + name + "([^a-z]|$)");
    EXPECT_TRUE(std::regex_search(header, word)) << "'" << name << "' is not listed in sim/scenario.h";
    EXPECT_TRUE(std::regex_search(readme, word)) << "'" << name << "' is not described in sim/README.md";
  }
}

// ---- Refusals -------------------------------------------------------------------------
TEST_F(ScriptTest, BadStepsAreRefusedWithTheirLine) {
  // Each script has one mistake, and its error must start with the file name, the script line of
  // the mistake and the reason.
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"write /etc/passwd \"x\"\n", "t.scn:1: the path /etc/passwd is absolute"},
      {"write C:\\x.txt \"x\"\n", "t.scn:1: the path C:\\x.txt is absolute"},
      {"run 1\nwrite ../outside.txt \"x\"\n", "t.scn:2: the path ../outside.txt climbs out with '..'"},
      {"write \"..\\outside.txt\" \"x\"\n", "t.scn:1: the path ..\\outside.txt climbs out"},
      {"remove Gauges/../../x\n", "t.scn:1: the path Gauges/../../x climbs out"},
      {"remove .\n", "t.scn:1: the path '.' names no file"},
      {"write \"Gauges\\New\\notes.txt\" \"x\"\n", "t.scn:1: the path Gauges\\New\\x0Aotes.txt holds a control"},
      {"expect file /etc/passwd contains \"root\"\n", "t.scn:1: the path /etc/passwd is absolute"},
      {"copy no-such-file.txt Gauges/x.txt\n", "t.scn:1: no file 'no-such-file.txt' beside the script"},
      {"copy ../x.txt Gauges/x.txt\n", "t.scn:1: the file to copy lies beside the script"},
      {"write Gauges/x.bin hex \"4G\"\n", "t.scn:1: '4G' is not bytes in hexadecimal"},
      {"write Gauges/x.bin hex \"123\"\n", "t.scn:1: '123' is not bytes in hexadecimal"},
      {"write Gauges/x.bin text \"abc\"\n", "t.scn:1: expected 'write PATH \"TEXT\"' or"},
      {"write Gauges/x.bin\n", "t.scn:1: 'write' takes 2 to 3 words"},
      {"clock 2026-02-31T10:00\n", "t.scn:1: the date 2026-02-31 does not exist"},
      {"clock 2025-02-29T10:00\n", "t.scn:1: the date 2025-02-29 does not exist"},
      {"clock 2026-06-15T25:00\n", "t.scn:1: the time of day 25:00 does not exist"},
      {"clock tomorrow\n", "t.scn:1: expected a UTC date and time as YYYY-MM-DDTHH:MM"},
      {"clock\n", "t.scn:1: 'clock' takes 1 word: clock YYYY-MM-DDTHH:MM"},
      {"pin NoSuchToken 1\n", "t.scn:1: unknown token 'NoSuchToken'"},
      {"pin OnGround\n", "t.scn:1: 'pin' takes 2 words"},
      {"pin OnGround nan\n", "t.scn:1: bad number 'nan'"},
      {"unpin NoSuchToken\n", "t.scn:1: unknown token 'NoSuchToken'"},
      {"expect event NoSuchEvent count 1\n", "t.scn:1: unknown event 'NoSuchEvent'"},
      {"expect event GearToggle count -1\n", "t.scn:1: the number -1 is outside"},
      {"expect event GearToggle count 1.5\n", "t.scn:1: a count is a whole number"},
      {"expect event GearToggle 0 1 2\n", "t.scn:1: expected 'expect event EVENT [VALUE] [count N]'"},
      {"expect element \"Test Panel\" \"SWITCH LIGHT\" code == 41\n", "t.scn:1: element 'SWITCH LIGHT' of gauge"},
      {"expect element \"Test Panel\" SWITCH code ~ 41\n", "t.scn:1: unknown comparison '~'"},
      {"expect element \"Test Panel\" SWITCH visible\n", "t.scn:1: expected 'hidden', 'shown'"},
      {"expect launch\n", "t.scn:1: 'expect launch' takes 1 word"},
      {"expect no launch now\n", "t.scn:1: 'expect no launch' takes no more words"},
      {"expect no parking\n", "t.scn:1: unknown expectation 'no parking'"},
      {"expect token OnGround == 1 for 0\n", "t.scn:1: an expectation is held for more than 0"},
      {"teardown\nexpect token OnGround == 1 for 2\n", "t.scn:2: an expectation held 'for' a span needs"},
      {"teardown\npin OnGround 1\n", "t.scn:2: only expectations or 'restart' may follow 'teardown'"},
  };
  for (const auto& c : cases) {
    const std::string error = refusal(c.script);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
    // A refusal stays on one line even when the script holds a control character; the quoted path
    // with "\n" shows it escaped as \x0A instead.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // refusal() only parses, so none of the write or remove steps took effect.
  EXPECT_EQ(sim.clock.frames, 0);  // nothing ran
  // The write that climbs out with '..' would have landed here, beside the simulator folder.
  EXPECT_FALSE(fs::exists(root().parent_path() / "outside.txt"));
}

TEST_F(ScriptTest, ARefusalQuotesTheLineEscapedAndCutShort) {
  // A 300-character tail takes the quoted line past the length a message allows, so the quote must
  // end cut short with ... and a closing quote, and the whole error stays under 300 characters.
  const std::string long_tail(300, 'x');
  const std::string error = refusal("run 1\nsay \"fine\"\nfly \x01\x7F" + long_tail + "\n");
  // Unprintable bytes in the quoted line are shown as \x escapes, and the unknown verb is named
  // before the quote.
  EXPECT_EQ(error.rfind("t.scn:3: unknown step 'fly': \"fly \\x01\\x7Fxxx", 0), 0u) << error;
  EXPECT_EQ(error.substr(error.size() - 4), "...\"") << error;
  EXPECT_LT(error.size(), 300u);
  // A name with an escaped line end is shown escaped, on one line.
  EXPECT_EQ(refusal("click \"a\\nb\" SWITCH\n").rfind("t.scn:1: unknown gauge 'a\\x0Ab'", 0), 0u);
}

TEST_F(ScriptTest, PathsThroughALinkLeadingOutAreRefused) {
  // A folder beside the simulator's, named after the test, holds one file; links to it and to that
  // file are made from inside Gauges.
  const fs::path outside = root().parent_path() / (test_name() + "-outside");
  fs::create_directories(outside);
  write_all(outside / "secret.ini", "[SECRET]\n");
  fs::create_directory_symlink(outside, root() / "Gauges" / "out");
  fs::create_symlink(outside / "secret.ini", root() / "Gauges" / "link.ini");
  fs::create_directory_symlink(root() / "Documents", root() / "Gauges" / "docs");  // a link that stays inside
  const char* refused[] = {
      "write Gauges/out/new.txt \"x\"\n",
      "write Gauges/link.ini \"x\"\n",
      "remove Gauges/link.ini\n",
      "write Gauges\\out\\deeper\\new.txt \"x\"\n",
      "expect file Gauges/out/secret.ini contains \"SECRET\"\n",
  };
  // Every refused form reaches outside through a link, to a folder or to a file, with either kind
  // of slash, whether it writes, removes or reads.
  for (const char* script : refused) {
    EXPECT_NE(refusal(script).find("leads out of the simulator folder through a link"), std::string::npos) << script;
  }
  std::string error;
  // A link whose target stays inside the folder is followed, and the file lands in that target,
  // Documents.
  EXPECT_TRUE(run("write Gauges/docs/inside.txt \"in\"\n", error)) << error;
  EXPECT_EQ(read_all(root() / "Documents" / "inside.txt"), "in");
  EXPECT_EQ(read_all(outside / "secret.ini"), "[SECRET]\n");
  // The outside folder still holds only its one file, so no refused step created anything there.
  EXPECT_EQ(std::distance(fs::directory_iterator(outside), fs::directory_iterator()), 1);
}

// ---- Files -------------------------------------------------------------------------
TEST_F(ScriptTest, WriteCopyAndRemoveFilesInTheFolder) {
  // The script lives in a folder beside the simulator's, and copy takes its source relative to the
  // script's own folder, so plans/source.txt is found there.
  const fs::path scripts = root().parent_path() / (test_name() + "-scripts");
  write_all(scripts / "plans" / "source.txt", "from beside the script\n");
  std::string error;
  // Backslashes unquoted: in quotes "\n" would be a line end.
  ASSERT_TRUE(
      run("write Gauges\\New\\notes.txt \"line 1\\nline 2\"\n"
          "expect file Gauges/New/notes.txt contains \"line 1\\nline 2\"\n"
          "write Gauges/bytes.bin hex \"00 ff 52494646\"\n"
          "write Gauges/empty.txt \"\"\n"
          "copy plans/source.txt \"Documents/Flight Simulator X Files/copied.txt\"\n"
          "expect file \"Documents/Flight Simulator X Files/copied.txt\" contains \"beside the script\"\n"
          "remove Gauges/New/notes.txt\n"
          "remove Gauges/never-there.txt\n"
          "teardown\n"
          "write Gauges/after.txt \"written after the teardown\"\n",
          error, (scripts / "files.scn").string()))
      << error;
  // remove deletes the file but keeps the folder that write created for it; removing a file that
  // was never there is not an error.
  EXPECT_FALSE(fs::exists(root() / "Gauges/New/notes.txt"));
  EXPECT_TRUE(fs::is_directory(root() / "Gauges/New"));
  // The explicit length of 6 is needed because the bytes start with a zero, which would end a
  // plain C string; the pairs 00, ff and the four after them make six bytes.
  EXPECT_EQ(read_all(root() / "Gauges/bytes.bin"), std::string("\x00\xff"
                                                               "RIFF",
                                                               6));
  // An empty quoted text still creates the file, with size zero.
  EXPECT_TRUE(fs::exists(root() / "Gauges/empty.txt"));
  EXPECT_EQ(fs::file_size(root() / "Gauges/empty.txt"), 0u);
  EXPECT_EQ(read_all(root() / "Documents/Flight Simulator X Files/copied.txt"), "from beside the script\n");
  // A write placed after teardown still runs.
  EXPECT_EQ(read_all(root() / "Gauges/after.txt"), "written after the teardown");
}

TEST_F(ScriptTest, RemovingAFolderFails) {
  std::string error;
  EXPECT_FALSE(run("run 1\nremove Gauges\n", error));
  // The error carries the script line of the remove step, and the folder is left in place.
  EXPECT_EQ(error.rfind("t.scn:2: ", 0), 0u) << error;
  EXPECT_NE(error.find("is a folder, not a file"), std::string::npos) << error;
  EXPECT_TRUE(fs::is_directory(root() / "Gauges"));
}

// ---- Quantities and clocks ---------------------------------------------------------------
TEST_F(ScriptTest, APinnedQuantityStaysUntilUnpinned) {
  std::string error;
  // The starter would spin the engine up; while Engine1N2 is pinned at 0 it still reads 0 after 8
  // s, and once it is unpinned it climbs above 1000 within the next 8 s.
  ASSERT_TRUE(
      run("send Starter1Toggle\n"
          "pin Engine1N2 0\n"
          "run 8\n"
          "expect token Engine1N2 == 0\n"
          "unpin Engine1N2\n"
          "run 8\n"
          "expect token Engine1N2 > 1000\n",
          error))
      << error;
}

TEST_F(ScriptTest, TheClockKnobsMoveTheSimulatorsClock) {
  std::string error;
  // One ClockHoursSet moves the hour from 10 to 11 and two ClockMinutesSet move the minutes from 0
  // to 2; the local hour, 13, runs two hours ahead of the zulu hour, and a later clock step sets
  // hour and minute exactly as given.
  ASSERT_TRUE(
      run("clock 2024-02-29T10:00\n"
          "send ClockHoursSet\n"
          "send ClockMinutesSet\n"
          "send ClockMinutesSet\n"
          "run 1\n"
          "expect token ZuluHour == 11\n"
          "expect token ZuluMinute == 2\n"
          "expect token LocalHour == 13\n"
          "clock 2024-03-01T05:00\n"
          "expect token ZuluHour == 5\n"
          "expect token ZuluMinute == 0\n",
          error))
      << error;
}

TEST_F(ScriptTest, TheClockIsSetMidFlight) {
  std::string error;
  // Setting the clock 10.5 s into the flight moves only the calendar: day 60 of a leap year at
  // 23:59 is 01:00 local, two hours ahead, and 61 s later the zulu clock has crossed midnight into
  // day 61, with the local seconds at 1.
  ASSERT_TRUE(
      run("run 10.5\n"
          "clock 2024-02-29T23:59\n"
          "expect token ZuluYear == 2024\n"
          "expect token ZuluDayOfYear == 60\n"
          "expect token ZuluHour == 23\n"
          "expect token ZuluMinute == 59\n"
          "expect token LocalHour == 1\n"
          "expect token LocalSecond == 0\n"
          "run 61\n"
          "expect token ZuluDayOfYear == 61\n"
          "expect token ZuluHour == 0\n"
          "expect token ZuluMinute == 0\n"
          "expect token LocalSecond == 1\n",
          error))
      << error;
  // The simulation time and the ticks ran on undisturbed.
  EXPECT_NEAR(sim_token(sim, Token::SimulationTime), 71.5, 1e-6);
  // At 18 ticks per second, 10.5 + 61 = 71.5 s gives 1287 ticks, so the clock step moved neither
  // count.
  EXPECT_EQ(sim_token(sim, Token::TickCount), 1287);
}

TEST(UtcTime, DatesAndTimesThatExist) {
  // A century year is a leap year only when it divides by 400 (2000 yes, 1900 no); hour 24 and
  // minute 60 are refused, a trailing Z is accepted while other trailing text, a space instead of
  // T, a leading minus, the empty text and a year of 1969 are refused.
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"2026-06-15T08:00", true},  {"2024-02-29T00:00", true},      {"2026-12-31T23:59Z", true},
      {"2000-02-29T12:00", true},  {"2026-02-31T10:00", false},     {"2025-02-29T10:00", false},
      {"1900-02-29T10:00", false}, {"2026-04-31T10:00", false},     {"2026-06-15T24:00", false},
      {"2026-06-15T08:60", false}, {"2026-13-01T00:00", false},     {"2026-00-10T00:00", false},
      {"2026-06-15 08:00", false}, {"2026-06-15T08:00junk", false}, {"", false},
      {"1969-12-31T23:59", false}, {"-2026-06-15T08:00", false},
  };
  for (const auto& c : cases) {
    UtcTime t;
    std::string why;
    EXPECT_EQ(parse_utc_time(c.text, t, why), c.ok) << c.text << ": " << why;
    if (!c.ok) {
      // Every refusal must say why.
      EXPECT_FALSE(why.empty()) << c.text;
    }
  }
  UtcTime t;
  std::string why;
  ASSERT_TRUE(parse_utc_time("2024-02-29T23:59", t, why));
  EXPECT_EQ(utc_epoch(t), 1709251140);
}

// ---- Expectations ------------------------------------------------------------------------
TEST_F(ScriptTest, AnExpectationHeldForASpanIsLookedAtEveryFrame) {
  std::string error;
  // The light is looked at on every frame of the 3 s span, and the span itself advances the clock,
  // so run 1 plus the 3 s give 4 × 18 = 72 ticks.
  ASSERT_TRUE(
      run("click \"Test Panel\" SWITCH\n"
          "run 1\n"
          "expect light \"Test Panel\" \"SWITCH LIGHT\" on for 3\n"
          "expect token TickCount == 72\n",
          error))
      << error;
  // The timeline records the check together with how long it was held.
  EXPECT_TRUE(timeline_has(sim.timeline, "check", "SWITCH LIGHT\" on for 3", "held for 3 s"));
}

TEST_F(ScriptTest, AnExpectationHeldForASpanFailsAtTheFirstFrameItDoesNot) {
  std::string error;
  // The flasher is lit for the first half second of every second.
  EXPECT_FALSE(
      run("click \"Test Panel\" SWITCH\n"
          "expect light \"Test Panel\" FLASHER on for 2\n"
          "run 5\n",
          error));
  // The span begins right after the click, at time 0, so the first frame with the light off is at
  // 0.5 s, 0.50 s into the span, and the script stops there with this failure.
  EXPECT_EQ(error,
            "t.scn:2: expected light FLASHER on, found it off (value 0) at 0:00:00.5 (0.50 s into the 2 s span)");
  // At 18 frames per second, 0.5 s is frame 9; the run 5 after the expectation never starts.
  EXPECT_EQ(sim.clock.frames, 9);  // not one frame more
}

TEST_F(ScriptTest, EventsAreCountedSinceTheLastActionStep) {
  std::string error;
  // Each action step, here a click, starts a new count: the gear lever sends GearToggle once, with
  // value 0 and never with 5, and the parking brake click then takes GearToggle's count back to 0.
  EXPECT_TRUE(
      run("click \"Test Panel\" \"Gear Lever\"\n"
          "expect event GearToggle count 1\n"
          "expect event GearToggle 0 count 1\n"
          "expect event GearToggle 5 count 0\n"
          "expect event ParkingBrakes count 0\n"
          "click \"Test Panel\" \"PARK BRAKE\"\n"
          "expect event GearToggle count 0\n"
          "expect event ParkingBrakes count 1\n",
          error))
      << error;
  EXPECT_FALSE(run("click \"Test Panel\" \"Gear Lever\"\nexpect event GearToggle count 2\n", error));
  // One click sends one GearToggle, so asking for two fails, and the message gives both counts.
  EXPECT_EQ(error, "t.scn:2: expected event GearToggle sent 2 time(s) since the last step, found it sent 1 time(s)");
}

TEST_F(ScriptTest, ElementsShownHiddenAndTheirControlsCode) {
  std::string error;
  ASSERT_TRUE(
      run("run 1\n"
          "expect element \"Test Panel\" \"HIDDEN LIGHT\" hidden\n"
          "expect element \"Test Panel\" SWITCH code == 109\n"
          "click \"Test Panel\" SWITCH\n"
          "run 1\n"
          "expect element \"Test Panel\" \"HIDDEN LIGHT\" shown\n"
          "expect element \"Test Panel\" SWITCH code == 41\n"
          "expect element \"Test Panel\" SWITCH code != 109\n"
          "expect element \"Test Panel\" SWITCH == 1\n",
          error))
      << error;
  // The timeline shows the control's code beside the picture frame.
  EXPECT_TRUE(timeline_has(sim.timeline, "element", "Test Panel / SWITCH", "frame 1 code 41"));
  EXPECT_TRUE(timeline_has(sim.timeline, "check", "SWITCH code == 41", "ok, code 41"));
  // With no run after the click the code already reads 41, so the code changes with the click
  // itself.
  EXPECT_FALSE(run("click \"Test Panel\" SWITCH\nexpect element \"Test Panel\" SWITCH code == 109\n", error));
  EXPECT_EQ(error, "t.scn:2: expected SWITCH code == 109, found code 41");
  EXPECT_FALSE(
      run("click \"Test Panel\" SWITCH\nrun 1\nexpect element \"Test Panel\" \"HIDDEN LIGHT\" hidden\n", error));
  EXPECT_EQ(error, "t.scn:3: expected HIDDEN LIGHT hidden, found it shown");
}

TEST_F(ScriptTest, LaunchRequestsSinceTheLastActionStep) {
  std::string error;
  EXPECT_TRUE(
      run("click \"Test Panel\" PRINT\n"
          "expect launch \"dept_plan.txt\"\n"
          "expect launch NOTEPAD\n"
          "click \"Test Panel\" \"Gear Lever\"\n"
          "expect no launch\n",
          error))
      << error;
  EXPECT_FALSE(run("click \"Test Panel\" PRINT\nexpect launch fsx\n", error));
  // A failed expectation lists the launch that was requested instead.
  EXPECT_EQ(error,
            "t.scn:2: expected a launch of \"fsx\" since the last step, found only notepad.exe "
            ".\\SimObjects\\Airplanes\\QX Korvale\\dept_plan.txt");
  EXPECT_FALSE(run("click \"Test Panel\" RELOAD\nexpect no launch\n", error));
  // RELOAD requests one launch, so expect no launch fails and names the count and the first
  // launch.
  EXPECT_EQ(error,
            "t.scn:2: expected no launch since the last step, found 1 (the first: .\\fsx.exe .\\RA80Deruve.FLT)");
}

// ---- The world: placing the aircraft and where it is ------------------------------------
TEST_F(ScriptTest, TheFlightStartsColdAtTheWorldsFirstGate) {
  // A newly opened simulator puts the aircraft on the ground at the fixture world's first gate,
  // with that field's variation.
  const Aircraft& a = sim.aircraft;
  EXPECT_NEAR(a.lat_deg, 10.002, 1e-9);
  EXPECT_NEAR(a.lon_deg, -30.0, 1e-9);
  EXPECT_NEAR(a.heading_deg, 180.0, 1e-9);
  EXPECT_NEAR(a.altitude_ft, 1416.0, 1e-9);
  EXPECT_EQ(sim_token(sim, Token::OnGround), 1);
  EXPECT_NEAR(a.magvar_deg, -4.0, 1e-9);  // the field's variation
  EXPECT_EQ(sim.world.region, "Fixture Sea");
}

TEST_F(ScriptTest, PlaceOnARunwayAtAGateOrAtCoordinates) {
  const struct {
    const char* step;
    double lat, lon, heading, altitude;
    bool on_ground;
    double ias, magvar;
  } cases[] = {
      {"place QFIX 27", 10.0, -29.99, 270.0, 1416.0, true, 0.0, -4.0},  // the threshold, along the runway
      {"place qfix 09", 10.0, -30.01, 90.0, 1400.0, true, 0.0, -4.0},   // its own elevation
      {"place QFAR 7", 11.001, -30.0, 0.0, 20.0, true, 0.0, -3.0},      // the gate's heading, the field's elevation
      {"place 10.5 -29.5 90 12000", 10.5, -29.5, 90.0, 12000.0, false, 280.0, -5.0},  // the region's variation
      {"place 10.5 -29.5 45 2000", 10.5, -29.5, 45.0, 2000.0, false, 180.0, -5.0},    // low: slow
      {"place 10.3 -29.8 45 6000", 10.3, -29.8, 45.0, 6000.0, false, 250.0, -5.0},
      {"place 10.01 -30 45 4000", 10.01, -30.0, 45.0, 4000.0, false, 180.0, -4.0},  // 2584 ft above the field
      {"place 10.01 -30 45 1400", 10.01, -30.0, 45.0, 1416.0, true, 0.0, -4.0},     // below the field: on it
      {"place 10.5 -29.5 10", 10.5, -29.5, 10.0, 0.0, true, 0.0, -5.0},             // at sea, on the water
  };
  // Each case runs in a fresh simulator, since run() reopens after any simulator that has started.
  for (const auto& c : cases) {
    std::string error;
    ASSERT_TRUE(run(std::string(c.step) + "\n", error)) << c.step << ": " << error;
    const Aircraft& a = sim.aircraft;
    EXPECT_NEAR(a.lat_deg, c.lat, 1e-9) << c.step;
    EXPECT_NEAR(a.lon_deg, c.lon, 1e-9) << c.step;
    EXPECT_NEAR(a.heading_deg, c.heading, 1e-9) << c.step;
    EXPECT_NEAR(a.altitude_ft, c.altitude, 1e-9) << c.step;
    EXPECT_EQ(sim_token(sim, Token::OnGround), c.on_ground ? 1 : 0) << c.step;
    EXPECT_NEAR(a.ias_kt, c.ias, 1e-9) << c.step;
    EXPECT_NEAR(a.magvar_deg, c.magvar, 1e-9) << c.step;
    EXPECT_TRUE(timeline_has(sim.timeline, "place", "aircraft", c.on_ground ? "on the ground" : "in the air"))
        << c.step;
  }
  // The compass reads the variation of where the aircraft was put.
  std::string error;
  // MagneticHeading is heading minus variation: 270 − (−4) = 274 at QFIX 27, and 0 − (−3) = 3 at
  // the QFAR gate.
  ASSERT_TRUE(
      run("place QFIX 27\nframes 1\nexpect token MagneticHeading == 274\n"
          "place QFAR 7\nframes 1\nexpect token MagneticHeading == 3\n",
          error))
      << error;
  // Without a heading the aircraft keeps its own.
  ASSERT_TRUE(run("place QFIX 09\nplace 10.5 -29.5\n", error)) << error;
  // Placed on runway 09 it heads 90, and it keeps 90 when the next place gives no heading.
  EXPECT_NEAR(sim.aircraft.heading_deg, 90.0, 1e-9);
}

TEST_F(ScriptTest, NearAWorldPointOrCoordinates) {
  std::string error;
  // QFIX/G1 names a gate of QFIX and a bare code names the airport; LAT,LON is written without a
  // space. After a placement at 280 kt heading 90, a minute covers about 280/60 ≈ 4.7 nm, within
  // the 6 nm allowed around QMID.
  EXPECT_TRUE(
      run("expect near QFIX/G1 within 0.01\n"
          "expect near QFIX within 1\n"
          "place 10.5 -29.5 90 12000\n"
          "expect near QMID within 0.01\n"
          "expect near 10.5,-29.5 within 0.01\n"
          "expect near QFV within 30\n"
          "run 60\n"
          "expect near QMID within 6\n",
          error))
      << error;
  // The cold start is at QFIX's gate, about a degree of latitude south of QFAR, so the expected
  // text uses the same distance_nm, printed with two decimals, to match the message exactly.
  EXPECT_FALSE(run("expect near QFAR within 10\n", error));
  char expected[160];
  std::snprintf(expected, sizeof expected,
                "t.scn:1: expected the aircraft within 10 nm of QFAR, found it %.2f nm from QFAR",
                distance_nm(GeoPoint{10.002, -30.0}, GeoPoint{11.0, -30.0}));
  EXPECT_EQ(error, expected);
}

TEST_F(ScriptTest, UnknownPlacesAreRefused) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"place QXXX 09\n", "t.scn:1: unknown airport 'QXXX' (not in the world)"},
      {"place QFIX 36\n", "t.scn:1: airport QFIX has no runway or gate '36'"},
      {"place QFIX 09 90\n", "t.scn:1: expected 'place AIRPORT RUNWAY|GATE' or 'place LAT LON [HEADING] [ALTITUDE]'"},
      {"place QFIX\n", "t.scn:1: 'place' takes 2 to 4 words"},
      {"place 95 0\n", "t.scn:1: the number 95 is outside -90..90"},
      {"place 10 -190\n", "t.scn:1: the number -190 is outside -180..180"},
      {"place 10 -30 400\n", "t.scn:1: the number 400 is outside 0..360"},
      {"place 10 -30 90 99999\n", "t.scn:1: the number 99999 is outside -1500..60000"},
      {"place 10 west\n", "t.scn:1: bad number 'west'"},
      {"expect near NOWHERE within 5\n", "t.scn:1: unknown point 'NOWHERE'"},
      {"expect near QFIX/36 within 5\n", "t.scn:1: unknown point 'QFIX/36'"},
      {"expect near 95,10 within 5\n", "t.scn:1: '95,10' is not LAT,LON"},
      {"expect near QFIX beyond 5\n", "t.scn:1: expected 'expect near POINT within NM'"},
      {"expect near QFIX within -1\n", "t.scn:1: the number -1 is outside"},
  };
  for (const auto& c : cases) {
    const std::string error = refusal(c.script);
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.script << " -> " << error;
  }
}

// ---- Recordings in FLAC ------------------------------------------------------------------
// A 16-bit PCM WAVE file of a tone in every channel.
std::string tone_wav(int rate, int channels, int frames) {
  std::string out;
  // Writes lowest byte first, the little-endian order WAVE uses.
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&](uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
  };
  // Two bytes per sample per channel: 22050 Hz stereo with 5000 frames gives 20000 data bytes; the
  // RIFF size adds the 36 header bytes that follow the size field.
  const uint32_t bytes = static_cast<uint32_t>(frames * channels * 2);
  out += "RIFF";
  u32(36 + bytes);
  out += "WAVEfmt ";
  // A 16-byte format chunk: format 1 for PCM, the channel count, the rate, bytes per second, bytes
  // per frame and 16 bits per sample.
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out += "data";
  u32(bytes);
  for (int i = 0; i < frames; ++i) {
    for (int c = 0; c < channels; ++c) {
      // Channel c carries a sine of 440 × (c+1) Hz at amplitude 12000, inside the 16-bit range, so
      // the channels differ and a swap would show in the comparison.
      u16(static_cast<uint16_t>(
          static_cast<int16_t>(12000 * std::sin(2 * std::numbers::pi * 440.0 * (c + 1) * i / rate))));
    }
  }
  return out;
}

TEST(SimFlac, ARecordingConvertedToFlacReadsBackSampleForSample) {
  const fs::path dir = temp_folder("flac");
  fs::create_directories(dir);
  // A two-second mono tone, a short stereo one and a single frame at 8000 Hz.
  const struct { int rate, channels, frames; } cases[] = {{44100, 1, 44100 * 2}, {22050, 2, 5000}, {8000, 1, 1}};
  for (const auto& c : cases) {
    const fs::path wave = dir / "in.wav", flac = dir / "out.flac";
    write_all(wave, tone_wav(c.rate, c.channels, c.frames));
    std::string why;
    ASSERT_TRUE(convert_wave_to_flac(wave.string(), flac.string(), why)) << why;
    SF_INFO in_info{}, out_info{};
    SNDFILE* in = sf_open(wave.c_str(), SFM_READ, &in_info);
    SNDFILE* out = sf_open(flac.c_str(), SFM_READ, &out_info);
    ASSERT_NE(in, nullptr);
    ASSERT_NE(out, nullptr) << sf_strerror(nullptr);
    EXPECT_EQ(out_info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    EXPECT_EQ(out_info.samplerate, c.rate);
    EXPECT_EQ(out_info.channels, c.channels);
    EXPECT_EQ(out_info.frames, c.frames);
    std::vector<short> a(static_cast<size_t>(c.frames * c.channels) + 1), b(a.size());
    EXPECT_EQ(sf_readf_short(in, a.data(), c.frames), c.frames);
    EXPECT_EQ(sf_readf_short(out, b.data(), c.frames), c.frames);
    EXPECT_EQ(a, b);  // lossless
    sf_close(in);
    sf_close(out);
    // The length is frames over rate: 88200 / 44100 = 2 s for the first case.
    EXPECT_NEAR(recording_seconds(flac.string()), static_cast<double>(c.frames) / c.rate, 1e-9);
  }
  // An empty recording has nothing a FLAC file could hold: it stays WAVE.
  write_all(dir / "empty.wav", tone_wav(44100, 1, 0));
  std::string why;
  EXPECT_FALSE(convert_wave_to_flac((dir / "empty.wav").string(), (dir / "e.flac").string(), why));
  EXPECT_NE(why.find("holds no sound"), std::string::npos) << why;
  write_all(dir / "garbage.wav", "not a recording at all");
  EXPECT_FALSE(convert_wave_to_flac((dir / "garbage.wav").string(), (dir / "g.flac").string(), why));
  EXPECT_NE(why.find("cannot read the recording"), std::string::npos) << why;
  // recording_seconds gives -1 both for a file it cannot read and for one that does not exist.
  EXPECT_EQ(recording_seconds((dir / "garbage.wav").string()), -1.0);
  EXPECT_EQ(recording_seconds((dir / "missing.flac").string()), -1.0);
  // The extension is matched without regard to case, and only at the end of the name; a name
  // ending in .wav is its own WAVE.
  EXPECT_TRUE(is_flac_name("demo.FLAC"));
  EXPECT_FALSE(is_flac_name("demo.flac.wav"));
  EXPECT_EQ(wave_for_recording("a.wav"), "a.wav");
}

TEST(SimFlac, TheModulesRecordingOfEachFlightEndsAsFlac) {
  const std::string folder = temp_folder("flac-flight");
  SimConfig c;
  c.folder = folder;
  c.private_copy = true;
  c.summaries = false;
  c.sound_pack = false;
  c.audio_recording = folder + "/Recordings/flight.flac";
  Sim sim;
  std::string error;
  ASSERT_TRUE(sim_open(sim, c, error)) << error;
  Scenario sc;
  // A restart begins a second flight, whose recording adds -flight2 before the extension; each
  // recording lasts as long as its flight ran, 3 s and then 2 s.
  ASSERT_TRUE(parse_scenario("run 3\nrestart\nrun 2\n", "flac.scn", sim, sc, error)) << error;
  ASSERT_TRUE(run_scenario(sim, sc, error)) << error;
  sim_close(sim);
  const std::vector<std::string> expected{folder + "/Recordings/flight.flac",
                                          folder + "/Recordings/flight-flight2.flac"};
  // The list and the files are checked after sim_close, and each FLAC must have replaced its WAVE,
  // the file wave_for_recording names.
  ASSERT_EQ(sim.recordings, expected);
  const double lengths[] = {3.0, 2.0};
  for (size_t i = 0; i < expected.size(); ++i) {
    SF_INFO info{};
    SNDFILE* f = sf_open(expected[i].c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr) << expected[i] << ": " << sf_strerror(nullptr);
    EXPECT_EQ(info.format & SF_FORMAT_TYPEMASK, SF_FORMAT_FLAC);
    EXPECT_EQ(info.samplerate, 44100);
    EXPECT_EQ(info.channels, 1);
    EXPECT_NEAR(static_cast<double>(info.frames) / info.samplerate, lengths[i], 0.2) << expected[i];
    sf_close(f);
    EXPECT_FALSE(fs::exists(wave_for_recording(expected[i]))) << "the WAVE beside " << expected[i] << " stayed";
  }
}
}  // namespace
