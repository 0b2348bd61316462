// The ONS CDU's page machine: power-on, INITIALIZATION, the menus,
// POSITION, NAV DATA, the power blink, the date and angle formats, and any
// key on any page without a crash.
#include "nav/ons_cdu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "nav/ons.h"
#include "support/test_host.h"

namespace {

// Degrees to radians: the inputs carry latitude and longitude in radians, so every position below
// is written in degrees and scaled by this.
constexpr double Deg = 0.017453292519943295;

// One computer and the inputs record each frame reads. A key press only sets a pending key, and
// the next ons_cdu_frame acts on it and draws the page, so the helpers always press and then
// frame.
class OnsCduTest : public ::testing::Test {
 protected:
  OnsComputer ons;
  OnsCduInputs in;
  // Every test starts powered, at 14:05:09 zulu on day 60 of 2008, at 47.5 N and 122.25 west
  // positive. The expected lines follow from these: 47.5 shows as N 47 30.0, 122.25 as W122 15.0,
  // and day 60 of leap year 2008 as 29/02/08.
  void SetUp() override {
    // The test host installed here is removed again in TearDown, so each test gets its own.
    install_test_host();
    init_ons(ons);
    in.power_state = 1;
    in.power_available = true;
    // The power-on message is timed from seconds_counter, so tests advance it by hand to get past
    // the message.
    in.seconds_counter = 100.0;
    in.simulation_time = 5000.0;
    in.zulu_hour = 14;
    in.zulu_minute = 5;
    in.second = 9;
    in.day_of_year = 60;
    in.year = 2008;
    in.lat = 47.5 * Deg;
    in.lon = 122.25 * Deg;
  }
  void TearDown() override { uninstall_test_host(); }
  void key(int32_t k) {
    press_ons_key(ons, k);
    ons_cdu_frame(ons, in);
  }
  void frame() { ons_cdu_frame(ons, in); }
  // Rows run 1 to 8, each 16 characters wide, as the random-key test asserts.
  std::string line(int row) { return ons_line(ons, row); }
  // On, past the power-on message and INITIALIZATION (to the blank
  // flight-plan request page, which takes the keys every page takes).
  void switch_on() {
    key(OnsKey::On);
    // Four seconds is past the three the message lasts. The next frame turns to INITIALIZATION,
    // and Ent leaves it for the flight-plan request page.
    in.seconds_counter += 4.0;
    frame();
    key(OnsKey::Ent);
  }
};

TEST_F(OnsCduTest, PowerOnMessageThenInitialization) {
  // Without power available, On leaves the page Off.
  in.power_available = false;
  key(OnsKey::On);
  EXPECT_EQ(ons.cdu_page, OnsPage::Off);
  in.power_available = true;
  key(OnsKey::On);
  ASSERT_EQ(ons.cdu_page, OnsPage::PowerOn);
  frame();
  EXPECT_EQ(line(4), "  CDU POWER ON  ");
  EXPECT_EQ(line(1), std::string(16, ' '));
  key(OnsKey::Menu);          // discarded during the message
  in.seconds_counter += 3.0;  // exactly three seconds: still the message
  frame();
  EXPECT_EQ(ons.cdu_page, OnsPage::PowerOn);
  // The Menu key pressed during the message is dropped, not held over for the next page.
  EXPECT_EQ(ons.cdu.pending_key, OnsKey::None);
  in.seconds_counter += 1.0;
  frame();
  // One second more and the page turns to INITIALIZATION, with the ENT light on until Ent is
  // pressed.
  ASSERT_EQ(ons.cdu_page, OnsPage::Initialization);
  EXPECT_EQ(ons.ent_light, 1);
  frame();
  EXPECT_EQ(line(1), " INITIALIZATION ");
  EXPECT_EQ(line(2), "PRGM 311-04-00 A");
  EXPECT_EQ(line(3),
            " LAT  N 47\xBA"
            "30.0'");
  EXPECT_EQ(line(4),
            " LON  W122\xBA"
            "15.0'");
  EXPECT_EQ(line(5), " UTC   14:05:09 ");
  EXPECT_EQ(line(6), " DATE  29/02/08 ");
  EXPECT_EQ(line(7), "PAGE CORR? ENTER");
  key(OnsKey::On);  // already on: nothing
  EXPECT_EQ(ons.cdu_page, OnsPage::Initialization);
  // Ent accepts INITIALIZATION, opens the flight-plan request page and puts the ENT light out.
  key(OnsKey::Ent);
  EXPECT_EQ(ons.cdu_page, OnsPage::AcarsRequest);
  EXPECT_EQ(ons.ent_light, 0);
}

TEST_F(OnsCduTest, DatesOnInitializationAndPosition) {
  // day and year are doubles so that NaN can be fed in. Day 366 of a common year, day 0, day 367
  // and NaN all give 00/00, and a NaN year also gives 00 for the year.
  struct Case {
    double day, year;
    const char* init;      // day/month/year
    const char* position;  // month/day/year
  } cases[] = {
      {60, 2008, " DATE  29/02/08 ", " DATE  02/29/08 "},
      {60, 2009, " DATE  01/03/09 ", " DATE  03/01/09 "},
      {1, 2026, " DATE  01/01/26 ", " DATE  01/01/26 "},
      {366, 2008, " DATE  31/12/08 ", " DATE  12/31/08 "},  // leap year's last day
      {365, 2026, " DATE  31/12/26 ", " DATE  12/31/26 "},
      {366, 2026, " DATE  00/00/26 ", " DATE  00/00/26 "},
      {0, 2026, " DATE  00/00/26 ", " DATE  00/00/26 "},
      {367, 2008, " DATE  00/00/08 ", " DATE  00/00/08 "},
      {NAN, NAN, " DATE  00/00/00 ", " DATE  00/00/00 "},
  };
  switch_on();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.year));
    in.day_of_year = c.day;
    in.year = c.year;
    // cdu_page is set directly instead of through keys, and one frame draws that page from the
    // inputs.
    ons.cdu_page = OnsPage::Initialization;
    frame();
    EXPECT_EQ(line(6), c.init);
    ons.cdu_page = OnsPage::Position;
    frame();
    EXPECT_EQ(line(6), c.position);
  }
}

