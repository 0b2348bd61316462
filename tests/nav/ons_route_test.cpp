// The navigation CDU's route pages: typed positions and the letter groups,
// the supplemental route with its EXEC and DEL confirmations, the active
// route's columns, ROUTE WPT key by state, TRACK CHANGE with direct-to,
// REMOTE with WPT99, and the refusals that keep every plan whole.
#include "nav/ons_route.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "nav/ons.h"
#include "nav/ons_cdu.h"
#include "support/test_host.h"

namespace {

// Degrees to radians for the fixture's input position.
constexpr double Deg = 0.017453292519943295;

TEST(OnsRouteEntry, TypedLatitudesAndLongitudes) {
  // A latitude is a hemisphere letter, two degree digits and three minute digits with one decimal
  // place; a longitude has three degree digits. North and west give positive degrees, south and
  // east negative. W122186 is 122 + 18.6/60 = 122.31.
  struct Case {
    const char* text;
    bool latitude;
    bool valid;
    double degrees;
  } cases[] = {
      {"N47300", true, true, 47.5},
      {"S33570", true, true, -33.95},
      {"N00000", true, true, 0.0},
      {"N90000", true, true, 90.0},
      {"S90000", true, true, -90.0},
      {"N47600", true, true, 48.0},  // 60.0 minutes is the last taken
      {"N47601", true, false, 0.0},  // minutes above 60.0
      {"N90001", true, false, 0.0},  // beyond the pole
      {"N90599", true, false, 0.0},  // N 90 59.9 is no latitude
      {"N91000", true, false, 0.0},
      {"W47300", true, false, 0.0},  // a longitude's hemisphere
      {"N4730-", true, false, 0.0},  // not all typed
      {"N473", true, false, 0.0},
      {"W122186", false, true, 122.31},
      {"E010300", false, true, -10.5},
      {"W180000", false, true, 180.0},
      {"E179599", false, true, -(179.0 + 59.9 / 60.0)},
      {"W180001", false, false, 0.0},
      {"E181000", false, false, 0.0},
      {"W021650", false, false, 0.0},  // 65.0 minutes
      {"N021000", false, false, 0.0},
      {"W12218", false, false, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // v starts at a marker value, so a refused entry can be seen to leave it alone.
    double v = 1234.0;
    const bool ok = c.latitude ? typed_latitude(c.text, v) : typed_longitude(c.text, v);
    EXPECT_EQ(ok, c.valid);
    if (c.valid) {
      EXPECT_NEAR(v, c.degrees, 1e-9);
    } else {
      EXPECT_EQ(v, 1234.0);  // a refused entry gives nothing
    }
  }
}

TEST(OnsRouteEntry, LetterGroupsReplaceTheLastDigit) {
  struct Case {
    char digit;
    const char* line8;
    char key24, key25, key26;  // 0: the key changes nothing
  } cases[] = {
      {'1', " A   B   C      ", 'A', 'B', 'C'}, {'2', " D   E   F      ", 'D', 'E', 'F'},
      {'3', " G   H   I      ", 'G', 'H', 'I'}, {'4', " J   K   L      ", 'J', 'K', 'L'},
      {'5', " M   N   O      ", 'M', 'N', 'O'}, {'6', " P   Q   R      ", 'P', 'Q', 'R'},
      {'7', " S   T   U      ", 'S', 'T', 'U'}, {'8', " V   W   X      ", 'V', 'W', 'X'},
      {'9', " Y   Z          ", 'Y', 'Z', 0},   {'0', "", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digit);
    const char picked[3] = {c.key24, c.key25, c.key26};
    for (int k = 0; k < 3; ++k) {
      cdu_field f;
      // A two-character entry ending in the digit under test. The Q before it must survive every
      // pick.
      reset_field(f, "-------");
      f.text[0] = 'Q';
      f.text[1] = c.digit;
      f.count = 2;
      EXPECT_STREQ(letter_group_line(f), c.line8);
      EXPECT_EQ(pick_letter(f, OnsKey::Line1 + k), picked[k] != 0);
      EXPECT_EQ(f.text[1], picked[k] != 0 ? picked[k] : c.digit);  // else the digit stays a digit
      EXPECT_EQ(f.text[0], 'Q');
      EXPECT_STREQ(letter_group_line(f), picked[k] != 0 ? "" : c.line8);  // a letter last: blank
    }
  }
  // An empty field shows no group, and a pick changes nothing.
  cdu_field empty;
  reset_field(empty, "-------");
  EXPECT_STREQ(letter_group_line(empty), "");
  EXPECT_FALSE(pick_letter(empty, OnsKey::Line1));
  EXPECT_STREQ(empty.text, "-------");
}

class RouteCdu : public ::testing::Test {
 protected:
  OnsComputer ons;
  OnsCduInputs in;
  void SetUp() override {
    install_test_host();
    init_ons(ons);
    in.power_state = 1;
    in.power_available = true;
    in.zulu_hour = 10;
    in.zulu_minute = 0;
    in.on_ground = true;  // 240 kt for every time
    in.lat = 44.0 * Deg;
    in.lon = 21.0 * Deg;
    ons.cdu_page = OnsPage::Menu1;
  }
  void TearDown() override { uninstall_test_host(); }
  PresentPosition here() const { return PresentPosition{in.lat, in.lon}; }
  // `n` waypoints due south of the aircraft, 1.003 degrees apart (60.18 nm),
  // named A, B, C ... ("" leaves them without identifiers).
  void fill(nav_plan& plan, int n, bool named = true) {
    clear_plan(plan);
    for (int i = 0; i < n; ++i) {
      // i % 26 wraps the letters, so waypoint 27 is A again. With named false the identifier is
      // empty.
      const char ident[2] = {static_cast<char>(named ? 'A' + i % 26 : 0), 0};
      // Latitude 44 - 1.003 * (i + 1) puts the first waypoint 60.18 nm from here and each next one
      // 60.18 nm further south. Waypoint numbers start at 1.
      ASSERT_TRUE(insert_waypoint(plan, i + 1, ident, 44.0 - 1.003 * (i + 1), 21.0, here()));
    }
  }
  void open(int32_t page) {
    // go_to_page switches the page with the inputs at hand, and one frame draws it.
    go_to_page(ons, page, in);
    ons_cdu_frame(ons, in);
  }
  // One key, and the frame after it that shows what it did.
  void key(int32_t k) {
    press_ons_key(ons, k);
    ons_cdu_frame(ons, in);
    ons_cdu_frame(ons, in);
  }
  // Digits, and N S E W for the hemisphere keys.
  void type(const char* keys) {
    for (const char* c = keys; *c != 0; ++c) {
      // N, S, E and W map to digits 2, 8, 6 and 4. Any other non-digit is skipped.
      if (*c == 'N') key(OnsKey::digit(2));
      if (*c == 'S') key(OnsKey::digit(8));
      if (*c == 'E') key(OnsKey::digit(6));
      if (*c == 'W') key(OnsKey::digit(4));
      if (*c >= '0' && *c <= '9') key(OnsKey::digit(*c - '0'));
    }
  }
  std::string line(int row) const { return ons_line(ons, row); }
  std::string name(const nav_plan& plan, int index) const {
    char out[8];
    waypoint_name(plan, index, out);
    return out;
  }
  // This reads the per-page state that set_entry_state forces in the tables below.
  int32_t state(int32_t page) const { return entry_state_on(ons, page); }
};

// ---- Page 9 ----------------------------------------------------------------------------------

TEST_F(RouteCdu, SupplementalRouteLinesAndSubPages) {
  fill(ons.supplemental_plan, 5);
  open(OnsPage::SupplementalRoute);
  EXPECT_EQ(line(1), "  ROUTE  DBW 1/2");
  EXPECT_EQ(line(2), "  SUPPLEMENTAL A");
  EXPECT_EQ(line(3), "01 A       60.2 ");
  EXPECT_EQ(line(6), "04 D       60.2 ");
  EXPECT_EQ(line(7), "     WPT __     ");
  // A plan with waypoints offers EXEC, DEL and REV; an empty plan offers only ACT.
  EXPECT_EQ(line(8), "ACT EXEC DEL REV");
  key(OnsKey::Fwd);
  EXPECT_EQ(line(1), "  ROUTE  DBW 2/2");
  EXPECT_EQ(line(3), "05 E       60.2 ");
  EXPECT_EQ(line(4), std::string(16, ' '));  // past the plan's end
  // Fwd wraps from 2/2 back to 1/2, and Rev goes the other way.
  key(OnsKey::Fwd);
  EXPECT_EQ(line(1), "  ROUTE  DBW 1/2");
  key(OnsKey::Rev);
  EXPECT_EQ(line(1), "  ROUTE  DBW 2/2");
  clear_plan(ons.supplemental_plan);
  open(OnsPage::SupplementalRoute);
  EXPECT_EQ(line(1), "  ROUTE  DBW 1/1");
  EXPECT_EQ(line(8), "ACT             ");
}

TEST_F(RouteCdu, SupplementalRouteKeys) {
  // Each row fills count waypoints and forces the page's pending state: 9 is the EXEC question, 8
  // the DEL question. It types any digits, then presses one key. The ENT light is on only while
  // EXEC or DEL asks, and a second question replaces the first.
  struct Case {
    const char* what;
    int count;        // supplemental waypoints
    int32_t pending;  // the page's own state before the key
    const char* typed;
    int32_t key;
    int32_t page;  // after
    int32_t state;
    int count_after;
    int32_t ent_light;
  } cases[] = {
      {"EXEC asks", 3, 0, "", OnsKey::Line1 + 1, OnsPage::SupplementalRoute, 9, 3, 1},
      {"EXEC on an empty plan", 0, 0, "", OnsKey::Line1 + 1, OnsPage::SupplementalRoute, 0, 0, 0},
      {"DEL asks", 3, 0, "", OnsKey::Line1 + 2, OnsPage::SupplementalRoute, 8, 3, 1},
      {"DEL on an empty plan", 0, 0, "", OnsKey::Line1 + 2, OnsPage::SupplementalRoute, 0, 0, 0},
      {"ENT deletes", 3, 8, "", OnsKey::Ent, OnsPage::SupplementalRoute, 0, 0, 0},
      {"ENT executes", 3, 9, "", OnsKey::Ent, OnsPage::ActiveRoute, 0, 3, 0},
      {"ENT with nothing pending", 3, 0, "", OnsKey::Ent, OnsPage::SupplementalRoute, 0, 3, 0},
      {"a second confirmation replaces the first", 3, 8, "", OnsKey::Line1 + 1, OnsPage::SupplementalRoute, 9, 3, 1},
      {"ACT", 3, 0, "", OnsKey::Line1, OnsPage::ActiveRoute, 0, 3, 0},
      {"RTE", 3, 0, "", OnsKey::Rte, OnsPage::ActiveRoute, 0, 3, 0},
      {"TKC", 3, 0, "", OnsKey::Tkc, OnsPage::TrackChange, 0, 3, 0},
      {"MENU keeps a pending DEL", 3, 8, "", OnsKey::Menu, OnsPage::Menu1, 8, 3, 0},
      {"02 views waypoint 2", 3, 0, "0", OnsKey::digit(2), OnsPage::RouteWpt, 0, 3, 0},
      {"07 adds at the end", 3, 0, "0", OnsKey::digit(7), OnsPage::RouteWpt, 1, 3, 0},
      {"00 is no waypoint", 3, 0, "0", OnsKey::digit(0), OnsPage::SupplementalRoute, 0, 3, 0},
      {"HLD does nothing", 3, 0, "", OnsKey::Hld, OnsPage::SupplementalRoute, 0, 3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(ons.supplemental_plan, c.count);
    ons.ent_light = 0;
    // This forces a pending question without pressing EXEC or DEL.
    set_entry_state(ons, OnsPage::SupplementalRoute, c.pending);
    open(OnsPage::SupplementalRoute);
    type(c.typed);
    key(c.key);
    EXPECT_EQ(ons.cdu_page, c.page);
    // The state the case names belongs to the page it ends on (ROUTE WPT's
    // add entry), else to the supplemental route.
    EXPECT_EQ(state(c.page == OnsPage::RouteWpt ? OnsPage::RouteWpt : OnsPage::SupplementalRoute), c.state);
    EXPECT_EQ(ons.supplemental_plan.count, c.count_after);
    // ent_light is reset before each row, so a lit light comes only from this row's key.
    EXPECT_EQ(ons.ent_light, c.ent_light);
  }
}

TEST_F(RouteCdu, ExecuteFliesTheSupplementalPlanAndReverseTurnsIt) {
  fill(ons.supplemental_plan, 3);
  open(OnsPage::SupplementalRoute);
  key(OnsKey::Line4);  // REV
  EXPECT_EQ(name(ons.supplemental_plan, 0), "C");
  // Reversed, C is first, measured from here: 3 x 60.18 = 180.54, shown as 180.6.
  EXPECT_EQ(line(3), "01 C      180.6 ");  // recomputed from the present position
  EXPECT_EQ(line(5), "03 A       60.2 ");
  key(OnsKey::Line1 + 1);
  EXPECT_EQ(line(6), "ENT EXECUTE     ");
  EXPECT_EQ(line(7), "FLT PLAN        ");
  // ENT copies the plan to the active plan, starting at its first waypoint, and opens the active
  // route.
  key(OnsKey::Ent);
  ASSERT_EQ(ons.cdu_page, OnsPage::ActiveRoute);
  EXPECT_EQ(ons.active_plan.count, 3);
  EXPECT_EQ(ons.active_plan.to_index, 0);
  EXPECT_EQ(name(ons.active_plan, 2), "A");
  key(OnsKey::Line1);  // SUP, then DEL and its confirmation
  key(OnsKey::Line1 + 2);
  EXPECT_EQ(line(6), "PRESS ENTER     ");
  EXPECT_EQ(line(7), "DELETE SUP PLAN ");
  key(OnsKey::Ent);
  // Deleting the supplemental plan leaves the active copy whole.
  EXPECT_EQ(ons.supplemental_plan.count, 0);
  EXPECT_EQ(ons.active_plan.count, 3);
  EXPECT_EQ(line(8), "ACT             ");
}

// ---- Page 10 ---------------------------------------------------------------------------------

TEST_F(RouteCdu, ActiveRouteColumnsCycle) {
  fill(ons.active_plan, 6);
  open(OnsPage::ActiveRoute);
  struct Column {
    // Line1+2 steps the column ETA, TTG, DTG, DBW and back to ETA, and the label shows the next
    // column. A's ETA is 10:00 plus 15 minutes; B's TTG is 30 minutes.
    const char* title;
    const char* first;
    const char* second;
    const char* labels;
  } columns[] = {
      {"  ROUTE  ETA 1/2", "01 A      10:15 ", "02 B      10:30 ", "SUP COPY TTG STS"},
      {"  ROUTE  TTG 1/2", "01 A      00:15 ", "02 B      00:30 ", "SUP COPY DTG STS"},
      {"  ROUTE  DTG 1/2", "01 A       60.2 ", "02 B      120.5 ", "SUP COPY DBW STS"},
      {"  ROUTE  DBW 1/2", "01 A       60.2 ", "02 B       60.2 ", "SUP COPY ETA STS"},
      {"  ROUTE  ETA 1/2", "01 A      10:15 ", "02 B      10:30 ", "SUP COPY TTG STS"},
  };
  for (const Column& c : columns) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(line(1), c.title);
    EXPECT_EQ(line(3), c.first);
    EXPECT_EQ(line(4), c.second);
    EXPECT_EQ(line(8), c.labels);
    // The key after the last row leaves the column on TTG.
    key(OnsKey::Line1 + 2);
  }
  // Two waypoints passed: the list starts at the to-waypoint, page_total follows.
  ons.active_plan.to_index = 2;
  ons.active_plan.from_index = 1;
  ons_cdu_frame(ons, in);
  // From C on, four waypoints remain, which fit one sub-page: 1/1, still in the TTG column.
  EXPECT_EQ(line(1), "  ROUTE  TTG 1/1");
  EXPECT_EQ(line(3).substr(0, 9), "03 C     ");
  EXPECT_EQ(line(2), "     B->C      A");
}

TEST_F(RouteCdu, ActiveRouteTimesAcrossMidnightAndBeyondADay) {
  fill(ons.active_plan, 1);  // 60.18 nm: 15 minutes at 240 kt
  struct Case {
    // A ground speed of 0 marks the aircraft on the ground, and so 240 kt. Column 0 is ETA and 1
    // is TTG. 23:50 plus 15 minutes wraps past midnight to 00:05.
    double hour, minute;
    double ground_speed;  // metres per second; 0: on the ground
    int32_t column;
    const char* line3;
  } cases[] = {
      {10, 0, 0, 0, "01 A      10:15 "},
      {23, 50, 0, 0, "01 A      00:05 "},  // 1445 minutes
      {23, 45, 0, 0, "01 A      00:00 "},  // exactly 1440
      {23, 59, 0, 1, "01 A      00:15 "},  // the time to go has no clock
      // 1510 minutes to go: a day less, 70 minutes.
      {10, 0, 60.18 * 60.0 / 1510.5 / 1.943844, 1, "01 A      01:10 "},
      {10, 0, 60.18 * 60.0 / 1510.5 / 1.943844, 0, "01 A      11:10 "},
  };
  open(OnsPage::ActiveRoute);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line3);
    in.zulu_hour = c.hour;
    in.zulu_minute = c.minute;
    in.on_ground = c.ground_speed == 0.0;
    in.ground_speed = c.ground_speed;
    // route_data is the column shown, set directly.
    ons.cdu.route_data = c.column;
    ons_cdu_frame(ons, in);
    EXPECT_EQ(line(3), c.line3);
  }
}

