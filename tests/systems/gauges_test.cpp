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
const char* const built[] = {
    "Electrical",
    "Electrical_CSD1_Temperature",
    "Electrical_CSD2_Temperature",
    "Electrical_AC_Load_1",
    "Electrical_AC_Load_2",
    "Electrical_AC_Load_APU",
    "Electrical_DC_Load_1",
    "Electrical_DC_Load_2",
    "Electrical_AC_Volts",
    "Electrical_DC_Volts_Amps",
    "Electrical_Frequency",
    "GSEP",
    "APU",
    "APU_EGT",
    "APU_RPM",
    "Engine Fire",
    "EFDS",
    "Annunciator Digital Lights Test",
};

double tooltip_value(const char* gauge_name, const char* area, int arg) {
  GaugeHeader* g = find_gauge(gauge_name);
  if (g == nullptr) return -1e9;
  const MouseRect* r = find_click_area(*g, area);
  if (r == nullptr || r->tooltip_arg_count <= arg) return -1e9;
  return r->tooltip_args[arg].numeric(0.0);
}
}  // namespace

TEST(ElecGauges, ElementsAndAreasAreNamedOnce) {
  for (const char* name : built) {
    GaugeHeader* g = find_gauge(name);
    ASSERT_NE(g, nullptr) << name;
    EXPECT_GT(g->element_count, 0) << name;
    EXPECT_GT(g->width_px, 0) << name;
    std::set<std::string> names;
    for (int i = 0; i < g->element_count; ++i) {
      const ElementDef& e = g->elements[i];
      ASSERT_NE(e.name, nullptr) << name;
      EXPECT_TRUE(names.insert(e.name).second) << name << ": element " << e.name << " twice";
      EXPECT_TRUE(e.value != nullptr || e.text != nullptr) << name << ": " << e.name;
    }
    ASSERT_NE(g->mouse_rects, nullptr) << name;
    std::set<std::string> areas;
    for (const MouseRect* r = g->mouse_rects; r->kind != RectKind::EndList; ++r) {
      if (r->kind != RectKind::Child) continue;
      ASSERT_NE(r->name, nullptr) << name;
      EXPECT_TRUE(areas.insert(r->name).second) << name << ": area " << r->name << " twice";
      EXPECT_NE(r->tooltip, nullptr) << name << ": " << r->name;
      if (r->event_bits != 0) {
        EXPECT_NE(r->callback, nullptr) << name << ": " << r->name;
      }
      if (r->tooltip_arg_count > 0) {
        EXPECT_NE(std::strstr(r->tooltip, "%1!"), nullptr) << r->name;
      }
    }
  }
}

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
