// The hydraulic, gear, brake, steering and pushback gauges. Elements and
// click areas are named after the file keys of their controls; a control
// with two areas has them named "<key>_up" / "<key>_down" or
// "<key>_left" / "<key>_right".
#include "systems/hydraulics_gear.h"

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"

namespace {
// Mouse flags that the single-press areas ask the host to deliver. The handlers still check the
// flags with pressed() before they act.
constexpr uint32_t Press = Mouse::LeftPress;
// Scales the raw hydraulic-quantity token into the quart figure shown in the two quantity
// tooltips. For example, a token reading of 10000 gives about 11.6.
constexpr double QuartsPerUnit = 0.0011596757546589974;

// Gives the element and tooltip lambdas a const view of the shared cockpit, so these value
// callbacks read state without changing it.
const Cockpit& cp() { return cockpit(); }
// True while the simulator's on-ground token is nonzero. The tiller handler checks it, so steering
// events go out only while this holds.
bool on_ground() { return token(Token::OnGround) != 0.0; }
// The records of this file's panels, for the rows and elements below.
HydraulicsGear& hydraulics = cockpit().hyd;

// ---- Hydraulic pump panel -----------------------------------------------------------------

ElementDef pumps_elements[] = {
    control_strip("engine1", 10, 20, 30, 50, 3, element_control_frame<engine_pump_frame>, hydraulics.engine_pump[0]),
    control_strip("transfer", 45, 20, 30, 50, 3, element_control_frame<transfer_frame>, hydraulics.transfer),
    control_strip("aux", 80, 20, 30, 50, 3, element_control_frame<aux_pump_frame>, hydraulics.aux),
    control_strip("engine2", 115, 20, 30, 50, 3, element_control_frame<engine_pump_frame>, hydraulics.engine_pump[1]),
};

// Each pump switch gets two step areas on the same Control that its strip draws. The upper half
// calls the *_upper step function and the lower half calls the *_lower one.
const ControlStep engine1_up{&hydraulics.engine_pump[0], engine_pump_upper};
const ControlStep engine1_down{&hydraulics.engine_pump[0], engine_pump_lower};
// The transfer pump pairs its own upper and lower step functions with the single
// hydraulics.transfer control.
const ControlStep transfer_up{&hydraulics.transfer, transfer_upper};
const ControlStep transfer_down{&hydraulics.transfer, transfer_lower};
// The auxiliary pump follows the same upper/lower pattern on hydraulics.aux.
const ControlStep aux_up{&hydraulics.aux, aux_pump_upper};
const ControlStep aux_down{&hydraulics.aux, aux_pump_lower};
// Engine 2 reuses the engine-pump step functions of engine 1 and differs only in taking slot 1 of
// engine_pump.
const ControlStep engine2_up{&hydraulics.engine_pump[1], engine_pump_upper};
const ControlStep engine2_down{&hydraulics.engine_pump[1], engine_pump_lower};

// Each area list is a parent_box, then its child areas, then the end_parent and end_list
// terminators. Each 50-pixel switch strip is split at y=45, so the upper area covers 20..45 and
// the lower one 45..70, matching the control_strip rectangles above.
const MouseRect pumps_rects[] = {
    parent_box(149, 80),
    step_area("engine1_up", 10, 20, 30, 25, engine1_up, "Engine 1 hydraulic pump: HI / LOW / OFF"),
    step_area("engine1_down", 10, 45, 30, 25, engine1_down, "Engine 1 hydraulic pump: HI / LOW / OFF"),
    step_area("transfer_up", 45, 20, 30, 25, transfer_up, "Hydraulic transfer pump"),
    step_area("transfer_down", 45, 45, 30, 25, transfer_down, "Hydraulic transfer pump"),
    step_area("aux_up", 80, 20, 30, 25, aux_up, "Auxiliary hydraulic pump"),
    step_area("aux_down", 80, 45, 30, 25, aux_down, "Auxiliary hydraulic pump"),
    step_area("engine2_up", 115, 20, 30, 25, engine2_up, "Engine 2 hydraulic pump: HI / LOW / OFF"),
    step_area("engine2_down", 115, 45, 30, 25, engine2_down, "Engine 2 hydraulic pump: HI / LOW / OFF"),
    end_parent(),
    end_list(),
};

// ---- Hydraulic pressure and quantity meters -------------------------------------------------

ElementDef pressure1_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                           [](const ElementDef*) { return hydraulic_pressure(cp(), 0); })};
// Same needle as engine 1, but reading hydraulic_pressure for index 1. The four meters differ only
// in the function they call and the index they pass.
ElementDef pressure2_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                           [](const ElementDef*) { return hydraulic_pressure(cp(), 1); })};
// The quantity needle takes hydraulic_quantity(cp(), 0). Its tooltip below instead reads the
// Engine1HydraulicQuantity token and scales it with QuartsPerUnit.
ElementDef quantity1_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                           [](const ElementDef*) { return hydraulic_quantity(cp(), 0); })};
// Engine 2 quantity needle, using index 1.
ElementDef quantity2_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                           [](const ElementDef*) { return hydraulic_quantity(cp(), 1); })};