TEST_F(OnsCduTest, PositionLinesRoundThenCarry) {
  // Minutes are shown to a tenth and carry into the degree. 59.97 minutes rounds to 60.0 and
  // becomes N 48 0.0; 122 59.96 becomes W123 0.0. West is positive, so -151.18 shows as E151 10.8.
  struct Case {
    double lat, lon;  // degrees, west positive
    const char* lat_line;
    const char* lon_line;
  } cases[] = {
      {47.0 + 59.97 / 60.0, 122.0 + 59.96 / 60.0, " LAT  N 48\xBA 0.0'", " LON  W123\xBA 0.0'"},
      {-33.95, -151.18,
       " LAT  S 33\xBA"
       "57.0'",
       " LON  E151\xBA"
       "10.8'"},
      {0.0, 0.0, " LAT  N  0\xBA 0.0'", " LON  W  0\xBA 0.0'"},
      {90.0, 180.0, " LAT  N 90\xBA 0.0'", " LON  W180\xBA 0.0'"},
      {-90.0, -180.0, " LAT  S 90\xBA 0.0'", " LON  E180\xBA 0.0'"},
  };
  switch_on();
  key(OnsKey::Menu);
  // MENU then digit 1 leads to POSITION.
  key(OnsKey::digit(1));
  ASSERT_EQ(ons.cdu_page, OnsPage::Position);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lat_line);
    in.lat = c.lat * Deg;
    in.lon = c.lon * Deg;
    frame();
    EXPECT_EQ(line(1), "    POSITION    ");
    EXPECT_EQ(line(3), c.lat_line);
    EXPECT_EQ(line(4), c.lon_line);
    EXPECT_EQ(line(5), " UTC   14:05:09 ");  // zulu, as on INITIALIZATION
  }
}

