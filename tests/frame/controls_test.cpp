/*
 * Tests the control record: how set_control keeps or replaces a requested code and sets its off
 * flag, the tick-driven timers (momentary return and delayed set) that the cockpit fixture drives
 * through Token::TickCount, and the mouse helpers that step, toggle or drag a control. The timer
 * tests move the tick by hand between calls, because each helper only acts when called.
 */
#include "frame/controls.h"

#include <gtest/gtest.h>

#include "support/cockpit_fixture.h"

struct CodeCase {
  int32_t requested;
  int32_t code;
  int32_t off;
};

class SetControlCodes : public ::testing::TestWithParam<CodeCase> {};

// set_control also stops any running countdown by clearing timing.
TEST_P(SetControlCodes, StoresValidCodeAndOffFlag) {
  Control c;
  c.timing = 1;
  set_control(c, GetParam().requested);
  EXPECT_EQ(c.code, GetParam().code);
  EXPECT_EQ(c.off, GetParam().off);
  EXPECT_EQ(c.timing, 0);
}

// Codes 0 to 126 are kept. Of these, 109 to 122 set the off flag. Anything outside the range,
// including negatives, becomes 109 with off set.
INSTANTIATE_TEST_SUITE_P(Codes, SetControlCodes,
                         ::testing::Values(CodeCase{41, 41, 0}, CodeCase{0, 0, 0}, CodeCase{108, 108, 0},
                                           CodeCase{109, 109, 1}, CodeCase{122, 122, 1}, CodeCase{123, 123, 0},
                                           CodeCase{126, 126, 0}, CodeCase{127, 109, 1}, CodeCase{200, 109, 1},
                                           CodeCase{-5, 109, 1}, CodeCase{-1, 109, 1}));

class ControlTimers : public CockpitTest {};

// The deadline is the tick plus delay (start + 54). The code holds through start + 54 and returns
// only at start + 55, once the tick is past the deadline.
TEST_F(ControlTimers, MomentaryReturnsOnFirstCallAfterDelay) {
  Control c;
  c.delay = 54;
  set_control(c, 41);
  const double start = tick();
  momentary_return(c, 41, 109);  // starts the countdown
  EXPECT_EQ(c.timing, 1);
  EXPECT_DOUBLE_EQ(c.deadline, start + 54);
  for (int t = 1; t <= 54; ++t) {
    set(Token::TickCount, start + t);
    momentary_return(c, 41, 109);
    ASSERT_EQ(c.code, 41) << "returned early at tick +" << t;
  }
  set(Token::TickCount, start + 55);
  momentary_return(c, 41, 109);
  EXPECT_EQ(c.code, 109);
  EXPECT_EQ(c.off, 1);
  EXPECT_EQ(c.timing, 0);
}

// The countdown starts only when the code equals the first argument; 44 is never timed.
TEST_F(ControlTimers, MomentaryIgnoresOtherCodes) {
  Control c;
  c.delay = 5;
  set_control(c, 44);
  for (int t = 0; t < 20; ++t) {
    set(Token::TickCount, 1000 + t);
    momentary_return(c, 41, 109);
  }
  EXPECT_EQ(c.code, 44);
  EXPECT_EQ(c.timing, 0);
}

// After the tick jumps back to 4853, the deadline 5054 lies more than 200 ticks ahead and is reset
// to 4853, so the control returns at the next tick, 4854.
TEST_F(ControlTimers, DeadlineFarAheadIsPulledBackAfterTickJump) {
  Control c;
  c.delay = 54;
  set(Token::TickCount, 5000);
  set_control(c, 41);
  momentary_return(c, 41, 109);  // deadline 5054
  set(Token::TickCount, 4853);   // jumped back: 4853 + 200 < 5054
  momentary_return(c, 41, 109);
  EXPECT_DOUBLE_EQ(c.deadline, 4853);
  EXPECT_EQ(c.code, 41);
  set(Token::TickCount, 4854);
  momentary_return(c, 41, 109);
  EXPECT_EQ(c.code, 109);
}

// Exactly 200 ahead does not count as too far.
TEST_F(ControlTimers, DeadlineExactly200AheadIsKept) {
  Control c;
  c.delay = 54;
  set(Token::TickCount, 5000);
  set_control(c, 41);
  momentary_return(c, 41, 109);  // deadline 5054
  set(Token::TickCount, 4854);   // 4854 + 200 == 5054: not pulled back
  momentary_return(c, 41, 109);
  EXPECT_DOUBLE_EQ(c.deadline, 5054);
}

