// Lights, ice and rain protection, oxygen and recorders: the switch patterns
// of every panel, the exterior-light commands, the anti-ice flags and tail
// de-ice cycles, probe heat, the wipers, the voice recorder test, the panel
// lighting overlays and the cabin chimes.
#include "systems/lights_ice.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "gauges/gauge_kit.h"
#include "systems/elec_fixture.h"

namespace {

// Fixture for the lights and ice tests, built on the electrical fixture. Tests reach the lights
// state through l(). They get bus power from power_up(). They drive the once-a-second routines
// directly through second_c() instead of waiting for real frames.
class LightsIceTest : public ElecTest {
 protected:
  // Returns a reference into the fixture's cockpit, so writes made here are seen by the gauges and
  // update steps the test then exercises.
  LightsIce& l() { return c().lights; }
  // Connects only when the frame is not already connected, so a test may call this before or after
  // its own connect(). A failed ASSERT here leaves only this helper, not the calling test.
  void power_up() {
    if (c().frame.connected == 0) connect();
    // The battery click alone does not show as power. settle() lets the electrical state propagate
    // before power_available is checked.
    click("APU", "battery");
    settle();
    ASSERT_TRUE(power_available(c().electrical));
  }
  // One once-a-second step of the exterior lights or the ice protection.
  void second_c(void (*step)(Cockpit&)) {
    // Clearing every pulse and then raising only the one-second pulse makes the step run as on a
    // frame where just that pulse fires. The sim is unfrozen so the step is not held back.
    c().frame.sim_frozen = false;
    c().frame.pulse.fill(false);
    c().frame.pulse[pulse_1s_c] = true;
    step(c());
  }
  // Both pneumatic crossfeed levers open, as read from the panel-state file:
  // a running engine's bleed then reaches the anti-ice ducts.
  void open_crossfeeds() {
    // put() writes the panel-state file, so these values only take effect at the next connect().
    // Tests call this before connect() for that reason.
    put("PNEUMATIC X-FEED", "left", "1");
    put("PNEUMATIC X-FEED", "right", "1");
  }
};

// ---- Switch patterns ------------------------------------------------------------------------

struct ClickCase {
  // Gauge and mouse-area names passed to click().
  const char* gauge;
  const char* area;
  // Pointer to the LightsIce member the click should move, so one table covers every panel.
  Control LightsIce::*control;
  // Code forced into the control before the click, making each row independent of the rows before
  // it.
  int32_t from;
  // Code the control must hold after one click.
  int32_t to;
};

// One click per row from a known starting code. Rows with equal from and to show where a switch
// stops at the end of its travel, for example pos_strobe_lights_down leaving 95 at 95. A start
// code outside a switch's sequence is also covered: pos_strobe at 50 goes to 109 on the down
// click.
TEST_F(LightsIceTest, EverySwitchStepsItsCodes) {
  using L = LightsIce;
  const ClickCase cases[] = {
      {"Cockpit_Lights", "circuit_breaker_up", &L::circuit_breaker, 68, 67},
      {"Cockpit_Lights", "circuit_breaker_up", &L::circuit_breaker, 67, 109},
      {"Cockpit_Lights", "circuit_breaker_down", &L::circuit_breaker, 109, 67},
      {"Cockpit_Lights", "circuit_breaker_down", &L::circuit_breaker, 67, 68},
      {"Cockpit_Lights", "flood_up", &L::cockpit_flood, 69, 41},
      {"Cockpit_Lights", "flood_up", &L::cockpit_flood, 41, 109},
      {"Cockpit_Lights", "flood_down", &L::cockpit_flood, 109, 41},
      {"Cockpit_Lights", "flood_down", &L::cockpit_flood, 41, 69},
      {"Cockpit_Lights", "thunderstorm", &L::thunderstorm, 109, 41},
      {"Side Switches", "alt_static", &L::alt_static, 43, 69},
      {"Side Switches", "alt_static", &L::alt_static, 69, 43},
      {"External Lights FO", "pos_strobe_lights_up", &L::pos_strobe, 95, 94},
      {"External Lights FO", "pos_strobe_lights_up", &L::pos_strobe, 94, 109},
      {"External Lights FO", "pos_strobe_lights_down", &L::pos_strobe, 109, 94},
      {"External Lights FO", "pos_strobe_lights_down", &L::pos_strobe, 94, 95},
      {"External Lights FO", "pos_strobe_lights_down", &L::pos_strobe, 95, 95},
      {"External Lights FO", "pos_strobe_lights_down", &L::pos_strobe, 50, 109},
      {"Ice_Protection", "emergency_lights_up", &L::emergency_lights, 41, 116},
      {"Ice_Protection", "emergency_lights_up", &L::emergency_lights, 116, 109},
      {"Ice_Protection", "emergency_lights_down", &L::emergency_lights, 109, 116},
      {"Ice_Protection", "emergency_lights_down", &L::emergency_lights, 116, 41},
      {"Ice_Protection", "no_smoking_up", &L::no_smoking, 41, 109},
      {"Ice_Protection", "no_smoking_up", &L::no_smoking, 109, 44},
      {"Ice_Protection", "seatbelt_down", &L::seatbelt, 44, 109},
      {"Ice_Protection", "seatbelt_down", &L::seatbelt, 109, 41},
      {"Ice_Protection", "meter_selector_left", &L::meter_selector, 2, 1},
      {"Ice_Protection", "meter_selector_left", &L::meter_selector, 1, 10},
      {"Ice_Protection", "meter_selector_right", &L::meter_selector, 9, 10},
      {"Ice_Protection", "meter_selector_right", &L::meter_selector, 10, 1},
      {"Rain", "air_condition_shutoff_override", &L::air_condition_shutoff_override, 109, 44},
      {"Rain", "air_condition_shutoff_override", &L::air_condition_shutoff_override, 44, 109},
      {"Rain", "wiper_right", &L::wiper, 1, 2},
      {"Rain", "wiper_right", &L::wiper, 2, 3},
      {"Rain", "wiper_right", &L::wiper, 3, 4},
      {"Rain", "wiper_left", &L::wiper, 4, 3},
      {"Rain", "wiper_left", &L::wiper, 3, 2},
      {"Rain", "wiper_left", &L::wiper, 2, 1},
      {"Various", "yaw_damp_up", &L::yaw_damp, 49, 41},
      {"Various", "yaw_damp_up", &L::yaw_damp, 41, 109},
      {"Various", "yaw_damp_down", &L::yaw_damp, 109, 41},
      {"Various", "yaw_damp_down", &L::yaw_damp, 41, 49},
      {"Various", "mach_trim_comp", &L::mach_trim_comp, 43, 49},
      {"Various", "mach_trim_comp", &L::mach_trim_comp, 49, 43},
      {"Various2", "sync_left", &L::sync, 71, 109},
      {"Various2", "sync_left", &L::sync, 109, 70},
      {"Various2", "sync_right", &L::sync, 70, 109},
      {"Various2", "sync_right", &L::sync, 109, 71},
      {"Oxygen Regulator", "master_switch", &L::oxygen_master, 1, 2},
      {"Oxygen Regulator", "master_switch", &L::oxygen_master, 2, 1},
      {"Flight Recorder", "test_switch_up", &L::fdr_test, 43, 114},
      {"Flight Recorder", "test_switch_up", &L::fdr_test, 114, 64},
      {"Flight Recorder", "test_switch_up", &L::fdr_test, 64, 43},
      {"Flight Recorder", "test_switch_down", &L::fdr_test, 64, 114},
      {"Flight Recorder", "test_switch_down", &L::fdr_test, 114, 43},
  };
  // A single connect serves every row. Each row sets its own starting code, so no reset is needed
  // between rows.
  connect();
  for (const ClickCase& k : cases) {
    // Bound by reference, so set_control and the check below both work on the live member.
    Control& ctl = l().*k.control;
    set_control(ctl, k.from);
    click(k.gauge, k.area);
    // The streamed gauge, area and start code identify which row failed.
    EXPECT_EQ(ctl.code, k.to) << k.gauge << " " << k.area << " from " << k.from;
  }
  // Oxygen codes 1 and 2 are not off codes.
  EXPECT_EQ(l().oxygen_master.off, 0);
}

// Sets codes directly, without clicks, and reads the frame an element shows. This tests only the
// code-to-picture mapping. For the meter selector and wiper rows, the frame is the code minus one:
// 7 gives 6, 1 gives 0, and 4 gives 3.
TEST_F(LightsIceTest, SwitchPictures) {
  connect();
  const struct {
    const char* gauge;
    const char* element;
    Control LightsIce::*control;
    int32_t code;
    double frame;
  } cases[] = {
      {"Cockpit_Lights", "circuit_breaker", &LightsIce::circuit_breaker, 67, 1},
      {"Cockpit_Lights", "circuit_breaker", &LightsIce::circuit_breaker, 68, 2},
      {"Cockpit_Lights", "flood", &LightsIce::cockpit_flood, 69, 2},
      {"External Lights FO", "pos_strobe_lights", &LightsIce::pos_strobe, 95, 2},
      {"Ice_Protection", "emergency_lights", &LightsIce::emergency_lights, 116, 1},
      {"Ice_Protection", "no_smoking", &LightsIce::no_smoking, 109, 1},
      {"Ice_Protection", "meter_selector", &LightsIce::meter_selector, 7, 6},
      {"Ice_Protection", "meter_selector", &LightsIce::meter_selector, 1, 0},
      {"Rain", "wiper", &LightsIce::wiper, 4, 3},
      {"Various", "yaw_damp", &LightsIce::yaw_damp, 49, 2},
      {"Various2", "sync", &LightsIce::sync, 109, 1},
      {"Various2", "sync", &LightsIce::sync, 71, 2},
      {"OCL", "panel_light", &LightsIce::ocl_panel, 44, 1},
      {"Side Switches", "panel", &LightsIce::side_panel, 44, 0},
      {"Flight Recorder", "test_switch", &LightsIce::fdr_test, 64, 2},
  };
  for (const auto& k : cases) {
    // Forcing the code is enough. The element is read straight after, with no frame run in
    // between.
    set_control(l().*k.control, k.code);
    EXPECT_EQ(element(k.gauge, k.element), k.frame) << k.gauge << " " << k.element << " " << k.code;
  }
}

// Events are not cleared in this test, so the counts accumulate. The OCL switch leaves two
// panel-light toggles. CPL FLOOD adds exactly one more. The digital-light click adds none but
// turns the centre digital display on.
TEST_F(LightsIceTest, PanelSwitchesLeaveTheSimulatorsPanelLightsAndFloodSwitchesThem) {
  connect();
  click("OCL", "panel_light");
  EXPECT_EQ(l().ocl_panel.code, Code::On);
  EXPECT_EQ(count_events(Event::PanelLightsToggle), 2);
  click("CPL", "FLOOD");
  EXPECT_EQ(count_events(Event::PanelLightsToggle), 3);
  set(Token::PanelLights, 1);
  EXPECT_EQ(element("CPL", "FLOOD"), 1);
  click("CPL", "digital_light");
  EXPECT_EQ(count_events(Event::PanelLightsToggle), 3);
  EXPECT_TRUE(centre_digital_on(c()));
}

// A panel's lit overlay needs both bus power and its group switch. OCL drives the Ice_Protection
// and Various2 group but not CPL or Side Switches. The Side Switches panel switch drives External
// Lights FO.
TEST_F(LightsIceTest, LitOverlaysFollowTheirGroupSwitchAndPower) {
  connect();
  click("OCL", "panel_light");
  // One frame lets the overlays be recomputed after the click.
  run_frames(1);
  EXPECT_FALSE(element_shown("Ice_Protection", "lit"));  // no power
  // With no change of switch, power alone turns the overlay on.
  power_up();
  EXPECT_TRUE(element_shown("Ice_Protection", "lit"));
  EXPECT_TRUE(element_shown("Various2", "lit"));
  EXPECT_FALSE(element_shown("CPL", "lit"));
  EXPECT_FALSE(element_shown("Side Switches", "lit"));
  click("Side Switches", "panel");
  run_frames(1);
  EXPECT_TRUE(element_shown("External Lights FO", "lit"));
  // A second OCL click turns that group back off even with power present.
  click("OCL", "panel_light");
  run_frames(1);
  EXPECT_FALSE(element_shown("Ice_Protection", "lit"));
}

// ---- Exterior lights ------------------------------------------------------------------------

struct ExteriorCase {
  // pos_strobe code forced before the step.
  int32_t code;
  // Simulator nav-light state fed in through the NavLights token.
  bool position;
  bool strobes;
  // Whether the simulator reports the aircraft on the ground.
  bool ground;
  // Expected NavLightsToggle events from one step. The two fields after it count StrobesOn and
  // StrobesOff.
  int nav_toggles;
  int strobes_on;
  int strobes_off;
};

// Each row is one step from a fixed switch code and simulator state. Compare the rows at 95 with
// both lights on: on the ground one StrobesOff is sent, and in the air nothing is sent. At 95 in
// the air with strobes off, one StrobesOn is sent. Code 50 sends nothing at all.
TEST_F(LightsIceTest, PositionAndStrobeLightsFollowTheSwitchAndTheGround) {
  const ExteriorCase cases[] = {
      {109, true, true, true, 1, 0, 1},  {109, false, false, true, 0, 0, 0}, {94, false, true, false, 1, 0, 1},
      {94, true, false, false, 0, 0, 0}, {95, false, false, true, 1, 0, 0},  {95, true, false, false, 0, 1, 0},
      {95, true, true, true, 0, 0, 1},   {95, true, true, false, 0, 0, 0},   {50, false, true, true, 0, 0, 0},
  };
  connect();
  for (const ExteriorCase& k : cases) {
    set_control(l().pos_strobe, k.code);
    set(Token::NavLights, k.position ? 1 : 0);
    set(Token::StrobeLights, k.strobes ? 1 : 0);
    set(Token::OnGround, k.ground ? 1 : 0);
    // Cleared per row, so the counts cover only this row's step.
    host().events.clear();
    // Exactly one one-second step of the exterior-light routine.
    second_c(update_exterior_lights);
    // The streamed fields name the row when a count is wrong.
    EXPECT_EQ(count_events(Event::NavLightsToggle), k.nav_toggles) << k.code << k.position << k.strobes << k.ground;
    EXPECT_EQ(count_events(Event::StrobesOn), k.strobes_on) << k.code << k.position << k.strobes << k.ground;
    EXPECT_EQ(count_events(Event::StrobesOff), k.strobes_off) << k.code << k.position << k.strobes << k.ground;
  }
}

TEST_F(LightsIceTest, NoseLightsGoOffWithTheGearUp) {
  connect();
  set(Token::TaxiLights, 1);
  set(Token::GearHandle, 16383);
  // Cleared once only, so the count of 1 below comes from the second step alone.
  host().events.clear();
  second_c(update_exterior_lights);
  // With the gear-handle token at 16383, the taxi lights are left as they are.
  EXPECT_EQ(count_events(Event::TaxiLightsToggle), 0);
  set(Token::GearHandle, 0);
  second_c(update_exterior_lights);
  EXPECT_EQ(count_events(Event::TaxiLightsToggle), 1);
}

// ---- Ice protection -------------------------------------------------------------------------

TEST_F(LightsIceTest, WingAntiIceRunsBetweenTailCyclesOf150SecondsEvery900) {
  // Crossfeeds open and both engines burning give bleed to the ducts. The panel codes are stored
  // before connect so they load with it. The counter values trace the cycle. A cycle started at 10
  // is still on at 160 and off at 161. The next one is off at 1061 and on at 1062, which is 900 s
  // after the 161 end. Wing anti-ice reads 1 only while no tail cycle runs.
  open_crossfeeds();
  put("ICE PROTECTION", "air_foil", "41");
  put("ICE PROTECTION", "engine_left", "41");
  put("ICE PROTECTION", "engine_right", "41");
  set(Token::OnGround, 0);
  set(Token::Engine1Combustion, 1);
  set(Token::Engine2Combustion, 1);
  set(Token::SecondsCounter, 10);
  connect();
  // The first second after connect starts a tail cycle, with the counter at 10.
  second_c(update_ice_protection);
  // The first cycle starts at the first second after connect.
  EXPECT_EQ(l().tail_de_ice_cycle.code, Code::On);
  EXPECT_EQ(l().tail_de_ice, 1);
  EXPECT_EQ(l().wing_anti_ice, 0);
  EXPECT_EQ(l().left_eng_anti_ice, 1);
  set(Token::SecondsCounter, 160);
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice_cycle.code, Code::On);
  set(Token::SecondsCounter, 161);
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice_cycle.code, Code::Off);
  // The off field is read once the cycle has ended.
  EXPECT_EQ(l().tail_de_ice_cycle.off, 1);
  EXPECT_EQ(l().wing_anti_ice, 1);
  set(Token::SecondsCounter, 1061);
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice_cycle.code, Code::Off);
  set(Token::SecondsCounter, 1062);
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice_cycle.code, Code::On);
  EXPECT_EQ(l().wing_anti_ice, 0);
  // No bleed: no anti-ice.
  set(Token::Engine1Combustion, 0);
  set(Token::Engine2Combustion, 0);
  // With both engines out of combustion there is no bleed. Tail and engine anti-ice both drop to 0
  // even while a cycle is due.
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice, 0);
  EXPECT_EQ(l().left_eng_anti_ice, 0);
}

