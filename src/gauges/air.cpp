// The air-conditioning and pressurization panels, the pneumatic crossfeed
// levers, the recirculation fan and their indicators. Elements and click
// areas are named after the file keys of their controls; a control with two
// or three areas has them named "<key>_up" / "<key>_down",
// "<key>_left" / "<key>_right" or "<key>_decrease" / "<key>_auto" /
// "<key>_increase".
#include "systems/air.h"

#include "cockpit/cockpit.h"
#include "frame/panel_state.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"

namespace {
// Flag sets for the click areas: press only, press and release, and press with auto-repeat while
// held.
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;
constexpr uint32_t PressRepeat = Mouse::LeftPress | Mouse::RepeatHeld;
// Inches of mercury per millibar: the standard 1013.25 mb gives about 29.92 inHg on baro_in.
constexpr double InHgPerMb = 0.029529983071445;

// Mutable access for click handlers; cp() gives read-only access for lights, needles and tooltips.
Air& air() { return cockpit().air; }
const Cockpit& cp() { return cockpit(); }
// Accepts the press and each repeat while held, so PressRepeat areas step continuously.
bool pressed_or_held(uint32_t flags) { return (flags & (Mouse::LeftPress | Mouse::RepeatHeld)) != 0; }

// ---- Pressurization panel ----------------------------------------------------------------

ElementDef cabin_pressure_elements[] = {
    element(ElementKind::Digits, "landing_altitude", nullptr, 20, 20, 60, 16, 0,
            [](const ElementDef*) { return landing_altitude_readout(air()); }),
    control_strip("system_selector", 100, 20, 24, 24, 2, element_code_picture<AirCode::SystemPrimary>,
                  cockpit().air.system_selector),
    element(ElementKind::Light, "STBY ON", "STBY ON", 100, 48, 40, 12, 2,
            [](const ElementDef*) { return lit(system_selector_light(cp())); }),
    control_strip("rate_limit", 20, 70, 40, 40, 13, element_code_minus_one, cockpit().air.rate_limit),
    control_strip("manual_lever", 80, 70, 30, 60, 22, element_code_minus_one, cockpit().air.manual_lever),
    control_strip("rate_wheel", 120, 70, 30, 60, 6, element_code_minus_one, cockpit().air.rate_wheel),
    element(ElementKind::Light, "press_button", "TEST", 130, 140, 24, 14, 2,
            [](const ElementDef*) { return lit(press_button_light(cp())); }),
    element(ElementKind::Digits, "baro_in", nullptr, 20, 140, 50, 14, 0,
            [](const ElementDef*) { return token(Token::AltimeterSettingMb) * InHgPerMb; }),
    element(ElementKind::Digits, "baro_mb", nullptr, 20, 155, 50, 14, 0,
            [](const ElementDef*) { return token(Token::AltimeterSettingMb); }),
};

// Shared by the four landing-altitude areas: direction is -1 or +1 and fine picks the small step,
// 10 feet against 100 by the tooltips; the current tick count goes with each step.
int32_t click_landing(const MouseRect* r, uint32_t flags, int direction, bool fine) {
  (void)r;
  if (pressed_or_held(flags)) landing_altitude_step(air(), direction, fine, now_ticks());
  return 1;
}

// Binds the primary/standby selector to system_selector_click for its step_area.
const ControlStep system_selector_row{&cockpit().air.system_selector, system_selector_click};
// The same rate_limit_step serves both halves of the rate-limit knob, told apart only by the -1 or
// +1.
const Selector rate_limit_left{&cockpit().air.rate_limit, rate_limit_step, -1};
const Selector rate_limit_right{&cockpit().air.rate_limit, rate_limit_step, +1};
// The barometric buttons send the simulator's altimeter-setting events rather than changing air
// state, and both readouts read the result back from its token.
const EventButton baro_decrease{Event::AltimeterSettingDecrease, 0};
const EventButton baro_increase{Event::AltimeterSettingIncrease, 0};

// The four landing-altitude areas sit side by side at x 20, 35, 50 and 65, 15 wide each, in the
// row above the readout at y 20: coarse down, fine down, fine up, coarse up.
const MouseRect cabin_pressure_rects[] = {
    parent_box(167, 167),
    click_area(
        "landing_altitude_coarse_down", 20, 0, 15, 18, PressRepeat,
        [](const MouseRect* r, const PixPoint*, uint32_t f) { return click_landing(r, f, -1, false); }, nullptr,
        "Landing altitude: -100 feet"),
    click_area(
        "landing_altitude_fine_down", 35, 0, 15, 18, PressRepeat,
        [](const MouseRect* r, const PixPoint*, uint32_t f) { return click_landing(r, f, -1, true); }, nullptr,
        "Landing altitude: -10 feet"),
    click_area(
        "landing_altitude_fine_up", 50, 0, 15, 18, PressRepeat,
        [](const MouseRect* r, const PixPoint*, uint32_t f) { return click_landing(r, f, +1, true); }, nullptr,
        "Landing altitude: +10 feet"),
    click_area(
        "landing_altitude_coarse_up", 65, 0, 15, 18, PressRepeat,
        [](const MouseRect* r, const PixPoint*, uint32_t f) { return click_landing(r, f, +1, false); }, nullptr,
        "Landing altitude: +100 feet"),
    step_area("system_selector", 100, 20, 24, 24, system_selector_row, "Pressure controller: primary / standby"),
    selector_area("rate_limit_left", 20, 70, 20, 40, rate_limit_left, "Cabin rate limit: decrease"),
    selector_area("rate_limit_right", 40, 70, 20, 40, rate_limit_right, "Cabin rate limit: increase"),
    click_area(
        "manual_lever", 80, 70, 30, 60, Press,
        [](const MouseRect*, const PixPoint*, uint32_t f) -> int32_t {
          // Each press passes the tick count to manual_lever_click, which decides the lever
          // change.
          if (pressed_or_held(f)) manual_lever_click(air(), now_ticks());
          return 1;
        },
        nullptr, "Pressurization: automatic / manual"),
    click_area(
        "rate_wheel_down", 120, 70, 30, 30, Press,
        [](const MouseRect*, const PixPoint*, uint32_t f) -> int32_t {
          // The wheel is split in two: the upper half, y 70 to 100, turns by -1 and the lower
          // half, y 100 to 130, by +1, one step per press.
          if (pressed_or_held(f)) rate_wheel_turn(air(), -1);
          return 1;
        },
        nullptr, "Manual cabin rate: -100 feet/minute"),
    click_area(
        "rate_wheel_up", 120, 100, 30, 30, Press,
        [](const MouseRect*, const PixPoint*, uint32_t f) -> int32_t {
          // Both halves call rate_wheel_turn without a tick count, unlike the lever and the
          // landing-altitude steps.
          if (pressed_or_held(f)) rate_wheel_turn(air(), +1);
          return 1;
        },
        nullptr, "Manual cabin rate: +100 feet/minute"),
    spring_area("press_button", 130, 140, 24, 14, cockpit().air.press_button, "Pressurization test"),
    event_area("baro_decrease", 75, 140, 20, 24, baro_decrease, "Barometric setting: decrease"),
    event_area("baro_increase", 95, 140, 20, 24, baro_increase, "Barometric setting: increase"),
    end_parent(),
    end_list(),
};

// ---- Cabin indicators ----------------------------------------------------------------

ElementDef cabin_indicator_elements[] = {
    element(ElementKind::Needle, "cabin_altitude", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) { return air().cabin_altitude; }),
    element(ElementKind::Needle, "differential", nullptr, 0, 0, 400, 400, 0,
            [](const ElementDef*) { return differential_indicator(air()); }),
};
// Argument order follows the insert numbers: %1 is the cabin altitude as a whole number, %2 the
// differential with two decimals.
const TooltipArg cabin_indicator_args[] = {
    {0, [](double) { return cp().air.cabin_altitude; }, nullptr},
    {0, [](double) { return differential_indicator(cp().air); }, nullptr},
};
// A whole-face area with no flags and no handler, there only to carry the tooltip.
const MouseRect cabin_indicator_rects[] = {
    parent_box(400, 400),
    click_area("tooltip", 0, 0, 400, 400, 0, nullptr, nullptr,
               "Cabin Pressurization.\nCabin Altitude: %1!d! Feet\nPressure Differential: %2!.2f! PSI",
               cabin_indicator_args, 2),
    end_parent(),
    end_list(),
};

