/*
 * Tests the warning queue and the player that turns queued warning codes into voice clips, reading
 * back each Play the test host records with its tick. The queue keeps unique codes in order, lets
 * a code be put at the head, and holds at most 100. The player fixture connects the cockpit and
 * runs frames, so each raised code plays on the next frame and the one after it waits out a hold.
 * The stall, overspeed, stabilizer and test-button cases drive the warnings through tokens. A
 * parameterised table sets whole take-off configurations and checks the exact set of codes raised.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ostream>
#include <set>
#include <vector>

#include "support/cockpit_fixture.h"

namespace {

// Copies only the live slots codes[0..count), so slots past count never take part in a comparison.
std::vector<int32_t> queue_of(const WarningQueue& q) { return {q.codes.begin(), q.codes.begin() + q.count}; }

TEST(WarningQueue, KeepsOrderUniqueCodesHeadInsertsAndClears) {
  WarningQueue q;
  raise_warning(q, 10);
  raise_warning(q, 8);
  // A code already queued is not added a second time.
  raise_warning(q, 10);
  EXPECT_EQ(queue_of(q), (std::vector<int32_t>{10, 8}));
  raise_warning_first(q, Warning::FireRightEngine);
  raise_warning_first(q, Warning::FireLeftEngine);
  // Each head insert goes in front of the previous head, so the fire code raised last ends up
  // first.
  raise_warning_first(q, 8);  // already queued: stays where it is
  EXPECT_EQ(queue_of(q), (std::vector<int32_t>{1, 0, 10, 8}));
  clear_warning(q, 10);
  clear_warning(q, 24);  // not queued: nothing
  EXPECT_EQ(queue_of(q), (std::vector<int32_t>{1, 0, 8}));
  // Codes 0, 1 and 8 are already queued and are skipped as duplicates, so the queue fills to its
  // cap of 100 and then refuses further codes.
  for (int32_t code = 0; code < 200; ++code) raise_warning(q, code);
  EXPECT_EQ(q.count, 100);  // full: further codes are not taken
  clear_warning_queue(q);
  EXPECT_EQ(q.count, 0);
  EXPECT_EQ(q.next_play_tick, 0.0);
}

class WarningPlayerTest : public CockpitTest {
 protected:
  void SetUp() override {
    CockpitTest::SetUp();
    connect();
    // One frame after connecting, so every test starts from a cockpit that has already had an
    // update.
    run_frames(1);
  }
  // Ticks at which each sound id was played.
  std::vector<double> played(int32_t sound) {
    std::vector<double> t;
    for (const ReportedSound& r : host().sounds) {
      // Only Play reports count; loops, stops and level changes are ignored.
      if (r.id == sound && r.action == SoundAction::Play) t.push_back(r.tick);
    }
    return t;
  }
};

TEST_F(WarningPlayerTest, PlaysOneWarningAtATimeEachAfterThePreviousHold) {
  raise_warning(c().warnings, Warning::Gear);
  raise_warning(c().warnings, Warning::ApDisconnect);
  raise_warning(c().warnings, Warning::AltitudeAlert2);
  // run_frames raises TickCount before it calls the update, so the first warning plays on the tick
  // after this one.
  const double t0 = tick() + 1;
  run_frames(100);
  ASSERT_EQ(played(SoundId::GearWarning), std::vector<double>{t0});
  // The next warning plays one tick after the hold ends: the gear hold of 36 puts it at t0+37, and
  // the hold of 33 adds 34 more.
  ASSERT_EQ(played(SoundId::ApDisconnect), std::vector<double>{t0 + 37});         // hold 36
  ASSERT_EQ(played(SoundId::AltitudeAlert2), std::vector<double>{t0 + 37 + 34});  // hold 33
}

TEST_F(WarningPlayerTest, FireTestVoicesGoAheadOfWaitingWarnings) {
  // Gear up at low speed with the horn silenced: its owner neither clears the
  // queued horn nor raises it again.
  set(Token::GearHandle, 0);
  c().hyd.horn_silenced = true;
  raise_warning(c().warnings, Warning::GpwsSinkrate);
  raise_warning(c().warnings, Warning::Gear);
  // The fire codes arrive while the sink-rate call is still holding, so both head inserts go in
  // front of the waiting gear code.
  run_frames(1);  // sink rate plays, gear waits
  raise_warning_first(c().warnings, Warning::FireRightEngine);
  raise_warning_first(c().warnings, Warning::FireLeftEngine);
  run_frames(200);
  std::vector<int32_t> order;
  for (const ReportedSound& r : host().sounds) order.push_back(r.id);
  EXPECT_EQ(order, (std::vector<int32_t>{SoundId::GpwsSinkrate, SoundId::FireLeftEngine, SoundId::FireRightEngine,
                                         SoundId::GearWarning}));
}

TEST_F(WarningPlayerTest, CodesWithoutSoundAreDroppedWithoutHold) {
  // Code 77 has no sound; it and Unused are both dropped on the same frame without a hold, so gear
  // plays within three frames and the queue empties.
  c().warnings.codes[0] = 77;  // a stray code at the head
  c().warnings.count = 1;
  raise_warning(c().warnings, Warning::Unused);
  raise_warning(c().warnings, Warning::Gear);
  run_frames(3);
  EXPECT_EQ(c().warnings.count, 0);
  ASSERT_EQ(host().sounds.size(), 1u);
  EXPECT_EQ(host().sounds[0].id, SoundId::GearWarning);
}

TEST_F(WarningPlayerTest, MutedWarningsStillHoldTheQueue) {
  // A sound option of 1 mutes the clips, yet the player still takes the code and starts its
  // 36-tick hold.
  c().options.sound = 1;
  raise_warning(c().warnings, Warning::Gear);
  raise_warning(c().warnings, Warning::ApDisconnect);
  run_frames(1);
  EXPECT_TRUE(host().sounds.empty());
  EXPECT_EQ(queue_of(c().warnings), std::vector<int32_t>{Warning::ApDisconnect});
  EXPECT_EQ(c().warnings.next_play_tick, tick() + 36);
  run_frames(36);
  // On the 36th frame the hold has not yet passed; on the 37th, ApDisconnect is taken.
  EXPECT_EQ(c().warnings.count, 1);
  run_frames(1);
  EXPECT_EQ(c().warnings.count, 0);
}

TEST_F(WarningPlayerTest, AHoldFarAheadAfterATickJumpIsCancelled) {
  raise_warning(c().warnings, Warning::StabilizerMotion);  // hold 42
  run_frames(1);
  set(Token::TickCount, tick() - 2000);  // the flight was reloaded
  raise_warning(c().warnings, Warning::Gear);
  run_frames(2);
  EXPECT_EQ(played(SoundId::GearWarning).size(), 1u);
}

TEST_F(WarningPlayerTest, AStallRepeatsWhileItLastsAndStopsSoonAfter) {
  set(Token::StallWarning, 1);
  run_seconds(10);
  const auto during = played(SoundId::StallWarning);
  // Ten seconds is 180 ticks, and a stall clip is 29 ticks long, so the repeats must land between
  // these bounds.
  EXPECT_GE(during.size(), 5u);
  EXPECT_LE(during.size(), 10u);
  set(Token::StallWarning, 0);
  const double stopped = tick();
  run_seconds(5);
  const auto all = played(SoundId::StallWarning);
  // The allowance is one second (18 ticks) for the stall to be noticed as over, plus one stall
  // clip of 29 ticks.
  for (double t : all) EXPECT_LE(t, stopped + 18 + 29) << "played too long after the stall";
}

TEST_F(WarningPlayerTest, OverspeedSlatOverspeedAndTestButtons) {
  set(Token::MaxOperatingSpeed, 340 * 128);
  set(Token::IndicatedAirspeed, 345);
  run_seconds(1.1);
  EXPECT_FALSE(played(SoundId::OverspeedWarning).empty());
  set(Token::IndicatedAirspeed, 290);
  set(Token::FlapsHandle, 2000);
  // Long enough for the overspeed call and its hold to clear before the slat call can play.
  run_seconds(3);  // after the overspeed call's hold
  EXPECT_FALSE(played(SoundId::OverspeedSlatsWarning).empty());

  set(Token::IndicatedAirspeed, 0);
  set(Token::FlapsHandle, 0);
  run_seconds(4);
  host().sounds.clear();
  warning_test_stall_press(c());
  warning_test_overspeed_press(c());
  // The stall test keeps its code On through 54 frames and turns it Off by frame 57; each test
  // press plays its voice only once.
  EXPECT_EQ(c().stall.stall_test.code, Code::On);
  run_frames(54);
  EXPECT_EQ(c().stall.stall_test.code, Code::On);
  run_frames(3);
  EXPECT_EQ(c().stall.stall_test.code, Code::Off);
  EXPECT_EQ(played(SoundId::StallWarning).size(), 1u);
  EXPECT_EQ(played(SoundId::OverspeedWarning).size(), 1u);
}

TEST_F(WarningPlayerTest, StabilizerTrimAndMotionAreCalledInTheAirOnly) {
  // The token takes radians, so the test's degree values are converted here.
  auto degrees = [&](double d) { set(Token::StabilizerAngle, d / DegreesPerRadian); };
  set(Token::OnGround, 1);
  degrees(4);  // on the ground: remembered, not called
  run_seconds(2.1);
  // On the ground the angle is stored as the last announced angle, so later calls measure from 4
  // degrees.
  EXPECT_DOUBLE_EQ(c().aural.stab_angle_announced, 4);
  set(Token::OnGround, 0);
  degrees(5.5);  // 1.5 degrees: no call
  run_seconds(2.1);
  degrees(6.5);  // 2.5 from the last call, 1 in two seconds: trim call only
  run_seconds(2.1);
  EXPECT_EQ(played(SoundId::StabilizerTrim).size(), 1u);
  EXPECT_TRUE(played(SoundId::StabilizerMotion).empty());
  // 6.5 to 9 degrees is 2.5 in about two seconds: fast enough for the motion call, and far enough
  // from the last call for a second trim call.
  degrees(9);  // 2.5 degrees in two seconds: fast motion too
  run_seconds(4.1);
  EXPECT_EQ(played(SoundId::StabilizerMotion).size(), 1u);
  EXPECT_EQ(played(SoundId::StabilizerTrim).size(), 2u);
}

// ---- Take-off configuration warning ------------------------------------------

double radians_for_trim_units(double s) { return (s / 1.1 - 0.5) / 1.37931 / DegreesPerRadian; }

// One take-off configuration plus the exact set of warning codes it must raise.
struct TakeoffCase {
  const char* name;
  bool on_ground;
  double airspeed;
  double thr1, thr2;
  double stab_units;
  double flaps_handle;
  int32_t to_flaps;
  double spoiler;
  double parking_brake;
  std::set<int32_t> expected;
};

// Makes gtest print only the case name when a case fails.
void PrintTo(const TakeoffCase& k, std::ostream* os) { *os << k.name; }

class TakeoffWarningTest : public CockpitTest, public ::testing::WithParamInterface<TakeoffCase> {};

TEST_P(TakeoffWarningTest, RaisesExactlyTheWarningsOfTheConfiguration) {
  const TakeoffCase& k = GetParam();
  connect();
  c().frame.sim_frozen = false;
  // An unfrozen frame with the one-second pulse set, which every takeoff_warning_update call in
  // this test is given.
  c().frame.pulse[pulse_1s_b] = true;
  set(Token::OnGround, 1);
  set(Token::IndicatedAirspeed, 0);
  takeoff_warning_update(c());  // armed at the gate
  // A warning from before that the new configuration no longer has is cleared.
  for (int32_t code = Warning::ToStabilizer; code <= Warning::ToBrakes; ++code) raise_warning(c().warnings, code);
  set(Token::OnGround, k.on_ground ? 1 : 0);
  set(Token::IndicatedAirspeed, k.airspeed);
  set(Token::Engine1Throttle, k.thr1);
  set(Token::Engine2Throttle, k.thr2);
  set(Token::StabilizerAngle, radians_for_trim_units(k.stab_units));
  set(Token::FlapsHandle, k.flaps_handle);
  c().sound_inputs.speed_brake_extended = k.spoiler != 0;  // the speed brake's extended flag
  set(Token::ParkingBrake, k.parking_brake);
  c().sound_inputs.to_flaps = k.to_flaps;
  // A target of 5.0 units puts 6.5 and 3.8 outside the one-unit band and 5.9 inside it.
  c().sound_inputs.takeoff_trim_target = 5.0;
  takeoff_warning_update(c());
  const auto q = queue_of(c().warnings);
  // Compared as a set, so the order of the raised codes does not matter, but extra codes still
  // fail.
  EXPECT_EQ(std::set<int32_t>(q.begin(), q.end()), k.expected);
}

// Levers at 12000 raise warnings while levers at 10000 raise none, so the check arms somewhere
// above 10000.
constexpr double Thr = 12000;
INSTANTIATE_TEST_SUITE_P(
    Cases, TakeoffWarningTest,
    ::testing::Values(
        TakeoffCase{"good flaps 15", true, 40, Thr, Thr, 5.0, 5000, 124, 0, 0, {}},
        TakeoffCase{"good flaps 5", true, 40, Thr, Thr, 5.0, 2000, 123, 0, 0, {}},
        TakeoffCase{"flaps up with 5 selected", true, 40, Thr, Thr, 5.0, 0, 123, 0, 0, {Warning::ToSlats}},
        TakeoffCase{"flaps 20 with 15 selected", true, 40, Thr, Thr, 5.0, 8000, 124, 0, 0, {Warning::ToFlaps}},
        TakeoffCase{"flaps 20 selected and set", true, 40, Thr, Thr, 5.0, 8000, 125, 0, 0, {}},
        TakeoffCase{"flaps 20 with 25 selected", true, 40, Thr, Thr, 5.0, 8000, 126, 0, 0, {Warning::ToFlaps}},
        TakeoffCase{"flaps full", true, 40, Thr, Thr, 5.0, 15000, 123, 0, 0, {Warning::ToFlaps}},
        TakeoffCase{"stab nose up", true, 40, Thr, Thr, 6.5, 2000, 123, 0, 0, {Warning::ToStabilizer}},
        TakeoffCase{"stab nose down", true, 40, Thr, Thr, 3.8, 2000, 123, 0, 0, {Warning::ToStabilizer}},
        TakeoffCase{"stab within one unit", true, 40, Thr, Thr, 5.9, 2000, 123, 0, 0, {}},
        TakeoffCase{"spoilers out", true, 40, Thr, Thr, 5.0, 2000, 123, 3000, 0, {Warning::ToSpoiler}},
        TakeoffCase{"parking brake", true, 40, Thr, Thr, 5.0, 2000, 123, 0, 1, {Warning::ToBrakes}},
        TakeoffCase{"one lever forward", true, 40, 0, Thr, 5.0, 2000, 123, 0, 1, {Warning::ToBrakes}},
        TakeoffCase{"everything wrong",
                    true,
                    40,
                    Thr,
                    Thr,
                    9.0,
                    0,
                    125,
                    3000,
                    1,
                    {Warning::ToStabilizer, Warning::ToFlaps, Warning::ToSlats, Warning::ToSpoiler, Warning::ToBrakes}},
        TakeoffCase{"levers at 10000", true, 40, 10000, 10000, 9.0, 0, 125, 3000, 1, {}},
        TakeoffCase{"80 knots", true, 80, Thr, Thr, 9.0, 0, 125, 3000, 1, {}},
        TakeoffCase{"airborne", false, 40, Thr, Thr, 9.0, 0, 125, 3000, 1, {}}),
    [](const ::testing::TestParamInfo<TakeoffCase>& param_info) {
      std::string n = param_info.param.name;
      // Every character that is not a letter or digit becomes '_', so "flaps 20 with 15 selected"
      // becomes flaps_20_with_15_selected, a valid test name.
      std::replace_if(
          n.begin(), n.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
      return n;
    });

}  // namespace