// Pending for 36 ticks: at +36 nothing happens and at +37 the code changes. The off flag keeps the
// value that 109 gave it.
TEST_F(ControlTimers, DelayedSetAppliesAfterDeadlineOnly) {
  Control c;
  set_control(c, 109);
  delayed_set(c, 2, 36);
  EXPECT_EQ(c.pending, 1);
  set(Token::TickCount, tick() + 36);
  EXPECT_FALSE(apply_delayed_set(c));
  EXPECT_EQ(c.code, 109);
  set(Token::TickCount, tick() + 1);
  EXPECT_TRUE(apply_delayed_set(c));
  EXPECT_EQ(c.code, 2);
  EXPECT_EQ(c.pending, 0);
  EXPECT_EQ(c.off, 1) << "a delayed set changes the code only";
  EXPECT_FALSE(apply_delayed_set(c));
}

// A fresh Control toggles to 41, which shows it starts at 109.
TEST(MousePatterns, ToggleSwitchesBetweenOnAndOff) {
  Control c;
  toggle_control(c);
  EXPECT_EQ(c.code, 41);
  EXPECT_EQ(c.off, 0);
  toggle_control(c);
  EXPECT_EQ(c.code, 109);
  set_control(c, 44);  // any code other than 109 toggles to off
  toggle_control(c);
  EXPECT_EQ(c.code, 109);
}

// From 49 toward 50 it passes the centre, 109, and then stays at 50.
TEST(MousePatterns, ThreePositionStepsThroughCentreAndStops) {
  Control c;
  set_control(c, 49);
  step_three_position(c, 49, 50);
  EXPECT_EQ(c.code, 109);
  step_three_position(c, 49, 50);
  EXPECT_EQ(c.code, 50);
  step_three_position(c, 49, 50);
  EXPECT_EQ(c.code, 50) << "stays at the far position";
  step_three_position(c, 50, 49);
  step_three_position(c, 50, 49);
  EXPECT_EQ(c.code, 49);
}

// A code that is not among the detents steps to the first detent.
TEST(MousePatterns, SelectorStepsWithinDetents) {
  const int32_t detents[] = {1, 2, 3, 4};
  Control c;
  set_control(c, 2);
  step_selector(c, detents, 4, +1);
  EXPECT_EQ(c.code, 3);
  step_selector(c, detents, 4, +1);
  step_selector(c, detents, 4, +1);
  EXPECT_EQ(c.code, 4);
  step_selector(c, detents, 4, -1);
  EXPECT_EQ(c.code, 3);
  set_control(c, 77);
  step_selector(c, detents, 4, +1);
  EXPECT_EQ(c.code, 1);
}

// Arguments are tick, slow step and fast step. 103 is within three ticks of 100 and gives the fast
// 5; 107 is four after 103 and gives the slow 1 again.
TEST(MousePatterns, RepeatKnobStepsFastWithinThreeTicks) {
  RepeatKnob k;
  EXPECT_EQ(repeat_knob_step(k, 100, 1, 5), 1);
  EXPECT_EQ(repeat_knob_step(k, 103, 1, 5), 5);
  EXPECT_EQ(repeat_knob_step(k, 107, 1, 5), 1);
}

// Travel from 10 to 110 maps inversely onto 16383 to 0. The midpoint 60 gives 8192, half of 16383
// rounded up, and travel outside the range is clamped.
TEST(MousePatterns, DragLeverMapsTravelToLeverRange) {
  EXPECT_EQ(drag_lever_position(10, 10, 110), 16383);
  EXPECT_EQ(drag_lever_position(110, 10, 110), 0);
  EXPECT_EQ(drag_lever_position(60, 10, 110), 8192);
  EXPECT_EQ(drag_lever_position(-50, 10, 110), 16383);
  EXPECT_EQ(drag_lever_position(500, 10, 110), 0);
}

// The callbacks find their Control through r.context. A toggle reacts only to the press, while a
// spring button goes to 41 on press and 109 on release.
TEST(MousePatterns, GenericCallbacksActOnTheirRecord) {
  Control c;
  MouseRect r{};
  r.context = &c;
  PixPoint p{0, 0};
  mouse_toggle(&r, &p, Mouse::LeftRelease);
  EXPECT_EQ(c.code, 109) << "a toggle acts on the press only";
  mouse_toggle(&r, &p, Mouse::LeftPress);
  EXPECT_EQ(c.code, 41);
  mouse_spring_button(&r, &p, Mouse::LeftRelease);
  EXPECT_EQ(c.code, 109);
  mouse_spring_button(&r, &p, Mouse::LeftPress);
  EXPECT_EQ(c.code, 41);
}