// The climb needle and its tooltip both use cabin_climb_fpm, so they show the same rate.
ElementDef cabin_climb_elements[] = {
    element(ElementKind::Needle, "climb", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return cabin_climb_fpm(air()); }),
};
// One argument, matching the single %1 insert and the count 1 passed with it.
const TooltipArg cabin_climb_args[] = {{0, [](double) { return cabin_climb_fpm(cp().air); }, nullptr}};
const MouseRect cabin_climb_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Cabin Climb Indicator.\nVS: %1!d! feet/minute",
               cabin_climb_args, 1),
    end_parent(),
    end_list(),
};
}  // namespace

// The last two numbers match the parent_box of each gauge's click list; the first repeats the
// width.
GaugeHeader gauge_cabin_pressure =
    gauge("Cabin_Pressure", 167, 167, 167, cabin_pressure_elements, cabin_pressure_rects, nullptr);
GaugeHeader gauge_cabin_pressure_indicator =
    gauge("Cabin_Pressure_Indicator", 400, 400, 400, cabin_indicator_elements, cabin_indicator_rects, nullptr);
GaugeHeader gauge_cabin_climb = gauge("Cabin_Climb", 300, 300, 300, cabin_climb_elements, cabin_climb_rects, nullptr);

// ---- Air-conditioning panel ----------------------------------------------------------------
namespace {

// Each control_strip ties an element to a cockpit control; knobs take their frame through
// element_code_minus_one, the supply switches through supply_frame, the two-position switches
// through a code picture.
ElementDef air_condition_elements[] = {
    control_strip("cockpit_temp", 30, 30, 50, 50, 4, element_code_minus_one, cockpit().air.temp_selector[0]),
    control_strip("cabin_temp", 110, 30, 50, 50, 4, element_code_minus_one, cockpit().air.temp_selector[1]),
    control_strip("supply_left", 200, 30, 30, 50, 3, element_control_frame<supply_frame>, cockpit().air.supply[0]),
    control_strip("supply_right", 260, 30, 30, 50, 3, element_control_frame<supply_frame>, cockpit().air.supply[1]),
    control_strip("temp_select", 310, 30, 30, 30, 2, element_code_picture<AirCode::TempSelectCabin>,
                  cockpit().air.temp_select),
    control_strip("radio_rack_venturi", 310, 80, 30, 30, 2, element_code_picture<AirCode::VenturiOpen>,
                  cockpit().air.radio_rack_venturi),
};

// Called with true on press and false on release; the areas register PressRelease so both calls
// arrive.
template <int Which, int Direction>
int32_t click_temp_manual(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Flags are tested separately, so one call carrying both would start and then stop the manual
  // drive.
  if (flags & Mouse::LeftPress) temp_selector_manual(air(), Which, Direction, true);
  if (flags & Mouse::LeftRelease) temp_selector_manual(air(), Which, Direction, false);
  return 1;
}
// The middle area of each temperature knob goes straight to auto.
const ControlStep cockpit_temp_auto{&cockpit().air.temp_selector[0], temp_selector_auto};
const ControlStep cabin_temp_auto{&cockpit().air.temp_selector[1], temp_selector_auto};
// Each supply switch is split into upper and lower halves with their own step functions.
const ControlStep supply_left_up{&cockpit().air.supply[0], supply_upper};
const ControlStep supply_left_down{&cockpit().air.supply[0], supply_lower};
const ControlStep supply_right_up{&cockpit().air.supply[1], supply_upper};
const ControlStep supply_right_down{&cockpit().air.supply[1], supply_lower};
const ControlStep temp_select_row{&cockpit().air.temp_select, temp_select_click};
const ControlStep venturi_row{&cockpit().air.radio_rack_venturi, venturi_click};

// Each 50-wide temperature knob is cut into three areas, decrease 15, auto 20 and increase 15, so
// the cockpit knob's x 30 to 80 divides as 30-45, 45-65, 65-80.
const MouseRect air_condition_rects[] = {
    parent_box(365, 120),
    click_area("cockpit_temp_decrease", 30, 30, 15, 50, PressRelease, click_temp_manual<0, -1>, nullptr,
               "Cockpit temperature: manual, cooler"),
    step_area("cockpit_temp_auto", 45, 30, 20, 50, cockpit_temp_auto, "Cockpit temperature: auto"),
    click_area("cockpit_temp_increase", 65, 30, 15, 50, PressRelease, click_temp_manual<0, +1>, nullptr,
               "Cockpit temperature: manual, warmer"),
    click_area("cabin_temp_decrease", 110, 30, 15, 50, PressRelease, click_temp_manual<1, -1>, nullptr,
               "Cabin temperature: manual, cooler"),
    step_area("cabin_temp_auto", 125, 30, 20, 50, cabin_temp_auto, "Cabin temperature: auto"),
    click_area("cabin_temp_increase", 145, 30, 15, 50, PressRelease, click_temp_manual<1, +1>, nullptr,
               "Cabin temperature: manual, warmer"),
    step_area("supply_left_up", 200, 30, 30, 25, supply_left_up, "Left pack supply"),
    step_area("supply_left_down", 200, 55, 30, 25, supply_left_down, "Left pack supply"),
    step_area("supply_right_up", 260, 30, 30, 25, supply_right_up, "Right pack supply"),
    step_area("supply_right_down", 260, 55, 30, 25, supply_right_down, "Right pack supply"),
    step_area("temp_select", 310, 30, 30, 30, temp_select_row, "Temperature indicator: cabin / supply demand"),
    step_area("radio_rack_venturi", 310, 80, 30, 30, venturi_row, "Radio rack venturi"),
    end_parent(),
    end_list(),
};

// ---- Air-conditioning indicators ----------------------------------------------------------------
ElementDef l_valve_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 200, 200, 0,
                                         [](const ElementDef*) { return air().demand[0]; })};
