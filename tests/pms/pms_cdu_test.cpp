// The PMS CDU: page texts line by line, the scratchpad and its field, the
// refused entries (pad kept, nothing lost), the WPTS list bounds, the
// 24-character lines when a figure outgrows its field, and the keys.
#include "pms/pms_cdu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guidance/dfgs.h"
#include "support/test_host.h"

namespace {

// Each test starts with a powered CDU on a freshly set up PMS and the test host installed; the
// shift starts at the resting code it falls back to after its second layer.
class PmsCdu : public ::testing::Test {
 protected:
  PmsState s;
  DfgsState d;
  PmsCduInputs in;
  void SetUp() override {
    install_test_host();
    init_pms(s);
    set_control(s.shift, 43);
    pms_cdu_power(s, d, 1);
    // The EPR limit that the CLB and CRZ pages show as EPR 2.08.
    in.epr_limit = 2.08;
  }
  void TearDown() override { uninstall_test_host(); }
  // One key per frame: the frame reads pending_key, so successive calls send presses in order.
  void key(int32_t k) {
    s.pending_key = k;
    pms_cdu_frame(s, in);
  }
  // Types a pad; letters and signs through the shift layer.
  void type(const std::string& text) {
    for (char c : text) {
      switch (c) {
        case '/':
          key(PmsKey::Slash);
          break;
        case '.':
          key(PmsKey::Point);
          break;
        case '0':
          key(PmsKey::Digit0);
          break;
        // Signs and letters take two frames, Shift and then the digit that carries the character
        // on the shift layer: 7 for -, 9 for +, 1 for L, 8 for S.
        case '-':
          key(PmsKey::Shift);
          key(PmsKey::digit(7));
          break;
        case '+':
          key(PmsKey::Shift);
          key(PmsKey::digit(9));
          break;
        case 'L':
          key(PmsKey::Shift);
          key(PmsKey::digit(1));
          break;
        case 'S':
          key(PmsKey::Shift);
          key(PmsKey::digit(8));
          break;
        // Any other character is sent as a digit key.
        default:
          key(PmsKey::digit(c - '0'));
          break;
      }
    }
  }
  // The line number itself is passed as the key code, so this relies on line-select key N having
  // code N.
  void enter(const std::string& text, int line) {
    type(text);
    key(line);
  }
  std::string line(int row) { return cdu_line(s.display, row); }
  // Rows 1 to 5 of the display, each 24 characters wide as the expected texts show.
  std::vector<std::string> page() {
    std::vector<std::string> lines;
    for (int row = 1; row <= 5; ++row) lines.push_back(line(row));
    return lines;
  }
  void plan(const std::string& weight, const std::string& fuel, const std::string& trip) {
    key(PmsKey::Plan);
    enter(weight, 1);
    enter(fuel, 2);
    enter(trip, 3);
  }
};

// A full 24-character line of blanks.
const std::string Blank(24, ' ');

TEST_F(PmsCdu, PageTexts) {
  struct Case {
    const char* what;
    std::vector<int32_t> keys;
    std::vector<std::string> lines;
  };
  // Cost 50 shows as COST 050 on the status page, padded to three digits.
  set_cost_factor(s, 50);
  plan("150", "30", "1000");
  key(PmsKey::Plan);  // the PLAN key rebuilds, the pad field blank
  const Case cases[] = {
      {"status",
       {PmsKey::Test},
       {"STS MD-81   JT8D-217A-01", "FAULT STATUS ?  COST 050", "           KD+3.2/KF+1.9", "TEST ?      DES M.76/280",
        "************************"}},
      {"fault status",
       {PmsKey::Test, PmsKey::Line1},
       {"FAULT STATUS            ", "[NOT SIMULATED]         ", "NO FAIL                 ", Blank, Blank}},
      {"test",
       {PmsKey::Test, PmsKey::Line3},
       {"TEST PAGE               ", "[NOT SIMULATED]         ", "NO FAIL                 ", Blank, Blank}},
      {"plan",
       {PmsKey::Plan},
       {"PLAN                  ()", "GWT   150 KLB    BOD 141", "FUEL   30 KLB    BOD  21", "TRIP 1000 NM            ",
        Blank}},
      {"plan cruise",
       {PmsKey::Plan, PmsKey::SlewDown},
       {"PLAN-CRZ              ()", "ALTITUDES ?    /   /    ", "WIND COMPONENT ?      KT", "TEMP/DEV AT FL ?        ",
        Blank}},
      {"climb",
       {PmsKey::Clb},
       {"CLB-OPT                 ", "SPD 250         EPR 2.08", Blank, "290    10000   38NM 0:08", Blank}},
      {"cruise",
       {PmsKey::Crz},
       {"CRZ-OPT                 ", "SPD 250         EPR 2.08", Blank, "290    10000   38NM 0:08", Blank}},
      {"descent",
       {PmsKey::Des},
       {"DES-OPT                 ", "SPD 250         FLT IDLE", "V/S   000               ", "290    10000   38NM 0:08",
        Blank}},
      {"waypoints",
       {PmsKey::Wpts},
       {"WPTS         FL330/330()", "PPOS             GS  0KT", "[250]      0    1NM 0:00", "290    10000   38NM 0:08",
        Blank}},
      {"waypoints down",
       {PmsKey::Wpts, PmsKey::SlewDown, PmsKey::SlewDown, PmsKey::SlewDown},
       {"WPTS         FL330/330()", "TOC    33000  124NM 0:26", "TOD    21KLB  893NM 2:08", "[250]  10000  964NM 2:30",
        Blank}},
      {"present position",
       {PmsKey::Wpts, PmsKey::Line1},
       {"PPOS                    ", "TAS  0 HEAD WD 0  SAT +0", "GS  0 TK000 HDG000 DA00L", Blank, Blank}},
  };
  // The cases run in order on one state, so each expected page also follows from the keys of the
  // cases before it.
  for (const Case& c : cases) {
    for (int32_t k : c.keys) key(k);
    EXPECT_EQ(page(), c.lines) << c.what;
  }
}

TEST_F(PmsCdu, PlanLinesBeforeAndAfterEntries) {
  key(PmsKey::Plan);
  EXPECT_EQ(line(2), "GWT     ? KLB           ");
  EXPECT_EQ(line(3), "FUEL    ? KLB           ");
  EXPECT_EQ(line(4), "TRIP    ? NM            ");
  // With a weight but no trip, the BOD prediction shows dots and the plan becomes valid.
  enter("150", 1);
  EXPECT_EQ(line(2), "GWT   150 KLB    BOD ...") << "no trip yet: no prediction";
  EXPECT_EQ(s.plan_valid, Code::On);
  in.metric = true;
  key(PmsKey::Plan);
  // 150000 lb is about 68.04 thousand kg, shown as 68 with KKG.
  EXPECT_EQ(line(2), "GWT    68 KKG    BOD ...") << "thousands of kilograms, truncated";
  enter("5000", 3);
  EXPECT_EQ(line(4), "TRIP 5000 NM            ") << "24 characters";
}

TEST_F(PmsCdu, ConfirmReplanResetsEntries) {
  plan("150", "30", "1000");
  key(PmsKey::Clr);  // empty pad on PLAN: armed
  EXPECT_EQ(s.entry_state, 1);
  // With the entry armed, the trip line key asks for confirmation instead of taking an entry.
  key(PmsKey::Line3);
  EXPECT_EQ(line(4), "CONFIRM REPLAN ?        ");
  EXPECT_EQ(line(2), "GWT   150 KLB           ");
  type("1");
  EXPECT_EQ(s.pad_count, 0) << "the confirm message holds the field";
  // Confirming with the same line key clears weight and profile and brings back the ? prompts.
  key(PmsKey::Line3);
  EXPECT_EQ(s.gross_weight, 0.0);
  EXPECT_EQ(s.profile.count, 0);
  EXPECT_EQ(line(4), "TRIP    ? NM            ");
}

// Each case replans from scratch, goes to its page, types a pad that is refused and selects the
// line; no entered value may change, and the pad must still hold the text, cut to 12 characters.
TEST_F(PmsCdu, RefusedEntriesKeepThePad) {
  struct Case {
    const char* pad;
    int32_t page_key;
    int slew;  // PLAN-CRZ through the slew key
    int line;
  };
  // Refused for form (lone point or slash, two points, a sign inside, a letter), for range (weight
  // 119 and 181 thousand lb, fuel 4 and 61, trip 99, cost 257), or on PLAN-CRZ (four altitudes, an
  // empty middle one, a letter or 1000 in the wind, -150 in the temperature or deviation).
  const Case cases[] = {
      {".", PmsKey::Plan, 0, 1},        {"/", PmsKey::Plan, 0, 1},     {"1.2.3", PmsKey::Plan, 0, 1},
      {"12-3", PmsKey::Plan, 0, 2},     {"1L", PmsKey::Plan, 0, 3},    {"999999999999", PmsKey::Plan, 0, 3},
      {"119", PmsKey::Plan, 0, 1},      {"181", PmsKey::Plan, 0, 1},   {"4", PmsKey::Plan, 0, 2},
      {"61", PmsKey::Plan, 0, 2},       {"99", PmsKey::Plan, 0, 3},    {"1/2/3/4", PmsKey::Plan, 1, 1},
      {"350//390", PmsKey::Plan, 1, 1}, {"35S", PmsKey::Plan, 1, 2},   {"1000", PmsKey::Plan, 1, 2},
      {"-150", PmsKey::Plan, 1, 3},     {"/-150", PmsKey::Plan, 1, 3}, {"257", PmsKey::Test, 0, 1},
      {"0", PmsKey::Clb, 0, 1},         {"330", PmsKey::Clb, 0, 1},    {"99900", PmsKey::Clb, 0, 3},
  };
  for (const Case& c : cases) {
    init_pms(s);
    pms_cdu_power(s, d, 1);
    plan("150", "30", "1000");
    // The CLB-page cases are tried with the climb phase set.
    s.phase = PmsPhase::Climb;
    const PmsState before = s;
    key(c.page_key);
    if (c.slew != 0) key(PmsKey::SlewDown);
    type(c.pad);
    key(c.line);
    // The pad keeps at most 12 characters; the 12-digit case fills it exactly.
    EXPECT_STREQ(pms_pad(s), std::string(c.pad).substr(0, 12).c_str()) << c.pad;
    EXPECT_EQ(s.gross_weight, before.gross_weight) << c.pad;
    EXPECT_EQ(s.fuel, before.fuel) << c.pad;
    EXPECT_EQ(s.trip, before.trip) << c.pad;
    EXPECT_EQ(s.cost_factor, before.cost_factor) << c.pad;
    EXPECT_EQ(s.cruise_altitude, before.cruise_altitude) << c.pad;
    EXPECT_EQ(s.wind_entered, 0) << c.pad;
    EXPECT_EQ(s.temperature_entered, 0) << c.pad;
    EXPECT_EQ(s.profile.segment[1].speed, before.profile.segment[1].speed) << c.pad;
    EXPECT_EQ(s.profile.segment[1].altitude, before.profile.segment[1].altitude) << c.pad;
  }
  // Kilograms: 82 t is over the weight limit too.
  in.metric = true;
  init_pms(s);
  pms_cdu_power(s, d, 1);
  key(PmsKey::Plan);
  enter("82", 1);
  EXPECT_EQ(s.gross_weight, 0.0);
  EXPECT_STREQ(pms_pad(s), "82");
}

TEST_F(PmsCdu, AcceptedEntries) {
  key(PmsKey::Test);
  enter("120", 1);
  EXPECT_EQ(s.cost_factor, 120);
  EXPECT_EQ(line(2), "FAULT STATUS ?  COST 120");
  EXPECT_EQ(s.pad_count, 0);
  key(PmsKey::Plan);
  // From PLAN, slewing up as well as down reaches PLAN-CRZ.
  key(PmsKey::SlewUp);
  const struct {
    const char* pad;
    int line;
    const char* shown;
  } cases[] = {
      {"350", 1, "ALTITUDES   350/   /    "},
      {"/370/390", 1, "ALTITUDES   350/370/390 "},
      {"//410", 1, "ALTITUDES   350/370/410 "},
      {"-45", 2, "WIND COMPONENT    -45 KT"},
      {"-65", 3,
       "TEMP/DEV AT FL -65/  1\xBA"
       "F"},
      {"/10", 3,
       "TEMP/DEV AT FL -56/ 10\xBA"
       "F"},
  };
  for (const auto& c : cases) {
    enter(c.pad, c.line);
    EXPECT_EQ(line(c.line + 1), c.shown) << c.pad;
  }
}

TEST_F(PmsCdu, ScratchpadFieldShiftAndClear) {
  key(PmsKey::Test);
  EXPECT_EQ(line(1), "STS MD-81   JT8D-217A-01");
  type("1");
  EXPECT_EQ(line(1), "STS MD-81   1           ") << "the first character blanks the field";
  type("23456789012345");
  // Fourteen more characters stop at the 12-character limit; CLR then removes only the last one.
  EXPECT_EQ(s.pad_count, 12);
  key(PmsKey::Clr);
  EXPECT_EQ(line(1), "STS MD-81   12345678901 ");
  key(PmsKey::Shift);
  EXPECT_EQ(s.shift.code, Code::On);
  key(PmsKey::Shift);
  EXPECT_EQ(s.shift.code, 43);
  // Shift and then 4 give W, after which the shift is back at its resting code.
  key(PmsKey::Shift);
  key(PmsKey::digit(4));
  EXPECT_EQ(s.shift.code, 43) << "a character key ends the second layer";
  EXPECT_EQ(line(1), "STS MD-81   12345678901W");
  // A message takes the field; page keys leave it; CLR clears it.
  show_pms_message(s, PmsMessageType::ArmAlt);
  key(PmsKey::Plan);
  // The message text takes the pad field on the new page too.
  EXPECT_EQ(line(1), "PLAN      ARM ALT?    ()");
  key(PmsKey::Clr);
  EXPECT_EQ(s.message.shown, 0);
}

TEST_F(PmsCdu, WaypointListStaysInside) {
  key(PmsKey::Wpts);
  key(PmsKey::SlewDown);
  // list_position -1 is the top of the list, with PPOS first; with no profile, slewing cannot move
  // it.
  EXPECT_EQ(s.list_position, -1) << "empty profile";
  EXPECT_EQ(line(2), "PPOS             GS  0KT");
  EXPECT_EQ(line(3), Blank);
  plan("150", "30", "1000");
  key(PmsKey::Wpts);
  for (int i = 0; i < 10; ++i) key(PmsKey::SlewDown);
  EXPECT_EQ(s.list_position, 4) << "seven segments: the last three shown";
  for (int i = 0; i < 10; ++i) key(PmsKey::SlewUp);
  // Slewing back stops at the top, -1.
  EXPECT_EQ(s.list_position, -1);
}

TEST_F(PmsCdu, LinesKeepTwentyFourCharacters) {
  // A 5000 NM trip at 180 thousand lb makes figures wide enough to crowd the 24 columns.
  plan("180", "60", "5000");
  key(PmsKey::Wpts);
  for (int i = 0; i < 4; ++i) key(PmsKey::SlewDown);
  EXPECT_EQ(line(2), "TOD    18KLB 4899NM11:04") << "ten hours and more: the blank before the time goes";
  key(PmsKey::Wpts);
  key(PmsKey::Line1);
  const struct {
    double wind_from, wind, heading, track, variation, sat;
    const char* tas_line;
    const char* gs_line;
  } cases[] = {
      {0, 100, 0, 0, 0, -56, "TAS294 HEAD WD100 SAT-56", "GS194 TK000 HDG000 DA00L"},
      {180, 30, 0, 5, -3, 20, "TAS164 TAIL WD30  SAT+20", "GS194 TK008 HDG000 DA05R"},
      {90, 0, 10, 2, 4, 0, "TAS194 HEAD WD 0  SAT +0", "GS194 TK358 HDG010 DA08L"},
  };
  in.ground_speed_mps = 100;  // 194 kt
  // TAS is ground speed plus the headwind part: wind from 0 at 100 kt on heading 0 gives 194 + 100
  // = 294, from 180 at 30 gives 164, from 90 gives 194. TK is true track less variation, 5 − (−3)
  // = 8 and 2 − 4 = 358, and DA is true track less true heading, 5 R and 8 L.
  for (const auto& c : cases) {
    in.wind_direction = c.wind_from;
    in.wind_speed = c.wind;
    in.true_heading = c.heading;
    in.magnetic_heading = c.heading;
    in.true_track = c.track;
    in.magnetic_variation = c.variation;
    in.outside_air_temp = c.sat;
    // PmsKey::None runs a frame with no key, so the page redraws from the new inputs.
    key(PmsKey::None);
    EXPECT_EQ(line(2), c.tas_line);
    EXPECT_EQ(line(3), c.gs_line);
  }
  char text[40] = "V/S -10000               ";
  // Twenty-five characters go in; fit_line takes the extra one from the trailing blanks.
  fit_line(text, 24);
  EXPECT_STREQ(text, "V/S -10000              ");
}

// Losing power turns the page off, uncouples guidance, drops the trip and blanks the display; keys
// do nothing until power brings back the status page.
TEST_F(PmsCdu, PowerLossBlanksAndReturnsToStatus) {
  plan("150", "30", "1000");
  d.pms_coupled = 1;
  pms_cdu_power(s, d, 0);
  EXPECT_EQ(s.page, PmsPage::Off);
  EXPECT_EQ(d.pms_coupled, 0);
  EXPECT_EQ(s.trip, 0.0);
  EXPECT_EQ(line(1), Blank);
  key(PmsKey::Plan);
  EXPECT_EQ(s.page, PmsPage::Off) << "keys are dead without power";
  pms_cdu_power(s, d, 1);
  EXPECT_EQ(s.page, PmsPage::Status);
}

TEST_F(PmsCdu, TestKeyAndLineLights) {
  key(PmsKey::Plan);
  EXPECT_TRUE(pms_line_light(s, 1));
  // The press alone changes nothing until the next frame draws the display-test page.
  pms_test_press(s);
  pms_cdu_frame(s, in);
  EXPECT_EQ(s.page, PmsPage::DisplayTest);
  EXPECT_FALSE(pms_line_light(s, 1));
  EXPECT_EQ(line(3), "************************");
  key(PmsKey::Test);  // the release
  EXPECT_EQ(s.page, PmsPage::Status);
  EXPECT_TRUE(pms_line_light(s, 1));
  EXPECT_FALSE(pms_line_light(s, 2));
}

// parse_pad_number takes one optional leading sign, at most one point and otherwise digits; an
// empty text fails, and a 12-digit number parses even though no setter takes it.
TEST(PmsPad, Numbers) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {{"150", true, 150}, {"-45", true, -45}, {"+3", true, 3},  {".76", true, 0.76},
               {"1.", true, 1},    {".", false, 0},    {"-", false, 0},  {"1.2.3", false, 0},
               {"12-3", false, 0}, {"", false, 0},     {"1L", false, 0}, {"999999999999", true, 999999999999.0}};
  for (const auto& c : cases) {
    double v = 0;
    EXPECT_EQ(parse_pad_number(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
}

}  // namespace
