/*
 * Drives the APU and the fire protection through the electrical fixture by clicking panel
 * elements, stepping frames and reading state and gauge elements. The APU is followed through Off,
 * Starting, Running and ShuttingDown, with the start's EGT and speed models, the conditions that
 * block or abort a start, and the requests a state ignores. Section values go in through put and
 * come back out through stored across connect and disconnect. The fire tests cover latched
 * flashing handle lights, bottles that discharge once, and the fire test's voice queue and loop
 * lights.
 */
#include "systems/apu_fire.h"

#include <gtest/gtest.h>

#include "frame/panel_state.h"

#include "sound/warning_queue.h"
#include "systems/elec_fixture.h"

TEST_F(ElecTest, NoStartWithTheFireControlPulled) {
  connect();
  // With the fire control pulled, a battery start does not leave Off even after five seconds.
  click("APU", "fire_cont");
  start_apu_on_battery();
  run_seconds(5);
  EXPECT_EQ(c().apu.state, ApuState::Off);
}

TEST_F(ElecTest, NoStartWithoutFuelPressureOrPower) {
  connect();
  click("APU", "battery");
  // Battery on but no fuel pump: two master_down clicks leave the APU Off.
  click("APU", "master_down");
  click("APU", "master_down");
  EXPECT_EQ(c().apu.state, ApuState::Off);  // no pump
  click("APU", "battery");                  // OFF
  set_control(c().engines.start_pump, Code::On);
  // Each retry releases master_down before pressing it again. With the battery off, the start pump
  // alone does not start it.
  click("APU", "master_down", Mouse::LeftRelease);
  click("APU", "master_down");
  EXPECT_EQ(c().apu.state, ApuState::Off);  // start pump needs the battery
  // A right pump on a powered AC bus feeds the APU too.
  set_control(c().engines.start_pump, Code::Off);
  set_control(c().fuel.pump[static_cast<int>(FuelPump::FwdRight)], Code::On);
  // A forward right pump with external power on bus 1 supplies fuel and power, and the start
  // begins.
  click("Electrical", "ext_bus_1_sw");
  click("APU", "master_down", Mouse::LeftRelease);
  click("APU", "master_down");
  EXPECT_EQ(c().apu.state, ApuState::Starting);
}

TEST_F(ElecTest, StartOnBatteryFollowsTheEgtAndSpeedModels) {
  connect();
  start_apu_on_battery();
  EXPECT_EQ(c().apu.state, ApuState::Starting);
  EXPECT_DOUBLE_EQ(c().apu.start_egt, 15.0);
  // During the 144-frame light-off delay, EGT stays at the 15 degree start value and rpm stays at
  // 0.
  run_frames(144);  // light-off delay
  EXPECT_DOUBLE_EQ(c().apu.egt, 15.0);
  EXPECT_DOUBLE_EQ(c().apu.rpm, 0.0);
  double peak = 0;
  bool fell_after_peak = false;
  int frames = 0;
  // The loop is bounded by 18*200 frames. It records the EGT peak and whether EGT fell more than
  // 100 below that peak after the peak flag was set.
  while (c().apu.state == ApuState::Starting && frames < 18 * 200) {
    run_frames(1);
    ++frames;
    if (c().apu.egt > peak) peak = c().apu.egt;
    if (c().apu.peaked && c().apu.egt < peak - 100) fell_after_peak = true;
  }
  EXPECT_EQ(c().apu.state, ApuState::Running);
  // The peak is between 619 and 622 degrees. On Running, EGT has settled to 360 or below and rpm
  // is at least 97, and power available shows 45.
  EXPECT_GT(peak, 619.0);  // the fall starts on the frame that reaches 620
  EXPECT_LT(peak, 622.0);
  EXPECT_TRUE(fell_after_peak);
  EXPECT_LE(c().apu.egt, 360.0);
  EXPECT_GE(c().apu.rpm, 97.0);
  EXPECT_EQ(c().apu.power_available.code, 45);
  EXPECT_EQ(c().apu.power_available.off, 0);
  EXPECT_GT(frames, 450);  // about 25 s to the peak, then the spool-up
  // The needle is rpm*36+270, so 97 rpm gives 3762.
  EXPECT_DOUBLE_EQ(element("APU_RPM", "needle"), c().apu.rpm * 36 + 270);
  EXPECT_DOUBLE_EQ(element("APU_RPM", "rpm"), c().apu.rpm);
  EXPECT_DOUBLE_EQ(element("APU_EGT", "egt"), c().apu.egt);
  run_seconds(2);
  EXPECT_TRUE(lit("Electrical", "APU PWR AVAIL"));
  // Battery OFF shuts a running APU down.
  click("APU", "battery");
  run_frames(1);
  EXPECT_EQ(c().apu.state, ApuState::ShuttingDown);
  EXPECT_EQ(c().apu.power_available.code, 109);
}

