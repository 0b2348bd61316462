/*
 * Runs the stall warning, stick pusher and their test switches. update_stall_warning takes a
 * StallInputs snapshot each call. A rising stall warning opens an episode and records an entry
 * speed, and a further fall in airspeed below it engages the pusher. The pusher then releases trim
 * each call until the warning clears or the crew presses the pusher light off through
 * stick_pusher_inhibit. The stall light flashes on the 167 ms pulse during a warning or a stall
 * test.
 */
#include "systems/stall_warning.h"

#include "cockpit/cockpit.h"
#include "host/host.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {

bool powered(const Cockpit& c) { return power_available(c.electrical); }

// entry_speed is left as it is, because the next episode overwrites it.
void end_episode(StallWarning& s) {
  s.episode = 0;
  s.pusher_active = 0;
  set_control(s.pusher_light, Code::Off);
}

bool is_test_position(int32_t position) {
  return position == StallCode::TestPosition1 || position == StallCode::TestPosition2;
}

}  // namespace

void init_stall_warning(StallWarning& s) {
  s = StallWarning{};
  set_control(s.pusher_light, Code::Off);
  set_control(s.stall_light, Code::Off);
  set_control(s.stall_test, Code::Off);
  s.stall_test.delay = StallTestTicks;
  set_control(s.stall_test_switch, Code::Off);
  s.stall_test_switch.delay = StallTestTicks;
}

void update_stall_warning(StallWarning& s, const StallInputs& in) {
  // Ending before starting lets a warning that clears and returns open a fresh episode in the
  // right order.
  if (!in.stall_warning && s.episode != 0) end_episode(s);
  if (in.stall_warning && s.episode == 0) {
    s.episode = 1;
    // The entry speed is the airspeed at onset less StallEntryMargin. After an inhibit, a warning
    // that is still on opens a new episode at the lower speed it meets.
    s.entry_speed = in.airspeed - StallEntryMargin;
  }
  // The crew pushed the light: this episode's pusher stands down.
  if (s.pusher_active != 0 && s.pusher_light.code == Code::Off) end_episode(s);
  if (s.episode != 0 && in.airspeed < s.entry_speed) {
    s.pusher_active = 1;
    set_control(s.pusher_light, Code::On);
  }
  if (s.pusher_active != 0) {
    // Sent on every call while the pusher is active and the yaw damper input is set.
    if (in.yaw_damper) send(Event::TrimWheelPress, 0);
    // Nose-up trim is taken out so the push is not fought by the stabilizer.
    if (!in.sim_frozen && in.pulse_333ms && in.elevator_trim < 0.0) send(Event::ElevatorTrimSet, 0);
  }

  if (!in.sim_frozen && in.pulse_167ms) {
    if (in.stall_warning || s.stall_test.code == Code::On) {
      // Flips the light on each 167 ms pulse, so it flashes. Otherwise the light goes dark on the
      // next pulse.
      set_control(s.stall_light, s.stall_light.code == Code::On ? Code::Off : Code::On);
    } else {
      set_control(s.stall_light, Code::Off);
    }
  }

  momentary_return(s.stall_test_switch, Code::On, Code::Off);
}

void update_stall_test(StallWarning& s) { momentary_return(s.stall_test, Code::On, Code::Off); }

void stick_pusher_inhibit(StallWarning& s) { set_control(s.pusher_light, Code::Off); }

void stall_test_switch_press(Cockpit& c, int32_t position) {
  if (!is_test_position(position)) return;
  set_control(c.stall.stall_test_switch, position);
  warning_test_stall_press(c);
}

void stall_test_switch_release(StallWarning& s) {
  // Only a held switch springs back; a release without its press changes nothing.
  if (is_test_position(s.stall_test_switch.code)) set_control(s.stall_test_switch, Code::On);
}

void overspeed_test_switch_press(Cockpit& c, int32_t position) {
  if (!is_test_position(position)) return;
  set_control(c.lights.max_speed_warn_test, position);
  warning_test_overspeed_press(c);
}

void overspeed_test_switch_release(Cockpit& c) { set_control(c.lights.max_speed_warn_test, Code::Off); }

bool stall_light_lit(const Cockpit& c) {
  return powered(c) && (lamp_test_on(c.lamp_test) || c.stall.stall_light.code == Code::On);
}

bool stick_pusher_lit(const Cockpit& c) {
  // The stall test also lights the pusher lamp, but still only with power.
  return powered(c) &&
         (lamp_test_on(c.lamp_test) || c.stall.stall_test.code == Code::On || c.stall.pusher_light.code == Code::On);
}

int32_t test_switch_frame(const Control& test_switch) {
  // Any code that is not a test position, including Off, shows frame 0.
  if (test_switch.code == StallCode::TestPosition1) return 1;
  if (test_switch.code == StallCode::TestPosition2) return 2;
  return 0;
}
