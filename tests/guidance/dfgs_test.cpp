// The flight guidance logic alone: its record, the thrust modes and the
// inputs record; the test host only takes the key events and counts ticks.
#include "guidance/dfgs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "frame/section_io.h"
#include "guidance/dfgs_commands.h"
#include "host/ids.h"
#include "platform/profile.h"
#include "sound/warning_queue.h"
#include "support/test_host.h"

namespace {

class DfgsUnit : public ::testing::Test {
 protected:
  // The record, thrust modes and inputs are passed straight to the functions under test. The
  // warning queue is used only by the warning and altitude-alert updates.
  DfgsState d;
  ThrustModes t;
  DfgsInputs in;
  WarningQueue q;
  void SetUp() override {
    // The host is installed before anything touches test_host(), and TearDown removes it, so each
    // test starts from a fresh host.
    install_test_host();
    // The host tick token and in.now_ticks both start at 1000. tick() moves them by the same
    // amount, so they stay equal for the whole test.
    test_host().tokens[Token::TickCount] = 1000;
    in.now_ticks = 1000;
    in.clock_seconds = 100;
    // A nonzero maximum operating Mach is needed here.
    // MachOnPitchWithoutAMaximumOperatingMachCommandsNothingRatherThanNaN shows that with mmo at
    // zero the Mach law commands nothing.
    in.mmo = 0.84;
    in.vmo_kt = 340;
    in.nav1_status = 0x08;
    // The FGCP digital control is switched on only after initialisation. WindowsBlankTestAndDigits
    // shows that with it off the heading window draws blanks.
    init_dfgs(d, t, in);
    set_control(d.fgcp_digital, Code::On);
    // The queue and the recorded events are emptied last, so count_events and last_value see only
    // what the test itself causes.
    clear_warning_queue(q);
    host_events_clear();
  }
  void TearDown() override { uninstall_test_host(); }
  static void host_events_clear() { test_host().events.clear(); }
  // n may be negative. PostLandingSelfTestOnceAfter120TicksAndRestampedAfterAReload uses
  // tick(-900) to move the clock back as a reload would.
  void tick(double n = 1) {
    test_host().tokens[Token::TickCount] += n;
    in.now_ticks += n;
  }
  // This advances one tick and runs an update with both pulses low, so the paced logic that the
  // tests reach through pass18 and pass6 is not triggered.
  void frame() {
    tick();
    update_dfgs(d, t, in);
  }
  // pulse_18 is high for exactly this one update and lowered afterwards, so a later frame() or
  // pass6() does not see it.
  void pass18() {
    tick();
    in.pulse_18 = true;
    update_dfgs(d, t, in);
    in.pulse_18 = false;
  }
  // Same as pass18 but for pulse_6. The approach, monitoring and rollout tests step the logic with
  // this pass.
  void pass6() {
    tick();
    in.pulse_6 = true;
    update_dfgs(d, t, in);
    in.pulse_6 = false;
  }
  // Airborne with the flight director on.
  void fly(double altitude, double vs) {
    // fly() sets only the inputs it lists. Fields of the record d are untouched, so each test sets
    // its own modes after calling it.
    in.on_ground = false;
    in.flight_director = true;
    in.altitude_ft = altitude;
    in.vs_fpm = vs;
    // The vertical speed reference is set equal to the current rate. The pitch-wheel test at
    // AltHold then starts from a matching reference.
    in.vs_ref = vs;
    // 3000 m of radio altitude is above every height used in the approach cases, which go no
    // higher than 1000 m.
    in.radio_altitude_m = 3000;
    in.engine_running = {true, true};
    in.airspeed_kt = 250;
    // This restores the receiver status, because the lateral and approach tests overwrite it
    // between cases.
    in.nav1_status = 0x08;
  }
  // The value of the last event with this id, as a signed number; NaN when none.
  static double last_value(uint32_t id) {
    // Starting from NaN makes any EXPECT_EQ against a number fail when no matching event was
    // recorded, because NaN compares equal to nothing.
    double v = std::nan("");
    for (const KeyEvent& e : test_host().events)
      if (e.id == id) v = static_cast<int32_t>(e.value);
    return v;
  }
};

// ---- Altitude capture ---------------------------------------------------------------------

struct CaptureCase {
  double vs;
  double altitude;
  // Arm states are written as raw numbers 0, 1 and 2 in the case table below.
  int32_t arm_before;
  int32_t arm_after;
  int32_t pitch_after;
};

// Each case places the aircraft just inside or outside a band around the 10000 ft preselect. At
// 2000 ft/min, 9590 is 410 ft below and stays armed, while 9610 is 390 ft below and starts
// capture. Later, 9790 is 210 ft off and keeps capturing, while 9810 is 190 ft off and gives ALT
// HOLD. At 500 ft/min the bands are 300 and 50 ft; descending at 2000 ft/min they are 400 and 100
// ft above.
TEST_F(DfgsUnit, CaptureStartsAndEndsByTheRateOfClimbOrDescent) {
  const CaptureCase cases[] = {
      // 2000 ft/min up to 10000: capture 400 ft below, hold within 200.
      {2000, 9590, 1, 1, PitchMode::VertSpd},
      {2000, 9610, 1, 2, PitchMode::VertSpd},
      {2000, 9790, 2, 2, PitchMode::VertSpd},
      {2000, 9810, 2, 0, PitchMode::AltHold},
      // 500 ft/min: capture 300 ft below, hold within 50.
      {500, 9690, 1, 1, PitchMode::VertSpd},
      {500, 9710, 1, 2, PitchMode::VertSpd},
      {500, 9940, 2, 2, PitchMode::VertSpd},
      {500, 9960, 2, 0, PitchMode::AltHold},
      // 2000 ft/min down: capture 400 ft above, hold within 100.
      {-2000, 10410, 1, 1, PitchMode::VertSpd},
      {-2000, 10390, 1, 2, PitchMode::VertSpd},
      {-2000, 10110, 2, 2, PitchMode::VertSpd},
      {-2000, 10090, 2, 0, PitchMode::AltHold},
  };
  // d and in persist across iterations, so each case resets every field the capture logic reads
  // before its single pass.
  for (const CaptureCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.vs << " ft/min at " << k.altitude);
    fly(k.altitude, k.vs);
    d.altitude_preselect = 10000;
    d.pitch_mode = PitchMode::VertSpd;
    d.roll_mode = RollMode::HdgHold;
    d.altitude_arm = k.arm_before;
    in.altitude_hold = k.arm_before == AltitudeArm::Capturing;  // engaged at the capture's start
    // Events are cleared so that last_value reads only what this pass sent.
    host_events_clear();
    pass18();
    EXPECT_EQ(d.altitude_arm, k.arm_after);
    EXPECT_EQ(d.pitch_mode, k.pitch_after);
    // Only cases that enter while capturing check the altitude reference. Those are the cases that
    // reach ALT HOLD or keep capturing.
    if (k.arm_before == 2) {
      EXPECT_EQ(last_value(Event::AltitudeRefSet), 10000);
    }
  }
}

