// The engine instruments (N1, N2, EGT, oil pressure, temperature and
// quantity, fuel flow with the fuel-used drums), the reverser lights, the
// engine start panel and the throttle box. Click areas are named by the file
// key of the control they change; two areas of one control are
// "<key>_up" / "<key>_down".
#include "systems/engines.h"

#include "cockpit/cockpit.h"
#include "frame/panel_state.h"
#include "gauges/flight_control_areas.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"
#include "host/ids.h"
#include "systems/fuel.h"
#include "systems/hydraulics_gear.h"

namespace {
// Press reacts to the left press alone. PressRelease also delivers the release, which the fuel
// heat switches need. DragPress keeps calling the throttle handler while the pointer is dragged.
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;
constexpr uint32_t DragPress = Mouse::LeftPress | Mouse::Drag;

// cpw gives the writable cockpit record and cp gives a read-only view of the same record. Element
// callbacks read through cp, and click handlers change state through cpw.
Cockpit& cpw() { return cockpit(); }
const Cockpit& cp() { return cockpit(); }
// Click handlers test this alongside pressed, so a handler registered with PressRelease can act on
// both the press and the release.
bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }
// Unit systems 1 and 2 count as metric and every other value as imperial. Only the fuel flow face
// choice reads this.
bool metric_units() { return cp().units.system == 1 || cp().units.system == 2; }

// ---- Engine instruments ----------------------------------------------------------------
template <int N>
double n1(const ElementDef*) {
  // One instantiation per engine number lets the element table hold a plain function pointer that
  // still knows its engine. The needle value itself comes from the engines unit.
  return n1_needle(cp(), N);
}
template <int N>
double n2(const ElementDef*) {
  // Same pattern as n1: N is the engine number, 1 or 2.
  return n2_needle(cp(), N);
}
template <int32_t Id>
double second_needle(const ElementDef*) {
  // Keyed by a host token id rather than an engine number, so one template serves all four N1 and
  // N2 gauges.
  return n_second_needle(cp(), Id);
}
template <int N>
double egt(const ElementDef*) {
  // Each of these needle wrappers forwards its engine number N unchanged.
  return egt_needle(cp(), N);
}
template <int N>
double oil_pressure(const ElementDef*) {
  return oil_pressure_needle(cp(), N);
}
template <int N>
double oil_temperature(const ElementDef*) {
  return oil_temperature_needle(cp(), N);
}
template <int N>
double oil_quantity(const ElementDef*) {
  return oil_quantity_needle(cp(), N);
}
template <int N>
double fuel_flow(const ElementDef*) {
  return fuel_flow_needle(cp(), N);
}
template <int N, int Drum>
double drum(const ElementDef*) {
  // Drum is the drum position 0..4 used in FUEL_FLOW_ELEMENTS, and N is the engine number.
  return fuel_used_drum(cp(), N, Drum);
}

// The returned frame never changes. fuel_flow_callback alone decides which of the two faces is
// visible.
double face(const ElementDef*) { return 0.0; }  // shown or hidden by the unit system
// 16384 maps to 100. For example, a raw 8192 gives 50.0. Only the N2 tooltips use this converter;
// the N1 tooltips show the token value as it is.
double percent_of_n2(double v) { return v * 100.0 / 16384.0; }
// A linear scale of the raw token for the EGT tooltips. For example, a raw 1000 gives about 52.5.
double egt_degrees(double v) { return v * 0.05249343832020997; }
// A linear scale for the oil temperature tooltips, which print it with %d. For example, a raw
// 10000 gives about 85.5.
double oil_degrees(double v) { return v * 0.008545547769612033; }
// 1024 raw units make one quart. For example, 3072 gives 3.0.
double oil_quarts(double v) { return v / 1024.0; }