TEST_F(RouteCdu, ActiveRouteCopyStatusAndNumbers) {
  fill(ons.active_plan, 3);
  open(OnsPage::ActiveRoute);
  key(OnsKey::Line1 + 1);  // COPY
  EXPECT_EQ(ons.cdu_page, OnsPage::SupplementalRoute);
  // COPY fills the supplemental plan with the active plan's waypoints and opens the supplemental
  // route.
  EXPECT_EQ(ons.supplemental_plan.count, 3);
  EXPECT_EQ(name(ons.supplemental_plan, 1), "B");
  key(OnsKey::Line1);  // ACT
  key(OnsKey::Line4);  // STS
  // STS leads to the OMEGA/VLF page.
  EXPECT_EQ(ons.cdu_page, OnsPage::OmegaVlf);
  key(OnsKey::Rte);
  type("0");
  // A first digit shows in the number field, and Clr empties it.
  EXPECT_EQ(line(7), "     WPT 0_     ");
  key(OnsKey::Clr);
  EXPECT_EQ(line(7), "     WPT __     ");
  type("09");
  EXPECT_EQ(ons.cdu_page, OnsPage::RouteWpt);
  // 09 on a three-waypoint plan is past the end, so ROUTE WPT opens in its add state, 1, at number
  // 4. previous_page keeps the page it came from.
  EXPECT_EQ(ons.cdu.wpt_number, 4);  // add after the last
  EXPECT_EQ(state(OnsPage::RouteWpt), 1);
  EXPECT_EQ(ons.cdu.previous_page, OnsPage::ActiveRoute);
}

