/*
 * Ends the autothrottle: switch Off, disconnect flag set, mode Off, and the simulator's arm
 * toggled off only when it reports armed.
 */
#include "guidance/autothrottle_disconnect.h"

#include "host/host.h"
#include "host/ids.h"

void autothrottle_disconnect(Control& autothrottle_switch, ThrustModes& t, bool sim_autothrottle_armed) {
  set_control(autothrottle_switch, Code::Off);
  t.autothrottle_disconnect_flag = 1;
  set_autothrottle_mode(t, AutothrottleMode::Off);
  if (sim_autothrottle_armed) send(Event::AutothrottleArmToggle, 0);
}