// The N1 and N2 gauges carry two needles in the same 300x300 box. The first comes from the engine
// state for that engine, and the second from the host token of the same gauge.
ElementDef n1_1_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, n1<1>),
    element(ElementKind::Needle, "needle_2", nullptr, 0, 0, 300, 300, 0, second_needle<Token::Engine1N1>),
};
ElementDef n1_2_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, n1<2>),
    element(ElementKind::Needle, "needle_2", nullptr, 0, 0, 300, 300, 0, second_needle<Token::Engine2N1>),
};
ElementDef n2_1_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, n2<1>),
    element(ElementKind::Needle, "needle_2", nullptr, 0, 0, 300, 300, 0, second_needle<Token::Engine1N2>),
};
ElementDef n2_2_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, n2<2>),
    element(ElementKind::Needle, "needle_2", nullptr, 0, 0, 300, 300, 0, second_needle<Token::Engine2N2>),
};
// EGT and the oil gauges have a single needle each, drawn over the whole 300x300 gauge.
ElementDef egt_1_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, egt<1>)};
ElementDef egt_2_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, egt<2>)};
ElementDef oil_pressure_1_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, oil_pressure<1>)};
ElementDef oil_pressure_2_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, oil_pressure<2>)};
ElementDef oil_temperature_1_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, oil_temperature<1>)};
ElementDef oil_temperature_2_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, oil_temperature<2>)};
ElementDef oil_quantity_1_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, oil_quantity<1>)};
ElementDef oil_quantity_2_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, oil_quantity<2>)};

// The fuel flow gauges: imperial and metric faces (one shown at a time), the
// needle and the five fuel-used drums, lowest first.
#define FUEL_FLOW_ELEMENTS(N)                                                                  \
  element(ElementKind::Picture, "face_imperial", "LBS", 0, 0, 300, 300, 1, face),              \
      element(ElementKind::Picture, "face_metric", "KGS", 0, 0, 300, 300, 1, face),            \
      element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0, fuel_flow<N>),        \
      element(ElementKind::FrameStrip, "drum_0", nullptr, 210, 190, 30, 40, 1000, drum<N, 0>), \
      element(ElementKind::FrameStrip, "drum_1", nullptr, 180, 190, 30, 40, 1000, drum<N, 1>), \
      element(ElementKind::FrameStrip, "drum_2", nullptr, 150, 190, 30, 40, 1000, drum<N, 2>), \
      element(ElementKind::FrameStrip, "drum_3", nullptr, 120, 190, 30, 40, 1000, drum<N, 3>), \
      element(ElementKind::FrameStrip, "drum_4", nullptr, 90, 190, 30, 40, 1000, drum<N, 4>)
// The face elements must keep the names face_imperial and face_metric, because fuel_flow_callback
// finds them by name.
ElementDef fuel_flow_1_elements[] = {FUEL_FLOW_ELEMENTS(1)};
ElementDef fuel_flow_2_elements[] = {FUEL_FLOW_ELEMENTS(2)};
#undef FUEL_FLOW_ELEMENTS

// Each TooltipArg holds a token id, an optional converter applied to the token value, and a null
// third field. Argument order matches %1, %2 in the tooltip text.
const TooltipArg n1_1_args[] = {{Token::Engine1N1, nullptr, nullptr}};
const TooltipArg n1_2_args[] = {{Token::Engine2N1, nullptr, nullptr}};
const TooltipArg n2_1_args[] = {{Token::Engine1N2, percent_of_n2, nullptr}};
const TooltipArg n2_2_args[] = {{Token::Engine2N2, percent_of_n2, nullptr}};
const TooltipArg egt_1_args[] = {{Token::Engine1Egt, egt_degrees, nullptr}};
const TooltipArg egt_2_args[] = {{Token::Engine2Egt, egt_degrees, nullptr}};
const TooltipArg oil_pressure_1_args[] = {{Token::Engine1OilPressure, oil_pressure_psi, nullptr}};
const TooltipArg oil_pressure_2_args[] = {{Token::Engine2OilPressure, oil_pressure_psi, nullptr}};
const TooltipArg oil_temperature_1_args[] = {{Token::Engine1OilTemperature, oil_degrees, nullptr}};
const TooltipArg oil_temperature_2_args[] = {{Token::Engine2OilTemperature, oil_degrees, nullptr}};
const TooltipArg oil_quantity_1_args[] = {{Token::Engine1OilQuantity, oil_quarts, nullptr}};
const TooltipArg oil_quantity_2_args[] = {{Token::Engine2OilQuantity, oil_quarts, nullptr}};
// The second argument passes token 0 and a capture-less lambda that ignores its input and returns
// the fuel used. Engine N reads fuel_used[N-1]; for example, the engine 2 tooltip reads
// fuel_used[1].
const TooltipArg fuel_flow_1_args[] = {{Token::Engine1FuelFlow, nullptr, nullptr},
                                       {0, [](double) { return cp().engines.fuel_used[0]; }, nullptr}};
const TooltipArg fuel_flow_2_args[] = {{Token::Engine2FuelFlow, nullptr, nullptr},
                                       {0, [](double) { return cp().engines.fuel_used[1]; }, nullptr}};

