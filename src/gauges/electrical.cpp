// The electrical panel, its ten meters and the ground service electrical
// panel (GSEP). Elements are named by their legends or file keys, click areas
// by the file key of the control they change; a control with two areas has
// them named "<key>_up" / "<key>_down" or "<key>_left" / "<key>_right".
#include "systems/electrical.h"

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"
#include "frame/panel_state.h"

namespace {
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;

Electrical& elec() { return cockpit().electrical; }
const Cockpit& cp() { return cockpit(); }
bool on_ground() { return token(Token::OnGround) != 0.0; }

double frame_on41(const ElementDef* e) { return element_control_code(e) == Code::On ? 1.0 : 0.0; }

// ---- Electrical panel -------------------------------------------------------------

ElementDef electrical_elements[] = {
    element(ElementKind::FrameStrip, "gen_1", nullptr, 20, 150, 30, 50, 3,
            [](const ElementDef*) -> double { return gen_switch_frame(elec().gen[0]); }),
    element(ElementKind::FrameStrip, "gen_2", nullptr, 450, 150, 30, 50, 3,
            [](const ElementDef*) -> double { return gen_switch_frame(elec().gen[1]); }),
    element(ElementKind::FrameStrip, "apu_gen", nullptr, 235, 150, 30, 30, 2,
            [](const ElementDef*) -> double { return elec().apu_gen.code == ElecCode::ApuGenOn ? 1 : 0; }),
    element(ElementKind::FrameStrip, "apu_bus_1_sw", nullptr, 160, 150, 30, 30, 2, frame_on41,
            &cockpit().electrical.apu_bus_sw[0]),
    element(ElementKind::FrameStrip, "apu_bus_2_sw", nullptr, 310, 150, 30, 30, 2, frame_on41,
            &cockpit().electrical.apu_bus_sw[1]),
    element(ElementKind::FrameStrip, "ext_bus_1_sw", nullptr, 160, 200, 30, 30, 2, frame_on41,
            &cockpit().electrical.ext_bus_sw[0]),
    element(ElementKind::FrameStrip, "ext_bus_2_sw", nullptr, 310, 200, 30, 30, 2, frame_on41,
            &cockpit().electrical.ext_bus_sw[1]),
    element(ElementKind::FrameStrip, "ac_bus_x_tie", nullptr, 235, 90, 30, 30, 2,
            [](const ElementDef*) -> double { return elec().ac_bus_x_tie.code == ElecCode::AcTieClosed ? 1 : 0; }),
    element(ElementKind::FrameStrip, "dc_bus_x_tie", nullptr, 235, 40, 30, 30, 2,
            [](const ElementDef*) -> double { return elec().dc_bus_x_tie.code == ElecCode::DcTieOpen ? 1 : 0; }),
    element(ElementKind::FrameStrip, "galley_pwr", nullptr, 380, 40, 30, 30, 2, frame_on41,
            &cockpit().electrical.galley_pwr),
    element(ElementKind::FrameStrip, "indicator_selector", nullptr, 235, 200, 40, 40, 6,
            [](const ElementDef*) -> double { return indicator_selector_frame(elec().indicator_selector); }),
    element(ElementKind::FrameStrip, "csd_disc_1", nullptr, 70, 40, 30, 50, 3,
            [](const ElementDef*) -> double { return csd_disc_frame(elec().csd_disc[0]); }),
    element(ElementKind::FrameStrip, "csd_disc_2", nullptr, 400, 100, 30, 50, 3,
            [](const ElementDef*) -> double { return csd_disc_frame(elec().csd_disc[1]); }),
    element(ElementKind::FrameStrip, "csd_temp_button", nullptr, 120, 40, 20, 20, 2, frame_on41,
            &cockpit().electrical.csd_temp_button),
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

int32_t click_gen_up(const MouseRect* r, const PixPoint*, uint32_t flags) {
  gen_switch_upper(*static_cast<Control*>(r->context), pressed(flags));
  return 1;
}
int32_t click_gen_down(const MouseRect* r, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) gen_switch_lower(*static_cast<Control*>(r->context));
  return 1;
}
int32_t click_apu_gen(const MouseRect*, const PixPoint*, uint32_t flags) {
  apu_gen_button(elec().apu_gen, pressed(flags));
  return 1;
}
int32_t click_ext_pwr(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) ext_power_click(elec(), on_ground());
  return 1;
}
int32_t click_ac_tie(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) ac_x_tie_click(elec().ac_bus_x_tie);
  return 1;
}
int32_t click_dc_tie(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) dc_x_tie_click(elec().dc_bus_x_tie);
  return 1;
}
int32_t click_selector_left(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) indicator_selector_step(elec().indicator_selector, -1);
  return 1;
}
int32_t click_selector_right(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) indicator_selector_step(elec().indicator_selector, +1);
  return 1;
}
int32_t click_csd1_up(const MouseRect*, const PixPoint*, uint32_t flags) {
  csd_disc_upper(elec(), 1, pressed(flags));
  return 1;
}
int32_t click_csd2_up(const MouseRect*, const PixPoint*, uint32_t flags) {
  csd_disc_upper(elec(), 2, pressed(flags));
  return 1;
}
int32_t click_csd_down(const MouseRect* r, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) csd_disc_lower(*static_cast<Control*>(r->context));
  return 1;
}
int32_t click_csd_reconnect(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) csd_reconnect(elec(), on_ground());
  return 1;
}

