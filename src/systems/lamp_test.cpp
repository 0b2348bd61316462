/*
 * Keeps the lamp test as a Control: a press sets it On with its off and timing counters zeroed,
 * and each update hands it to momentary_return to fall back to Off.
 */
#include "systems/lamp_test.h"

void init_lamp_test(Control& lamp_test) {
  lamp_test = Control{};
  set_control(lamp_test, Code::Off);
  lamp_test.delay = LampTestTicks;
}

void press_lamp_test(Control& lamp_test) {
  lamp_test.code = Code::On;
  lamp_test.off = 0;
  lamp_test.timing = 0;
}

void update_lamp_test(Control& lamp_test) { momentary_return(lamp_test, Code::On, Code::Off); }
