// The gauges of the table: tooltips with values read the cockpit, and every
// element that shows a control record gives that record's code beside its
// picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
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

// Every record a gauge shows lives in the cockpit aggregate: an element whose
// context lies there shows a control record, and must carry the code callback
// that reads it; an element whose context lies elsewhere (a light's table
// row, a token id) or that has none carries no code callback.
TEST_F(ElecTest, ElementsShowingAControlGiveItsCode) {
  connect();
  const auto first = reinterpret_cast<std::uintptr_t>(&c());
  const auto last = first + sizeof(Cockpit);
  int shown = 0;
  for (int i = 0; i < GaugeCount; ++i) {
    GaugeHeader* g = Linkage.gauges[i];
    for (int k = 0; k < g->element_count; ++k) {
      const ElementDef& e = g->elements[k];
      const std::string where = std::string(g->name) + " / " + (e.name != nullptr ? e.name : "(unnamed)");
      const auto at = reinterpret_cast<std::uintptr_t>(e.context);
      if (at < first || at >= last) {
        EXPECT_EQ(e.code, nullptr) << where << " shows no control record but has a code callback";
        continue;
      }
      ++shown;
      ASSERT_NE(e.code, nullptr) << where << " shows a control record without its code";
      Control& record = *static_cast<Control*>(const_cast<void*>(e.context));
      const Control kept = record;
      for (int32_t code : {41, 109, 1, 126}) {
        set_control(record, code);
        EXPECT_EQ(e.code(&e), code) << where;
      }
      record = kept;
    }
  }
  EXPECT_GT(shown, 0);
}

// Switch pictures drawn by the owning unit's frame function show their
// record too: each of these elements has the record as its context.
struct ShownRecord {
  const char* gauge;
  const char* element;
  Control& (*record)(Cockpit&);
};

const ShownRecord shown_records[] = {
    {"Electrical", "gen_1", [](Cockpit& k) -> Control& { return k.electrical.gen[0]; }},
    {"Electrical", "indicator_selector", [](Cockpit& k) -> Control& { return k.electrical.indicator_selector; }},
    {"APU", "master", [](Cockpit& k) -> Control& { return k.apu.master; }},
    {"APU", "doors_auto", [](Cockpit& k) -> Control& { return k.apu.doors_auto; }},
    {"EFDS", "engine_switch_right", [](Cockpit& k) -> Control& { return k.fire.efds_right; }},
    {"Engine_Starter", "ignition", [](Cockpit& k) -> Control& { return k.engines.ignition; }},
    {"Engine_Starter", "starter_right", [](Cockpit& k) -> Control& { return k.engines.starter[1]; }},
    {"Fuel_Pumps", "aft_center", [](Cockpit& k) -> Control& { return k.fuel.pump[4]; }},
    {"Fuel_Reset", "reset", [](Cockpit& k) -> Control& { return k.engines.fuel_reset; }},
    {"Throttlebox", "SPEED BRAKE", [](Cockpit& k) -> Control& { return k.flight_controls.speed_brake.handle; }},
    {"Throttlebox", "horn_silence", [](Cockpit& k) -> Control& { return k.hyd.horn_silence; }},
    {"Hydraulic Pumps", "engine2", [](Cockpit& k) -> Control& { return k.hyd.engine_pump[1]; }},
    {"Auto Brake", "mode", [](Cockpit& k) -> Control& { return k.hyd.autobrake_mode; }},
    {"Air_Condition", "supply_right", [](Cockpit& k) -> Control& { return k.air.supply[1]; }},
    {"Pneumatic XFeed", "left", [](Cockpit& k) -> Control& { return k.air.xfeed[0]; }},
    {"Recirculation Fan", "fan_switch", [](Cockpit& k) -> Control& { return k.air.fan_switch; }},
    {"Stabilizer Trim", "arm", [](Cockpit& k) -> Control& { return k.flight_controls.stab_trim_arm; }},
    {"Longitude Trim", "to_flaps", [](Cockpit& k) -> Control& { return k.flight_controls.to_flaps; }},
    {"Various", "stall_test", [](Cockpit& k) -> Control& { return k.stall.stall_test_switch; }},
    {"Various", "anti_skid", [](Cockpit& k) -> Control& { return k.hyd.anti_skid; }},
    {"Various2", "gpws", [](Cockpit& k) -> Control& { return k.gpws.gpws_switch; }},
    {"Ice_Protection", "meter_selector", [](Cockpit& k) -> Control& { return k.lights.meter_selector; }},
    {"Rain", "wiper", [](Cockpit& k) -> Control& { return k.lights.wiper; }},
    {"Cockpit_Lights", "flood", [](Cockpit& k) -> Control& { return k.lights.cockpit_flood; }},
    {"Annunciator Digital Lights Test", "lamp_test", [](Cockpit& k) -> Control& { return k.lamp_test; }},
};

void PrintTo(const ShownRecord& k, std::ostream* os) { *os << k.gauge << " / " << k.element; }

class ShownRecords : public ElecTest, public ::testing::WithParamInterface<ShownRecord> {};

TEST_P(ShownRecords, ElementCarriesItsRecord) {
  const ShownRecord& k = GetParam();
  GaugeHeader* g = find_gauge(k.gauge);
  ASSERT_NE(g, nullptr) << k.gauge;
  const ElementDef* e = find_element(*g, k.element);
  ASSERT_NE(e, nullptr) << k.element;
  EXPECT_EQ(e->context, &k.record(c())) << k.gauge << " / " << k.element;
  ASSERT_NE(e->code, nullptr);
  set_control(k.record(c()), 42);
  EXPECT_EQ(e->code(e), 42.0);
}

INSTANTIATE_TEST_SUITE_P(SwitchPictures, ShownRecords, ::testing::ValuesIn(shown_records));