// The lambda ignores its argument and recomputes the pressure from the cockpit. It divides by
// HydPerPsi so that the %1!d! slot shows PSI rather than the needle value.
const TooltipArg pressure1_args[] = {{0, [](double) { return hydraulic_pressure(cp(), 0) / HydPerPsi; }, nullptr}};
// Same as engine 1, for pressure index 1.
const TooltipArg pressure2_args[] = {{0, [](double) { return hydraulic_pressure(cp(), 1) / HydPerPsi; }, nullptr}};
// Unlike the pressure tooltips, this one takes the Engine1HydraulicQuantity token as its input and
// only multiplies it by QuartsPerUnit.
const TooltipArg quantity1_args[] = {
    {Token::Engine1HydraulicQuantity, [](double v) { return v * QuartsPerUnit; }, nullptr}};
// The engine 2 quantity tooltip reads the Engine2HydraulicQuantity token with the same scale.
const TooltipArg quantity2_args[] = {
    {Token::Engine2HydraulicQuantity, [](double v) { return v * QuartsPerUnit; }, nullptr}};

// A tooltip-only area: it has no mouse flags and a null handler, so the whole 300x300 face shows
// the text with one argument, pressure1_args, substituted for %1.
const MouseRect pressure1_rects[] = {parent_box(300, 300),
                                     click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr,
                                                "Engine 1 Hydraulic Pressure:\nPressure: %1!d! PSI", pressure1_args, 1),
                                     end_parent(), end_list()};
// Tooltip-only area for pressure 2, built the same way with pressure2_args.
const MouseRect pressure2_rects[] = {parent_box(300, 300),
                                     click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr,
                                                "Engine 2 Hydraulic Pressure:\nPressure: %1!d! PSI", pressure2_args, 1),
                                     end_parent(), end_list()};
// Tooltip-only area whose %1 comes from quantity1_args, the scaled token value.
const MouseRect quantity1_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Engine 1 Hydraulic Quantity:\nQuantity: %1!d! Quarts",
               quantity1_args, 1),
    end_parent(), end_list()};
// Same layout as quantity 1, fed by quantity2_args.
const MouseRect quantity2_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Engine 2 Hydraulic Quantity:\nQuantity: %1!d! Quarts",
               quantity2_args, 1),
    end_parent(), end_list()};
}  // namespace

// Each exported header ties a panel name to its element and area arrays. The sizes repeat the
// parent_box dimensions, and nullptr means the gauge has no service callback.
GaugeHeader gauge_hydraulic_pumps = gauge("Hydraulic Pumps", 149, 149, 80, pumps_elements, pumps_rects, nullptr);
GaugeHeader gauge_hydraulic_pressure_1 =
    gauge("Hydraulic Pressure 1", 300, 300, 300, pressure1_elements, pressure1_rects, nullptr);