// Each instrument gets one full-size tooltip area with no mouse flags and no handler. The argument
// count is taken from the array size, so ARGS must be a real array and not a pointer; adding an
// argument then updates the count by itself.
#define INSTRUMENT_RECTS(NAME, TEXT, ARGS)                                                         \
  const MouseRect NAME[] = {parent_box(300, 300),                                                  \
                            click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, TEXT, ARGS, \
                                       static_cast<int32_t>(sizeof(ARGS) / sizeof(ARGS[0]))),      \
                            end_parent(), end_list()}
// %1!4.1f! formats the first tooltip argument with the spec between the bangs, and %% prints a
// literal percent sign.
INSTRUMENT_RECTS(n1_1_rects, "Engine 1 N1.\nRPM: %1!4.1f!%%", n1_1_args);
INSTRUMENT_RECTS(n1_2_rects, "Engine 2 N1.\nRPM: %1!4.1f!%%", n1_2_args);
INSTRUMENT_RECTS(n2_1_rects, "Engine 1 N2.\nRPM: %1!4.1f!%%", n2_1_args);
INSTRUMENT_RECTS(n2_2_rects, "Engine 2 N2.\nRPM: %1!4.1f!%%", n2_2_args);
INSTRUMENT_RECTS(egt_1_rects, "Engine 1 Exhaust Gas Temperature.\nEGT: %1!4.1f!°", egt_1_args);
INSTRUMENT_RECTS(egt_2_rects, "Engine 2 Exhaust Gas Temperature.\nEGT: %1!4.1f!°", egt_2_args);
INSTRUMENT_RECTS(oil_pressure_1_rects, "Engine 1 Oil Pressure: %1!4.1f! PSI", oil_pressure_1_args);
INSTRUMENT_RECTS(oil_pressure_2_rects, "Engine 2 Oil Pressure: %1!4.1f! PSI", oil_pressure_2_args);
INSTRUMENT_RECTS(oil_temperature_1_rects, "Engine 1 Oil Temperature:\nTemp: %1!d!°", oil_temperature_1_args);
INSTRUMENT_RECTS(oil_temperature_2_rects, "Engine 2 Oil Temperature:\nTemp: %1!d!°", oil_temperature_2_args);
INSTRUMENT_RECTS(oil_quantity_1_rects, "Engine 1 Oil Quantity.\nQuantity: %1!4.1f! quarts", oil_quantity_1_args);
INSTRUMENT_RECTS(oil_quantity_2_rects, "Engine 2 Oil Quantity.\nQuantity: %1!4.1f! quarts", oil_quantity_2_args);
// Both values are printed with %d, and the text always says LBS whichever face is shown.
INSTRUMENT_RECTS(fuel_flow_1_rects, "Fuel Flow: %1!d! LBS/Hour\nFuel Used: %2!d! LBS", fuel_flow_1_args);
INSTRUMENT_RECTS(fuel_flow_2_rects, "Fuel Flow: %1!d! LBS/Hour\nFuel Used: %2!d! LBS", fuel_flow_2_args);
#undef INSTRUMENT_RECTS

// The unit system picks the face of the fuel flow gauges.
void fuel_flow_callback(GaugeHeader* g, int32_t service_id, uint32_t) {
  // Acting on Connect and on every BeforeUpdate sets the face when the gauge is connected and
  // follows any later change of the unit system.
  if (g == nullptr || (service_id != Service::Connect && service_id != Service::BeforeUpdate)) return;
  // Exactly one face is visible at a time. A face missing from the gauge is simply skipped.
  const bool metric = metric_units();
  if (ElementDef* e = find_element(*g, "face_imperial")) set_element_visible(*e, !metric);
  if (ElementDef* e = find_element(*g, "face_metric")) set_element_visible(*e, metric);
}

