// The simulator's autopilot flown through the key events the flight
// guidance sends: heading and altitude holds, the NAV hold on a VOR radial
// and the back course, the approach down the localiser and glideslope to
// touchdown and rollout; and the thrust levers and autothrottle.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "aircraft.h"
#include "host/ids.h"
#include "world.h"

namespace {

// One runway with an ILS (threshold at 10N 30.01W, 8000 ft, 090 true,
// field 100 ft) and a VOR with DME a degree north of the field.
const char* const ApWorld =
    "region \"Autopilot Sea\" 0.0\n"
    "airport QAPT \"Autopilot Field\" 10.0 -30.0 100 0.0\n"
    "runway QAPT 09 10.0 -30.01 90.0 8000 100\n"
    "ils QAPT 09 IQAP 110.30 90.0 3.0\n"
    "vor QAV \"Autopilot\" 113.70 11.0 -30.0 100 dme\n";

constexpr double FeetPerNm = 6076.12;

double wrap180(double d) {
  d = std::fmod(d + 540.0, 360.0) - 180.0;
  return d;
}

class SimAutopilot : public ::testing::Test {
 protected:
  Aircraft a;
  World world;
  double max_bank = 0.0;
  double max_roll_rate = 0.0;
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(parse_world(ApWorld, "ap.txt", world, error)) << error;
    aircraft_init(a, 10.0, -30.5, 100.0, 90.0);
    a.magvar_deg = 0.0;
    // Both engines running, gear and flaps up.
    for (int32_t id : {Token::Engine1Combustion, Token::Engine2Combustion}) aircraft_set_token(a, id, 1.0);
    for (int32_t id : {Token::Engine1FuelLever, Token::Engine2FuelLever}) aircraft_set_token(a, id, 16383.0);
    for (int32_t id : {Token::Engine1N2, Token::Engine2N2}) aircraft_set_token(a, id, 16384.0 * 0.8);
    for (int32_t id : {Token::Engine1N1, Token::Engine2N1}) aircraft_set_token(a, id, 70.0);
    for (int32_t id : {Token::GearHandle, Token::GearNose, Token::GearLeft, Token::GearRight}) {
      aircraft_set_token(a, id, 0.0);
    }
    aircraft_set_token(a, Token::ParkingBrake, 0.0);
  }
  double t(int32_t id) const { return aircraft_token(a, id); }
  bool on_glideslope() const { return t(Token::AutopilotGlideslopeHold) != 0.0; }
  void send(uint32_t id, int32_t value = 0) {
    ASSERT_TRUE(aircraft_event(a, id, static_cast<uint32_t>(value))) << std::hex << id;
  }
  // Flies the aircraft, watching bank and roll rate; `each` runs every
  // frame (a stand-in for the flight guidance) and may stop the run.
  template <typename F>
  void fly(double seconds, F each) {
    const double dt = 1.0 / 18.0;
    for (int i = 0; i < static_cast<int>(seconds / dt); ++i) {
      const double bank = t(Token::BankAttitude);
      aircraft_step(a, dt);
      aircraft_radios_step(a, world);
      max_bank = std::max(max_bank, std::fabs(t(Token::BankAttitude)));
      max_roll_rate = std::max(max_roll_rate, std::fabs(t(Token::BankAttitude) - bank) / dt);
      if (!each()) return;
    }
  }
  void fly(double seconds) {
    fly(seconds, [] { return true; });
  }
  void speed_hold(double knots) {
    send(Event::AutothrottleArmToggle);
    send(Event::AirspeedRefSet, static_cast<int32_t>(knots));
    send(Event::AirspeedHoldOn);
  }
  void landing_flaps() {
    for (int32_t id : {Token::FlapsHandle, Token::FlapsLeft, Token::FlapsRight}) aircraft_set_token(a, id, 16383.0);
    for (int32_t id : {Token::GearHandle, Token::GearNose, Token::GearLeft, Token::GearRight}) {
      aircraft_set_token(a, id, 16383.0);
    }
  }
};

