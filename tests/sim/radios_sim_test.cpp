// The simulator's radios: the tuning events in BCD, the ADF and transponder
// steps, and the DME and marker receivers answering from the world.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "aircraft.h"
#include "host/ids.h"
#include "world.h"

namespace {

// The world every test parses in SetUp. The ILS, its three markers and the NDB all lie on latitude
// 10, west to east. The two VORs sit due north of the field. Tests tune by BCD without the leading
// 1: 0x1030 is the ILS on 110.30, 0x1370 the VOR with DME on 113.70, and 0x1280 the one without on
// 112.80.
const char* const RadioWorld =
    "region \"Radio Sea\" 0.0\n"
    "airport QRAD \"Radio Field\" 10.0 -30.0 100 0.0\n"
    "runway QRAD 09 10.0 -30.01 90.0 8000 100\n"
    "ils QRAD 09 IQRD 110.30 90.0 3.0\n"
    "marker QRAD 09 outer 10.0 -30.10\n"
    "marker QRAD 09 middle 10.0 -30.02\n"
    "marker QRAD 09 inner 10.0 -30.012\n"
    "vor QRV \"Radio\" 113.70 11.0 -30.0 100 dme\n"
    "vor QRN \"No DME\" 112.80 10.5 -30.0 100 nodme\n"
    "ndb QRB \"Radio Beacon\" 352 10.0 -29.0 100\n";

class SimRadios : public ::testing::Test {
 protected:
  Aircraft a;
  World world;
  // Runs before each test, so every case starts from a freshly parsed world. The aircraft starts
  // half a degree west of the field, the same spot several DME cases use.
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(parse_world(RadioWorld, "radio.txt", world, error)) << error;
    aircraft_init(a, 10.0, -30.5, 100.0, 90.0);
  }
  // Tokens come back as doubles, so BCD frequencies compare directly against hex literals such as
  // 0x3600.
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
  // Fraction steps wrap inside the same whole megahertz with no carry: 0x3697 up gives 0x3600, and
  // 0x1800 down gives 0x1897. COM fractions move in twos (0x1850 to 0x1852) and NAV fractions in
  // fives (0x1370 to 0x1365). Whole steps wrap across the band, COM 136 up to 118 and NAV 117 up
  // to 108 (0x0800), and back again.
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
    // Each case writes its starting frequency directly, so the cases don't depend on one another's
    // results.
    aircraft_set_token(a, c.token, c.from);
    event(c.event);
    EXPECT_EQ(tok(c.token), c.to) << std::hex << c.from << " event " << c.event;
  }
}

TEST_F(SimRadios, ActiveSetSwapAndCourse) {
  // The event's value carries the BCD frequency to load into the active side; Com1Swap then
  // exchanges the two sides.
  event(Event::Com1ActiveSet, 0x1897);
  aircraft_set_token(a, Token::Com1Standby, 0x2150);
  event(Event::Com1Swap);
  EXPECT_EQ(tok(Token::Com1Active), 0x2150);
  EXPECT_EQ(tok(Token::Com1Standby), 0x1897);
  aircraft_set_token(a, Token::Nav1Course, 359.0);
  // Stepping up from 359 leaves 360 rather than wrapping. Only the next up-then-down pair brings
  // it to 0, and down from 0 wraps to 359.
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
  // AdfSet replaces only the whole kilohertz: 352.7 becomes 336.7, keeping the .7. Clearing the
  // tenths gives 336.0, and five steps up give 336.5.
  event(Event::AdfSet, 0x336);
  EXPECT_NEAR(tok(Token::AdfFrequency), 336.7, 1e-9);
  event(Event::AdfTenthsClear);
  for (int i = 0; i < 5; ++i) event(Event::AdfTenthsUp);
  EXPECT_NEAR(tok(Token::AdfFrequency), 336.5, 1e-9);
}