// ---- Reverser lights ----------------------------------------------------------------------
// "Engine1 Reverse" also carries the hydraulics' "WHEEL NOT TURNING" light,
// added after the reverser lights by the landing gear's unit.
ElementDef reverse_1_elements[] = {
    element(ElementKind::Light, "L ENG REVERSE UNLOCK", "L ENG REVERSE UNLOCK", 0, 0, 24, 12, 2,
            [](const ElementDef*) -> double { return lit(reverser_unlock_light(cp(), 1)); }),
    element(ElementKind::Light, "L ENG REVERSE THRUST", "L ENG REVERSE THRUST", 0, 12, 24, 12, 2,
            [](const ElementDef*) -> double { return lit(reverser_thrust_light(cp(), 1)); }),
    element(ElementKind::Light, "WHEEL NOT TURNING", "WHEEL NOT TURNING", 0, 24, 24, 12, 2, element_wheel_not_turning),
};
// Engine 2 carries only its two reverser lights. The WHEEL NOT TURNING light exists only on the
// engine 1 gauge.
ElementDef reverse_2_elements[] = {
    element(ElementKind::Light, "R ENG REVERSE UNLOCK", "R ENG REVERSE UNLOCK", 0, 0, 24, 12, 2,
            [](const ElementDef*) -> double { return lit(reverser_unlock_light(cp(), 2)); }),
    element(ElementKind::Light, "R ENG REVERSE THRUST", "R ENG REVERSE THRUST", 0, 12, 24, 12, 2,
            [](const ElementDef*) -> double { return lit(reverser_thrust_light(cp(), 2)); }),
};
// The reverser gauges have no click areas and no tooltip, only the parent box.
const MouseRect reverse_1_rects[] = {parent_box(24, 24), end_parent(), end_list()};
const MouseRect reverse_2_rects[] = {parent_box(24, 24), end_parent(), end_list()};

// ---- Engine start panel ----------------------------------------------------------------------
ElementDef starter_elements[] = {
    control_strip("start_pump", 10, 20, 30, 40, 2, element_control_lit, cockpit().engines.start_pump),
    control_strip("ignition", 50, 20, 30, 50, 3, element_control_frame<ignition_frame>, cockpit().engines.ignition),
    control_strip("fuel_heat_left", 90, 20, 25, 30, 2, element_control_lit, cockpit().engines.fuel_heat[0]),
    control_strip("fuel_heat_right", 120, 20, 25, 30, 2, element_control_lit, cockpit().engines.fuel_heat[1]),
    control_strip("starter_left", 150, 10, 30, 60, 4, element_control_frame<starter_frame>,
                  cockpit().engines.starter[0]),
    control_strip("starter_right", 185, 10, 30, 60, 4, element_control_frame<starter_frame>,
                  cockpit().engines.starter[1]),
};

// Only the press acts. Every handler in both gauge files returns 1 whatever the flags were.
int32_t click_start_pump(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) start_pump_click(cpw().engines);
  return 1;
}
// The two steps pair the ignition control with ignition_upper or ignition_lower. The step areas on
// the top half (y 20..45) and bottom half (y 45..70) of the ignition strip use them.
const ControlStep ignition_up{&cockpit().engines.ignition, ignition_upper};
const ControlStep ignition_down{&cockpit().engines.ignition, ignition_lower};
template <int I>
int32_t click_fuel_heat(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) fuel_heat_press(cpw().engines, I + 1);
  if (released(flags)) fuel_heat_release(cpw().engines, I + 1);
  return 1;
}
template <int N>
int32_t click_starter_up(const MouseRect*, const PixPoint*, uint32_t flags) {
  // N is already the one-based engine number. The up area covers y 10..40 of the 60-high starter
  // strip and the down area covers y 40..70.
  if (pressed(flags)) starter_upper(cpw().engines, N);
  return 1;
}
template <int N>
int32_t click_starter_down(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) starter_lower(cpw().engines, N);
  return 1;
}

// Each area lies over the element of the same name in starter_elements, inside the 217x80 parent
// box.
const MouseRect starter_rects[] = {
    parent_box(217, 80),
    click_area("start_pump", 10, 20, 30, 40, Press, click_start_pump, nullptr, "Start pump"),
    step_area("ignition_up", 50, 20, 30, 25, ignition_up, "Ignition"),
    step_area("ignition_down", 50, 45, 30, 25, ignition_down, "Ignition"),
    click_area("fuel_heat_left", 90, 20, 25, 30, PressRelease, click_fuel_heat<0>, nullptr, "Left fuel heat"),
    click_area("fuel_heat_right", 120, 20, 25, 30, PressRelease, click_fuel_heat<1>, nullptr, "Right fuel heat"),
    click_area("starter_left_up", 150, 10, 30, 30, Press, click_starter_up<1>, nullptr, "Left engine starter"),
    click_area("starter_left_down", 150, 40, 30, 30, Press, click_starter_down<1>, nullptr, "Left engine starter"),
    click_area("starter_right_up", 185, 10, 30, 30, Press, click_starter_up<2>, nullptr, "Right engine starter"),
    click_area("starter_right_down", 185, 40, 30, 30, Press, click_starter_down<2>, nullptr, "Right engine starter"),
    end_parent(),
    end_list(),
};

