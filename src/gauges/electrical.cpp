// The electrical panel, its ten meters and the ground service electrical
// panel (GSEP). Elements are named by their legends or file keys, click areas
// by the file key of the control they change; a control with two areas has
// them named "<key>_up" / "<key>_down" or "<key>_left" / "<key>_right".
#include "systems/electrical.h"

#include "cockpit/cockpit.h"
#include "frame/panel_state.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"

namespace {
// Areas that act only on the press. Their handlers do nothing unless pressed(flags) is true, so
// the release is not asked for.
constexpr uint32_t Press = Mouse::LeftPress;
// Areas whose handler also sees the release. Both the press and the release that follows reach the
// control's function, with pressed(flags) set or clear.
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;

// A const view of the cockpit for the element and tooltip callbacks below, so drawing reads the
// records without a way to change them.
const Cockpit& cp() { return cockpit(); }
// Read at the moment of the click. Any nonzero token value counts as on the ground, and the result
// is passed to the system function rather than kept.
bool on_ground() { return token(Token::OnGround) != 0.0; }
// The records of this file's panels, for the rows and elements below.
Electrical& electrical = cockpit().electrical;

// ---- Electrical panel -------------------------------------------------------------

ElementDef electrical_elements[] = {
    control_strip("gen_1", 20, 150, 30, 50, 3, element_control_frame<gen_switch_frame>, electrical.gen[0]),
    control_strip("gen_2", 450, 150, 30, 50, 3, element_control_frame<gen_switch_frame>, electrical.gen[1]),
    control_strip("apu_gen", 235, 150, 30, 30, 2, element_code_picture<ElecCode::ApuGenOn>, electrical.apu_gen),
    control_strip("apu_bus_1_sw", 160, 150, 30, 30, 2, element_control_lit, electrical.apu_bus_sw[0]),
    control_strip("apu_bus_2_sw", 310, 150, 30, 30, 2, element_control_lit, electrical.apu_bus_sw[1]),
    control_strip("ext_bus_1_sw", 160, 200, 30, 30, 2, element_control_lit, electrical.ext_bus_sw[0]),
    control_strip("ext_bus_2_sw", 310, 200, 30, 30, 2, element_control_lit, electrical.ext_bus_sw[1]),
    control_strip("ac_bus_x_tie", 235, 90, 30, 30, 2, element_code_picture<ElecCode::AcTieClosed>,
                  electrical.ac_bus_x_tie),
    control_strip("dc_bus_x_tie", 235, 40, 30, 30, 2, element_code_picture<ElecCode::DcTieOpen>,
                  electrical.dc_bus_x_tie),
    control_strip("galley_pwr", 380, 40, 30, 30, 2, element_control_lit, electrical.galley_pwr),
    control_strip("indicator_selector", 235, 200, 40, 40, 6, element_control_frame<indicator_selector_frame>,
                  electrical.indicator_selector),
    control_strip("csd_disc_1", 70, 40, 30, 50, 3, element_control_frame<csd_disc_frame>, electrical.csd_disc[0]),
    control_strip("csd_disc_2", 400, 100, 30, 50, 3, element_control_frame<csd_disc_frame>, electrical.csd_disc[1]),
    control_strip("csd_temp_button", 120, 40, 20, 20, 2, element_control_lit, electrical.csd_temp_button),
    element(ElementKind::Light, "APU BUS 1 ON", "ON", 160, 130, 30, 15, 2,
            [](const ElementDef*) -> double { return lit(apu_bus_on_light(cp(), 1)); }),
    element(ElementKind::Light, "APU BUS 2 ON", "ON", 310, 130, 30, 15, 2,
            [](const ElementDef*) -> double { return lit(apu_bus_on_light(cp(), 2)); }),
    element(ElementKind::Light, "EXT BUS 1 ON", "ON", 160, 235, 30, 15, 2,
            [](const ElementDef*) -> double { return lit(ext_bus_on_light(cp(), 1)); }),
    element(ElementKind::Light, "EXT BUS 2 ON", "ON", 310, 235, 30, 15, 2,
            [](const ElementDef*) -> double { return lit(ext_bus_on_light(cp(), 2)); }),
    element(ElementKind::Light, "APU PWR AVAIL", "APU PWR AVAIL", 225, 125, 50, 20, 2,
            [](const ElementDef*) -> double { return lit(apu_pwr_avail_light(cp())); }),
    element(ElementKind::Light, "EXT PWR AVAIL", "EXT PWR AVAIL", 225, 240, 50, 20, 2,
            [](const ElementDef*) -> double { return lit(ext_pwr_avail_light(cp())); }),
};

// Serves both generators. The area's context is the generator's record (gen[0] or gen[1]), so the
// area row decides which switch moves. This handler is not one of the gauge kit's row callbacks,
// so the control guide reads the area as Pattern::None and writes no click line for it; gen_1's
// positions still come from its label row and from gen_1_down's step.
int32_t click_gen_up(const MouseRect* r, const PixPoint*, uint32_t flags) {
  gen_switch_upper(*static_cast<Control*>(r->context), pressed(flags));
  return 1;
}
// The area row passes no context, so the handler always works the APU generator record. Press and
// release both arrive (PressRelease) and are passed on as pressed(flags).
int32_t click_apu_gen(const MouseRect*, const PixPoint*, uint32_t flags) {
  apu_gen_button(electrical.apu_gen, pressed(flags));
  return 1;
}
// Acts on the press only. The ground state read at that moment goes to ext_power_click together
// with the whole electrical record.
int32_t click_ext_pwr(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) ext_power_click(electrical, on_ground());
  return 1;
}
// Disconnect 1's upper half. The system function takes the panel and the number 1, while the lower
// half's step row below names the record csd_disc[0] directly.
int32_t click_csd1_up(const MouseRect*, const PixPoint*, uint32_t flags) {
  csd_disc_upper(electrical, 1, pressed(flags));
  return 1;
}
// The same for disconnect 2: number 2 here, record csd_disc[1] in its step row.
int32_t click_csd2_up(const MouseRect*, const PixPoint*, uint32_t flags) {
  csd_disc_upper(electrical, 2, pressed(flags));
  return 1;
}
// Press only, like the external power area, with the ground state read at the press.
int32_t click_csd_reconnect(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) csd_reconnect(electrical, on_ground());
  return 1;
}

