// The flight instruments' state and values, each as a table of cases.
#include "instruments/instruments.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/section_io.h"
#include "host/ids.h"
#include "platform/profile.h"
#include "sound/sound_inputs.h"
#include "support/test_host.h"

namespace {

TEST(InstrumentKnobs, BugStepsFastWithinThreeTicksAndClamps) {
  struct Case {
    double start;
    double first_tick, second_tick;
    int direction;
    double expected;
  } cases[] = {
      {100, 10, 13, +1, 106},  // 1 then 5 (3 ticks apart)
      {100, 10, 14, +1, 102},  // 1 then 1 (4 ticks apart)
      {447, 10, 12, +1, 450},  // 448 then fast: 450, not 453
      {3, 10, 11, -1, 0},      // 2 then fast: 0
  };
  // Each case takes two steps on a fresh Instruments. A second step no more than three ticks after
  // the first moves 5 instead of 1: 100 → 101 → 106, while steps four ticks apart give 102. The
  // fast step stops at the limits instead of overshooting: 448 + 5 stops at 450, and 2 − 5 stops
  // at 0.
  for (const Case& c : cases) {
    Instruments in;
    in.bug[0] = c.start;
    step_bug(in, 0, c.direction, c.first_tick);
    step_bug(in, 0, c.direction, c.second_tick);
    EXPECT_EQ(in.bug[0], c.expected) << "start " << c.start;
  }
}

TEST(InstrumentKnobs, DecisionHeightStopsAtNotSetAndAtNineHundredNinetyNine) {
  Instruments in;
  in.decision_height = 5;
  step_decision_height(in, -1, 0);
  // 5 − 1 = 4, then the fast 10-ft step would give −6. It stops at −1, the not-set value.
  step_decision_height(in, -1, 1);  // fast: 10 ft
  EXPECT_EQ(in.decision_height, -1);
  // dh_digit returns 10 for a blank window.
  EXPECT_EQ(dh_digit(in.decision_height, 0, true), 10);  // window blank
  in.decision_height = 995;
  step_decision_height(in, +1, 100);
  // 995 → 996, then a fast step two ticks later would reach 1006 but stops at 999.
  step_decision_height(in, +1, 102);
  EXPECT_EQ(in.decision_height, 999);
  // The bug and DH knobs share the fast-step memory.
  in.bug[1] = 100;
  // The last DH step was at tick 102, so a bug step at 104 counts as fast: 100 + 5.
  step_bug(in, 1, +1, 104);
  EXPECT_EQ(in.bug[1], 105);
}

TEST(InstrumentKnobs, ReferenceIndexWraps) {
  struct Case {
    double start;
    int direction;
    double expected;
  } cases[] = {{0, -1, 49}, {50, +1, 1}, {10, +1, 11}, {10, -1, 9}, {49, +1, 50}};
  for (const Case& c : cases) {
    Instruments in;
    in.ref_index = c.start;
    // The index runs from 0 to 50 with two wrap points. Down from 0 gives 49, up from 50 gives 1,
    // and 49 → 50 is an ordinary step.
    step_reference_index(in, c.direction);
    EXPECT_EQ(in.ref_index, c.expected) << c.start << " " << c.direction;
  }
}

TEST(SpeedCards, ButtonsSetBugsOneToFourAndKeepEachTypesIndex) {
  Instruments in;
  in.bug[4] = 250;
  in.card_type = 1;
  in.land_weight = 10;
  // Fills bugs 0–3 from the current card; the argument selects which set of speeds. bug[4] is not
  // touched by a card.
  set_bugs_from_card(in, 1);
  EXPECT_EQ(in.bug[0], 230);
  EXPECT_EQ(in.bug[1], 180);
  EXPECT_EQ(in.bug[2], 154);
  EXPECT_EQ(in.bug[3], 130);
  EXPECT_EQ(in.bug[4], 250);
  set_bugs_from_card(in, 0);
  EXPECT_EQ(in.bug[3], 134);
  // Takeoff card 0, flaps 15.
  in.card_type = 0;
  in.to_weight = 0;
  set_bugs_from_card(in, 1);
  EXPECT_EQ(in.bug[0], 99);
  EXPECT_EQ(in.bug[3], 157);
  // "+" at the last card does nothing; toggling keeps each index.
  in.to_weight = 7;
  step_card(in, +1);
  EXPECT_EQ(in.to_weight, 7);
  toggle_card_type(in);
  in.land_weight = 19;
  step_card(in, +1);
  EXPECT_EQ(in.land_weight, 19);
  // A landing card's frame is land_weight + 8 (19 → 27), and a takeoff card's frame is to_weight
  // (7). Toggling the type keeps each type's own index.
  EXPECT_EQ(speed_card_frame(in), 27);
  toggle_card_type(in);
  EXPECT_EQ(speed_card_frame(in), 7);
  step_card(in, -1);
  EXPECT_EQ(in.to_weight, 6);
  in.to_weight = 0;
  step_card(in, -1);
  EXPECT_EQ(in.to_weight, 0);
}

TEST(InstrumentValues, AltimeterDrums) {
  struct Case {
    double altitude;
    int drum;
    double expected;
  } cases[] = {
      {12995, 0, 4},
      {12995, 1, 999 - 950},    // hundreds drum rolls (c = 95)
      {12995, 2, 9999 - 2500},  // thousands rolls by 5 x 100 (c = 995)
      {12995, 3, 99999 - 10000},
      {12345, 1, 999 - 300},
      {12345, 2, 9999 - 2000},
      {-50, 0, 50},
      {-50, 2, 9999},
      {-50, 3, 99999},
      {0, 1, 999},
  };
  for (const Case& c : cases) {
    // Higher drums read full scale minus the place value. For example, 12345 on drum 1 gives 999 −
    // 3 × 100. At −50, drum 0 shows 50 and the higher drums sit at full scale.
    EXPECT_NEAR(altimeter_drum(c.altitude, c.drum), c.expected, 1e-9) << c.altitude << " drum " << c.drum;
  }
  EXPECT_NEAR(standby_altimeter_drum(12950, 2), 9999 - (2000 + 500), 1e-9);  // c = 950 > 900 rolls by 5
  EXPECT_NEAR(standby_altimeter_drum(-120, 1), 120, 1e-9);
}

TEST(InstrumentValues, MachDrumsBlankBelowPointOneFiveAndShowDigitsAbove) {
  struct Case {
    double mach;
    double thousandths, hundredths, tenths;
  } cases[] = {
      {0.149, 99, 49, 89},
      {0.780, 99, 99 - 80, 99 - 70},
      {0.456, 99 - 60, 99 - 50, 99 - 40},
      {0.795, 99 - 50, 99 - 90, 99 - 75},  // the tenths drum rolls: 79.5 of the hundredths
  };
  for (const Case& c : cases) {
    // Each drum reads 99 minus ten per digit, e.g. 0.456 → 99 − 60, 99 − 50, 99 − 40. Below 0.15
    // the values fall outside that pattern, which is the blank drum.
    const double raw = c.mach * 20480.0;
    EXPECT_NEAR(mach_drum(raw, 0), c.thousandths, 0.01) << c.mach;
    EXPECT_NEAR(mach_drum(raw, 1), c.hundredths, 0.01) << c.mach;
    EXPECT_NEAR(mach_drum(raw, 2), c.tenths, 0.01) << c.mach;
  }
}

TEST(InstrumentValues, CommandSpeedSourcesAndGuards) {
  SpeedSources base;
  base.vmo_raw = 340 * 128.0;
  base.mmo = 0.84;
  base.sim_airspeed_ref = 250;
  struct Case {
    const char* what;
    SpeedSources s;
    double expected;
  };
  SpeedSources mach_hold = base;
  mach_hold.sim_mach_hold = true;
  mach_hold.sim_mach_ref = 0.42;
  SpeedSources ias_mode = base;
  ias_mode.pitch_mode = 2;
  ias_mode.ias_target = 180;
  SpeedSources mach_mode = base;
  mach_mode.pitch_mode = 3;
  mach_mode.mach_target = 0.84;
  SpeedSources pms_mach = base;
  pms_mach.pms_speed = true;
  pms_mach.pms_target = 0.42;
  SpeedSources no_mmo = mach_hold;
  no_mmo.mmo = 0;
  SpeedSources low = base;
  low.sim_airspeed_ref = 10;
  // A Mach target becomes knots through VMO/MMO: 0.42 / 0.84 × 340 = 170, and 0.84 → 340. An MMO
  // of 0 gives the 40-kt floor, still finite. The same floor lifts a reference of 10 to 40.
  const Case cases[] = {
      {"sim Mach hold", mach_hold, 170},
      {"DFGS IAS", ias_mode, 180},
      {"DFGS MACH", mach_mode, 340},
      {"PMS Mach", pms_mach, 170},
      {"MMO 0", no_mmo, 40},
      {"sim reference", base, 250},
      {"below 40", low, 40},
  };
  for (const Case& c : cases) {
    const double v = command_speed(c.s);
    EXPECT_TRUE(std::isfinite(v)) << c.what;
    EXPECT_NEAR(v, c.expected, 1e-9) << c.what;
  }
  SpeedSources slow = ias_mode;
  slow.airspeed = 160;
  // Target minus airspeed, limited to 10 in IAS mode: 180 − 160 = 20 clamps to 10, and 180 − 176 =
  // 4. Pitch mode 4 gives 0.
  EXPECT_EQ(fast_slow(slow), 10);  // clamped
  slow.airspeed = 176;
  EXPECT_EQ(fast_slow(slow), 4);
  SpeedSources other = base;
  other.pitch_mode = 4;
  EXPECT_EQ(fast_slow(other), 0);
}

TEST(InstrumentValues, RmiPointerWrapsIntoACircleForEveryInput) {
  struct Case {
    int32_t source;
    double vor_deg, heading, adf;
    bool valid, powered;
    double expected;
  } cases[] = {
      {RmiSource::Vor, 90, 0, 0, true, true, 180},  // 90 - 270 = -180 -> 180
      {RmiSource::Vor, 0, 359, 0, true, true, 91},  // -629 wraps twice
      {RmiSource::Vor, 90, 0, 0, false, true, 0},   // no signal
      {RmiSource::Vor, 90, 0, 0, true, false, 0},   // no power
      {RmiSource::Adf, 0, 0, 45, true, true, 315},  // ADF + 270
      {7, 90, 0, 45, true, true, 0},                // no position
  };
  for (const Case& c : cases) {
    // The VOR bearing is passed in 65536 units per circle, so 90° becomes 16384. Results land in
    // [0, 360), as wrap360 does for −720 → 0 and 720.5 → 0.5.
    const double v = rmi_pointer(c.source, c.vor_deg * 65536.0 / 360.0, c.valid, c.powered, c.adf, c.heading);
    EXPECT_NEAR(v, c.expected, 1e-6) << c.source << " " << c.vor_deg << " " << c.heading;
  }
  EXPECT_EQ(wrap360(-720), 0);
  EXPECT_EQ(wrap360(720.5), 0.5);
}

TEST(InstrumentValues, OnsLegCourseStaysFiniteOnBadPlans) {
  const LegPoint pts[2] = {{0, 0}, {0, -1}};  // a point due east (longitudes west positive)
  HsiPlan p;
  p.points = pts;
  p.count = 2;
  p.from = 0;
  p.to = 1;
  EXPECT_NEAR(active_leg_course(p), 90, 1e-6);
  p.from = -1;
  p.direct_to = {1, -1};  // north of the waypoint: due south
  EXPECT_NEAR(active_leg_course(p), 180, 1e-6);
  HsiPlan empty;
  EXPECT_EQ(active_leg_course(empty), 0);
  p.from = 5;  // past the plan
  EXPECT_EQ(active_leg_course(p), 0);
  p.from = 1;  // a point to itself
  EXPECT_EQ(active_leg_course(p), 0);
  // The bar is linear with 3 → 64, reaches ±128 at 6, and is clamped beyond that.
  EXPECT_EQ(ons_deviation_bar(6), 128);
  EXPECT_EQ(ons_deviation_bar(-7), -128);
  EXPECT_NEAR(ons_deviation_bar(3), 64, 1e-4);
}

TEST(InstrumentValues, RadioAltimeterTapePointerAndDigits) {
  // The tape reads 2700 − RA: 500 gives 2200, values above 2700 stop at 0, and an unpowered tape
  // rests at 2700.
  EXPECT_EQ(radio_altitude_tape(500, true), 2200);
  EXPECT_EQ(radio_altitude_tape(3000, true), 0);
  EXPECT_EQ(radio_altitude_tape(500, false), 2700);
  // The powered pointer reads RA − DH + 82 = 300 − 200 + 82 = 182. The unpowered pointer rests at
  // 57.
  EXPECT_EQ(dh_pointer(300, 200, true), 182);
  EXPECT_EQ(dh_pointer(300, -1, true), 407);
  EXPECT_EQ(dh_pointer(300, 200, false), 57);
  EXPECT_EQ(dh_digit(235, 0, true), 2);
  EXPECT_EQ(dh_digit(235, 1, true), 3);
  EXPECT_EQ(dh_digit(235, 2, true), 5);
  EXPECT_EQ(dh_digit(235, 2, false), 10);
}

TEST(InstrumentValues, FdcSwitchesStepOneWayAndComeBackFromAnyCode) {
  struct Case {
    int32_t start;
    int direction;
    bool gyro;
    int32_t expected;
  } cases[] = {
      {43, -1, false, 53},  {54, -1, false, 43}, {53, -1, false, 53}, {43, +1, false, 54},
      {53, +1, false, 43},  {54, +1, false, 54}, {43, -1, true, 55},  {56, -1, true, 43},
      {109, -1, false, 43}, {109, +1, true, 43},  // a code of no position does not stick
  };
  // Without gyro, steps run in the order 53, 43, 54 and stop at either end: 43 goes to 53 down and
  // 54 up. With gyro, 43 down goes to 55, and 56 down returns to 43. Code 109 goes to 43 in either
  // direction.
  for (const Case& c : cases) {
    Control sw;
    set_control(sw, c.start);
    step_fdc_switch(sw, c.direction, c.gyro);
    EXPECT_EQ(sw.code, c.expected) << c.start << " " << c.direction;
  }
}

TEST(InstrumentValues, ClockSecondHandRestartsWhenTheCounterGoesBack) {
  ClockTracker t;
  // The first reading for seconds value 10 is (10 − 1) × 6 + 270. Each later counter count adds
  // 0.3333°: 9 counts add 3.
  EXPECT_NEAR(clock_second_hand(t, 10, 100, 1000), 9 * 6 + 270, 1e-9);
  EXPECT_NEAR(clock_second_hand(t, 10, 100, 1009), 9 * 6 + 0.3333 * 9 + 270, 1e-9);
  // A reload sets the counter back: the interpolation starts again at 0.
  EXPECT_NEAR(clock_second_hand(t, 20, 3, 40), 19 * 6 + 270, 1e-9);
  // A counter that stops (paused) never runs the hand past one second.
  EXPECT_LE(clock_second_hand(t, 20, 3, 4000), 19 * 6 + 0.3333 * 18 + 270 + 1e-9);
  // 14:30 gives 30 × 0.5 + 14 × 30 + 270 = 705, left unwrapped.
  EXPECT_EQ(clock_hour_hand(14, 30), 30 * 0.5 + 14 * 30 + 270);
}

// ---- The update: the DH light, the HSI mode, the gyro ------------------------------------

class InstrumentUnit : public ::testing::Test {
 protected:
  Instruments in;
  InstrumentInputs inputs;
  void SetUp() override {
    install_test_host();
    init_instruments(in);
    // Alerts are checked only on the 333-ms pulse (see the no-pulse case below), so the fixture
    // keeps it set.
    inputs.pulse_333ms = true;
  }
  void TearDown() override { uninstall_test_host(); }
  // Sets the radio altitude and runs one update, so each call is one sample as the aircraft
  // descends.
  void at(double ra) {
    inputs.radio_altitude_ft = ra;
    update_instruments(in, inputs);
  }
};

TEST_F(InstrumentUnit, DhLightsOnceThroughTheDecisionHeightAndLandingResetsIt) {
  in.decision_height = 200;
  // The DH light fires once per arming. Passing 190 lights it and clears dh_alert_armed, so 150
  // after a reset stays dark. Touchdown turns a lit light off.
  at(1200);  // arms both alerts
  at(900);   // through 1000 ft: the 1000-ft alert lights the light
  EXPECT_EQ(in.dh_light.code, Code::On);
  set_control(in.dh_light, Code::Off);  // reset area
  at(250);
  EXPECT_EQ(in.dh_light.code, Code::Off);
  at(190);
  EXPECT_EQ(in.dh_light.code, Code::On);
  EXPECT_EQ(in.dh_alert_armed, 0);
  set_control(in.dh_light, Code::Off);
  at(150);
  EXPECT_EQ(in.dh_light.code, Code::Off);  // once only
  set_control(in.dh_light, Code::On);
  inputs.on_ground = true;
  at(0);
  EXPECT_EQ(in.dh_light.code, Code::Off);
}

TEST_F(InstrumentUnit, NoDecisionHeightNeverTriggersAndNoPulseChangesNothing) {
  at(1200);
  at(1100);
  // The 1000-ft alert is disarmed so that the descent to 50 tests only the decision-height check,
  // with DH as init_instruments leaves it.
  in.thousand_alert_armed = 0;
  at(50);
  EXPECT_EQ(in.dh_light.code, Code::Off);
  in.decision_height = 200;
  at(400);
  // The drop from 400 through 200 happens without the pulse, so the light stays off.
  inputs.pulse_333ms = false;
  at(100);
  EXPECT_EQ(in.dh_light.code, Code::Off);
}

TEST_F(InstrumentUnit, HsiModeAndGyroAlignment) {
  struct Case {
    int32_t roll;
    int32_t mode;
  } cases[] = {{3, HsiMode::Ons}, {4, HsiMode::Ons}, {2, HsiMode::Nav}, {0, HsiMode::Nav}};
  for (const Case& c : cases) {
    inputs.dfgs_roll_mode = c.roll;
    update_instruments(in, inputs);
    EXPECT_EQ(in.hsi_mode, c.mode) << c.roll;
  }
  inputs.pulse_60s = true;
  update_instruments(in, inputs);
  inputs.sim_frozen = true;
  update_instruments(in, inputs);
  // pulse_60s is still set on the frozen update, yet there is one align event: the freeze
  // suppresses the second.
  EXPECT_EQ(count_events(Event::HeadingGyroAlign), 1);
  SoundInputs s;
  in.decision_height = 150;
  in.bug[0] = 130;
  in.bug[1] = 135;
  publish_sound_inputs(in, s);
  EXPECT_EQ(s.decision_height, 150);
  EXPECT_EQ(s.airspeed_bug[1], 135);
}

// ---- The panel-state sections: bad files give in-range state ---------------------------

TEST(InstrumentSections, BadValuesComeBackInRange) {
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  } cases[] = {
      {"SPEED CARDS", "to_weight", "99"}, {"SPEED CARDS", "land_weight", "-3"}, {"SPEED CARDS", "type", "7"},
      {"ALTIMETER", "ref_index", "51"},   {"ALTIMETER", "ref_index", "-1"},     {"AIRSPEED", "bug1", "0"},
      {"AIRSPEED", "bug2", "450"},        {"AIRSPEED", "bug3", "abc"},          {"FDC", "cadc", "109"},
      {"FDC", "vert_gyro", "53"},         {"RMI", "switch_left", "7"},
  };
  // Each case writes one bad key into a fresh file, then runs all five section readers. io.section
  // is changed before each reader so that it reads its own section.
  for (const Case& c : cases) {
    ProfileFile file;
    profile_set(file, c.section, c.key, c.value);
    Instruments in;
    SectionIo io{SectionIo::Mode::Read, &file, nullptr};
    io.section = "AIRSPEED";
    airspeed_section(io, in);
    io.section = "SPEED CARDS";
    speed_cards_section(io, in);
    io.section = "ALTIMETER";
    altimeter_section(io, in);
    io.section = "RMI";
    rmi_section(io, in);
    io.section = "FDC";
    fdc_section(io, in);
    EXPECT_TRUE(in.to_weight >= 0 && in.to_weight < TakeoffCards) << c.key << "=" << c.value;
    EXPECT_TRUE(in.land_weight >= 0 && in.land_weight < LandingCards) << c.key << "=" << c.value;
    EXPECT_TRUE(in.card_type == 0 || in.card_type == 1) << c.key << "=" << c.value;
    EXPECT_TRUE(in.ref_index >= 0 && in.ref_index <= 50) << c.key << "=" << c.value;
    // A bad bug is not taken: it keeps its value, 0 at first load.
    const double defaults[3] = {96, 184, 212};
    for (int b = 0; b < 3; ++b) {
      const bool bad = std::string(c.key) == std::string("bug") + char('1' + b);
      EXPECT_EQ(in.bug[b], bad ? 0.0 : defaults[b]) << c.key << "=" << c.value;
    }
    EXPECT_EQ(in.cadc.code, FdcCode::Normal) << c.key << "=" << c.value;
    EXPECT_EQ(in.vert_gyro.code, FdcCode::Normal) << c.key << "=" << c.value;
    EXPECT_EQ(in.rmi_left.code, RmiSource::Vor) << c.key << "=" << c.value;
    // The frame formula matches speed_card_frame: to_weight for type 0, land_weight + 8 otherwise.
    EXPECT_EQ(speed_card_frame(in), in.card_type == 0 ? in.to_weight : in.land_weight + 8);
  }
}