// Clicking the air foil on at counter 500 schedules the next tail cycle at 1400 (500 + 900)
// without starting one. Clicking it off starts a cycle at once, ending at 650 (500 + 150). TAIL
// pressed at 600 restarts the running cycle with end 750 (600 + 150).
TEST_F(LightsIceTest, AirFoilOffStartsATailCycleAtOnce) {
  open_crossfeeds();
  set(Token::SecondsCounter, 500);
  set(Token::Engine1Combustion, 1);
  connect();
  click("Ice_Protection", "air_foil");
  EXPECT_EQ(l().air_foil.code, Code::On);
  EXPECT_DOUBLE_EQ(l().tail_next_start, 1400);
  EXPECT_EQ(l().tail_de_ice_cycle.code, Code::Off);
  click("Ice_Protection", "air_foil");
  EXPECT_EQ(l().air_foil.code, Code::Off);
  EXPECT_EQ(l().tail_de_ice_cycle.code, Code::On);
  EXPECT_DOUBLE_EQ(l().tail_cycle_end, 650);
  // The cycle is set by the click. Tail de-ice itself reads 1 only after a step has run.
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice, 1);
  // The TAIL button restarts a running cycle.
  set(Token::SecondsCounter, 600);
  click("Ice_Protection", "TAIL");
  EXPECT_DOUBLE_EQ(l().tail_cycle_end, 750);
}