// ---- Page 11 ---------------------------------------------------------------------------------

TEST_F(RouteCdu, RouteWptKeysByState) {
  struct Case {
    // Each row opens waypoint 2 of three, forces the ROUTE WPT state and scratch text, then
    // presses one key. From the rows: 0 is the view, 1 the add entry, 2 and 5 identifier entries,
    // 3 and 6 latitudes, 4 and 7 longitudes, 8 a pending delete.
    int32_t state;
    const char* scratch;  // what the entry holds before the key
    int32_t key;
    int32_t want_state;
    int32_t want_page;
    int32_t want_wpt;
    const char* want_scratch;  // null: not looked at
  } cases[] = {
      {0, "", OnsKey::Line1, 0, OnsPage::SupplementalRoute, 2, nullptr},
      {0, "", OnsKey::Line1 + 1, 8, OnsPage::RouteWpt, 2, nullptr},
      {0, "", OnsKey::Line1 + 2, 1, OnsPage::RouteWpt, 2, nullptr},
      {0, "", OnsKey::Line4, 5, OnsPage::RouteWpt, 2, "-------"},
      {0, "", OnsKey::digit(2), 6, OnsPage::RouteWpt, 2, "N-----"},
      {0, "", OnsKey::digit(8), 6, OnsPage::RouteWpt, 2, "S-----"},
      {0, "", OnsKey::digit(6), 7, OnsPage::RouteWpt, 2, "E------"},
      {0, "", OnsKey::digit(4), 7, OnsPage::RouteWpt, 2, "W------"},
      {0, "", OnsKey::digit(1), 0, OnsPage::RouteWpt, 2, nullptr},
      {0, "", OnsKey::Rev, 0, OnsPage::RouteWpt, 1, nullptr},
      {0, "", OnsKey::Fwd, 0, OnsPage::RouteWpt, 3, nullptr},
      {0, "", OnsKey::Ent, 0, OnsPage::RouteWpt, 2, nullptr},
      {0, "", OnsKey::Clr, 0, OnsPage::RouteWpt, 2, nullptr},
      {0, "", OnsKey::Nav, 0, OnsPage::NavData, 2, nullptr},
      {1, "", OnsKey::Line1, 0, OnsPage::SupplementalRoute, 2, nullptr},
      {1, "", OnsKey::Line4, 2, OnsPage::RouteWpt, 2, "-------"},
      {1, "", OnsKey::digit(8), 3, OnsPage::RouteWpt, 2, "S-----"},
      {1, "", OnsKey::digit(4), 4, OnsPage::RouteWpt, 2, "W------"},
      {1, "", OnsKey::digit(5), 1, OnsPage::RouteWpt, 2, nullptr},
      {1, "", OnsKey::Line1 + 1, 1, OnsPage::RouteWpt, 2, nullptr},
      {1, "", OnsKey::Rev, 1, OnsPage::RouteWpt, 2, nullptr},  // no stepping while adding
      {1, "", OnsKey::Ent, 0, OnsPage::RouteWpt, 2, nullptr},  // no position: nothing added
      {2, "12", OnsKey::Line1, 2, OnsPage::RouteWpt, 2, "1D-----"},
      {2, "12", OnsKey::Line1 + 2, 2, OnsPage::RouteWpt, 2, "1F-----"},
      {2, "12", OnsKey::digit(3), 2, OnsPage::RouteWpt, 2, "123----"},
      {2, "12", OnsKey::Clr, 2, OnsPage::RouteWpt, 2, "1------"},
      {2, "", OnsKey::Clr, 1, OnsPage::RouteWpt, 2, "------"},
      {2, "123456", OnsKey::digit(7), 2, OnsPage::RouteWpt, 2, "123456-"},  // six characters at most
      {2, "12", OnsKey::Ent, 1, OnsPage::RouteWpt, 2, nullptr},
      {3, "N4", OnsKey::Clr, 3, OnsPage::RouteWpt, 2, "N-----"},
      {3, "N", OnsKey::Clr, 1, OnsPage::RouteWpt, 2, "+-----"},
      {3, "N4730", OnsKey::digit(0), 1, OnsPage::RouteWpt, 2, nullptr},
      {3, "N9100", OnsKey::digit(0), 1, OnsPage::RouteWpt, 2, "+-----"},  // refused
      {3, "N4", OnsKey::Line1, 0, OnsPage::RouteWpt, 2, nullptr},
      {4, "W", OnsKey::Clr, 1, OnsPage::RouteWpt, 2, "+------"},
      {4, "W12218", OnsKey::digit(6), 1, OnsPage::RouteWpt, 2, nullptr},
      {4, "E18100", OnsKey::digit(0), 1, OnsPage::RouteWpt, 2, "+------"},
      {5, "7", OnsKey::Line1 + 1, 5, OnsPage::RouteWpt, 2, "T------"},
      {5, "7", OnsKey::Ent, 0, OnsPage::RouteWpt, 2, nullptr},
      {6, "N4", OnsKey::Line1, 0, OnsPage::RouteWpt, 2, nullptr},
      {6, "N4760", OnsKey::digit(1), 6, OnsPage::RouteWpt, 2, "+-----"},  // refused: the state stays
      {6, "N4730", OnsKey::digit(0), 0, OnsPage::RouteWpt, 2, nullptr},
      {7, "W12200", OnsKey::digit(0), 0, OnsPage::RouteWpt, 2, nullptr},
      {7, "E18100", OnsKey::digit(0), 0, OnsPage::RouteWpt, 2, "+------"},  // refused: back to the view
      {8, "", OnsKey::Line1, 0, OnsPage::RouteWpt, 2, nullptr},
      {8, "", OnsKey::Line1 + 1, 8, OnsPage::RouteWpt, 2, nullptr},
      {8, "", OnsKey::Ent, 0, OnsPage::RouteWpt, 2, nullptr},
  };
  // Refusals differ by state. A refused latitude or longitude in the add entry (3 or 4) goes back
  // to state 1 with an empty template. A refused change of latitude (6) stays in 6, and a refused
  // change of longitude (7) goes back to the view.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.state) + " '" + c.scratch + "' key " + std::to_string(c.key));
    fill(ons.supplemental_plan, 3);
    open(OnsPage::SupplementalRoute);
    type("02");
    ASSERT_EQ(ons.cdu_page, OnsPage::RouteWpt);
    set_entry_state(ons, OnsPage::RouteWpt, c.state);
    // All entries share one scratch field. Latitudes use a six-place template, longitudes seven
    // with the + first, and identifiers seven dashes.
    cdu_field& s = ons.cdu.fields.scratch;
    const bool lat = c.state == 3 || c.state == 6;
    const bool lon = c.state == 4 || c.state == 7;
    reset_field(s, lat ? "+-----" : lon ? "+------" : "-------");
    // The case's text is copied over the start of the template, and count is set to match, as if
    // typed.
    std::memcpy(s.text, c.scratch, std::strlen(c.scratch));
    s.count = static_cast<int32_t>(std::strlen(c.scratch));
    key(c.key);
    EXPECT_EQ(ons.cdu_page, c.want_page);
    EXPECT_EQ(state(OnsPage::RouteWpt), c.want_state);
    EXPECT_EQ(ons.cdu.wpt_number, c.want_wpt);
    if (c.want_scratch != nullptr) {
      EXPECT_STREQ(ons.cdu.fields.scratch.text, c.want_scratch);
    }
    // Only ENT on a pending delete removes a waypoint; every other row leaves three.
    const int32_t after = c.state == 8 && c.key == OnsKey::Ent ? 2 : 3;
    EXPECT_EQ(ons.supplemental_plan.count, after);
  }
}

