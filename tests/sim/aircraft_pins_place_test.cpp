// The aircraft model's pinned quantities (a script holds a token at a value
// through every step and event until it lets go), placing the aircraft on the
// ground or in the air, and the magnetic variation under its heading.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "aircraft.h"
#include "host/ids.h"

namespace {

void run(Aircraft& a, double seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 18); ++i) aircraft_step(a, 1.0 / 18.0);
}

struct PinCase {
  const char* name;
  bool airborne;  // at 10000 ft, else parked on the ground
  double ias_kt;
  int32_t token;
  double pinned;
  uint32_t event;      // an event that would change the quantity
  double after_unpin;  // what the model makes of it once let go (the event sent once more)
};

const PinCase PinCases[] = {
    {"stall warning sounding on the ground", false, 0, Token::StallWarning, 1, Event::FlapsDown, 0},
    {"stall warning silent in slow flight", true, 100, Token::StallWarning, 0, Event::FlapsUp, 1},
    {"airborne while parked", false, 0, Token::OnGround, 0, Event::GearUp, 1},
    {"on the ground in fast flight", true, 250, Token::OnGround, 1, Event::GearDown, 0},
    {"parking brake held off", false, 0, Token::ParkingBrake, 0, Event::ParkingBrakes, 1},
};

TEST(AircraftPins, APinnedQuantityKeepsItsValueUntilLetGo) {
  for (const PinCase& c : PinCases) {
    SCOPED_TRACE(c.name);
    Aircraft a;
    aircraft_init(a, 44.2077, -21.4305, 187, 352.6);
    if (c.airborne) aircraft_place(a, 44.5, -21.0, 40, 10000, false, c.ias_kt);
    ASSERT_NE(aircraft_token(a, c.token), c.pinned);  // the model says otherwise
    ASSERT_TRUE(aircraft_pin(a, c.token, c.pinned));
    EXPECT_EQ(aircraft_token(a, c.token), c.pinned);
    for (int i = 0; i < 3; ++i) {
      run(a, 2);
      EXPECT_EQ(aircraft_token(a, c.token), c.pinned);
      aircraft_event(a, c.event, 0);
      EXPECT_EQ(aircraft_token(a, c.token), c.pinned);
    }
    aircraft_set_token(a, c.token, c.after_unpin);  // a plain set does not move a pinned quantity
    EXPECT_EQ(aircraft_token(a, c.token), c.pinned);

    aircraft_unpin(a, c.token);
    aircraft_event(a, c.event, 0);
    run(a, 2);
    EXPECT_EQ(aircraft_token(a, c.token), c.after_unpin);
  }
}

TEST(AircraftPins, APinnedAirspeedIsAlsoTheModelsOwn) {
  Aircraft a;
  aircraft_init(a);
  aircraft_event(a, Event::ParkingBrakes, 0);  // released: the aircraft would roll to a stop
  ASSERT_TRUE(aircraft_pin(a, Token::IndicatedAirspeed, 60));
  EXPECT_EQ(a.ias_kt, 60);
  const double lat = a.lat_deg;
  run(a, 5);
  EXPECT_EQ(aircraft_token(a, Token::IndicatedAirspeed), 60);
  EXPECT_EQ(a.ias_kt, 60);
  EXPECT_GT(a.lat_deg, lat);  // heading 280: it rolls at 60 kt, a little north
  aircraft_unpin(a, Token::IndicatedAirspeed);
  run(a, 5);
  EXPECT_LT(aircraft_token(a, Token::IndicatedAirspeed), 60);
}