// The air foil click at 100 pushes the next tail cycle to 1000. No tail cycle runs during these
// steps, so wing anti-ice is on.
TEST_F(LightsIceTest, WingAntiIceWithoutEngineAntiIceDropsTheThrustRating) {
  open_crossfeeds();
  set(Token::OnGround, 0);
  set(Token::Engine1Combustion, 1);
  set(Token::Engine2Combustion, 1);
  set(Token::SecondsCounter, 100);
  connect();
  click("Ice_Protection", "air_foil");  // next cycle in 900 s
  click("Ice_Protection", "engine_left");
  // Climb and takeoff clamp are forced so the step's change is visible. The step drops the rating
  // to None and switches to EPR limit, keeping TakeoffClamp as the previous mode.
  c().thrust.thrust_rating_mode = ThrustRating::Climb;
  c().thrust.autothrottle_mode = AutothrottleMode::TakeoffClamp;
  second_c(update_ice_protection);
  EXPECT_EQ(l().wing_anti_ice, 1);
  EXPECT_EQ(c().thrust.thrust_rating_mode, ThrustRating::None);
  EXPECT_EQ(c().thrust.autothrottle_mode, AutothrottleMode::EprLimit);
  EXPECT_EQ(c().thrust.previous_autothrottle_mode, AutothrottleMode::TakeoffClamp);
  // Both engine anti-ice on: the rating is left alone.
  click("Ice_Protection", "engine_right");
  // The rating is forced back to Climb. The check then shows the step did not touch it once both
  // engine anti-ice switches are on.
  c().thrust.thrust_rating_mode = ThrustRating::Climb;
  second_c(update_ice_protection);
  EXPECT_EQ(c().thrust.thrust_rating_mode, ThrustRating::Climb);
}