TEST_F(RouteCdu, RouteWptAddsAWaypointTypedWithTheLetterGroups) {
  fill(ons.supplemental_plan, 3);
  open(OnsPage::SupplementalRoute);
  // 05 on three waypoints opens the add entry for waypoint 4.
  type("05");
  EXPECT_EQ(line(1), "   ROUTE  WPT   ");
  EXPECT_EQ(line(3), "ADD 04  ------  ");
  EXPECT_EQ(line(4),
            "LAT  +   --\xBA"
            "--.-");
  EXPECT_EQ(line(5),
            "LON  +  ---\xBA"
            "--.-");
  EXPECT_EQ(line(7), " N/S        E/W ");
  EXPECT_EQ(line(8), "RTN          ID ");
  key(OnsKey::Line4);  // ID
  // Q A R E N: 6 and the second letter, 1 and the first, 6 and the third ...
  const int32_t letters[][2] = {{6, 1}, {1, 0}, {6, 2}, {2, 1}, {5, 1}};
  for (const auto& l : letters) {
    // Each letter is its group's digit, then the line key for its place: Q is 6 then Line1+1.
    key(OnsKey::digit(l[0]));
    key(OnsKey::Line1 + l[1]);
  }
  key(OnsKey::digit(1));  // a digit stays a digit
  EXPECT_EQ(line(7), "QAREN1-         ");
  EXPECT_EQ(line(8), " A   B   C      ");
  // Clr removes the trailing 1, and ENT stores QAREN as the identifier.
  key(OnsKey::Clr);
  key(OnsKey::Ent);
  EXPECT_EQ(line(3), "ADD 04  QAREN   ");
  // N44383 is 44 degrees 38.3 minutes north.
  type("N44383");
  EXPECT_EQ(line(4),
            "LAT  N   44\xBA"
            "38.3");
  EXPECT_EQ(line(6), std::string(16, ' '));
  type("N91000");  // refused: the latitude entered stays
  EXPECT_EQ(state(OnsPage::RouteWpt), 1);
  EXPECT_EQ(line(4),
            "LAT  N   44\xBA"
            "38.3");
  // W021011 is 21 degrees 1.1 minutes west. With both positions in, the entry asks for ENT and
  // lights it.
  type("W021011");
  EXPECT_EQ(line(7), "PRESS ENTER     ");
  EXPECT_EQ(ons.ent_light, 1);
  key(OnsKey::Ent);
  EXPECT_EQ(ons.ent_light, 0);
  EXPECT_EQ(state(OnsPage::RouteWpt), 0);
  ASSERT_EQ(ons.supplemental_plan.count, 4);
  const nav_waypoint& w = ons.supplemental_plan.waypoints[3];
  EXPECT_EQ(name(ons.supplemental_plan, 3), "QAREN");
  // Stored in degrees, west positive: 21 + 1.1/60 for the longitude.
  EXPECT_NEAR(w.lat, 44.0 + 38.3 / 60.0, 1e-9);
  EXPECT_NEAR(w.lon, 21.0 + 1.1 / 60.0, 1e-9);
  EXPECT_EQ(ons.cdu.wpt_number, 5);  // ready for the next one at the end
  EXPECT_EQ(line(3), std::string(16, ' '));
  // Rev steps back to the stored waypoint, shown as the view.
  key(OnsKey::Rev);
  EXPECT_EQ(line(3), "WPT  04 QAREN   ");
  EXPECT_EQ(line(4),
            "LAT   N 44\xBA"
            "38.3'");
  EXPECT_EQ(line(5),
            "LON   W 21\xBA"
            " 1.1'");
  EXPECT_EQ(line(8), "RTN DEL  ADD  ID");
}

