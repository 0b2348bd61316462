// The STALL light, the stick pusher, the stall and overspeed test switches and
// the master lamps of the glareshield warning-light gauges.
#include "systems/stall_warning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gauges/gauge_kit.h"
#include "systems/elec_fixture.h"

namespace {

// Both glareshield gauges are expected to show the same lamps, so the lamp checks loop over this
// pair.
constexpr const char* WarningGauges[] = {"Warning Lights", "Tovexs Warning Lights"};

// A cockpit in flight at 200 kt, connected, with one frame already run. Each test starts unpowered
// unless it calls power_on.
class StallWarningTest : public ElecTest {
 protected:
  // The base SetUp runs first. The tokens are set before connect and the first frame, so that
  // frame already reads an airborne aircraft.
  void SetUp() override {
    ElecTest::SetUp();
    set(Token::OnGround, 0);
    set(Token::IndicatedAirspeed, 200);
    connect();
    run_frames(1);
  }
  // Pressing the battery and settling should bring power. ASSERT_TRUE in a void helper ends only
  // the helper on failure, and the test then goes on.
  void power_on() {
    click("APU", "battery");
    settle();
    ASSERT_TRUE(power_available(c().electrical));
  }
  // A stall entered at 120 kt and flown down to 110: the pusher acts.
  void stall_with_pusher() {
    set(Token::StallWarning, 1);
    set(Token::IndicatedAirspeed, 120);
    // The first frame at 120 kt opens an episode with its entry speed 5 kt lower, at 115.
    run_frames(1);
    set(Token::IndicatedAirspeed, 110);
    // 110 kt is below the 115 kt entry speed, so the pusher must be active after this frame.
    run_frames(1);
    ASSERT_EQ(c().stall.pusher_active, 1);
  }
  // Runs frames until pulse_167ms has fired (inclusive).
  void run_to_167ms() {
    // The pulse is expected within four frames. The loop returns on the frame where it fires, so
    // the lamps read next show the state just after a pulse.
    for (int i = 0; i < 4; ++i) {
      run_frames(1);
      if (c().frame.pulse[pulse_167ms]) return;
    }
    ADD_FAILURE() << "no 1/6 s pulse within 4 frames";
  }
  // Counts a warning code in the queue. Only the first q.count slots are searched, so stale
  // entries past the count are ignored.
  int queued(int32_t code) {
    const WarningQueue& q = c().warnings;
    return static_cast<int>(std::count(q.codes.begin(), q.codes.begin() + q.count, code));
  }
};

// ---- The unit alone: its record and its inputs ------------------------------------------
// The update reads nothing but StallInputs; the test host stands in for the
// simulator only to take the key events and to count the ticks.

class StallUnit : public ::testing::Test {
 protected:
  // The unit's record, updated in place by update_stall_warning. Its fields are read directly by
  // the tests.
  StallWarning s;
  // The unit's only inputs. The tests write these fields before each frame instead of setting
  // tokens.
  StallInputs in;
  // The host is installed before init so the unit has somewhere to send key events from its first
  // update. The tick count starts at 1000 and each frame adds one.
  void SetUp() override {
    install_test_host();
    test_host().tokens[Token::TickCount] = 1000;
    init_stall_warning(s);
    in.airspeed = 200;
  }
  // Removes the test host so the next test installs its own.
  void TearDown() override { uninstall_test_host(); }
  // Advances the tick before the update, so each update sees a new tick.
  void frame() {
    test_host().tokens[Token::TickCount] += 1;
    update_stall_warning(s, in);
  }
  // A stall entered at 120 kt and flown down to 110: the pusher acts.
  void stall_with_pusher() {
    // Same stall as the cockpit version, fed through StallInputs: entry speed 115, then 110 kt to
    // trigger the push.
    in.stall_warning = true;
    in.airspeed = 120;
    frame();
    in.airspeed = 110;
    frame();
    ASSERT_EQ(s.pusher_active, 1);
  }
};

// One frame's inputs and the state expected after it. entry_speed is checked only while an episode
// is open, so rows with episode 0 may hold any value there.
struct EpisodeStep {
  bool warning;
  double airspeed;
  int32_t episode;
  double entry_speed;  // checked while an episode is open
  int32_t pusher;
  int32_t pusher_light;
};

// The rows run in order on one record. Entry speed is set once at onset (120 gives 115) and holds
// when the speed rises. The pusher needs strictly less than the entry speed: 115 does not trigger
// it, 114.9 does. A warning after a gap opens a new episode (100 gives 95).
TEST_F(StallUnit, EpisodeOpensAtTheWarningAndThePusherActsBelowTheEntrySpeed) {
  const EpisodeStep steps[] = {
      {false, 140, 0, 0, 0, Code::Off},    // no warning, nothing
      {true, 120, 1, 115, 0, Code::Off},   // onset: entry 5 kt below
      {true, 125, 1, 115, 0, Code::Off},   // faster again: the entry speed stays
      {true, 115, 1, 115, 0, Code::Off},   // at the entry speed: not below it
      {true, 114.9, 1, 115, 1, Code::On},  // below it: the pusher acts
      {true, 130, 1, 115, 1, Code::On},    // and keeps acting while the warning lasts
      {false, 130, 0, 0, 0, Code::Off},    // warning gone: episode closed, light out
      {true, 100, 1, 95, 0, Code::Off},    // a new warning: a new entry speed
  };
  for (const EpisodeStep& k : steps) {
    in.stall_warning = k.warning;
    in.airspeed = k.airspeed;
    frame();
    // The trace is declared after the frame but still labels every expectation below in this pass.
    SCOPED_TRACE(testing::Message() << "warning " << k.warning << " at " << k.airspeed << " kt");
    EXPECT_EQ(s.episode, k.episode);
    if (k.episode != 0) {
      EXPECT_DOUBLE_EQ(s.entry_speed, k.entry_speed);
    }
    EXPECT_EQ(s.pusher_active, k.pusher);
    EXPECT_EQ(s.pusher_light.code, k.pusher_light);
  }
}

// Inhibiting darkens the light at once. The next frame closes the episode, and the frame after
// opens a new one from the current 110 kt, so entry is 105. 105 kt is not below that entry; 104 kt
// is.
TEST_F(StallUnit, InhibitedPusherActsAgainOnlyAFurtherFiveKnotsDown) {
  stall_with_pusher();
  stick_pusher_inhibit(s);
  EXPECT_EQ(s.pusher_light.code, Code::Off);
  frame();  // the episode ends
  EXPECT_EQ(s.pusher_active, 0);
  EXPECT_EQ(s.episode, 0);
  frame();  // the warning still sounds: a new episode from 110 kt
  EXPECT_EQ(s.episode, 1);
  EXPECT_DOUBLE_EQ(s.entry_speed, 105.0);
  in.airspeed = 105;
  frame();
  EXPECT_EQ(s.pusher_active, 0);
  in.airspeed = 104;
  frame();
  EXPECT_EQ(s.pusher_active, 1);
  EXPECT_EQ(s.pusher_light.code, Code::On);
}

// One frame of pusher inputs, with the number of trim wheel presses and trim set events the frame
// should send.
struct PusherFrame {
  bool pusher;
  bool yaw_damper;
  double elevator_trim;
  bool pulse_333ms;
  bool frozen;
  int trim_wheel_presses;
  int trim_sets;
};
// Prints a case as, for example, "pusher, yaw damper 1, trim -3000, 1/3 s pulse".
void PrintTo(const PusherFrame& p, std::ostream* os) {
  *os << (p.pusher ? "pusher" : "no pusher") << ", yaw damper " << p.yaw_damper << ", trim " << p.elevator_trim
      << (p.pulse_333ms ? ", 1/3 s pulse" : "") << (p.frozen ? ", frozen" : "");
}

class PusherKeyEvents : public StallUnit, public ::testing::WithParamInterface<PusherFrame> {};

// Without a pusher the warning still opens an episode at 120 kt with entry 115, so only the pusher
// flag differs between the two setups.
TEST_P(PusherKeyEvents, FollowTheYawDamperANoseUpTrimAndThePulse) {
  const PusherFrame& p = GetParam();
  if (p.pusher) {
    stall_with_pusher();
  } else {
    in.stall_warning = true;
    in.airspeed = 120;  // the warning at its entry: no push yet
    frame();
  }
  // Events from the setup frames are cleared, so only the final frame's events are counted.
  test_host().events.clear();
  in.yaw_damper = p.yaw_damper;
  in.elevator_trim = p.elevator_trim;
  in.pulse_333ms = p.pulse_333ms;
  in.sim_frozen = p.frozen;
  frame();
  EXPECT_EQ(count_events(Event::TrimWheelPress, 0), p.trim_wheel_presses);
  EXPECT_EQ(count_events(Event::ElevatorTrimSet, 0), p.trim_sets);
  // The total must equal the two counts, so the frame sends no other event.
  EXPECT_EQ(static_cast<int>(test_host().events.size()), p.trim_wheel_presses + p.trim_sets);
}

// Per the rows: a trim wheel press needs the pusher and the yaw damper, whatever the pulse or
// pause. A trim set needs the pusher, the 1/3 s pulse, a negative trim and no freeze. So -3000
// with a pulse gives one set, 3000 gives none, and no pusher gives nothing at all.
INSTANTIATE_TEST_SUITE_P(Cases, PusherKeyEvents,
                         ::testing::Values(PusherFrame{true, false, 0, true, false, 0, 0},
                                           PusherFrame{true, true, 0, false, false, 1, 0},
                                           PusherFrame{true, false, -3000, true, false, 0, 1},
                                           PusherFrame{true, false, -3000, false, false, 0, 0},  // between pulses
                                           PusherFrame{true, true, -3000, true, false, 1, 1},
                                           PusherFrame{true, true, 3000, true, false, 1, 0},  // nose-down: left alone
                                           PusherFrame{true, true, -3000, true, true, 1, 0},  // paused: no trim set
                                           PusherFrame{false, true, -3000, true, false, 0, 0}));

// One frame of light inputs; light is the STALL light code expected after that frame.
struct LightFrame {
  const char* what;
  bool warning;
  bool stall_test;
  bool pulse_167ms;
  bool frozen;
  int32_t light;  // after the frame
};

// Rows run in order on one record. The light toggles on each 1/6 s pulse while the warning or the
// test is on. It holds between pulses and while frozen. Once both are off, the next pulse darkens
// it and it stays dark.
TEST_F(StallUnit, StallLightFlashesOnTheSixthSecondPulseWhileTheWarningOrTheTestLasts) {
  const LightFrame frames[] = {
      {"warning, pulse: lit", true, false, true, false, Code::On},
      {"between pulses: holds", true, false, false, false, Code::On},
      {"next pulse: dark", true, false, true, false, Code::Off},
      {"next pulse: lit", true, false, true, false, Code::On},
      {"paused on a pulse: holds", true, false, true, true, Code::On},
      {"warning gone, between pulses: holds", false, false, false, false, Code::On},
      {"warning gone, pulse: dark", false, false, true, false, Code::Off},
      {"and stays dark", false, false, true, false, Code::Off},
      {"stall test, pulse: lit", false, true, true, false, Code::On},
      {"stall test, next pulse: dark", false, true, true, false, Code::Off},
  };
  for (const LightFrame& k : frames) {
    SCOPED_TRACE(k.what);
    in.stall_warning = k.warning;
    // Onset at 150 kt puts the entry speed at 145, and 150 is never below it, so the pusher never
    // acts and only the light changes.
    in.airspeed = 150;  // no pusher: the light alone
    // The stall test record is rewritten every frame, so each row chooses it independently.
    set_control(s.stall_test, k.stall_test ? Code::On : Code::Off);
    in.pulse_167ms = k.pulse_167ms;
    in.sim_frozen = k.frozen;
    frame();
    EXPECT_EQ(s.stall_light.code, k.light);
  }
}

// ---- Through the cockpit: tokens, the gauges and the update cycle ------------------------------

TEST_F(StallWarningTest, PushingTheLightInhibitsThePusherUntilAFurtherFiveKnotsAreLost) {
  power_on();
  stall_with_pusher();
  // A lit element reads 1.0 and a dark one 0.0 in these checks.
  EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 1.0);
  // The click acts at once: the light is off before any frame runs.
  click("Warning Lights", "STICK PUSHER");
  EXPECT_EQ(c().stall.pusher_light.code, Code::Off);
  run_frames(1);  // the episode ends
  EXPECT_EQ(c().stall.pusher_active, 0);
  EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 0.0);
  run_frames(1);  // the warning still sounds: a new episode from 110 kt
  EXPECT_EQ(c().stall.episode, 1);
  EXPECT_DOUBLE_EQ(c().stall.entry_speed, 105.0);
  host().events.clear();
  // Eighteen frames at 110 kt stay above the 105 kt entry, so the inhibited pusher stays off and
  // no trim is set.
  run_frames(18);
  EXPECT_EQ(c().stall.pusher_active, 0);
  EXPECT_EQ(count_events(Event::ElevatorTrimSet), 0);
  set(Token::IndicatedAirspeed, 104);
  // 104 kt is below 105, so the pusher acts again. The second glareshield gauge shows the light
  // too.
  run_frames(1);
  EXPECT_EQ(c().stall.pusher_active, 1);
  EXPECT_EQ(element("Tovexs Warning Lights", "STICK PUSHER"), 1.0);
}

