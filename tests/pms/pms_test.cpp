// The performance computations: setters and their limits, the speeds, the
// optimum altitude, the initial profile and its predictions with the short-
// trip, zero-speed and fuel-law edges, profile editing, and the coupled
// update (sequencing, BOD, guidance output, messages, distance flown).
#include "pms/pms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/section_io.h"
#include "guidance/dfgs.h"
#include "guidance/thrust_rating.h"
#include "host/ids.h"
#include "platform/profile.h"
#include "support/test_host.h"

namespace {

// A PMS with a weight in thousands of pounds and a trip in NM entered and its profile built; both
// setters must accept their entries.
PmsState planned(double weight, double trip) {
  PmsState s;
  init_pms(s);
  EXPECT_TRUE(set_gross_weight(s, weight, false));
  EXPECT_TRUE(set_trip(s, trip));
  build_profile(s, 0.0);
  return s;
}

// A refused entry leaves the value untouched, which here is zero in a fresh state.
TEST(PmsSetters, LimitsInEitherUnit) {
  struct Case {
    const char* what;
    double entry;
    bool kg;
    bool taken;
    double lb;
  };
  // Entries under 1000 count as thousands of pounds; 119.9 thousand and 180001 lb are refused.
  // Kilogram entries are stored in pounds through KgPerLbFactor; 82 thousand kg (about 180800 lb)
  // and 54 (about 119000 lb) fall outside.
  const Case weights[] = {
      {"thousands", 150, false, true, 150000},
      {"pounds", 150000, false, true, 150000},
      {"below range", 119.9, false, false, 0},
      {"above range", 180001, false, false, 0},
      {"kilograms in thousands", 70, true, true, 70000 * KgPerLbFactor},
      {"kilograms too heavy", 82, true, false, 0},
      {"kilograms too light", 54, true, false, 0},
  };
  for (const Case& c : weights) {
    PmsState s;
    EXPECT_EQ(set_gross_weight(s, c.entry, c.kg), c.taken) << c.what;
    EXPECT_NEAR(s.gross_weight, c.lb, 1e-6) << c.what;
  }
  // Fuel follows the same pattern: 4.9 thousand and 60001 lb are refused, and so is 28 thousand kg
  // (about 61700 lb).
  const Case fuels[] = {
      {"thousands", 20, false, true, 20000},  {"low", 4.9, false, false, 0},
      {"high", 60001, false, false, 0},       {"kilograms", 10, true, true, 10000 * KgPerLbFactor},
      {"kilograms high", 28, true, false, 0},
  };
  for (const Case& c : fuels) {
    PmsState s;
    EXPECT_EQ(set_fuel(s, c.entry, c.kg), c.taken) << c.what;
    EXPECT_NEAR(s.fuel, c.lb, 1e-6) << c.what;
  }
  PmsState s;
  // 99 and 5001 NM are refused for trip, 257 and -1 for cost; a wind of 1000 is refused and -999
  // is taken.
  EXPECT_FALSE(set_trip(s, 99));
  EXPECT_FALSE(set_trip(s, 5001));
  EXPECT_TRUE(set_trip(s, 5000));
  EXPECT_FALSE(set_cost_factor(s, 257));
  EXPECT_FALSE(set_cost_factor(s, -1));
  EXPECT_TRUE(set_cost_factor(s, 256));
  EXPECT_FALSE(set_wind(s, 1000));
  EXPECT_TRUE(set_wind(s, -999));
}

TEST(PmsSetters, CruiseAltitudeRules) {
  const struct {
    double entry, feet;
  } cases[] = {{350, 35000}, {35050, 35000}, {999, 0}, {50000, 50000}, {50100, 0}, {-10, 0}, {0, 0}};
  for (const auto& c : cases) {
    PmsState s;
    set_cruise_altitude(s, 1, c.entry);
    EXPECT_EQ(s.cruise_altitude[1], c.feet) << c.entry;
    // Only the indexed slot changes; slot 0 stays NotEntered.
    EXPECT_EQ(s.cruise_altitude[0], NotEntered);
  }
}

TEST(PmsSetters, TemperatureAndDeviation) {
  PmsState s;
  set_cruise_altitude(s, 0, 350);
  ASSERT_TRUE(set_temperature(s, -50, false));
  // The ISA temperature at 35000 ft is 15 − 35 × 1.98 = −54.3 °C, so −50 °C is a deviation of
  // +4.3.
  EXPECT_NEAR(s.deviation, -50 - (15 - 35 * 1.98), 1e-9);
  ASSERT_TRUE(set_temperature(s, -58, true));  // -50 C in Fahrenheit
  EXPECT_NEAR(s.temperature, -50, 1e-9);
  ASSERT_TRUE(set_deviation(s, 10, false));
  // Entering a deviation sets the temperature to ISA plus that deviation.
  EXPECT_NEAR(s.temperature, 15 - 35 * 1.98 + 10, 1e-9);
  PmsState none;  // no cruise altitude
  ASSERT_TRUE(set_deviation(none, 10, false));
  // Without a cruise altitude the ISA used is −14.7 °C, the value the same 1.98-per-thousand-feet
  // rule gives at 15000 ft.
  EXPECT_NEAR(none.temperature, 10 - 14.7, 1e-9);
}

// cost_factor is read from a [PMS] section: missing gives 50, text gives 0, 300 gives 50, 1000
// gives 100, and 256 is kept.
TEST(PmsSection, CostFactorFromTheFile) {
  const struct {
    const char* file;
    double cost;
  } cases[] = {{"", 50},
               {"cost_factor=120\n", 120},
               {"cost_factor=abc\n", 0},
               {"cost_factor=300\n", 50},
               {"cost_factor=1000\n", 100},
               {"cost_factor=256\n", 256}};
  for (const auto& c : cases) {
    ProfileFile f;
    parse_profile(f, std::string("[PMS]\n") + c.file);
    PmsState s;
    init_pms(s);
    SectionIo in{SectionIo::Mode::Read, &f, "PMS"};
    pms_section(in, s);
    EXPECT_EQ(s.cost_factor, c.cost) << c.file;
    // 77 stands for a typed change, which reset_pms_entries undoes.
    s.cost_factor = 77;
    reset_pms_entries(s);
    EXPECT_EQ(s.cost_factor, c.cost) << "reset goes back to the file's value";
    ProfileFile out;
    SectionIo w{SectionIo::Mode::Write, &out, "PMS"};
    pms_section(w, s);
    std::string_view v;
    // Writing the section leaves cost_factor out.
    EXPECT_FALSE(profile_find(out, "PMS", "cost_factor", v)) << "never written";
  }
}

// Below 28000 ft the economy speed is in knots, stepping up with cost at 36, 110 and 219; from
// 28000 ft it is a Mach number. phase_speed gives 250 kt up to 10000 ft; in the climb it then
// gives 290 kt to 28000 ft and Mach .72 above. No phase gives 250.
TEST(PmsSpeeds, EconomyBandsAndPhases) {
  const struct {
    double cost, altitude, speed;
  } economy[] = {{0, 20000, 290},   {35.9, 20000, 290}, {36, 20000, 295},   {109, 20000, 300},
                 {110, 20000, 305}, {218, 20000, 315},  {219, 20000, 320},  {256, 27999, 320},
                 {50, 28000, 0.77}, {0, 35000, 0.76},   {256, 35000, 0.82}, {181.9, 30000, 0.80}};
  for (const auto& c : economy)
    EXPECT_DOUBLE_EQ(economy_speed(c.cost, c.altitude), c.speed) << c.cost << " " << c.altitude;
  const struct {
    int32_t phase;
    double altitude, speed;
  } phases[] = {{PmsPhase::Climb, 10000, 250},    {PmsPhase::Climb, 10001, 290},  {PmsPhase::Climb, 28000, 290},
                {PmsPhase::Climb, 28001, 0.72},   {PmsPhase::Cruise, 10000, 250}, {PmsPhase::Cruise, 20000, 295},
                {PmsPhase::Cruise, 33000, 0.77},  {PmsPhase::Descent, 9000, 250}, {PmsPhase::Descent, 20000, 280},
                {PmsPhase::Descent, 30000, 0.76}, {PmsPhase::None, 30000, 250}};
  for (const auto& c : phases)
    EXPECT_DOUBLE_EQ(phase_speed(c.phase, 50, c.altitude), c.speed) << c.phase << " " << c.altitude;
}

// With nothing entered the altitude falls with weight (150000 lb gives 33000, 160000 gives 31000),
// and a 105 NM trip brings it to 17000. An entered 29000 is used, while 9000 and 39000 give way to
// the computed 33000.
TEST(PmsAltitudes, OptimumCruiseAltitude) {
  const struct {
    double weight, trip, entered, feet;
  } cases[] = {
      {150000, 1000, NotEntered, 33000}, {160000, 1000, NotEntered, 31000}, {140000, 1000, NotEntered, 35000},
      {120000, 1000, NotEntered, 37000}, {124000, 105, NotEntered, 17000},  {150000, 1000, 29000, 29000},
      {150000, 1000, 9000, 33000},       {150000, 1000, 39000, 33000},
  };
  for (const auto& c : cases) {
    PmsState s;
    s.gross_weight = c.weight;
    s.trip = c.trip;
    s.cruise_altitude[0] = c.entered;
    EXPECT_EQ(optimum_cruise_altitude(s), c.feet) << c.weight << " " << c.trip << " " << c.entered;
  }
  // Just over 155000 lb already gets the 31000 ft ceiling.
  EXPECT_EQ(weight_ceiling(155001), 31000);
  EXPECT_EQ(weight_ceiling(130000), 37000);
}

TEST(PmsProfileBuild, SevenSegmentsWithTheirPredictions) {
  PmsState s = planned(150, 1000);
  const PmsProfile& p = s.profile;
  ASSERT_EQ(p.count, 7);
  EXPECT_EQ(p.current, 1);
  const struct {
    int32_t type;
    double altitude, speed, leg, cumulative, time, fuel;
  } expected[] = {
      {SegmentType::Climb250, 0, 250, 0, 1.0, 0, 0},
      {SegmentType::Climb290, 10000, 290, 37.348, 38.348, 7.727, 1079.71},
      {SegmentType::Toc, 33000, 0.77, 85.902, 124.25, 17.773, 717.23},
      {SegmentType::Tod, 33000, 280, 768.25, 892.5, 102.433, 6402.08},
      {SegmentType::Descent250, 10000, 250, 71.3, 963.8, 21.850, 364.167},
      {SegmentType::Bod, 8000, 250, 6.2, 970.0, 1.900, 31.667},
  };
  for (int i = 0; i < 6; ++i) {
    const PmsSegment& g = p.segment[static_cast<std::size_t>(i)];
    const auto& e = expected[i];
    EXPECT_EQ(g.type, e.type) << i;
    EXPECT_EQ(g.altitude, e.altitude) << i;
    EXPECT_DOUBLE_EQ(g.speed, e.speed) << i;
    EXPECT_NEAR(g.distance, e.leg, 0.01) << i;
    EXPECT_NEAR(g.cumulative_distance, e.cumulative, 0.01) << i;
    EXPECT_NEAR(g.time, e.time, 0.01) << i;
    EXPECT_NEAR(g.fuel, e.fuel, 0.01) << i;
  }
  // The seventh segment is a blank end marker, so only six carry predictions.
  EXPECT_EQ(p.segment[6].type, SegmentType::Blank);
  EXPECT_NEAR(p.segment[5].cumulative_fuel, 8594.85, 0.01);
  EXPECT_NEAR(p.segment[5].cumulative_time, 151.683, 0.01);
  // The BOD weight is the gross weight less the fuel burned up to the BOD.
  EXPECT_NEAR(s.bod_gross_weight, 150000 - 8594.85, 0.01);
  EXPECT_EQ(s.message.shown, 0) << "no fuel entered: no BOD FUEL";
}

// Rebuilding with no trip empties the profile but keeps current at 1 and clears the BOD
// prediction.
TEST(PmsProfileBuild, EmptiedWithoutTripOrWeight) {
  PmsState s = planned(150, 1000);
  s.trip = 0;
  build_profile(s, 0.0);
  EXPECT_EQ(s.profile.count, 0);
  EXPECT_EQ(s.profile.current, 1);
  EXPECT_EQ(s.bod_predicted, 0);
}

// Fuel at BOD is the fuel less the 8594.85 lb burned: 13.6 thousand leaves 5005.15 lb and no
// message, while 13.5 leaves 4905.15 and raises BOD FUEL.
TEST(PmsProfileBuild, BodFuelMessageWhenTheFuelRunsShort) {
  const struct {
    double fuel;
    bool message;
  } cases[] = {{13.6, false}, {13.5, true}, {6, true}};
  for (const auto& c : cases) {
    PmsState s = planned(150, 1000);
    ASSERT_TRUE(set_fuel(s, c.fuel, false));
    build_profile(s, 0.0);
    EXPECT_NEAR(s.bod_fuel, c.fuel * 1000 - 8594.85, 0.01);
    EXPECT_EQ(s.message.shown != 0 && s.message.type == PmsMessageType::BodFuel, c.message) << c.fuel;
    if (c.message) {
      EXPECT_STREQ(s.message.text, "BOD FUEL    ");
    }
  }
}

// At 124000 lb over 105 NM every leg, time and fuel stays non-negative, and the cumulative
// distance never falls.
TEST(PmsProfileBuild, ShortTripHasNoNegativeLeg) {
  PmsState s = planned(124, 105);
  ASSERT_EQ(s.profile.count, 7);
  double previous = 0;
  for (int i = 0; i < 6; ++i) {
    const PmsSegment& g = s.profile.segment[static_cast<std::size_t>(i)];
    EXPECT_GE(g.distance, 0.0) << i;
    EXPECT_GE(g.time, 0.0) << i;
    EXPECT_GE(g.fuel, 0.0) << i;
    EXPECT_GE(g.cumulative_distance, previous) << i;
    previous = g.cumulative_distance;
  }
  EXPECT_EQ(s.profile.segment[3].distance, 0.0) << "the TOD falls before the TOC: no cruise";
}

TEST(PmsPredictions, EdgesStayFinite) {
  // The climb fuel law's divisor would reach zero near -10600 ft at 180000 lb.
  for (double l : {-10609.0, -10600.0, -20000.0, 0.0, 40000.0}) {
    const double f = climb_fuel(0.0, l, 180000.0);
    EXPECT_TRUE(std::isfinite(f)) << l;
    EXPECT_GE(f, 0.0) << l;
  }
  // Cruising to the TOD with no ground speed (on the ground).
  PmsState s = planned(150, 1000);
  // With current on the TOD segment and zero ground speed, the whole 892.5 NM is timed at 250 kt:
  // 214.2 min.
  s.profile.current = 3;
  predict_segments(s, 33000, 0.0);
  const PmsSegment& tod = s.profile.segment[3];
  EXPECT_NEAR(tod.distance, 892.5, 0.01);
  EXPECT_NEAR(tod.time, 892.5 / 250 * 60, 0.01) << "250 kt floor";
  // Climbing from below: the current climb starts at the present altitude.
  s.profile.current = 1;
  // From 9000 ft the current climb has only 1000 ft left to its 10000 ft, so its leg scales with
  // that 1000.
  predict_segments(s, 9000, 300.0);
  EXPECT_NEAR(s.profile.segment[1].distance, 1000.0 * 102000 * 290 * 1.2626262626262627e-10, 1e-9);
  // Above the target: nothing left to climb, no negative figures.
  predict_segments(s, 12000, 300.0);
  EXPECT_EQ(s.profile.segment[1].distance, 0.0);
  EXPECT_EQ(s.profile.segment[1].fuel, 0.0);
}

// Insertion beyond count fails and a full profile refuses more. Removing the last segment while it
// is current moves current back one; indexes outside the profile are ignored.
TEST(PmsProfileEdit, InsertAndRemoveKeepIndicesInside) {
  PmsProfile p;
  PmsSegment seg;
  seg.type = SegmentType::Arm;
  EXPECT_FALSE(insert_segment(p, 1, seg)) << "past the end";
  for (int i = 0; i < PmsMaxSegments; ++i) ASSERT_TRUE(insert_segment(p, 0, seg));
  EXPECT_FALSE(insert_segment(p, 3, seg)) << "full";
  EXPECT_EQ(p.count, PmsMaxSegments);
  p.current = PmsMaxSegments - 1;
  remove_segment(p, PmsMaxSegments - 1);
  EXPECT_EQ(p.current, PmsMaxSegments - 2);
  remove_segment(p, 99);
  remove_segment(p, -1);
  EXPECT_EQ(p.count, PmsMaxSegments - 1);
}

TEST(PmsProfileEdit, ReplanAtThePreselect) {
  // Fields: the current segment, the present altitude, the preselect given to replan_at_preselect,
  // where an ARM* segment should appear, and the cruise altitude expected afterwards.
  struct Case {
    const char* what;
    int current;
    double altitude, preselect;
    int arm_at;  // index of the ARM*, -1 none
    double cruise;
  };
  const Case cases[] = {
      {"preselect under the climb target", 1, 3000, 5000, 1, 33000},
      {"preselect above the cruise altitude", 2, 20000, 37000, -1, 37000},
      {"preselect at the cruise altitude", 2, 20000, 33000, -1, 33000},
      {"preselect under the present altitude", 1, 6000, 5000, -1, 33000},
      {"descending, preselect above the target", 4, 20000, 15000, 4, 33000},
  };
  for (const Case& c : cases) {
    PmsState s = planned(150, 1000);
    s.profile.current = c.current;
    replan_at_preselect(s, c.preselect, c.altitude, 300);
    EXPECT_EQ(next_arm_segment(s.profile), c.arm_at) << c.what;
    // An inserted ARM* makes an eighth segment.
    EXPECT_EQ(s.profile.count, c.arm_at >= 0 ? 8 : 7) << c.what;
    if (c.arm_at >= 0) {
      EXPECT_EQ(s.profile.segment[static_cast<std::size_t>(c.arm_at)].altitude, c.preselect);
    }
    // When ARM* lands at index 2 or earlier, the cruise segment moves from index 2 to 3.
    EXPECT_EQ(s.profile.segment[c.arm_at >= 0 && c.arm_at <= 2 ? 3 : 2].altitude, c.cruise) << c.what;
    // Every re-plan asks for a recompute.
    EXPECT_EQ(s.recompute, 1);
  }
  // A second re-plan replaces the ARM*, never stacks it.
  PmsState s = planned(150, 1000);
  replan_at_preselect(s, 5000, 3000, 300);
  replan_at_preselect(s, 7000, 3000, 300);
  EXPECT_EQ(s.profile.count, 8);
  // The second preselect is found at index 1 with the count still 8.
  EXPECT_EQ(s.profile.segment[1].altitude, 7000);
}

// Only segment 1's type changes, and decide_phase reads it with the altitude and preselect. At
// 9850 ft, 150 ft under a 10000 ft preselect, a climb already counts as cruise; ARM and TOD
// segments count as cruise and a blank one as no phase.
TEST(PmsPhaseDecision, BySegmentAndPreselect) {
  const struct {
    int32_t type;
    double altitude, preselect;
    int32_t phase;
  } cases[] = {
      {SegmentType::Climb290, 5000, 10000, PmsPhase::Climb},
      {SegmentType::Climb290, 9850, 10000, PmsPhase::Cruise},
      {SegmentType::Descent250, 20000, 10000, PmsPhase::Descent},
      {SegmentType::Toc, 33000, 33000, PmsPhase::Cruise},
      {SegmentType::Arm, 5000, 20000, PmsPhase::Cruise},
      {SegmentType::Tod, 33000, 5000, PmsPhase::Cruise},
      {SegmentType::Blank, 5000, 20000, PmsPhase::None},
  };
  for (const auto& c : cases) {
    PmsState s = planned(150, 1000);
    s.profile.segment[1].type = c.type;
    EXPECT_EQ(decide_phase(s, c.altitude, c.preselect), c.phase) << c.type << " " << c.altitude;
  }
}

// ---- The coupled update -----------------------------------------------------------------

class PmsUpdate : public ::testing::Test {
 protected:
  PmsState s;
  DfgsState d;
  ThrustModes t;
  PmsInputs in;
  // Airborne at 5000 ft and 150 m/s, with autothrottle on and a 33000 ft preselect; the entries
  // and profile follow the first update, and the profile is then coupled.
  void SetUp() override {
    install_test_host();
    init_pms(s);
    set_control(d.autothrottle_switch, Code::On);
    in.on_ground = false;
    in.now_ticks = 1000;
    in.ground_speed_mps = 150;
    in.altitude_ft = 5000;
    in.airspeed_kt = 250;
    d.altitude_preselect = 33000;
    update_pms(s, d, t, in);  // powered: the status page
    ASSERT_TRUE(set_gross_weight(s, 150, false));
    ASSERT_TRUE(set_fuel(s, 30, false));
    ASSERT_TRUE(set_trip(s, 1000));
    build_profile(s, 0);
    d.pms_coupled = 1;
  }
  void TearDown() override { uninstall_test_host(); }
  // Each pass moves the clock on by PmsSequenceTicks, so the next pass may sequence.
  void pass() {
    update_pms(s, d, t, in);
    in.now_ticks += PmsSequenceTicks;
  }
};

TEST_F(PmsUpdate, ClimbGuidanceAndArmAltMessage) {
  pass();
  EXPECT_EQ(s.phase, PmsPhase::Climb);
  EXPECT_EQ(s.target_speed, 250.0);
  // 250 kt goes out once as an airspeed reference.
  EXPECT_EQ(count_events(Event::AirspeedRefSet, 250), 1);
  EXPECT_EQ(d.pitch_mode, PitchMode::Ias);
  EXPECT_EQ(d.ias_target, 250.0);
  EXPECT_EQ(s.message.type, PmsMessageType::ArmAlt) << "climbing with no altitude armed";
  d.altitude_arm = AltitudeArm::Armed;
  pass();
  EXPECT_EQ(s.message.shown, 0) << "cleared once an altitude is armed";
  // Past 10000 ft the climb segment is done: 290 kt, then Mach 0.72 above 28000 ft.
  in.altitude_ft = 9900;
  // 9900 ft already ends the 250 kt segment and moves current to 2.
  pass();
  EXPECT_EQ(s.profile.current, 2);
  in.altitude_ft = 15000;
  pass();
  EXPECT_EQ(s.target_speed, 290.0);
  in.altitude_ft = 29000;
  in.mach = 0.7;
  pass();
  // Above 28000 ft the target becomes Mach .72, the speed window switches to Mach and the
  // reference goes out as 72.
  EXPECT_EQ(s.target_speed, 0.72);
  EXPECT_EQ(d.mach_window, 1);
  EXPECT_EQ(d.pitch_mode, PitchMode::Mach);
  EXPECT_GE(count_events(Event::MachRefSet, 72), 1);
}

TEST_F(PmsUpdate, CruiseAutothrottleThenBodDisengages) {
  in.altitude_ft = 33000;
  d.altitude_arm = AltitudeArm::Armed;
  s.profile.current = 3;  // cruising towards the TOD
  in.mach = 0.80;
  in.mach_hold = false;
  pass();
  EXPECT_EQ(s.phase, PmsPhase::Cruise);
  EXPECT_EQ(s.target_speed, 0.77) << "economy at cost 50";
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Mach) << "target under the present speed";
  EXPECT_EQ(count_events(Event::MachHoldOn), 1);
  // Below the target, with EPR above the 2.0 limit, the autothrottle changes to EPR limit.
  in.mach = 0.70;
  in.epr = {2.1, 1.9};
  in.epr_limit = 2.0;
  pass();
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::EprLimit);
  // Down to the BOD: the PMS lets go.
  s.distance_flown = 969.5;
  s.profile.current = 4;
  in.altitude_ft = 8100;
  in.vs_fpm = -1500;
  d.altitude_preselect = 3000;
  // With 0.5 NM left to the 970 NM BOD at 8100 ft, the PMS uncouples, shows PMS DISC and leaves
  // vertical speed and speed modes.
  pass();
  EXPECT_EQ(d.pms_coupled, 0);
  EXPECT_EQ(s.message.type, PmsMessageType::PmsDisc);
  EXPECT_STREQ(s.message.text, "PMS DISC    ");
  EXPECT_EQ(d.pitch_mode, PitchMode::VertSpd);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Speed);
}