// demand[1] drives the cabin valve needle and demand[0] above it the cockpit valve, as the
// tooltips name them.
ElementDef r_valve_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 200, 200, 0,
                                         [](const ElementDef*) { return air().demand[1]; })};
// The needle reads the duct temperature indicator; the face strip shows frame 1 when
// temp_face_metric is set, otherwise frame 0.
ElementDef temperature_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return duct_temperature_indicator(cp()); }),
    element(ElementKind::FrameStrip, "face", nullptr, 0, 0, 300, 300, 2,
            [](const ElementDef*) -> double { return air().temp_face_metric ? 1 : 0; }),
};
// Pack index 0 is the left pack and 1 the right, here and in the tooltips.
ElementDef l_pressure_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 200, 200, 0,
                                            [](const ElementDef*) { return pack_pressure(cp(), 0); })};
ElementDef r_pressure_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 200, 200, 0,
                                            [](const ElementDef*) { return pack_pressure(cp(), 1); })};
ElementDef pneumatic_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 200, 200, 0,
                                           [](const ElementDef*) { return duct_pressure(cp()); })};

// Each tooltip argument repeats its needle's lambda, so tooltip value and needle come from the
// same function.
const TooltipArg l_valve_args[] = {{0, [](double) { return cp().air.demand[0]; }, nullptr}};
const TooltipArg r_valve_args[] = {{0, [](double) { return cp().air.demand[1]; }, nullptr}};
const TooltipArg temperature_args[] = {{0, [](double) { return duct_temperature_indicator(cp()); }, nullptr}};
const TooltipArg l_pressure_args[] = {{0, [](double) { return pack_pressure(cp(), 0); }, nullptr}};
const TooltipArg r_pressure_args[] = {{0, [](double) { return pack_pressure(cp(), 1); }, nullptr}};
const TooltipArg pneumatic_args[] = {{0, [](double) { return duct_pressure(cp()); }, nullptr}};

