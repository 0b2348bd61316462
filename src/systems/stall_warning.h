// The glareshield STALL light and the stick pusher, with the stall and
// overspeed test switches of the Various panel.
//
// When the simulator's stall warning (token 67) comes on, a stall episode
// opens and remembers an entry speed 5 knots below the airspeed of that
// moment. Should the airspeed fall below it while the warning lasts, the
// stick pusher acts: its STICK PUSHER light comes on, the trim wheel is
// pressed every frame while the yaw damper is on, and a nose-up elevator trim
// is re-centred three times a second. Pushing the STICK PUSHER light inhibits
// it: the episode ends and a new one opens at the present airspeed, so the
// pusher acts again only if the aircraft slows a further 5 knots. The STALL
// light flashes three times a second while the warning or the stall test
// lasts.
//
// The stall test switch has two test positions (65, 66) held by the mouse;
// it springs to 41 and returns to 109 three seconds later. A press lights the
// stall light and the stick pusher light for three seconds through the stall
// test record and sounds the stall warning. The overspeed test switch
// ("VARIOUS" "max_speed_warn_test") is held the same way, rests at 109 and
// sounds the overspeed warning.
#pragma once

#include <cstdint>

#include "frame/controls.h"

struct Cockpit;

namespace StallCode {
constexpr int32_t TestPosition1 = 65;  // a test switch held in its first position
constexpr int32_t TestPosition2 = 66;  // ... and in its second
}  // namespace StallCode

constexpr double StallTestTicks = 54.0;   // 3 seconds
constexpr double StallEntryMargin = 5.0;  // knots below the speed at which the warning came on

struct StallWarning {
  int32_t episode = 0;        // 1 from the warning's onset until it ends or the pusher is inhibited
  double entry_speed = 0.0;   // knots: below this the pusher acts
  int32_t pusher_active = 0;  // 1 while the stick pusher acts
  Control pusher_light;       // 41 lit; 109 (with `off`) dark or inhibited
  Control stall_light;        // 41 / 109, flashing while the warning sounds
  Control stall_test;         // 41 for 54 ticks after a stall test
  Control stall_test_switch;  // 65 / 66 held, 41 released, 109 at rest
};

// What the stall warning's update reads, filled each frame by the cycle from
// the frame and the simulator.
struct StallInputs {
  bool sim_frozen = false;
  bool pulse_167ms = false;    // the STALL light flashes on it
  bool pulse_333ms = false;    // a nose-up trim is re-centred on it
  bool stall_warning = false;  // the simulator's stall warning sounds
  double airspeed = 0.0;       // indicated, knots
  bool yaw_damper = false;     // on: the pusher presses the trim wheel
  double elevator_trim = 0.0;  // -16383..16383, negative nose up
};

// ---- Life cycle -------------------------------------------------------------------------
// Connect: no episode, pusher idle, every light dark, both stall test records
// at 109 with their 54-tick hold time.
void init_stall_warning(StallWarning& s);
// Update step 25, every frame: the episode, the pusher and its key events,
// the flashing STALL light and the stall test switch's return to rest.
void update_stall_warning(StallWarning& s, const StallInputs& in);
// Update step 29, every frame: the stall test record returns from 41 to 109
// once its hold time has run.
void update_stall_test(StallWarning& s);

// ---- Clicks -------------------------------------------------------------------------------
// The STICK PUSHER light: inhibits the pusher.
void stick_pusher_inhibit(StallWarning& s);
// The stall test switch held in `position` (65 or 66): the stall test starts
// and the stall warning is queued (once); released it springs to 41.
void stall_test_switch_press(Cockpit& c, int32_t position);
void stall_test_switch_release(StallWarning& s);
// The overspeed test switch held in `position` (65 or 66): the overspeed
// warning is queued (once); released it returns to 109.
void overspeed_test_switch_press(Cockpit& c, int32_t position);
void overspeed_test_switch_release(Cockpit& c);

// ---- Lights (true lit) and switch pictures -------------------------------------------------
// STALL: powered and (lamp test or its record at 41).
bool stall_light_lit(const Cockpit& c);
// STICK PUSHER: powered and (lamp test, the stall test, or its record at 41).
bool stick_pusher_lit(const Cockpit& c);
// A test switch's picture: 1 at 65, 2 at 66, else 0.
int32_t test_switch_frame(const Control& test_switch);