// At 1500 ft/min, 250 ft below the preselect in IAS mode with the autothrottle switch on, capture
// starts. It also moves the autothrottle to Speed and sends one arm toggle, one airspeed hold
// select and one altitude hold engage.
TEST_F(DfgsUnit, CaptureStartSelectsTheAutothrottleSpeedWithTheSwitchOn) {
  fly(9750, 1500);
  d.altitude_preselect = 10000;
  d.pitch_mode = PitchMode::Ias;
  d.roll_mode = RollMode::HdgHold;
  d.altitude_arm = AltitudeArm::Armed;
  set_control(d.autothrottle_switch, Code::On);
  pass18();
  EXPECT_EQ(d.altitude_arm, AltitudeArm::Capturing);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Speed);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 1);
  EXPECT_EQ(count_events(Event::AirspeedHoldSelect), 1);
  EXPECT_EQ(count_events(Event::AltitudeHoldEngage), 1);
}

// With the rate wound to zero, 10140 and 9860 are 140 ft from the 10000 preselect and level on it.
// 10160 is 160 ft off and 8000 is far off, so both level at their own altitude. The boundary
// therefore lies between 140 and 160 ft.
TEST_F(DfgsUnit, VertSpdWoundToZeroLevelsOnThePreselectOnlyWhenNear) {
  struct Case {
    double altitude;
    double ref;
  };
  for (const Case& k : {Case{10140, 10000}, Case{9860, 10000}, Case{10160, 10160}, Case{8000, 8000}}) {
    fly(k.altitude, 0);
    d.altitude_preselect = 10000;
    d.pitch_mode = PitchMode::VertSpd;
    d.roll_mode = RollMode::HdgHold;
    host_events_clear();
    pass18();
    EXPECT_EQ(d.pitch_mode, PitchMode::AltHold) << k.altitude;
    EXPECT_EQ(last_value(Event::AltitudeRefSet), k.ref) << k.altitude;
  }
}

// ---- Speed on pitch -----------------------------------------------------------------------

struct LawCase {
  double error;     // airspeed - target
  double previous;  // previous error
  // These are the commanded vertical speed before the pass and the value the law is expected to
  // leave.
  double v_before;
  double v_after;
};

// The step is 50 ft/min per pass in the sign of the error. If the error shrinks (12 to 10), the
// step reverses to -50. If it grows (8 to 10), the step is 4 × 50 = 200. The result is held within
// ±12000, so 11990 + 50 gives 12000.
TEST_F(DfgsUnit, SpeedOnPitchStepsTheVerticalSpeedByTheErrorAndItsTrend) {
  const LawCase cases[] = {
      {10, 10, 1000, 1050},    // too fast, steady: climb 50 more
      {-10, -10, 1000, 950},   // too slow, steady: 50 less
      {10, 12, 1000, 950},     // too fast but slowing down: ease off
      {10, 8, 1000, 1200},     // too fast and speeding up: four times the step
      {10, 10, 11990, 12000},  // clamped to 12000 ft/min
      {-10, -10, -11990, -12000},
  };
  for (const LawCase& k : cases) {
    SCOPED_TRACE(testing::Message() << "error " << k.error << " previous " << k.previous);
    fly(5000, k.v_before);
    // The altitude reference equals the altitude, so the pass starts from no altitude error.
    in.altitude_ref = 5000;
    d.pitch_mode = PitchMode::Ias;
    d.roll_mode = RollMode::HdgHold;
    d.ias_target = 250;
    in.airspeed_kt = 250 + k.error;
    // The previous error and the commanded rate are seeded, so the step depends only on the case
    // values.
    d.previous_speed_error = k.previous;
    d.commanded_vs = k.v_before;
    host_events_clear();
    pass18();
    EXPECT_DOUBLE_EQ(d.commanded_vs, k.v_after);
    EXPECT_EQ(last_value(Event::VerticalSpeedRefSet), k.v_after);
    EXPECT_EQ(count_events(Event::AltitudeRefSet, 0), 1);  // the altitude reference cleared first
    // The current error is kept as previous_speed_error and sets the trend for the next pass.
    EXPECT_DOUBLE_EQ(d.previous_speed_error, k.error);
  }
}

// Mach 0.80 against a 0.78 target is too fast. With mmo at zero the pass sends no reference and
// leaves commanded_vs at 500. With mmo 0.84 it sends one finite reference above 500.
TEST_F(DfgsUnit, MachOnPitchWithoutAMaximumOperatingMachCommandsNothingRatherThanNaN) {
  fly(33000, 500);
  d.pitch_mode = PitchMode::Mach;
  d.roll_mode = RollMode::HdgHold;
  d.mach_target = 0.78;
  in.mach = 0.80;
  d.commanded_vs = 500;
  in.mmo = 0.0;
  pass18();
  EXPECT_EQ(count_events(Event::VerticalSpeedRefSet), 0);
  EXPECT_DOUBLE_EQ(d.commanded_vs, 500);
  in.mmo = 0.84;  // with one the law works: too fast climbs more
  pass18();
  EXPECT_EQ(count_events(Event::VerticalSpeedRefSet), 1);
  EXPECT_GT(d.commanded_vs, 500);
  EXPECT_TRUE(std::isfinite(d.commanded_vs));
}

// ---- FGCP knobs and wheel -----------------------------------------------------------------

TEST_F(DfgsUnit, HeadingKnobWrapsAndStepsFiveInsideItsWindow) {
  struct Case {
    double start;
    int direction;
    bool fast;
    double expect;
  };
  // Slow clicks step 1 and fast clicks step 5, both wrapping through north: 359+1 gives 0, 357+5
  // gives 2, 2-5 gives 357, and 180-5 gives 175.
  const Case cases[] = {{359, +1, false, 0}, {0, -1, false, 359},   {357, +1, true, 2},
                        {2, -1, true, 357},  {180, +1, false, 181}, {180, -1, true, 175}};
  for (const Case& k : cases) {
    // Clearing the deadline means each case starts with no repeat window open.
    d.knob_repeat_deadline = 0;
    d.heading_select = k.start;
    if (k.fast) {
      heading_knob_turn(d, in, k.direction);  // a first click opens the window
      // The first click moved the heading, so the start value is restored before the measured
      // click.
      d.heading_select = k.start;
      // A click 2 ticks later lands inside the window, and one 10 ticks later lands outside it.
      tick(2);
    } else {
      tick(10);
    }
    heading_knob_turn(d, in, k.direction);
    EXPECT_EQ(d.heading_select, k.expect) << k.start << " " << k.direction;
  }
}

