// The annunciator panel: every light's condition, the once-a-second latch
// with the master caution and warning counters, the lamp test and power loss,
// the master lamps and their cancel, the reset request and the pop-up option.
#include "systems/annunciators.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "host/host.h"
#include "support/cockpit_fixture.h"

namespace {

// Returns a reference into the test host's token table. The case lambdas below are captureless
// function pointers with no fixture to call set on, so they write simulator values through this.
double& tok(int32_t id) { return test_host().tokens[id]; }

// A parked aircraft with both engines running on their generators, fuel in
// every tank and the panel as a first flight leaves it.
class AnnunciatorTest : public CockpitTest {
 protected:
  // Every test starts from this state, and LatchesAndClearsWithItsCondition calls it a second time
  // to start its clear half again.
  void SetUp() override {
    CockpitTest::SetUp();
    set(Token::OnGround, 1);
    set(Token::Engine1Combustion, 1);
    set(Token::Engine2Combustion, 1);
    set(Token::FuelWeightPerGallon, 6.25);  // 400 gallons make 2500 pounds
    set(Token::FuelLeftMain, 1500);
    set(Token::FuelRightMain, 1500);
    set(Token::FuelCenter, 1000);
    set(Token::Engine1OilPressure, 20000);
    set(Token::Engine2OilPressure, 20000);
    set(Token::IndicatedAirspeed, 0);
    connect();
    run_seconds(3);  // the generators take the buses: power available
    // Every fixture test assumes a powered panel. A fatal assert here stops the test instead of
    // letting each later check fail on dark lights.
    ASSERT_TRUE(power_available(c().electrical));
  }