// Demand shows one decimal; the temperature and pressure tooltips below show whole numbers.
const MouseRect l_valve_rects[] = {parent_box(200, 200),
                                   click_area("tooltip", 0, 0, 200, 200, 0, nullptr, nullptr,
                                              "Cockpit Temperature Valve.\nDemand: %1!.1f!", l_valve_args, 1),
                                   end_parent(), end_list()};
const MouseRect r_valve_rects[] = {parent_box(200, 200),
                                   click_area("tooltip", 0, 0, 200, 200, 0, nullptr, nullptr,
                                              "Cabin Temperature Valve.\nDemand: %1!.1f!", r_valve_args, 1),
                                   end_parent(), end_list()};
const MouseRect temperature_rects[] = {parent_box(300, 300),
                                       click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr,
                                                  "Duct/Cabin Temperature.\nTemperature: %1!d!°", temperature_args, 1),
                                       end_parent(), end_list()};
const MouseRect l_pressure_rects[] = {parent_box(200, 200),
                                      click_area("tooltip", 0, 0, 200, 200, 0, nullptr, nullptr,
                                                 "Left Pack Pressure.\nPressure: %1!d! PSI", l_pressure_args, 1),
                                      end_parent(), end_list()};
const MouseRect r_pressure_rects[] = {parent_box(200, 200),
                                      click_area("tooltip", 0, 0, 200, 200, 0, nullptr, nullptr,
                                                 "Right Pack Pressure.\nPressure: %1!d! PSI", r_pressure_args, 1),
                                      end_parent(), end_list()};