TEST_F(ElecTest, BatteryOffDuringTheStartShutsDown) {
  connect();
  start_apu_on_battery();
  run_seconds(15);
  ASSERT_EQ(c().apu.state, ApuState::Starting);
  click("APU", "battery");
  run_frames(1);
  EXPECT_EQ(c().apu.state, ApuState::ShuttingDown);
  // An aborted start reaches Off within 30 seconds.
  run_seconds(30);
  EXPECT_EQ(c().apu.state, ApuState::Off);  // no cool-down run after an aborted start
}

TEST_F(ElecTest, MasterOffDuringTheStartCompletesThenCoolsDownForAMinute) {
  connect();
  start_apu_on_battery();
  run_seconds(5);
  // Master moved to OFF during the start sets its code to 109, but the state stays Starting until
  // the start completes.
  click("APU", "master_up");  // RUN -> OFF: the start runs on
  EXPECT_EQ(c().apu.master.code, 109);
  EXPECT_EQ(c().apu.state, ApuState::Starting);
  int frames = 0;
  while (c().apu.state == ApuState::Starting && frames < 18 * 200) {
    run_frames(1);
    ++frames;
  }
  EXPECT_EQ(c().apu.state, ApuState::ShuttingDown);
  EXPECT_EQ(c().apu.power_available.code, 109);
  const double rpm = c().apu.rpm;
  EXPECT_GE(rpm, 97.0);
  // The cool-down holds rpm unchanged for 59 seconds, and the speed is falling by 61 seconds.
  run_seconds(59);
  EXPECT_DOUBLE_EQ(c().apu.rpm, rpm);  // cool-down run at full speed
  run_seconds(2);
  EXPECT_LT(c().apu.rpm, rpm);
  // Within another minute the APU is Off with rpm at 10 or below, and EGT keeps falling without
  // dropping below 15.
  run_seconds(60);
  EXPECT_EQ(c().apu.state, ApuState::Off);
  EXPECT_LE(c().apu.rpm, 10.0);
  const double egt = c().apu.egt;
  run_seconds(10);
  EXPECT_LT(c().apu.egt, egt);  // keeps cooling towards the outside air
  EXPECT_GE(c().apu.egt, 15.0);
}

TEST_F(ElecTest, RunningApuIsRestoredFromTheFile) {
  // State 2 with master 48 comes back as Running with the running values already set: 97 rpm, 360
  // EGT, the full light-off count and the peak flag set.
  put("APU", "state", "2");
  put("APU", "master", "48");
  connect();
  EXPECT_EQ(c().apu.state, ApuState::Running);
  EXPECT_DOUBLE_EQ(c().apu.rpm, 97.0);
  EXPECT_DOUBLE_EQ(c().apu.egt, 360.0);
  EXPECT_DOUBLE_EQ(c().apu.start_egt, 15.0);
  EXPECT_EQ(c().apu.power_available.code, 45);
  EXPECT_EQ(c().apu.start_counter, ApuLightOffFrames);
  EXPECT_EQ(c().apu.peaked, 1);
  EXPECT_TRUE(lit("Electrical", "APU PWR AVAIL"));  // needs no power
  disconnect();
  // Disconnect writes the same two values back.
  EXPECT_EQ(stored("APU", "state"), "2");
  EXPECT_EQ(stored("APU", "master"), "48");
}

