// The fuel pump panel, the fuel quantity gauge with its weight readout and
// payload setting, the fuel-used reset button and the fuel temperature
// indicator. Click areas are named by the file key of the control they
// change.
#include "systems/fuel.h"

#include "cockpit/cockpit.h"
#include "frame/panel_state.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"
#include "host/ids.h"
#include "systems/engines.h"

namespace {
constexpr uint32_t Press = Mouse::LeftPress;
// Registering both press and release lets the handler see the button go down and come up.
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;
// Held buttons keep delivering RepeatHeld events, so the payload steps repeat while the mouse
// stays down.
constexpr uint32_t PressRepeat = Mouse::LeftPress | Mouse::RepeatHeld;

Cockpit& cpw() { return cockpit(); }
const Cockpit& cp() { return cockpit(); }
// Counterpart of pressed, used by the buttons that act on both edges.
bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }

// ---- Fuel pumps ----------------------------------------------------------------------------
template <FuelPump P>
constexpr ElementDef pump_switch(const char* key, int32_t x, int32_t y) {
  // The pump's entry in the fuel state, indexed by the enum value, picks which of the two frames
  // is lit.
  return element_control(ElementKind::FrameStrip, key, nullptr, x, y, 30, 40, 2, element_control_lit,
                         cockpit().fuel.pump[static_cast<int>(P)]);
}
template <FuelPump P>
int32_t click_pump(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Only the press is passed on; what a press does to the pump is left to fuel_pump_click.
  if (pressed(flags)) fuel_pump_click(cpw().fuel, P);
  return 1;
}

// Three columns at x 10, 70 and 130 and two rows at y 10 and 60; pumps_rects repeats these
// positions, so both must be moved together.
ElementDef pumps_elements[] = {
    pump_switch<FuelPump::FwdLeft>("fwd_left", 10, 10),     pump_switch<FuelPump::FwdCenter>("fwd_center", 70, 10),
    pump_switch<FuelPump::FwdRight>("fwd_right", 130, 10),  pump_switch<FuelPump::AftLeft>("aft_left", 10, 60),
    pump_switch<FuelPump::AftCenter>("aft_center", 70, 60), pump_switch<FuelPump::AftRight>("aft_right", 130, 60),
};

// Each area has the same box as its switch element and uses the same key as its name.
const MouseRect pumps_rects[] = {
    parent_box(174, 110),
    click_area("fwd_left", 10, 10, 30, 40, Press, click_pump<FuelPump::FwdLeft>, nullptr, "Left forward fuel pump"),
    click_area("fwd_center", 70, 10, 30, 40, Press, click_pump<FuelPump::FwdCenter>, nullptr,
               "Center forward fuel pump"),
    click_area("fwd_right", 130, 10, 30, 40, Press, click_pump<FuelPump::FwdRight>, nullptr, "Right forward fuel pump"),
    click_area("aft_left", 10, 60, 30, 40, Press, click_pump<FuelPump::AftLeft>, nullptr, "Left aft fuel pump"),
    click_area("aft_center", 70, 60, 30, 40, Press, click_pump<FuelPump::AftCenter>, nullptr, "Center aft fuel pump"),
    click_area("aft_right", 130, 60, 30, 40, Press, click_pump<FuelPump::AftRight>, nullptr, "Right aft fuel pump"),
    end_parent(),
    end_list(),
};

// ---- Fuel quantity ---------------------------------------------------------------------------
template <FuelReadout R, int Place>
double digit(const ElementDef*) {
  // Place is the power of ten to show, so Place 2 reads the hundreds digit of readout R.
  return fuel_readout_digit(cp(), R, Place);
}

// One digit element of a readout: NAME_PLACE, 10^PLACE, right to left.
#define DIGIT(R, NAME, PLACE, X, Y) \
  element(ElementKind::FrameStrip, NAME "_" #PLACE, nullptr, X, Y, 12, 18, 11, digit<FuelReadout::R, PLACE>)
// Digits are 12 pixels apart, highest place on the left; the six weight digits run from x 45 to
// 105, the centre and total readouts share columns 57 to 105, and each strip has 11 frames.
ElementDef quantity_elements[] = {
    DIGIT(Left, "left", 3, 4, 10),       DIGIT(Left, "left", 2, 16, 10),      DIGIT(Left, "left", 1, 28, 10),
    DIGIT(Left, "left", 0, 40, 10),      DIGIT(Centre, "centre", 4, 57, 40),  DIGIT(Centre, "centre", 3, 69, 40),
    DIGIT(Centre, "centre", 2, 81, 40),  DIGIT(Centre, "centre", 1, 93, 40),  DIGIT(Centre, "centre", 0, 105, 40),
    DIGIT(Right, "right", 3, 70, 10),    DIGIT(Right, "right", 2, 82, 10),    DIGIT(Right, "right", 1, 94, 10),
    DIGIT(Right, "right", 0, 106, 10),   DIGIT(Total, "total", 4, 57, 70),    DIGIT(Total, "total", 3, 69, 70),
    DIGIT(Total, "total", 2, 81, 70),    DIGIT(Total, "total", 1, 93, 70),    DIGIT(Total, "total", 0, 105, 70),
    DIGIT(Weight, "weight", 5, 45, 100), DIGIT(Weight, "weight", 4, 57, 100), DIGIT(Weight, "weight", 3, 69, 100),
    DIGIT(Weight, "weight", 2, 81, 100), DIGIT(Weight, "weight", 1, 93, 100), DIGIT(Weight, "weight", 0, 105, 100),
};
#undef DIGIT

// Press and release are handled separately, so the test lasts as long as the button is held.
int32_t click_test(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fuel_test_press(cpw().fuel);
  if (released(flags)) fuel_test_release(cpw().fuel);
  return 1;
}
// Both the first press and each held repeat call payload_click; the tooltips give the steps as 25
// when fine and 100 when coarse.
template <bool Coarse, int Direction>
int32_t click_payload(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & PressRepeat) != 0) payload_click(cpw().fuel, Coarse, Direction);
  return 1;
}

