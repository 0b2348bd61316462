// The performance management system: its computations and its control
// display unit. This header starts with the records other panels set (the
// cockpit presets set the keypad's shift layer to 43); the PMS unit adds the
// rest of its state here.
#pragma once

#include "frame/controls.h"

struct PmsState {
  Control shift;  // the keypad's second layer (L N R W E S - +): 41 on, 43 off
};