GaugeHeader gauge_hydraulic_pressure_2 =
    gauge("Hydraulic Pressure 2", 300, 300, 300, pressure2_elements, pressure2_rects, nullptr);
GaugeHeader gauge_hydraulic_quantity_1 =
    gauge("Hydraulic Quantity 1", 300, 300, 300, quantity1_elements, quantity1_rects, nullptr);
GaugeHeader gauge_hydraulic_quantity_2 =
    gauge("Hydraulic Quantity 2", 300, 300, 300, quantity2_elements, quantity2_rects, nullptr);

// ---- Gear handle, indicators, lock light, alternate gear -------------------------------------------
namespace {
// The handle strip has 18 frames. handle_frame is shifted down by one, so a handle_frame of 1
// draws frame 0 and 18 draws frame 17.
ElementDef gear_handle_elements[] = {
    element(ElementKind::FrameStrip, "handle", nullptr, 10, 10, 54, 200, 18,
            [](const ElementDef*) -> double { return hydraulics.handle_frame - 1; }),
};
const MouseRect gear_handle_rects[] = {
    parent_box(74, 220),
    click_area(
        "handle", 10, 10, 54, 200, Press,
        [](const MouseRect*, const PixPoint*, uint32_t f) -> int32_t {
          // Only a press moves the lever, and gear_handle_click decides the new handle state from
          // the hydraulics record.
          if (pressed(f)) gear_handle_click(hydraulics);
          // Every mouse handler in this file returns 1 whether or not the flags held a press.
          return 1;
        },
        nullptr, "Landing gear lever"),
    end_parent(),
    end_list(),
};

// Three leg indicators of three frames each, taken from gear_leg_frame with each leg's token, plus
// the GEAR HANDLE light driven by gear_handle_light.
ElementDef gear_indicator_elements[] = {
    element(ElementKind::FrameStrip, "left", nullptr, 10, 60, 30, 30, 3,
            [](const ElementDef*) -> double { return gear_leg_frame(cp(), Token::GearLeft); }),
    element(ElementKind::FrameStrip, "nose", nullptr, 47, 20, 30, 30, 3,
            [](const ElementDef*) -> double { return gear_leg_frame(cp(), Token::GearNose); }),
    element(ElementKind::FrameStrip, "right", nullptr, 85, 60, 30, 30, 3,
            [](const ElementDef*) -> double { return gear_leg_frame(cp(), Token::GearRight); }),
    element(ElementKind::Light, "GEAR HANDLE", "GEAR", 47, 100, 30, 15, 2,
            [](const ElementDef*) { return lit(gear_handle_light(cp())); }),
};
// The test area drives hydraulics.transit through spring_area, the same helper the brake
// temperature test button uses.
const MouseRect gear_indicator_rects[] = {
    parent_box(125, 125),
    spring_area("test", 47, 60, 30, 30, hydraulics.transit, "Gear lights test"),
    end_parent(),
    end_list(),
};

// A single 18x18 light lit from gear_lock_light.
ElementDef gear_lock_elements[] = {
    element(ElementKind::Light, "gear_lock", nullptr, 0, 0, 18, 18, 2,
            [](const ElementDef*) { return lit(gear_lock_light(cp())); }),
};

// Tooltip only: it has no mouse flags and no handler.
const MouseRect gear_lock_rects[] = {
    parent_box(18, 18), click_area("tooltip", 0, 0, 18, 18, 0, nullptr, nullptr, "Nose gear down and locked"),
    end_parent(), end_list()};

// The alternate-gear handle has 36 frames, chosen by element_code_minus_one from the
// alternate_gear control.
ElementDef alternate_gear_elements[] = {
    control_strip("alternate_gear_handle", 10, 10, 100, 100, 36, element_code_minus_one, hydraulics.alternate_gear),
};
// The 100x100 handle is split at y=60 into a stow half and a pull half. Both halves pass
// now_ticks() along with the hydraulics record, so the step functions receive the click time.
const MouseRect alternate_gear_rects[] = {
    parent_box(121, 121),
    click_area(
        "alternate_gear_handle_up", 10, 10, 100, 50, Press,
        [](const MouseRect*, const PixPoint*, uint32_t f) -> int32_t {
          if (pressed(f)) alternate_gear_upper(hydraulics, now_ticks());
          return 1;
        },
        nullptr, "Alternate gear extension: stow"),
    click_area(
        "alternate_gear_handle_down", 10, 60, 100, 50, Press,
        [](const MouseRect*, const PixPoint*, uint32_t f) -> int32_t {
          if (pressed(f)) alternate_gear_lower(hydraulics, now_ticks());
          return 1;
        },
        nullptr, "Alternate gear extension: pull"),
    end_parent(),
    end_list(),
};
}  // namespace