TEST(InstrumentSections, WrittenStateReadsBackTheSame) {
  Instruments out;
  out.bug[0] = 133;
  out.bug[4] = 250;
  out.card_type = 1;
  out.land_weight = 12;
  out.to_weight = 2;
  out.ref_index = 17;
  set_control(out.rmi_left, RmiSource::Adf);
  set_control(out.fd_cmd, FdcCode::Alternate1);
  ProfileFile file;
  // Runs the five section functions in one mode against one shared file, so the write pass and the
  // read pass visit the same sections and keys.
  auto all = [&](SectionIo::Mode mode, Instruments& in) {
    const struct {
      const char* name;
      void (*fn)(SectionIo&, Instruments&);
    } sections[] = {{"AIRSPEED", airspeed_section},
                    {"SPEED CARDS", speed_cards_section},
                    {"ALTIMETER", altimeter_section},
                    {"RMI", rmi_section},
                    {"FDC", fdc_section}};
    for (const auto& s : sections) {
      SectionIo io{mode, &file, s.name};
      s.fn(io, in);
    }
  };
  all(SectionIo::Mode::Write, out);
  Instruments back;
  all(SectionIo::Mode::Read, back);
  EXPECT_EQ(back.bug[0], 133);
  EXPECT_EQ(back.bug[4], 250);
  EXPECT_EQ(back.card_type, 1);
  EXPECT_EQ(back.land_weight, 12);
  EXPECT_EQ(back.to_weight, 2);
  EXPECT_EQ(back.ref_index, 17);
  EXPECT_EQ(back.rmi_left.code, RmiSource::Adf);
  EXPECT_EQ(back.fd_cmd.code, FdcCode::Alternate1);
}

}  // namespace