TEST_F(SimRadios, TransponderDigitsAreOctal) {
  aircraft_set_token(a, Token::TransponderCode, 0x7777);
  // Each BCD nibble is an octal digit that wraps on its own: units 7 up gives 0 with no carry
  // (0x7777 to 0x7770), and thousands 7 down gives 6.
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
  // MarkerState reads 0 for none, 1 outer, 2 middle, 3 inner. Worked distance: from longitude
  // -30.5 to the threshold at -30.01 is 0.49 degrees times about 59.1 NM per degree at latitude
  // 10, roughly 28.95. The VOR case is the hypotenuse of 60 NM north and 29.5 NM east, about 66.8.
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
    // The receiver tokens are read only after this step, which looks up the tuned station in world
    // for the new position.
    aircraft_radios_step(a, world);
    if (c.dme) {
      EXPECT_NEAR(tok(Token::Dme1Distance), c.distance, 0.2) << c.lat << " " << c.lon;
    } else {
      // A DME with nothing to answer reports -1 rather than 0.
      EXPECT_EQ(tok(Token::Dme1Distance), -1.0) << c.lat << " " << c.lon;
    }
    EXPECT_EQ(tok(Token::MarkerState), c.marker) << c.lat << " " << c.lon;
  }
}

// Needle signs: right of course negative, below the glide path positive;
// within 8 units (6 % of full scale) taken as centred.
int sign(double v) { return v > 8.0 ? 1 : v < -8.0 ? -1 : 0; }

TEST_F(SimRadios, NavReceiversFromTheWorld) {
  struct Case {
    const char* what;
    double lat, lon, alt_ft;
    double bcd, course;
    int status;      // Nav1Status bits: 0x80 localiser, 0x40 glideslope, 0x08 no signal
    int to_from;     // 0 none, 1 TO, 2 FROM
    int deviation;   // sign of the lateral needle
    int glideslope;  // sign of the glideslope needle, 0 also without one
    bool dme;
  };
  // North of the front course counts as left when flying east, giving a positive needle. The
  // back-course case also expects +1 north of the front course. The last two ILS cases lose the
  // localiser (0x08) but still expect a DME distance, so the DME answers independently of the
  // localiser sectors and range.
  const Case cases[] = {
      {"VOR inbound on the radial", 10.0, -30.0, 5000, 0x1370, 0, 0, 1, 0, 0, true},
      {"VOR inbound, west of course", 10.0, -30.1, 5000, 0x1370, 0, 0, 1, 1, 0, true},
      {"VOR outbound course, same place: FROM, right", 10.0, -30.1, 5000, 0x1370, 180, 0, 2, -1, 0, true},
      {"VOR inbound, east of course", 10.0, -29.9, 5000, 0x1370, 0, 0, 1, -1, 0, true},
      {"VOR beyond range", 20.0, -30.0, 30000, 0x1370, 0, 0x08, 0, 0, 0, false},
      {"VOR without DME", 10.4, -30.0, 5000, 0x1280, 0, 0, 1, 0, 0, false},
      {"nothing on the frequency", 10.0, -30.0, 5000, 0x1800, 0, 0x08, 0, 0, 0, false},
      {"localiser and glide path", 10.0, -30.12, 2200, 0x1030, 0, 0xC0, 1, 0, 0, true},
      {"localiser, north of course, low", 10.002, -30.12, 1500, 0x1030, 0, 0xC0, 1, 1, 1, true},
      {"localiser, south of course, high", 9.998, -30.12, 3000, 0x1030, 0, 0xC0, 1, -1, -1, true},
      {"localiser beyond glideslope range", 10.0, -30.3, 4000, 0x1030, 0, 0x80, 1, 0, 0, true},
      {"back course, north of the front course", 10.002, -29.9, 3000, 0x1030, 0, 0x80, 1, 1, 0, true},
      {"outside the localiser sectors", 10.3, -30.1, 3000, 0x1030, 0, 0x08, 0, 0, 0, true},
      {"localiser beyond its range", 10.0, -30.6, 9000, 0x1030, 0, 0x08, 0, 0, 0, true},
  };
  for (const Case& c : cases) {
    aircraft_place(a, c.lat, c.lon, 90.0, c.alt_ft, false, 180.0);
    // Zeroed after placing, so the table's courses line up with true north around the VOR.
    a.magvar_deg = 0.0;
    aircraft_set_token(a, Token::Nav1Frequency, c.bcd);
    aircraft_set_token(a, Token::Nav1Course, c.course);
    aircraft_radios_step(a, world);
    // Signal and glideslope presence are derived from the status bits in the table rather than
    // kept as separate columns.
    const bool signal = (c.status & 0x08) == 0;
    EXPECT_EQ(tok(Token::Nav1Status), c.status) << c.what;
    EXPECT_EQ(tok(Token::Nav1Signal), signal ? 1.0 : 0.0) << c.what;
    EXPECT_EQ(tok(Token::Nav1Glideslope), (c.status & 0x40) != 0 ? 1.0 : 0.0) << c.what;
    EXPECT_EQ(tok(Token::Nav1ToFrom), c.to_from) << c.what;
    EXPECT_EQ(sign(tok(Token::Nav1Deviation)), c.deviation) << c.what << " " << tok(Token::Nav1Deviation);
    EXPECT_EQ(sign(tok(Token::GlideslopeDeviation)), c.glideslope) << c.what << " " << tok(Token::GlideslopeDeviation);
    // The lateral needle is clamped to plus or minus 127 full scale even far off course.
    EXPECT_LE(std::abs(tok(Token::Nav1Deviation)), 127.0) << c.what;
    EXPECT_EQ(tok(Token::Dme1Distance) >= 0.0, c.dme) << c.what;
  }
}