// Each step row names its record and the function that moves it. The control guide runs that
// function on a copy of the record, with host sends quieted, to learn where a press leads. What
// the guide prints is therefore whatever the function does to that lone record.
const ControlStep gen_1_down{&electrical.gen[0], gen_switch_lower};
const ControlStep gen_2_down{&electrical.gen[1], gen_switch_lower};
// One area per cross-tie, so the step function alone picks the next code from the present one. The
// guide prints one arrow for each known position, for example 44 and 42 for the AC tie.
const ControlStep ac_tie_click{&electrical.ac_bus_x_tie, ac_x_tie_click};
const ControlStep dc_tie_click{&electrical.dc_bus_x_tie, dc_x_tie_click};
// Both selector rows work one record and differ only in direction, which the row hands to
// indicator_selector_step: -1 for the left half and +1 for the right. The guide applies both areas
// to every known position (1 to 6 from the label row) and keeps any new code they lead to.
const Selector selector_left{&electrical.indicator_selector, indicator_selector_step, -1};
const Selector selector_right{&electrical.indicator_selector, indicator_selector_step, +1};
// The lower halves of the two disconnect guards, as step rows on the records themselves.
const ControlStep csd_1_down{&electrical.csd_disc[0], csd_disc_lower};
const ControlStep csd_2_down{&electrical.csd_disc[1], csd_disc_lower};