TEST(AircraftPins, RefusesIdsOutsideTheStoreAndValuesThatAreNotNumbers) {
  Aircraft a;
  aircraft_init(a);
  const Aircraft before = a;
  EXPECT_FALSE(aircraft_pin(a, -1, 1));
  EXPECT_FALSE(aircraft_pin(a, TokenSlots, 1));
  EXPECT_FALSE(aircraft_pin(a, Token::OnGround, std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(aircraft_pin(a, Token::OnGround, std::numeric_limits<double>::infinity()));
  aircraft_unpin(a, -1);
  aircraft_unpin(a, TokenSlots);
  EXPECT_EQ(a.pinned, before.pinned);
  EXPECT_EQ(a.tokens, before.tokens);
}

TEST(AircraftPlace, OnTheGroundAtTheFieldElevation) {
  Aircraft a;
  aircraft_init(a);
  aircraft_place(a, 45.8523, -19.5936, 414.0, 1043, true, 180);  // a ground speed is ignored
  EXPECT_EQ(aircraft_token(a, Token::OnGround), 1);
  EXPECT_EQ(aircraft_token(a, Token::IndicatedAltitude), 1043);
  EXPECT_EQ(aircraft_token(a, Token::PlaneAltitude), 1043);
  EXPECT_EQ(aircraft_token(a, Token::GroundAltitude), 1043);
  EXPECT_EQ(aircraft_token(a, Token::RadioHeight), 0);
  EXPECT_EQ(aircraft_token(a, Token::IndicatedAirspeed), 0);
  EXPECT_NEAR(aircraft_token(a, Token::TrueHeading), 54.0, 1e-9);
  EXPECT_NEAR(aircraft_token(a, Token::AutopilotHeadingRef), 54.0, 1e-9);
  EXPECT_NEAR(aircraft_token(a, Token::LatitudeMeridian), 45.8523 * 40007000.0 / 360.0, 1e-3);
  EXPECT_NEAR(aircraft_token(a, Token::LongitudeTurns) / 281474976710656.0 * 360.0, -19.5936, 1e-9);
  run(a, 10);  // parked: the brake holds it where it was put
  EXPECT_EQ(aircraft_token(a, Token::OnGround), 1);
  EXPECT_EQ(a.altitude_ft, 1043);
  EXPECT_DOUBLE_EQ(a.lat_deg, 45.8523);
  EXPECT_DOUBLE_EQ(a.lon_deg, -19.5936);
}

TEST(AircraftPlace, InTheAirAtAltitudeAndSpeed) {
  Aircraft a;
  aircraft_init(a, 44.2, -21.43, 187, 82.6);
  aircraft_place(a, 44.0, -20.0, 90.0, 10000, false, 250);
  EXPECT_EQ(aircraft_token(a, Token::OnGround), 0);
  EXPECT_EQ(aircraft_token(a, Token::IndicatedAltitude), 10000);
  EXPECT_EQ(aircraft_token(a, Token::IndicatedAirspeed), 250);
  EXPECT_EQ(aircraft_token(a, Token::StallWarning), 0);
  EXPECT_NEAR(aircraft_token(a, Token::RadioHeight), (10000 - 187) / 3.28084, 1e-6);
  run(a, 60);
  EXPECT_EQ(aircraft_token(a, Token::OnGround), 0);
  EXPECT_NEAR(a.altitude_ft, 10000, 1.0);  // no climb or descent commanded
  EXPECT_NEAR(a.lat_deg, 44.0, 0.01);      // due east
  EXPECT_GT(a.lon_deg, -20.0 + 3.0 / 60.0);
  // A negative speed in the air is no speed.
  aircraft_place(a, 44.0, -20.0, 90.0, 10000, false, -40);
  EXPECT_EQ(aircraft_token(a, Token::IndicatedAirspeed), 0);
}

TEST(AircraftMagvar, TheMagneticHeadingIsTheTrueHeadingLessTheVariation) {
  struct Case {
    double magvar, true_heading, magnetic;
  };
  const Case cases[] = {{2.0, 280.0, 278.0}, {-7.0, 262.6, 269.6}, {-7.0, 355.0, 2.0}, {10.0, 5.0, 355.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.magvar << " " << c.true_heading);
    Aircraft a;
    aircraft_init(a, 44.2, -21.43, 187, c.true_heading);
    if (c.magvar != 2.0) a.magvar_deg = c.magvar;
    aircraft_step(a, 1.0 / 18.0);
    EXPECT_NEAR(aircraft_token(a, Token::MagneticHeading), c.magnetic, 1e-9);
    // A magnetic heading set by a script turns the aircraft's true heading.
    aircraft_set_token(a, Token::MagneticHeading, c.magnetic + 10.0);
    EXPECT_NEAR(aircraft_token(a, Token::TrueHeading), std::fmod(c.true_heading + 10.0, 360.0), 1e-9);
  }
}

}  // namespace