const MouseRect pneumatic_rects[] = {parent_box(200, 200),
                                     click_area("tooltip", 0, 0, 200, 200, 0, nullptr, nullptr,
                                                "Pneumatic Pressure.\nPressure: %1!d! PSI", pneumatic_args, 1),
                                     end_parent(), end_list()};
}  // namespace

GaugeHeader gauge_air_condition =
    gauge("Air_Condition", 365, 365, 120, air_condition_elements, air_condition_rects, nullptr);
GaugeHeader gauge_air_condition_l_valve =
    gauge("Air_Condition_L_Valve", 200, 200, 200, l_valve_elements, l_valve_rects, nullptr);
GaugeHeader gauge_air_condition_r_valve =
    gauge("Air_Condition_R_Valve", 200, 200, 200, r_valve_elements, r_valve_rects, nullptr);
GaugeHeader gauge_air_condition_temperature =
    gauge("Air_Condition_Temperature", 300, 300, 300, temperature_elements, temperature_rects, nullptr);
GaugeHeader gauge_air_condition_l_pressure =
    gauge("Air_Condition_L_Pressure", 200, 200, 200, l_pressure_elements, l_pressure_rects, nullptr);
GaugeHeader gauge_air_condition_r_pressure =
    gauge("Air_Condition_R_Pressure", 200, 200, 200, r_pressure_elements, r_pressure_rects, nullptr);
GaugeHeader gauge_pneumatic_pressure =
    gauge("Pneumatic Pressure", 200, 200, 200, pneumatic_elements, pneumatic_rects, nullptr);

// ---- Pneumatic crossfeed levers and the recirculation fan ----------------------------------------------
namespace {
// The crossfeed strips take their frame from xfeed_frame rather than straight from the control's
// code; each has 10 frames.
ElementDef xfeed_elements[] = {
    control_strip(
        "left", 100, 20, 80, 120, 10, [](const ElementDef*) -> double { return xfeed_frame(air(), 0); },
        cockpit().air.xfeed[0]),
    control_strip(
        "right", 300, 20, 80, 120, 10, [](const ElementDef*) -> double { return xfeed_frame(air(), 1); },
        cockpit().air.xfeed[1]),
};
// Side 0 is the left lever and 1 the right; each press passes the tick count to xfeed_click.
template <int Side>
int32_t click_xfeed(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed_or_held(flags)) xfeed_click(air(), Side, now_ticks());
  return 1;
}
// The areas cover exactly the two lever strips, 80 by 120 at x 100 and 300.
const MouseRect xfeed_rects[] = {
    parent_box(486, 162),
    click_area("left", 100, 20, 80, 120, Press, click_xfeed<0>, nullptr, "Left pneumatic crossfeed valve"),
    click_area("right", 300, 20, 80, 120, Press, click_xfeed<1>, nullptr, "Right pneumatic crossfeed valve"),
    end_parent(),
    end_list(),
};

ElementDef fan_elements[] = {
    control_strip("fan_switch", 20, 10, 35, 55, 3, element_control_frame<fan_frame>, cockpit().air.fan_switch),
};
// The fan switch is split at y 37: the upper area is 27 high and the lower 28, together covering
// the 55-high strip from y 10.
const ControlStep fan_up{&cockpit().air.fan_switch, fan_upper};
const ControlStep fan_down{&cockpit().air.fan_switch, fan_lower};
const MouseRect fan_rects[] = {
    parent_box(75, 75),
    step_area("fan_switch_up", 20, 10, 35, 27, fan_up, "Recirculation fan"),
    step_area("fan_switch_down", 20, 37, 35, 28, fan_down, "Recirculation fan"),
    end_parent(),
    end_list(),
};

// Every service goes to gauge_section with the section title, the section handler and the air
// state; the gauge pointer is not used.
void fan_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  gauge_section(cockpit().panel, service_id, "RECIRCULATION FAN", recirculation_fan_section, cockpit().air);
}
}  // namespace

// The crossfeed gauge has no callback, so it does no per-frame work; the fan gauge runs
// fan_callback.
GaugeHeader gauge_pneumatic_xfeed = gauge("Pneumatic XFeed", 486, 486, 162, xfeed_elements, xfeed_rects, nullptr);
GaugeHeader gauge_recirculation_fan = gauge("Recirculation Fan", 75, 75, 75, fan_elements, fan_rects, fan_callback);
