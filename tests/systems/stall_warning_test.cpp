// The STALL light, the stick pusher, the stall and overspeed test switches and
// the master lamps of the glareshield warning-light gauges.
#include "systems/stall_warning.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gauges/gauge_kit.h"
#include "systems/elec_fixture.h"

namespace {

constexpr const char* WarningGauges[] = {"Warning Lights", "Tovexs Warning Lights"};

class StallWarningTest : public ElecTest {
 protected:
  void SetUp() override {
    ElecTest::SetUp();
    set(Token::OnGround, 0);
    set(Token::IndicatedAirspeed, 200);
    connect();
    run_frames(1);
  }
  void power_on() {
    click("APU", "battery");
    settle();
    ASSERT_TRUE(power_available(c().electrical));
  }
  // A stall entered at 120 kt and flown down to 110: the pusher acts.
  void stall_with_pusher() {
    set(Token::StallWarning, 1);
    set(Token::IndicatedAirspeed, 120);
    run_frames(1);
    set(Token::IndicatedAirspeed, 110);
    run_frames(1);
    ASSERT_EQ(c().stall.pusher_active, 1);
  }
  // Runs frames until pulse_167ms has fired (inclusive).
  void run_to_167ms() {
    for (int i = 0; i < 4; ++i) {
      run_frames(1);
      if (c().frame.pulse[pulse_167ms]) return;
    }
    ADD_FAILURE() << "no 1/6 s pulse within 4 frames";
  }
  int queued(int32_t code) {
    const WarningQueue& q = c().warnings;
    return static_cast<int>(std::count(q.codes.begin(), q.codes.begin() + q.count, code));
  }
};

// ---- Episodes and the pusher -------------------------------------------------------------

struct EpisodeStep {
  double warning;
  double airspeed;
  int32_t episode;
  double entry_speed;  // checked while an episode is open
  int32_t pusher;
  int32_t pusher_light;
};

TEST_F(StallWarningTest, EpisodeOpensAtTheWarningAndThePusherActsBelowTheEntrySpeed) {
  const EpisodeStep steps[] = {
      {0, 140, 0, 0, 0, Code::Off},     // no warning, nothing
      {1, 120, 1, 115, 0, Code::Off},   // onset: entry 5 kt below
      {1, 125, 1, 115, 0, Code::Off},   // faster again: the entry speed stays
      {1, 115, 1, 115, 0, Code::Off},   // at the entry speed: not below it
      {1, 114.9, 1, 115, 1, Code::On},  // below it: the pusher acts
      {1, 130, 1, 115, 1, Code::On},    // and keeps acting while the warning lasts
      {0, 130, 0, 0, 0, Code::Off},     // warning gone: episode closed, light out
      {1, 100, 1, 95, 0, Code::Off},    // a new warning: a new entry speed
  };
  for (const EpisodeStep& s : steps) {
    set(Token::StallWarning, s.warning);
    set(Token::IndicatedAirspeed, s.airspeed);
    run_frames(1);
    SCOPED_TRACE(testing::Message() << "warning " << s.warning << " at " << s.airspeed << " kt");
    EXPECT_EQ(c().stall.episode, s.episode);
    if (s.episode != 0) {
      EXPECT_DOUBLE_EQ(c().stall.entry_speed, s.entry_speed);
    }
    EXPECT_EQ(c().stall.pusher_active, s.pusher);
    EXPECT_EQ(c().stall.pusher_light.code, s.pusher_light);
  }
}

TEST_F(StallWarningTest, PushingTheLightInhibitsThePusherUntilAFurtherFiveKnotsAreLost) {
  power_on();
  stall_with_pusher();
  EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 1.0);
  click("Warning Lights", "STICK PUSHER");
  EXPECT_EQ(c().stall.pusher_light.code, Code::Off);
  run_frames(1);  // the episode ends
  EXPECT_EQ(c().stall.pusher_active, 0);
  EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 0.0);
  run_frames(1);  // the warning still sounds: a new episode from 110 kt
  EXPECT_EQ(c().stall.episode, 1);
  EXPECT_DOUBLE_EQ(c().stall.entry_speed, 105.0);
  host().events.clear();
  run_frames(18);
  EXPECT_EQ(c().stall.pusher_active, 0);
  EXPECT_EQ(count_events(Event::ElevatorTrimSet), 0);
  set(Token::IndicatedAirspeed, 104);
  run_frames(1);
  EXPECT_EQ(c().stall.pusher_active, 1);
  EXPECT_EQ(element("Tovexs Warning Lights", "STICK PUSHER"), 1.0);
}

struct PusherEvents {
  double yaw_damper;
  double elevator_trim;
  int trim_wheel_presses;  // in 21 frames
  int trim_sets;           // in 21 frames (three 1/3 s pulses, 7 frames apart)
};

