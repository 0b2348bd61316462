// The simulator's radios: the tuning events in BCD, the ADF and transponder
// steps, and the DME and marker receivers answering from the world.
#include <gtest/gtest.h>

#include <string>

#include "aircraft.h"
#include "host/ids.h"
#include "world.h"

namespace {

const char* const RadioWorld =
    "region \"Radio Sea\" 0.0\n"
    "airport QRAD \"Radio Field\" 10.0 -30.0 100 0.0\n"
    "runway QRAD 09 10.0 -30.01 90.0 8000 100\n"
    "ils QRAD 09 IQRD 110.30 90.0 3.0\n"
    "marker QRAD 09 outer 10.0 -30.10\n"
    "marker QRAD 09 middle 10.0 -30.02\n"
    "marker QRAD 09 inner 10.0 -30.012\n"
    "vor QRV \"Radio\" 113.70 11.0 -30.0 100 dme\n"
    "vor QRN \"No DME\" 112.80 10.5 -30.0 100 nodme\n";

class SimRadios : public ::testing::Test {
 protected:
  Aircraft a;
  World world;
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(parse_world(RadioWorld, "radio.txt", world, error)) << error;
    aircraft_init(a, 10.0, -30.5, 100.0, 90.0);
  }
  double tok(int32_t id) const { return aircraft_token(a, id); }
  void event(uint32_t id, uint32_t value = 0) { ASSERT_TRUE(aircraft_event(a, id, value)) << std::hex << id; }
};

TEST_F(SimRadios, TuningEventsStepTheBcdFrequencies) {
  struct Case {
    int32_t token;
    double from;
    uint32_t event;
    double to;
  };
  const Case cases[] = {
      {Token::Com1Standby, 0x3697, Event::Com1FractionUp, 0x3600},
      {Token::Com1Standby, 0x1800, Event::Com1FractionDown, 0x1897},
      {Token::Com1Standby, 0x1850, Event::Com1FractionUp, 0x1852},
      {Token::Com2Standby, 0x3650, Event::Com2WholeUp, 0x1850},
      {Token::Com2Standby, 0x1850, Event::Com2WholeDown, 0x3650},
      {Token::Nav1Frequency, 0x1370, Event::Nav1FractionDown, 0x1365},
      {Token::Nav1Frequency, 0x1795, Event::Nav1FractionUp, 0x1700},
      {Token::Nav2Frequency, 0x1700, Event::Nav2WholeUp, 0x0800},
      {Token::Nav2Frequency, 0x0800, Event::Nav2WholeDown, 0x1700},
  };
  for (const Case& c : cases) {
    aircraft_set_token(a, c.token, c.from);
    event(c.event);
    EXPECT_EQ(tok(c.token), c.to) << std::hex << c.from << " event " << c.event;
  }
}

TEST_F(SimRadios, ActiveSetSwapAndCourse) {
  event(Event::Com1ActiveSet, 0x1897);
  aircraft_set_token(a, Token::Com1Standby, 0x2150);
  event(Event::Com1Swap);
  EXPECT_EQ(tok(Token::Com1Active), 0x2150);
  EXPECT_EQ(tok(Token::Com1Standby), 0x1897);
  aircraft_set_token(a, Token::Nav1Course, 359.0);
  event(Event::Nav1CourseUp);
  EXPECT_EQ(tok(Token::Nav1Course), 360.0);
  event(Event::Nav1CourseUp);  // the panel's normalisation: up, then down
  event(Event::Nav1CourseDown);
  EXPECT_EQ(tok(Token::Nav1Course), 0.0);
  event(Event::Nav1CourseDown);
  EXPECT_EQ(tok(Token::Nav1Course), 359.0);
}

TEST_F(SimRadios, AdfSetClearAndRaise) {
  aircraft_set_token(a, Token::AdfFrequency, 352.7);
  event(Event::AdfSet, 0x336);
  EXPECT_NEAR(tok(Token::AdfFrequency), 336.7, 1e-9);
  event(Event::AdfTenthsClear);
  for (int i = 0; i < 5; ++i) event(Event::AdfTenthsUp);
  EXPECT_NEAR(tok(Token::AdfFrequency), 336.5, 1e-9);
}

TEST_F(SimRadios, TransponderDigitsAreOctal) {
  aircraft_set_token(a, Token::TransponderCode, 0x7777);
  event(Event::TransponderUnitsUp);
  EXPECT_EQ(tok(Token::TransponderCode), 0x7770);
  event(Event::TransponderThousandsDown);
  EXPECT_EQ(tok(Token::TransponderCode), 0x6770);
}

TEST_F(SimRadios, DmeFromTheTunedStationAndMarkersOverhead) {
  struct Case {
    double lat, lon;
    double nav1_bcd;
    bool dme;         // a distance expected
    double distance;  // NM, checked within 0.2 when dme
    int32_t marker;
  };
  const Case cases[] = {
      {10.0, -30.5, 0x1030, true, 28.95, 0},  // the ILS, its DME at the threshold
      {10.0, -30.10, 0x1030, true, 5.32, 1},  // over the outer marker
      {10.0, -30.02, 0x1030, true, 0.59, 2}, {10.0, -30.012, 0x1030, true, 0.12, 3},
      {10.0, -30.5, 0x1370, true, 66.8, 0},  // the VOR with DME
      {10.0, -30.5, 0x1280, false, 0.0, 0},  // a VOR without DME
      {10.0, -30.5, 0x1800, false, 0.0, 0},  // nothing on the frequency
      {20.0, -30.0, 0x1370, false, 0.0, 0},  // out of range
  };
  for (const Case& c : cases) {
    aircraft_place(a, c.lat, c.lon, 90.0, 3000.0, false, 180.0);
    aircraft_set_token(a, Token::Nav1Frequency, c.nav1_bcd);
    aircraft_radios_step(a, world);
    if (c.dme) {
      EXPECT_NEAR(tok(Token::Dme1Distance), c.distance, 0.2) << c.lat << " " << c.lon;
    } else {
      EXPECT_EQ(tok(Token::Dme1Distance), -1.0) << c.lat << " " << c.lon;
    }
    EXPECT_EQ(tok(Token::MarkerState), c.marker) << c.lat << " " << c.lon;
  }
}

TEST_F(SimRadios, IdentAudioAndTransmitFlags) {
  event(Event::Nav1IdentOn);
  event(Event::MarkerAudioSet, 1);
  event(Event::TransmitCom2);
  event(Event::ReceiveBothCom, 1);
  EXPECT_EQ(tok(Token::Nav1IdentAudio), 1.0);
  EXPECT_EQ(tok(Token::MarkerAudio), 1.0);
  EXPECT_EQ(tok(Token::TransmitSelect), 0.0);
  EXPECT_EQ(tok(Token::ReceiveBothCom), 1.0);
  event(Event::Nav1IdentOff);
  event(Event::MarkerAudioSet, 0);
  EXPECT_EQ(tok(Token::Nav1IdentAudio), 0.0);
  EXPECT_EQ(tok(Token::MarkerAudio), 0.0);
}

}  // namespace
