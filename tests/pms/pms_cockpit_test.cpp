// The PMS in the cockpit: its inputs from the tokens, the flight guidance
// coupling (PERF only with a profile, the FMA phase, the command bar), the
// gauges' clicks and texts, and the window both gauges toggle.
#include <gtest/gtest.h>

#include "cockpit/inputs.h"
#include "gauges/gauge_kit.h"
#include "support/cockpit_fixture.h"
#include "systems/elec_fixture.h"

namespace {

TEST_F(CockpitTest, PmsInputsFromTheirTokens) {
  set(Token::GroundSpeed, 120.0);
  set(Token::IndicatedAltitude, 12000.0);
  set(Token::VerticalSpeed, 1300.0);  // 1000 ft/min
  set(Token::Mach, 0.5 * 20480);
  set(Token::OnGround, 0);
  set(Token::Engine1N1, 90);
  c().thrust.epr_limit = 1.95;
  c().frame.pulse = {};
  c().frame.pulse[pulse_1s_c] = true;
  const PmsInputs in = pms_inputs(c());
  EXPECT_EQ(in.ground_speed_mps, 120.0);
  EXPECT_EQ(in.altitude_ft, 12000.0);
  EXPECT_NEAR(in.vs_fpm, 1000.0, 0.1);
  EXPECT_DOUBLE_EQ(in.mach, 0.5);
  EXPECT_FALSE(in.on_ground);
  EXPECT_GT(in.epr[0], 1.5);
  EXPECT_NEAR(in.epr[1], 1.0 - 1000 * 1.461538e-6, 1e-9) << "idle, reduced above 11000 ft";
  EXPECT_EQ(in.epr_limit, 1.95);
  EXPECT_TRUE(in.pulse_1s_c);
}

TEST_F(CockpitTest, PerfCouplesOnlyWithAProfile) {
  c().pms.page = PmsPage::Status;
  EXPECT_FALSE(dfgs_inputs(c()).pms_guidance);
  set_gross_weight(c().pms, 150, false);
  set_trip(c().pms, 500);
  build_profile(c().pms, 0);
  EXPECT_TRUE(dfgs_inputs(c()).pms_guidance);
  c().pms.page = PmsPage::Off;  // no power
  EXPECT_FALSE(dfgs_inputs(c()).pms_guidance);
  c().pms.phase = PmsPhase::Descent;
  EXPECT_EQ(fma_inputs(c()).pms_phase, PmsPhase::Descent);
}

class PmsGauges : public ElecTest {};

TEST_F(PmsGauges, KeysTextsAndWindow) {
  connect();
  click("APU", "battery");
  settle();
  ASSERT_TRUE(power_available(c().electrical));
  set_control(c().lights.cpl_digital, Code::On);
  run_frames(2);
  EXPECT_EQ(c().pms.page, PmsPage::Status) << "power on: the status page";
  // The keypad's pending key waits for the draw service.
  press_release("PMS", "PLAN");
  EXPECT_EQ(c().pms.pending_key, 9);
  GaugeHeader* pms = find_gauge("PMS");
  ASSERT_NE(pms, nullptr);
  pms->callback(pms, Service::BeforeDraw, 0);
  EXPECT_EQ(c().pms.page, PmsPage::Plan);
  EXPECT_EQ(c().pms.pending_key, 0);
  EXPECT_EQ(element_text("PMS Display", "line4"), "TRIP    ? NM            ");
  set_control(c().lights.cpl_digital, Code::Off);
  EXPECT_EQ(element_text("PMS Display", "line4"), "                        ");
  // The slew key shows its pressed picture between press and release.
  click("PMS", "SLEW UP");
  EXPECT_EQ(element("PMS", "SLEW UP"), 1.0);
  click("PMS", "SLEW UP", Mouse::LeftRelease);
  EXPECT_EQ(element("PMS", "SLEW UP"), 0.0);
  // Both the display and the annunciator toggle the PMS window.
  click("PMS Display", "display");
  EXPECT_EQ(host().windows.count(WindowId::Pms), 1u);
  click("PMS Annunciator", "annunciator");
  EXPECT_EQ(host().windows.count(WindowId::Pms), 0u);
}

}  // namespace