// The gear handle gauge is 74 wide and 220 tall, matching its parent_box.
GaugeHeader gauge_gear_handle = gauge("Gear_Handle", 74, 74, 220, gear_handle_elements, gear_handle_rects, nullptr);
GaugeHeader gauge_gear_indicators =
    gauge("Gear_Indicators", 125, 125, 125, gear_indicator_elements, gear_indicator_rects, nullptr);
// The lock indicator is 18x18 with no callback.
GaugeHeader gauge_gear_lock_indicator =
    gauge("Gear Lock Indicator", 18, 18, 18, gear_lock_elements, gear_lock_rects, nullptr);
GaugeHeader gauge_alternate_gear =
    gauge("Alternate Gear", 121, 121, 121, alternate_gear_elements, alternate_gear_rects, nullptr);

// ---- Brakes: pressure, temperature, autobrake ---------------------------------------------------------
namespace {
// Two needles share one 300x300 face: left and right brake pressure, from brake_pressure_needle
// with index 0 and 1.
ElementDef brake_pressure_elements[] = {
    element(ElementKind::Needle, "left", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return brake_pressure_needle(cp(), 0); }),
    element(ElementKind::Needle, "right", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return brake_pressure_needle(cp(), 1); }),
};
// The tooltip text is fixed and takes no arguments.
const MouseRect brake_pressure_rects[] = {parent_box(300, 300),
                                          click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Brake Pressure."),
                                          end_parent(), end_list()};

// The needle and the tooltip both read brake_temperature_shown. The BRAKE TEMP light comes from a
// separate function, brake_temperature_light.
ElementDef brake_temperature_elements[] = {
    element(ElementKind::Needle, "temperature", nullptr, 0, 0, 200, 200, 0,
            [](const ElementDef*) { return brake_temperature_shown(cp()); }),
    element(ElementKind::Light, "BRAKE TEMP", "BRAKE TEMP", 70, 150, 60, 20, 2,
            [](const ElementDef*) { return lit(brake_temperature_light(cp())); }),
};
// The lambda ignores its input and calls brake_temperature_shown again when the tooltip is built.
const TooltipArg brake_temperature_args[] = {{0, [](double) { return brake_temperature_shown(cp()); }, nullptr}};
const MouseRect brake_temperature_rects[] = {
    parent_box(200, 200),
    click_area("tooltip", 0, 0, 200, 200, 0, nullptr, nullptr, "Brake Temperature:\nTemperature: %1!d!°",
               brake_temperature_args, 1),
    end_parent(), end_list()};