TEST_F(DfgsUnit, KnobWindowFarAheadAfterAReloadStepsSlow) {
  d.heading_select = 100;
  // A deadline 5000 ticks ahead still gives a 1-degree step, so a window stamped that far in the
  // future is not treated as open.
  d.knob_repeat_deadline = in.now_ticks + 5000;  // stamped before the tick counter went back
  heading_knob_turn(d, in, +1);
  EXPECT_EQ(d.heading_select, 101);
}

TEST_F(DfgsUnit, HeadingKnobSendsTheBugOnlyInHdgSel) {
  d.roll_mode = RollMode::HdgHold;
  heading_knob_turn(d, in, +1);
  EXPECT_EQ(count_events(Event::HeadingBugSet), 0);
  d.roll_mode = RollMode::HdgSel;
  // Ten ticks take the second turn outside the repeat window opened by the first.
  tick(10);
  heading_knob_turn(d, in, +1);
  EXPECT_EQ(last_value(Event::HeadingBugSet), d.heading_select);
}

// Slow steps are 100 ft and fast steps 500 ft, held within 0 to 50000. 49900+100 gives 50000, a
// fast step at the top stays at 50000, and 200-500 is held at 0.
TEST_F(DfgsUnit, AltitudeKnobStepsAndStaysWithinItsRange) {
  d.altitude_preselect = 49900;
  altitude_knob_turn(d, in, +1);
  EXPECT_EQ(d.altitude_preselect, 50000);
  // No tick has passed since the previous turn, so this one counts as fast.
  altitude_knob_turn(d, in, +1);  // fast, at the top
  EXPECT_EQ(d.altitude_preselect, 50000);
  d.altitude_preselect = 300;
  tick(10);
  altitude_knob_turn(d, in, -1);
  EXPECT_EQ(d.altitude_preselect, 200);
  tick(1);
  altitude_knob_turn(d, in, -1);  // inside the window: 500
  EXPECT_EQ(d.altitude_preselect, 0);
}

// In TURB each wheel position is 600 ft/min: position 10 sends 6000. A further nose-up click at 10
// leaves it at 10.
TEST_F(DfgsUnit, PitchWheelByPitchMode) {
  fly(10000, 0);
  d.pitch_mode = PitchMode::Turb;
  d.vs_wheel = 10;
  pitch_wheel(d, in, +1);
  EXPECT_EQ(d.vs_wheel, 10);
  EXPECT_EQ(last_value(Event::VerticalSpeedRefSet), 6000);
  pitch_wheel(d, in, -1);
  EXPECT_EQ(d.vs_wheel, 9);

  d.pitch_mode = PitchMode::Ias;
  d.ias_target = 998;
  // Moving the IAS target disarms altitude capture and uncouples PMS, as the checks below show.
  d.altitude_arm = AltitudeArm::Capturing;
  d.pms_coupled = 1;
  tick(10);
  pitch_wheel(d, in, -1);  // nose down: faster
  // Nose down raises the target by 1 kt to 999, and a further click stays at 999.
  EXPECT_EQ(d.ias_target, 999);
  EXPECT_EQ(d.altitude_arm, AltitudeArm::None);
  EXPECT_EQ(d.pms_coupled, 0);
  pitch_wheel(d, in, -1);  // clamped
  EXPECT_EQ(d.ias_target, 999);
  tick(1);
  pitch_wheel(d, in, +1);  // within 3 ticks: 5 kt
  // The click within the window moves 5 kt, from 999 to 994.
  EXPECT_EQ(d.ias_target, 994);

  d.pitch_mode = PitchMode::AltHold;
  host_events_clear();
  // In ALT HOLD the wheel switches to VERT SPD. It sends the ClimbAway altitude reference, a 100
  // ft/min rate and one VerticalSpeedRefUp.
  pitch_wheel(d, in, +1);
  EXPECT_EQ(d.pitch_mode, PitchMode::VertSpd);
  EXPECT_EQ(last_value(Event::AltitudeRefSet), ClimbAway);
  EXPECT_EQ(last_value(Event::VerticalSpeedRefSet), 100);
  EXPECT_EQ(count_events(Event::VerticalSpeedRefUp), 1);

  in.flight_director = false;  // nothing coupled: the wheel does nothing
  d.pitch_mode = PitchMode::Turb;
  d.vs_wheel = 0;
  pitch_wheel(d, in, +1);
  EXPECT_EQ(d.vs_wheel, 0);
}

// ---- Buttons ------------------------------------------------------------------------------

TEST_F(DfgsUnit, FlightDirectorSetsBasicModesOnlyWhenNothingWasOn) {
  fly(8000, 0);
  in.flight_director = false;
  in.heading = 123.6;
  // The flight director going on with no modes set gives HDG HOLD and ALT HOLD. The heading bug
  // takes 123.6 as 123 and the altitude reference takes 8000.
  fd_switch(d, in);
  EXPECT_EQ(count_events(Event::FlightDirectorToggle), 1);
  EXPECT_EQ(d.roll_mode, RollMode::HdgHold);
  EXPECT_EQ(d.pitch_mode, PitchMode::AltHold);
  EXPECT_EQ(last_value(Event::HeadingBugSet), 123);
  EXPECT_EQ(last_value(Event::AltitudeRefSet), 8000);
  // On the ground: VERT SPD on the current rate, altitude hold engaged.
  DfgsState g;
  in.on_ground = true;
  in.vs_fpm = 0;
  host_events_clear();
  ap_lever(g, in);
  EXPECT_EQ(count_events(Event::AutopilotToggle), 1);
  EXPECT_EQ(g.pitch_mode, PitchMode::VertSpd);
  EXPECT_EQ(count_events(Event::AltitudeHoldEngage), 1);
  // On the ground the altitude reference sent is 0, not the 8000 ft still in the inputs.
  EXPECT_EQ(last_value(Event::AltitudeRefSet), 0);
  // Already on: only the toggle.
  in.flight_director = true;
  host_events_clear();
  fd_switch(g, in);
  // g already has modes from the lever, so the switch sends exactly one event, the toggle.
  EXPECT_EQ(test_host().events.size(), 1u);
}

TEST_F(DfgsUnit, ModeButtonsNeedSomethingCoupled) {
  // fly() turns the flight director on, and it is turned off again just below.
  fly(8000, 0);
  in.flight_director = false;
  d.pitch_mode = PitchMode::AltHold;
  // None of the six buttons may change a mode or send any event while nothing is coupled.
  vert_spd_button(d, in);
  ias_mach_button(d, t, in);
  turb_button(d, t, in);
  nav_button(d, in);
  vor_loc_button(d, in);
  ils_button(d, in);
  EXPECT_EQ(d.pitch_mode, PitchMode::AltHold);
  EXPECT_EQ(d.roll_mode, RollMode::None);
  EXPECT_EQ(d.approach_state, ApproachState::None);
  EXPECT_TRUE(test_host().events.empty());
}