// ---- Test switches -------------------------------------------------------------------------

struct TestSwitchCase {
  // The area clicked, the picture element it moves, the code while held, the code right after
  // release, the warning it queues, and whether it is the stall test switch.
  const char* area;
  const char* picture;
  int32_t held;
  int32_t released;  // right after the release
  int32_t warning;
  bool stall;
};

// Each case clears the queue and ends after 3.5 s with every record back at rest, so the cases run
// one after another on one powered cockpit.
TEST_F(StallWarningTest, TestSwitchesHoldTheirPositionAndQueueTheirWarningOnce) {
  power_on();
  const TestSwitchCase cases[] = {
      {"stall_test_1", "stall_test", 65, Code::On, Warning::Stall, true},
      {"stall_test_2", "stall_test", 66, Code::On, Warning::Stall, true},
      {"max_speed_warn_test_1", "max_speed_warn_test", 65, Code::Off, Warning::Overspeed, false},
      {"max_speed_warn_test_2", "max_speed_warn_test", 66, Code::Off, Warning::Overspeed, false},
  };
  for (const TestSwitchCase& k : cases) {
    SCOPED_TRACE(k.area);
    const Control& sw = k.stall ? c().stall.stall_test_switch : c().lights.max_speed_warn_test;
    clear_warning_queue(c().warnings);
    click("Various", k.area, Mouse::LeftPress);
    // A second press while held must not queue the warning again; the count stays at 1.
    click("Various", k.area, Mouse::LeftPress);  // a second press queues nothing more
    EXPECT_EQ(queued(k.warning), 1);
    EXPECT_EQ(sw.code, k.held);
    // The picture shows 1.0 for code 65 and 2.0 for code 66.
    EXPECT_EQ(element("Various", k.picture), k.held == 65 ? 1.0 : 2.0);
    run_frames(10);  // held: stays
    EXPECT_EQ(sw.code, k.held);
    click("Various", k.area, Mouse::LeftRelease);
    // After release the stall test switch reads Code::On, while the overspeed switch goes straight
    // to Code::Off.
    EXPECT_EQ(sw.code, k.released);
    EXPECT_EQ(element("Various", k.picture), 0.0);
    if (k.stall) {
      // The stall test lights the stick pusher light and flashes STALL.
      EXPECT_EQ(c().stall.stall_test.code, Code::On);
      EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 1.0);
      // Two pulses apart, the STALL light must have changed, which shows it is flashing rather
      // than steady.
      run_to_167ms();
      const double stall_light = element("Warning Lights", "STALL");
      run_to_167ms();
      EXPECT_NE(element("Warning Lights", "STALL"), stall_light);
    }
    // 3.5 s covers the 54 ticks after the release, after which the switch, the test record and
    // both lights are off.
    run_seconds(3.5);  // 54 ticks after the release: every record at rest
    EXPECT_EQ(sw.code, Code::Off);
    EXPECT_EQ(c().stall.stall_test.code, Code::Off);
    EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 0.0);
    EXPECT_EQ(element("Warning Lights", "STALL"), 0.0);
  }
}

