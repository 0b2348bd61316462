// The annunciator lamp test: pressing the lights-test button lights every
// powered light and digital display of the cockpit for three seconds. The
// record holds 41 while the test runs and 109 otherwise.
#pragma once

#include "frame/controls.h"

constexpr double LampTestTicks = 54.0;  // 3 seconds

// At connect: dark, with its 54-tick hold time.
void init_lamp_test(Control& lamp_test);
// The button: starts (or restarts) the test.
void press_lamp_test(Control& lamp_test);
// Every frame: the test ends once its hold time has run.
void update_lamp_test(Control& lamp_test);
// True while the test runs. A light still needs its power to show lit.
inline bool lamp_test_on(const Control& lamp_test) { return lamp_test.code == Code::On; }