// The four payload buttons are 20 wide and 22 apart, from x 35 to 121, in the same row as the test
// button.
const MouseRect quantity_rects[] = {
    parent_box(126, 150),
    click_area("test", 5, 125, 25, 20, PressRelease, click_test, nullptr, "Fuel quantity test"),
    click_area("payload_coarse_down", 35, 125, 20, 20, PressRepeat, click_payload<true, -1>, nullptr, "Payload -100"),
    click_area("payload_fine_down", 57, 125, 20, 20, PressRepeat, click_payload<false, -1>, nullptr, "Payload -25"),
    click_area("payload_fine_up", 79, 125, 20, 20, PressRepeat, click_payload<false, 1>, nullptr, "Payload +25"),
    click_area("payload_coarse_up", 101, 125, 20, 20, PressRepeat, click_payload<true, 1>, nullptr, "Payload +100"),
    end_parent(),
    end_list(),
};

// Every service is handed to gauge_section along with the panel state and the "FUEL QUANTITY"
// section name, so that helper decides which services read or write the fuel section.
void quantity_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  gauge_section(cockpit().panel, service_id, "FUEL QUANTITY", fuel_quantity_section, cockpit().fuel);
}

// ---- Fuel used reset ---------------------------------------------------------------------------
ElementDef reset_elements[] = {
    element_control(ElementKind::FrameStrip, "reset", nullptr, 0, 0, 17, 17, 2, element_control_lit,
                    cockpit().engines.fuel_reset),
};
// Press and release go to separate engine calls, so the reset lasts for as long as the button is
// held.
int32_t click_reset(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fuel_reset_press(cpw().engines);
  if (released(flags)) fuel_reset_release(cpw().engines);
  return 1;
}
const MouseRect reset_rects[] = {
    parent_box(17, 17),
    click_area("reset", 0, 0, 17, 17, PressRelease, click_reset, nullptr, "Fuel used reset"),
    end_parent(),
    end_list(),
};

// ---- Fuel temperature ---------------------------------------------------------------------------
ElementDef temperature_elements[] = {
    element(ElementKind::Needle, "left", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return fuel_temperature_left_needle(cp()); }),
    element(ElementKind::Needle, "right", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return fuel_temperature_right_needle(cp()); }),
};
// The two entries fill %1 and %2 of the tooltip in order; both read the same ambient temperature,
// converted with ambient_celsius, then add 2.3 for the left value and 3.2 for the right.
const TooltipArg temperature_args[] = {
    // The simulator carries the outside air temperature as degrees C / 256.
    {Token::AmbientTemperature, [](double v) { return ambient_celsius(v) + 2.3; }, nullptr},
    {Token::AmbientTemperature, [](double v) { return ambient_celsius(v) + 3.2; }, nullptr},
};
// Flags of 0 and a null handler make this area tooltip-only, covering the whole 300 by 300 gauge.
const MouseRect temperature_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Fuel Temperature.\nLeft : %1!d!°\nRight: %2!d!°",
               temperature_args, 2),
    end_parent(),
    end_list(),
};
}  // namespace

// The pump and reset gauges pass no callback, because their state comes only from their click
// handlers.
GaugeHeader gauge_fuel_pumps = gauge("Fuel_Pumps", 174, 174, 110, pumps_elements, pumps_rects, nullptr);
GaugeHeader gauge_fuel_quantity =
    gauge("Fuel_Quantity", 126, 126, 150, quantity_elements, quantity_rects, quantity_callback);
GaugeHeader gauge_fuel_reset = gauge("Fuel_Reset", 17, 17, 17, reset_elements, reset_rects, nullptr);
GaugeHeader gauge_fuel_temperature =
    gauge("Fuel_Temperature", 300, 300, 300, temperature_elements, temperature_rects, nullptr);
