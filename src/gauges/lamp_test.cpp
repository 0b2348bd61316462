// The annunciator digital lights test button: a press lights every powered
// light and digital display for three seconds.
#include "systems/lamp_test.h"

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"

namespace {
ElementDef lamp_test_elements[] = {
    element(ElementKind::FrameStrip, "lamp_test", "LIGHTS TEST", 0, 0, 32, 32, 2,
            [](const ElementDef*) -> double { return lamp_test_on(cockpit().lamp_test) ? 1 : 0; }),
};

int32_t click_lamp_test(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) == 0) return 0;
  press_lamp_test(cockpit().lamp_test);
  return 1;
}

const MouseRect lamp_test_rects[] = {
    parent_box(32, 32),
    click_area("lamp_test", 0, 0, 32, 32, Mouse::LeftPress, click_lamp_test, nullptr,
               "Annunciator and digital lights test"),
    end_parent(),
    end_list(),
};
}  // namespace

GaugeHeader gauge_annunciator_digital_lights_test =
    gauge("Annunciator Digital Lights Test", 32, 32, 32, lamp_test_elements, lamp_test_rects, nullptr);
