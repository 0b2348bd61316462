// The plan operations behind the route pages: loading a received plan into
// the supplemental plan and executing it, with the REMOTE page's WPT99 kept
// in slot 99 whenever the new plan leaves that slot free.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "nav/ons.h"

namespace {

constexpr double Deg = 0.017453292519943295;

PresentPosition at(double lat_deg, double lon_west_deg) { return PresentPosition{lat_deg * Deg, lon_west_deg * Deg}; }

std::string name_of(const nav_plan& plan, int index) {
  char out[8];
  waypoint_name(plan, index, out);
  return out;
}

void fill(nav_plan& plan, int count, PresentPosition here) {
  clear_plan(plan);
  for (int i = 0; i < count; ++i) insert_waypoint(plan, i + 1, "", 44.0 + 0.01 * i, 21.0, here);
}

TEST(OnsRoutePlans, LoadSupplementalComputesItsLegsAndKeepsWpt99) {
  OnsComputer ons;
  init_ons(ons);
  const PresentPosition here = at(44.0, 21.0);
  nav_plan uplink;
  clear_plan(uplink);
  insert_waypoint(uplink, 1, "QAREN", 45.0, 21.0, at(0, 0));
  insert_waypoint(uplink, 2, "QOLBA", 46.0, 21.0, at(0, 0));
  uplink.to_index = 1;
  std::memcpy(ons.supplemental_plan.waypoints[RemoteWaypointIndex].ident, "REMOT ", 6);
  ons.supplemental_plan.waypoints[RemoteWaypointIndex].lat = 50.0;
  ons.supplemental_plan.to_index = 3;

  load_supplemental_plan(ons, uplink, here);
  const nav_plan& sup = ons.supplemental_plan;
  ASSERT_EQ(sup.count, 2);
  EXPECT_EQ(sup.to_index, 0);
  EXPECT_EQ(sup.from_index, 0);
  EXPECT_EQ(name_of(sup, 0), "QAREN");
  EXPECT_NEAR(sup.waypoints[0].leg_distance, 60.05, 0.1);  // from the present position, not from 0/0
  EXPECT_NEAR(sup.waypoints[1].cumulative_distance, 120.1, 0.1);
  EXPECT_EQ(name_of(sup, RemoteWaypointIndex), "REMOT");
  EXPECT_EQ(sup.waypoints[RemoteWaypointIndex].lat, 50.0);

  // Executing carries the supplemental plan's WPT99 over as well.
  execute_plan(ons, here);
  EXPECT_EQ(ons.active_plan.count, 2);
  EXPECT_EQ(name_of(ons.active_plan, RemoteWaypointIndex), "REMOT");
}

TEST(OnsRoutePlans, AFullPlanTakesSlot99ForItsOwnWaypoint) {
  OnsComputer ons;
  init_ons(ons);
  const PresentPosition here = at(44.0, 21.0);
  std::memcpy(ons.supplemental_plan.waypoints[RemoteWaypointIndex].ident, "REMOT ", 6);
  nav_plan full;
  fill(full, NavPlanSize, here);
  load_supplemental_plan(ons, full, here);
  EXPECT_EQ(ons.supplemental_plan.count, NavPlanSize);
  EXPECT_EQ(name_of(ons.supplemental_plan, RemoteWaypointIndex), "WPT99");
  EXPECT_EQ(ons.supplemental_plan.waypoints[RemoteWaypointIndex].lat, full.waypoints[RemoteWaypointIndex].lat);
}

}  // namespace