// The button takes the current 280 kt as the target. An armed Speed autothrottle becomes
// IasMachClamp, with one arm toggle and one altitude hold release.
TEST_F(DfgsUnit, IasMachButtonTakesTheSpeedAndClampsAnArmedAutothrottle) {
  fly(20000, 1200);
  d.pitch_mode = PitchMode::VertSpd;
  in.autothrottle_armed = true;
  set_autothrottle_mode(t, AutothrottleMode::Speed);
  in.airspeed_kt = 280;
  ias_mach_button(d, t, in);
  EXPECT_EQ(d.pitch_mode, PitchMode::Ias);
  EXPECT_EQ(d.ias_target, 280);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::IasMachClamp);
  EXPECT_EQ(count_events(Event::AutothrottleArmToggle), 1);
  EXPECT_EQ(count_events(Event::AltitudeHoldRelease), 1);
  in.mach = 0.7;
  // A second press goes from IAS to MACH and takes the current Mach 0.7 as the target.
  ias_mach_button(d, t, in);  // IAS -> MACH on the current Mach
  EXPECT_EQ(d.pitch_mode, PitchMode::Mach);
  EXPECT_DOUBLE_EQ(d.mach_target, 0.7);
}

// TURB sets both axes to TURB. The current -1900 ft/min becomes wheel position -3, sent as -3 ×
// 600 = -1800. It also switches the autothrottle off and raises its disconnect flag.
TEST_F(DfgsUnit, TurbDisconnectsTheAutothrottleAndSetsTheWheel) {
  fly(20000, -1900);
  set_control(d.autothrottle_switch, Code::On);
  set_autothrottle_mode(t, AutothrottleMode::Speed);
  in.autothrottle_armed = true;
  turb_button(d, t, in);
  EXPECT_EQ(d.pitch_mode, PitchMode::Turb);
  EXPECT_EQ(d.roll_mode, RollMode::Turb);
  EXPECT_EQ(d.vs_wheel, -3);
  EXPECT_EQ(last_value(Event::VerticalSpeedRefSet), -1800);
  EXPECT_EQ(d.autothrottle_switch.code, Code::Off);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Off);
  EXPECT_EQ(t.autothrottle_disconnect_flag, 1);
}

// In MACH pitch mode, switching the autothrottle on gives Mach autothrottle and the Mach window,
// hands pitch to VERT SPD and sends one MachHoldSelect. A second press while armed switches off
// and keeps Mach as the previous mode.
TEST_F(DfgsUnit, AutoThrotSwitchEngagesBySpeedRegimeAndDisconnects) {
  fly(31000, 0);
  d.pitch_mode = PitchMode::Mach;
  auto_throt_switch(d, t, in);
  EXPECT_EQ(d.autothrottle_switch.code, Code::On);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Mach);
  EXPECT_EQ(d.mach_window, 1);
  EXPECT_EQ(d.pitch_mode, PitchMode::VertSpd);
  EXPECT_EQ(count_events(Event::MachHoldSelect), 1);
  in.autothrottle_armed = true;
  auto_throt_switch(d, t, in);
  EXPECT_EQ(d.autothrottle_switch.code, Code::Off);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Off);
  EXPECT_EQ(t.previous_autothrottle_mode, AutothrottleMode::Mach);
}

// With the switch on but no rating chosen, EPR LIM leaves the autothrottle off. Once the Climb
// rating is set, it engages EprLimit.
TEST_F(DfgsUnit, EprLimNeedsTheSwitchAndARating) {
  set_control(d.autothrottle_switch, Code::On);
  epr_lim(d, t, in);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Off);
  t.thrust_rating_mode = ThrustRating::Climb;
  epr_lim(d, t, in);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::EprLimit);
}

// Without PMS guidance in the inputs, PERF does not couple. With it, PERF sets pms_coupled to 1.
TEST_F(DfgsUnit, PerfCouplesNothingWithoutAPerformanceComputer) {
  fly(20000, 0);
  perf_button(d, in);
  EXPECT_EQ(d.pms_coupled, 0);
  in.pms_guidance = true;
  perf_button(d, in);
  EXPECT_EQ(d.pms_coupled, 1);
}

// ---- Take-off and go-around ---------------------------------------------------------------

TEST_F(DfgsUnit, TogaOnTheRunwayGivesTakeoffAndTheSpeedTargetOnce) {
  in.flight_director = true;
  in.on_ground = true;
  in.airspeed_kt = 30;
  in.bug2 = 140;
  in.engine_running = {true, true};
  // The press is only stored here. The next pass18 acts on it, giving TAKEOFF modes, the Takeoff
  // rating and engaged set to 1.
  toga_button(d);
  pass18();
  EXPECT_EQ(d.pitch_mode, PitchMode::Takeoff);
  EXPECT_EQ(d.roll_mode, RollMode::Takeoff);
  EXPECT_EQ(t.thrust_rating_mode, ThrustRating::Takeoff);
  EXPECT_EQ(d.toga.engaged, 1);
  in.airspeed_kt = 61;
  pass18();
  // Above 60 kt the target becomes bug2 plus 10, so 140 + 10 = 150, and takeoff_speed_set latches.
  EXPECT_EQ(d.ias_target, 150);
  EXPECT_EQ(d.toga.takeoff_speed_set, 1);
  in.bug2 = 150;
  pass18();
  EXPECT_EQ(d.ias_target, 150);                             // taken once
  EXPECT_EQ(last_value(Event::VerticalSpeedRefSet), 1800);  // the law runs; on the ground it asks 1800 ft/min
  // Leaving TAKEOFF clears the latches.
  d.pitch_mode = PitchMode::AltHold;
  d.roll_mode = RollMode::HdgHold;
  pass18();
  EXPECT_EQ(d.toga.engaged, 0);
  EXPECT_EQ(d.toga.takeoff_speed_set, 0);
}

// Here go-around comes from the in.toga input rather than toga_button. On an ILS it gives GA
// modes, the GA rating and EprLimit autothrottle, and it drops the approach and arm states with
// one ApproachHoldOff.
TEST_F(DfgsUnit, TogaAirborneGoesAroundAndDropsTheApproach) {
  fly(800, -700);
  d.approach_state = ApproachState::Ils;
  d.arm_state = ArmState::Ils;
  d.pitch_mode = PitchMode::GlideslopeTrack;
  d.roll_mode = RollMode::LocTrack;
  in.autothrottle_armed = true;
  set_control(d.autothrottle_switch, Code::On);
  in.toga = true;
  pass18();
  EXPECT_EQ(d.pitch_mode, PitchMode::GoAround);
  EXPECT_EQ(d.roll_mode, RollMode::GoAround);
  EXPECT_EQ(t.thrust_rating_mode, ThrustRating::GoAround);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::EprLimit);
  EXPECT_EQ(d.approach_state, ApproachState::None);
  EXPECT_EQ(d.arm_state, ArmState::None);
  EXPECT_EQ(count_events(Event::ApproachHoldOff), 1);
}

