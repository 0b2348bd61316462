// The annunciator digital lights test button: a press lights every powered
// light and digital display for three seconds.
#include "systems/lamp_test.h"

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"

namespace {
ElementDef lamp_test_elements[] = {
    element_control(ElementKind::FrameStrip, "lamp_test", "LIGHTS TEST", 0, 0, 32, 32, 2,
                    element_control_frame<lamp_test_on>, cockpit().lamp_test),
};

const ControlStep lamp_test_press{&cockpit().lamp_test, press_lamp_test};

const MouseRect lamp_test_rects[] = {
    parent_box(32, 32),
    step_area("lamp_test", 0, 0, 32, 32, lamp_test_press, "Annunciator and digital lights test"),
    end_parent(),
    end_list(),
};
}  // namespace

GaugeHeader gauge_annunciator_digital_lights_test =
    gauge("Annunciator Digital Lights Test", 32, 32, 32, lamp_test_elements, lamp_test_rects, nullptr);