// Bleed reaches the anti-ice only from a running engine whose crossfeed lever
// is open: engine 1 alone with the left lever closed gives no tail de-ice,
// however the right lever stands.
TEST_F(LightsIceTest, TailDeIceNeedsARunningEngineWithItsCrossfeedOpen) {
  // Left lever stored closed, right open, with only engine 1 running, so no bleed reaches the
  // ducts until the left lever opens.
  put("PNEUMATIC X-FEED", "left", "10");
  put("PNEUMATIC X-FEED", "right", "1");
  set(Token::SecondsCounter, 500);
  set(Token::Engine1Combustion, 1);
  connect();
  click("Ice_Protection", "air_foil");
  // The two clicks toggle the air foil on and then off, and the off click starts a tail cycle at
  // once.
  click("Ice_Protection", "air_foil");  // off: a tail cycle starts at once
  ASSERT_EQ(l().tail_de_ice_cycle.code, Code::On);
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice, 0);
  // Opening the left crossfeed on the live control, without a reconnect, is enough for the next
  // step.
  set_control(c().air.xfeed[0], AirCode::XfeedOpen);
  second_c(update_ice_protection);
  EXPECT_EQ(l().tail_de_ice, 1);
}

// A panel torn down while the overspeed test switch was held stored a test
// position; the spring-loaded switch comes back at rest.
TEST_F(LightsIceTest, OverspeedTestSwitchHeldAtTeardownComesBackAtRest) {
  // Both held test positions are tried. reset_cockpit() before each connect makes the stored value
  // the only source of the switch state.
  for (const char* held : {"65", "66"}) {
    reset_cockpit();
    put("VARIOUS", "max_speed_warn_test", held);
    connect();
    EXPECT_EQ(l().max_speed_warn_test.code, Code::Off) << held;
  }
}