TEST_F(ElecTest, ApuSectionDefaultsAndStoredShutdown) {
  connect();
  // Without a file section, the controls default to 43 for the fire control and 109 for the rest,
  // the state is Off and EGT is 15.
  EXPECT_EQ(c().apu.fire_cont.code, 43);
  EXPECT_EQ(c().apu.master.code, 109);
  EXPECT_EQ(c().apu.air_switch.code, 109);
  EXPECT_EQ(c().apu.doors_auto.code, 109);
  EXPECT_EQ(c().apu.state, ApuState::Off);
  EXPECT_EQ(c().apu.power_available.code, 109);
  EXPECT_DOUBLE_EQ(c().apu.egt, 15.0);
  disconnect();
  for (const char* key :
       {"fire_agent_1", "fire_agent_2", "air_switch", "doors_auto", "master", "battery", "emergency_power"}) {
    EXPECT_EQ(stored("APU", key), "109") << key;
  }
  EXPECT_EQ(stored("APU", "fire_cont"), "43");
  EXPECT_EQ(stored("APU", "state"), "0");

  // A file saved while shutting down comes back as a shutdown that ends at once.
  reset_cockpit();
  // A stored state of 3 returns as ShuttingDown and is Off within two frames.
  put("APU", "state", "3");
  connect();
  EXPECT_EQ(c().apu.state, ApuState::ShuttingDown);
  run_frames(2);
  EXPECT_EQ(c().apu.state, ApuState::Off);
}

TEST_F(ElecTest, ApuRequestsAreIgnoredWhereTheyDoNotApply) {
  connect();
  start_apu_on_battery();
  ASSERT_EQ(c().apu.state, ApuState::Starting);
  // A Start request during a start, a Shutdown while fuel and power remain, and an unknown request
  // value 7 all leave the state at Starting.
  apu_request(c(), ApuRequest::Start);
  EXPECT_EQ(c().apu.state, ApuState::Starting);
  apu_request(c(), ApuRequest::Shutdown);  // fuel and power present: the start runs on
  EXPECT_EQ(c().apu.state, ApuState::Starting);
  apu_request(c(), static_cast<ApuRequest>(7));
  EXPECT_EQ(c().apu.state, ApuState::Starting);
  click("APU", "fire_cont");  // pulling the fire control shuts down only without fuel or power
  EXPECT_EQ(c().apu.state, ApuState::Starting);
  // Removing the start pump's fuel while the fire control is pulled shuts down on the next frame,
  // and Start is then ignored.
  set_control(c().engines.start_pump, Code::Off);
  run_frames(1);
  EXPECT_EQ(c().apu.state, ApuState::ShuttingDown);
  apu_request(c(), ApuRequest::Start);
  EXPECT_EQ(c().apu.state, ApuState::ShuttingDown);
}

// ---- Fire protection ---------------------------------------------------------------------

TEST_F(ElecTest, EngineFireStaysLatchedAndFlashes) {
  connect();
  click("APU", "battery");
  settle();
  set(Token::Engine2OnFire, 1);
  // One frame of fire is enough to latch. Clearing the token afterwards does not put the light
  // out.
  run_frames(1);
  set(Token::Engine2OnFire, 0);  // the simulator puts it out
  int lit_count = 0, dark_count = 0, changes = 0;
  bool last = lit("Engine Fire", "R ENG FIRE");
  // Over 90 frames the light must be both lit and dark for more than 30 frames each and change at
  // least 8 times, while the left handle stays dark.
  for (int f = 0; f < 18 * 5; ++f) {
    run_frames(1);
    const bool now = lit("Engine Fire", "R ENG FIRE");
    (now ? lit_count : dark_count)++;
    if (now != last) ++changes;
    last = now;
    EXPECT_FALSE(lit("Engine Fire", "L ENG FIRE"));
  }
  EXPECT_GT(lit_count, 30);
  EXPECT_GT(dark_count, 30);
  EXPECT_GE(changes, 8);  // every half second
  EXPECT_EQ(c().fire.latched[1], 1);
  // Unpowered the handle light is dark.
  click("APU", "battery");
  settle();
  run_seconds(1);
  EXPECT_FALSE(lit("Engine Fire", "R ENG FIRE"));
}

