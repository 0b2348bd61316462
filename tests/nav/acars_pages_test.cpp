// The CDU's ACARS pages: the request and its wait, the result page for a
// received plan and for each failure, RTE into an empty supplemental plan,
// the uplinked route with ACC and CNCL, and the ACARS menu.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "nav/ons.h"
#include "nav/ons_cdu.h"
#include "nav/uplink.h"
#include "platform/notes.h"
#include "support/temp_folder.h"
#include "support/test_host.h"

namespace {

constexpr double Deg = 0.017453292519943295;

std::string plan_file(int waypoints) {
  std::string s = "<?xml version=\"1.0\"?>\r\n<SimBase.Document><FlightPlan.FlightPlan>\r\n";
  for (int i = 0; i < waypoints; ++i) {
    const std::string id = "WP" + std::to_string(i + 1);
    const int seconds = 600 + 80 * i;  // 80" of latitude apart: 1.33 nm
    s += "<ATCWaypoint id=\"" + id + "\"><WorldPosition>N44\xC2\xB0 " + std::to_string(seconds / 60) + "' " +
         std::to_string(seconds % 60) + "\",W21\xC2\xB0 25' 0.00\",+000000.00</WorldPosition><ICAO><ICAOIdent>" + id +
         "</ICAOIdent></ICAO></ATCWaypoint>\r\n";
  }
  return s + "</FlightPlan.FlightPlan></SimBase.Document>\r\n";
}

class AcarsPagesTest : public ::testing::Test {
 protected:
  TempFolder temp;
  std::string documents;
  std::filesystem::path file;
  OnsComputer ons;
  OnsCduInputs in;
  void SetUp() override {
    install_test_host();
    forget_notes();
    init_ons(ons);
    documents = (temp.path / "Documents").string();
    std::filesystem::create_directories(temp.path / "Documents" / "Flight Simulator X Files");
    file = temp.path / "Documents" / "Flight Simulator X Files" / "QVRN-QSKA-101.PLN";
    in.power_state = 1;
    in.power_available = true;
    in.seconds_counter = 100.0;
    in.lat = 44.0 * Deg;
    in.lon = 21.4 * Deg;
    in.uplink.dept_sta = "QVRN";
    in.uplink.dest_sta = "QSKA";
    in.uplink.flt_no = 101;
    in.uplink.documents_folder = documents.c_str();
  }
  void TearDown() override { uninstall_test_host(); }
  void key(int32_t k) {
    press_ons_key(ons, k);
    ons_cdu_frame(ons, in);
  }
  void frame() { ons_cdu_frame(ons, in); }
  std::string line(int row) { return ons_line(ons, row); }
  // The request from the ACARS menu, then its four seconds and more.
  void request() {
    go_to_page(ons, OnsPage::AcarsMenu, in);
    frame();
    key(OnsKey::Line1);  // FPLN
    ASSERT_EQ(ons.cdu_page, OnsPage::AcarsRequest);
    in.seconds_counter += 4.0;  // exactly four: still waiting
    frame();
    ASSERT_EQ(ons.cdu_page, OnsPage::AcarsRequest);
    in.seconds_counter += 1.0;
    frame();
    ASSERT_EQ(ons.cdu_page, OnsPage::AcarsResult);
    frame();
  }
};

TEST_F(AcarsPagesTest, MenuAndRequestPages) {
  go_to_page(ons, OnsPage::AcarsMenu, in);
  frame();
  const char* menu[] = {"     ACARS      ", "               A", "", "", "REQUEST F-PLAN  ", "", "", "FPLN         RTE"};
  for (int row = 1; row <= 8; ++row)
    EXPECT_EQ(line(row), std::string(menu[row - 1]).append(16 - std::string(menu[row - 1]).size(), ' '));
  key(OnsKey::Line4);  // RTE asks too
  ASSERT_EQ(ons.cdu_page, OnsPage::AcarsRequest);
  ons.ons_mode = OnsMode::Manual;
  frame();
  const char* waiting[] = {"   ACARS DATA   ", "  FLIGHT PLAN  M", "   REQUESTED    ", "    WAITING     ",
                           "   COMPLETION   ", " OF TRANSMISSION", "                ", "CNCL            "};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(line(row), waiting[row - 1]);
  key(OnsKey::Line1);  // CNCL
  EXPECT_EQ(ons.cdu_page, OnsPage::Menu1);
  EXPECT_TRUE(std::filesystem::is_directory(file.parent_path()));
}

TEST_F(AcarsPagesTest, ReceivedPlanIntoAnEmptySupplementalPlan) {
  write_file(file, plan_file(6));
  request();
  const char* received[] = {"   ACARS DATA   ", "F-PLAN RECEIVED ", "                ", "  TRANSMISSION  ",
                            "    COMPLETE    ", "                ", "                ", "REQ          RTE"};
  for (int row = 1; row <= 8; ++row) EXPECT_EQ(line(row), received[row - 1]);
  EXPECT_EQ(ons.uplink_plan.count, 6);
  EXPECT_EQ(ons.cdu.page_total, 2);
  key(OnsKey::Line4);  // RTE: copied, the supplemental route shown
  EXPECT_EQ(ons.cdu_page, OnsPage::SupplementalRoute);
  ASSERT_EQ(ons.supplemental_plan.count, 6);
  EXPECT_EQ(std::string(ons.supplemental_plan.waypoints[5].ident, 6), "WP6   ");
  EXPECT_GT(ons.supplemental_plan.waypoints[0].leg_distance, 0.0);  // legs from the present position
}

TEST_F(AcarsPagesTest, UplinkedRouteWhenTheSupplementalPlanHoldsOne) {
  write_file(file, plan_file(6));
  insert_waypoint(ons.supplemental_plan, 1, "KEEP", 40.0, 20.0, PresentPosition{in.lat, in.lon});
  request();
  key(OnsKey::Line4);  // RTE: the uplinked route, the supplemental plan untouched
  ASSERT_EQ(ons.cdu_page, OnsPage::Uplink);
  EXPECT_EQ(ons.supplemental_plan.count, 1);
  frame();
  EXPECT_EQ(line(1), "  ROUTE  DBW 1/2");
  EXPECT_EQ(line(2), "  SUPPLEMENTAL A");
  EXPECT_EQ(line(3).substr(0, 9), "01 WP1   ");
  EXPECT_EQ(line(6).substr(0, 9), "04 WP4   ");
  // WP1 to WP2: 80 seconds of latitude, 1.3 nm, shown rounded up by the 0.05 every leg carries.
  EXPECT_EQ(line(4), "02 WP2      1.4 ");
  EXPECT_EQ(line(7), "ACARS DATA READY");
  EXPECT_EQ(line(8), "ACT ACC CNCL    ");
  key(OnsKey::Fwd);
  frame();
  EXPECT_EQ(line(1), "  ROUTE  DBW 2/2");
  EXPECT_EQ(line(4).substr(0, 9), "06 WP6   ");
  EXPECT_EQ(line(5), std::string(16, ' '));
  key(OnsKey::Fwd);
  EXPECT_EQ(ons.cdu.page_number, 1);
  key(OnsKey::Line1);  // ACT: nothing
  EXPECT_EQ(ons.cdu_page, OnsPage::Uplink);
  key(OnsKey::Line1 + 1);  // ACC
  EXPECT_EQ(ons.cdu_page, OnsPage::SupplementalRoute);
  EXPECT_EQ(ons.supplemental_plan.count, 6);

  // CNCL empties the uplink; ACC of an empty uplink never erases the supplemental plan.
  go_to_page(ons, OnsPage::Uplink, in);
  frame();
  key(OnsKey::Line1 + 2);
  EXPECT_EQ(ons.uplink_plan.count, 0);
  EXPECT_EQ(ons.cdu_page, OnsPage::SupplementalRoute);
  go_to_page(ons, OnsPage::Uplink, in);
  frame();
  key(OnsKey::Line1 + 1);
  EXPECT_EQ(ons.supplemental_plan.count, 6);
}

// The REMOTE page's WPT99 lives in slot 99 of the supplemental plan; a
// received plan of fewer waypoints leaves it there, through RTE into an
// empty plan as through ACC over a route.
TEST_F(AcarsPagesTest, ReceivedPlanKeepsTheRemoteWaypoint) {
  struct Case {
    const char* name;
    bool route_held;  // the supplemental plan already holds a route: RTE shows the uplink, ACC takes it
  } cases[] = {{"RTE into an empty plan", false}, {"ACC over a route", true}};
  write_file(file, plan_file(6));
  for (const Case& c : cases) {
    init_ons(ons);
    if (c.route_held) insert_waypoint(ons.supplemental_plan, 1, "KEEP", 40.0, 20.0, PresentPosition{in.lat, in.lon});
    nav_waypoint& remote = ons.supplemental_plan.waypoints[RemoteWaypointIndex];
    std::memcpy(remote.ident, "REMOT ", 6);
    remote.lat = 50.0;
    remote.lon = 30.0;
    request();
    key(OnsKey::Line4);  // RTE
    if (c.route_held) {
      ASSERT_EQ(ons.cdu_page, OnsPage::Uplink) << c.name;
      key(OnsKey::Line1 + 1);  // ACC
    }
    ASSERT_EQ(ons.cdu_page, OnsPage::SupplementalRoute) << c.name;
    const nav_plan& sup = ons.supplemental_plan;
    EXPECT_EQ(sup.count, 6) << c.name;
    EXPECT_EQ(std::string(sup.waypoints[0].ident, 6), "WP1   ") << c.name;
    EXPECT_EQ(std::string(sup.waypoints[RemoteWaypointIndex].ident, 6), "REMOT ") << c.name;
    EXPECT_EQ(sup.waypoints[RemoteWaypointIndex].lat, 50.0) << c.name;
    EXPECT_EQ(sup.waypoints[RemoteWaypointIndex].lon, 30.0) << c.name;
    EXPECT_GT(sup.waypoints[0].leg_distance, 0.0) << c.name;
  }
}

TEST_F(AcarsPagesTest, FailurePageNamesTheReasonAndKeepsThePlans) {
  struct Case {
    const char* name;
    const char* contents;  // null: no file
    const char* dept;
    const char* reason;
  } cases[] = {
      {"no file", nullptr, "QVRN", "FILE NOT FOUND  "},
      {"stations unset", nullptr, "////", "FILE NOT FOUND  "},
      {"damaged", "<SimBase.Document><ATCWaypoint id=\"A\"><WorldPos", "QVRN", "FILE DAMAGED    "},
      {"no waypoints", "<SimBase.Document></SimBase.Document>", "QVRN", "NO WAYPOINTS    "},
  };
  insert_waypoint(ons.active_plan, 1, "ACT1", 40.0, 20.0, PresentPosition{in.lat, in.lon});
  insert_waypoint(ons.supplemental_plan, 1, "SUP1", 41.0, 20.0, PresentPosition{in.lat, in.lon});
  for (const Case& c : cases) {
    std::filesystem::remove(file);
    if (c.contents != nullptr) write_file(file, c.contents);
    in.uplink.dept_sta = c.dept;
    request();
    const char* failed[] = {"   ACARS DATA   ", " F-PLAN UPLINK  ", "     FAILED     ", "  TRANSMISSION  ",
                            "   INCOMPLETE   ", "                ", c.reason,           "REQ             "};
    for (int row = 1; row <= 8; ++row) EXPECT_EQ(line(row), failed[row - 1]) << c.name << " line " << row;
    key(OnsKey::Line4);  // no RTE label: nothing
    EXPECT_EQ(ons.cdu_page, OnsPage::AcarsResult) << c.name;
    EXPECT_EQ(ons.active_plan.count, 1);
    EXPECT_EQ(ons.supplemental_plan.count, 1);
    EXPECT_EQ(std::string(ons.supplemental_plan.waypoints[0].ident, 4), "SUP1");
    key(OnsKey::Line1);  // REQ: a new request
    EXPECT_EQ(ons.cdu_page, OnsPage::AcarsRequest) << c.name;
  }
}

}  // namespace