TEST_F(DfgsUnit, TogaWithNothingCoupledIsForgotten) {
  in.on_ground = true;
  // With no flight director, the pass that sees the press clears the request without engaging. A
  // later pass with the director on has nothing left to act on.
  toga_button(d);
  pass18();
  EXPECT_EQ(d.toga.engaged, 0);
  EXPECT_EQ(d.toga.button_request, 0);
  in.flight_director = true;  // coupling later does not fire the old press
  pass18();
  EXPECT_EQ(d.toga.engaged, 0);
}

// ---- Radio modes and the approach ---------------------------------------------------------

struct LateralCase {
  bool nav_hold;
  bool heading_hold;
  double deviation;
  int32_t status;
  int32_t roll_after;
  int32_t arm_after;
};

// Localiser modes follow for status 0x80 and VOR modes for 0x00. A deviation of 20 tracks, ±100
// captures, and 127 does not capture. With heading hold also held, 127 arms instead. With status
// 0x08 nothing captures.
TEST_F(DfgsUnit, RadioLateralModesByDeviationAndReceiver) {
  const LateralCase cases[] = {
      {true, false, 20, 0x80, RollMode::LocTrack, ArmState::None},
      {true, false, 100, 0x80, RollMode::LocCapture, ArmState::None},
      {true, false, 20, 0x00, RollMode::VorTrack, ArmState::None},
      {true, false, -100, 0x00, RollMode::VorCapture, ArmState::None},
      {true, false, 127, 0x00, RollMode::HdgSel, ArmState::None},  // full scale: not yet
      {true, true, 127, 0x80, RollMode::HdgSel, ArmState::Localiser},
      {true, true, 127, 0x00, RollMode::HdgSel, ArmState::Vor},
      {true, false, 20, 0x08, RollMode::HdgSel, ArmState::None},  // no signal: no capture
  };
  for (const LateralCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.deviation << " status " << k.status);
    fly(5000, 0);
    d.pitch_mode = PitchMode::AltHold;
    in.altitude_hold = true;
    d.roll_mode = RollMode::HdgSel;
    d.arm_state = ArmState::None;
    in.nav_hold = k.nav_hold;
    in.heading_hold = k.heading_hold;
    in.nav1_deviation = k.deviation;
    in.nav1_status = k.status;
    pass18();
    EXPECT_EQ(d.roll_mode, k.roll_after);
    EXPECT_EQ(d.arm_state, k.arm_after);
  }
}

// Tracking a VOR with status 0x08 reverts to HDG HOLD and sends one NavHoldOff.
TEST_F(DfgsUnit, SignalLostWhileTrackingRevertsToHeadingHold) {
  fly(5000, 0);
  in.altitude_hold = true;
  d.pitch_mode = PitchMode::AltHold;
  d.roll_mode = RollMode::VorTrack;
  in.nav_hold = true;
  in.nav1_status = 0x08;
  pass18();
  EXPECT_EQ(d.roll_mode, RollMode::HdgHold);
  EXPECT_EQ(count_events(Event::NavHoldOff), 1);
}

// A DME of 3 NM gives over-station. A DME of 6 NM, or a value of 0 or -1, keeps tracking, so only
// a positive reading inside the range counts.
TEST_F(DfgsUnit, OverStationOnlyWithADmeReading) {
  struct Case {
    double dme;
    int32_t roll_after;
  };
  for (const Case& k : {Case{3, RollMode::VorOverStation}, Case{6, RollMode::VorTrack}, Case{-1, RollMode::VorTrack},
                        Case{0, RollMode::VorTrack}}) {
    fly(5000, 0);
    in.altitude_hold = true;
    d.pitch_mode = PitchMode::AltHold;
    d.roll_mode = RollMode::VorTrack;
    in.nav_hold = true;
    in.nav1_status = 0x00;
    in.nav1_deviation = 10;
    in.dme1_nm = k.dme;
    pass18();
    EXPECT_EQ(d.roll_mode, k.roll_after) << k.dme;
  }
  // Past the station and beyond 5 NM: the radial again.
  in.nav_hold = false;
  // The loop left the inputs of its last case, so only nav_hold, the roll mode and the DME change
  // here.
  d.roll_mode = RollMode::VorOverStation;
  in.dme1_nm = 5.5;
  pass18();
  EXPECT_EQ(d.roll_mode, RollMode::VorCapture);
  EXPECT_EQ(count_events(Event::NavHoldOn), 1);
}

struct ApproachCase {
  double radio_m;
  double gs;
  bool autoland;  // approach AUTOLAND with master and glideslope hold
  int32_t pitch_after;
  int32_t roll_after;
};

// At 1000 m a glideslope deviation of 100 captures and 30 tracks. In AUTOLAND, 400 m gives LAND on
// both axes, 40 m switches roll to ALIGN, and 15 m flares with a -130 ft/min reference. On a plain
// ILS, 25 m gives IlsLow1.
TEST_F(DfgsUnit, ApproachPitchAndRollByHeightAndDeviation) {
  const ApproachCase cases[] = {
      {1000, 100, false, PitchMode::GlideslopeCapture, RollMode::LocTrack},
      {1000, 30, false, PitchMode::GlideslopeTrack, RollMode::LocTrack},
      {400, 30, true, PitchMode::Land, RollMode::Land},
      {40, 30, true, PitchMode::Land, RollMode::Align},
      {15, 30, true, PitchMode::Flare, RollMode::Align},
      {25, 30, false, PitchMode::IlsLow1, RollMode::LocTrack},
  };
  for (const ApproachCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.radio_m << " m");
    fly(3000, -700);
    d.pitch_mode = PitchMode::VertSpd;
    d.roll_mode = RollMode::HdgSel;
    in.radio_altitude_m = k.radio_m;
    in.approach_hold = true;
    in.nav_hold = true;
    in.glideslope_hold = true;
    in.ap_master = true;
    in.nav1_status = 0xC0;
    in.nav1_deviation = 10;
    in.glideslope_deviation = k.gs;
    in.nav_receivers_match = true;
    // The approach state chosen here decides the arm state expected after the pass: Autoland or
    // Ils.
    d.approach_state = k.autoland ? ApproachState::Autoland : ApproachState::Ils;
    d.arm_state = ArmState::None;
    host_events_clear();
    pass6();
    EXPECT_EQ(d.pitch_mode, k.pitch_after);
    EXPECT_EQ(d.roll_mode, k.roll_after);
    EXPECT_EQ(d.arm_state, k.autoland ? ArmState::Autoland : ArmState::Ils);
    if (k.pitch_after == PitchMode::Flare) {
      EXPECT_EQ(last_value(Event::VerticalSpeedRefSet), -130);
    }
  }
  // Below 100 ft on an ILS the mode alternates on every pass.
  pass6();
  EXPECT_EQ(d.pitch_mode, PitchMode::IlsLow2);
  pass6();
  EXPECT_EQ(d.pitch_mode, PitchMode::IlsLow1);
}

