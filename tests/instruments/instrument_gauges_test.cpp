// The instrument gauges on the cockpit: power-off rests, the ADI test and its
// bars, the stored sections through a connect, the FDC lights.
#include <gtest/gtest.h>

#include "instruments/instruments.h"
#include "support/cockpit_fixture.h"

namespace {

// Each test starts from a connected cockpit that has run one frame, so gauge elements hold
// computed values rather than their initial ones.
class InstrumentGauges : public CockpitTest {
 protected:
  void SetUp() override {
    CockpitTest::SetUp();
    connect();
    run_frames(1);
  }
  // Sets the electrical flag that the powered instruments check. The standby instruments in the
  // cases below read the same either way.
  void power(bool on) { c().electrical.power_available = on ? 1 : 0; }
};

TEST_F(InstrumentGauges, UnpoweredInstrumentsRestStandbyOnesKeepWorking) {
  set(Token::IndicatedAirspeed, 250);
  set(Token::IndicatedAltitude, 5000);
  set(Token::RadioHeight, 100);
  c().instruments.decision_height = 200;
  struct Case {
    const char* gauge;
    const char* element;
    double unpowered;
    double powered;
  } cases[] = {
      {"Airspeed", "needle", 40, 250},
      {"Airspeed", "barber_pole", 32960, 340 * 128.0},
      {"Airspeed", "command_bug", 40, 250},
      {"Altimeter", "needle", 270, 5000 * 0.36 + 270},
      {"Altimeter", "drum_thousands", 0, 9999 - 5000},
      {"Radio_Altimeter", "tape", 2700, 2700 - 328.084},
      {"Radio_Altimeter", "pointer", 57, 328.084 - 200 + 82},
      {"Radio_Altimeter", "dh_hundreds", 10, 2},
      {"Standby_Airspeed", "needle", 250, 250},
      {"Standby_Altimeter", "needle", 5000 * 0.36 + 270, 5000 * 0.36 + 270},
  };
  set(Token::MaxOperatingSpeed, 340 * 128.0);
  set(Token::AutopilotAirspeedRef, 250);
  // Each case reads one element unpowered, then powered, with unchanged inputs. For example, the
  // altimeter needle rests at 270 and shows 5000 × 0.36 + 270 = 2070 with power. The radio height
  // of 100 shows as 328.084 ft, which is 100 × 3.28084.
  for (const Case& k : cases) {
    power(false);
    EXPECT_NEAR(element(k.gauge, k.element), k.unpowered, 1e-6) << k.gauge << " " << k.element;
    power(true);
    EXPECT_NEAR(element(k.gauge, k.element), k.powered, 1e-6) << k.gauge << " " << k.element;
  }
}

TEST_F(InstrumentGauges, AdiTestDrivesTheCrossbarsAndParksTheVBar) {
  power(true);
  c().options.crossbar_fd = 1;
  set(Token::FlightDirector, 1);
  set(Token::FlightDirectorPitch, 5);
  set(Token::PitchAttitude, 2);
  // While the test button is held, the ADI shows fixed test positions regardless of the
  // flight-director inputs set above.
  click("ADI", "test", Mouse::LeftPress);
  EXPECT_EQ(element("ADI", "crossbar_pitch"), -10);
  EXPECT_EQ(element("ADI", "crossbar_roll"), -20);
  EXPECT_EQ(element("ADI", "vbar_pitch"), 2000);
  EXPECT_EQ(element("ADI", "bank"), 250);
  EXPECT_EQ(element("ADI", "fd_icon"), 1);
  click("ADI", "test", Mouse::LeftRelease);
  // After release, the pitch bar returns to command minus attitude: 5 − 2 = 3.
  EXPECT_EQ(element("ADI", "crossbar_pitch"), 3);
  set(Token::FlightDirector, 0);
  EXPECT_EQ(element("ADI", "crossbar_roll"), 5000);
}

TEST_F(InstrumentGauges, FdcLightsFollowTheSwitchesAndThePower) {
  power(true);
  EXPECT_EQ(element("FDCADC", "CADC"), 0);
  // One click on the right side moves fd_cmd to Alternate2. That lights the FD CMD lamp and shows
  // switch frame 2; the lamp goes out again without power.
  click("FDC", "fd_cmd_right");
  EXPECT_EQ(c().instruments.fd_cmd.code, FdcCode::Alternate2);
  EXPECT_EQ(element("FDCADC", "FD CMD"), 1);
  EXPECT_EQ(element("FDC", "fd_cmd"), 2);
  power(false);
  EXPECT_EQ(element("FDCADC", "FD CMD"), 0);
}

TEST_F(InstrumentGauges, ClicksReachTheirRecords) {
  click("Speed Cards", "title");
  // This minus acts on the landing index because the title click before it switched the card type
  // to 1.
  click("Speed Cards", "minus");
  click("Altimeter", "ref_dec");
  click("RMI", "switch_right");
  click("FDC", "vert_gyro_left");
  click("Radio_Altimeter", "dh_inc");
  const Instruments& in = c().instruments;
  EXPECT_EQ(in.card_type, 1);
  EXPECT_EQ(in.land_weight, 9);
  EXPECT_EQ(in.ref_index, 49);
  EXPECT_EQ(in.rmi_right.code, RmiSource::Adf);
  EXPECT_EQ(in.vert_gyro.code, FdcCode::GyroAlternate1);
  EXPECT_EQ(in.decision_height, 0);
  EXPECT_EQ(element("RMI", "switch_right"), 1);
}

}  // namespace