TEST_F(ElecTest, EachBottleDischargesOnceWhicheverHandleReachesIt) {
  connect();
  click("APU", "battery");
  settle();
  // Pulling handle 1 toward agent 1 sets the handle to 1, shows it pulled and sets bottle 0 to
  // 115.
  click("Engine Fire", "handle_1_agent_1");
  EXPECT_EQ(c().fire.handle[0], 1);
  EXPECT_EQ(element("Engine Fire", "handle_1"), 1.0);
  EXPECT_EQ(c().fire.bottle[0].code, 115);
  run_frames(20);
  // Pulling the second handle toward the same bottle 20 frames later sets that handle but starts
  // no second discharge. The low light comes on after 38 frames and not after 36.
  click("Engine Fire", "handle_2_agent_1");  // the same bottle: no second discharge
  EXPECT_EQ(c().fire.handle[1], 1);
  run_frames(16);
  EXPECT_FALSE(lit("Engine Fire", "AGENT 1 LOW"));
  run_frames(2);
  EXPECT_TRUE(lit("Engine Fire", "AGENT 1 LOW"));  // 36 ticks after the first pull
  EXPECT_FALSE(lit("Engine Fire", "AGENT 2 LOW"));
  EXPECT_EQ(agent_remaining_percent(c().fire, 1), 0.0);
  EXPECT_EQ(agent_remaining_percent(c().fire, 2), 100.0);
  // Clicking toward agent 2 on a pulled handle first returns it to 0 and leaves bottle 1 at 109. A
  // second click pulls it to 2 and discharges bottle 1.
  click("Engine Fire", "handle_1_agent_2");  // a pulled handle goes back in
  EXPECT_EQ(c().fire.handle[0], 0);
  EXPECT_EQ(c().fire.bottle[1].code, 109);
  click("Engine Fire", "handle_1_agent_2");
  EXPECT_EQ(c().fire.handle[0], 2);
  EXPECT_EQ(c().fire.bottle[1].code, 115);
}

TEST_F(ElecTest, FireTestRingsTheBellsAndLightsTheLoops) {
  connect();
  click("APU", "battery");
  settle();
  // The loop switches are set before the test, and a stall warning is already queued.
  click("EFDS", "apu_switch_up");            // A
  click("EFDS", "engine_switch_left_down");  // B
  raise_warning(c().warnings, Warning::Stall);
  click("Engine Fire", "fire_test");
  EXPECT_EQ(c().fire.fire_test, 1);
  // Both engine fire voices go ahead of the stall, left first, and a second press adds none.
  ASSERT_EQ(c().warnings.count, 3);
  EXPECT_EQ(c().warnings.codes[0], Warning::FireLeftEngine) << "the left engine's voice plays first";
  EXPECT_EQ(c().warnings.codes[1], Warning::FireRightEngine);
  EXPECT_EQ(c().warnings.codes[2], Warning::Stall);
  click("Engine Fire", "fire_test");  // already queued: not twice
  EXPECT_EQ(c().warnings.count, 3);
  // Which loops light follows the switch settings: APU on A, left engine on B, right engine on
  // both.
  EXPECT_TRUE(lit("EFDS", "APU LOOPS A"));
  EXPECT_FALSE(lit("EFDS", "APU LOOPS B"));
  EXPECT_FALSE(lit("EFDS", "L ENG LOOPS A"));
  EXPECT_TRUE(lit("EFDS", "L ENG LOOPS B"));
  EXPECT_TRUE(lit("EFDS", "R ENG LOOPS A"));
  EXPECT_TRUE(lit("EFDS", "R ENG LOOPS B"));
  EXPECT_TRUE(lit("Engine Fire", "AGENT 1 LOW"));
  run_frames(10);
  EXPECT_TRUE(lit("Engine Fire", "L ENG FIRE"));
  EXPECT_TRUE(lit("Engine Fire", "R ENG FIRE"));
  // Releasing the test clears the loop and agent lights at once. The handle lights are dark within
  // 10 frames.
  click("Engine Fire", "fire_test", Mouse::LeftRelease);
  EXPECT_EQ(c().fire.fire_test, 0);
  EXPECT_FALSE(lit("EFDS", "R ENG LOOPS A"));
  EXPECT_FALSE(lit("Engine Fire", "AGENT 1 LOW"));
  run_frames(10);
  EXPECT_FALSE(lit("Engine Fire", "L ENG FIRE"));
}

TEST_F(ElecTest, EfdsSectionDefaultsAndValues) {
  FireProtection f;
  PanelState file;
  // Without the section, each switch reads 95. A stored 96 is kept, while -3 reads back as 109.
  read_section(file, "EFDS", efds_section, f);
  EXPECT_EQ(f.efds_apu.code, 95);
  EXPECT_EQ(f.efds_left.code, 95);
  EXPECT_EQ(f.efds_right.code, 95);
  profile_set(file.file, "EFDS", "engine_switch_left", "96");
  profile_set(file.file, "EFDS", "apu_switch", "-3");
  read_section(file, "EFDS", efds_section, f);
  EXPECT_EQ(f.efds_left.code, 96);
  EXPECT_EQ(f.efds_apu.code, 109);
}
