// The flight-plan uplink reader: every form of plan file and every way a
// file can be bad, as tables of files made here; the file name and folder;
// the 99-waypoint cap; the legs from the present position.
#include "nav/uplink.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "nav/ons.h"
#include "platform/notes.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace {

// Degrees to radians, pi / 180.
constexpr double Deg = 0.017453292519943295;

// One ATCWaypoint as the simulator writes it; an empty position or
// identifier leaves that element out.
std::string xml_waypoint(const std::string& id, const std::string& position, const std::string& icao,
                         const std::string& nl = "\r\n") {
  // The id goes in the attribute and the position and ICAO ident become child elements; nl sets
  // the line end, so the same builder makes CRLF, LF or one-line files.
  std::string s = "        <ATCWaypoint id=\"" + id + "\">" + nl +
                  "            <ATCWaypointType>Intersection</ATCWaypointType>" + nl;
  if (!position.empty()) s += "            <WorldPosition>" + position + "</WorldPosition>" + nl;
  if (!icao.empty())
    s += "            <ICAO>" + nl + "                <ICAOIdent>" + icao + "</ICAOIdent>" + nl +
         "            </ICAO>" + nl;
  return s + "        </ATCWaypoint>" + nl;
}

// Wraps the waypoints in the document header, plan title and departure position; nl ends every
// line.
std::string xml_plan(const std::string& waypoints, const std::string& nl = "\r\n") {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + nl + nl + "<SimBase.Document Type=\"AceXML\" version=\"1,0\">" +
         nl + "    <Descr>AceXML Document</Descr>" + nl + "    <FlightPlan.FlightPlan>" + nl +
         "        <Title>QVRN to QSKA</Title>" + nl +
         "        <DepartureLLA>N44\xC2\xB0 12' 6.67\",W21\xC2\xB0 25' 48.33\",+000187.00</DepartureLLA>" + nl +
         waypoints + "    </FlightPlan.FlightPlan>" + nl + "</SimBase.Document>" + nl;
}

const std::string P1 = "N44\xC2\xB0 12' 6.67\",W21\xC2\xB0 25' 48.33\",+000187.00";  // 44.2018528, 21.4300917
const std::string P2 = "N44\xC2\xB0 38' 16.83\",W21\xC2\xB0 1' 5.64\",+000000.00";
const std::string P3 = "N45\xC2\xB0 4' 47.37\",W20\xC2\xB0 22' 56.64\",+000000.00";
// Three readable waypoints used by most cases; QVRN at P1 comes first, so the plan's first
// position is Lat1, Lon1.
const std::string Three =
    xml_waypoint("QVRN", P1, "QVRN") + xml_waypoint("QAREN", P2, "QAREN") + xml_waypoint("QHD", P3, "QHD");