// Events are cleared once, so the counts accumulate. Selector 2 with probe heat on sends one
// PitotHeatOff. After the simulator reports it off, a further step sends none. Selector 3 then
// sends one PitotHeatOn.
TEST_F(LightsIceTest, ProbeHeatFollowsTheMeterSelector) {
  connect();
  set(Token::PitotHeat, 1);
  set_control(l().meter_selector, 2);
  host().events.clear();
  second_c(update_ice_protection);
  EXPECT_EQ(count_events(Event::PitotHeatOff), 1);
  set(Token::PitotHeat, 0);
  second_c(update_ice_protection);
  EXPECT_EQ(count_events(Event::PitotHeatOff), 1);
  set_control(l().meter_selector, 3);
  second_c(update_ice_protection);
  EXPECT_EQ(count_events(Event::PitotHeatOn), 1);
}

// The table is indexed by selector code, and entry 0 is never read. For example, code 4 reads 10
// and code 8 reads 4. With OnGround set to 0, code 1 reads -10 where it read 0 before.
TEST_F(LightsIceTest, HeaterCurrentBySelector) {
  connect();
  const double expected[] = {0, 55, 55, 10, 15, 5, 0, 7, 4, 10, 5};
  for (int code = 1; code <= 10; ++code) {
    set_control(l().meter_selector, code);
    EXPECT_EQ(element("Heater Current", "needle"), expected[code]) << code;
  }
  set(Token::OnGround, 0);
  set_control(l().meter_selector, 1);
  EXPECT_EQ(element("Heater Current", "needle"), -10);
}