const MouseRect electrical_rects[] = {
    parent_box(502, 260),
    click_area("gen_1_up", 20, 150, 30, 25, PressRelease, click_gen_up, &cockpit().electrical.gen[0],
               "Generator 1: OFF / reset"),
    click_area("gen_1_down", 20, 175, 30, 25, Press, click_gen_down, &cockpit().electrical.gen[0], "Generator 1: ON"),
    click_area("gen_2_up", 450, 150, 30, 25, PressRelease, click_gen_up, &cockpit().electrical.gen[1],
               "Generator 2: OFF / reset"),
    click_area("gen_2_down", 450, 175, 30, 25, Press, click_gen_down, &cockpit().electrical.gen[1], "Generator 2: ON"),
    click_area("apu_gen", 235, 150, 30, 30, PressRelease, click_apu_gen, nullptr, "APU generator (hold to trip)"),
    click_area("apu_bus_1_sw", 160, 150, 30, 30, Press, mouse_toggle, &cockpit().electrical.apu_bus_sw[0],
               "APU power to left AC bus"),
    click_area("apu_bus_2_sw", 310, 150, 30, 30, Press, mouse_toggle, &cockpit().electrical.apu_bus_sw[1],
               "APU power to right AC bus"),
    click_area("ext_bus_1_sw", 160, 200, 30, 30, Press, mouse_toggle, &cockpit().electrical.ext_bus_sw[0],
               "External power to left AC bus"),
    click_area("ext_bus_2_sw", 310, 200, 30, 30, Press, mouse_toggle, &cockpit().electrical.ext_bus_sw[1],
               "External power to right AC bus"),
    click_area("ext_pwr_avail", 225, 240, 50, 20, Press, click_ext_pwr, nullptr,
               "External power: connect (on the ground) / disconnect"),
    click_area("ac_bus_x_tie", 235, 90, 30, 30, Press, click_ac_tie, nullptr, "AC bus cross-tie"),
    click_area("dc_bus_x_tie", 235, 40, 30, 30, Press, click_dc_tie, nullptr, "DC bus cross-tie"),
    click_area("galley_pwr", 380, 40, 30, 30, Press, mouse_toggle, &cockpit().electrical.galley_pwr, "Galley power"),
    click_area("indicator_selector_left", 235, 200, 20, 40, Press, click_selector_left, nullptr,
               "Meter selector: APU, EXT, L, R, BATT V, BATT A"),
    click_area("indicator_selector_right", 255, 200, 20, 40, Press, click_selector_right, nullptr,
               "Meter selector: APU, EXT, L, R, BATT V, BATT A"),
    click_area("csd_disc_1_up", 70, 40, 30, 25, PressRelease, click_csd1_up, nullptr,
               "CSD 1 disconnect: open guard / disconnect"),
    click_area("csd_disc_1_down", 70, 65, 30, 25, Press, click_csd_down, &cockpit().electrical.csd_disc[0],
               "CSD 1 disconnect: close guard"),
    click_area("csd_disc_2_up", 400, 100, 30, 25, PressRelease, click_csd2_up, nullptr,
               "CSD 2 disconnect: open guard / disconnect"),
    click_area("csd_disc_2_down", 400, 125, 30, 25, Press, click_csd_down, &cockpit().electrical.csd_disc[1],
               "CSD 2 disconnect: close guard"),
    click_area("csd_temp_button", 120, 40, 20, 20, PressRelease, mouse_spring_button,
               &cockpit().electrical.csd_temp_button, "CSD temperature rise"),
    click_area("csd_reconnect", 120, 70, 20, 20, Press, click_csd_reconnect, nullptr, "CSD reconnect (on the ground)"),
    end_parent(),
    end_list(),
};
}  // namespace

GaugeHeader gauge_electrical = gauge("Electrical", 502, 502, 260, electrical_elements, electrical_rects, nullptr);

// ---- The ten meters --------------------------------------------------------------
namespace {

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

const TooltipArg csd1_args[] = {{0, [](double) { return cp().electrical.csd_temperature[0]; }, nullptr}};
const TooltipArg csd2_args[] = {{0, [](double) { return cp().electrical.csd_temperature[1]; }, nullptr}};
const TooltipArg battery_args[] = {
    {0, [](double) { return cp().electrical.battery_charge; }, nullptr},
};

const MouseRect csd1_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "CSD 1 oil temperature %1!3.0f! C", csd1_args, 1),
    end_parent(), end_list()};
const MouseRect csd2_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "CSD 2 oil temperature %1!3.0f! C", csd2_args, 1),
    end_parent(), end_list()};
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
ElementDef gsep_elements[] = {
    element(ElementKind::FrameStrip, "apu_switch", nullptr, 20, 60, 30, 40, 2, frame_on41,
            &cockpit().electrical.gsep_apu_switch),
    element(ElementKind::FrameStrip, "ext_switch", nullptr, 90, 60, 30, 40, 2, frame_on41,
            &cockpit().electrical.gsep_ext_switch),
    element(ElementKind::FrameStrip, "maint_phone", nullptr, 160, 60, 30, 40, 2, frame_on41,
            &cockpit().electrical.gsep_maint_phone),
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

const MouseRect gsep_rects[] = {
    parent_box(222, 110),
    click_area("apu_switch", 20, 60, 30, 40, Press, mouse_toggle, &cockpit().electrical.gsep_apu_switch,
               "Ground service: APU power"),
    click_area("ext_switch", 90, 60, 30, 40, Press, mouse_toggle, &cockpit().electrical.gsep_ext_switch,
               "Ground service: external power"),
    click_area("maint_phone", 160, 60, 30, 40, Press, mouse_toggle, &cockpit().electrical.gsep_maint_phone,
               "Maintenance phone"),
    end_parent(),
    end_list(),
};

void gsep_callback(GaugeHeader*, int32_t service_id, uint32_t) {
  gauge_section(cockpit().panel, service_id, "GSEP", gsep_section, cockpit().electrical);
}
}  // namespace

GaugeHeader gauge_gsep = gauge("GSEP", 222, 222, 110, gsep_elements, gsep_rects, gsep_callback);
