// The FGCP gauges in the whole cockpit: clicks by name reach the guidance
// logic with the simulator's state, the windows read by their text lines,
// and the "DFGS" and "FGCP" sections go round the panel-state file.
#include <gtest/gtest.h>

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

}  // namespace
