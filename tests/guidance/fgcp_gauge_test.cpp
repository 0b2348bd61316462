// The FGCP gauges in the whole cockpit: clicks by name reach the guidance
// logic with the simulator's state, the windows read by their text lines,
// and the "DFGS" and "FGCP" sections go round the panel-state file.
#include <gtest/gtest.h>

#include "cockpit/inputs.h"
#include "host/ids.h"
#include "systems/elec_fixture.h"

namespace {

class FgcpGauges : public ElecTest {
 protected:
  void SetUp() override {
    ElecTest::SetUp();
    set(Token::AutopilotHeadingRef, 271);
    set(Token::MagneticHeading, 88.4);
    set(Token::IndicatedAltitude, 187);
    connect();
    run_frames(1);
  }
  void power_on() {
    click("APU", "battery");
    settle();
    ASSERT_TRUE(power_available(c().electrical));
  }
};

TEST_F(FgcpGauges, WindowsShowWithPowerAndTheDigitalSwitch) {
  EXPECT_EQ(element_text("DFGS", "heading"), "   ");
  power_on();
  EXPECT_EQ(element_text("DFGS", "heading"), "   ");  // digital off
  click("FGCP Lights", "digital");
  // The bus came up: the self-test blanks the windows for 8 seconds.
  EXPECT_EQ(element_text("DFGS", "heading"), "   ");
  run_seconds(9);
  EXPECT_EQ(element_text("DFGS", "heading"), "271");  // the simulator's heading bug at connect
  EXPECT_EQ(element_text("DFGS", "altitude"), "00100");
  click("DFGS", "ALT up");
  EXPECT_EQ(element_text("DFGS", "altitude"), "00200");
  click("Annunciator Digital Lights Test", "lamp_test");
  run_frames(1);
  EXPECT_EQ(element_text("DFGS", "speed"), "888");
}

TEST_F(FgcpGauges, FlightDirectorAndHeadingSelectThroughTheClickAreas) {
  power_on();
  click("DFGS", "FD left");
  EXPECT_EQ(count_events(Event::FlightDirectorToggle), 1);
  EXPECT_EQ(c().dfgs.roll_mode, RollMode::HdgHold);
  EXPECT_EQ(c().dfgs.pitch_mode, PitchMode::VertSpd);  // on the ground
  EXPECT_EQ(count_events(Event::HeadingBugSet, 88), 1);
  set(Token::FlightDirector, 1);
  press_release("DFGS", "HDG pull");
  EXPECT_EQ(c().dfgs.roll_mode, RollMode::HdgSel);
  EXPECT_EQ(count_events(Event::HeadingBugSet, 271), 1);
  EXPECT_EQ(c().dfgs.heading_knob, 1);  // released again
  click("TOGA Button", "TOGA");
  run_seconds(1.2);
  EXPECT_EQ(c().dfgs.pitch_mode, PitchMode::Takeoff);
  EXPECT_EQ(c().thrust.thrust_rating_mode, ThrustRating::Takeoff);
  EXPECT_EQ(element("TOGA Button", "TOGA"), 1.0);
}

TEST_F(FgcpGauges, SectionsGoRoundThePanelStateFile) {
  click("FGCP Lights", "backlight");
  click("DFGS", "1 2");
  click("DFGS", "AUTO THROT");
  for (int i = 0; i < 3; ++i) click("DFGS", "ALT up");
  disconnect();
  EXPECT_EQ(stored("DFGS", "dfgc"), "1");
  EXPECT_EQ(stored("DFGS", "dfgs.at_switch"), "41");
  EXPECT_EQ(stored("DFGS", "dfgs.ap_heading_select"), "271");
  EXPECT_EQ(stored("FGCP", "backlight"), "41");
  EXPECT_EQ(stored("FGCP", "digital"), "109");
  // One slow step of 100, then two fast ones of 500 (no tick between the clicks).
  EXPECT_EQ(stored("DFGS", "dfgs.ap_altitude_preselect"), "1200");
}

TEST_F(FgcpGauges, AltitudeAlertLightAndItsSound) {
  power_on();
  set(Token::OnGround, 0);
  set(Token::FlightDirector, 1);
  c().dfgs.altitude_preselect = 10000;
  c().dfgs.altitude_arm = AltitudeArm::Armed;
  set(Token::IndicatedAltitude, 9050);
  set(Token::VerticalSpeed, 100 / 0.7692307692307692);
  run_seconds(1.2);
  EXPECT_EQ(count_sounds(163, 1), 1);
  set(Token::IndicatedAltitude, 9500);
  run_seconds(1.2);
  EXPECT_EQ(element("Altitude_Alert", "ALT ALERT"), 1.0);
}

// The guidance's inputs: each field from its token, in the units the logic
// works in, and the two passes from their pulses.
TEST_F(FgcpGauges, InputsTakeEachFieldInItsUnits) {
  struct Case {
    double vs_token, vmo_token, mach_token;
    double nav2_frequency, nav2_course;
    bool p18, p6;
    double vs_fpm, vmo_kt, mach;
    bool match;
  } cases[] = {
      {1300, 43520, 16384, 0x1030, 270, true, false, 1000, 340, 0.8, true},
      {-2600, 44800, 10240, 0x1030, 271, false, true, -2000, 350, 0.5, false},
      {0, 43520, 0, 0x1370, 270, false, false, 0, 340, 0, false},
  };
  for (const Case& k : cases) {
    set(Token::VerticalSpeed, k.vs_token);
    set(Token::MaxOperatingSpeed, k.vmo_token);
    set(Token::Mach, k.mach_token);
    set(Token::Nav1Frequency, 0x1030);
    set(Token::Nav1Course, 270);
    set(Token::Nav2Frequency, k.nav2_frequency);
    set(Token::Nav2Course, k.nav2_course);
    set(Token::Nav1Status, 0xC0);
    c().instruments.bug[1] = 144;
    c().frame.pulse = {};
    c().frame.pulse[pulse_1s_a] = k.p18;
    c().frame.pulse[pulse_333ms] = k.p6;
    const DfgsInputs in = dfgs_inputs(c());
    EXPECT_NEAR(in.vs_fpm, k.vs_fpm, 1e-6);
    EXPECT_DOUBLE_EQ(in.vmo_kt, k.vmo_kt);
    EXPECT_DOUBLE_EQ(in.mach, k.mach);
    EXPECT_EQ(in.nav_receivers_match, k.match);
    EXPECT_EQ(in.pulse_18, k.p18);
    EXPECT_EQ(in.pulse_6, k.p6);
    EXPECT_EQ(in.nav1_status, 0xC0);
    EXPECT_EQ(in.bug2, 144);
  }
}

}  // namespace