TEST_F(RouteCdu, RouteWptAddWithoutIdentifierOrPosition) {
  fill(ons.active_plan, 2);
  open(OnsPage::ActiveRoute);
  // 03 on two waypoints opens the add entry, here from the active route.
  type("03");
  // The longitude goes in first; the two positions may come in either order.
  type("E010300");
  type("10000");  // digits without a hemisphere key: nothing
  EXPECT_EQ(state(OnsPage::RouteWpt), 1);
  EXPECT_EQ(line(7), " N/S        E/W ");  // no latitude yet
  type("S10000");
  type("0");
  EXPECT_EQ(line(6), "ENTER ID NOW?   ");
  EXPECT_EQ(line(7), "OR PRESS ENTER  ");
  // ENT adds the waypoint without an identifier.
  key(OnsKey::Ent);
  ASSERT_EQ(ons.active_plan.count, 3);
  // No identifier typed: an empty one, shown by its number, never the dashes.
  EXPECT_FALSE(waypoint_has_ident(ons.active_plan.waypoints[2]));
  EXPECT_EQ(name(ons.active_plan, 2), "WPT03");
  EXPECT_NEAR(ons.active_plan.waypoints[2].lon, -10.5, 1e-9);
  EXPECT_NEAR(ons.active_plan.waypoints[2].lat, -10.0, 1e-9);
  // An identifier without a position adds nothing.
  key(OnsKey::Line1 + 2);
  key(OnsKey::Line4);
  type("1");
  key(OnsKey::Ent);
  // The first ENT takes the identifier back to the add entry. The second leaves it with no
  // position, so nothing is stored.
  key(OnsKey::Ent);
  EXPECT_EQ(ons.active_plan.count, 3);
  EXPECT_EQ(state(OnsPage::RouteWpt), 0);
}

TEST_F(RouteCdu, RouteWptChangesDeletesAndRenumbers) {
  fill(ons.active_plan, 5);
  open(OnsPage::ActiveRoute);
  type("03");
  key(OnsKey::Line4);  // ID: change the identifier
  type("7");
  // T, from group 7, replaces the digit, and ENT stores it on waypoint 3 at once.
  key(OnsKey::Line1 + 1);  // T
  key(OnsKey::Ent);
  EXPECT_EQ(name(ons.active_plan, 2), "T");
  EXPECT_EQ(ons.active_plan.waypoints[2].ident[6], 0);
  type("W0200000");  // the longitude, then one digit too many (a hemisphere key on the view)
  EXPECT_NEAR(ons.active_plan.waypoints[2].lon, 20.0, 1e-9);
  EXPECT_EQ(state(OnsPage::RouteWpt), 0);
  // Changing a position recomputes the legs, so the course of 180 along the due-south plan no
  // longer holds.
  EXPECT_NE(ons.active_plan.waypoints[2].course, 180);  // the legs recomputed
  key(OnsKey::Line1 + 1);                               // DEL
  // DEL warns of renumbering and lights ENT.
  EXPECT_EQ(line(6), "RENUMBERED      ");
  EXPECT_EQ(ons.ent_light, 1);
  key(OnsKey::Ent);
  ASSERT_EQ(ons.active_plan.count, 4);
  EXPECT_EQ(name(ons.active_plan, 2), "D");  // the old 4 and 5 are 3 and 4
  EXPECT_EQ(name(ons.active_plan, 3), "E");
  // 120.41 nm: D's leg now starts at B, two steps of 1.003 degrees away.
  EXPECT_NEAR(ons.active_plan.waypoints[2].leg_distance, 120.41, 0.01);  // from B now
}

// ---- Obvious faults, refused -----------------------------------------------------------------