// The areas split each element. gen_1's element spans y 150 to 200; its up area takes 150 to 175
// and its down area 175 to 200. The selector's 40-pixel width splits at x 235 and 255. The list
// opens with a parent box the panel's size and ends with end_parent and end_list. The control
// guide walks these areas until it reaches the end-of-list entry and looks only at child areas.
const MouseRect electrical_rects[] = {
    parent_box(502, 260),
    click_area("gen_1_up", 20, 150, 30, 25, PressRelease, click_gen_up, &cockpit().electrical.gen[0],
               "Generator 1: OFF / reset"),
    step_area("gen_1_down", 20, 175, 30, 25, gen_1_down, "Generator 1: ON"),
    click_area("gen_2_up", 450, 150, 30, 25, PressRelease, click_gen_up, &cockpit().electrical.gen[1],
               "Generator 2: OFF / reset"),
    step_area("gen_2_down", 450, 175, 30, 25, gen_2_down, "Generator 2: ON"),
    click_area("apu_gen", 235, 150, 30, 30, PressRelease, click_apu_gen, nullptr, "APU generator (hold to trip)"),
    toggle_area("apu_bus_1_sw", 160, 150, 30, 30, electrical.apu_bus_sw[0], "APU power to left AC bus"),
    toggle_area("apu_bus_2_sw", 310, 150, 30, 30, electrical.apu_bus_sw[1], "APU power to right AC bus"),
    toggle_area("ext_bus_1_sw", 160, 200, 30, 30, electrical.ext_bus_sw[0], "External power to left AC bus"),
    toggle_area("ext_bus_2_sw", 310, 200, 30, 30, electrical.ext_bus_sw[1], "External power to right AC bus"),
    click_area("ext_pwr_avail", 225, 240, 50, 20, Press, click_ext_pwr, nullptr,
               "External power: connect (on the ground) / disconnect"),
    step_area("ac_bus_x_tie", 235, 90, 30, 30, ac_tie_click, "AC bus cross-tie"),
    step_area("dc_bus_x_tie", 235, 40, 30, 30, dc_tie_click, "DC bus cross-tie"),
    toggle_area("galley_pwr", 380, 40, 30, 30, electrical.galley_pwr, "Galley power"),
    selector_area("indicator_selector_left", 235, 200, 20, 40, selector_left,
                  "Meter selector: APU, EXT, L, R, BATT V, BATT A"),
    selector_area("indicator_selector_right", 255, 200, 20, 40, selector_right,
                  "Meter selector: APU, EXT, L, R, BATT V, BATT A"),
    click_area("csd_disc_1_up", 70, 40, 30, 25, PressRelease, click_csd1_up, nullptr,
               "CSD 1 disconnect: open guard / disconnect"),
    step_area("csd_disc_1_down", 70, 65, 30, 25, csd_1_down, "CSD 1 disconnect: close guard"),
    click_area("csd_disc_2_up", 400, 100, 30, 25, PressRelease, click_csd2_up, nullptr,
               "CSD 2 disconnect: open guard / disconnect"),
    step_area("csd_disc_2_down", 400, 125, 30, 25, csd_2_down, "CSD 2 disconnect: close guard"),
    spring_area("csd_temp_button", 120, 40, 20, 20, electrical.csd_temp_button, "CSD temperature rise"),
    click_area("csd_reconnect", 120, 70, 20, 20, Press, click_csd_reconnect, nullptr, "CSD reconnect (on the ground)"),
    end_parent(),
    end_list(),
};
}  // namespace

// "Electrical" is the name the label rows use to find this gauge. The panel has no gauge callback.
GaugeHeader gauge_electrical = gauge("Electrical", 502, 502, 260, electrical_elements, electrical_rects, nullptr);

