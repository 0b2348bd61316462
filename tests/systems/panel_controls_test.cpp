// Mouse behaviour of every stored control of the electrical, APU, GSEP and
// EFDS panels: from a starting code, one mouse event on a named area gives
// the expected code.
#include <gtest/gtest.h>

#include "systems/elec_fixture.h"

namespace {
using Record = Control& (*)(Cockpit&);

struct ClickCase {
  const char* gauge;
  const char* area;
  Record record;
  int32_t from;
  uint32_t flags;
  int32_t to;
};

constexpr uint32_t P = Mouse::LeftPress;
constexpr uint32_t R = Mouse::LeftRelease;

Control& gen1(Cockpit& c) { return c.electrical.gen[0]; }
Control& gen2(Cockpit& c) { return c.electrical.gen[1]; }
Control& apu_gen(Cockpit& c) { return c.electrical.apu_gen; }
Control& apu_bus1(Cockpit& c) { return c.electrical.apu_bus_sw[0]; }
Control& ext_bus2(Cockpit& c) { return c.electrical.ext_bus_sw[1]; }
Control& ac_tie(Cockpit& c) { return c.electrical.ac_bus_x_tie; }
Control& dc_tie(Cockpit& c) { return c.electrical.dc_bus_x_tie; }
Control& galley(Cockpit& c) { return c.electrical.galley_pwr; }
Control& selector(Cockpit& c) { return c.electrical.indicator_selector; }
Control& csd1(Cockpit& c) { return c.electrical.csd_disc[0]; }
Control& csd2(Cockpit& c) { return c.electrical.csd_disc[1]; }
Control& csd_button(Cockpit& c) { return c.electrical.csd_temp_button; }
Control& battery(Cockpit& c) { return c.electrical.battery; }
Control& emer(Cockpit& c) { return c.electrical.emergency_power; }
Control& gsep_apu(Cockpit& c) { return c.electrical.gsep_apu_switch; }
Control& gsep_phone(Cockpit& c) { return c.electrical.gsep_maint_phone; }
Control& master(Cockpit& c) { return c.apu.master; }
Control& fire_cont(Cockpit& c) { return c.apu.fire_cont; }
Control& air(Cockpit& c) { return c.apu.air_switch; }
Control& doors(Cockpit& c) { return c.apu.doors_auto; }
Control& agent1(Cockpit& c) { return c.apu.fire_agent_1; }
Control& efds_left(Cockpit& c) { return c.fire.efds_left; }
Control& efds_apu(Cockpit& c) { return c.fire.efds_apu; }

const ClickCase click_cases[] = {
    // Generator switches: upper area spring-loaded, lower area steps back to ON.
    {"Electrical", "gen_1_up", gen1, 109, P, 110},
    {"Electrical", "gen_1_up", gen1, 110, R, 109},
    {"Electrical", "gen_1_up", gen1, 41, P, 109},
    {"Electrical", "gen_1_up", gen1, 110, P, 110},
    {"Electrical", "gen_1_up", gen1, 41, R, 41},
    {"Electrical", "gen_2_down", gen2, 109, P, 41},
    {"Electrical", "gen_2_down", gen2, 110, P, 109},
    {"Electrical", "gen_2_down", gen2, 41, P, 41},
    // APU generator: off only while held.
    {"Electrical", "apu_gen", apu_gen, 43, P, 110},
    {"Electrical", "apu_gen", apu_gen, 110, R, 43},
    {"Electrical", "apu_gen", apu_gen, 109, P, 43},
    // Toggles.
    {"Electrical", "apu_bus_1_sw", apu_bus1, 109, P, 41},
    {"Electrical", "apu_bus_1_sw", apu_bus1, 41, P, 109},
    {"Electrical", "apu_bus_1_sw", apu_bus1, 7, P, 109},
    {"Electrical", "ext_bus_2_sw", ext_bus2, 109, P, 41},
    {"Electrical", "galley_pwr", galley, 41, P, 109},
    // Cross-ties.
    {"Electrical", "ac_bus_x_tie", ac_tie, 44, P, 42},
    {"Electrical", "ac_bus_x_tie", ac_tie, 42, P, 44},
    {"Electrical", "ac_bus_x_tie", ac_tie, 109, P, 44},
    {"Electrical", "dc_bus_x_tie", dc_tie, 42, P, 111},
    {"Electrical", "dc_bus_x_tie", dc_tie, 111, P, 42},
    {"Electrical", "dc_bus_x_tie", dc_tie, 5, P, 42},
    // Meter selector.
    {"Electrical", "indicator_selector_left", selector, 1, P, 1},
    {"Electrical", "indicator_selector_left", selector, 2, P, 1},
    {"Electrical", "indicator_selector_left", selector, 6, P, 5},
    {"Electrical", "indicator_selector_left", selector, 9, P, 1},
    {"Electrical", "indicator_selector_right", selector, 1, P, 2},
    {"Electrical", "indicator_selector_right", selector, 4, P, 5},
    {"Electrical", "indicator_selector_right", selector, 5, P, 6},
    {"Electrical", "indicator_selector_right", selector, 6, P, 6},
    // CSD disconnect guards.
    {"Electrical", "csd_disc_1_up", csd1, 43, P, 114},
    {"Electrical", "csd_disc_1_up", csd1, 114, P, 112},
    {"Electrical", "csd_disc_1_up", csd1, 112, R, 114},
    {"Electrical", "csd_disc_2_down", csd2, 112, P, 114},
    {"Electrical", "csd_disc_2_down", csd2, 114, P, 43},
    {"Electrical", "csd_temp_button", csd_button, 109, P, 41},
    {"Electrical", "csd_temp_button", csd_button, 41, R, 109},
    // APU panel.
    {"APU", "battery", battery, 109, P, 41},
    {"APU", "battery", battery, 41, P, 109},
    {"APU", "emergency_power", emer, 109, P, 41},
    {"APU", "emergency_power", emer, 41, P, 109},
    {"APU", "emergency_power", emer, 60, P, 109},
    {"APU", "master_up", master, 47, P, 48},
    {"APU", "master_up", master, 48, P, 109},
    {"APU", "master_down", master, 109, P, 48},
    {"APU", "master_down", master, 48, P, 47},
    {"APU", "master_down", master, 47, R, 48},
    {"APU", "fire_cont", fire_cont, 43, P, 109},
    {"APU", "fire_cont", fire_cont, 109, P, 43},
    {"APU", "air_switch_up", air, 46, P, 41},
    {"APU", "air_switch_up", air, 41, P, 109},
    {"APU", "air_switch_down", air, 41, P, 46},
    {"APU", "air_switch_down", air, 109, P, 41},
    {"APU", "air_switch_down", air, 46, P, 46},
    {"APU", "doors_auto", doors, 109, P, 114},
    {"APU", "doors_auto", doors, 44, P, 109},
    {"APU", "doors_auto_up", doors, 42, P, 114},
    {"APU", "doors_auto_up", doors, 114, P, 44},
    {"APU", "doors_auto_up", doors, 44, P, 44},
    {"APU", "doors_auto_down", doors, 44, P, 114},
    {"APU", "doors_auto_down", doors, 114, P, 42},
    {"APU", "fire_agent_1", agent1, 109, P, 115},
    {"APU", "fire_agent_1", agent1, 115, P, 109},
    // Ground service panel.
    {"GSEP", "apu_switch", gsep_apu, 109, P, 41},
    {"GSEP", "maint_phone", gsep_phone, 41, P, 109},
    // Fire detection loops: A (96) / BOTH (95) / B (97).
    {"EFDS", "engine_switch_left_up", efds_left, 95, P, 96},
    {"EFDS", "engine_switch_left_up", efds_left, 97, P, 95},
    {"EFDS", "engine_switch_left_up", efds_left, 96, P, 96},
    {"EFDS", "apu_switch_down", efds_apu, 95, P, 97},
    {"EFDS", "apu_switch_down", efds_apu, 96, P, 95},
    {"EFDS", "apu_switch_down", efds_apu, 97, P, 97},
};
}  // namespace