// The test record stays On through 55 frames after the press and goes Off on the 56th, even with
// the switch still held. After release, the switch reads On for 55 frames and Off on the 56th.
TEST_F(StallWarningTest, StallTestRecordReturnsFiftyFourTicksAfterThePress) {
  click("Various", "stall_test_1", Mouse::LeftPress);
  run_frames(55);
  EXPECT_EQ(c().stall.stall_test.code, Code::On);
  EXPECT_EQ(c().stall.stall_test_switch.code, 65);  // still held
  run_frames(1);
  EXPECT_EQ(c().stall.stall_test.code, Code::Off);
  click("Various", "stall_test_1", Mouse::LeftRelease);
  EXPECT_EQ(c().stall.stall_test_switch.code, Code::On);
  run_frames(55);
  EXPECT_EQ(c().stall.stall_test_switch.code, Code::On);
  run_frames(1);
  EXPECT_EQ(c().stall.stall_test_switch.code, Code::Off);
  // A stray release does not move the switch at rest.
  click("Various", "stall_test_2", Mouse::LeftRelease);
  EXPECT_EQ(c().stall.stall_test_switch.code, Code::Off);
}

// ---- Master lamps --------------------------------------------------------------------------

struct LampCase {
  // Inputs for one lamp check: power, lamp test, fire test, and the two alert flags. The expected
  // lamps are listed with them. stall_and_pusher covers both the STALL and STICK PUSHER lights.
  const char* what;
  bool powered;
  bool lamp_test;
  bool fire_test;
  bool warning_flag;
  bool caution_flag;
  bool master_warning;
  bool master_caution;
  bool stall_and_pusher;
};

