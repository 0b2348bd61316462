// The electrical, APU, fire and lamp-test gauges: every element and click
// area is named once, every click area that takes the mouse has a callback,
// and the tooltips with values read the cockpit.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "gauges/gauge_kit.h"
#include "systems/elec_fixture.h"

namespace {
double tooltip_value(const char* gauge_name, const char* area, int arg) {
  GaugeHeader* g = find_gauge(gauge_name);
  if (g == nullptr) return -1e9;
  const MouseRect* r = find_click_area(*g, area);
  if (r == nullptr || r->tooltip_arg_count <= arg) return -1e9;
  return r->tooltip_args[arg].numeric(0.0);
}
}  // namespace

TEST_F(ElecTest, TooltipsShowTheirValues) {
  connect();
  EXPECT_EQ(tooltip_value("Engine Fire", "agents", 0), 100.0);
  EXPECT_EQ(tooltip_value("Engine Fire", "agents", 1), 100.0);
  click("Engine Fire", "handle_2_agent_2");
  run_seconds(3);
  EXPECT_EQ(tooltip_value("Engine Fire", "agents", 1), 0.0);
  EXPECT_EQ(tooltip_value("APU_EGT", "tooltip", 0), 15.0);
  EXPECT_EQ(tooltip_value("Electrical_CSD1_Temperature", "tooltip", 0), 20.0);
  EXPECT_DOUBLE_EQ(tooltip_value("Electrical_DC_Volts_Amps", "tooltip", 0), c().electrical.battery_charge);
}

TEST_F(ElecTest, FrozenSimulationHoldsTheElectricsButNotTheApu) {
  connect();
  start_apu_on_battery();
  settle();
  const double charge = c().electrical.battery_charge;
  const double egt = c().apu.egt;
  run_frozen_frames(18 * 20);
  EXPECT_DOUBLE_EQ(c().electrical.battery_charge, charge);  // no evaluation while paused
  EXPECT_GT(c().apu.egt, egt + 100.0);                      // the APU model runs every frame
  // A source change made while paused is seen at the first evaluation after.
  click("Electrical", "ext_bus_1_sw");
  run_frozen_frames(40);
  EXPECT_EQ(c().electrical.power_source, PowerSource::Battery);
  run_to_evaluation();
  EXPECT_EQ(c().electrical.power_source, PowerSource::External);
}
