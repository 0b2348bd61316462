// The autothrottle disconnect: the AUTO THROT switch going off, TURB, a
// throttle in reverse and loss of the DFGS bus all end the autothrottle the
// same way.
#pragma once

#include "frame/controls.h"
#include "guidance/thrust_rating.h"

// Switch to 109 with the disconnect flag set, autothrottle mode 0 (the mode it
// replaces kept as the previous one), and the simulator's autothrottle disarmed
// when `sim_autothrottle_armed`.
void autothrottle_disconnect(Control& autothrottle_switch, ThrustModes& t, bool sim_autothrottle_armed);