TEST_F(OnsCduTest, MenusLeadToTheirPages) {
  // Each row forces the start page, presses one key with one frame, and expects the page after it.
  // Digit 8 and Ent change nothing on a menu, Fwd and Rev both flip between the two menu pages,
  // and Nav on NAV DATA stays there.
  struct Case {
    int32_t from;
    int32_t key;
    int32_t to;
  } cases[] = {
      {OnsPage::Menu1, OnsKey::digit(1), OnsPage::Position},
      {OnsPage::Menu2, OnsKey::digit(2), OnsPage::AcarsMenu},
      {OnsPage::Menu1, OnsKey::digit(3), OnsPage::OmegaVlf},
      {OnsPage::Menu1, OnsKey::digit(4), OnsPage::MalfTest},
      {OnsPage::Menu1, OnsKey::digit(5), OnsPage::NavData},
      {OnsPage::Menu2, OnsKey::Nav, OnsPage::NavData},
      {OnsPage::Menu1, OnsKey::digit(6), OnsPage::TrackChange},
      {OnsPage::Menu2, OnsKey::digit(7), OnsPage::ActiveRoute},
      {OnsPage::Menu1, OnsKey::Rte, OnsPage::ActiveRoute},
      {OnsPage::Menu1, OnsKey::Fwd, OnsPage::Menu2},
      {OnsPage::Menu1, OnsKey::Rev, OnsPage::Menu2},
      {OnsPage::Menu2, OnsKey::Fwd, OnsPage::Menu1},
      {OnsPage::Menu1, OnsKey::digit(8), OnsPage::Menu1},
      {OnsPage::Menu1, OnsKey::Ent, OnsPage::Menu1},
      {OnsPage::Menu2, OnsKey::Off, OnsPage::Off},
      {OnsPage::Position, OnsKey::Menu, OnsPage::Menu1},
      {OnsPage::Position, OnsKey::digit(5), OnsPage::Position},
      {OnsPage::MalfTest, OnsKey::Tkc, OnsPage::TrackChange},
      {OnsPage::NavData, OnsKey::Nav, OnsPage::NavData},
      {OnsPage::NavData, OnsKey::Line4, OnsPage::OmegaVlf},
      {OnsPage::NavData, OnsKey::Line1 + 2, OnsPage::RouteWpt},
      {OnsPage::ActiveRoute, OnsKey::Nav, OnsPage::NavData},  // the route pages take the global keys too
      {OnsPage::Remote, OnsKey::Menu, OnsPage::Menu1},
      {OnsPage::AcarsRequest, OnsKey::Rte, OnsPage::ActiveRoute},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " key " + std::to_string(c.key));
    ons.cdu_page = c.from;
    key(c.key);
    EXPECT_EQ(ons.cdu_page, c.to);
    // The frame always takes the pending key, whichever page handled it.
    EXPECT_EQ(ons.cdu.pending_key, OnsKey::None);
  }
}

TEST_F(OnsCduTest, MenuAndSubPageTexts) {
  switch_on();
  key(OnsKey::Menu);
  frame();
  EXPECT_EQ(line(1), "     MENU    1/2");
  EXPECT_EQ(line(2), "               A");
  EXPECT_EQ(line(6), " 4 MALF/TEST    ");
  key(OnsKey::Fwd);
  frame();
  EXPECT_EQ(line(1), "     MENU    2/2");
  EXPECT_EQ(line(4), " 6 TRACK CHANGE ");
  key(OnsKey::digit(3));  // the numbers select on either menu page
  frame();
  EXPECT_EQ(line(1), "  OMEGA MENU 1/2");
  EXPECT_EQ(line(2), " 1 STATUS      A");
  key(OnsKey::Rev);
  frame();
  EXPECT_EQ(line(1), "   VLF MENU  2/2");
  EXPECT_EQ(line(6), " 9 IDENTS       ");
  key(OnsKey::Menu);
  key(OnsKey::digit(4));
  in.simulation_time += 5400.0;  // an hour and a half since INITIALIZATION
  ons.ons_mode = OnsMode::Manual;
  frame();
  // 5400 seconds since INITIALIZATION shows as 1.5 hours.
  EXPECT_EQ(line(2), "TIME   1.5 HRS M");
  EXPECT_EQ(line(4), "2 TAS/HDG INPUTS");
}

