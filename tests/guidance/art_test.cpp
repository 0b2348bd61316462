// Automatic reserve thrust: its states through a take-off roll, an engine
// loss and a rejected take-off, and its switch.
#include "guidance/art.h"

#include <gtest/gtest.h>

namespace {

// One update's inputs and the state expected after it.
struct ArtStep {
  const char* what;
  bool on_ground;
  bool running;
  bool flaps_out;
  double n1_1, n1_2;
  int32_t state;
};

// Every step goes into the same Art, so each state carries into the next step and the order of the
// steps matters. Each step starts from a default ArtInputs with only these fields set.
void run(const ArtStep* steps, size_t n, Art& a) {
  for (size_t i = 0; i < n; ++i) {
    const ArtStep& k = steps[i];
    ArtInputs in;
    in.on_ground = k.on_ground;
    in.engines_running = k.running;
    in.flaps_out = k.flaps_out;
    in.n1[0] = k.n1_1;
    in.n1[1] = k.n1_2;
    update_art(a, in);
    EXPECT_EQ(a.state, k.state) << k.what;
  }
}

// Both N1s must be above 64 to arm. A split of exactly 30 (90 against 60) stays armed, while 90
// against 59.9 gives reserve, which then holds in the air with the flaps up.
TEST(ArtStates, TakeoffWithAnEngineLoss) {
  const ArtStep steps[] = {
      {"engines off", true, false, true, 0, 0, ArtState::Inactive},
      {"running, flaps up", true, true, false, 30, 30, ArtState::Inactive},
      {"flaps out: READY", true, true, true, 30, 30, ArtState::Ready},
      {"one engine above 64", true, true, true, 70, 60, ArtState::Ready},
      {"both above 64: armed", true, true, true, 90, 90, ArtState::Armed},
      {"30 points apart is not yet a loss", true, true, true, 90, 60, ArtState::Armed},
      {"more than 30 apart: reserve", true, true, true, 90, 59.9, ArtState::Reserve},
      {"reserve stays airborne, flaps up", false, true, false, 95, 20, ArtState::Reserve},
  };
  Art a;
  run(steps, std::size(steps), a);
}

// With both N1s below 58, armed drops back to READY. In the air, armed holds until the flaps come
// up, and after that READY is never reached again.
TEST(ArtStates, RejectedTakeoffAndLiftOff) {
  const ArtStep steps[] = {
      {"READY", true, true, true, 30, 30, ArtState::Ready},
      {"armed", true, true, true, 90, 90, ArtState::Armed},
      {"both below 58: READY again", true, true, true, 40, 57, ArtState::Ready},
      {"armed again", true, true, true, 90, 90, ArtState::Armed},
      {"airborne, flaps still out: stays armed", false, true, true, 90, 90, ArtState::Armed},
      {"flaps up: inactive", false, true, false, 90, 90, ArtState::Inactive},
      {"airborne never READY", false, true, true, 90, 90, ArtState::Inactive},
  };
  Art a;
  run(steps, std::size(steps), a);
  // READY drops when airborne.
  Art b;
  const ArtStep lift[] = {{"READY", true, true, true, 30, 30, ArtState::Ready},
                          {"airborne", false, true, true, 30, 30, ArtState::Inactive}};
  run(lift, std::size(lift), b);
}

// Full take-off rating holds in Reserve and Inactive but not in Armed.
TEST(ArtStates, SwitchOffForcesInactiveAndRatesFullTakeoff) {
  Art a;
  a.state = ArtState::Reserve;
  EXPECT_TRUE(art_full_takeoff(a));
  a.state = ArtState::Armed;
  EXPECT_FALSE(art_full_takeoff(a));
  set_control(a.art_switch, Code::Off);
  ArtInputs in;
  in.sim_frozen = true;
  // With the switch off, the update forces Inactive even though sim_frozen is set.
  update_art(a, in);
  EXPECT_EQ(a.state, ArtState::Inactive);
  EXPECT_TRUE(art_full_takeoff(a));
}

// Upper: Off to Auto, Auto to Normal, and Normal stays. Lower: Normal to Auto, Auto to Off, and
// Off stays. Each direction gets its own Control starting at from.
TEST(ArtSwitch, TwoClickAreas) {
  struct Case {
    int32_t from;
    int32_t upper;
    int32_t lower;
  } cases[] = {
      {Code::Off, ArtCode::Auto, Code::Off},
      {ArtCode::Auto, ArtCode::Normal, Code::Off},
      {ArtCode::Normal, ArtCode::Normal, ArtCode::Auto},
  };
  for (const Case& k : cases) {
    Control up;
    set_control(up, k.from);
    art_switch_upper(up);
    EXPECT_EQ(up.code, k.upper) << k.from;
    Control down;
    set_control(down, k.from);
    art_switch_lower(down);
    EXPECT_EQ(down.code, k.lower) << k.from;
  }
}

// In READY, the ready light follows the first flag. The reserve light stays dark with the first
// flag alone and lights when both flags are set.
TEST(ArtAnnunciator, ReadyAndArtWithPowerOrTest) {
  Art a;
  a.state = ArtState::Ready;
  EXPECT_TRUE(art_ready_light(a, true, false));
  EXPECT_FALSE(art_ready_light(a, false, true));
  EXPECT_FALSE(art_reserve_light(a, true, false));
  EXPECT_TRUE(art_reserve_light(a, true, true));
}

}  // namespace