TEST_F(DfgsUnit, ApproachMonitoringDropsOnLostReceiversAndMismatch) {
  fly(3000, -700);
  in.approach_hold = true;
  d.approach_state = ApproachState::Ils;
  // On an ILS this status drops the approach, turns the ILS warning on and sends one
  // ApproachHoldOff.
  in.nav1_status = 0x80;  // localiser without glideslope
  pass6();
  EXPECT_EQ(d.approach_state, ApproachState::None);
  EXPECT_EQ(d.ils_warning.code, Code::On);
  EXPECT_EQ(count_events(Event::ApproachHoldOff), 1);

  d.approach_state = ApproachState::Autoland;
  in.nav1_status = 0xC0;
  // Mismatched receivers drop AUTOLAND and light its warning. With one_nav_ils set, the same
  // mismatch keeps AUTOLAND.
  in.nav_receivers_match = false;
  pass6();
  EXPECT_EQ(d.approach_state, ApproachState::None);
  EXPECT_EQ(d.autoland_warning.code, Code::On);

  d.approach_state = ApproachState::Autoland;
  in.one_nav_ils = true;  // one receiver is enough
  pass6();
  EXPECT_EQ(d.approach_state, ApproachState::Autoland);
}

// On the ground in AUTOLAND at 120 kt from FLARE and ALIGN, one pass gives ROLLOUT on both axes
// and leaves autoland locked.
TEST_F(DfgsUnit, RolloutOnTheGroundInAutoland) {
  in.on_ground = true;
  in.flight_director = true;
  in.ap_master = true;
  in.approach_hold = true;
  in.airspeed_kt = 120;
  in.nav_receivers_match = true;
  d.approach_state = ApproachState::Autoland;
  d.pitch_mode = PitchMode::Flare;
  d.roll_mode = RollMode::Align;
  pass6();
  EXPECT_EQ(d.pitch_mode, PitchMode::Rollout);
  EXPECT_EQ(d.roll_mode, RollMode::Rollout);
  EXPECT_TRUE(autoland_locked(d));
}

TEST_F(DfgsUnit, AutolandButtonTestsOnTheGroundAndNeedsMatchedReceiversAirborne) {
  in.on_ground = true;
  auto_land_button(d, in);
  EXPECT_EQ(d.autoland_test.code, AutolandTestCode);
  // The button was pressed at tick 1000, and this frame at 1001 starts the timer. The code is
  // still the test code at 1181 (180 ticks later) and off at 1184 (183 later).
  frame();  // the timer starts
  tick(179);
  frame();
  EXPECT_EQ(d.autoland_test.code, AutolandTestCode);
  tick(2);
  frame();
  EXPECT_EQ(d.autoland_test.code, Code::Off);

  fly(2000, -700);
  in.nav_receivers_match = false;
  // Airborne, mismatched receivers refuse AUTOLAND and send no ApproachHoldOn. Once they match,
  // the same button engages it.
  auto_land_button(d, in);
  EXPECT_EQ(d.approach_state, ApproachState::None);
  EXPECT_EQ(count_events(Event::ApproachHoldOn), 0);
  in.nav_receivers_match = true;
  auto_land_button(d, in);
  EXPECT_EQ(d.approach_state, ApproachState::Autoland);
  // ILS during an unlocked AUTOLAND switches to ILS.
  ils_button(d, in);
  EXPECT_EQ(d.approach_state, ApproachState::Ils);
}

// In a locked AUTOLAND, the ILS button, VERT SPD, the heading pull and the pitch wheel leave modes
// unchanged. An altitude knob push only disarms, and a second push does not arm again. AUTO LAND
// disengages to HDG HOLD and VERT SPD.
TEST_F(DfgsUnit, LockedAutolandIgnoresModeButtonsButNotAutoLand) {
  fly(100, -700);
  in.ap_master = true;
  d.approach_state = ApproachState::Autoland;
  d.pitch_mode = PitchMode::Land;
  d.roll_mode = RollMode::Land;
  d.altitude_arm = AltitudeArm::Armed;
  ils_button(d, in);
  vert_spd_button(d, in);
  heading_knob_pull(d, in);
  pitch_wheel(d, in, +1);
  EXPECT_EQ(d.approach_state, ApproachState::Autoland);
  EXPECT_EQ(d.pitch_mode, PitchMode::Land);
  EXPECT_EQ(d.roll_mode, RollMode::Land);
  altitude_knob_push(d, in);  // only disarms
  EXPECT_EQ(d.altitude_arm, AltitudeArm::None);
  altitude_knob_push(d, in);
  EXPECT_EQ(d.altitude_arm, AltitudeArm::None);
  auto_land_button(d, in);
  EXPECT_EQ(d.approach_state, ApproachState::None);
  EXPECT_EQ(d.roll_mode, RollMode::HdgHold);
  EXPECT_EQ(d.pitch_mode, PitchMode::VertSpd);
}

// ---- Every frame ----------------------------------------------------------------------------

TEST_F(DfgsUnit, SelfTestWhenTheBusComesBackButNotAfterATransfer) {
  // Going from 2 to 1 starts no self test, while a return from 0 to 1 does. The test then ends
  // within 145 ticks plus two frames.
  in.power_state = 2;
  frame();
  in.power_state = 1;
  frame();
  EXPECT_EQ(d.self_test.code, Code::Off);
  in.power_state = 0;
  frame();
  in.power_state = 1;
  frame();
  EXPECT_EQ(d.self_test.code, 1);
  tick(145);
  frame();
  frame();
  EXPECT_EQ(d.self_test.code, Code::Off);
}

TEST_F(DfgsUnit, PostLandingSelfTestOnceAfter120TicksAndRestampedAfterAReload) {
  // The airborne frame comes first, so the next ground frame is a touchdown that stamps the
  // post-landing deadline.
  in.on_ground = false;
  frame();
  in.on_ground = true;
  in.ground_test = true;
  in.airspeed_kt = 10;
  frame();  // touchdown stamped
  tick(100);
  frame();
  EXPECT_EQ(d.self_test.code, Code::Off);
  // A reload sets the clock back by a long way: the deadline is taken from now.
  tick(-900);
  // After the clock goes back 900 ticks, the deadline is at most 120 ticks from the new now.
  // Without that, it would lie about 1000 ticks ahead.
  frame();
  EXPECT_LE(d.landing_test_deadline, in.now_ticks + 120);
  tick(121);
  frame();
  EXPECT_EQ(d.self_test.code, 1);
  // The test runs once the deadline is reached, and the deadline is then reset to 0.
  EXPECT_EQ(d.landing_test_deadline, 0);
}