TEST_F(StallWarningTest, PusherKeyEventsFollowTheYawDamperAndANoseUpTrim) {
  const PusherEvents cases[] = {
      {0, 0, 0, 0},      {1, 0, 21, 0},    {0, -3000, 0, 3},
      {1, -3000, 21, 3}, {1, 3000, 21, 0},  // nose-down trim is left alone
  };
  for (const PusherEvents& k : cases) {
    SCOPED_TRACE(testing::Message() << "yaw damper " << k.yaw_damper << ", trim " << k.elevator_trim);
    set(Token::StallWarning, 0);
    run_frames(1);
    set(Token::YawDamper, k.yaw_damper);
    set(Token::ElevatorTrim, k.elevator_trim);
    stall_with_pusher();
    host().events.clear();
    run_frames(21);
    EXPECT_EQ(count_events(Event::TrimWheelPress, 0), k.trim_wheel_presses);
    EXPECT_EQ(count_events(Event::ElevatorTrimSet, 0), k.trim_sets);
    // Paused: the trim wheel press goes on every frame, the trim is left.
    host().events.clear();
    run_frozen_frames(21);
    EXPECT_EQ(count_events(Event::TrimWheelPress, 0), k.trim_wheel_presses);
    EXPECT_EQ(count_events(Event::ElevatorTrimSet), 0);
  }
}

TEST_F(StallWarningTest, NoPusherEventsWithoutThePusher) {
  set(Token::YawDamper, 1);
  set(Token::ElevatorTrim, -3000);
  set(Token::StallWarning, 1);
  set(Token::IndicatedAirspeed, 120);  // the warning at its entry: no push yet
  run_frames(18);
  EXPECT_EQ(count_events(Event::TrimWheelPress), 0);
  EXPECT_EQ(count_events(Event::ElevatorTrimSet), 0);
}

// ---- STALL light ---------------------------------------------------------------------------

TEST_F(StallWarningTest, StallLightFlashesOnTheSixthSecondPulseWhileTheWarningLasts) {
  power_on();
  set(Token::StallWarning, 1);
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) {
    run_to_167ms();
    seen.push_back(element("Warning Lights", "STALL"));
    run_frames(1);  // between pulses the light holds
    EXPECT_EQ(element("Warning Lights", "STALL"), seen.back());
  }
  for (std::size_t i = 1; i < seen.size(); ++i) EXPECT_NE(seen[i], seen[i - 1]) << "pulse " << i;
  // Paused: the flashing stops where it is.
  const int32_t held = c().stall.stall_light.code;
  run_frozen_frames(12);
  EXPECT_EQ(c().stall.stall_light.code, held);
  // Warning gone: dark at the next pulse, and it stays dark.
  set(Token::StallWarning, 0);
  run_to_167ms();
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(element("Warning Lights", "STALL"), 0.0);
    run_frames(1);
  }
}

// ---- Test switches -------------------------------------------------------------------------

struct TestSwitchCase {
  const char* area;
  const char* picture;
  int32_t held;
  int32_t released;  // right after the release
  int32_t warning;
  bool stall;
};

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
    click("Various", k.area, Mouse::LeftPress);  // a second press queues nothing more
    EXPECT_EQ(queued(k.warning), 1);
    EXPECT_EQ(sw.code, k.held);
    EXPECT_EQ(element("Various", k.picture), k.held == 65 ? 1.0 : 2.0);
    run_frames(10);  // held: stays
    EXPECT_EQ(sw.code, k.held);
    click("Various", k.area, Mouse::LeftRelease);
    EXPECT_EQ(sw.code, k.released);
    EXPECT_EQ(element("Various", k.picture), 0.0);
    if (k.stall) {
      // The stall test lights the stick pusher light and flashes STALL.
      EXPECT_EQ(c().stall.stall_test.code, Code::On);
      EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 1.0);
      run_to_167ms();
      const double stall_light = element("Warning Lights", "STALL");
      run_to_167ms();
      EXPECT_NE(element("Warning Lights", "STALL"), stall_light);
    }
    run_seconds(3.5);  // 54 ticks after the release: every record at rest
    EXPECT_EQ(sw.code, Code::Off);
    EXPECT_EQ(c().stall.stall_test.code, Code::Off);
    EXPECT_EQ(element("Warning Lights", "STICK PUSHER"), 0.0);
    EXPECT_EQ(element("Warning Lights", "STALL"), 0.0);
  }
}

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
    fire_test_button(c(), k.fire_test);
    if (k.lamp_test) click("Annunciator Digital Lights Test", "lamp_test");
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
    run_seconds(3.5);  // the lamp test over
  }
}

TEST_F(StallWarningTest, CancelClicksClearFlagCounterAndClosePopUp) {
  power_on();
  c().options.popup_annunciator = 1;
  for (const char* area : {"MASTER WARNING", "MASTER CAUTION"}) {
    SCOPED_TRACE(area);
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
    run_to_167ms();
    EXPECT_EQ(element("Warning Lights", area), 0.0);
  }
}

}  // namespace