TEST_F(SimRadios, NeedleScaleBearingsAndAdf) {
  // On the 185 true radial with 5 degrees west variation: radial 190
  // magnetic, so inbound course 005 has the aircraft 5 degrees left, half
  // scale; the bearing to the station reads 010 magnetic.
  const GeoPoint five_off = destination_point(GeoPoint{11.0, -30.0}, 185.0, 40.0);
  // A 40 NM offset on the 185 true radial. The expected deviation of 63.5 is 127 times 5 over 10
  // degrees full scale. Vor1Bearing uses 65536 units per circle, so 10 degrees is about 1820,
  // checked within 20 units, about 0.1 degree.
  aircraft_place(a, five_off.lat_deg, five_off.lon_deg, 45.0, 8000.0, false, 200.0);
  a.magvar_deg = -5.0;
  aircraft_set_token(a, Token::Nav1Course, 5.0);
  aircraft_radios_step(a, world);
  EXPECT_NEAR(tok(Token::Nav1Deviation), 127.0 * 5.0 / 10.0, 1.0);
  EXPECT_EQ(tok(Token::Nav1ToFrom), 1.0);
  EXPECT_NEAR(tok(Token::Vor1Bearing), 10.0 / 360.0 * 65536.0, 20.0);
  // The ADF points at the NDB on its frequency, relative to the nose; with
  // none heard it parks at the right wing.
  aircraft_place(a, 10.0, -30.0, 45.0, 8000.0, false, 200.0);
  // The 352 beacon lies due east of the aircraft here. The expected 45 is that 90 bearing less the
  // 45 passed to aircraft_place.
  aircraft_set_token(a, Token::AdfFrequency, 352.0);
  aircraft_radios_step(a, world);
  EXPECT_NEAR(tok(Token::AdfBearing), 45.0, 0.5);
  // No beacon on 400, so the needle parks at exactly 90.
  aircraft_set_token(a, Token::AdfFrequency, 400.0);
  aircraft_radios_step(a, world);
  EXPECT_EQ(tok(Token::AdfBearing), 90.0);
}

TEST_F(SimRadios, PinnedReceiverTokensKeepTheirValue) {
  aircraft_place(a, 10.0, -30.12, 90.0, 2200.0, false, 160.0);
  aircraft_set_token(a, Token::Nav1Frequency, 0x1030);
  aircraft_pin(a, Token::Nav1Deviation, 100.0);
  // The pins hold through aircraft_radios_step even though the localiser is received at this
  // position.
  aircraft_pin(a, Token::Nav1Status, 0x08);
  aircraft_radios_step(a, world);
  EXPECT_EQ(tok(Token::Nav1Deviation), 100.0);
  EXPECT_EQ(tok(Token::Nav1Status), 0x08);
  // The pinned status says no signal, yet Nav1Signal is set independently from the world.
  EXPECT_EQ(tok(Token::Nav1Signal), 1.0);  // the unpinned ones still follow the world
  aircraft_unpin(a, Token::Nav1Deviation);
  aircraft_radios_step(a, world);
  // Once unpinned, the needle returns close to centre, since latitude 10.0 lies on the localiser
  // centreline.
  EXPECT_NEAR(tok(Token::Nav1Deviation), 0.0, 3.0);
}

TEST_F(SimRadios, IdentAudioAndTransmitFlags) {
  event(Event::Nav1IdentOn);
  // For these events the value is the new flag state, 1 to set and 0 to clear.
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