class PanelClicks : public ElecTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(PanelClicks, MouseEventGivesCode) {
  const ClickCase& k = GetParam();
  connect();
  Control& rec = k.record(c());
  set_control(rec, k.from);
  click(k.gauge, k.area, k.flags);
  EXPECT_EQ(rec.code, k.to) << k.gauge << " " << k.area << " from " << k.from;
  EXPECT_EQ(rec.off, rec.code >= 109 && rec.code <= 122 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(AllControls, PanelClicks, ::testing::ValuesIn(click_cases));

struct FrameCase {
  const char* gauge;
  const char* element;
  Record record;
  int32_t code;
  double frame;
};

const FrameCase frame_cases[] = {
    {"Electrical", "gen_1", gen1, 41, 2},
    {"Electrical", "gen_1", gen1, 110, 0},
    {"Electrical", "gen_1", gen1, 109, 1},
    {"Electrical", "apu_gen", apu_gen, 43, 1},
    {"Electrical", "apu_gen", apu_gen, 110, 0},
    {"Electrical", "ac_bus_x_tie", ac_tie, 44, 1},
    {"Electrical", "ac_bus_x_tie", ac_tie, 42, 0},
    {"Electrical", "dc_bus_x_tie", dc_tie, 42, 1},
    {"Electrical", "dc_bus_x_tie", dc_tie, 111, 0},
    {"Electrical", "indicator_selector", selector, 4, 3},
    {"Electrical", "indicator_selector", selector, 1, 0},
    {"Electrical", "indicator_selector", selector, 8, 0},
    {"Electrical", "csd_disc_1", csd1, 112, 2},
    {"Electrical", "csd_disc_1", csd1, 114, 1},
    {"Electrical", "csd_disc_1", csd1, 43, 0},
    {"Electrical", "galley_pwr", galley, 41, 1},
    {"APU", "master", master, 47, 2},
    {"APU", "master", master, 48, 1},
    {"APU", "master", master, 109, 0},
    {"APU", "fire_cont", fire_cont, 109, 1},
    {"APU", "air_switch", air, 41, 1},
    {"APU", "air_switch", air, 46, 2},
    {"APU", "doors_auto", doors, 42, 3},
    {"APU", "doors_auto", doors, 44, 1},
    {"APU", "doors_auto", doors, 114, 2},
    {"APU", "fire_agent_1", agent1, 115, 1},
    {"APU", "battery", battery, 41, 1},
    {"APU", "emergency_power", emer, 109, 0},
    {"EFDS", "apu_switch", efds_apu, 95, 1},
    {"EFDS", "apu_switch", efds_apu, 97, 2},
    {"EFDS", "apu_switch", efds_apu, 96, 0},
};

class SwitchPictures : public ElecTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(SwitchPictures, FrameFollowsCode) {
  const FrameCase& k = GetParam();
  connect();
  set_control(k.record(c()), k.code);
  EXPECT_EQ(element(k.gauge, k.element), k.frame) << k.element << " at " << k.code;
}

INSTANTIATE_TEST_SUITE_P(AllSwitches, SwitchPictures, ::testing::ValuesIn(frame_cases));
