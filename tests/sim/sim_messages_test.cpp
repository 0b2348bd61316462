// What a refused script says: every refused line, each with its line number,
// the nearest names for a misspelled one, and hints for names with blanks
// left unquoted, quotes that are not closed and typographic quotes.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fixture_sim.h"
#include "host.h"
#include "names.h"
#include "scenario.h"

namespace {

// Each test opens the simulator on the fixture configuration named messages and closes it
// afterwards; refusal() only parses, so no script here ever runs a frame.
class ScriptMessages : public ::testing::Test {
 protected:
  Sim sim;
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim_open(sim, fixture_config("messages"), error)) << error;
  }
  void TearDown() override { sim_close(sim); }
  // The lines of the refusal of a script (none when it is accepted).
  std::vector<std::string> refusal(const std::string& text) {
    Scenario sc;
    std::string error;
    std::vector<std::string> lines;
    // An accepted script yields no lines; a refused one reports all its mistakes in one error, one
    // per line, which the loop below splits at each line end.
    if (parse_scenario(text, "t.scn", sim, sc, error)) return lines;
    std::istringstream in(error);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

// The first script has three bad lines out of four and must yield exactly three lines, so a
// refusal neither stops at the first mistake nor reports the good run step.
TEST_F(ScriptMessages, OneLinePerMistakeWithTheHelpThatFits) {
  const struct {
    const char* script;
    std::vector<std::string> lines;  // each refusal line starts with this
  } cases[] = {
      {"click \"Test Panl\" SWITCH\nrun 1\npin OnGrund 1\nexpect tokn OnGround == 1\n",
       {"t.scn:1: unknown gauge 'Test Panl' (not in the panel configuration) (did you mean \"Test Panel\"?)",
        "t.scn:3: unknown token 'OnGrund' (did you mean \"OnGround\"?)",
        "t.scn:4: unknown expectation 'tokn' (did you mean \"token\"?)"}},
      {"clik \"Test Panel\" SWITCH\n", {"t.scn:1: unknown step 'clik' (did you mean \"click\"?)"}},
      {"click \"Test Panel\" SWICH\n",
       {"t.scn:1: gauge 'Test Panel' has no click area 'SWICH' (did you mean \"SWITCH\"?)"}},
      {"expect light \"Test Panel\" \"SWITCH LIGT\" on\n",
       {"t.scn:1: gauge 'Test Panel' has no element 'SWITCH LIGT' (did you mean \"SWITCH LIGHT\"?)"}},
      {"send GearToggel\n", {"t.scn:1: unknown event 'GearToggel' (did you mean \"GearToggle\"?)"}},
      {"pin Qqqqqqqqqqqqqqq 1\n", {"t.scn:1: unknown token 'Qqqqqqqqqqqqqqq': "}},
      {"click main SWITCH\n", {"t.scn:1: 'main' is a window, not a gauge; its gauges are: \"Test Panel\": "}},
      {"open \"Test Panel\"\n", {"t.scn:1: 'Test Panel' is a gauge, not a window; it is in the window 'main'"}},
      {"click Test Panel SWITCH\n",
       {"t.scn:1: 'click' takes 2 words: click GAUGE AREA (names with blanks go in double quotes: \"Test Panel\")"}},
      {"click \xE2\x80\x9CTest Panel\xE2\x80\x9D SWITCH\n", {"t.scn:1: 'click' takes 2 words"}},
      {"say \"hello\n", {"t.scn:1: unclosed quote (a name in quotes ends at the next \""}},
      {"expect sound \"Stal Warning\" played\nwait 2 until no sound 999\n",
       {"t.scn:1: no cockpit sound is named 'Stal Warning' (did you mean \"Stall Warning\"",
        "t.scn:2: no cockpit sound has the id 999 (korvale-sim --sounds lists them)"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = refusal(c.script);
    // The count must match exactly, so a missing or an extra message fails the case even when
    // every prefix matches.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.script;
    // rfind at position 0 finds the expected text only as a prefix, so a message may go on after
    // it, for instance with the quoted script line.
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind(c.lines[i], 0), 0u) << lines[i];
  }
  // The script written with typographic quotes splits into more than two words, so it is refused
  // for its word count; this checks that the message also names those quotes as the likely cause.
  EXPECT_NE(refusal("click \xE2\x80\x9CTest Panel\xE2\x80\x9D SWITCH\n")[0].find("typographic quotes"),
            std::string::npos);
  // A name close to none of the tokens gets only the plain refusal, with no suggestion at all.
  EXPECT_EQ(refusal("pin Qqqqqqqqqqqqqqq 1\n")[0].find("did you mean"), std::string::npos);
  // Refusals come from parsing alone, so the simulator clock never advanced.
  EXPECT_EQ(sim.clock.frames, 0);  // nothing ran
}

// Matching ignores case (apu finds APU), drops names too far off (Radar finds nothing), and keeps
// every name tied at the best match in list order: Engine3N1 differs in one character from both
// Engine1N1 and Engine2N1.
TEST(NearestNames, CloseSlipsOnlyNearestFirst) {
  const std::vector<std::string> names{"APU", "Fuel_Pumps", "Fuel_Quantity", "Engine1N1", "Engine2N1"};
  EXPECT_EQ(nearest_names("apu", names), std::vector<std::string>{"APU"});
  EXPECT_EQ(nearest_names("Fuel_Pump", names), std::vector<std::string>{"Fuel_Pumps"});
  EXPECT_EQ(nearest_names("Engine3N1", names), (std::vector<std::string>{"Engine1N1", "Engine2N1"}));
  EXPECT_TRUE(nearest_names("Radar", names).empty());
  // did_you_mean joins several suggestions with "or" and starts with a space so it can be appended
  // straight to a message; with no suggestion it is the empty string.
  EXPECT_EQ(did_you_mean("Engine3N1", names), " (did you mean \"Engine1N1\" or \"Engine2N1\"?)");
  EXPECT_EQ(did_you_mean("Radar", names), "");
}

}  // namespace
