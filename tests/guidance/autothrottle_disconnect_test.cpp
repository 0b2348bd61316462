// The autothrottle disconnect shared by the AUTO THROT switch, TURB, reverse
// thrust and DFGS bus loss.
#include "guidance/autothrottle_disconnect.h"

#include <gtest/gtest.h>

#include "host/ids.h"
#include "support/test_host.h"

namespace {

// Installs the test host so that count_events sees what the disconnect sends.
class AutothrottleDisconnect : public ::testing::Test {
 protected:
  void SetUp() override { install_test_host(); }
  void TearDown() override { uninstall_test_host(); }
};

// One call turns the switch off, raises the flag, sets the mode to Off, keeps Speed as the
// previous mode and sends one arm toggle, since the last argument is true.
TEST_F(AutothrottleDisconnect, SwitchOffFlagSetModeKeptAsPrevious) {
  Control sw;
  set_control(sw, Code::On);
  ThrustModes t;
  set_autothrottle_mode(t, AutothrottleMode::Speed);
  autothrottle_disconnect(sw, t, true);
  EXPECT_EQ(sw.code, Code::Off);
  EXPECT_EQ(t.autothrottle_disconnect_flag, 1);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Off);
  EXPECT_EQ(t.previous_autothrottle_mode, AutothrottleMode::Speed);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 1);
}

// With false as the last argument, no arm toggle is sent.
TEST_F(AutothrottleDisconnect, DisarmedSimulatorAutothrottleIsNotToggledOn) {
  Control sw;
  ThrustModes t;
  autothrottle_disconnect(sw, t, false);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 0);
}

}  // namespace