TEST_F(RouteCdu, RouteWptPastTheEndOfAnEmptyPlanTouchesNothing) {
  open(OnsPage::ActiveRoute);
  type("01");  // an add on the empty plan, left with ENT
  key(OnsKey::Ent);
  // Waypoint 1 is not there, so the view has nothing to act on.
  ASSERT_EQ(state(OnsPage::RouteWpt), 0);
  EXPECT_EQ(ons.cdu.wpt_number, 1);
  for (int32_t k :
       {OnsKey::Line1 + 1, OnsKey::Ent, OnsKey::Rev, OnsKey::Fwd, OnsKey::Line4, OnsKey::digit(2), OnsKey::digit(4)}) {
    SCOPED_TRACE(k);
    key(k);
    EXPECT_EQ(state(OnsPage::RouteWpt), 0);  // no DEL, ID or position change of a waypoint not there
    EXPECT_EQ(ons.cdu.wpt_number, 1);
    EXPECT_EQ(ons.active_plan.count, 0);
    EXPECT_EQ(ons.ent_light, 0);
  }
  EXPECT_EQ(line(3), std::string(16, ' '));
  // The next add goes in as waypoint 1.
  key(OnsKey::Line1 + 2);
  // A full position: N 45 00.0, then W 21 00.0.
  type("N45000W0210000");
  key(OnsKey::Ent);
  EXPECT_EQ(ons.active_plan.count, 1);
  EXPECT_EQ(ons.active_plan.waypoints[0].lat, 45.0);
}

TEST_F(RouteCdu, AFullPlanTakesNoHundredthWaypoint) {
  // Unnamed waypoints show as WPT and their number, such as WPT50.
  fill(ons.supplemental_plan, NavPlanSize, false);
  const nav_waypoint last = ons.supplemental_plan.waypoints[NavPlanSize - 1];
  open(OnsPage::SupplementalRoute);
  type("50");
  ASSERT_EQ(ons.cdu.wpt_number, 50);
  key(OnsKey::Line1 + 2);  // ADD: not opened on a full plan
  EXPECT_EQ(state(OnsPage::RouteWpt), 0);
  key(OnsKey::Ent);
  EXPECT_EQ(ons.supplemental_plan.count, NavPlanSize);
  // The last waypoint is unchanged.
  EXPECT_EQ(ons.supplemental_plan.waypoints[NavPlanSize - 1].lat, last.lat);
  EXPECT_EQ(line(3), "WPT  50 WPT50   ");  // still the view
}

TEST_F(RouteCdu, APendingConfirmationStaysOnItsOwnPage) {
  fill(ons.supplemental_plan, 3);
  open(OnsPage::SupplementalRoute);
  key(OnsKey::Line1 + 2);  // DEL pending
  type("02");              // waypoint 2 in view
  ASSERT_EQ(ons.cdu_page, OnsPage::RouteWpt);
  EXPECT_EQ(line(8), "RTN DEL  ADD  ID");  // the view, not a delete confirmation
  // ENT on the view is not the route page's question, so nothing is deleted.
  key(OnsKey::Ent);
  EXPECT_EQ(ons.supplemental_plan.count, 3);
  key(OnsKey::Line1);  // RTN: the route page still asks
  EXPECT_EQ(line(7), "DELETE SUP PLAN ");
  // EXEC replaces the pending DEL, as a second question does.
  key(OnsKey::Line1 + 1);  // EXEC instead
  key(OnsKey::Tkc);
  EXPECT_EQ(line(8), "MODE     RMT    ");  // TRACK CHANGE sees no state of its own
  key(OnsKey::Line1 + 2);
  EXPECT_EQ(ons.cdu_page, OnsPage::Remote);
  EXPECT_EQ(line(8), "RTN     SUP  DIR");
  // ENT on REMOTE does not run the pending EXEC: the active plan stays empty.
  key(OnsKey::Ent);
  EXPECT_EQ(ons.active_plan.count, 0);
  key(OnsKey::Menu);
  // MENU 7 opens the active route, and Line1 there leads to the supplemental route.
  key(OnsKey::digit(7));
  key(OnsKey::Line1);  // back on the supplemental route: EXEC still pending
  EXPECT_EQ(line(6), "ENT EXECUTE     ");
  key(OnsKey::Ent);
  EXPECT_EQ(ons.active_plan.count, 3);
}

TEST_F(RouteCdu, InsertAndDeleteBeforeTheToWaypointKeepTheLegFlown) {
  fill(ons.active_plan, 4);
  ons.active_plan.to_index = 2;  // flying B -> C
  ons.active_plan.from_index = 1;
  // Waypoint numbers start at 1, so this deletes A. Both indices move down one, and the leg stays
  // B -> C.
  ASSERT_TRUE(delete_waypoint(ons.active_plan, 1, here()));
  EXPECT_EQ(name(ons.active_plan, ons.active_plan.to_index), "C");
  EXPECT_EQ(ons.active_plan.from_index, 0);
  // X goes in as waypoint 1, ahead of both, and both indices move up: still B -> C.
  ASSERT_TRUE(insert_waypoint(ons.active_plan, 1, "X", 43.0, 21.0, here()));
  EXPECT_EQ(name(ons.active_plan, ons.active_plan.to_index), "C");
  EXPECT_EQ(name(ons.active_plan, ons.active_plan.from_index), "B");
  ons.active_plan.to_index = 3;  // flying to D, the last
  ons.active_plan.from_index = 2;
  // Deleting D, the to-waypoint and the last one, leaves C as the to-waypoint.
  ASSERT_TRUE(delete_waypoint(ons.active_plan, 4, here()));
  EXPECT_EQ(name(ons.active_plan, ons.active_plan.to_index), "C");
}

// ---- Page 16 ---------------------------------------------------------------------------------

TEST_F(RouteCdu, TrackChangeAppendsANewTargetThenGoesDirect) {
  fill(ons.active_plan, 5);
  open(OnsPage::TrackChange);
  EXPECT_EQ(line(1), "  TRACK CHANGE  ");
  EXPECT_EQ(line(3), " 01 A           ");
  EXPECT_EQ(line(7), "    00->__      ");
  EXPECT_EQ(line(8), "MODE     RMT    ");
  // 07 on five waypoints is past the end, so TRACK CHANGE opens its own add entry, state 1, for
  // waypoint 6.
  type("07");
  EXPECT_EQ(state(OnsPage::TrackChange), 1);
  EXPECT_EQ(line(3), "ADD 06  ------  ");
  key(OnsKey::Line4);
  type("1234567");  // six characters at most here
  EXPECT_EQ(line(7), "123456          ");
  key(OnsKey::Ent);
  type("N40000W0200000");
  EXPECT_EQ(line(7), "PRESS ENTER     ");
  EXPECT_EQ(ons.ent_light, 0);  // not lit on this page until the waypoint is stored
  // ENT stores waypoint 6, and the page moves to state 10, the direct-to question, with ENT lit.
  key(OnsKey::Ent);
  ASSERT_EQ(ons.active_plan.count, 6);
  EXPECT_EQ(state(OnsPage::TrackChange), 10);
  EXPECT_EQ(ons.ent_light, 1);
  EXPECT_EQ(line(3), "    00->123456  ");
  EXPECT_EQ(line(4),
            "LAT   N 40\xBA"
            " 0.0'");
  EXPECT_EQ(line(7), "  PRESS ENTER   ");
  // ENT confirms the direct-to: to_index 5 is the new waypoint, from_index -1 is the present
  // position shown as WPT00, and NAV DATA opens.
  key(OnsKey::Ent);
  EXPECT_EQ(ons.cdu_page, OnsPage::NavData);
  EXPECT_EQ(ons.active_plan.to_index, 5);
  EXPECT_EQ(ons.active_plan.from_index, -1);
  EXPECT_EQ(line(2), " WPT00->123456 A");
}