// The selector has 5 frames chosen by brake_selector_frame. The test button is a 2-frame strip lit
// from the brake_test control.
ElementDef brake_controls_elements[] = {
    control_strip("temp_selector", 5, 5, 55, 40, 5, element_control_frame<brake_selector_frame>,
                  hydraulics.temp_selector),
    control_strip("test", 20, 48, 25, 15, 2, element_control_lit, hydraulics.brake_test),
};
// The left (27 px) and right (28 px) halves of the selector step the same control, through
// brake_selector_left and brake_selector_right.
const ControlStep brake_selector_left_row{&hydraulics.temp_selector, brake_selector_left};
const ControlStep brake_selector_right_row{&hydraulics.temp_selector, brake_selector_right};
// The spring test area writes the same brake_test control that the strip above displays.
const MouseRect brake_controls_rects[] = {
    parent_box(65, 65),
    step_area("temp_selector_left", 5, 5, 27, 40, brake_selector_left_row, "Brake temperature selector"),
    step_area("temp_selector_right", 32, 5, 28, 40, brake_selector_right_row, "Brake temperature selector"),
    spring_area("test", 20, 48, 25, 15, hydraulics.brake_test, "Brake temperature test"),
    end_parent(),
    end_list(),
};

ElementDef auto_brake_elements[] = {
    control_strip("arm", 10, 10, 30, 30, 2, element_code_picture<HydCode::AutobrakeArmed>, hydraulics.autobrake_arm),
    control_strip("mode", 45, 10, 40, 40, 5, element_code_minus_one, hydraulics.autobrake_mode),
};
// The arm button is a single step area. The mode knob uses a Selector that passes -1 or +1 to
// autobrake_mode_step.
const ControlStep autobrake_arm{&hydraulics.autobrake_arm, autobrake_arm_click};
const Selector autobrake_mode_left{&hydraulics.autobrake_mode, autobrake_mode_step, -1};
const Selector autobrake_mode_right{&hydraulics.autobrake_mode, autobrake_mode_step, +1};
// The mode halves span x 45..65 and 65..85, dividing the 40-px knob drawn at x=45.
const MouseRect auto_brake_rects[] = {
    parent_box(91, 60),
    step_area("arm", 10, 10, 30, 30, autobrake_arm, "Autobrake: arm / disarm"),
    selector_area("mode_left", 45, 10, 20, 40, autobrake_mode_left, "Autobrake: T.O., OFF, MIN, MED, MAX"),
    selector_area("mode_right", 65, 10, 20, 40, autobrake_mode_right, "Autobrake: T.O., OFF, MIN, MED, MAX"),
    end_parent(),
    end_list(),
};
}  // namespace

GaugeHeader gauge_brake_pressure =
    gauge("Brake_Pressure", 300, 300, 300, brake_pressure_elements, brake_pressure_rects, nullptr);
GaugeHeader gauge_brake_temperature =
    gauge("Brake Temperature", 200, 200, 200, brake_temperature_elements, brake_temperature_rects, nullptr);
GaugeHeader gauge_brake_temperature_controls =
    gauge("Brake Temperature Controls", 65, 65, 65, brake_controls_elements, brake_controls_rects, nullptr);
// The autobrake gauge is 91 wide and 60 tall.
GaugeHeader gauge_auto_brake = gauge("Auto Brake", 91, 91, 60, auto_brake_elements, auto_brake_rects, nullptr);