TEST_F(PmsUpdate, AddDragWhenTheDescentRunsOutOfTrack) {
  s.profile.current = 4;
  d.altitude_arm = AltitudeArm::Armed;
  d.altitude_preselect = 3000;
  in.altitude_ft = 20000;
  s.distance_flown = 950;  // 20 NM of the 970 NM to the BOD left; 42 NM needed
  pass();
  EXPECT_EQ(s.phase, PmsPhase::Descent);
  EXPECT_EQ(s.message.type, PmsMessageType::AddDrag);
}

TEST_F(PmsUpdate, SequencesOnlyEveryEighteenTicks) {
  pass();
  const int sent = count_events(Event::AirspeedRefSet);
  in.altitude_ft = 9900;
  in.now_ticks -= 1;  // 17 ticks after the last pass
  update_pms(s, d, t, in);
  // One tick short of the interval the update leaves current at 1; one tick later it sequences.
  EXPECT_EQ(s.profile.current, 1);
  in.now_ticks += 1;
  update_pms(s, d, t, in);
  EXPECT_EQ(s.profile.current, 2);
  EXPECT_EQ(count_events(Event::AirspeedRefSet), sent) << "same 250 kt below 10000 ft: nothing resent";
}

// Power loss uncouples, clears entries and profile and turns the page off; power back brings the
// status page.
TEST_F(PmsUpdate, PowerLossReleasesAndResets) {
  pass();
  in.power_state = 0;
  update_pms(s, d, t, in);
  EXPECT_EQ(s.page, PmsPage::Off);
  EXPECT_EQ(d.pms_coupled, 0);
  EXPECT_EQ(s.gross_weight, 0.0);
  EXPECT_EQ(s.profile.count, 0);
  in.power_state = 1;
  update_pms(s, d, t, in);
  EXPECT_EQ(s.page, PmsPage::Status);
}

// Each 1 s pulse adds the ground speed in m/s at 1/1852 NM per metre: 100 m/s adds about 0.054 NM.
TEST(PmsDistanceFlown, AddsGroundSpeedWhenMoving) {
  PmsState s;
  PmsInputs in;
  in.pulse_1s_c = true;
  in.on_ground = false;
  in.ground_speed_mps = 100;
  in.latitude = 1;
  update_distance_flown(s, in);
  EXPECT_NEAR(s.distance_flown, 100 * 0.0005399568034557236, 1e-12);
  update_distance_flown(s, in);  // position unchanged: nothing added
  EXPECT_NEAR(s.distance_flown, 100 * 0.0005399568034557236, 1e-12);
  in.pulse_1s_c = false;
  in.latitude = 2;
  update_distance_flown(s, in);
  EXPECT_NEAR(s.distance_flown, 100 * 0.0005399568034557236, 1e-12) << "only on the pulse";
  in.pulse_1s_c = true;
  in.on_ground = true;
  update_distance_flown(s, in);
  // On the ground the distance flown goes back to zero.
  EXPECT_EQ(s.distance_flown, 0.0);
}

}  // namespace