TEST_F(SimAutopilot, HeadingHoldFliesTheBugAsAMagneticHeadingWithinAirlinerLimits) {
  aircraft_place(a, 10.0, -30.5, 300.0, 10000.0, false, 250.0);
  a.magvar_deg = -5.0;  // west variation: true = magnetic - 5
  speed_hold(250);
  send(Event::AltitudeRefSet, 10000);
  send(Event::AltitudeHoldOn);
  send(Event::HeadingBugSet, 30);
  send(Event::HeadingHoldOn);
  send(Event::AutopilotToggle);
  fly(150);
  EXPECT_NEAR(wrap180(t(Token::TrueHeading) - 25.0), 0.0, 0.5);
  EXPECT_NEAR(wrap180(t(Token::MagneticHeading) - 30.0), 0.0, 0.5);
  EXPECT_NEAR(t(Token::BankAttitude), 0.0, 0.5);
  EXPECT_GT(max_bank, 20.0);  // the 90-degree turn banks up to the limit
  EXPECT_LE(max_bank, 25.0 + 1e-9);
  EXPECT_LE(max_roll_rate, 3.0 + 1e-6);
  EXPECT_NEAR(t(Token::IndicatedAltitude), 10000.0, 30.0);
}

TEST_F(SimAutopilot, AltitudeHoldClimbsAtTheReferenceRateAndLevels) {
  aircraft_place(a, 10.0, -30.5, 90.0, 10000.0, false, 250.0);
  speed_hold(250);
  send(Event::AltitudeRefSet, 12000);
  send(Event::AltitudeHoldEngage);
  send(Event::VerticalSpeedRefSet, 1000);
  send(Event::AutopilotToggle);
  fly(60);
  EXPECT_NEAR(t(Token::VerticalSpeed) * 0.7692307692307692, 1000.0, 20.0);
  EXPECT_GT(t(Token::FlightDirectorPitch), 0.0);
  fly(150);
  EXPECT_NEAR(t(Token::IndicatedAltitude), 12000.0, 20.0);
  EXPECT_NEAR(t(Token::VerticalSpeed), 0.0, 10.0);
  // Master off: the aircraft keeps what it does, the holds fly nothing.
  send(Event::AltitudeRefSet, 5000);
  send(Event::AutopilotToggle);
  fly(30);
  EXPECT_NEAR(t(Token::IndicatedAltitude), 12000.0, 30.0);
}

// A go-around: the take-off/go-around flag with every pitch hold released
// climbs the aircraft; a vertical-speed hold set afterwards takes over.
TEST_F(SimAutopilot, GoAroundClimbsUntilAHoldTakesThePitch) {
  aircraft_place(a, 10.0, -30.5, 90.0, 1000.0, false, 150.0);
  speed_hold(160);  // armed: go-around thrust runs the levers to the stop
  send(Event::AutopilotToggle);
  send(Event::TakeoffGoAround);
  fly(20);
  EXPECT_NEAR(t(Token::VerticalSpeed) * 0.7692307692307692, 2000.0, 50.0);
  EXPECT_GT(t(Token::IndicatedAltitude), 1400.0);
  send(Event::VerticalSpeedRefSet, 500);
  fly(20);
  EXPECT_NEAR(t(Token::VerticalSpeed) * 0.7692307692307692, 500.0, 20.0);
}