// ---- Tiller and pushback -----------------------------------------------------------------------
namespace {
// A 31-frame tiller wheel whose frame comes from tiller_wheel_frame.
ElementDef stearing_elements[] = {
    element(ElementKind::FrameStrip, "wheel", nullptr, 0, 0, 280, 280, 31,
            [](const ElementDef*) { return tiller_wheel_frame(); }),
};
// The park-brake area sends ParkingBrakes with parameter 0.
const EventButton park_brake_release{Event::ParkingBrakes, 0};
// The tiller band is the top 100 pixels. Because Drag is also requested, moving the mouse while
// held sends a new TillerSet event on each drag callback.
const MouseRect stearing_rects[] = {
    parent_box(280, 280),
    click_area(
        "tiller", 0, 0, 280, 100, Press | Mouse::Drag,
        [](const MouseRect*, const PixPoint* p, uint32_t f) -> int32_t {
          // Acts only on a press or drag, with a position given, while on the ground. tiller_value
          // turns the x pixel into the event parameter, which is cast to uint32_t.
          if ((f & (Mouse::LeftPress | Mouse::Drag)) != 0 && p != nullptr && on_ground()) {
            send(Event::TillerSet, static_cast<uint32_t>(tiller_value(p->x)));
          }
          return 1;
        },
        nullptr, "Nose wheel steering tiller"),
    event_area("park_brake", 110, 110, 60, 60, park_brake_release, "PARK BRAKE\nPUSH TO RELEASE"),
    end_parent(),
    end_list(),
};

// The template argument fixes the action: 0 closes the Pushback window, and the other values are
// passed to pushback_option. The areas below use 1 to 3.
template <int Option>
int32_t click_pushback(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Anything other than a press is ignored but still returns 1.
  if (!pressed(flags)) return 1;
  if (Option == 0) {
    close_window(WindowId::Pushback);
  } else {
    pushback_option(cockpit(), Option);
  }
  return 1;
}
// A single-frame picture whose callback returns a constant 0.
ElementDef pushback_elements[] = {
    element(ElementKind::Picture, "panel", nullptr, 0, 0, 600, 200, 1, [](const ElementDef*) -> double { return 0; }),
};
// Three 170-px option tiles start at x 20, 210 and 400, and a 35x30 close box sits at the top
// right.
const MouseRect pushback_rects[] = {
    parent_box(600, 200),
    click_area("option_1", 20, 40, 170, 120, Press, click_pushback<1>, nullptr, "Pushback"),
    click_area("option_2", 210, 40, 170, 120, Press, click_pushback<2>, nullptr, "Pushback, then engine start"),
    click_area("option_3", 400, 40, 170, 120, Press, click_pushback<3>, nullptr, "Engine start with the ground crew"),
    click_area("close", 560, 5, 35, 30, Press, click_pushback<0>, nullptr, "Close"),
    end_parent(),
    end_list(),
};
}  // namespace

// The steering wheel gauge is 280 square with no callback.
GaugeHeader gauge_stearing_wheel = gauge("Stearing Wheel", 280, 280, 280, stearing_elements, stearing_rects, nullptr);
// The pushback gauge is 600 by 200.
GaugeHeader gauge_pushback = gauge("Pushback", 600, 600, 200, pushback_elements, pushback_rects, nullptr);

// ---- Controls drawn on other units' gauges ----------------------------------------------------------

int32_t mouse_horn_silence(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (flags & Mouse::LeftPress) horn_silence_button(hydraulics, true);
  if (flags & Mouse::LeftRelease) horn_silence_button(hydraulics, false);
  return 1;
}

// Only a press toggles the anti-skid control, through anti_skid_click.
int32_t mouse_anti_skid(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) anti_skid_click(hydraulics.anti_skid);
  return 1;
}
// A press sets anti_skid_test to HydCode::AntiSkidTest, and a release puts it back to Code::Off.
// The Various panel requests both flags for this area.
int32_t mouse_anti_skid_test(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (flags & Mouse::LeftPress) spring_press(hydraulics.anti_skid_test, HydCode::AntiSkidTest);
  if (flags & Mouse::LeftRelease) spring_release(hydraulics.anti_skid_test, Code::Off);
  return 1;
}
// Gives frame 1 when anti_skid_armed_frame is true and frame 0 otherwise.
double element_anti_skid(const ElementDef*) { return anti_skid_armed_frame(hydraulics) ? 1.0 : 0.0; }
// Frame 1 only while the test code is held, which lasts from press to release.
double element_anti_skid_test(const ElementDef*) {
  return hydraulics.anti_skid_test.code == HydCode::AntiSkidTest ? 1.0 : 0.0;
}
// Wheel-not-turning light, read from the const cockpit view.
double element_wheel_not_turning(const ElementDef*) { return lit(wheel_not_turning_light(cp())); }
// ABS light, read the same way.
double element_abs_light(const ElementDef*) { return lit(abs_light(cp())); }