TEST_F(LightsIceTest, CabinSignsAndTheAttendantCallChime) {
  // Each of the two sign clicks plays the seatbelt sound once. The attendant chime plays even
  // without power, but the ATTENDANT CALL light needs power.
  connect();
  click("Ice_Protection", "seatbelt_down");
  click("Ice_Protection", "no_smoking_up");
  EXPECT_EQ(count_sounds(SoundId::SeatBelt, SoundAction::Play), 2);
  click("Various", "attendant_light");
  EXPECT_EQ(l().attendant_light.code, Code::On);
  EXPECT_EQ(count_sounds(SoundId::AttendantCall, SoundAction::Play), 1);
  EXPECT_EQ(element("Various", "ATTENDANT CALL"), 0);  // no power
  power_up();
  EXPECT_EQ(element("Various", "ATTENDANT CALL"), 1);
  // The reset area clears the light, which is read after power up.
  click("Various", "attendant_light_reset");
  EXPECT_EQ(element("Various", "ATTENDANT CALL"), 0);
  // PA shows only while the button is held and clears on the left release.
  click("Various", "pa_light");
  EXPECT_EQ(element("Various", "PA"), 1);
  click("Various", "pa_light", Mouse::LeftRelease);
  EXPECT_EQ(element("Various", "PA"), 0);
}