// NAV hold armed under heading hold captures the beam and tracks it.
TEST_F(SimAutopilot, NavHoldInterceptsAndTracks) {
  struct Case {
    const char* what;
    double lat, lon, heading_true;
    double bcd, course;  // NAV 1 frequency and course
    bool back_course;
    double track_true;  // the course line flown at the end
  };
  const Case cases[] = {
      {"VOR radial 180 inbound, from the west", 10.2, -30.25, 60.0, 0x1370, 0.0, false, 0.0},
      {"VOR radial 180 inbound, from the east", 10.2, -29.75, 300.0, 0x1370, 0.0, false, 0.0},
      {"localiser front course from the south", 9.95, -30.25, 45.0, 0x1030, 90.0, false, 90.0},
      {"back course from the north-east", 10.05, -29.7, 225.0, 0x1030, 90.0, true, 270.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    aircraft_place(a, c.lat, c.lon, c.heading_true, 4000.0, false, 200.0);
    a.magvar_deg = 0.0;
    aircraft_set_token(a, Token::Nav1Frequency, c.bcd);
    aircraft_set_token(a, Token::Nav1Course, c.course);
    speed_hold(200);
    send(Event::AltitudeRefSet, 4000);
    send(Event::AltitudeHoldOn);
    send(Event::HeadingBugSet, static_cast<int32_t>(c.heading_true));
    send(Event::HeadingHoldOn);
    send(Event::NavHoldOn);
    if (c.back_course) send(Event::BackCourseToggle);
    EXPECT_EQ(t(Token::AutopilotBackCourse), c.back_course ? 1.0 : 0.0);
    send(Event::AutopilotToggle);
    aircraft_radios_step(a, world);
    EXPECT_EQ(t(Token::AutopilotHeadingHold), 1.0);  // armed: still on the heading
    fly(500);
    EXPECT_EQ(t(Token::AutopilotHeadingHold), 0.0);  // captured
    EXPECT_NEAR(std::fabs(a.nav[0].offset_nm), 0.0, 0.05);
    EXPECT_NEAR(wrap180(t(Token::TrueHeading) - c.track_true), 0.0, 2.0);
    EXPECT_LE(max_bank, 25.0 + 1e-9);
  }
}

// The approach: the localiser and then the glideslope captured; at 50 ft
// the flight guidance engages altitude hold at -130 ft/min (the flare); the
// aircraft touches down on the runway and rolls out on the localiser.
TEST_F(SimAutopilot, ApproachCapturesLocaliserAndGlideslopeFlaresAndRollsOut) {
  const GeoPoint threshold{10.0, -30.01};
  const GeoPoint start = destination_point(threshold, 255.0, 12.0);
  aircraft_place(a, start.lat_deg, start.lon_deg, 60.0, 2100.0, false, 160.0);
  a.magvar_deg = 0.0;
  landing_flaps();
  aircraft_set_token(a, Token::Nav1Frequency, 0x1030);
  speed_hold(145);
  send(Event::AltitudeRefSet, 2100);
  send(Event::AltitudeHoldOn);
  send(Event::HeadingBugSet, 60);
  send(Event::HeadingHoldOn);
  send(Event::ApproachHoldOn);
  send(Event::AutopilotToggle);
  bool glideslope_captured_on_localiser = false;
  double worst_needle_on_glideslope = 0.0;
  bool flare = false;
  double touchdown_fpm = 0.0;
  GeoPoint touchdown;
  fly(900, [&] {
    if (on_glideslope()) {
      glideslope_captured_on_localiser |= t(Token::AutopilotHeadingHold) == 0.0;
      const double height_ft = t(Token::RadioHeight) * 3.28084;
      if (height_ft < 1200.0 && height_ft > 200.0) {
        worst_needle_on_glideslope = std::max(worst_needle_on_glideslope, std::fabs(t(Token::GlideslopeDeviation)));
      }
    }
    if (!flare && t(Token::RadioHeight) < 15.2 && t(Token::AutopilotGlideslopeHold) != 0.0) {
      flare = true;
      send(Event::AltitudeRefSet, 0);
      send(Event::VerticalSpeedRefSet, -130);
      send(Event::AltitudeHoldEngage);
    }
    if (t(Token::OnGround) != 0.0) {
      touchdown = GeoPoint{a.lat_deg, a.lon_deg};
      return false;
    }
    touchdown_fpm = t(Token::VerticalSpeed) * 0.7692307692307692;
    return true;
  });
  ASSERT_EQ(t(Token::OnGround), 1.0);
  EXPECT_TRUE(glideslope_captured_on_localiser);
  EXPECT_LT(worst_needle_on_glideslope, 20.0);
  EXPECT_TRUE(flare);
  EXPECT_GT(touchdown_fpm, -300.0);
  // On the runway: past the threshold, within its first half, on the centre line.
  const double along_ft = distance_nm(threshold, touchdown) * FeetPerNm;
  EXPECT_GT(initial_bearing_deg(threshold, touchdown), 80.0);
  EXPECT_LT(initial_bearing_deg(threshold, touchdown), 100.0);
  EXPECT_LT(along_ft, 4500.0);
  EXPECT_LT(std::fabs(a.nav[0].offset_nm) * FeetPerNm, 30.0);
  // Rollout: the throttles closed, the brakes applied as the crew or the
  // module asks; the aircraft stops on the centre line.
  send(Event::AutothrottleArmToggle);
  send(Event::Throttle1Set, 0);
  send(Event::Throttle2Set, 0);
  aircraft_set_token(a, Token::BrakeApplication, 1.0);
  fly(60);
  EXPECT_LT(t(Token::IndicatedAirspeed), 1.0);
  EXPECT_LT(std::fabs(a.nav[0].offset_nm) * FeetPerNm, 30.0);
  EXPECT_NEAR(wrap180(t(Token::TrueHeading) - 90.0), 0.0, 1.0);
}

TEST_F(SimAutopilot, ApproachHoldOffReleasesTheGlideslope) {
  aircraft_set_token(a, Token::AutopilotApproachHold, 1.0);
  aircraft_set_token(a, Token::AutopilotGlideslopeHold, 1.0);
  send(Event::ApproachHoldOff);
  EXPECT_EQ(t(Token::AutopilotGlideslopeHold), 0.0);
  EXPECT_EQ(t(Token::AutopilotApproachHold), 0.0);
}

// The releases the flight guidance sends when IAS MACH or the take-off latch
// takes the pitch over: each drops its own hold and leaves the others.
TEST_F(SimAutopilot, HoldReleasesDropTheirHold) {
  struct Case {
    uint32_t event;
    int32_t released;
  };
  const Case cases[] = {{Event::VerticalSpeedHoldRelease, Token::AutopilotVerticalSpeedHold},
                        {Event::AltitudeHoldRelease, Token::AutopilotAltitudeHold},
                        {Event::AirspeedHoldRelease, Token::AutopilotAirspeedHold}};
  for (const Case& k : cases) {
    for (const Case& h : cases) aircraft_set_token(a, h.released, 1.0);
    send(k.event);
    for (const Case& h : cases) EXPECT_EQ(t(h.released), h.released == k.released ? 0.0 : 1.0) << std::hex << k.event;
  }
}

// On the runway the aircraft keeps its heading and lifts off at about 140 kt
// once pulled up (the elevator pinned back, or the takeoff/go-around flag);
// left alone it flies off later.
TEST_F(SimAutopilot, TakeoffRotatesWhenPulledUp) {
  struct Case {
    const char* what;
    bool elevator, toga;
    double lift_off_min, lift_off_max;
  };
  const Case cases[] = {
      {"elevator pulled", true, false, 139.0, 145.0},
      {"takeoff/go-around flag", false, true, 139.0, 145.0},
      {"hands off", false, false, 155.0, 165.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    aircraft_place(a, 10.0, -30.01, 90.0, 100.0, true);
    if (c.elevator) aircraft_pin(a, Token::ElevatorDeflection, -0.2);
    if (c.toga) send(Event::TakeoffGoAround);
    send(Event::Throttle1Set, 16384);
    send(Event::Throttle2Set, 16384);
    double lift_off = 0.0;
    fly(120, [&] {
      if (t(Token::OnGround) == 0.0) {
        lift_off = t(Token::IndicatedAirspeed);
        return false;
      }
      return true;
    });
    EXPECT_GT(lift_off, c.lift_off_min);
    EXPECT_LT(lift_off, c.lift_off_max);
    EXPECT_NEAR(t(Token::TrueHeading), 90.0, 1e-9);
  }
}

TEST_F(SimAutopilot, ThrottleEventsSetTheLevers) {
  struct Case {
    uint32_t event;
    int32_t value;
    int32_t token;
    double lever;
  };
  const Case cases[] = {
      {Event::Throttle1Set, 16384, Token::Engine1Throttle, 16383.0},  // the autothrottle's full travel: the stop
      {Event::Throttle2Set, 8000, Token::Engine2Throttle, 8000.0},
      {Event::Throttle1Set, 0, Token::Engine1Throttle, 0.0},
      {Event::Throttle2Set, 16383, Token::Engine2Throttle, 16383.0},
      {Event::Throttle1Set, -2000, Token::Engine1Throttle, -2000.0},  // reverse
      {Event::Throttle2Set, -9000, Token::Engine2Throttle, -4096.0},
  };
  for (const Case& c : cases) {
    send(c.event, c.value);
    EXPECT_EQ(t(c.token), c.lever) << c.value;
  }
}

TEST_F(SimAutopilot, AutothrottleMovesTheLeversOnlyWhileArmed) {
  aircraft_place(a, 10.0, -30.5, 90.0, 10000.0, false, 230.0);
  send(Event::Throttle1Set, 4000);
  send(Event::Throttle2Set, 4000);
  send(Event::AirspeedRefSet, 280);
  send(Event::AirspeedHoldOn);
  fly(5);
  EXPECT_EQ(t(Token::Engine1Throttle), 4000.0);  // not armed: the levers stay
  send(Event::AutothrottleArmToggle);
  EXPECT_EQ(t(Token::AutothrottleArmed), 1.0);
  fly(5);
  EXPECT_GT(t(Token::Engine1Throttle), 8000.0);  // armed: thrust for 280 kt
  fly(120);
  EXPECT_NEAR(t(Token::IndicatedAirspeed), 280.0, 5.0);
  // Takeoff/go-around thrust: the flag toggles, the levers run to the stop.
  send(Event::TakeoffGoAround);
  EXPECT_EQ(t(Token::AutopilotTakeoffGoAround), 1.0);
  fly(10);
  EXPECT_EQ(t(Token::Engine1Throttle), 16383.0);
  EXPECT_EQ(t(Token::Engine2Throttle), 16383.0);
  send(Event::TakeoffGoAround);
  EXPECT_EQ(t(Token::AutopilotTakeoffGoAround), 0.0);
  send(Event::AutothrottleArmToggle);
  EXPECT_EQ(t(Token::AutothrottleArmed), 0.0);
}

// What the flight guidance and thrust computers read besides the holds:
// VMO, MMO, pressure altitude, and the field figures of the nearest airport.
TEST_F(SimAutopilot, LimitsPressureAltitudeAndFieldFigures) {
  EXPECT_EQ(t(Token::MaxOperatingSpeed), 340.0 * 128.0);
  EXPECT_EQ(t(Token::MaxOperatingMach), 0.84);
  aircraft_place(a, 10.0, -30.2, 90.0, 10000.0, false, 250.0);
  EXPECT_NEAR(t(Token::PressureAltitude) * 3.28084, 10000.0, 0.5);
  aircraft_set_token(a, Token::SeaLevelPressure, 1003.25);  // 10 hPa low: 270 ft higher
  EXPECT_NEAR(t(Token::PressureAltitude) * 3.28084, 10270.0, 0.5);
  aircraft_radios_step(a, world);
  EXPECT_NEAR(t(Token::FieldElevation) * 3.28084, 100.0, 0.01);
  EXPECT_NEAR(t(Token::FieldPressureAltitude), 370.0, 0.5);
  EXPECT_NEAR(t(Token::FieldPressure), 1003.25 * 0.0295299830714, 1e-6);
  aircraft_pin(a, Token::FieldPressure, 29.92);
  aircraft_radios_step(a, world);
  EXPECT_EQ(t(Token::FieldPressure), 29.92);
}

}  // namespace