TEST_F(RouteCdu, TrackChangeKeys) {
  struct Case {
    const char* what;
    int32_t state;
    const char* typed;
    int32_t key;
    int32_t want_state;
    int32_t want_page;
    int32_t want_mode;
  } cases[] = {
      {"MODE", 0, "", OnsKey::Line1, 0, OnsPage::TrackChange, OnsMode::Manual},
      {"RMT", 0, "", OnsKey::Line1 + 2, 0, OnsPage::Remote, OnsMode::Automatic},
      {"TKC does nothing", 0, "", OnsKey::Tkc, 0, OnsPage::TrackChange, OnsMode::Automatic},
      {"03: confirm", 0, "0", OnsKey::digit(3), 10, OnsPage::TrackChange, OnsMode::Automatic},
      {"00 is no waypoint", 0, "0", OnsKey::digit(0), 0, OnsPage::TrackChange, OnsMode::Automatic},
      {"RTN from confirm", 10, "", OnsKey::Line1, 0, OnsPage::TrackChange, OnsMode::Automatic},
      {"RTN from the add entry", 1, "", OnsKey::Line1, 0, OnsPage::TrackChange, OnsMode::Automatic},
      {"RTN from a latitude", 3, "", OnsKey::Line1, 0, OnsPage::TrackChange, OnsMode::Automatic},
      {"ID", 1, "", OnsKey::Line4, 2, OnsPage::TrackChange, OnsMode::Automatic},
      {"N/S", 1, "", OnsKey::digit(2), 3, OnsPage::TrackChange, OnsMode::Automatic},
      {"E/W", 1, "", OnsKey::digit(6), 4, OnsPage::TrackChange, OnsMode::Automatic},
      {"ENT without a position", 1, "", OnsKey::Ent, 1, OnsPage::TrackChange, OnsMode::Automatic},
      {"ENT on the list", 0, "", OnsKey::Ent, 0, OnsPage::TrackChange, OnsMode::Automatic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill(ons.active_plan, 5);
    ons.ons_mode = OnsMode::Automatic;
    ons.tkc_target = 2;
    open(OnsPage::TrackChange);
    set_entry_state(ons, OnsPage::TrackChange, c.state);
    type(c.typed);
    key(c.key);
    EXPECT_EQ(ons.cdu_page, c.want_page);
    EXPECT_EQ(state(OnsPage::TrackChange), c.want_state);
    EXPECT_EQ(ons.ons_mode, c.want_mode);
    // No key here adds or removes a waypoint.
    EXPECT_EQ(ons.active_plan.count, 5);
    if (c.key == OnsKey::Line1 && c.state != 0) {  // RTN empties the number field
      EXPECT_EQ(line(7), "    00->__      ");
    }
  }
}

// ---- Page 17 ---------------------------------------------------------------------------------

TEST_F(RouteCdu, RemoteSelectionsAndTheirLines) {
  fill(ons.active_plan, 5);
  open(OnsPage::Remote);
  struct Step {
    int32_t key;
    const char* line1;
    const char* line2;
    const char* line8;
  } steps[] = {
      {0, "    REMOTE  -ACT", " ALONG F-PLAN  A", "RTN     SUP  DIR"},
      {OnsKey::Line1 + 2, "    REMOTE  -SUP", " ALONG F-PLAN  A", "RTN     ACT  DIR"},
      {OnsKey::Line4, "    REMOTE  -SUP", " DIRECT PATH   A", "RTN     ACT IDIR"},
      {OnsKey::Line1 + 2, "    REMOTE  -ACT", " DIRECT PATH   A", "RTN     SUP IDIR"},
      {OnsKey::Line4, "    REMOTE  -ACT", " ALONG F-PLAN  A", "RTN     SUP  DIR"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.line1);
    if (s.key != 0) key(s.key);
    EXPECT_EQ(line(1), s.line1);
    EXPECT_EQ(line(2), s.line2);
    EXPECT_EQ(line(8), s.line8);
  }
  EXPECT_EQ(line(7), "    __->__      ");
  EXPECT_EQ(line(3), "      ->        ");  // the pair 0/0 measures nothing
  EXPECT_EQ(line(4), "DISTANCE   ---.-");
  EXPECT_EQ(line(5), "TIME --:--/--:--");
  EXPECT_EQ(line(6), "T-DTK      ---\xBA ");
  // RTN leads back to TRACK CHANGE.
  key(OnsKey::Line1);
  EXPECT_EQ(ons.cdu_page, OnsPage::TrackChange);
}

TEST_F(RouteCdu, RemotePairsAcceptedAndMeasured) {
  fill(ons.active_plan, 5);
  fill(ons.supplemental_plan, 2);
  struct Case {
    // remote_selection is forced before the page opens. typed is two two-digit waypoint numbers,
    // from then to, stored 0-based, with 00 as -1, the present position. A backwards pair, an
    // equal pair or a number past the plan resets the pair to 0/0. 0003 measures 180.7 nm, 45
    // minutes at 240 kt: 00:45/10:45.
    const char* typed;
    int32_t selection;
    int32_t from, to;  // the pair after
    const char* line3;
    const char* line4;
    const char* line5;
    const char* line6;
  } cases[] = {
      {"0103", 0, 0, 2, "     A->C       ", "DISTANCE   120.4", "TIME 00:30/10:30", "T-DTK       180\xBA"},
      {"0103", 2, 0, 2, "     A->C       ", "DISTANCE   120.5", "TIME 00:30/10:30", "T-DTK       180\xBA"},
      {"0003", 2, -1, 2, " WPT00->C       ", "DISTANCE   180.7", "TIME 00:45/10:45", "T-DTK       180\xBA"},
      {"0301", 0, 0, 0, "      ->        ", "DISTANCE   ---.-", "TIME --:--/--:--", "T-DTK      ---\xBA "},
      {"0106", 0, 0, 0, "      ->        ", "DISTANCE   ---.-", "TIME --:--/--:--", "T-DTK      ---\xBA "},
      {"0505", 0, 0, 0, "      ->        ", "DISTANCE   ---.-", "TIME --:--/--:--", "T-DTK      ---\xBA "},
      {"0699", 0, 0, 0, "      ->        ", "DISTANCE   ---.-", "TIME --:--/--:--", "T-DTK      ---\xBA "},
      // Accepted against the active plan, beyond the supplemental plan's two: dashes.
      {"0104", 1, 0, 3, "      ->        ", "DISTANCE   ---.-", "TIME --:--/--:--", "T-DTK      ---\xBA "},
      {"0104", 3, 0, 3, "      ->        ", "DISTANCE   ---.-", "TIME --:--/--:--", "T-DTK      ---\xBA "},
      {"0102", 1, 0, 1, "     A->B       ", "DISTANCE    60.2", "TIME 00:15/10:15", "T-DTK       180\xBA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " selection " + std::to_string(c.selection));
    ons.remote_selection = c.selection;
    open(OnsPage::Remote);
    type(c.typed);
    EXPECT_EQ(ons.remote_from, c.from);
    EXPECT_EQ(ons.remote_to, c.to);
    // After each pair, the number field empties back to __->__.
    EXPECT_EQ(line(7), "    __->__      ");
    EXPECT_EQ(line(3), c.line3);
    EXPECT_EQ(line(4), c.line4);
    EXPECT_EQ(line(5), c.line5);
    EXPECT_EQ(line(6), c.line6);
  }
}

TEST_F(RouteCdu, RemoteToWpt99) {
  fill(ons.active_plan, 5);
  fill(ons.supplemental_plan, 2);
  open(OnsPage::Remote);
  type("0099");
  // 99 on a plan of five asks for WPT99's identifier and position, in state 1.
  ASSERT_EQ(state(OnsPage::Remote), 1);
  EXPECT_EQ(line(3), "ADD 99  ------  ");
  EXPECT_EQ(line(8), "RTN          ID ");
  key(OnsKey::Ent);  // nothing typed: nothing stored, still asking
  EXPECT_EQ(state(OnsPage::Remote), 1);
  EXPECT_FALSE(waypoint_has_ident(ons.active_plan.waypoints[RemoteWaypointIndex]));
  EXPECT_EQ(ons.active_plan.waypoints[RemoteWaypointIndex].lat, 0.0);
  key(OnsKey::Line1);  // RTN cancels: the pair is 0/0
  EXPECT_EQ(state(OnsPage::Remote), 0);
  EXPECT_EQ(line(4), "DISTANCE   ---.-");

  // This time WPT99 is given an identifier, then a position.
  type("0199");
  key(OnsKey::Line4);
  type("2");
  key(OnsKey::Line1 + 1);  // E
  key(OnsKey::Ent);
  type("S44000E0000000");
  key(OnsKey::Ent);
  EXPECT_EQ(state(OnsPage::Remote), 0);
  // WPT99 goes into slot RemoteWaypointIndex of both plans, and neither count changes.
  for (const nav_plan* plan : {&ons.active_plan, &ons.supplemental_plan}) {
    EXPECT_EQ(name(*plan, RemoteWaypointIndex), "E");
    EXPECT_EQ(plan->waypoints[RemoteWaypointIndex].lat, -44.0);
  }
  EXPECT_EQ(ons.active_plan.count, 5);  // the counts stay
  EXPECT_EQ(ons.supplemental_plan.count, 2);
  // Along the plan from E's last waypoint; far beyond 99 hours in a slow aircraft.
  in.on_ground = false;
  // At 10 kt, WPT99 is far more than 99 hours away. The time caps at 99:59, and the clock shows
  // 10:00 plus 99:59, past four midnights, as 13:59.
  in.ground_speed = 10.0 / 1.943844;
  ons_cdu_frame(ons, in);
  EXPECT_EQ(line(3), "     A->E       ");
  EXPECT_EQ(line(5), "TIME 99:59/13:59");
}

TEST_F(RouteCdu, Wpt99NeverTakesAWaypointsPlace) {
  fill(ons.active_plan, 5);
  fill(ons.supplemental_plan, NavPlanSize);
  // The supplemental plan is full, so its slot 99 holds its own last waypoint.
  const nav_waypoint last = ons.supplemental_plan.waypoints[RemoteWaypointIndex];
  open(OnsPage::Remote);
  type("0099");
  type("N10000W0100000");
  key(OnsKey::Ent);
  // Only the active plan, which has a free slot 99, takes WPT99.
  EXPECT_EQ(ons.active_plan.waypoints[RemoteWaypointIndex].lat, 10.0);
  EXPECT_EQ(ons.supplemental_plan.waypoints[RemoteWaypointIndex].lat, last.lat);  // its 99th waypoint stays
  EXPECT_EQ(ons.supplemental_plan.count, NavPlanSize);

  // With a full active plan, 99 is that plan's last waypoint: no WPT99 asked for.
  fill(ons.active_plan, NavPlanSize);
  const double last_lat = ons.active_plan.waypoints[RemoteWaypointIndex].lat;
  open(OnsPage::Remote);
  type("0199");
  // A full active plan has its own waypoint 99, so 0199 is taken as a pair with no WPT99 entry.
  EXPECT_EQ(state(OnsPage::Remote), 0);
  EXPECT_EQ(ons.remote_to, RemoteWaypointIndex);
  EXPECT_EQ(ons.active_plan.waypoints[RemoteWaypointIndex].lat, last_lat);
  EXPECT_EQ(line(3), "     A->U       ");  // waypoint 99 of A, B, C ...: the 21st letter again
}

TEST_F(RouteCdu, Wpt99NeedsAPositionTypedOnTheRemotePage) {
  fill(ons.active_plan, 5);
  // Position fields left whole by an entry elsewhere.
  reset_field(ons.cdu.fields.latitude, "+-----");
  reset_field(ons.cdu.fields.longitude, "+------");
  std::memcpy(ons.cdu.fields.latitude.text, "N45000", 6);
  std::memcpy(ons.cdu.fields.longitude.text, "W020000", 7);
  ons.cdu.fields.latitude.count = 6;
  ons.cdu.fields.longitude.count = 7;
  open(OnsPage::Remote);
  type("0099");
  // REMOTE shows empty templates, not the fields typed elsewhere.
  EXPECT_EQ(line(4),
            "LAT  +   --\xBA"
            "--.-");
  // ENT finds no position typed on this page, so nothing is stored and the entry still asks.
  key(OnsKey::Ent);
  EXPECT_EQ(state(OnsPage::Remote), 1);
  EXPECT_EQ(ons.active_plan.waypoints[RemoteWaypointIndex].lat, 0.0);
  EXPECT_FALSE(waypoint_has_ident(ons.active_plan.waypoints[RemoteWaypointIndex]));
}

TEST_F(RouteCdu, PowerLossClearsTheRouteState) {
  fill(ons.active_plan, 5);
  open(OnsPage::Remote);
  type("0103");
  ons.tkc_target = 4;
  set_entry_state(ons, OnsPage::SupplementalRoute, 9);
  // ons_switch_off clears the remote pair, the track-change target and the pending EXEC, and sets
  // remote_selection to 2.
  ons_switch_off(ons, 0);
  EXPECT_EQ(ons.remote_from, 0);
  EXPECT_EQ(ons.remote_to, 0);
  EXPECT_EQ(ons.tkc_target, 0);
  EXPECT_EQ(state(OnsPage::SupplementalRoute), 0);
  EXPECT_EQ(ons.remote_selection, 2);
}

}  // namespace