TEST_F(DfgsUnit, SpeedWindowFollowsTheHoldAfterThreeQuietSeconds) {
  d.mach_window = 1;
  in.airspeed_hold = true;
  // The two presses go to IAS and back to Mach at clock 100. At 103 the window still shows Mach;
  // at 104 it follows the hold and shows IAS.
  spd_mach_button(d, in);  // to IAS and back to Mach, stamped now
  spd_mach_button(d, in);
  in.clock_seconds += 3;
  frame();
  EXPECT_EQ(d.mach_window, 1);
  in.clock_seconds += 1;
  frame();
  EXPECT_EQ(d.mach_window, 0);
  // A clock set back counts from the new time, not from a stamp in its future.
  d.mach_window = 1;
  // The stamp of 5000 is ahead of the clock at 104, so the frame at 104 restarts the count there.
  // The window changes at 108.
  d.speed_knob_time = 5000;
  frame();
  EXPECT_EQ(d.mach_window, 1);
  in.clock_seconds += 4;
  frame();
  EXPECT_EQ(d.mach_window, 0);
}

TEST_F(DfgsUnit, NothingCoupledClearsModesAndCoupledDefaultsThem) {
  // The flight director is still off from SetUp, so one pass clears both modes, the arm state and
  // altitude capture. After fly() the next pass defaults to ALT HOLD and HDG HOLD.
  d.pitch_mode = PitchMode::Ias;
  d.roll_mode = RollMode::VorTrack;
  d.arm_state = ArmState::Vor;
  d.altitude_arm = AltitudeArm::Armed;
  in.engine_running = {true, true};
  pass18();
  EXPECT_EQ(d.pitch_mode, PitchMode::None);
  EXPECT_EQ(d.roll_mode, RollMode::None);
  EXPECT_EQ(d.arm_state, ArmState::None);
  EXPECT_EQ(d.altitude_arm, AltitudeArm::None);
  fly(7000, 0);
  pass18();
  EXPECT_EQ(d.pitch_mode, PitchMode::AltHold);
  EXPECT_EQ(d.roll_mode, RollMode::HdgHold);
}

TEST_F(DfgsUnit, MasterOffWhenTheBusIsUnpoweredAndNothingWhilePaused) {
  fly(7000, 0);
  in.ap_master = true;
  in.power_state = 0;
  // While frozen, the unpowered bus causes nothing. The first unfrozen pass sends one autopilot
  // toggle.
  in.sim_frozen = true;
  pass18();
  EXPECT_EQ(count_events(Event::AutopilotToggle), 0);
  in.sim_frozen = false;
  pass18();
  EXPECT_EQ(count_events(Event::AutopilotToggle), 1);
}

TEST_F(DfgsUnit, YawDamperBySwitchPosition) {
  struct Case {
    int32_t sw;
    bool ground, master, damper;
    uint32_t event;  // 0: none
  };
  // With the switch on, the damper is on airborne and off on the ground. The override position
  // turns it off. With the switch off it follows the autopilot master, and nothing is sent when
  // the two already agree.
  const Case cases[] = {
      {Code::On, false, false, false, Event::YawDamperOn},       {Code::On, true, false, true, Event::YawDamperOff},
      {YawDampOverride, false, true, true, Event::YawDamperOff}, {Code::Off, false, true, false, Event::YawDamperOn},
      {Code::Off, false, false, true, Event::YawDamperOff},      {Code::Off, false, true, true, 0},
  };
  for (const Case& k : cases) {
    fly(7000, 0);
    in.on_ground = k.ground;
    in.ap_master = k.master;
    in.yaw_damper = k.damper;
    in.yaw_damp_switch = k.sw;
    host_events_clear();
    pass18();
    const int on = count_events(Event::YawDamperOn), off = count_events(Event::YawDamperOff);
    EXPECT_EQ(on, k.event == Event::YawDamperOn ? 1 : 0) << k.sw;
    EXPECT_EQ(off, k.event == Event::YawDamperOff ? 1 : 0) << k.sw;
  }
}

// The autothrottle switch is off from SetUp, so with PMS coupled the first frame sets PmsOff and
// pms_engage to 122. After 91 more ticks and two frames, PMS uncouples, the autothrottle goes Off
// and pitch becomes VERT SPD.
TEST_F(DfgsUnit, AutothrottleSwitchOffWithPmsCoupledStartsTheDelayedDisengage) {
  fly(20000, 0);
  d.pitch_mode = PitchMode::AltHold;
  d.roll_mode = RollMode::HdgHold;
  d.pms_coupled = 1;
  frame();
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::PmsOff);
  EXPECT_EQ(d.pms_engage.code, 122);
  frame();
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::PmsOff);  // once, not every frame
  tick(91);
  frame();
  frame();
  EXPECT_EQ(d.pms_coupled, 0);
  EXPECT_EQ(t.autothrottle_mode, AutothrottleMode::Off);
  EXPECT_EQ(d.pms_engage.code, Code::Off);
  EXPECT_EQ(d.pitch_mode, PitchMode::VertSpd);
}

// ---- Warnings and the altitude alert ------------------------------------------------------

TEST_F(DfgsUnit, AutopilotDisconnectWarnsOnceAndFlashes) {
  in.ap_master = true;
  in.pulse_6 = true;
  // The first update records the master as on. On the next update the master is off, which sets
  // ApDisconnected and queues one warning.
  update_dfgs_warnings(d, q, in);
  EXPECT_EQ(d.ap_disconnect.code, Code::On);
  in.ap_master = false;
  update_dfgs_warnings(d, q, in);
  EXPECT_EQ(d.ap_disconnect.code, ApDisconnected);
  EXPECT_TRUE(warning_queued(q, Warning::ApDisconnect));
  // pulse_6 stays high, so successive updates flip the light code, and the cleared warning is not
  // queued again.
  const int32_t first = d.ap_disconnect_light.code;
  clear_warning(q, Warning::ApDisconnect);
  update_dfgs_warnings(d, q, in);
  EXPECT_NE(d.ap_disconnect_light.code, first);
  EXPECT_FALSE(warning_queued(q, Warning::ApDisconnect));
  // Setting ap_disconnect off stops the flashing, and the light goes off.
  set_control(d.ap_disconnect, Code::Off);  // the FMA reset
  update_dfgs_warnings(d, q, in);
  EXPECT_EQ(d.ap_disconnect_light.code, Code::Off);
}

