// The simulator's world: the reader of the world file and what it refuses,
// the look-ups by name, great-circle navigation, the consistency of the
// shipped region and the sample flight plans made of its points.
#include "world.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "nav/ons.h"
#include "nav/uplink.h"

namespace {

// Path to the shipped world data, joined from the build's source-directory macro by literal
// concatenation; every ShippedWorld and SampleFlightPlans test loads it through shipped_world.
const std::string WorldFile = KORVALE_SOURCE_DIR "/data/world/world.txt";
const std::string PlanFolder = KORVALE_SOURCE_DIR "/data/flightplans";
// Turns distance_nm results into feet for the runway, marker and gate checks; for example 0.5 nm
// becomes 3038.06 ft.
constexpr double FeetPerNm = 6076.12;

double wrap360(double deg) {
  // std::fmod keeps the sign of its first argument, so -10 stays -10 here and the next line turns
  // it into 350; 370 becomes 10.
  deg = std::fmod(deg, 360.0);
  return deg < 0.0 ? deg + 360.0 : deg;
}
// Smallest angle between two directions, 0..180.
double angle_between(double a, double b) {
  // The wrapped difference lies in 0..360 and anything past 180 is folded back: a=10, b=350 gives
  // wrap360(-340)=20, and a=350, b=10 gives 340, which folds to 20, so the order of the arguments
  // does not matter.
  const double d = wrap360(a - b);
  return d > 180.0 ? 360.0 - d : d;
}

// Loads the real world file. A failed load is only a non-fatal expectation, so the calling test
// carries on with whatever load_world left in w and reports its own failures as well.
World shipped_world() {
  World w;
  std::string error;
  EXPECT_TRUE(load_world(WorldFile, w, error)) << error;
  return w;
}

// ---- The reader --------------------------------------------------------------

// Two good lines every malformed case follows, so each case's line is 3.
const std::string Prefix =
    "region \"Test\" -7\n"
    "airport QAAA \"Alpha Field\" 44 -21 100 -7\n"
    "runway QAAA 09 44 -21 90 8000 100\n";

// One refused input. Its lines are appended to Prefix, whose three lines make the first appended
// line number 4, and a case that spans several lines names the line of the bad record.
struct Malformed {
  std::string lines;  // after Prefix
  int line;           // the line the error names
  std::string what;   // part of the message
};

const Malformed MalformedCases[] = {
    {"airfield QAAB \"B\" 44 -21 0 0", 4, "unknown record 'airfield'"},
    {"Airport QAAB \"B\" 44 -21 0 0", 4, "unknown record 'Airport'"},
    {"runway QAAA 27 44 -21 270 8000", 4, "'runway' takes 7 values"},
    {"waypoint QABC 44 -21 7", 4, "'waypoint' takes 3 values"},
    {"region \"R\"", 4, "'region' takes 2 values"},
    {"waypoint QABC 91 -21", 4, "latitude '91' is out of range"},
    {"waypoint QABC -90.5 -21", 4, "latitude '-90.5' is out of range"},
    {"waypoint QABC 44 -181", 4, "longitude '-181' is out of range"},
    {"waypoint QABC 4five -21", 4, "latitude '4five' is not a number"},
    {"waypoint QABC nan -21", 4, "latitude 'nan' is not a number"},
    {"waypoint QABC 44 inf", 4, "longitude 'inf' is not a number"},
    {"waypoint QABC 44 0x10", 4, "longitude '0x10' is not a number"},
    {"waypoint QABC 44 \"\"", 4, "longitude '' is not a number"},
    {"runway QAAA 27 44 -21 361 8000 100", 4, "runway heading '361' is out of range"},
    {"runway QAAA 27 44 -21 -1 8000 100", 4, "runway heading '-1' is out of range"},
    {"runway QAAA 27 44 -21 270 80000 100", 4, "runway length '80000' is out of range"},
    {"runway QAAA 27 44 -21 270 8000 100x", 4, "elevation '100x' is not a number"},
    {"runway QAAA 27 44 -21 270 8000 45000", 4, "elevation '45000' is out of range"},
    {"runway QBBB 27 44 -21 270 8000 100", 4, "unknown airport 'QBBB'"},
    {"runway qaaa 09 44 -21 90 8000 100", 4, "duplicate name 'QAAA/09'"},
    {"runway QAAA 37 44 -21 270 8000 100", 4, "runway ident '37'"},
    {"runway QAAA 9 44 -21 270 8000 100", 4, "runway ident '9'"},
    {"runway QAAA 27X 44 -21 270 8000 100", 4, "runway ident '27X'"},
    {"ils QAAA 27 IQA 110.30 90 3", 4, "unknown runway 'QAAA/27'"},
    {"ils QZZZ 09 IQA 110.30 90 3", 4, "unknown airport 'QZZZ'"},
    {"ils QAAA 09 IQA 110.20 90 3", 4, "localiser frequency '110.20' needs odd tenths"},
    {"ils QAAA 09 IQA 112.10 90 3", 4, "localiser frequency '112.10' is out of range"},
    {"ils QAAA 09 IQA 110.33 90 3", 4, "frequency '110.33' is off channel"},
    {"ils QAAA 09 IQA 110.30 400 3", 4, "localiser course '400' is out of range"},
    {"ils QAAA 09 IQA 110.30 97 12", 4, "glideslope angle '12' is out of range"},
    {"ils QAAA 09 QAAA 110.30 97 3", 4, "duplicate ident 'QAAA'"},
    {"ils QAAA 09 IQA 110.30 97 3\nils QAAA 09 IQB 111.30 97 3", 5, "second ILS for runway 'QAAA/09'"},
    {"marker QAAA 09 outer 44 -21.1", 4, "runway 'QAAA/09' has no ILS for a marker"},
    {"ils QAAA 09 IQA 110.30 97 3\nmarker QAAA 09 far 44 -21.1", 5, "marker kind 'far'"},
    {"ils QAAA 09 IQA 110.30 97 3\nmarker QAAA 09 outer 44 -21.1\nmarker QAAA 09 outer 44 -21.2", 6,
     "second outer marker"},
    {"ils QAAA 09 IQA 110.30 97 3\nmarker QAAA 09 inner 44 -211", 5, "longitude '-211' is out of range"},
    {"gate QAAA 09 44 -21 0", 4, "duplicate name 'QAAA/09'"},
    {"gate QAAA A1 44 -21 0\ngate QAAA a1 44 -21 0", 5, "duplicate name 'QAAA/a1'"},
    {"gate QAAA 27 44 -21 0\nrunway QAAA 27 44 -21 270 8000 100", 5, "duplicate name 'QAAA/27'"},
    {"gate QAAA A/1 44 -21 0", 4, "gate name 'A/1'"},
    {"gate QAAA \"A 1\" 44 -21 0", 4, "gate name 'A 1'"},
    {"gate QNOP A1 44 -21 0", 4, "unknown airport 'QNOP'"},
    {"gate QAAA A1 44 -21 360.5", 4, "gate heading '360.5' is out of range"},
    {"vor QVA \"Vee\" 110.30 44 -21 0 dme", 4, "VOR frequency '110.30' is a localiser channel"},
    {"vor QVA \"Vee\" 118.00 44 -21 0 dme", 4, "VOR frequency '118.00' is out of range"},
    {"vor QVA \"Vee\" 107.95 44 -21 0 dme", 4, "VOR frequency '107.95' is out of range"},
    {"vor QVA \"Vee\" 113.01 44 -21 0 dme", 4, "frequency '113.01' is off channel"},
    {"vor QVA \"Vee\" 113.00 44 -21 0 tacan", 4, "'tacan' must be dme or nodme"},
    {"vor QVA \"Vee\" 113.00 44 -21 0", 4, "'vor' takes 7 values"},
    {"dme QVA \"Dee\" 119.00 44 -21 0", 4, "DME frequency '119.00' is out of range"},
    {"ndb QN \"En\" 150 44 -21 0", 4, "NDB frequency '150' is out of range"},
    {"ndb QN \"En\" 1800 44 -21 0", 4, "NDB frequency '1800' is out of range"},
    {"dme qaaa \"Dee\" 113.00 44 -21 0", 4, "duplicate ident 'qaaa'"},
    {"waypoint QABC 44 -21\nndb QABC \"En\" 350 44 -21 0", 5, "duplicate ident 'QABC'"},
    {"waypoint QABCD 44 -21\nvor qabcd \"Vee\" 113.00 44 -21 0 dme", 5, "station ident 'qabcd'"},
    {"waypoint QABC 44 -21\nwaypoint qabc 45 -21", 5, "duplicate ident 'qabc'"},
    {"waypoint QABCDE 44 -21", 4, "waypoint ident 'QABCDE'"},
    {"waypoint Q-ABC 44 -21", 4, "waypoint ident 'Q-ABC'"},
    {"airport QAB \"B\" 44 -21 0 0", 4, "airport ident 'QAB'"},
    {"airport QAAB \"\" 44 -21 0 0", 4, "empty name"},
    {"airport QAAB \"B\" 44 -21 0 200", 4, "magnetic variation '200' is out of range"},
    {"region \"Second\" 3", 4, "second region record"},
    {"waypoint QAB\"CD 44 -21", 4, "quote inside a word"},
    {"vor QVA \"Vee 113.00 44 -21 0 dme", 4, "unclosed quote"},
    {"vor QVA \"Vee\"113.00 44 -21 0 dme", 4, "text right after a closing quote"},
    // Blank and comment lines count; Windows line ends do not confuse the count.
    {"\n# a comment\n   \t\nwaypoint QABC 95 -21", 7, "latitude '95' is out of range"},
    {"waypoint QABC 44 -21\r\nwaypoint QABD 44 -21 9\r\n", 5, "'waypoint' takes 3 values"},
};

// Runs each malformed case on a fresh World.
TEST(WorldReader, RefusesMalformedLinesWithTheirLineAndLeavesTheWorldEmpty) {
  for (const Malformed& c : MalformedCases) {
    SCOPED_TRACE(c.lines);
    World w;
    // The world is filled with stale content first, so the final check proves that a failed parse
    // empties the world rather than merely leaving it untouched.
    w.region = "left over";
    w.waypoints.push_back({"QOLD", {1, 2}});
    std::string error;
    EXPECT_FALSE(parse_world(Prefix + c.lines, "w.txt", w, error));
    // rfind with position 0 is a prefix test: the message must begin with the file name and line,
    // as in "w.txt:4: ".
    EXPECT_EQ(error.rfind("w.txt:" + std::to_string(c.line) + ": ", 0), 0u) << error;
    // Only a fragment of the message is required, so wording may vary around it.
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
    EXPECT_TRUE(w.region.empty() && w.airports.empty() && w.navaids.empty() && w.waypoints.empty());
  }
}

// Proves that Prefix parses by itself, so each malformed case fails because of its own line and
// not because of the prefix.
TEST(WorldReader, TheCommonPrefixOfTheMalformedCasesIsItselfGood) {
  World w;
  std::string error;
  ASSERT_TRUE(parse_world(Prefix, "w.txt", w, error)) << error;
  // A successful parse leaves the error string empty.
  EXPECT_TRUE(error.empty());
  ASSERT_EQ(w.airports.size(), 1u);
  EXPECT_EQ(w.airports[0].runways.size(), 1u);
}

TEST(WorldReader, ReadsEveryRecordIntoItsPlace) {
  // One input that exercises the tolerated forms: a UTF-8 byte-order mark, CRLF line ends, tabs,
  // trailing comments, a '#' inside quotes that stays in the name, and a leading '+' on a number.
  const std::string text =
      "\xEF\xBB\xBF# byte-order mark, comments, tabs and Windows line ends are fine\r\n"
      "region \"Two Words\" -6.5   # trailing comment\r\n"
      "airport\tQAAA \"Alpha # Field\" +44.5 -21.25 187 -7\r\n"
      "runway QAAA 27 44.5 -21.2 262.6 10500 187\n"
      "runway QAAA 09L 44.49 -21.3 82.6 10500 181\n"
      "ils QAAA 27 IQAA 110.30 269.6 3.0\n"
      "marker QAAA 27 outer 44.51 -21.1\n"
      "marker QAAA 27 inner 44.50 -21.19\n"
      "gate QAAA A3 44.51 -21.25 352.6\n"
      "vor QVA \"Vee\" 113.70 44.6 -21.0 190 dme\n"
      "vor QVB \"Vee Bee\" 112.80 44.7 -21.0 40 nodme\n"
      "vor QVC \"Low\" 108.20 44.7 -21.1 40 nodme\n"
      "dme QDA \"Dee\" 114.65 44.8 -21.0 95\n"
      "ndb QN \"En\" 352 44.9 -21.0 150\n"
      "waypoint QAREN 45.0 -20.5\n";
  World w;
  std::string error;
  ASSERT_TRUE(parse_world(text, "w.txt", w, error)) << error;
  EXPECT_EQ(w.region, "Two Words");
  EXPECT_DOUBLE_EQ(w.magvar_deg, -6.5);
  ASSERT_EQ(w.airports.size(), 1u);
  const Airport& a = w.airports[0];
  EXPECT_EQ(a.name, "Alpha # Field");
  EXPECT_DOUBLE_EQ(a.reference.lat_deg, 44.5);
  EXPECT_DOUBLE_EQ(a.reference.lon_deg, -21.25);
  EXPECT_DOUBLE_EQ(a.elevation_ft, 187);
  EXPECT_DOUBLE_EQ(a.magvar_deg, -7);
  // Runways are kept in file order, so index 0 is runway 27 and index 1 is 09L.
  ASSERT_EQ(a.runways.size(), 2u);
  const Runway& r27 = a.runways[0];
  EXPECT_EQ(r27.ident, "27");
  EXPECT_DOUBLE_EQ(r27.heading_true_deg, 262.6);
  EXPECT_DOUBLE_EQ(r27.length_ft, 10500);
  ASSERT_TRUE(r27.ils.present);
  EXPECT_EQ(r27.ils.ident, "IQAA");
  EXPECT_DOUBLE_EQ(r27.ils.frequency_mhz, 110.30);
  // The ILS course is magnetic while the runway heading is true: 262.6 true minus the airport's -7
  // variation gives 269.6.
  EXPECT_DOUBLE_EQ(r27.ils.course_mag_deg, 269.6);
  EXPECT_TRUE(r27.ils.outer.present);
  EXPECT_FALSE(r27.ils.middle.present);
  EXPECT_TRUE(r27.ils.inner.present);
  EXPECT_DOUBLE_EQ(r27.ils.inner.position.lon_deg, -21.19);
  // The ILS and marker records attach only to the runway they name; 09L gets none.
  EXPECT_FALSE(a.runways[1].ils.present);
  ASSERT_EQ(a.gates.size(), 1u);
  EXPECT_DOUBLE_EQ(a.gates[0].heading_true_deg, 352.6);
  // The three VORs, the DME and the NDB are all navaids, kept in file order. The dme or nodme flag
  // chooses VorDme or Vor, so QVA is VorDme and QVB is Vor. The waypoint is stored apart from the
  // navaids.
  ASSERT_EQ(w.navaids.size(), 5u);
  EXPECT_EQ(w.navaids[0].kind, NavaidKind::VorDme);
  EXPECT_EQ(w.navaids[1].kind, NavaidKind::Vor);
  EXPECT_EQ(w.navaids[1].name, "Vee Bee");
  EXPECT_EQ(w.navaids[3].kind, NavaidKind::Dme);
  EXPECT_EQ(w.navaids[4].kind, NavaidKind::Ndb);
  EXPECT_DOUBLE_EQ(w.navaids[4].frequency, 352);
  ASSERT_EQ(w.waypoints.size(), 1u);
  EXPECT_EQ(w.waypoints[0].ident, "QAREN");
}

TEST(WorldReader, AnEmptyTextIsAnEmptyWorldAndAMissingFileAnError) {
  World w;
  std::string error;
  // Empty text is not an error; it just yields a world with no records.
  EXPECT_TRUE(parse_world("", "w.txt", w, error));
  EXPECT_TRUE(w.airports.empty());
  const std::string missing = KORVALE_SOURCE_DIR "/data/world/no-such-world.txt";
  EXPECT_FALSE(load_world(missing, w, error));
  // A file that cannot be opened gives exactly the path followed by ": cannot be read", with no
  // line number.
  EXPECT_EQ(error, missing + ": cannot be read");
}

// ---- Look-ups ----------------------------------------------------------------

TEST(WorldLookup, FindsPointsByNameWithoutRegardToCase) {
  const World w = shipped_world();
  // Each finder compares names without regard to case, so lower- and mixed-case forms must
  // resolve.
  const Airport* qvrn = find_airport(w, "qvrn");
  ASSERT_NE(qvrn, nullptr);
  const Runway* r27 = find_runway(*qvrn, "27");
  const Gate* a3 = find_gate(*qvrn, "a3");
  const Navaid* qvr = find_navaid(w, "Qvr");
  const Waypoint* qaren = find_waypoint(w, "qaren");
  ASSERT_TRUE(r27 && a3 && qvr && qaren);
  EXPECT_EQ(qvr->kind, NavaidKind::VorDme);

  struct Case {
    const char* name;
    // A null expectation means find_point must return false for that name.
    const GeoPoint* expected;  // null: unknown
  };
  const Case cases[] = {
      {"QVRN", &qvrn->reference},
      {"qvrn", &qvrn->reference},
      {"QVRN/27", &r27->threshold},
      {"qvrn/27", &r27->threshold},
      {"QVRN/A3", &a3->position},
      {"QVRN/a3", &a3->position},
      {"QVR", &qvr->position},
      {"qaren", &qaren->position},
      {"QVRN/99", nullptr},
      {"QVRN/", nullptr},
      {"/27", nullptr},
      {"QZZZ/27", nullptr},
      {"QSKA/27", nullptr},  // a runway of another airport
      {"QZZZ", nullptr},
      {"IQVN", nullptr},  // a localiser is no point
      {"QVRN/27/", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The sentinel position makes a passing case prove that find_point actually wrote the matching
    // coordinates.
    GeoPoint p{-1, -1};
    EXPECT_EQ(find_point(w, c.name, p), c.expected != nullptr);
    if (c.expected != nullptr) {
      EXPECT_DOUBLE_EQ(p.lat_deg, c.expected->lat_deg);
      EXPECT_DOUBLE_EQ(p.lon_deg, c.expected->lon_deg);
    }
  }
  // Each finder searches only its own kind of record, so an airport ident is no navaid and a gate
  // name is no runway.
  EXPECT_EQ(find_airport(w, "QVR"), nullptr);
  EXPECT_EQ(find_navaid(w, "QVRN"), nullptr);
  EXPECT_EQ(find_waypoint(w, "QVR"), nullptr);
  EXPECT_EQ(find_runway(*qvrn, "A3"), nullptr);
  EXPECT_EQ(find_gate(*qvrn, "27"), nullptr);
}

// ---- Great circles -------------------------------------------------------------

constexpr double NmPerDegree = 3440.065 * 3.14159265358979323846 / 180.0;  // 60.04

// Each case is a hand-checked great-circle leg; the tolerance is 0.001 nm.
TEST(WorldGeo, DistancesAndBearingsAgainstHandCheckedValues) {
  struct Case {
    GeoPoint from, to;
    double distance_nm, bearing_deg;
  };
  const Case cases[] = {
      {{0, 0}, {1, 0}, NmPerDegree, 0},             // north along a meridian
      {{1, 0}, {0, 0}, NmPerDegree, 180},           // and back south
      {{0, 0}, {0, 1}, NmPerDegree, 90},            // east along the equator
      {{0, 1}, {0, 0}, NmPerDegree, 270},           // west along it
      {{45, -20}, {46, -20}, NmPerDegree, 0},       // a degree of latitude anywhere
      {{-30, 10}, {-31, 10}, NmPerDegree, 180},     // southern hemisphere
      {{0, 179.5}, {0, -179.5}, NmPerDegree, 90},   // across the date line eastbound
      {{0, -179.5}, {0, 179.5}, NmPerDegree, 270},  // and westbound
      {{89, 0}, {89, 180}, 2 * NmPerDegree, 0},     // over the pole
      {{0, 0}, {0, 90}, 90 * NmPerDegree, 90},      // a quarter of the equator
      // Along a parallel the great circle leaves poleward of east by half the
      // longitude difference times the sine of the latitude.
      {{60, 0}, {60, 1}, 30.01994, 90.0 - 0.5 * std::sin(60.0 * 3.14159265358979323846 / 180.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from.lat_deg << "," << c.from.lon_deg << " -> " << c.to.lat_deg << ","
                                    << c.to.lon_deg);
    EXPECT_NEAR(distance_nm(c.from, c.to), c.distance_nm, 0.001);
    // Bearings are compared through angle_between so that, for example, 359.9999 against 0 passes;
    // the next check separately requires the result to lie in [0, 360).
    EXPECT_NEAR(angle_between(initial_bearing_deg(c.from, c.to), c.bearing_deg), 0.0, 0.001);
    const double b = initial_bearing_deg(c.from, c.to);
    EXPECT_TRUE(b >= 0.0 && b < 360.0) << b;
  }
  EXPECT_NEAR(NmPerDegree, 60.04, 0.001);
  EXPECT_DOUBLE_EQ(distance_nm({44.2, -21.4}, {44.2, -21.4}), 0.0);
  // Two points 180 degrees apart on the equator are half a great circle apart.
  EXPECT_NEAR(distance_nm({0, 0}, {0, 180}), 180 * NmPerDegree, 0.001);  // antipodes
}

// Each case goes out from a point by a bearing and distance and then measures back with
// distance_nm and initial_bearing_deg; both must agree to 1e-6, and the longitude must stay within
// [-180, 180]. For example, 30 nm east of 179.9 crosses the date line.
TEST(WorldGeo, DestinationPointRoundTrips) {
  struct Case {
    GeoPoint from;
    double bearing, distance;
  };
  const Case cases[] = {
      {{44.2, -21.43}, 37.5, 125.8}, {{44.2, -21.43}, 262.6, 1.7}, {{0, 0}, 0, 60},       {{0, 179.9}, 90, 30},
      {{-45, 170}, 135, 500},        {{60, 10}, 270, 1000},        {{10, 5}, 359.9, 0.1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bearing << " deg " << c.distance << " nm");
    const GeoPoint to = destination_point(c.from, c.bearing, c.distance);
    EXPECT_TRUE(to.lon_deg >= -180.0 && to.lon_deg <= 180.0) << to.lon_deg;
    EXPECT_NEAR(distance_nm(c.from, to), c.distance, 1e-6);
    EXPECT_NEAR(angle_between(initial_bearing_deg(c.from, to), c.bearing), 0.0, 1e-6);
  }
  const GeoPoint north = destination_point({0, 0}, 0, NmPerDegree);
  EXPECT_NEAR(north.lat_deg, 1.0, 1e-9);
  EXPECT_NEAR(north.lon_deg, 0.0, 1e-9);
  // One degree east of 179.5 must wrap to -179.5 instead of giving 180.5.
  const GeoPoint east = destination_point({0, 179.5}, 90, NmPerDegree);
  EXPECT_NEAR(east.lat_deg, 0.0, 1e-9);
  EXPECT_NEAR(east.lon_deg, -179.5, 1e-9);
}

// ---- The shipped region ----------------------------------------------------

// "27" -> 27, "09L" -> 9; the side letter of the reciprocal end.
int runway_number(const std::string& ident) { return std::stoi(ident.substr(0, 2)); }
// Maps a runway number to the opposite end: 27 gives (27+17)%36+1 = 9, written "09"; 09 gives 27;
// 18 gives 36; and 36 gives 18. A third character L swaps with R, and any other letter becomes C.
std::string reciprocal_ident(const std::string& ident) {
  const int n = (runway_number(ident) + 17) % 36 + 1;
  std::string out = (n < 10 ? "0" : "") + std::to_string(n);
  if (ident.size() == 3) out += ident[2] == 'L' ? 'R' : ident[2] == 'R' ? 'L' : 'C';
  return out;
}

// At least two airports are required, and every pair must be 100 to 200 nm apart.
TEST(ShippedWorld, AirportsAreAShortFlightApart) {
  const World w = shipped_world();
  EXPECT_FALSE(w.region.empty());
  ASSERT_GE(w.airports.size(), 2u);
  for (size_t i = 0; i < w.airports.size(); ++i) {
    for (size_t j = i + 1; j < w.airports.size(); ++j) {
      const double d = distance_nm(w.airports[i].reference, w.airports[j].reference);
      EXPECT_TRUE(d >= 100.0 && d <= 200.0) << w.airports[i].icao << "-" << w.airports[j].icao << " " << d;
    }
  }
}

// Every runway must have its reciprocal end at the same airport, with the same length and the
// opposite true heading within 0.1 degree.
TEST(ShippedWorld, RunwayEndsAgreeWithEachOther) {
  const World w = shipped_world();
  for (const Airport& a : w.airports) {
    ASSERT_FALSE(a.runways.empty()) << a.icao;
    for (const Runway& r : a.runways) {
      SCOPED_TRACE(a.icao + "/" + r.ident);
      const Runway* other = find_runway(a, reciprocal_ident(r.ident));
      ASSERT_NE(other, nullptr);
      EXPECT_DOUBLE_EQ(other->length_ft, r.length_ft);
      EXPECT_NEAR(angle_between(other->heading_true_deg, r.heading_true_deg + 180.0), 0.0, 0.1);
      // The opposite threshold lies at the runway's length along its heading.
      EXPECT_NEAR(distance_nm(r.threshold, other->threshold) * FeetPerNm, r.length_ft, 5.0);
      EXPECT_NEAR(angle_between(initial_bearing_deg(r.threshold, other->threshold), r.heading_true_deg), 0.0, 0.1);
      // The ident is the magnetic heading in tens of degrees.
      const int magnetic = static_cast<int>(std::lround(wrap360(r.heading_true_deg - a.magvar_deg) / 10.0));
      EXPECT_EQ(runway_number(r.ident), magnetic == 0 ? 36 : magnetic);
      EXPECT_LT(distance_nm(a.reference, r.threshold), 3.0);
      EXPECT_NEAR(r.elevation_ft, a.elevation_ft, 100.0);
      // A runway end may lie up to 100 ft below the field elevation, never above it.
      EXPECT_LE(r.elevation_ft, a.elevation_ft);  // the field elevation is its highest point
    }
  }
}

// Checks every runway that has an ILS. Each airport needs at least one such runway.
TEST(ShippedWorld, EachIlsLiesOnItsRunwayWithItsMarkersOnTheExtendedCentreline) {
  const World w = shipped_world();
  for (const Airport& a : w.airports) {
    int with_ils = 0;
    for (const Runway& r : a.runways) {
      if (!r.ils.present) continue;
      ++with_ils;
      SCOPED_TRACE(a.icao + "/" + r.ident);
      // The localiser course must match the runway's true heading turned magnetic, within 0.05
      // degree.
      EXPECT_NEAR(angle_between(r.ils.course_mag_deg, r.heading_true_deg - a.magvar_deg), 0.0, 0.05);
      EXPECT_NEAR(r.ils.glideslope_deg, 3.0, 0.5);
      // A prefix test: the localiser ident must start with "I".
      EXPECT_EQ(r.ils.ident.rfind("I", 0), 0u);
      struct Expected {
        const Marker& marker;
        const char* kind;
        double min_nm, max_nm;
      };
      // Distance windows from the threshold for each marker kind.
      const Expected markers[] = {
          {r.ils.outer, "outer", 4.0, 7.0}, {r.ils.middle, "middle", 0.5, 0.6}, {r.ils.inner, "inner", 0.1, 0.2}};
      // Outer and middle markers are required; an absent inner marker is skipped by the loop.
      EXPECT_TRUE(r.ils.outer.present && r.ils.middle.present);
      for (const Expected& m : markers) {
        if (!m.marker.present) continue;
        SCOPED_TRACE(m.kind);
        const double d = distance_nm(r.threshold, m.marker.position);
        EXPECT_TRUE(d >= m.min_nm && d <= m.max_nm) << d;
        // Before the threshold, within 30 ft of the centreline.
        const double off =
            angle_between(initial_bearing_deg(r.threshold, m.marker.position), r.heading_true_deg + 180.0);
        // d times sin(off) is the cross-track distance in nm, converted to feet. Requiring off
        // under 90 degrees puts the marker on the approach side rather than past the threshold.
        EXPECT_LT(d * std::sin(off * 3.14159265358979323846 / 180.0) * FeetPerNm, 30.0);
        EXPECT_LT(off, 90.0);
      }
    }
    EXPECT_GE(with_ils, 1) << a.icao;
  }
}

// Every airport needs gates. Each gate must lie within 3 nm of the airport reference and more than
// 300 ft from each runway threshold.
TEST(ShippedWorld, GatesAreAtTheirAirportAndTheDemoGateExists) {
  const World w = shipped_world();
  for (const Airport& a : w.airports) {
    ASSERT_FALSE(a.gates.empty()) << a.icao;
    for (const Gate& g : a.gates) {
      EXPECT_LT(distance_nm(a.reference, g.position), 3.0) << a.icao << "/" << g.name;
      // Clear of every runway's threshold by more than a wingspan.
      for (const Runway& r : a.runways) {
        EXPECT_GT(distance_nm(r.threshold, g.position) * FeetPerNm, 300.0) << a.icao << "/" << g.name;
      }
    }
  }
  GeoPoint start;
  // The demo start position must resolve by name.
  EXPECT_TRUE(find_point(w, "QVRN/A3", start));
}

TEST(ShippedWorld, NoTwoStationsNearEachOtherShareAFrequency) {
  const World w = shipped_world();
  struct Station {
    std::string ident;
    // The ndb flag keeps kHz and MHz values from being compared as the same frequency.
    double frequency;  // MHz, or kHz for an NDB (kept apart by the flag)
    bool ndb;
    GeoPoint position;
  };
  std::vector<Station> stations;
  for (const Navaid& n : w.navaids) {
    stations.push_back({n.ident, n.frequency, n.kind == NavaidKind::Ndb, n.position});
  }
  for (const Airport& a : w.airports) {
    for (const Runway& r : a.runways) {
      // Localisers join the station list at their runway's threshold.
      if (r.ils.present) stations.push_back({r.ils.ident, r.ils.frequency_mhz, false, r.threshold});
    }
  }
  ASSERT_GE(stations.size(), 8u);
  for (size_t i = 0; i < stations.size(); ++i) {
    for (size_t j = i + 1; j < stations.size(); ++j) {
      const Station& s = stations[i];
      const Station& t = stations[j];
      // Only stations in the same band whose frequencies are equal within 0.001 are compared;
      // those must be over 300 nm apart.
      if (s.ndb != t.ndb || std::fabs(s.frequency - t.frequency) > 0.001) continue;
      EXPECT_GT(distance_nm(s.position, t.position), 300.0) << s.ident << " and " << t.ident;
    }
  }
  // Every kind of station is there.
  int kinds[4] = {};
  // Counts navaids by the enum's integer value, with one slot for each of the four kinds; every
  // slot must be non-zero.
  for (const Navaid& n : w.navaids) ++kinds[static_cast<int>(n.kind)];
  for (int k : kinds) EXPECT_GE(k, 1);
  // Every shipped waypoint ident must have exactly five characters.
  for (const Waypoint& p : w.waypoints) EXPECT_EQ(p.ident.size(), 5u) << p.ident;
}

// ---- Sample flight plans ------------------------------------------------------

// "N44° 12' 6.67\"" style, as the simulator writes positions in its plans.
double plan_angle(const std::string& hemisphere, const std::string& deg, const std::string& min,
                  const std::string& sec) {
  // For example, N44° 12' 6.67" gives 44 + 12/60 + 6.67/3600 = 44.20185; S and W make the value
  // negative.
  const double v = std::stod(deg) + std::stod(min) / 60.0 + std::stod(sec) / 3600.0;
  return hemisphere == "S" || hemisphere == "W" ? -v : v;
}

TEST(SampleFlightPlans, EveryWaypointIsInTheWorldWhereThePlanSaysItIs) {
  const World w = shipped_world();
  // Plan files are named departure-destination-number.PLN, each airport being four capitals or
  // digits. Groups 1 and 2 give the two airports.
  const std::regex file_name(R"(([A-Z0-9]{4})-([A-Z0-9]{4})-([1-9][0-9]*)\.PLN)");
  // Capture groups: 1 is the id, 2 the type, 3 to 6 the latitude's hemisphere, degrees, minutes
  // and seconds, 7 to 10 the longitude's, and 11 the ICAO ident. The altitude is matched but not
  // captured.
  const std::regex waypoint(
      R"re(<ATCWaypoint id="([^"]*)">\s*<ATCWaypointType>([A-Za-z]+)</ATCWaypointType>\s*)re"
      R"re(<WorldPosition>([NS])(\d+)° (\d+)' ([\d.]+)",([EW])(\d+)° (\d+)' ([\d.]+)",[+-][\d.]+</WorldPosition>\s*)re"
      R"re(<ICAO>\s*<ICAOIdent>([^<]*)</ICAOIdent>)re");
  int plans = 0;
  for (const auto& entry : std::filesystem::directory_iterator(PlanFolder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::smatch parts;
    ASSERT_TRUE(std::regex_match(name, parts, file_name));
    const std::string dept = parts[1], dest = parts[2];
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string plan = text.str();
    // The plans in the simulator's own form; the other forms are read below.
    if (plan.find("<ICAOIdent>") == std::string::npos) continue;
    ++plans;
    EXPECT_NE(plan.find("<SimBase.Document Type=\"AceXML\" version=\"1,0\">"), std::string::npos);
    EXPECT_NE(plan.find("<FPType>IFR</FPType>"), std::string::npos);
    EXPECT_NE(plan.find("<DepartureID>" + dept + "</DepartureID>"), std::string::npos);
    EXPECT_NE(plan.find("<DestinationID>" + dest + "</DestinationID>"), std::string::npos);
    EXPECT_NE(plan.find("<DepartureName>" + find_airport(w, dept)->name + "</DepartureName>"), std::string::npos);

    std::vector<std::string> route;
    GeoPoint previous;
    for (std::sregex_iterator it(plan.begin(), plan.end(), waypoint), end; it != end; ++it) {
      const std::smatch& m = *it;
      const std::string id = m[1], type = m[2];
      SCOPED_TRACE(id);
      // The ICAO ident must equal the waypoint id.
      EXPECT_EQ(m[11].str(), id);
      const GeoPoint at{plan_angle(m[3], m[4], m[5], m[6]), plan_angle(m[7], m[8], m[9], m[10])};
      GeoPoint world_at;
      ASSERT_TRUE(find_point(w, id, world_at));
      // The position written in the plan must lie within 3 ft of the world's point of the same
      // name.
      EXPECT_LT(distance_nm(at, world_at) * FeetPerNm, 3.0);
      const Navaid* n = find_navaid(w, id);
      // The type named in the plan must match the kind of world record the id belongs to.
      if (type == "Airport") {
        EXPECT_NE(find_airport(w, id), nullptr);
      } else if (type == "Intersection") {
        EXPECT_NE(find_waypoint(w, id), nullptr);
      } else if (type == "VOR") {
        EXPECT_TRUE(n && (n->kind == NavaidKind::Vor || n->kind == NavaidKind::VorDme));
      } else if (type == "NDB") {
        EXPECT_TRUE(n && n->kind == NavaidKind::Ndb);
      } else {
        ADD_FAILURE() << "waypoint type " << type;
      }
      if (!route.empty()) {
        // Consecutive waypoints must be less than 100 nm apart.
        EXPECT_LT(distance_nm(previous, at), 100.0);
      }
      route.push_back(id);
      previous = at;
    }
    // Every waypoint entry was read, from the departure to the destination.
    size_t entries = 0;
    // Searching with a trailing space counts only waypoint openings and skips <ATCWaypointType>.
    // Equality with the route size proves the regex read every entry.
    for (size_t at = plan.find("<ATCWaypoint "); at != std::string::npos; at = plan.find("<ATCWaypoint ", at + 1)) {
      ++entries;
    }
    EXPECT_EQ(route.size(), entries);
    ASSERT_GE(route.size(), 4u);
    // The route must start at the departure airport and end at the destination named in the file
    // name.
    EXPECT_EQ(route.front(), dept);
    EXPECT_EQ(route.back(), dest);
  }
  EXPECT_GE(plans, 1);
}

// Every sample, in whichever form (the simulator's XML, the INI form,
// another tool's XML without ICAO blocks), as the cockpit's uplink reads it:
// a route from the departure to the destination over points of the world.
TEST(SampleFlightPlans, EveryFormReadsAsARouteOverTheWorld) {
  const World w = shipped_world();
  int plans = 0;
  bool ini = false, without_icao = false;
  for (const auto& entry : std::filesystem::directory_iterator(PlanFolder)) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const std::string bytes = text.str();
    // Remembers whether any file used the INI form and whether any used waypoint XML without ICAO
    // blocks; both forms are required at the end.
    ini = ini || bytes.find("[flightplan]") != std::string::npos;
    without_icao =
        without_icao || (bytes.find("<ATCWaypoint") != std::string::npos && bytes.find("<ICAO>") == std::string::npos);
    // A single plan object with static storage serves every file; each pass reads count and
    // waypoints after parse_uplink.
    static nav_plan plan;
    const UplinkReport r = parse_uplink(bytes, plan);
    // Every file must parse with no failure and no skipped waypoints, giving at least four points.
    ASSERT_EQ(r.failure, UplinkFailure::None);
    EXPECT_EQ(r.skipped, 0);
    ASSERT_GE(plan.count, 4);
    ++plans;
    for (int i = 0; i < plan.count; ++i) {
      char id[8];
      waypoint_name(plan, i, id);
      SCOPED_TRACE(id);
      GeoPoint world_at;
      // Each uplinked waypoint name must resolve in the world.
      ASSERT_TRUE(find_point(w, id, world_at));
      // Hundredths of a minute in the INI form: within a hundred feet.
      const GeoPoint at{plan.waypoints[i].lat, -plan.waypoints[i].lon};
      EXPECT_LT(distance_nm(at, world_at) * FeetPerNm, 100.0);
      if (i == 0) {
        // The file name layout DEPT-DEST-N puts the departure in the first four characters and the
        // destination in characters 5 to 8.
        EXPECT_EQ(std::string(id), name.substr(0, 4));
      }
      if (i == plan.count - 1) {
        EXPECT_EQ(std::string(id), name.substr(5, 4));
      }
    }
  }
  // The folder must hold exactly three plan files, covering both the INI form and the XML form
  // without ICAO blocks.
  EXPECT_EQ(plans, 3);
  EXPECT_TRUE(ini);
  EXPECT_TRUE(without_icao);
}

}  // namespace