// ---- Rain: repellent reserve and wipers ---------------------------------------------------

TEST_F(LightsIceTest, RepellentReserveStaysUsedAfterTheRelease) {
  // RES shows only while pressed, but the reserve-used flag set by the press stays after the
  // release.
  connect();
  click("Rain", "RES");
  EXPECT_EQ(element("Rain", "RES"), 1);
  click("Rain", "RES", Mouse::LeftRelease);
  EXPECT_EQ(element("Rain", "RES"), 0);
  EXPECT_EQ(l().repellent_reserve_used, 1);
}

// At slow speed the blade peaks at 19 and returns to 1 within 72 frames, the span of two 36-tick
// sweeps. Going to OFF mid sweep freezes the blade where it is. PARK brings it to 1 within two
// frames and then stops. Releasing the PARK click springs the selector back to code 2.
TEST_F(LightsIceTest, SlowSweepTakes36TicksAndParkEndsItAtTheNextStep) {
  connect();
  click("Rain", "wiper_right");  // PARK -> OFF
  click("Rain", "wiper_right");  // OFF -> SLOW
  EXPECT_EQ(l().wipers.speed, WiperSpeed::Slow);
  int top = 0;
  int sweeps = 0;
  for (int i = 0; i < 72; ++i) {
    run_frames(1);
    if (l().wipers.blade > top) top = l().wipers.blade;
    if (l().wipers.blade == 1) ++sweeps;
  }
  EXPECT_EQ(top, 19);
  EXPECT_GE(sweeps, 1);
  // Park in mid sweep.
  run_frames(10);
  ASSERT_GT(l().wipers.blade, 1);
  click("Rain", "wiper_left");  // SLOW -> OFF
  EXPECT_EQ(l().wipers.speed, WiperSpeed::Stopped);
  const int32_t held = l().wipers.blade;
  run_frames(5);
  EXPECT_EQ(l().wipers.blade, held);  // stopped where it was
  click("Rain", "wiper_left");        // OFF -> PARK
  EXPECT_EQ(l().wipers.speed, WiperSpeed::Park);
  run_frames(2);
  EXPECT_EQ(l().wipers.blade, 1);
  EXPECT_EQ(l().wipers.speed, WiperSpeed::Stopped);
  click("Rain", "wiper_left", Mouse::LeftRelease);  // the spring returns PARK to OFF
  EXPECT_EQ(l().wiper.code, 2);
}

// At fast speed no even blade value other than rest is shown over 18 frames. wiper_picture adds 19
// frames per view: blade 5 gives 4, 23 and 42 for views 0, 1 and 2. Blade 1 in view 0 gives 0.
TEST_F(LightsIceTest, FastSweepShowsOddFramesAndThePictureFollowsTheView) {
  connect();
  set_control(l().wiper, 4);
  l().wipers.speed = WiperSpeed::Fast;
  bool even = false;
  for (int i = 0; i < 18; ++i) {
    run_frames(1);
    if (l().wipers.blade != 1 && l().wipers.blade % 2 == 0) even = true;
  }
  EXPECT_FALSE(even);
  Wipers w;
  w.blade = 5;
  w.view = 0;
  EXPECT_EQ(wiper_picture(w), 4);
  w.view = 1;
  EXPECT_EQ(wiper_picture(w), 23);
  w.view = 2;
  EXPECT_EQ(wiper_picture(w), 42);
  w.blade = 1;
  w.view = 0;
  EXPECT_EQ(wiper_picture(w), 0);
}