TEST_F(OnsCduTest, NavDataWithoutALegOnTheGround) {
  // WPT01 60 nm due south of the aircraft; to_index 0: no leg yet.
  insert_waypoint(ons.active_plan, 1, "SOUTH", 46.49, 122.25, PresentPosition{in.lat, in.lon});
  in.on_ground = true;
  in.ground_speed = 10.0;  // 19.4 kt taxiing
  in.true_heading = 180.0;
  in.true_track = 180.0;
  in.magnetic_heading = 180.0;
  in.wind_direction = 270.0;
  in.wind_speed = 20.0;
  switch_on();
  key(OnsKey::Nav);
  frame();
  EXPECT_EQ(line(1), "   NAV DATA  1/3");
  EXPECT_EQ(line(2), "      ->SOUTH  A");
  EXPECT_EQ(line(3), "ETA  14:20      ");  // 60 nm at 240 kt: 15 minutes
  EXPECT_EQ(line(4), "DIS  060 TTG  15");
  EXPECT_EQ(line(5), "THDG 180\xBATK 180\xBA");
  EXPECT_EQ(line(6), "TAS  019 GS 019 ");  // wind from the right: no head component
  EXPECT_EQ(line(7), "WIND 270\xBA/ 20   ");
  EXPECT_EQ(line(8), "         WPT STS");
  key(OnsKey::Fwd);
  frame();
  EXPECT_EQ(line(1), "   NAV DATA  2/3");
  EXPECT_EQ(line(3), "T-DTK   180     ");
  EXPECT_EQ(line(4), "DA   R  000.0\xBA  ");  // no minus zero
  EXPECT_EQ(line(5), "TKE  R  000.0\xBA  ");
  EXPECT_EQ(line(6), "XTK  R    0.0   ");
  key(OnsKey::Fwd);
  frame();
  EXPECT_EQ(line(1), "   NAV DATA  3/3");
  // A wind from 270 at 20 against a heading of 180 is all crosswind from the right: 0 head, 20
  // across.
  EXPECT_EQ(line(5), "  HEAD     0 KTS");
  EXPECT_EQ(line(6), "X-RIGHT   20 KTS");
  key(OnsKey::Fwd);  // wraps to 1
  EXPECT_EQ(ons.cdu.page_number, 1);
  key(OnsKey::Rev);
  // Rev from page 1 wraps round to 3.
  EXPECT_EQ(ons.cdu.page_number, 3);
}

TEST_F(OnsCduTest, NavDataAirborneStationaryAndOnALeg) {
  const PresentPosition here{in.lat, in.lon};
  // West positive: the first waypoint, which has no identifier, is one degree of longitude west of
  // here and EAST one degree east. At 47.5 N one degree of longitude is about 40.5 nm, hence DIS
  // 040.
  insert_waypoint(ons.active_plan, 1, "", 47.5, 123.25, here);
  insert_waypoint(ons.active_plan, 2, "EAST", 47.5, 121.25, here);
  // The leg flown is WPT01 -> EAST: from index 0, to index 1.
  ons.active_plan.to_index = 1;
  ons.active_plan.from_index = 0;
  in.on_ground = false;
  in.ground_speed = 0.0;  // slewing: the time to go is capped, not infinite
  in.true_track = 100.0;
  in.magnetic_heading = 80.0;
  switch_on();
  key(OnsKey::Nav);
  frame();
  EXPECT_EQ(line(2), " WPT01->EAST   A");
  EXPECT_EQ(line(4).substr(0, 13), "DIS  040 TTG ");
  key(OnsKey::Fwd);
  frame();
  EXPECT_EQ(line(4), "DA   L  020.0\xBA  ");
  EXPECT_EQ(line(5).substr(0, 8), "TKE  R  ");  // the desired track, about 90, lies left of 100
  // The computer passes the leg with a direct-to: origin WPT00.
  ASSERT_TRUE(direct_to(ons, 1, here));
  frame();
  // A direct-to leg starts at the present position, shown as WPT00, so the aircraft is on it and
  // cross-track is 0.
  EXPECT_EQ(line(2), " WPT00->EAST   A");
  EXPECT_EQ(line(6), "XTK  R    0.0   ");
}

TEST_F(OnsCduTest, PowerBlinkKeepsThePageAndPowerOffBlanks) {
  switch_on();
  key(OnsKey::Nav);
  frame();
  const std::string title = line(1);
  // State 2 with no power available blanks all eight lines but keeps cdu_page. When power returns,
  // the same page is drawn again.
  in.power_state = 2;
  in.power_available = false;
  key(OnsKey::Menu);  // consumed while blank
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(line(r), std::string(16, ' '));
  EXPECT_EQ(ons.cdu_page, OnsPage::NavData);
  in.power_state = 1;
  in.power_available = true;
  frame();
  EXPECT_EQ(line(1), title);
  // Off takes the page to Off, and the next frame blanks the lines.
  key(OnsKey::Off);
  EXPECT_EQ(ons.cdu_page, OnsPage::Off);
  frame();
  EXPECT_EQ(line(1), std::string(16, ' '));
}