// ---- Throttle box ---------------------------------------------------------------------------
// The throttle and fuel levers and the fuel crossfeed lever; beside them the
// speed brake handle and the rudder control lever (flight controls) and the
// gear horn silence button (landing gear), whose logic lives in their units.
constexpr int32_t ThrottleTop = 40;

// The throttle frames come from the host throttle tokens. The fuel lever and crossfeed frames are
// read from the frame field of the cockpit records.
ElementDef throttlebox_elements[] = {
    element(ElementKind::FrameStrip, "throttle_1", nullptr, 40, ThrottleTop, 50, ThrottleAreaHeight, 48,
            [](const ElementDef*) -> double { return throttle_lever_frame(token(Token::Engine1Throttle)); }),
    element(ElementKind::FrameStrip, "throttle_2", nullptr, 160, ThrottleTop, 50, ThrottleAreaHeight, 48,
            [](const ElementDef*) -> double { return throttle_lever_frame(token(Token::Engine2Throttle)); }),
    element(ElementKind::FrameStrip, "fuel_lever_1", nullptr, 60, 460, 40, 50, 19,
            [](const ElementDef*) -> double { return cp().engines.fuel_lever[0].frame; }),
    element(ElementKind::FrameStrip, "fuel_lever_2", nullptr, 150, 460, 40, 50, 19,
            [](const ElementDef*) -> double { return cp().engines.fuel_lever[1].frame; }),
    element(ElementKind::FrameStrip, "xfeed", nullptr, 240, 460, 50, 50, 19,
            [](const ElementDef*) -> double { return cp().fuel.xfeed.frame; }),
    control_strip("SPEED BRAKE", 300, ThrottleTop, 60, 200, 117, element_speed_brake_handle,
                  cockpit().flight_controls.speed_brake.handle),
    control_strip("RUDDER CONTROL", 300, 300, 60, 60, 19, element_rudder_control_lever,
                  cockpit().flight_controls.rudder_lever),
    control_strip(
        "horn_silence", 300, 380, 50, 40, 3,
        [](const ElementDef* e) -> double {
          // The horn frame combines the hydraulics state with the speed brake handle frame,
          // truncated to an integer. It calls element_speed_brake_handle with the horn element's
          // own pointer.
          return horn_silence_frame(cp().hyd, static_cast<int32_t>(element_speed_brake_handle(e)));
        },
        cockpit().hyd.horn_silence),
};

template <int Engine>
int32_t drag_throttle(const MouseRect* r, const PixPoint* p, uint32_t flags) {
  // Events without press or drag bits, or without a rect or point, are ignored. The lever position
  // passed on is the pointer y minus the area's y; for example, a pointer at 140 over an area at y
  // 40 passes 100. Engine 0 is the throttle_both area between the two levers.
  if (r == nullptr || p == nullptr || (flags & DragPress) == 0) return 1;
  throttle_drag(Engine, p->y - r->y);
  return 1;
}
template <int N>
int32_t click_fuel_lever(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Only the one-based lever number is passed; the cockpit record is not handed over here.
  if (pressed(flags)) fuel_lever_click(N);
  return 1;
}
int32_t click_xfeed(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The crossfeed lever changes the fuel record, not the engines record.
  if (pressed(flags)) xfeed_click(cpw().fuel);
  return 1;
}

// The speed brake is split into an upper area (ThrottleTop to +100) and a lower area (+100 to
// +200), together matching its 200-high element. The horn silence area receives both press and
// release.
const MouseRect throttlebox_rects[] = {
    parent_box(367, 520),
    click_area("throttle_1", 40, ThrottleTop, 50, ThrottleAreaHeight, DragPress, drag_throttle<1>, nullptr,
               "Left throttle"),
    click_area("throttle_both", 95, ThrottleTop, 60, ThrottleAreaHeight, DragPress, drag_throttle<0>, nullptr,
               "Throttles"),
    click_area("throttle_2", 160, ThrottleTop, 50, ThrottleAreaHeight, DragPress, drag_throttle<2>, nullptr,
               "Right throttle"),
    click_area("fuel_lever_1", 60, 460, 40, 50, Press, click_fuel_lever<1>, nullptr, "Left fuel lever"),
    click_area("fuel_lever_2", 150, 460, 40, 50, Press, click_fuel_lever<2>, nullptr, "Right fuel lever"),
    click_area("xfeed", 240, 460, 50, 50, Press, click_xfeed, nullptr, "Fuel crossfeed"),
    click_area("speed_brake_up", 300, ThrottleTop, 60, 100, Press, mouse_speed_brake_upper, nullptr,
               "Speed brake: arm / retract"),
    click_area("speed_brake_down", 300, ThrottleTop + 100, 60, 100, Press, mouse_speed_brake_lower, nullptr,
               "Speed brake: extend / disarm"),
    click_area("rudder_control", 300, 300, 60, 60, Press, mouse_rudder_control_lever, nullptr, "Rudder control lever"),
    click_area("horn_silence", 300, 380, 50, 40, Press | Mouse::LeftRelease, mouse_horn_silence, nullptr,
               "Gear horn silence"),
    end_parent(),
    end_list(),
};