// Power goes on at the first powered case and stays on for the rest, so the unpowered case must
// come first. With no power, even a lamp test and both flags light nothing. ABS lights only with
// the lamp test and power.
TEST_F(StallWarningTest, MasterLampsLightFromPowerTestsAndFlags) {
  const LampCase cases[] = {
      {"unpowered lamp test", false, true, false, true, true, false, false, false},
      {"powered, nothing", true, false, false, false, false, false, false, false},
      {"lamp test", true, true, false, false, false, true, true, true},
      {"fire test", true, false, true, false, false, true, true, false},
      {"warning flag", true, false, false, true, false, true, false, false},
      {"caution flag", true, false, false, false, true, false, true, false},
  };
  bool powered = false;
  for (const LampCase& k : cases) {
    SCOPED_TRACE(k.what);
    if (k.powered && !powered) {
      power_on();
      powered = true;
    }
    c().annunciators.warning.flag = k.warning_flag ? 1 : 0;
    c().annunciators.caution.flag = k.caution_flag ? 1 : 0;
    // The fire test is set for each case and released at the end of the pass, so it affects only
    // its own case.
    fire_test_button(c(), k.fire_test);
    if (k.lamp_test) click("Annunciator Digital Lights Test", "lamp_test");
    // The lamps are read just after a 1/6 s pulse.
    run_to_167ms();
    for (const char* gauge : WarningGauges) {
      SCOPED_TRACE(gauge);
      EXPECT_EQ(element(gauge, "MASTER WARNING"), ::lit(k.master_warning));
      EXPECT_EQ(element(gauge, "MASTER CAUTION"), ::lit(k.master_caution));
      EXPECT_EQ(element(gauge, "STALL"), ::lit(k.stall_and_pusher));
      EXPECT_EQ(element(gauge, "STICK PUSHER"), ::lit(k.stall_and_pusher));
      EXPECT_EQ(element(gauge, "ABS"), ::lit(k.lamp_test && k.powered));
    }
    fire_test_button(c(), false);
    // Waits out the lamp test so it does not carry into the next case.
    run_seconds(3.5);  // the lamp test over
  }
}