// ---- The ten meters --------------------------------------------------------------
namespace {

// Each meter is a single needle over the whole 300 by 300 face, with no frame count. The callback
// returns the meter function's value for the numbered unit.
ElementDef csd1_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                      [](const ElementDef*) { return csd_temperature_meter(cp(), 1); })};
ElementDef csd2_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                      [](const ElementDef*) { return csd_temperature_meter(cp(), 2); })};
ElementDef ac_load1_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                          [](const ElementDef*) { return ac_load_generator_meter(cp(), 1); })};
ElementDef ac_load2_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                          [](const ElementDef*) { return ac_load_generator_meter(cp(), 2); })};
ElementDef ac_load_apu_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                             [](const ElementDef*) { return ac_load_apu_meter(cp()); })};
// The DC load meters carry two needles, which differ only in the second argument passed to
// dc_load_meter.
ElementDef dc_load1_elements[] = {
    element(ElementKind::Needle, "needle_1", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return dc_load_meter(cp(), 1, 1); }),
    element(ElementKind::Needle, "needle_2", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return dc_load_meter(cp(), 1, 2); }),
};
ElementDef dc_load2_elements[] = {
    element(ElementKind::Needle, "needle_1", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return dc_load_meter(cp(), 2, 1); }),
    element(ElementKind::Needle, "needle_2", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return dc_load_meter(cp(), 2, 2); }),
};
ElementDef ac_volts_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                          [](const ElementDef*) { return ac_volts_meter(cp()); })};
ElementDef dc_volts_amps_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                               [](const ElementDef*) { return dc_volts_amps_meter(cp()); })};
ElementDef frequency_elements[] = {element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
                                           [](const ElementDef*) { return frequency_meter(cp()); })};

// Tooltip arguments. The lambda ignores its input and returns the live value, here CSD 1's
// temperature at index 0. The text's %1 refers to this first and only argument, hence the count 1
// in its area.
const TooltipArg csd1_args[] = {{0, [](double) { return cp().electrical.csd_temperature[0]; }, nullptr}};
const TooltipArg csd2_args[] = {{0, [](double) { return cp().electrical.csd_temperature[1]; }, nullptr}};
// The battery value shown by the DC volts/amps tooltip.
const TooltipArg battery_args[] = {
    {0, [](double) { return cp().electrical.battery_charge; }, nullptr},
};

// Tooltip-only areas: flags 0 and no callback, so a click does nothing. The control guide finds no
// callback here and gives no click line.
const MouseRect csd1_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "CSD 1 oil temperature %1!3.0f! C", csd1_args, 1),
    end_parent(), end_list()};
const MouseRect csd2_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "CSD 2 oil temperature %1!3.0f! C", csd2_args, 1),
    end_parent(), end_list()};
// The plain tooltips pass no arguments, so their text has no placeholders.
const MouseRect ac_load1_rects[] = {parent_box(300, 300),
                                    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Generator 1 AC load"),
                                    end_parent(), end_list()};
const MouseRect ac_load2_rects[] = {parent_box(300, 300),
                                    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Generator 2 AC load"),
                                    end_parent(), end_list()};
const MouseRect ac_load_apu_rects[] = {
    parent_box(300, 300), click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "APU generator AC load"),
    end_parent(), end_list()};
const MouseRect dc_load1_rects[] = {parent_box(300, 300),
                                    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Left DC load"),
                                    end_parent(), end_list()};
const MouseRect dc_load2_rects[] = {parent_box(300, 300),
                                    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Right DC load"),
                                    end_parent(), end_list()};
const MouseRect ac_volts_rects[] = {parent_box(300, 300),
                                    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "AC volts"),
                                    end_parent(), end_list()};
const MouseRect dc_volts_amps_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "DC volts / amps (battery %1!4.0f! s)", battery_args, 1),
    end_parent(), end_list()};
const MouseRect frequency_rects[] = {parent_box(300, 300),
                                     click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "AC frequency"),
                                     end_parent(), end_list()};
}  // namespace

// Each meter is its own 300 by 300 gauge with no callback, under the name the gauge table knows it
// by.
GaugeHeader gauge_electrical_csd1_temperature =
    gauge("Electrical_CSD1_Temperature", 300, 300, 300, csd1_elements, csd1_rects, nullptr);
GaugeHeader gauge_electrical_csd2_temperature =
    gauge("Electrical_CSD2_Temperature", 300, 300, 300, csd2_elements, csd2_rects, nullptr);