TEST_F(DfgsUnit, AltitudeAlertBandsCalloutAndDeviation) {
  fly(0, 0);
  d.altitude_preselect = 10000;
  d.altitude_arm = AltitudeArm::Armed;
  in.pulse_18 = true;
  struct Step {
    double altitude;
    int32_t light;
    bool callout;
  };
  // Against a 10000 ft preselect, 1500 ft away gives nothing. At 950 ft the callout fires once,
  // and at 940 ft it does not repeat. The light is on at 500 ft and off again at 200 ft.
  const Step approach[] = {{8500, Code::Off, false},
                           {9050, Code::Off, true},
                           {9060, Code::Off, false},
                           {9500, Code::On, false},
                           {9800, Code::Off, false}};
  for (const Step& s : approach) {
    in.altitude_ft = s.altitude;
    EXPECT_EQ(update_altitude_alert(d, q, in), s.callout) << s.altitude;
    EXPECT_EQ(d.altitude_alert.code, s.light) << s.altitude;
  }
  EXPECT_TRUE(warning_queued(q, Warning::AltitudeAlert2));
  clear_warning(q, Warning::AltitudeAlert2);
  // Returning into the 500 ft band does not queue AltitudeAlert2 again on the same approach.
  in.altitude_ft = 9500;
  update_altitude_alert(d, q, in);
  EXPECT_FALSE(warning_queued(q, Warning::AltitudeAlert2));  // once per approach

  // ALT HOLD drifting 300 ft off its reference: flashes and warns once.
  d.altitude_arm = AltitudeArm::None;
  d.pitch_mode = PitchMode::AltHold;
  in.altitude_ref = 10000;
  // A 300 ft drift in ALT HOLD lights the alert and queues one warning. Further updates alternate
  // the light without queuing again, and a 100 ft drift turns it off.
  in.altitude_ft = 10300;
  set_control(d.altitude_alert, Code::Off);
  update_altitude_alert(d, q, in);
  EXPECT_EQ(d.altitude_alert.code, Code::On);
  EXPECT_TRUE(warning_queued(q, Warning::AltitudeAlert));
  clear_warning(q, Warning::AltitudeAlert);
  update_altitude_alert(d, q, in);
  EXPECT_EQ(d.altitude_alert.code, Code::Off);
  EXPECT_FALSE(warning_queued(q, Warning::AltitudeAlert));  // once
  update_altitude_alert(d, q, in);
  EXPECT_EQ(d.altitude_alert.code, Code::On);
  in.altitude_ft = 10100;
  update_altitude_alert(d, q, in);
  EXPECT_EQ(d.altitude_alert.code, Code::Off);
  EXPECT_FALSE(warning_queued(q, Warning::AltitudeAlert));
}

// ---- Windows and the panel-state section --------------------------------------------------

TEST_F(DfgsUnit, WindowsBlankTestAndDigits) {
  in.airspeed_ref = 250;
  d.heading_select = 5;
  d.altitude_preselect = 12300;
  d.pitch_mode = PitchMode::VertSpd;
  in.vs_ref = -1500;
  // The speed window shows 250 and the heading is zero-padded to 005. In VERT SPD the rate window
  // shows the reference, -1500 as v1500.
  FgcpWindows w = fgcp_windows(d, in);
  EXPECT_STREQ(w.speed, "250");
  EXPECT_STREQ(w.heading, "005");
  EXPECT_STREQ(w.altitude, "12300");
  EXPECT_STREQ(w.vs, "v1500");
  // An airspeed of 1200 draws 200. Mach 0.78 draws 780 and Mach 5.0 draws 000.
  in.airspeed_ref = 1200;  // out of range still draws digits
  d.mach_window = 0;
  EXPECT_STREQ(fgcp_windows(d, in).speed, "200");
  d.mach_window = 1;
  in.mach_ref = 0.78;
  EXPECT_STREQ(fgcp_windows(d, in).speed, "780");
  in.mach_ref = 5.0;
  EXPECT_STREQ(fgcp_windows(d, in).speed, "000");
  // Outside VERT SPD the rate window shows the actual rate: 80 as " 0080" and 20000 as ^9900. In
  // MACH it is blank.
  d.pitch_mode = PitchMode::AltHold;
  in.vs_fpm = 80;
  EXPECT_STREQ(fgcp_windows(d, in).vs, " 0080");
  in.vs_fpm = 20000;
  EXPECT_STREQ(fgcp_windows(d, in).vs, "^9900");
  d.pitch_mode = PitchMode::Mach;
  EXPECT_STREQ(fgcp_windows(d, in).vs, "     ");
  in.lamp_test = true;
  EXPECT_STREQ(fgcp_windows(d, in).altitude, "88888");
  // The self test blanks the altitude window even over the lamp test. With the digital control
  // off, the heading window is blank.
  set_control(d.self_test, 1);
  EXPECT_STREQ(fgcp_windows(d, in).altitude, "     ");
  set_control(d.self_test, Code::Off);
  set_control(d.fgcp_digital, Code::Off);
  EXPECT_STREQ(fgcp_windows(d, in).heading, "   ");
}

// Stored strings are brought into range on reading. Channel "7" reads as 0. The preselect 12345
// reads as 12300, 60000 as 50000 and -100 as 0. The heading 400 reads as 359 and -5 as 0. Of the
// switch codes, only 41 reads as On.
TEST(DfgsSection, StoredValuesAreTakenIntoRange) {
  struct Case {
    const char* dfgc;
    const char* preselect;
    const char* heading;
    const char* at_switch;
    int32_t channel;
    double altitude;
    double heading_select;
    int32_t switch_code;
  };
  const Case cases[] = {
      {"7", "12345", "400", "300", 0, 12300, 359, Code::Off},
      {"1", "60000", "-5", "41", 1, 50000, 0, Code::On},
      {"0", "-100", "90", "109", 0, 0, 90, Code::Off},
  };
  for (const Case& k : cases) {
    ProfileFile f;
    profile_set(f, "DFGS", "dfgc", k.dfgc);
    profile_set(f, "DFGS", "dfgs.ap_altitude_preselect", k.preselect);
    profile_set(f, "DFGS", "dfgs.ap_heading_select", k.heading);
    profile_set(f, "DFGS", "dfgs.at_switch", k.at_switch);
    DfgsState d;
    // The SectionIo reads the "DFGS" section of f. dfgs_section then fills d from those stored
    // values.
    SectionIo io{SectionIo::Mode::Read, &f, "DFGS"};
    dfgs_section(io, d);
    EXPECT_EQ(d.channel, k.channel) << k.dfgc;
    EXPECT_EQ(d.altitude_preselect, k.altitude) << k.preselect;
    EXPECT_EQ(d.heading_select, k.heading_select) << k.heading;
    EXPECT_EQ(d.autothrottle_switch.code, k.switch_code) << k.at_switch;
  }
}

}  // namespace