// With the pop-up option on, two raises make the counter 2 and open the annunciator window.
// Clicking the lamp on the second gauge clears the flag and the counter, closes the window and
// sends a close event.
TEST_F(StallWarningTest, CancelClicksClearFlagCounterAndClosePopUp) {
  power_on();
  c().options.popup_annunciator = 1;
  for (const char* area : {"MASTER WARNING", "MASTER CAUTION"}) {
    SCOPED_TRACE(area);
    // "MASTER " is seven characters, so index 7 is 'W' for MASTER WARNING and 'C' for MASTER
    // CAUTION.
    const bool warning = area[7] == 'W';
    MasterAlert& m = warning ? c().annunciators.warning : c().annunciators.caution;
    if (warning) {
      raise_warning_alert(c());
      raise_warning_alert(c());
    } else {
      raise_caution(c());
      raise_caution(c());
    }
    EXPECT_EQ(m.counter, 2);
    EXPECT_TRUE(host().windows.count(WindowId::Annunciator));
    run_to_167ms();
    EXPECT_EQ(element("Tovexs Warning Lights", area), 1.0);
    click("Tovexs Warning Lights", area);
    EXPECT_EQ(m.flag, 0);
    EXPECT_EQ(m.counter, 0);
    EXPECT_FALSE(host().windows.count(WindowId::Annunciator));
    EXPECT_GE(count_events(Event::PanelWindowClose, WindowId::Annunciator), 1);
    // After the next pulse the lamp is dark on the other gauge as well, so the cancel reaches both
    // gauges.
    run_to_167ms();
    EXPECT_EQ(element("Warning Lights", area), 0.0);
  }
}

}  // namespace