std::string utf16(const std::string& ascii_or_utf8, bool big_endian) {
  // After a byte order mark, each byte becomes one 16-bit unit in the chosen order; a 0xC2 lead
  // byte is dropped and the byte after it becomes the unit, turning the UTF-8 degree sign into
  // U+00B0. The high byte is zero for every unit, since each is below 0x100.
  std::string out = big_endian ? std::string("\xFE\xFF", 2) : std::string("\xFF\xFE", 2);
  // The text is ASCII but for the UTF-8 degree sign, which is U+00B0.
  for (std::size_t i = 0; i < ascii_or_utf8.size(); ++i) {
    unsigned cp = static_cast<unsigned char>(ascii_or_utf8[i]);
    if (cp == 0xC2 && i + 1 < ascii_or_utf8.size()) cp = static_cast<unsigned char>(ascii_or_utf8[++i]);
    const char hi = static_cast<char>(cp >> 8), lo = static_cast<char>(cp & 0xFF);
    out += big_endian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return out;
}

std::string replace_all(std::string s, const std::string& from, const std::string& to) {
  // Searching again from p plus the replacement's length skips the text just inserted, so a
  // replacement that contains from is not scanned again.
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
  return s;
}

// An ini plan with a [flightplan] header and CRLF lines, one waypoint.N entry per line numbered
// from 0.
std::string ini_first_form(const std::vector<std::string>& lines) {
  std::string s = "[flightplan]\r\ntitle=QVRN to QSKA\r\ntype=IFR\r\n";
  for (std::size_t i = 0; i < lines.size(); ++i) s += "waypoint." + std::to_string(i) + "=" + lines[i] + "\r\n";
  return s;
}

struct FormCase {
  const char* name;
  std::string bytes;
  std::vector<std::string> idents;  // as the plan shows them
  double lat1, lon1;                // the first waypoint, degrees, west positive
  int skipped;
};

class UplinkForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(UplinkForms, ReadsEveryWaypointOfTheForm) {
  const FormCase& c = GetParam();
  nav_plan plan;
  // Every form must parse with no failure and give the idents in file order, the first waypoint
  // within 1e-6 degrees of the expected position and nothing left out; skipped counts waypoints
  // dropped for their position.
  const UplinkReport r = parse_uplink(c.bytes, plan);
  EXPECT_EQ(r.failure, UplinkFailure::None);
  ASSERT_EQ(plan.count, static_cast<int>(c.idents.size()));
  for (int i = 0; i < plan.count; ++i) {
    char name[8];
    waypoint_name(plan, i, name);
    EXPECT_EQ(std::string(name), c.idents[i]) << "waypoint " << i + 1;
  }
  EXPECT_NEAR(plan.waypoints[0].lat, c.lat1, 1e-6);
  EXPECT_NEAR(plan.waypoints[0].lon, c.lon1, 1e-6);
  EXPECT_EQ(r.skipped, c.skipped);
  EXPECT_EQ(r.left_out, 0);
}

// Lat1 is 44.2018528 and Lon1 21.4300917, positive because west is positive.
const double Lat1 = 44 + 12 / 60.0 + 6.67 / 3600.0, Lon1 = 21 + 25 / 60.0 + 48.33 / 3600.0;
const std::vector<std::string> QVRN_QAREN_QHD = {"QVRN", "QAREN", "QHD"};

// N0 30' gives 0.5 and E1 30' gives -1.5, east being negative. Identifiers from the id attribute
// are cut to six characters (WAYPOINT7 to WAYPOI) and ICAOIdent to five (QVRNLONG to QVRNL), with
// control and non-ASCII bytes dropped. The ini forms give degrees with * and decimal minutes, N44*
// 12.11' being 44.201833; the first form has the ident in the second field, the second form in the
// first. Six positions fail: no hemisphere letter, latitude 91, longitude 181, 60 minutes, no
// longitude, and text after the seconds.
INSTANTIATE_TEST_SUITE_P(
    Forms, UplinkForms,
    ::testing::Values(
        FormCase{"simulator_xml_crlf", xml_plan(Three), QVRN_QAREN_QHD, Lat1, Lon1, 0},
        FormCase{"unix_line_ends", replace_all(xml_plan(Three), "\r\n", "\n"), QVRN_QAREN_QHD, Lat1, Lon1, 0},
        // Written on one line: nothing lost however long the line.
        FormCase{"one_line",
                 xml_plan(xml_waypoint("QVRN", P1, "QVRN", "") + xml_waypoint("QAREN", P2, "QAREN", "") +
                              xml_waypoint("QHD", P3, "QHD", ""),
                          ""),
                 QVRN_QAREN_QHD, Lat1, Lon1, 0},
        FormCase{"byte_order_mark", "\xEF\xBB\xBF" + xml_plan(Three), QVRN_QAREN_QHD, Lat1, Lon1, 0},
        FormCase{"utf16_little_endian", utf16(xml_plan(Three), false), QVRN_QAREN_QHD, Lat1, Lon1, 0},
        FormCase{"utf16_big_endian", utf16(xml_plan(Three), true), QVRN_QAREN_QHD, Lat1, Lon1, 0},
        FormCase{"latin1_degree_byte", replace_all(xml_plan(Three), "\xC2\xB0", "\xB0"), QVRN_QAREN_QHD, Lat1, Lon1, 0},
        FormCase{"seconds_missing",
                 xml_plan(xml_waypoint("A", "N0\xC2\xB0 30',E1\xC2\xB0 30',+0", "AAA") +
                          xml_waypoint("B", "S0\xC2\xB0 30',W0\xC2\xB0 6',+0", "BBB")),
                 {"AAA", "BBB"},
                 0.5,
                 -1.5,
                 0},
        // Another planning tool: no ICAO blocks, the identifier from the id
        // attribute (six characters), comments, CDATA and elements of its own.
        FormCase{"other_tool_no_icao",
                 "<?xml version='1.0'?>\n<!-- planner 2.1 -->\n<SimBase.Document><FlightPlan.FlightPlan>"
                 "<Extra a='1'/><ATCWaypoint id='WAYPOINT7'><WorldPosition><![CDATA[N44\xC2\xB0 12' 6.67\","
                 "W21\xC2\xB0 25' 48.33\"]]></WorldPosition></ATCWaypoint>"
                 "<ATCWaypoint id=\"QAREN\"><Note>x &amp; y</Note><WorldPosition>" +
                     P2 + "</WorldPosition></ATCWaypoint></FlightPlan.FlightPlan></SimBase.Document>",
                 {"WAYPOI", "QAREN"},
                 Lat1,
                 Lon1,
                 0},
        // Other capitals and a position or identifier nested deeper are still found.
        FormCase{"capitals_and_nesting",
                 "<simbase.document><flightplan.flightplan><atcwaypoint id='X1'><Data><worldposition>" + P1 +
                     "</worldposition></Data><Icao><Block><icaoident>QVRN</icaoident></Block></Icao>"
                     "</atcwaypoint></flightplan.flightplan></simbase.document>",
                 {"QVRN"},
                 Lat1,
                 Lon1,
                 0},
        // A waypoint without ICAOIdent keeps its own id and the next keeps its own ICAO identifier.
        FormCase{"ident_not_borrowed_from_next",
                 xml_plan(xml_waypoint("USR01", P1, "") + xml_waypoint("QAREN", P2, "QAREN")),
                 {"USR01", "QAREN"},
                 Lat1,
                 Lon1,
                 0},
        // Other tools write the ICAO block before the position; an ICAOIdent with
        // nothing printable in it leaves the waypoint its id.
        FormCase{"icao_block_first_and_unprintable_ident",
                 xml_plan("<ATCWaypoint id=\"X1\"><ICAO><ICAOIdent>QVRN</ICAOIdent></ICAO><WorldPosition>" + P1 +
                          "</WorldPosition></ATCWaypoint>" + xml_waypoint("USR02", P2, "\x01\x02 ")),
                 {"QVRN", "USR02"},
                 Lat1,
                 Lon1,
                 0},
        // A waypoint without a position is skipped alone, never paired with a neighbour.
        FormCase{"no_position_skipped_alone",
                 xml_plan(xml_waypoint("QVRN", P1, "QVRN") + xml_waypoint("LOST", "", "LOST") +
                          xml_waypoint("QHD", P3, "QHD")),
                 {"QVRN", "QHD"},
                 Lat1,
                 Lon1,
                 1},
        FormCase{"unreadable_positions_skipped",
                 xml_plan(xml_waypoint("NOLET", "44\xC2\xB0 12' 6.67\",W21\xC2\xB0 25' 48.33\"", "NOLET") +
                          xml_waypoint("LAT91", "N91\xC2\xB0 0' 0\",W21\xC2\xB0 0' 0\"", "LAT91") +
                          xml_waypoint("LON181", "N44\xC2\xB0 0' 0\",W181\xC2\xB0 0' 0\"", "LN181") +
                          xml_waypoint("MIN60", "N44\xC2\xB0 60' 0\",W21\xC2\xB0 0' 0\"", "MIN60") +
                          xml_waypoint("NOLON", "N44\xC2\xB0 12' 6.67\"", "NOLON") +
                          xml_waypoint("LONX", "N44\xC2\xB0 12' 6.67\",W21\xC2\xB0 25' 48.33\"x,+0", "LONX") +
                          xml_waypoint("QVRN", P1, "QVRN")),
                 {"QVRN"},
                 Lat1,
                 Lon1,
                 6},
        // Long identifiers are cut; control bytes and non-ASCII characters left out.
        FormCase{"long_and_odd_identifiers",
                 xml_plan(xml_waypoint("X", P1, "QVRNLONG") + xml_waypoint("Y", P2,
                                                                           "Q\x01"
                                                                           "A\xC3\xA9R")),
                 {"QVRNL", "QAR"},
                 Lat1,
                 Lon1,
                 0},
        FormCase{"ini_first_form",
                 ini_first_form({", QVRN, , QVRN, A, N44* 12.11', W21* 25.81', +000187.00, ",
                                 "K1, QAREN, , QAREN, I, N44* 38.28', W21* 1.09', +000000.00, ",
                                 ", QHD, , QHD, V, N45* 4.79', E20* 22.94', +000000.00, "}),
                 QVRN_QAREN_QHD, 44 + 12.11 / 60, 21 + 25.81 / 60, 0},
        FormCase{
            "ini_second_form",
            ini_first_form({"QVRN, A, N44* 12.11', W21* 25.81', +000187.00,", "QAREN, I, S0* 30.00', W21* 1.09', +0,"}),
            {"QVRN", "QAREN"},
            44 + 12.11 / 60,
            21 + 25.81 / 60,
            0},
        FormCase{"ini_skips_unreadable_position",
                 ini_first_form({", QVRN, , QVRN, A, N44* 12.11', W21* 25.81', +0, ",
                                 ", BAD, , BAD, I, X44* 38.28', W21* 1.09', +0, ",
                                 ", QHD, , QHD, V, N45* 4.79', W20* 22.94', +0, "}),
                 {"QVRN", "QHD"},
                 44 + 12.11 / 60,
                 21 + 25.81 / 60,
                 1},
        FormCase{"ini_utf16",
                 utf16(ini_first_form({"QVRN, A, N44* 12.11', W21* 25.81', +000187.00,"}), false),
                 {"QVRN"},
                 44 + 12.11 / 60,
                 21 + 25.81 / 60,
                 0}),
    [](const ::testing::TestParamInfo<FormCase>& p) { return std::string(p.param.name); });

struct BadCase {
  const char* name;
  std::string bytes;
  UplinkFailure failure;
};

class UplinkBadBytes : public ::testing::TestWithParam<BadCase> {};

TEST_P(UplinkBadBytes, GivesAnEmptyPlanAndTheReason) {
  nav_plan plan;
  plan.count = 5;  // anything there before is cleared
  // On any failure the plan count is 0 whatever was there, and the reason separates damaged bytes
  // from a file with no readable waypoints.
  const UplinkReport r = parse_uplink(GetParam().bytes, plan);
  EXPECT_EQ(r.failure, GetParam().failure);
  EXPECT_EQ(plan.count, 0);
}

const std::string Whole = xml_plan(Three);

// Binary bytes and truncated or mismatched XML fail as FileDamaged even when earlier waypoints
// parse, while empty or blank input, well-formed XML with no waypoints or only unreadable
// positions, an ini without [flightplan] and plain text give NoWaypoints. Each case name becomes
// its test name through the final lambda.
INSTANTIATE_TEST_SUITE_P(
    Bad, UplinkBadBytes,
    ::testing::Values(
        BadCase{"empty", "", UplinkFailure::NoWaypoints}, BadCase{"blank", " \r\n\t\r\n", UplinkFailure::NoWaypoints},
        BadCase{"binary",
                std::string("\x7F"
                            "ELF\x02\x01\x01\x00\x00\x00\x00",
                            11),
                UplinkFailure::FileDamaged},
        // Cut in the middle of the third waypoint: two readable waypoints are no plan.
        BadCase{"truncated_xml", Whole.substr(0, Whole.find("QHD") + 2), UplinkFailure::FileDamaged},
        BadCase{"truncated_in_tag", Whole.substr(0, Whole.rfind("</SimBase") + 4), UplinkFailure::FileDamaged},
        BadCase{"mismatched_tags", xml_plan(Three + "<a><b></a></b>"), UplinkFailure::FileDamaged},
        BadCase{"xml_without_waypoints", xml_plan(""), UplinkFailure::NoWaypoints},
        BadCase{"xml_all_unreadable", xml_plan(xml_waypoint("A", "somewhere", "A")), UplinkFailure::NoWaypoints},
        BadCase{"ini_without_section", "[other]\nwaypoint.0=QVRN, A, N44* 12.11', W21* 25.81',\n",
                UplinkFailure::NoWaypoints},
        BadCase{"plain_text", "just some notes\nabout a flight\n", UplinkFailure::NoWaypoints}),
    [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

TEST(UplinkCap, NinetyNineWaypointsTakenTheRestLeftOut) {
  for (const bool xml : {true, false}) {
    std::string waypoints;
    std::vector<std::string> lines;
    // 120 waypoints in both XML and ini form; the minutes cycle with i % 60, so every position
    // stays readable.
    for (int i = 0; i < 120; ++i) {
      const std::string id = "W" + std::to_string(i);
      const std::string minutes = std::to_string(i % 60);
      waypoints += xml_waypoint(id, "N10\xC2\xB0 " + minutes + "' 0\",W20\xC2\xB0 0' 0\"", id);
      lines.push_back(", " + id + ", , " + id + ", I, N10* " + minutes + ".0', W20* 0.0', +0, ");
    }
    nav_plan plan;
    // The first 99 in file order are kept and the other 21 counted as left out, not as skipped, so
    // index 98 is W98.
    const UplinkReport r = parse_uplink(xml ? xml_plan(waypoints) : ini_first_form(lines), plan);
    EXPECT_EQ(r.failure, UplinkFailure::None);
    EXPECT_EQ(plan.count, 99);
    EXPECT_EQ(r.left_out, 21);
    char name[8];
    waypoint_name(plan, 98, name);
    EXPECT_STREQ(name, "W98");
  }
}

TEST(UplinkAngle, HemispheresAndFractions) {
  // The parser takes the positive letter, the negative letter and the limit: N and S up to 90, W
  // and E up to 180, so E10* 30.00' is -10.5 and W122 18' 36" with the Latin-1 degree byte is 122
  // + 0.3 + 0.01 = 122.31. Letters may be lower case and a number may start or end with its point;
  // a sign, a missing or wrong letter, 60 seconds, a lone or second point, a fourth number, a
  // value past the limit or a cut degree sign fails, as does one leading zero more than the
  // longest accepted number.
  struct Case {
    const char* text;
    bool lat;
    bool ok;
    double value;
  } cases[] = {
      {"N0\xC2\xB0 30' 0.00\"", true, true, 0.5},
      {"S0\xC2\xB0 30' 0.00\"", true, true, -0.5},
      {"E10* 30.00'", false, true, -10.5},
      {"W122\xB0 18' 36\"", false, true, 122.31},
      {"n45", true, true, 45.0},
      {"N90", true, true, 90.0},
      {"N90\xC2\xB0 0' 1\"", true, false, 0},
      {"W180\xC2\xB0 0' 0.01\"", false, false, 0},
      {"47\xC2\xB0 30'", true, false, 0},   // no hemisphere letter
      {"W47\xC2\xB0 30'", true, false, 0},  // a longitude letter for a latitude
      {"N47\xC2\xB0 30' 60\"", true, false, 0},
      {"N47 30 x", true, false, 0},
      {"N", true, false, 0},
      {"N-4", true, false, 0},
      {"N.5", true, true, 0.5},
      {"N5. 30.", true, true, 5.5},
      {"N1.2.3", true, false, 0},  // two points in one number
      {"N..5", true, false, 0},
      {"N1 . 2", true, false, 0},  // a point alone
      {"N1 2 3 4", true, false, 0},  // a fourth number
      {"N0000000000000000045", true, false, 0},  // more digits than any position has
      {"N000000000000000045", true, true, 45.0},
      {"N1\xC2", true, false, 0},  // a degree sign cut short
  };
  for (const Case& c : cases) {
    // v starts at 99 and is checked only on success.
    double v = 99.0;
    const bool ok =
        c.lat ? parse_uplink_angle(c.text, 'N', 'S', 90.0, v) : parse_uplink_angle(c.text, 'W', 'E', 180.0, v);
    EXPECT_EQ(ok, c.ok) << c.text;
    if (c.ok) {
      EXPECT_NEAR(v, c.value, 1e-9) << c.text;
    }
  }
}

TEST(UplinkFileName, StationsLowerCaseRightAlignedLettersAndDigitsOnly) {
  // Names are dept-dest-flight.PLN with stations in lower case; a three-letter station gets a
  // leading space, so QVR gives " qvr". A station must be non-empty, at most four characters and
  // only letters or digits, and the flight number 0 to 99999, or no name is made.
  struct Case {
    const char* dept;
    const char* dest;
    int32_t flt_no;
    const char* name;  // null: no file can be named
  } cases[] = {
      {"KSEA", "KPDX", 123, "ksea-kpdx-123.PLN"},
      {"QVR", "qska", 0, " qvr-qska-0.PLN"},
      {"QVRN", "QSKA", 99999, "qvrn-qska-99999.PLN"},
      {"////", "QSKA", 101, nullptr},
      {"QVRN", "QS/A", 101, nullptr},
      {"Q.VR", "QSKA", 101, nullptr},
      {"Q\\VR", "QSKA", 101, nullptr},
      {"..", "QSKA", 101, nullptr},
      {"", "QSKA", 101, nullptr},
      {"QV N", "QSKA", 101, nullptr},
      {"QVRNX", "QSKA", 101, nullptr},
      {"QVRN", "QSKA", -1, nullptr},
      {"QVRN", "QSKA", 100000, nullptr},
  };
  for (const Case& c : cases) {
    // 32 bytes hold the longest name here, "qvrn-qska-99999.PLN".
    char name[32];
    const bool ok = uplink_file_name(c.dept, c.dest, c.flt_no, name);
    EXPECT_EQ(ok, c.name != nullptr) << c.dept << " " << c.dest << " " << c.flt_no;
    if (c.name != nullptr) {
      EXPECT_STREQ(name, c.name);
    }
  }
}

// ---- Whole reads from files ---------------------------------------------------------------------

class UplinkFiles : public ::testing::Test {
 protected:
  TempFolder temp;
  std::filesystem::path plans;
  UplinkRequest request;
  std::string documents;
  // Each test builds a Documents folder with its plan folder inside the temporary folder and a
  // request for QVRN to QSKA, flight 101, so the expected file is qvrn-qska-101.PLN.
  void SetUp() override {
    install_test_host();
    forget_notes();
    documents = (temp.path / "Documents").string();
    plans = temp.path / "Documents" / "Flight Simulator X Files";
    std::filesystem::create_directories(plans);
    request.dept_sta = "QVRN";
    request.dest_sta = "QSKA";
    request.flt_no = 101;
    // documents is a member, so the pointer kept in the request stays valid for the whole test.
    request.documents_folder = documents.c_str();
  }
  void TearDown() override { uninstall_test_host(); }
  // The present position, 44N 21W in radians, is the start of the first leg.
  UplinkReport read(nav_plan& plan) { return read_uplink(plan, request, PresentPosition{44.0 * Deg, 21.0 * Deg}); }
  // True when any recorded note contains part.
  bool noted(const std::string& part) {
    for (const auto& n : test_host().notes)
      if (n.second.find(part) != std::string::npos) return true;
    return false;
  }
};

TEST_F(UplinkFiles, FoundByExactOrAnyCaseNameWithLegsFromThePresentPosition) {
  for (const char* file : {"qvrn-qska-101.PLN", "QVRN-QSKA-101.PLN", "Qvrn-Qska-101.pln"}) {
    // Each name is written alone into an emptied folder, so a pass shows the reader found that
    // capitalisation.
    std::filesystem::remove_all(plans);
    std::filesystem::create_directories(plans);
    write_file(plans / file, xml_plan(Three));
    nav_plan plan;
    const UplinkReport r = read(plan);
    EXPECT_EQ(r.failure, UplinkFailure::None) << file;
    ASSERT_EQ(plan.count, 3) << file;
    // The first leg runs from the present position (44N 21W) to QVRN.
    const double expected =
        gc_distance(44.0 * Deg, 21.0 * Deg, plan.waypoints[0].lat * Deg, plan.waypoints[0].lon * Deg) * NmPerRadian;
    // The first leg is the great-circle distance from the present position to QVRN in nautical
    // miles, within 0.1, and cumulative distance grows along the plan.
    EXPECT_NEAR(plan.waypoints[0].leg_distance, expected, 0.1) << file;
    EXPECT_GT(plan.waypoints[2].cumulative_distance, plan.waypoints[1].cumulative_distance);
  }
}

TEST_F(UplinkFiles, OverrideFolderAndItsLimit) {
  const std::filesystem::path own = temp.path / "plans";
  std::filesystem::create_directories(own);
  write_file(own / "qvrn-qska-101.PLN", xml_plan(Three));
  const std::string own_text = own.string();
  // With the override set, the file is looked for in override_folder instead of the Documents plan
  // folder.
  request.folder_override = true;
  request.override_folder = own_text.c_str();
  nav_plan plan;
  EXPECT_EQ(read(plan).failure, UplinkFailure::None);
  EXPECT_EQ(plan.count, 3);
  // Relative to the simulator folder.
  const std::string sim = temp.path.string();
  // A relative override is taken under simulator_folder, so "plans" finds the same folder as
  // before.
  request.simulator_folder = sim.c_str();
  request.override_folder = "plans";
  EXPECT_EQ(read(plan).failure, UplinkFailure::None);
  // A 259-character folder leaves no room for the name: no file, nothing overrun.
  const std::string long_folder = "/" + std::string(258, 'x');
  request.override_folder = long_folder.c_str();
  char path[MaxUplinkPath];
  // uplink_file_path refuses a folder that leaves no room for the name within MaxUplinkPath, and
  // the read then reports FileNotFound.
  EXPECT_FALSE(uplink_file_path(request, path));
  EXPECT_EQ(read(plan).failure, UplinkFailure::FileNotFound);
  // An empty override folder also finds no file.
  request.override_folder = "";
  EXPECT_EQ(read(plan).failure, UplinkFailure::FileNotFound);
}

TEST_F(UplinkFiles, FailuresLeaveTheUplinkEmptyAndAreNoted) {
  struct Case {
    const char* name;
    // make builds whatever sits at the plan path: nothing, a folder, a good plan read with the
    // unusable station "////", a plan larger than MaxUplinkBytes by its own length, the plan's
    // first 300 bytes, or a plan with no waypoints.
    void (*make)(const std::filesystem::path& file);
    const char* dept;
    UplinkFailure failure;
  } cases[] = {
      {"missing", [](const std::filesystem::path&) {}, "QVRN", UplinkFailure::FileNotFound},
      {"folder", [](const std::filesystem::path& f) { std::filesystem::create_directories(f); }, "QVRN",
       UplinkFailure::FileNotFound},
      {"stations unset", [](const std::filesystem::path& f) { write_file(f, xml_plan(Three)); }, "////",
       UplinkFailure::FileNotFound},
      {"one byte over 1 MiB",
       [](const std::filesystem::path& f) { write_file(f, xml_plan(Three) + std::string(MaxUplinkBytes, ' ')); },
       "QVRN", UplinkFailure::FileTooLarge},
      {"damaged", [](const std::filesystem::path& f) { write_file(f, xml_plan(Three).substr(0, 300)); }, "QVRN",
       UplinkFailure::FileDamaged},
      {"no waypoints", [](const std::filesystem::path& f) { write_file(f, xml_plan("")); }, "QVRN",
       UplinkFailure::NoWaypoints},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all(plans);
    std::filesystem::create_directories(plans);
    c.make(plans / "qvrn-qska-101.PLN");
    request.dept_sta = c.dept;
    nav_plan plan;
    // A count of 4 beforehand shows that each failure clears the plan.
    plan.count = 4;
    // Both the recorded notes and forget_notes are reset so the check below sees a note made by
    // this case.
    test_host().notes.clear();
    forget_notes();
    EXPECT_EQ(read(plan).failure, c.failure) << c.name;
    EXPECT_EQ(plan.count, 0) << c.name;
    EXPECT_FALSE(test_host().notes.empty()) << c.name;
  }
}

TEST_F(UplinkFiles, UnreadableFileIsNotFound) {
  // Root can open a file with no permissions, so the failure cannot be produced there.
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  write_file(plans / "qvrn-qska-101.PLN", xml_plan(Three));
  // With every permission removed the file exists but cannot be read, and that reports
  // FileNotFound.
  std::filesystem::permissions(plans / "qvrn-qska-101.PLN", std::filesystem::perms::none);
  nav_plan plan;
  EXPECT_EQ(read(plan).failure, UplinkFailure::FileNotFound);
}

TEST_F(UplinkFiles, SkippedAndCutWaypointsAreNoted) {
  // One waypoint without a position, then 101 good ones: 1 skipped, 99 kept and 2 left out, each
  // count reported in a note.
  std::string waypoints = xml_waypoint("LOST", "", "LOST");
  for (int i = 0; i < 101; ++i) waypoints += xml_waypoint("W" + std::to_string(i), P1, "W" + std::to_string(i));
  write_file(plans / "qvrn-qska-101.PLN", xml_plan(waypoints));
  nav_plan plan;
  const UplinkReport r = read(plan);
  EXPECT_EQ(plan.count, 99);
  EXPECT_EQ(r.skipped, 1);
  EXPECT_EQ(r.left_out, 2);
  EXPECT_TRUE(noted("1 waypoint(s) without a readable position skipped"));
  EXPECT_TRUE(noted("cut at 99 waypoints, 2 left out"));
}

}  // namespace