void throttlebox_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  // Every service id is passed on with no filter and no use of the gauge pointer. This differs
  // from fuel_flow_callback, which returns early on a null gauge.
  throttlebox_flight_control_sections(service_id);  // "SPEED BRAKE" and the rudder lever
  gauge_section(cockpit().panel, service_id, "FUEL XFEED", fuel_xfeed_section, cockpit().fuel);
}
}  // namespace

// The second and third numbers repeat the width and height given to parent_box in the rect table,
// so change them together. Only the fuel flow gauges and the throttle box have callbacks.
GaugeHeader gauge_engine1_n1 = gauge("Engine1_N1", 300, 300, 300, n1_1_elements, n1_1_rects, nullptr);
GaugeHeader gauge_engine2_n1 = gauge("Engine2_N1", 300, 300, 300, n1_2_elements, n1_2_rects, nullptr);
GaugeHeader gauge_engine1_n2 = gauge("Engine1_N2", 300, 300, 300, n2_1_elements, n2_1_rects, nullptr);
GaugeHeader gauge_engine2_n2 = gauge("Engine2_N2", 300, 300, 300, n2_2_elements, n2_2_rects, nullptr);
GaugeHeader gauge_engine1_egt = gauge("Engine1_EGT", 300, 300, 300, egt_1_elements, egt_1_rects, nullptr);
GaugeHeader gauge_engine2_egt = gauge("Engine2_EGT", 300, 300, 300, egt_2_elements, egt_2_rects, nullptr);
GaugeHeader gauge_engine1_oil_pressure =
    gauge("Engine1_Oil_Pressure", 300, 300, 300, oil_pressure_1_elements, oil_pressure_1_rects, nullptr);
GaugeHeader gauge_engine2_oil_pressure =
    gauge("Engine2_Oil_Pressure", 300, 300, 300, oil_pressure_2_elements, oil_pressure_2_rects, nullptr);
GaugeHeader gauge_engine1_oil_quantity =
    gauge("Engine1_Oil_Quantity", 300, 300, 300, oil_quantity_1_elements, oil_quantity_1_rects, nullptr);
GaugeHeader gauge_engine2_oil_quantity =
    gauge("Engine2_Oil_Quantity", 300, 300, 300, oil_quantity_2_elements, oil_quantity_2_rects, nullptr);
GaugeHeader gauge_engine1_fuel_flow =
    gauge("Engine1_Fuel_Flow", 300, 300, 300, fuel_flow_1_elements, fuel_flow_1_rects, fuel_flow_callback);
GaugeHeader gauge_engine2_fuel_flow =
    gauge("Engine2_Fuel_Flow", 300, 300, 300, fuel_flow_2_elements, fuel_flow_2_rects, fuel_flow_callback);
GaugeHeader gauge_engine1_oil_temperature =
    gauge("Engine1_Oil_Temperature", 300, 300, 300, oil_temperature_1_elements, oil_temperature_1_rects, nullptr);
GaugeHeader gauge_engine2_oil_temperature =
    gauge("Engine2_Oil_Temperature", 300, 300, 300, oil_temperature_2_elements, oil_temperature_2_rects, nullptr);
// The engine 1 reverse gauge shares its header form with engine 2 but carries the extra wheel
// light element.
GaugeHeader gauge_engine1_reverse = gauge("Engine1 Reverse", 24, 24, 24, reverse_1_elements, reverse_1_rects, nullptr);
GaugeHeader gauge_engine2_reverse = gauge("Engine2 Reverse", 24, 24, 24, reverse_2_elements, reverse_2_rects, nullptr);
GaugeHeader gauge_engine_starter = gauge("Engine_Starter", 217, 217, 80, starter_elements, starter_rects, nullptr);
GaugeHeader gauge_throttlebox =
    gauge("Throttlebox", 367, 367, 520, throttlebox_elements, throttlebox_rects, throttlebox_callback);
