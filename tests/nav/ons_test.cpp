// The navigation computer: great-circle results (poles, the 180th meridian,
// coincident and antipodal points), leg bookkeeping, the plan operations and
// their refusals, sequencing, steering and its closed loop in a crosswind.
#include "nav/ons.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "guidance/dfgs.h"
#include "host/ids.h"
#include "support/test_host.h"

namespace {

constexpr double Deg = 0.017453292519943295;

PresentPosition at(double lat_deg, double lon_west_deg) { return PresentPosition{lat_deg * Deg, lon_west_deg * Deg}; }

double course_deg(double lat1, double lon1, double lat2, double lon2) {
  return gc_course(lat1 * Deg, lon1 * Deg, lat2 * Deg, lon2 * Deg) / Deg;
}
double distance_nm(double lat1, double lon1, double lat2, double lon2) {
  return gc_distance(lat1 * Deg, lon1 * Deg, lat2 * Deg, lon2 * Deg) * NmPerRadian;
}
// Course difference on the circle, 0..180.
double course_gap(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

TEST(OnsGreatCircle, TableOfPoints) {
  struct Case {
    const char* what;
    double lat1, lon1, lat2, lon2;  // degrees, west positive
    double nm, course;
  };
  const Case cases[] = {
      {"one degree east on the equator", 0, 0, 0, -1, 60.0, 90.0},
      {"one degree west on the equator", 0, 0, 0, 1, 60.0, 270.0},
      {"one degree north", 0, 0, 1, 0, 60.0, 0.0},
      {"one degree south", 1, 0, 0, 0, 60.0, 180.0},
      {"from the north pole", 90, 0, 80, 45, 600.0, 180.0},
      {"from the south pole", -90, 0, -80, -10, 600.0, 0.0},
      {"to the north pole", 80, 30, 90, 0, 600.0, 0.0},
      {"west across the 180th meridian", 0, 179, 0, -179, 120.0, 270.0},
      {"east across the 180th meridian", 10, -179.5, 10, 179.5, 59.09, 89.91},
      {"coincident points", 47.5, 122.3, 47.5, 122.3, 0.0, 0.0},
      {"antipodes", 0, 0, 0, 180, 10800.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const double nm = distance_nm(c.lat1, c.lon1, c.lat2, c.lon2);
    const double crs = course_deg(c.lat1, c.lon1, c.lat2, c.lon2);
    ASSERT_TRUE(std::isfinite(nm));
    ASSERT_TRUE(std::isfinite(crs));
    EXPECT_NEAR(nm, c.nm, 0.1);
    EXPECT_LT(course_gap(crs, c.course), 0.2);
    EXPECT_GE(crs, 0.0);
    EXPECT_LE(crs, 360.0);
  }
}

TEST(OnsGreatCircle, NearlyEqualPointsGiveNoNan) {
  // The cosine of the central angle rounds past 1 for points this close.
  for (double lat : {0.0, 33.3, 47.45, 89.999, -60.0}) {
    SCOPED_TRACE(lat);
    const double d = gc_distance(lat * Deg, 0.3, lat * Deg + 1e-12, 0.3);
    EXPECT_TRUE(std::isfinite(d));
    EXPECT_LT(d, 1e-6);
    EXPECT_TRUE(std::isfinite(gc_course(lat * Deg, 0.3, lat * Deg + 1e-12, 0.3)));
  }
}

nav_plan plan_of(std::initializer_list<PresentPosition> degrees) {
  nav_plan p;
  clear_plan(p);
  for (const PresentPosition& w : degrees) {
    nav_waypoint& r = p.waypoints[p.count++];
    r.lat = w.lat;
    r.lon = w.lon;
  }
  return p;
}

TEST(OnsLegs, DistancesCoursesAndCaps) {
  // From 0N 0W: 1 deg east, then back onto the same point (a zero-length leg),
  // then to the antipode and past the cap.
  nav_plan p = plan_of({{0, -1}, {0, -1}, {0, 179}, {0, 178}});
  recompute_legs(p, at(0, 0));
  EXPECT_NEAR(p.waypoints[0].leg_distance, 60.05, 0.01);  // +0.05 for the one-decimal displays
  EXPECT_EQ(p.waypoints[0].course, 90);
  EXPECT_NEAR(p.waypoints[1].leg_distance, 0.05, 1e-9);  // zero-length leg: defined
  EXPECT_EQ(p.waypoints[1].course, 0);
  EXPECT_NEAR(p.waypoints[1].cumulative_distance, 60.10, 0.01);
  EXPECT_LE(p.waypoints[3].cumulative_distance, MaxNavDistance);
  EXPECT_DOUBLE_EQ(p.waypoints[3].cumulative_distance, MaxNavDistance);
  for (int i = 0; i < p.count; ++i) {
    EXPECT_GE(p.waypoints[i].course, 0);
    EXPECT_LT(p.waypoints[i].course, 360);
  }
}

TEST(OnsLegs, AgreeWithTheGreatCircleFormulas) {
  // The legs share their trigonometry between neighbours; each must still be
  // what gc_distance and gc_course give, on ordinary legs and on the odd ones
  // (from a pole, to the antipode, across 180, coincident, nearly so).
  nav_plan p = plan_of({{47.45, 122.3},
                        {47.45, 122.3},
                        {47.45 + 1e-9, 122.3},
                        {90.0, 0.0},
                        {10.0, 40.0},
                        {-10.0, -140.0},
                        {-33.9, -151.2},
                        {-33.9, 179.9},
                        {0.0, 0.0},
                        {-90.0, 12.0},
                        {51.5, 0.5},
                        {51.5, -0.5},
                        {0.0, 0.0}});
  const PresentPosition start = at(45.0, 120.0);
  recompute_legs(p, start);
  PresentPosition from = start;
  for (int i = 0; i < p.count; ++i) {
    SCOPED_TRACE(i);
    const PresentPosition to = waypoint_position(p.waypoints[i]);
    const double d = gc_distance(from.lat, from.lon, to.lat, to.lon);
    EXPECT_NEAR(p.waypoints[i].leg_distance, std::min(d * 10800.0 / 3.14159265359 + 0.05, MaxNavDistance), 1e-6);
    const int expected = static_cast<int>(gc_course(from.lat, from.lon, to.lat, to.lon) * 180.0 / 3.14159265359 + 0.5) % 360;
    EXPECT_LE(std::abs(p.waypoints[i].course - expected) % 359, 1);  // rounding at a half degree may differ
    from = to;
  }
}

TEST(OnsLegs, WaypointsBeforeTheToWaypointKeepTheirValues) {
  nav_plan p = plan_of({{0, 0}, {0, -1}, {0, -2}});
  p.waypoints[0].leg_distance = 123.0;
  p.waypoints[0].course = 77;
  p.to_index = 1;
  recompute_legs(p, at(0, -0.5));
  EXPECT_EQ(p.waypoints[0].leg_distance, 123.0);
  EXPECT_EQ(p.waypoints[0].course, 77);
  EXPECT_NEAR(p.waypoints[1].leg_distance, 30.05, 0.01);  // from the present position
  EXPECT_NEAR(p.waypoints[2].cumulative_distance, 90.1, 0.01);
}

TEST(OnsPlans, InsertRefusesAHundredthWaypointAndShiftsTheRest) {
  nav_plan p = plan_of({{1, 1}, {2, 2}});
  ASSERT_TRUE(insert_waypoint(p, 2, "MID", 1.5, 1.5, at(0, 0)));
  ASSERT_EQ(p.count, 3);
  EXPECT_STREQ(p.waypoints[1].ident, "MID   ");  // the cleared field's blanks stay after it
  EXPECT_EQ(p.waypoints[2].lat, 2.0);
  ASSERT_TRUE(insert_waypoint(p, 50, "END", 3, 3, at(0, 0)));  // beyond the count: appended
  EXPECT_EQ(p.count, 4);
  EXPECT_EQ(p.waypoints[3].lat, 3.0);
  ASSERT_TRUE(insert_waypoint(p, -4, "FIRST", 0.5, 0.5, at(0, 0)));
  EXPECT_EQ(p.waypoints[0].lat, 0.5);

  while (p.count < NavPlanSize) ASSERT_TRUE(insert_waypoint(p, p.count + 1, "X", 1, 1, at(0, 0)));
  const nav_waypoint last = p.waypoints[NavPlanSize - 1];
  EXPECT_FALSE(insert_waypoint(p, 1, "NO", 9, 9, at(0, 0)));
  EXPECT_EQ(p.count, NavPlanSize);
  EXPECT_EQ(p.waypoints[NavPlanSize - 1].lat, last.lat);
  EXPECT_EQ(p.waypoints[0].lat, 0.5);
}

TEST(OnsPlans, DeleteOnlyNumbersInsideThePlan) {
  nav_plan p = plan_of({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  for (int bad : {0, -1, 6, 99, 100}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(delete_waypoint(p, bad, at(0, 0)));
    EXPECT_EQ(p.count, 5);
  }
  ASSERT_TRUE(delete_waypoint(p, 3, at(0, 0)));
  ASSERT_EQ(p.count, 4);
  EXPECT_EQ(p.waypoints[2].lat, 4.0);  // the old 4 and 5 became 3 and 4
  EXPECT_EQ(p.waypoints[3].lat, 5.0);
  EXPECT_NEAR(p.waypoints[2].leg_distance, 120.05, 0.05);  // recomputed from 2 to the old 4

  nav_plan empty = plan_of({});
  EXPECT_FALSE(delete_waypoint(empty, 1, at(0, 0)));
  EXPECT_EQ(empty.count, 0);
}

TEST(OnsPlans, ReverseCopyAndNames) {
  nav_plan p = plan_of({{1, 0}, {2, 0}, {3, 0}});
  std::memcpy(p.waypoints[0].ident, "ALPHA", 6);
  reverse_plan(p, at(0, 0));
  EXPECT_EQ(p.waypoints[0].lat, 3.0);
  EXPECT_STREQ(p.waypoints[2].ident, "ALPHA");
  EXPECT_NEAR(p.waypoints[0].leg_distance, 180.05, 0.05);

  nav_plan copy;
  copy.to_index = 2;
  copy.from_index = -1;
  copy_plan(p, copy);
  EXPECT_EQ(copy.count, 3);
  EXPECT_EQ(copy.to_index, 0);
  EXPECT_EQ(copy.from_index, 0);
  EXPECT_STREQ(copy.waypoints[2].ident, "ALPHA ");  // copied without its terminator
  EXPECT_EQ(copy.waypoints[0].lat, 3.0);

  char name[8];
  waypoint_name(copy, 2, name);
  EXPECT_STREQ(name, "ALPHA");
  waypoint_name(copy, 0, name);  // six blanks, as after a copy: no identifier
  EXPECT_STREQ(name, "WPT01");
  copy.waypoints[1].ident[0] = 0;
  waypoint_name(copy, 1, name);
  EXPECT_STREQ(name, "WPT02");
}

TEST(OnsLeg, CrossTrackTrackAngleAndDrift) {
  // An eastbound leg along the equator, WPT01 0N 0 to WPT02 0N 1E.
  nav_plan p = plan_of({{0, 0}, {0, -1}});
  EXPECT_EQ(cross_track_error(p, at(-1.0 / 60.0, -0.5)), 0.0);  // no leg yet (to_index 0)
  EXPECT_EQ(track_angle_error(p, at(0, 0), 45.0), 0.0);
  p.to_index = 1;
  p.from_index = 0;
  EXPECT_NEAR(cross_track_error(p, at(-1.0 / 60.0, -0.5)), 1.0, 0.01);  // 1 nm south: right
  EXPECT_NEAR(cross_track_error(p, at(2.0 / 60.0, -0.5)), -2.0, 0.01);
  EXPECT_NEAR(track_angle_error(p, at(0, 0), 80.0), 10.0, 1e-6);  // desired 90 lies right
  EXPECT_NEAR(track_angle_error(p, at(0, 0), 100.0), -10.0, 1e-6);
  EXPECT_NEAR(track_angle_error(p, at(0, 0), 260.0), -170.0, 1e-6);
  // Direct-to: the leg starts at the captured position.
  p.from_index = -1;
  p.direct_from.lat = 0.0;
  p.direct_from.lon = 0.5 * Deg;
  EXPECT_NEAR(cross_track_error(p, at(-1.0 / 60.0, 0)), 1.0, 0.01);

  struct Drift {
    double track, heading, expected;
  } drifts[] = {{100, 90, 10}, {5, 355, 10}, {355, 5, -10}, {90, 90, 0}, {0, 180, -180}};
  for (const Drift& d : drifts) EXPECT_NEAR(drift_angle(d.track, d.heading), d.expected, 1e-9);
}

TEST(OnsTime, PlanningSpeedTimeToGoAndEta) {
  EXPECT_EQ(planning_speed(true, 0.0), 240.0);
  EXPECT_NEAR(planning_speed(false, 100.0), 194.3844, 1e-9);
  struct Case {
    double nm, kt;
    int32_t minutes;
  } cases[] = {
      {240.0, 240.0, 60},
      {239.0, 240.0, 59},
      {0.0, 240.0, 0},
      {100.0, 0.0, MaxTimeToGo},  // stationary in the air (slew, pause)
      {100.0, -5.0, MaxTimeToGo},
      {0.0, 0.0, 0},
      {9999.9, 10.0, MaxTimeToGo},
      {NAN, 240.0, 0},
      {100.0, NAN, MaxTimeToGo},
      {100.0, INFINITY, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nm) + " nm at " + std::to_string(c.kt));
    EXPECT_EQ(time_to_go(c.nm, c.kt), c.minutes);
  }
  EXPECT_EQ(eta_minutes(30, 23.9, 50.7), 23 * 60 + 80);
}

// ---- The navigation step ------------------------------------------------------------------

class OnsStep : public ::testing::Test {
 protected:
  OnsComputer ons;
  DfgsState dfgs;
  OnsInputs in;
  void SetUp() override {
    install_test_host();
    init_ons(ons);
    in.pulse_1s_c = true;
    in.power_state = 1;
    in.position = at(0, 0.5);  // west of WPT01
    in.true_track = 90.0;
    in.magnetic_heading = 90.0;
    // WPT01 0N 0, WPT02 0N 1E, WPT03 0N 2E.
    for (int i = 0; i < 3; ++i) insert_waypoint(ons.active_plan, i + 1, "", 0.0, -i, in.position);
  }
  void TearDown() override { uninstall_test_host(); }
  void step() { update_ons(ons, in, dfgs); }
  nav_plan& plan() { return ons.active_plan; }
};

TEST_F(OnsStep, FreshPlanTakesItsFirstLegAtOnceInModeA) {
  step();
  EXPECT_EQ(plan().to_index, 1);
  EXPECT_EQ(plan().from_index, 0);
  step();  // 30 nm from WPT01 on a 60 nm leg: not yet
  EXPECT_EQ(plan().to_index, 1);
  in.position = at(0, -58.5 / 60.0);  // 1.5 nm short of WPT02
  step();
  EXPECT_EQ(plan().to_index, 1);
  in.position = at(0, -59.5 / 60.0);  // within the mile
  step();
  EXPECT_EQ(plan().to_index, 2);
  EXPECT_EQ(plan().from_index, 1);
  in.position = at(0, -3.0);  // past the last waypoint: never sequenced beyond it
  step();
  step();
  EXPECT_EQ(plan().to_index, 2);
}

TEST_F(OnsStep, ModeManualNeverSequencesAndDirectToLegsEndWithinAMile) {
  ons.ons_mode = OnsMode::Manual;
  step();
  EXPECT_EQ(plan().to_index, 0);
  ons.ons_mode = OnsMode::Automatic;
  ASSERT_TRUE(direct_to(ons, 1, at(1.0, -0.5)));
  EXPECT_EQ(plan().from_index, -1);
  in.position = at(0.5, -0.8);  // abeam-less: a direct leg only ends near its waypoint
  step();
  EXPECT_EQ(plan().to_index, 1);
  in.position = at(0.5 / 60.0, -1.0);
  step();
  EXPECT_EQ(plan().to_index, 2);
  EXPECT_EQ(plan().from_index, 1);
  EXPECT_FALSE(direct_to(ons, 3, in.position));  // outside the plan: nothing
  EXPECT_FALSE(direct_to(ons, -1, in.position));
  EXPECT_EQ(plan().to_index, 2);
}

TEST_F(OnsStep, DirectToWpt01IsSequencedToTheFirstLegInA) {
  ASSERT_TRUE(direct_to(ons, 0, in.position));
  step();
  EXPECT_EQ(plan().to_index, 1);
  EXPECT_EQ(plan().from_index, 0);
}

TEST_F(OnsStep, SteersInNavModesOnlyWithAFiniteHeading) {
  dfgs.roll_mode = RollMode::HdgSel;
  step();
  EXPECT_EQ(count_events(Event::HeadingBugSet), 0);

  dfgs.roll_mode = RollMode::NavTrack;
  in.position = at(-1.0 / 60.0, -0.5);  // 1 nm right of the eastbound leg
  step();
  ASSERT_EQ(count_events(Event::HeadingBugSet), 1);
  // 90 less 20 degrees for the mile off track; calm air, no variation.
  EXPECT_NEAR(test_host().events.back().value, 70.0, 1.0);
  EXPECT_NEAR(dfgs.heading_select, 70.0, 0.5);

  // Far off track the correction stops at 35 degrees.
  in.position = at(-10.0 / 60.0, -0.5);
  step();
  EXPECT_EQ(test_host().events.back().value, 55u);

  // A direct-to from the to-waypoint itself (origin and destination
  // coincide) with no track: a defined heading, nothing non-finite sent.
  ons.ons_mode = OnsMode::Manual;
  in.position = at(0, -1);
  ASSERT_TRUE(direct_to(ons, 1, in.position));
  in.true_track = NAN;
  step();
  EXPECT_LT(test_host().events.back().value, 360u);
  EXPECT_TRUE(std::isfinite(dfgs.heading_select));
}

TEST_F(OnsStep, NoLegRevertsToHeadingHoldOnlyWithTheCduOff) {
  clear_plan(plan());
  dfgs.roll_mode = RollMode::NavCapture;
  in.magnetic_heading = 123.7;
  ons.cdu_page = OnsPage::NavData;
  step();
  EXPECT_TRUE(test_host().events.empty());
  EXPECT_EQ(dfgs.roll_mode, RollMode::NavCapture);
  ons.cdu_page = OnsPage::Off;
  step();
  EXPECT_EQ(count_events(Event::HeadingBugSet, 123), 1);
  EXPECT_EQ(count_events(Event::HeadingHoldOn, 0), 1);
  EXPECT_EQ(dfgs.roll_mode, RollMode::HdgHold);
}

TEST_F(OnsStep, PowerTransferKeepsThePlansAndPowerLossErasesThem) {
  ons.ons_mode = OnsMode::Manual;
  ons.remote_selection = 0;
  ons.ent_light = 1;
  ons.cdu_page = OnsPage::NavData;
  in.power_state = 2;  // a source transfer: the computer runs on
  step();
  EXPECT_EQ(plan().count, 3);
  EXPECT_EQ(ons.cdu_page, OnsPage::NavData);
  in.power_state = 0;
  step();
  EXPECT_EQ(plan().count, 0);
  EXPECT_EQ(ons.supplemental_plan.count, 0);
  EXPECT_EQ(ons.ons_mode, OnsMode::Automatic);
  EXPECT_EQ(ons.remote_selection, 2);
  EXPECT_EQ(ons.ent_light, 0);
}

TEST_F(OnsStep, NothingWithoutTheSecondPulseOrWhileFrozen) {
  in.pulse_1s_c = false;
  step();
  EXPECT_EQ(plan().to_index, 0);
  in.pulse_1s_c = true;
  in.sim_frozen = true;
  step();
  EXPECT_EQ(plan().to_index, 0);
}

// Closed loop: an aircraft that turns toward the heading bug at 3 deg/s, the
// bug flown as a magnetic heading with 12 deg east variation, in a 50 kt wind
// from the north across an eastbound leg. The steering must bring it onto the
// track and hold it there.
TEST_F(OnsStep, HoldsTheTrackInACrosswindWithVariation) {
  constexpr double variation_east = 12.0;
  constexpr double tas = 250.0, wind_from = 0.0, wind_kt = 50.0;
  clear_plan(plan());
  insert_waypoint(plan(), 1, "A", 0.0, 0.0, in.position);
  insert_waypoint(plan(), 2, "B", 0.0, -8.0, in.position);  // 480 nm east
  dfgs.roll_mode = RollMode::NavTrack;
  double lat = -3.0 / 60.0, lon_west = 0.0;  // 3 nm right of the track
  double true_heading = 120.0;
  double bug_magnetic = true_heading - variation_east;
  for (int s = 0; s < 1200; ++s) {
    // The aircraft: turn toward the bug, then move one second.
    const double wanted = bug_magnetic + variation_east;
    double turn = std::remainder(wanted - true_heading, 360.0);
    true_heading += std::clamp(turn, -3.0, 3.0);
    const double vn = tas * std::cos(true_heading * Deg) - wind_kt * std::cos(wind_from * Deg);
    const double ve = tas * std::sin(true_heading * Deg) - wind_kt * std::sin(wind_from * Deg);
    lat += vn / 3600.0 / 60.0;
    lon_west -= ve / 3600.0 / 60.0;
    in.position = at(lat, lon_west);
    in.true_track = std::fmod(std::atan2(ve, vn) / Deg + 360.0, 360.0);
    in.magnetic_heading = std::fmod(true_heading - variation_east + 360.0, 360.0);
    test_host().events.clear();
    step();
    ASSERT_EQ(count_events(Event::HeadingBugSet), 1) << "second " << s;
    bug_magnetic = test_host().events.back().value;
  }
  EXPECT_LT(std::fabs(cross_track_error(plan(), in.position)), 0.1);
  EXPECT_NEAR(in.true_track, 90.0, 1.0);
}

TEST(OnsHsi, TheLegTheHsiShows) {
  OnsComputer ons;
  init_ons(ons);
  EXPECT_FALSE(ons_hsi_leg(ons, at(0, 0)).valid);
  insert_waypoint(ons.active_plan, 1, "A", 0.0, 0.0, at(0, 0));
  insert_waypoint(ons.active_plan, 2, "B", 0.0, -1.0, at(0, 0));
  // Before the first leg: from the present position to WPT01.
  OnsHsiLeg leg = ons_hsi_leg(ons, at(1.0, 0.0));
  ASSERT_TRUE(leg.valid);
  EXPECT_NEAR(leg.course, 180.0, 0.01);
  EXPECT_NEAR(leg.from_lat, 1.0, 1e-9);
  ons.active_plan.to_index = 1;
  ons.active_plan.from_index = 0;
  leg = ons_hsi_leg(ons, at(-1.0 / 60.0, -0.5));
  EXPECT_NEAR(leg.course, 90.0, 0.01);
  EXPECT_NEAR(leg.to_lon, -1.0, 1e-12);
  EXPECT_NEAR(leg.cross_track_nm, 1.0, 0.01);
  EXPECT_NEAR(ons_cross_track_nm(ons, at(-1.0 / 60.0, -0.5)), 1.0, 0.01);
}

TEST(OnsHost, PositionFromTheTokens) {
  EXPECT_NEAR(latitude_from_meridian(40007000.0 / 8.0) / Deg, 45.0, 1e-9);
  // 2^48 per turn, east positive: a quarter turn east is 90 degrees east, -90 west-positive.
  EXPECT_NEAR(longitude_west_from_turns(std::ldexp(1.0, 46)) / Deg, -90.0, 1e-9);
  EXPECT_EQ(latitude_from_meridian(NAN), 0.0);
}

}  // namespace
