// The weather radar: knob ends, the layer and offsets per range, stored
// positions made sane, and the cell turning and drifting.
#include "nav/radar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "frame/random.h"
#include "frame/section_io.h"
#include "platform/profile.h"

namespace {

// Each test starts from a freshly initialised radar with the one-second pulse set, so update_radar
// steps unless a test clears the pulse or freezes the simulation.
class RadarUnit : public ::testing::Test {
 protected:
  Radar r;
  RadarInputs in;
  void SetUp() override {
    init_radar(r);
    in.pulse_1s_c = true;
  }
};

TEST_F(RadarUnit, ModeKnobStopsAtItsEnds) {
  // From the initial position clockwise visits 64, 107 and 108 and then holds at 108;
  // counter-clockwise goes back through 107 and 64 to 109 and holds there, so the knob order is
  // 109, 64, 107, 108.
  const int32_t clockwise[] = {64, 107, 108, 108};
  for (int32_t expected : clockwise) {
    radar_mode(r, +1);
    EXPECT_EQ(r.mode_switch.code, expected);
  }
  const int32_t counter[] = {107, 64, 109, 109};
  for (int32_t expected : counter) {
    radar_mode(r, -1);
    EXPECT_EQ(r.mode_switch.code, expected);
  }
}

TEST_F(RadarUnit, RangeAndTiltKnobsStopAtTheirEnds) {
  // One step down from the initial range already reads 101, the lowest position, and eight steps
  // up hold at 106.
  radar_range(r, -1);
  EXPECT_EQ(r.range_switch.code, 101);
  for (int i = 0; i < 8; ++i) radar_range(r, +1);
  EXPECT_EQ(r.range_switch.code, 106);
  // Tilt runs from 1 to 7 and holds at either end; each radar_stab call flips the stabilizer
  // between 41 and 109.
  for (int i = 0; i < 8; ++i) radar_tilt(r, +1);
  EXPECT_EQ(r.tilt_switch.code, 7);
  for (int i = 0; i < 8; ++i) radar_tilt(r, -1);
  EXPECT_EQ(r.tilt_switch.code, 1);
  radar_stab(r);
  EXPECT_EQ(r.stabilizer_switch.code, 41);
  radar_stab(r);
  EXPECT_EQ(r.stabilizer_switch.code, 109);
}

TEST_F(RadarUnit, OneLayerPerRangeAtWxOrMapAndOffsetsScaled) {
  // These values make the scale visible: the x offset is cell_x times 32 at range 101 and halves
  // with each range step, so range 103 gives 10 x 8 = 80 and a y offset of -3 x 8 = -24.
  r.cell_x = 10.0;
  r.cell_y = -3.0;
  struct Case {
    int32_t range, mode;
    bool powered;
    int32_t layer;
    bool test_pattern;
    double x_offset;
  };
  // Ranges 101 to 106 give layers 0 to 5 when powered in mode 107 or 108; unpowered or in mode 109
  // there is no layer (-1), and mode 64 while powered gives the test pattern instead. The offsets
  // depend on the range alone, not on power or mode.
  const Case cases[] = {
      {101, 107, true, 0, false, 320.0},  {102, 108, true, 1, false, 160.0}, {103, 107, true, 2, false, 80.0},
      {104, 107, true, 3, false, 40.0},   {105, 107, true, 4, false, 20.0},  {106, 108, true, 5, false, 10.0},
      {106, 107, false, -1, false, 10.0}, {101, 64, true, -1, true, 320.0},  {101, 64, false, -1, false, 320.0},
      {101, 109, true, -1, false, 320.0}, {3, 107, true, 0, false, 320.0},  // a code the knob does not have reads as 10
                                                                            // NM, never past the table
      {126, 107, true, 0, false, 320.0},
  };
  for (const Case& c : cases) {
    r.range_switch.code = c.range;
    r.mode_switch.code = c.mode;
    EXPECT_EQ(radar_cell_layer(r, c.powered), c.layer) << c.range << " " << c.mode;
    EXPECT_EQ(radar_test_pattern(r, c.powered), c.test_pattern);
    EXPECT_DOUBLE_EQ(radar_cell_x_offset(r), c.x_offset);
    EXPECT_DOUBLE_EQ(radar_cell_y_offset(r), -3.0 * c.x_offset / 10.0);
  }
}

TEST_F(RadarUnit, StoredPositionsAreTakenToKnobPositions) {
  struct Case {
    const char* text;
    int32_t range, mode, tilt, stab;
  };
  // The second and third texts hold values no knob has and a non-number; each comes back as a knob
  // position: range 101, mode 109, tilt 4 and stabilizer 109. The radar is not reinitialised
  // between cases.
  const Case cases[] = {
      {"range_switch=104\nmode_switch=108\ntilt_switch=2\nstabilizer_switch=41\n", 104, 108, 2, 41},
      {"range_switch=3\nmode_switch=41\ntilt_switch=0\nstabilizer_switch=7\n", 101, 109, 4, 109},
      {"range_switch=x\nmode_switch=107\ntilt_switch=50\n", 101, 107, 4, 109},
  };
  for (const Case& c : cases) {
    ProfileFile f;
    parse_profile(f, std::string("[RADAR]\n") + c.text);
    // Read mode takes the knob codes from the RADAR section of the parsed profile into r.
    SectionIo io{SectionIo::Mode::Read, &f, "RADAR"};
    radar_section(io, r);
    EXPECT_EQ(r.range_switch.code, c.range) << c.text;
    EXPECT_EQ(r.mode_switch.code, c.mode) << c.text;
    EXPECT_EQ(r.tilt_switch.code, c.tilt) << c.text;
    EXPECT_EQ(r.stabilizer_switch.code, c.stab) << c.text;
  }
}

TEST_F(RadarUnit, CellPlacedWithinItsRanges) {
  Random random;
  // A fixed seed makes the 50 placements repeatable; each must put the cell within 0 to 200 on
  // both axes with a base bearing in [0, 360).
  seed_random(random, 12345);
  for (int i = 0; i < 50; ++i) {
    place_radar_cell(r, random);
    EXPECT_GE(r.cell_x, 0.0);
    EXPECT_LT(r.cell_x, 200.0);
    EXPECT_GE(r.cell_y, 0.0);
    EXPECT_LT(r.cell_y, 200.0);
    EXPECT_GE(r.cell_base_bearing, 0.0);
    EXPECT_LT(r.cell_base_bearing, 360.0);
  }
}

TEST_F(RadarUnit, CellTurnsWithTheHeadingAndDriftsOnlyInFlight) {
  r.cell_x = 100.0;
  r.cell_y = 100.0;
  // The bearing shown is the base bearing plus the true heading: 30 + 60 = 90.
  r.cell_base_bearing = 30.0;
  in.true_heading = 60.0;          // bearing 90: the cell drifts along x
  in.ground_speed = 1852.0 / 3.6;  // 1852 km/h: 1000 knots, 1000/3600 NM a second
  in.latitude = 1.0;

  // On the ground it turns but stays.
  in.on_ground = true;
  update_radar(r, in);
  EXPECT_DOUBLE_EQ(r.cell_bearing, 90.0);
  EXPECT_DOUBLE_EQ(r.cell_x, 100.0);

  // Airborne and moving.
  in.on_ground = false;
  // Latitude changes from 1 to 2, so this step counts as movement; over one one-second pulse at
  // bearing 90 the cell moves 1000/3600 NM along x and none along y.
  in.latitude = 2.0;
  update_radar(r, in);
  EXPECT_NEAR(r.cell_x, 100.0 + 1000.0 / 3600.0, 1e-9);
  EXPECT_NEAR(r.cell_y, 100.0, 1e-9);

  // The same position again (paused flight): no drift.
  update_radar(r, in);
  EXPECT_NEAR(r.cell_x, 100.0 + 1000.0 / 3600.0, 1e-9);

  // No pulse or frozen: nothing at all.
  in.latitude = 3.0;
  in.true_heading = 0.0;
  // Without the pulse the step does nothing, and with the pulse back but the simulation frozen it
  // still does nothing, so the bearing stays 90 although the heading is now 0.
  in.pulse_1s_c = false;
  update_radar(r, in);
  in.pulse_1s_c = true;
  in.sim_frozen = true;
  update_radar(r, in);
  EXPECT_DOUBLE_EQ(r.cell_bearing, 90.0);
}

}  // namespace