TEST_F(OnsCduTest, FieldsAppendInTheirModesAndBackspace) {
  cdu_field f;
  // The leading + holds the hemisphere's place. The third argument of field_append is the entry
  // mode: in mode 2, digit 8 gives S and digit 1 is refused; in mode 0, digits go in as typed.
  reset_field(f, "+-----");
  EXPECT_FALSE(field_append(f, OnsKey::digit(1), 2));  // no hemisphere letter on 1
  EXPECT_TRUE(field_append(f, OnsKey::digit(8), 2));
  EXPECT_TRUE(field_append(f, OnsKey::digit(4), 0));
  EXPECT_TRUE(field_append(f, OnsKey::digit(0), 0));
  EXPECT_STREQ(f.text, "S40---");
  // Each backspace removes the last character and puts back the template's character there. The
  // hemisphere letter goes last, back to +, and after that there is nothing left to remove.
  EXPECT_TRUE(field_backspace(f));
  EXPECT_TRUE(field_backspace(f));
  EXPECT_STREQ(f.text, "S-----");
  EXPECT_TRUE(field_backspace(f));
  EXPECT_STREQ(f.text, "+-----");
  EXPECT_FALSE(field_backspace(f));
  // Ten digits go into a six-place field, and count stops at 6.
  for (int i = 0; i < 10; ++i) field_append(f, OnsKey::digit(2), 0);
  EXPECT_EQ(f.count, 6);  // full at its capacity
  EXPECT_STREQ(f.text, "222222");
  // Ent is not a character key, so the field refuses it.
  EXPECT_FALSE(field_append(f, OnsKey::Ent, 0));
}

// Any key on any page, two in one frame, with and without power: every line
// stays 16 characters, the page a known one, and whatever the route pages
// did to the plans leaves them whole.
TEST_F(OnsCduTest, AnyKeyOnAnyPageIsDefined) {
  insert_waypoint(ons.active_plan, 1, "A", 10, 10, PresentPosition{});
  // A fixed seed makes any failure repeat.
  std::mt19937 random(20);
  // The key, page and power ranges reach past the named values on both sides.
  std::uniform_int_distribution<int32_t> any_key(-3, 30);
  std::uniform_int_distribution<int> any_page(-2, 20);
  std::uniform_int_distribution<int> any_power(-1, 3);
  for (int i = 0; i < 20000; ++i) {
    // Every 50 steps a new start page is forced, clamped to the real pages 0 to Remote.
    if (i % 50 == 0) {
      ons.cdu_page = any_page(random);
      ons.cdu_page = std::clamp(ons.cdu_page, 0, OnsPage::Remote);
    }
    in.power_state = any_power(random);
    // Power available drops out one step in seven.
    in.power_available = (i % 7) != 0;
    in.seconds_counter += 0.3;
    press_ons_key(ons, any_key(random));
    press_ons_key(ons, any_key(random));  // the second replaces the first
    frame();
    ASSERT_GE(ons.cdu_page, 0);
    ASSERT_LE(ons.cdu_page, OnsPage::Remote);
    // The frame takes the pending key even without power.
    ASSERT_EQ(ons.cdu.pending_key, OnsKey::None);
    for (int r = 1; r <= 8; ++r) ASSERT_EQ(std::strlen(ons_line(ons, r)), 16u);
    for (const nav_plan* plan : {&ons.active_plan, &ons.supplemental_plan}) {
      ASSERT_GE(plan->count, 0);
      ASSERT_LE(plan->count, NavPlanSize);
      ASSERT_GE(plan->to_index, 0);
      // to_index never passes the last waypoint, and stays 0 on an empty plan.
      ASSERT_LE(plan->to_index, std::max(plan->count - 1, 0));
      // Every identifier keeps a zero at index 6, so no name runs past six characters.
      for (int w = 0; w < NavPlanSize; ++w) ASSERT_EQ(plan->waypoints[w].ident[6], 0);
    }
  }
}

}  // namespace