// ---- Voice recorder and oxygen ------------------------------------------------------------------

TEST_F(LightsIceTest, VoiceRecorderTestRunsThroughItsTableWithPower) {
  // Without power the needle rests at 45 for 100 frames even after TEST is pressed. With power,
  // every change of needle is recorded until the test flag clears, with a cap of 200 frames.
  // Consecutive values must match the needle table followed by the 45 rest.
  connect();
  click("Voice Recorder", "TEST");
  for (int i = 0; i < 100; ++i) {
    run_frames(1);
    EXPECT_EQ(element("Voice Recorder Meter", "needle"), 45);  // no power
  }
  power_up();
  click("Voice Recorder", "TEST");
  // Starts with the value showing at the click, so the first table entry must already be shown.
  std::vector<double> shown{element("Voice Recorder Meter", "needle")};
  int frames = 0;
  while (l().voice_recorder.test != 0 && frames < 200) {
    run_frames(1);
    ++frames;
    const double v = element("Voice Recorder Meter", "needle");
    if (v != shown.back()) shown.push_back(v);
  }
  // Every entry of the table once, one per 167 ms pulse, back to rest.
  std::vector<double> table(l().voice_recorder.needle.begin(), l().voice_recorder.needle.end());
  table.push_back(45);
  EXPECT_EQ(shown, table);
  // The bounds allow three to four frames per step over 31 steps, plus a little slack at the end.
  EXPECT_GE(frames, 31 * 3);
  EXPECT_LE(frames, 31 * 4 + 4);
  EXPECT_EQ(element("Voice Recorder Meter", "needle"), 45);
}

TEST_F(LightsIceTest, OxygenPressureFollowsTheMasterSwitch) {
  connect();
  // Pressure reads 55 at connect and drops to 0 once the master switch is clicked to frame 1.
  EXPECT_EQ(element("Oxygen Pressure", "needle"), 55);
  click("Oxygen Regulator", "master_switch");
  EXPECT_EQ(element("Oxygen Pressure", "needle"), 0);
  EXPECT_EQ(element("Oxygen Regulator", "master_switch"), 1);
}

// ---- Sections -----------------------------------------------------------------------------------

TEST_F(LightsIceTest, SectionsReadBackWhatWasWritten) {
  // Each click moves one control away from its loaded code. disconnect() writes the sections,
  // which are checked as text. reset_cockpit() and connect() then rebuild the controls from those
  // sections alone.
  connect();
  click("Ice_Protection", "engine_left");
  click("Rain", "wiper_right");
  click("Rain", "wiper_right");
  click("External Lights FO", "pos_strobe_lights_down");
  click("Various2", "sync_left");
  click("Cockpit_Lights", "thunderstorm");
  click("Flight Recorder", "test_switch_up");
  click("Various", "yaw_damp_down");
  disconnect();
  EXPECT_EQ(stored("ICE PROTECTION", "engine_left"), "41");
  // Two right clicks move the wiper through OFF to SLOW, stored as 3.
  EXPECT_EQ(stored("RAIN", "wiper"), "3");
  EXPECT_EQ(stored("EXTERNAL LIGHTS", "pos_strobe_lights"), "94");
  EXPECT_EQ(stored("VARIOUS", "sync"), "70");
  EXPECT_EQ(stored("VARIOUS", "yaw_damp"), "41");
  EXPECT_EQ(stored("COCKPIT LIGHTS", "thunderstorm"), "41");
  EXPECT_EQ(stored("FDR", "test_switch"), "114");
  // Clears the in-memory cockpit so the values below can only have come from the stored sections.
  reset_cockpit();
  connect();
  EXPECT_EQ(l().engine_left.code, 41);
  EXPECT_EQ(l().wipers.speed, WiperSpeed::Slow);  // the wiper runs on from the stored selector
  EXPECT_EQ(l().pos_strobe.code, 94);
  EXPECT_EQ(l().sync.code, 70);
  EXPECT_EQ(l().thunderstorm.code, 41);
  EXPECT_EQ(l().fdr_test.code, 114);
}

}  // namespace