  // An unknown legend records a non-fatal failure naming it and returns a shared empty light
  // rather than dereferencing null, so the test keeps running and reports every bad legend.
  const AnnunciatorLight& light(const char* legend) {
    const AnnunciatorLight* l = annunciator_light(legend);
    if (l == nullptr) ADD_FAILURE() << "no light " << legend;
    static const AnnunciatorLight none{};
    return l != nullptr ? *l : none;
  }
  // Reads the latched value of the legend's slot. The checks below use 1 for latched and 0 for
  // clear.
  int32_t slot(const char* legend) { return c().annunciators.slot[static_cast<std::size_t>(light(legend).slot)]; }
  // Runs one light's condition on the fixture's cockpit straight away, so a case can be checked
  // without stepping frames.
  void evaluate(const char* legend, bool lamp_test = false) { evaluate_light(c(), light(legend), lamp_test); }
  int32_t cautions() { return c().annunciators.caution.counter; }
  int32_t warnings() { return c().annunciators.warning.counter; }
  // A light without a class maps to 0, so for those lights the counter checks compare 0 with 0.
  int32_t counter(AlertClass alert) {
    if (alert == AlertClass::Caution) return cautions();
    if (alert == AlertClass::Warning) return warnings();
    return 0;
  }
  // Frames until the next once-a-second evaluation has run.
  void run_to_evaluation() {
    // The 40-frame bound turns a pulse that never comes into a reported failure instead of an
    // endless loop.
    for (int i = 0; i < 40; ++i) {
      run_frames(1);
      // Stops on the first frame whose one-second pulse fired, which is the frame the panel was
      // evaluated on.
      if (c().frame.pulse[pulse_1s_a]) return;
    }
    ADD_FAILURE() << "no evaluation within 40 frames";
  }
  // Only an element value of exactly 1.0 counts as lit. Any other value counts as dark.
  bool lit(const char* gauge, const char* name) { return element(gauge, name) == 1.0; }
};

// ---- The panel's table -----------------------------------------------------------------------

TEST(AnnunciatorTable, NinetySixLightsInPanelOrderWithSlotsSixteenAndFiftySevenEmpty) {
  std::set<int32_t> slots;
  std::set<std::string> legends;
  int previous = 0;
  for (const AnnunciatorLight& l : annunciator_lights) {
    SCOPED_TRACE(l.legend);
    EXPECT_TRUE(slots.insert(l.slot).second);
    EXPECT_TRUE(legends.insert(l.legend).second);
    EXPECT_GE(l.slot, 0);
    EXPECT_LT(l.slot, AnnunciatorSlots);
    const int place = (l.column - 1) * AnnunciatorRows + (l.row - 1);
    EXPECT_GT(place + 1, previous) << "out of panel order";
    previous = place + 1;
  }
  // Slots 16 and 57 have no light, so the 96 unique slots sit in a range with two gaps.
  EXPECT_EQ(slots.count(16), 0u);
  EXPECT_EQ(slots.count(57), 0u);
  EXPECT_EQ(slots.size(), 96u);
  // Lookups by number find nothing for the two empty slots or for 98.
  EXPECT_EQ(annunciator_light(16), nullptr);
  EXPECT_EQ(annunciator_light(57), nullptr);
  EXPECT_EQ(annunciator_light(98), nullptr);
}

// ---- Every light's condition -------------------------------------------------------------------

using Setup = void (*)(Cockpit&);

// One way to drive one light. A legend appears more than once when its condition has more than one
// path, such as DC BUS OFF through either cross-tie or YAW DAMP OFF through OVRD or OFF. alert
// names the counter the latch must raise.
struct LightCase {
  const char* legend;
  AlertClass alert;
  Setup fault;  // makes the light latch
  Setup clear;  // lets it go out
  // A value between the latch and clear thresholds. A light given this value keeps whatever state
  // it had, which the test checks from both the lit and the dark side.
  Setup hold;   // between two thresholds: keeps its state (null when none)
};

// The pump array is indexed by the FuelPump value cast to int.
void pump_on(Cockpit& c, FuelPump p) { set_control(c.fuel.pump[static_cast<int>(p)], Code::On); }

// Each fault and clear pair straddles its condition, with hold sitting on the boundary. For L OIL
// PRESS LOW, 11999 latches, 12001 clears and exactly 12000 changes nothing. For CABIN ALT, 10001
// feet latches and 9999 clears. Clear lambdas run after a fresh SetUp, so an empty clear relies on
// the parked state, with both engines running, to put the light out.
const LightCase light_cases[] = {
    {"CTR FUEL PRESS LO", AlertClass::Caution,
     [](Cockpit& c) { pump_on(c, FuelPump::AftCenter), tok(Token::FuelCenter) = 0; },
     [](Cockpit&) { tok(Token::FuelCenter) = 0; }, nullptr},
    {"CTR FUEL PRESS LO", AlertClass::Caution,
     [](Cockpit& c) { pump_on(c, FuelPump::FwdCenter), tok(Token::FuelCenter) = -1; },
     [](Cockpit& c) { pump_on(c, FuelPump::FwdCenter), tok(Token::FuelCenter) = 100; }, nullptr},
    {"FUEL LEVEL LOW", AlertClass::None, [](Cockpit&) { tok(Token::FuelRightMain) = 300; },
     [](Cockpit&) { tok(Token::FuelRightMain) = 401; }, [](Cockpit&) { tok(Token::FuelRightMain) = 400; }},
    {"APU GEN OFF", AlertClass::Caution, [](Cockpit& c) { set_control(c.apu.power_available, 45); },
     [](Cockpit& c) { set_control(c.apu.power_available, Code::Off); }, nullptr},
    {"L AC BUS OFF", AlertClass::Caution,
     [](Cockpit&) { tok(Token::Engine1Combustion) = 0, tok(Token::Engine2Combustion) = 0; }, [](Cockpit&) {}, nullptr},
    {"L GEN OFF", AlertClass::Caution, [](Cockpit&) { tok(Token::Engine1Combustion) = 0; }, [](Cockpit&) {}, nullptr},
    {"EMER LIGHT NOT ARMED", AlertClass::None, [](Cockpit& c) { set_control(c.lights.emergency_lights, Code::Off); },
     [](Cockpit& c) { set_control(c.lights.emergency_lights, 116); }, nullptr},
    {"AC CROSSTIE LOCKOUT", AlertClass::Caution, [](Cockpit& c) { set_control(c.electrical.ac_bus_x_tie, 42); },
     [](Cockpit& c) { set_control(c.electrical.ac_bus_x_tie, 44); },
     [](Cockpit& c) { set_control(c.electrical.ac_bus_x_tie, Code::Off); }},
    {"BATTERY OUT", AlertClass::None, [](Cockpit& c) { set_control(c.electrical.battery, Code::Off); },
     [](Cockpit& c) { set_control(c.electrical.battery, Code::On); }, nullptr},
    {"R AC BUS OFF", AlertClass::Caution,
     [](Cockpit& c) { tok(Token::Engine2Combustion) = 0, set_control(c.electrical.ac_bus_x_tie, 42); },
     [](Cockpit& c) { tok(Token::Engine2Combustion) = 0, set_control(c.electrical.ac_bus_x_tie, 44); }, nullptr},
    {"R GEN OFF", AlertClass::Caution, [](Cockpit&) { tok(Token::Engine2Combustion) = 0; }, [](Cockpit&) {}, nullptr},
    // One AC bus lost: the DC cross-tie decides.
    {"DC BUS OFF", AlertClass::Caution,
     [](Cockpit& c) {
       // With the right engine out and the AC tie at 42, DC tie setting 42 latches the light.
       tok(Token::Engine2Combustion) = 0, set_control(c.electrical.ac_bus_x_tie, 42);
       set_control(c.electrical.dc_bus_x_tie, 42);
     },
     [](Cockpit& c) {
       tok(Token::Engine2Combustion) = 0, set_control(c.electrical.ac_bus_x_tie, 42);
       // With the same lost bus, setting 111 clears it.
       set_control(c.electrical.dc_bus_x_tie, 111);
     },
     [](Cockpit& c) {
       tok(Token::Engine2Combustion) = 0, set_control(c.electrical.ac_bus_x_tie, 42);
       // An Off DC tie leaves the light as it was.
       set_control(c.electrical.dc_bus_x_tie, Code::Off);
     }},
    {"DC BUS OFF", AlertClass::Caution,
     [](Cockpit& c) {
       // With both engines out, the DC tie setting that cleared the single-bus case latches the
       // light instead.
       tok(Token::Engine1Combustion) = 0, tok(Token::Engine2Combustion) = 0;
       set_control(c.electrical.dc_bus_x_tie, 111);
     },
     [](Cockpit& c) { set_control(c.electrical.dc_bus_x_tie, 42); }, nullptr},
    {"L ENG ANTI-ICE ON", AlertClass::None, [](Cockpit& c) { c.lights.left_eng_anti_ice = 1; }, [](Cockpit&) {},
     nullptr},
    {"WING ANTI-ICE ON", AlertClass::None, [](Cockpit& c) { c.lights.wing_anti_ice = 1; }, [](Cockpit&) {}, nullptr},
    {"R ENG ANTI-ICE ON", AlertClass::None, [](Cockpit& c) { c.lights.right_eng_anti_ice = 1; }, [](Cockpit&) {},
     nullptr},
    {"TAIL DE-ICE ON", AlertClass::None, [](Cockpit& c) { c.lights.tail_de_ice = 1; }, [](Cockpit&) {}, nullptr},
    {"PITOT/STALL HEATER OFF", AlertClass::Caution, [](Cockpit& c) { set_control(c.lights.meter_selector, 2); },
     [](Cockpit& c) { set_control(c.lights.meter_selector, 3); }, nullptr},
    {"L FUEL HEAT ON", AlertClass::None, [](Cockpit& c) { c.engines.heat[0].active = 1; }, [](Cockpit&) {}, nullptr},
    {"R FUEL HEAT ON", AlertClass::None, [](Cockpit& c) { c.engines.heat[1].active = 1; }, [](Cockpit&) {}, nullptr},
    {"ENG SYNC ON", AlertClass::None, [](Cockpit& c) { set_control(c.lights.sync, 71); },
     [](Cockpit& c) { set_control(c.lights.sync, 71), tok(Token::GearHandle) = 0; }, nullptr},
    {"L START VALVE OPEN", AlertClass::None, [](Cockpit& c) { set_control(c.engines.starter[0], 52); },
     [](Cockpit& c) { set_control(c.engines.starter[0], 53); }, nullptr},
    {"R START VALVE OPEN", AlertClass::None, [](Cockpit& c) { set_control(c.engines.starter[1], 52); }, [](Cockpit&) {},
     nullptr},
    {"L OIL PRESS LOW", AlertClass::None, [](Cockpit&) { tok(Token::Engine1OilPressure) = 11999; },
     [](Cockpit&) { tok(Token::Engine1OilPressure) = 12001; },
     [](Cockpit&) { tok(Token::Engine1OilPressure) = 12000; }},
    {"R OIL PRESS LOW", AlertClass::None, [](Cockpit&) { tok(Token::Engine2OilPressure) = 0; }, [](Cockpit&) {},
     [](Cockpit&) { tok(Token::Engine2OilPressure) = 12000; }},
    {"L INLET FUEL PRESS LOW", AlertClass::Caution, [](Cockpit&) {}, [](Cockpit& c) { pump_on(c, FuelPump::AftLeft); },
     nullptr},
    {"R INLET FUEL PRESS LOW", AlertClass::None, [](Cockpit&) {}, [](Cockpit& c) { pump_on(c, FuelPump::FwdRight); },
     nullptr},
    {"ART INOP", AlertClass::None, [](Cockpit& c) { set_control(c.art.art_switch, Code::Off); },
     [](Cockpit& c) { set_control(c.art.art_switch, 114); }, nullptr},
    // OVRD always; OFF while the simulator's yaw damper is off.
    {"YAW DAMP OFF", AlertClass::None, [](Cockpit& c) { set_control(c.lights.yaw_damp, 49); },
     [](Cockpit& c) { set_control(c.lights.yaw_damp, Code::On); }, nullptr},
    {"YAW DAMP OFF", AlertClass::None, [](Cockpit& c) { set_control(c.lights.yaw_damp, Code::Off); },
     [](Cockpit& c) { set_control(c.lights.yaw_damp, Code::Off), tok(Token::YawDamper) = 1; }, nullptr},
    {"GPWS FAIL", AlertClass::None, [](Cockpit& c) { set_control(c.gpws.gpws_switch, 64); },
     [](Cockpit& c) { set_control(c.gpws.gpws_switch, 43); }, nullptr},
    {"CABIN ALT", AlertClass::Warning, [](Cockpit& c) { c.air.cabin_altitude = 10001; },
     [](Cockpit& c) { c.air.cabin_altitude = 9999, c.air.differential = 7.9; },
     [](Cockpit& c) { c.air.cabin_altitude = 10000, c.air.differential = 7.9; }},
    {"CABIN ALT", AlertClass::Warning, [](Cockpit& c) { c.air.differential = 8.1; },
     [](Cockpit& c) { c.air.differential = 0; }, [](Cockpit& c) { c.air.differential = 8; }},
    {"AC EMER BUS OFF", AlertClass::Warning,
     [](Cockpit& c) {
       // Both AC buses lost with emergency power Off latches the warning.
       tok(Token::Engine1Combustion) = 0, tok(Token::Engine2Combustion) = 0;
       set_control(c.electrical.emergency_power, Code::Off);
     },
     [](Cockpit& c) {
       tok(Token::Engine1Combustion) = 0, tok(Token::Engine2Combustion) = 0;
       // Emergency power On clears it under the same bus loss.
       set_control(c.electrical.emergency_power, Code::On);
     },
     [](Cockpit& c) {
       tok(Token::Engine1Combustion) = 0, tok(Token::Engine2Combustion) = 0;
       // Setting 43 leaves the light as it was.
       set_control(c.electrical.emergency_power, 43);
     }},
    {"DC EMER BUS OFF", AlertClass::Warning,
     [](Cockpit&) { tok(Token::Engine1Combustion) = 0, tok(Token::Engine2Combustion) = 0; }, [](Cockpit&) {}, nullptr},
    {"SPOILER DEPLOYED", AlertClass::None, [](Cockpit&) { tok(Token::SpoilerRightPosition) = 800; },
     [](Cockpit&) { tok(Token::SpoilerRightPosition) = 800, tok(Token::SpoilersHandle) = 16383; }, nullptr},
    {"SPOILER DEPLOYED", AlertClass::None, [](Cockpit&) { tok(Token::SpoilerLeftPosition) = 800; },
     [](Cockpit&) { tok(Token::SpoilerLeftPosition) = 800, tok(Token::OnGround) = 0; }, nullptr},
    {"APU FIRE", AlertClass::None, [](Cockpit& c) { c.fire.fire_test = 1; }, [](Cockpit&) {}, nullptr},
    {"FIRE DETECTION LOOP", AlertClass::None, [](Cockpit& c) { c.fire.fire_test = 1; }, [](Cockpit&) {}, nullptr},
    {"RUDDER TRAVEL UNRESTRICTED", AlertClass::None, [](Cockpit&) { tok(Token::IndicatedAirspeed) = 143; },
     [](Cockpit&) { tok(Token::IndicatedAirspeed) = 182; }, [](Cockpit&) { tok(Token::IndicatedAirspeed) = 160; }},
    {"MACH TRIM INOP", AlertClass::None, [](Cockpit& c) { set_control(c.lights.mach_trim_comp, 49); },
     [](Cockpit& c) { set_control(c.lights.mach_trim_comp, 43); }, nullptr},
    {"RAIN REPELLENT RESERVE IN USE", AlertClass::None, [](Cockpit& c) { c.lights.repellent_reserve_used = 1; },
     [](Cockpit&) {}, nullptr},
    {"APU OIL PRESS LOW", AlertClass::None, [](Cockpit& c) { c.apu.rpm = 50; }, [](Cockpit& c) { c.apu.rpm = 100; },
     [](Cockpit& c) { c.apu.rpm = 90; }},
    {"APU OIL PRESS LOW", AlertClass::None, [](Cockpit& c) { c.apu.rpm = 10.5; }, [](Cockpit& c) { c.apu.rpm = 0; },
     [](Cockpit& c) { c.apu.rpm = 10; }},
    {"ELEVATOR PWR ON", AlertClass::None, [](Cockpit&) { tok(Token::ElevatorDeflection) = -19.5 / 57.29577951308232; },
     [](Cockpit&) { tok(Token::ElevatorDeflection) = -18.9 / 57.29577951308232; }, nullptr},
    {"PARKING BRAKES ON", AlertClass::None, [](Cockpit&) { tok(Token::ParkingBrake) = 1; }, [](Cockpit&) {}, nullptr},
    {"L HYD PRESS LOW", AlertClass::Caution, [](Cockpit& c) { c.hyd.pressure[0] = 1499999; },
     [](Cockpit& c) { c.hyd.pressure[0] = 1500001; }, [](Cockpit& c) { c.hyd.pressure[0] = 1500000; }},
    {"R HYD PRESS LOW", AlertClass::Caution, [](Cockpit& c) { c.hyd.pressure[1] = 0; },
     [](Cockpit& c) { c.hyd.pressure[1] = 3000 * 4096.0; }, nullptr},
    // Anti-skid OFF, or its test held, lights all four; armed and released clears them.
    {"L OUTBD ANTI-SKID", AlertClass::None, [](Cockpit& c) { set_control(c.hyd.anti_skid, Code::Off); },
     [](Cockpit& c) { set_control(c.hyd.anti_skid, 116); }, [](Cockpit& c) { set_control(c.hyd.anti_skid, 41); }},
    {"L INBD ANTI-SKID", AlertClass::None,
     [](Cockpit& c) { set_control(c.hyd.anti_skid, 116), set_control(c.hyd.anti_skid_test, 64); },
     [](Cockpit& c) { set_control(c.hyd.anti_skid, 116); }, nullptr},
    {"R OUTBD ANTI-SKID", AlertClass::None, [](Cockpit&) {}, [](Cockpit& c) { set_control(c.hyd.anti_skid, 116); },
     nullptr},
    {"R INBD ANTI-SKID", AlertClass::None, [](Cockpit&) {}, [](Cockpit& c) { set_control(c.hyd.anti_skid, 116); },
     nullptr},
    {"SPOILER/FLAP EXTENDED", AlertClass::Caution,
     [](Cockpit& c) {
       // Flaps at 4501 with the speed brake extended latch the light only in the air. The clear
       // lambda leaves OnGround at 1 from SetUp.
       tok(Token::FlapsLeft) = 4501, c.flight_controls.speed_brake.extended = 1, tok(Token::OnGround) = 0;
     },
     [](Cockpit& c) { tok(Token::FlapsLeft) = 4501, c.flight_controls.speed_brake.extended = 1; },
     [](Cockpit& c) {
       // Flaps at exactly 4500 in the air neither latch nor clear.
       tok(Token::FlapsLeft) = 4500, c.flight_controls.speed_brake.extended = 1, tok(Token::OnGround) = 0;
     }},
    {"RUDDER CONTROL MANUAL", AlertClass::None, [](Cockpit& c) { c.flight_controls.rudder_lever.code = 9; },
     [](Cockpit& c) { c.flight_controls.rudder_lever.code = 1; },
     [](Cockpit& c) { c.flight_controls.rudder_lever.code = 18; }},
    {"AFT STAIRWAY DOOR", AlertClass::None, [](Cockpit&) { tok(Token::ExitOpen) = 1; }, [](Cockpit&) {}, nullptr},
    {"FWD GALLEY DOOR", AlertClass::None, [](Cockpit&) { tok(Token::ExitOpen) = 0.5; }, [](Cockpit&) {}, nullptr},
    {"MID CARGO DOOR", AlertClass::None, [](Cockpit&) { tok(Token::ExitOpen) = 1; }, [](Cockpit&) {}, nullptr},
};

class LightCondition : public AnnunciatorTest, public ::testing::WithParamInterface<LightCase> {};

// From a fresh cockpit each time: the fault latches the light and counts its
// class once however long it stays; between two thresholds a lit light stays
// lit and a dark one dark; the clear condition puts it out and counts down.
TEST_P(LightCondition, LatchesAndClearsWithItsCondition) {
  // The slot index is taken once, because the second SetUp below must write the same slot.
  const LightCase& lc = GetParam();
  const std::size_t index = static_cast<std::size_t>(light(lc.legend).slot);
  // The slot is forced dark so the latch has to come from the fault, and base is read after that
  // so only this light's count is measured.
  c().annunciators.slot[index] = 0;
  const int32_t base = counter(lc.alert);
  lc.fault(c());
  evaluate(lc.legend);
  // The second evaluation of an unchanged fault must not count again. The check below expects a
  // rise of exactly one.
  evaluate(lc.legend);
  ASSERT_EQ(slot(lc.legend), 1) << "dark with its fault present";
  EXPECT_EQ(counter(lc.alert), base + (lc.alert == AlertClass::None ? 0 : 1));
  if (lc.hold != nullptr) {
    lc.hold(c());
    evaluate(lc.legend);
    EXPECT_EQ(slot(lc.legend), 1) << "went out between its thresholds";
  }

  // Runs the fixture setup again so the clear half starts from the parked state rather than from
  // the fault's settings.
  SetUp();
  // The light is forced lit and both counters are set to 1, so clearing it must lower its own
  // class's counter to 0. For a light without a class, counter() already returns 0.
  c().annunciators.slot[index] = 1;
  c().annunciators.caution.counter = c().annunciators.warning.counter = 1;
  lc.clear(c());
  evaluate(lc.legend);
  EXPECT_EQ(slot(lc.legend), 0) << "lit with its condition clear";
  EXPECT_EQ(counter(lc.alert), 0);
  if (lc.hold != nullptr) {
    lc.hold(c());
    evaluate(lc.legend);
    EXPECT_EQ(slot(lc.legend), 0) << "latched between its thresholds";
  }
}

// Test parameter names may hold only letters, digits and underscores, so every other character
// becomes '_'. The index is appended because legends repeat: the first case becomes
// CTR_FUEL_PRESS_LO_0. The cast to unsigned char keeps isalnum defined for bytes above 127.
std::string case_name(const ::testing::TestParamInfo<LightCase>& info) {
  std::string name;
  for (const char* p = info.param.legend; *p != '\0'; ++p)
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(EveryLight, LightCondition, ::testing::ValuesIn(light_cases), case_name);

// Every condition of the table has a case above; lights without one light
// only in the lamp test.
TEST_F(AnnunciatorTest, LightsDrivenByNothingLightOnlyInTheLampTest) {
  // Coverage is keyed by condition function, so a light whose condition function is shared with a
  // light that has a case also counts as covered.
  std::set<Fault (*)(const Cockpit&)> covered;
  for (const LightCase& lc : light_cases) covered.insert(light(lc.legend).condition);
  for (const AnnunciatorLight& l : annunciator_lights) {
    SCOPED_TRACE(l.legend);
    if (l.condition != nullptr) {
      EXPECT_EQ(covered.count(l.condition), 1u) << "a condition without a case";
      continue;
    }
    // Lights without a condition must stay dark after a normal evaluation.
    evaluate_light(c(), l, false);
    EXPECT_FALSE(annunciator_lit(c(), l.slot));
  }
  // The lamp test must light every light in the table, with or without a condition.
  press_lamp_test(c().lamp_test);
  for (const AnnunciatorLight& l : annunciator_lights) EXPECT_TRUE(annunciator_lit(c(), l.slot)) << l.legend;
}

// ---- Master caution and warning counters --------------------------------------------------------

TEST(MasterAlert, LowerDropsTheCounterAndTheFlagWithItsLastCount) {
  struct Case {
    MasterAlert before;
    MasterAlert after;
  };
  // Each case lowers once. From 2 the counter drops to 1 and the flag stays up. From 1 or 0 the
  // counter ends at 0 and the flag drops. A counter of -1 keeps both the counter and the flag.
  const Case cases[] = {
      {{1, 2}, {1, 1}}, {{1, 1}, {0, 0}}, {{1, 0}, {0, 0}}, {{1, -1}, {1, -1}},  // a negative counter is left alone
  };
  for (const Case& k : cases) {
    MasterAlert m = k.before;
    lower_alert(m);
    EXPECT_EQ(m.flag, k.after.flag) << k.before.counter;
    EXPECT_EQ(m.counter, k.after.counter) << k.before.counter;
  }
}

TEST_F(AnnunciatorTest, EnginesShutDownOnExternalPowerLatchBothGeneratorsAndLightMasterCaution) {
  // External power on both buses sets up the later takeover. The cancel click then brings the
  // counter to 0 so the counts below start from zero.
  click("Electrical", "ext_bus_1_sw");
  click("Electrical", "ext_bus_2_sw");
  click("Fuel_Pumps", "fwd_left");  // both engines fed: no other caution stands
  run_seconds(2);
  master_caution_click(c());
  run_seconds(1);
  ASSERT_EQ(cautions(), 0);

  set(Token::Engine1Combustion, 0);
  set(Token::Engine2Combustion, 0);
  // The next one-second evaluation latches both generator lights and counts each once.
  run_to_evaluation();
  EXPECT_EQ(slot("L GEN OFF"), 1);
  EXPECT_EQ(slot("R GEN OFF"), 1);
  EXPECT_EQ(cautions(), 2);
  // The master lamp record follows the flag only on its periodic refresh, hence the extra frames
  // before it is read.
  run_frames(4);
  EXPECT_TRUE(master_caution_lit(c()));
  // External power takes the buses after a blank second; the lights latch
  // again and are counted again, with both hydraulic pressures now low.
  run_seconds(3);
  EXPECT_TRUE(lit("Annunciator_Panel", "L GEN OFF"));
  EXPECT_TRUE(lit("Annunciator_Panel", "L HYD PRESS LOW"));
  EXPECT_TRUE(lit("Annunciator_Panel", "R HYD PRESS LOW"));
  // The count reaches 6: the first 2, the two generator lights counted again after the blank
  // second, and the two hydraulic lights.
  EXPECT_EQ(cautions(), 6);

  // The cancel clears both the counter and the lamp, whatever the count was.
  master_caution_click(c());
  run_frames(4);
  EXPECT_FALSE(master_caution_lit(c()));
  EXPECT_EQ(cautions(), 0);
  // Three more evaluations with the same faults standing leave the lamp dark, while the lights
  // stay on.
  run_seconds(3);  // standing faults do not raise again
  EXPECT_FALSE(master_caution_lit(c()));
  EXPECT_TRUE(lit("Annunciator_Panel", "L GEN OFF"));
  EXPECT_TRUE(lit("Annunciator_Panel", "R GEN OFF"));
}

TEST_F(AnnunciatorTest, LampTestDuringAStandingCautionLowersTheCounterButKeepsTheFault) {
  set(Token::Engine1Combustion, 0);  // bus 1 stays on the cross-tie
  run_seconds(2);
  ASSERT_EQ(slot("L GEN OFF"), 1);
  ASSERT_GE(cautions(), 1);
  run_frames(4);
  ASSERT_TRUE(master_caution_lit(c()));

  // Every light shows from the next frame, including the ones whose slots are 0.
  press_lamp_test(c().lamp_test);
  run_frames(1);
  for (const AnnunciatorLight& l : annunciator_lights) EXPECT_TRUE(annunciator_lit(c(), l.slot)) << l.legend;
  // After the test ends, the caution counter is back at 0 while the generator slot stays latched.
  // The master lamp stays dark because the fault was already counted.
  run_seconds(3.2);  // the test has run its three seconds
  EXPECT_FALSE(lamp_test_on(c().lamp_test));
  EXPECT_EQ(cautions(), 0);
  EXPECT_EQ(slot("L GEN OFF"), 1);
  EXPECT_TRUE(lit("Annunciator_Panel", "L GEN OFF"));
  EXPECT_FALSE(lit("Annunciator_Panel", "R GEN OFF"));
  EXPECT_FALSE(master_caution_lit(c()));
}

TEST_F(AnnunciatorTest, BothAcBusesLostRaiseTheEmergencyBusWarningsUntilEmergencyPowerIsOn) {
  // The battery is switched off before the engines stop, so no power is left for the emergency
  // buses.
  click("APU", "battery");
  set(Token::Engine1Combustion, 0);
  set(Token::Engine2Combustion, 0);
  run_seconds(3);
  EXPECT_EQ(slot("AC EMER BUS OFF"), 1);
  EXPECT_EQ(slot("DC EMER BUS OFF"), 1);
  EXPECT_GE(warnings(), 2);
  run_frames(4);
  EXPECT_TRUE(master_warning_lit(c()));

  // After the click, the counter is set back to 2 so that clearing the two warnings must take it
  // down to exactly 0.
  master_warning_click(c());
  c().annunciators.warning.counter = 2;  // as the two lights left it
  // Switching emergency power on clears both emergency bus lights at the next evaluations.
  click("APU", "emergency_power");
  run_seconds(3);
  EXPECT_EQ(slot("AC EMER BUS OFF"), 0);
  EXPECT_EQ(slot("DC EMER BUS OFF"), 0);
  EXPECT_EQ(warnings(), 0);
}

TEST_F(AnnunciatorTest, PowerLossClearsEverySlotAndKeepsTheCounters) {
  set(Token::Engine1Combustion, 0);
  run_seconds(2);
  ASSERT_EQ(slot("L GEN OFF"), 1);
  const int32_t before = cautions();

  // Forces the state that makes update_annunciators act on this call: not frozen, the one-second
  // pulse set, and no power.
  c().frame.sim_frozen = 0;
  c().frame.pulse[pulse_1s_a] = 1;
  c().electrical.power_available = 0;
  update_annunciators(c());
  // Losing power clears every slot but leaves the caution counter unchanged, and the legend goes
  // dark.
  for (int32_t s : c().annunciators.slot) EXPECT_EQ(s, 0);
  EXPECT_EQ(cautions(), before);
  EXPECT_FALSE(lit("Annunciator_Panel", "L GEN OFF"));

  c().electrical.power_available = 1;
  // With power back and the slot now clear, the standing fault latches again and raises the
  // counter again.
  update_annunciators(c());  // the standing fault is counted a second time
  EXPECT_EQ(slot("L GEN OFF"), 1);
  EXPECT_GE(cautions(), before + 1);
}

TEST_F(AnnunciatorTest, NothingIsEvaluatedWhileTheSimulationIsPaused) {
  set(Token::Engine1Combustion, 0);
  // Sixty frozen frames pass without any evaluation, so the fault that latched in other tests
  // stays unlatched here.
  run_frozen_frames(60);
  EXPECT_EQ(slot("L GEN OFF"), 0);
}

TEST_F(AnnunciatorTest, MasterLampRecordsFollowTheFlagsEverySixthOfASecond) {
  // Both lamps are cancelled and given time to refresh dark before the flags are raised.
  master_caution_click(c());
  master_warning_click(c());
  run_frames(4);
  raise_caution(c());
  raise_warning_alert(c());
  // Raising a flag does not change the lamp at once. The record waits for its refresh.
  EXPECT_FALSE(master_caution_lit(c()));
  // Frozen frames do not refresh the record, and the caution lamp stays dark.
  run_frozen_frames(10);
  EXPECT_FALSE(master_caution_lit(c())) << "refreshed while paused";
  run_frames(4);
  EXPECT_TRUE(master_caution_lit(c()));
  EXPECT_TRUE(master_warning_lit(c()));
  // Cancelling the warning leaves the caution lamp lit.
  master_warning_click(c());
  run_frames(4);
  EXPECT_FALSE(master_warning_lit(c()));
  EXPECT_TRUE(master_caution_lit(c()));

  // The fire test lights both; without power nothing shows.
  c().fire.fire_test = 1;
  EXPECT_TRUE(master_warning_lit(c()));
  c().electrical.power_available = 0;
  EXPECT_FALSE(master_warning_lit(c()));
  EXPECT_FALSE(master_caution_lit(c()));
}

TEST_F(AnnunciatorTest, PopupOptionOpensTheAnnunciatorWindowForNewCautionsAndWarningsOnly) {
  c().options.popup_annunciator = 1;
  run_seconds(2);
  // Windows opened while settling are cleared, so each count below sees only what the new lights
  // did.
  host().windows.clear();
  set(Token::ParkingBrake, 1);  // a light without a class
  run_to_evaluation();
  EXPECT_EQ(slot("PARKING BRAKES ON"), 1);
  // A light without a class latches but opens no window.
  EXPECT_EQ(host().windows.count(WindowId::Annunciator), 0u);

  set(Token::Engine1Combustion, 0);
  run_to_evaluation();
  // A new caution opens the annunciator window, and the master caution click closes it again.
  EXPECT_EQ(host().windows.count(WindowId::Annunciator), 1u);
  master_caution_click(c());
  EXPECT_EQ(host().windows.count(WindowId::Annunciator), 0u);

  // With the option off, a new caution latches but opens no window.
  c().options.popup_annunciator = 0;
  set_control(c().lights.meter_selector, 2);
  run_to_evaluation();
  EXPECT_EQ(slot("PITOT/STALL HEATER OFF"), 1);
  EXPECT_EQ(host().windows.count(WindowId::Annunciator), 0u);
}

TEST_F(AnnunciatorTest, ResetRequestCancelsBothLampsAfterItsDelay) {
  raise_caution(c());
  raise_warning_alert(c());
  open_window(WindowId::Annunciator);
  // The reset takes effect only after a delay.
  request_annunciator_reset(c().annunciators);
  run_frames(30);
  // After 30 frames the caution flag is still raised.
  EXPECT_EQ(c().annunciators.caution.flag, 1) << "cancelled before its delay";
  run_frames(10);
  // By 40 frames the request has run: its code is back to Off, the caution counter and the warning
  // flag are cleared, and the window is closed.
  EXPECT_EQ(c().annunciators.reset_request.code, Code::Off);
  EXPECT_EQ(c().annunciators.caution.counter, 0);
  EXPECT_EQ(c().annunciators.warning.flag, 0);
  EXPECT_EQ(host().windows.count(WindowId::Annunciator), 0u);
}

TEST_F(AnnunciatorTest, PanelLegendsShowLatchedLightsWithPowerAndEveryLightInTheTest) {
  set(Token::ParkingBrake, 1);
  run_seconds(2);
  EXPECT_TRUE(lit("Annunciator_Panel", "PARKING BRAKES ON"));
  // TAILCONE is not lit after two seconds here, yet it shows during the lamp test, and without
  // power neither it nor the latched parking brake light shows.
  EXPECT_FALSE(lit("Annunciator_Panel", "TAILCONE"));
  click("Annunciator Digital Lights Test", "lamp_test");
  EXPECT_TRUE(lit("Annunciator_Panel", "TAILCONE"));
  c().electrical.power_available = 0;
  EXPECT_FALSE(lit("Annunciator_Panel", "TAILCONE"));
  EXPECT_FALSE(lit("Annunciator_Panel", "PARKING BRAKES ON"));
}

}  // namespace