GaugeHeader gauge_electrical_ac_load_1 =
    gauge("Electrical_AC_Load_1", 300, 300, 300, ac_load1_elements, ac_load1_rects, nullptr);
GaugeHeader gauge_electrical_ac_load_2 =
    gauge("Electrical_AC_Load_2", 300, 300, 300, ac_load2_elements, ac_load2_rects, nullptr);
GaugeHeader gauge_electrical_ac_load_apu =
    gauge("Electrical_AC_Load_APU", 300, 300, 300, ac_load_apu_elements, ac_load_apu_rects, nullptr);
GaugeHeader gauge_electrical_dc_load_1 =
    gauge("Electrical_DC_Load_1", 300, 300, 300, dc_load1_elements, dc_load1_rects, nullptr);
GaugeHeader gauge_electrical_dc_load_2 =
    gauge("Electrical_DC_Load_2", 300, 300, 300, dc_load2_elements, dc_load2_rects, nullptr);
GaugeHeader gauge_electrical_ac_volts =
    gauge("Electrical_AC_Volts", 300, 300, 300, ac_volts_elements, ac_volts_rects, nullptr);
GaugeHeader gauge_electrical_dc_volts_amps =
    gauge("Electrical_DC_Volts_Amps", 300, 300, 300, dc_volts_amps_elements, dc_volts_amps_rects, nullptr);
GaugeHeader gauge_electrical_frequency =
    gauge("Electrical_Frequency", 300, 300, 300, frequency_elements, frequency_rects, nullptr);

// ---- Ground service electrical panel ---------------------------------------------------
namespace {
// The GSEP's three switches are two-frame strips lit from their records. The five lights read the
// cockpit through cp().
ElementDef gsep_elements[] = {
    control_strip("apu_switch", 20, 60, 30, 40, 2, element_control_lit, electrical.gsep_apu_switch),
    control_strip("ext_switch", 90, 60, 30, 40, 2, element_control_lit, electrical.gsep_ext_switch),
    control_strip("maint_phone", 160, 60, 30, 40, 2, element_control_lit, electrical.gsep_maint_phone),
    element(ElementKind::Light, "APU PWR ON", "APU POWER ON", 20, 10, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(gsep_apu_power_on_light(cp())); }),
    element(ElementKind::Light, "EXT PWR ON", "EXT POWER ON", 90, 10, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(gsep_ext_power_on_light(cp())); }),
    element(ElementKind::Light, "APU PWR AVAIL", "APU POWER AVAIL", 20, 35, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(gsep_apu_available_light(cp())); }),
    element(ElementKind::Light, "EXT PWR AVAIL", "EXT POWER AVAIL", 90, 35, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(gsep_ext_available_light(cp())); }),
    element(ElementKind::Light, "MAINT PHONE", "MAINT PHONE", 160, 10, 40, 20, 2,
            [](const ElementDef*) -> double { return lit(gsep_maint_phone_light(cp())); }),
};

// One toggle area over each switch strip. Each area names the same record as its strip, which the
// guide needs because it pairs areas with an element by record.
const MouseRect gsep_rects[] = {
    parent_box(222, 110),
    toggle_area("apu_switch", 20, 60, 30, 40, electrical.gsep_apu_switch, "Ground service: APU power"),
    toggle_area("ext_switch", 90, 60, 30, 40, electrical.gsep_ext_switch, "Ground service: external power"),
    toggle_area("maint_phone", 160, 60, 30, 40, electrical.gsep_maint_phone, "Maintenance phone"),
    end_parent(),
    end_list(),
};

// The one gauge callback in this file. It ignores the gauge and the flags and hands every service
// id to gauge_section, with the "GSEP" section name, the section function and the electrical
// record.
void gsep_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  gauge_section(cockpit().panel, service_id, "GSEP", gsep_section, cockpit().electrical);
}
}  // namespace

// Registered with gsep_callback; every other gauge in this file passes nullptr.
GaugeHeader gauge_gsep = gauge("GSEP", 222, 222, 110, gsep_elements, gsep_rects, gsep_callback);
