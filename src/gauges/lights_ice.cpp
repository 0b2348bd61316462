// The lighting panels (OCL, CPL, Side Switches, Cockpit_Lights), the exterior
// light panels, the ice protection and rain panels, the wipers, the Various
// and Various2 panels, the oxygen regulator and pressure, the voice and
// flight recorders and the heater current meter. Elements and click areas are
// named by the file key of the control (or the panel legend where nothing is
// stored); a control with two areas has "<key>_up" / "<key>_down" or
// "<key>_left" / "<key>_right".
#include "systems/lights_ice.h"

#include "cockpit/cockpit.h"
#include "frame/panel_state.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "gauges/sound_controls.h"
#include "host/host.h"
#include "systems/hydraulics_gear.h"

// Shows every Picture element named exactly "lit" when the gauge's light group is lit, and hides
// it otherwise. It then sets the click-area overlay from the options.
void refresh_lit_gauge(GaugeHeader& gauge, PanelLightGroup group) {
  const bool lit = panel_group_lit(cockpit(), group);
  for (int i = 0; i < gauge.element_count; ++i) {
    ElementDef& e = gauge.elements[i];
    // Matches character by character and requires the fourth character to be the terminator. So
    // "lit" matches while "light" or "lit2" do not, and a null name is skipped.
    if (e.kind == ElementKind::Picture && e.name != nullptr && e.name[0] == 'l' && e.name[1] == 'i' &&
        e.name[2] == 't' && e.name[3] == '\0') {
      set_element_visible(e, lit);
    }
  }
  // The overlay follows options.click_areas on every call; any nonzero value shows it.
  show_click_area_overlay(gauge, cockpit().options.click_areas != 0);
}

namespace {
// Press serves areas that act once. PressRelease serves buttons that must also see the release,
// such as RES, the left wiper half and the test switches.
constexpr uint32_t Press = Mouse::LeftPress;
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;
// Short names for the light groups, used as lit_gauge_callback template arguments.
constexpr auto Overhead = PanelLightGroup::Overhead;
constexpr auto Centre = PanelLightGroup::Centre;
constexpr auto Instrument = PanelLightGroup::InstrumentPanel;

// Mutable access to the cockpit, for handlers that pass the whole cockpit to their step functions.
Cockpit& cpw() { return cockpit(); }
// The records of this file's panels, for the rows and elements below.
LightsIce& lights = cockpit().lights;
// Counterpart of pressed(), for handlers that also act on release.
bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }
// Casts the area's context to a Control. The caller must set the area context to a Control
// pointer, as the NO SMOK and SEAT BELT areas do.
Control& control_of(const MouseRect* r) { return *static_cast<Control*>(r->context); }

// Frame 1 unless the switch is at 109.
double picture_unless_off(const ElementDef* e) { return element_control_code(e) != Code::Off ? 1 : 0; }
// A simulator light's state as the picture of its switch.
double token_picture(const ElementDef* e) { return token(*static_cast<const int32_t*>(e->context)) != 0.0 ? 1 : 0; }

// These ids are named constants with storage because token_switch keeps a pointer to the id as the
// element context, which token_picture reads back.
constexpr int32_t PanelLightsId = Token::PanelLights;
constexpr int32_t LandingLightsId = Token::LandingLights;
constexpr int32_t NoseLightsId = Token::TaxiLights;
constexpr int32_t AntiCollisionId = Token::BeaconLights;
constexpr int32_t WingLightsId = Token::WingLights;
constexpr int32_t LogoLightId = Token::LogoLights;

// Every switch on these panels is a 30x40 strip bound to its Control.
constexpr ElementDef switch_element(const char* key, int32_t x, int32_t y, int32_t frames, ElementCallback cb,
                                    const Control& c) {
  return control_strip(key, x, y, 30, 40, frames, cb, c);
}
// A 2-frame switch with no stored control: the legend serves as both name and text, and the
// picture comes from the token whose id the context points to.
constexpr ElementDef token_switch(const char* legend, int32_t x, int32_t y, const int32_t* id) {
  return element(ElementKind::FrameStrip, legend, legend, x, y, 30, 40, 2, token_picture, id);
}

// ---- Shared clicks ----------------------------------------------------------------------

// The FLOOD switches toggle the simulator's panel lights.
int32_t m_flood(const MouseRect*, const PixPoint*, uint32_t f) {
  // All FLOOD switches share this handler, so each panel's FLOOD acts on the same simulator
  // setting and draws from the same PanelLights token.
  if (pressed(f)) flood_click();
  return 1;
}
// The simulator's exterior lights: each switch sends its toggle.
const EventButton landing_lights_event{Event::LandingLightsToggle, 0};
// Each exterior switch sends its toggle with parameter 0. Its picture is read back from the
// light's token, not from a stored control.
const EventButton nose_lights_event{Event::TaxiLightsToggle, 0};
const EventButton anti_collision_event{Event::BeaconLightsToggle, 0};
const EventButton wing_lights_event{Event::WingLightsToggle, 0};
const EventButton logo_light_event{Event::LogoLightsToggle, 0};

// The PANEL switches of the lighting groups.
const ControlStep ocl_panel_click{&lights.ocl_panel, panel_light_click};
// The PANEL switches share panel_light_click, each acting on its own control.
const ControlStep cpl_panel_click{&lights.cpl_panel, panel_light_click};
const ControlStep side_panel_click{&lights.side_panel, panel_light_click};

// ---- OCL -------------------------------------------------------------------------------

ElementDef ocl_elements[] = {
    switch_element("panel_light", 20, 30, 2, picture_unless_off, lights.ocl_panel),
    token_switch("FLOOD", 100, 30, &PanelLightsId),
    lit_overlay(182, 100),
    click_area_overlay(182, 100),
};
// The PANEL area steps the control, while FLOOD calls m_flood directly.
const MouseRect ocl_rects[] = {
    parent_box(182, 100),
    step_area("panel_light", 20, 30, 30, 40, ocl_panel_click, "Overhead console lights: PANEL"),
    click_area("FLOOD", 100, 30, 30, 40, Press, m_flood, nullptr, "Overhead console lights: FLOOD"),
    end_parent(),
    end_list(),
};
// Runs gauge_section for the "OCL" section over the lights record first, then the Overhead lit
// callback. Cockpit_Lights, Various2, Oxygen Regulator and Flight Recorder use the same two steps.
void ocl_callback(GaugeHeader* g, int32_t service, uint32_t x) {
  gauge_section(cockpit().panel, service, "OCL", ocl_section, cockpit().lights);
  lit_gauge_callback<Overhead>(g, service, x);
}

// ---- CPL -------------------------------------------------------------------------------

ElementDef cpl_elements[] = {
    switch_element("panel_light", 20, 30, 2, picture_unless_off, lights.cpl_panel),
    switch_element("digital_light", 80, 30, 2, picture_unless_off, lights.cpl_digital),
    token_switch("FLOOD", 140, 30, &PanelLightsId),
    lit_overlay(221, 100),
    click_area_overlay(221, 100),
};
// DIGITAL is a plain toggle area on cpl_digital, while PANEL goes through the shared step
// function.
const MouseRect cpl_rects[] = {
    parent_box(221, 100),
    step_area("panel_light", 20, 30, 30, 40, cpl_panel_click, "Centre instrument and pedestal lights: PANEL"),
    toggle_area("digital_light", 80, 30, 30, 40, lights.cpl_digital, "Centre instrument and pedestal lights: DIGITAL"),
    click_area("FLOOD", 140, 30, 30, 40, Press, m_flood, nullptr, "Centre instrument and pedestal lights: FLOOD"),
    end_parent(),
    end_list(),
};

// ---- Side Switches -----------------------------------------------------------------------

const ClickRule alt_static_rule{&lights.alt_static, LightsCode::StaticNorm, LightsCode::StaticAlt,
                                LightsCode::StaticNorm};

// The side panel has its own PANEL and DIGITAL controls, a shared FLOOD token and the alternate
// static switch.
ElementDef side_elements[] = {
    switch_element("panel", 20, 30, 2, element_code_picture<Code::On>, lights.side_panel),
    switch_element("digital", 70, 30, 2, element_code_picture<Code::On>, lights.side_digital),
    token_switch("FLOOD", 120, 30, &PanelLightsId),
    switch_element("alt_static", 190, 30, 2, element_code_picture<LightsCode::StaticAlt>, lights.alt_static),
    lit_overlay(250, 100),
    click_area_overlay(250, 100),
};
// The static-air switch uses a ClickRule over the StaticNorm and StaticAlt codes rather than a
// toggle.
const MouseRect side_rects[] = {
    parent_box(250, 100),
    step_area("panel", 20, 30, 30, 40, side_panel_click, "Instrument panel lights: PANEL"),
    toggle_area("digital", 70, 30, 30, 40, lights.side_digital, "Instrument panel lights: DIGITAL"),
    click_area("FLOOD", 120, 30, 30, 40, Press, m_flood, nullptr, "Instrument panel lights: FLOOD"),
    rule_area("alt_static", 190, 30, 30, 40, alt_static_rule, "Static air: NORM / ALT"),
    end_parent(),
    end_list(),
};

// ---- Cockpit_Lights -----------------------------------------------------------------------

const ClickRule ckt_bkr_up{&lights.circuit_breaker, LightsCode::Bright, LightsCode::Dim, Code::Off};
// The down rule lists the up rule's codes in reverse order, so each half moves the switch the
// other way.
const ClickRule ckt_bkr_down{&lights.circuit_breaker, Code::Off, LightsCode::Dim, LightsCode::Bright};
const ClickRule stby_comp_up{&lights.standby_compass, LightsCode::Bright, LightsCode::Dim, Code::Off};
const ClickRule stby_comp_down{&lights.standby_compass, Code::Off, LightsCode::Dim, LightsCode::Bright};
// The flood light's rules use FloodLow, On and Off in place of Bright, Dim and Off.
const ClickRule flood_up{&lights.cockpit_flood, LightsCode::FloodLow, Code::On, Code::Off};
const ClickRule flood_down{&lights.cockpit_flood, Code::Off, Code::On, LightsCode::FloodLow};

// Three-position switches get 3 frames and two codes; the thunderstorm switch is a 2-frame toggle.
ElementDef cockpit_lights_elements[] = {
    switch_element("circuit_breaker", 5, 20, 3, element_code_picture<LightsCode::Dim, LightsCode::Bright>,
                   lights.circuit_breaker),
    switch_element("standby_compass", 35, 20, 3, element_code_picture<LightsCode::Dim, LightsCode::Bright>,
                   lights.standby_compass),
    switch_element("thunderstorm", 65, 20, 2, element_code_picture<Code::On>, lights.thunderstorm),
    switch_element("flood", 95, 20, 3, element_code_picture<Code::On, LightsCode::FloodLow>, lights.cockpit_flood),
    lit_overlay(128, 80),
    click_area_overlay(128, 80),
};
// Each three-position switch is split into 20-px halves starting at y=20 and y=40. The
// thunderstorm light takes the whole 40-px strip.
const MouseRect cockpit_lights_rects[] = {
    parent_box(128, 80),
    rule_area("circuit_breaker_up", 5, 20, 30, 20, ckt_bkr_up, "CKT BKR LT: OFF / DIM / BRT"),
    rule_area("circuit_breaker_down", 5, 40, 30, 20, ckt_bkr_down, "CKT BKR LT: OFF / DIM / BRT"),
    rule_area("standby_compass_up", 35, 20, 30, 20, stby_comp_up, "STBY COMP: OFF / DIM / BRT"),
    rule_area("standby_compass_down", 35, 40, 30, 20, stby_comp_down, "STBY COMP: OFF / DIM / BRT"),
    toggle_area("thunderstorm", 65, 20, 30, 40, lights.thunderstorm, "Thunderstorm light"),
    rule_area("flood_up", 95, 20, 30, 20, flood_up, "Cockpit flood light"),
    rule_area("flood_down", 95, 40, 30, 20, flood_down, "Cockpit flood light"),
    end_parent(),
    end_list(),
};
// Saves or loads through the "COCKPIT LIGHTS" section, then applies the Overhead lit group.
void cockpit_lights_callback(GaugeHeader* g, int32_t service, uint32_t x) {
  gauge_section(cockpit().panel, service, "COCKPIT LIGHTS", cockpit_lights_section, cockpit().lights);
  lit_gauge_callback<Overhead>(g, service, x);
}

// ---- External Lights (captain's side) --------------------------------------------------------

ElementDef external_lights_elements[] = {
    token_switch("WING LDG LTS", 20, 30, &LandingLightsId),
    token_switch("NOSE LTS", 90, 30, &NoseLightsId),
    click_area_overlay(161, 100),
};
// Event areas only; no control is stored for these two switches.
const MouseRect external_lights_rects[] = {
    parent_box(161, 100),
    event_area("WING LDG LTS", 20, 30, 30, 40, landing_lights_event, "Wing landing lights"),
    event_area("NOSE LTS", 90, 30, 30, 40, nose_lights_event, "Nose lights"),
    end_parent(),
    end_list(),
};
// This gauge has no lit group. It only refreshes the overlay on BeforeUpdate, and it checks g for
// null before doing so.
void external_lights_callback(GaugeHeader* g, int32_t service, uint32_t) {
  // The glareshield backlight lights this panel with the flight guidance panel.
  if (g != nullptr && service == Service::BeforeUpdate) show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

// ---- External Lights FO ------------------------------------------------------------------------

const ClickRule pos_strobe_up{&lights.pos_strobe, LightsCode::PosStrobe, LightsCode::PosOnly, Code::Off};
// The up half uses a ClickRule, while the down half goes through the pos_strobe_lower step
// function.
const ControlStep pos_strobe_down{&lights.pos_strobe, pos_strobe_lower};

// Ground flood switches are stored controls, the anti-collision and wing switches read tokens, and
// POS STROBE is a 3-frame stored switch.
ElementDef external_lights_fo_elements[] = {
    switch_element("ground_flood_lights_1", 10, 30, 2, element_code_picture<Code::On>, lights.ground_flood[0]),
    switch_element("ground_flood_lights_2", 40, 30, 2, element_code_picture<Code::On>, lights.ground_flood[1]),
    token_switch("ANTI COLLISION", 75, 30, &AntiCollisionId),
    token_switch("WING/NACEL", 105, 30, &WingLightsId),
    switch_element("pos_strobe_lights", 135, 30, 3, element_code_picture<LightsCode::PosOnly, LightsCode::PosStrobe>,
                   lights.pos_strobe),
    lit_overlay(169, 100),
    click_area_overlay(169, 100),
};
// The POS STROBE halves are 20 px each, at y=30 and y=50.
const MouseRect external_lights_fo_rects[] = {
    parent_box(169, 100),
    toggle_area("ground_flood_lights_1", 10, 30, 30, 40, lights.ground_flood[0], "Ground flood lights"),
    toggle_area("ground_flood_lights_2", 40, 30, 30, 40, lights.ground_flood[1], "Ground flood lights"),
    event_area("ANTI COLLISION", 75, 30, 30, 40, anti_collision_event, "Anti-collision lights"),
    event_area("WING/NACEL", 105, 30, 30, 40, wing_lights_event, "Wing and nacelle lights"),
    rule_area("pos_strobe_lights_up", 135, 30, 30, 20, pos_strobe_up, "POS STROBE: OFF / POS / BOTH"),
    step_area("pos_strobe_lights_down", 135, 50, 30, 20, pos_strobe_down, "POS STROBE: OFF / POS / BOTH"),
    end_parent(),
    end_list(),
};

// ---- Ice_Protection --------------------------------------------------------------------------

const ClickRule emer_up{&lights.emergency_lights, Code::On, LightsCode::EmerArm, Code::Off};
// Reverse of emer_up, so the lower half moves the switch toward On.
const ClickRule emer_down{&lights.emergency_lights, Code::Off, LightsCode::EmerArm, Code::On};
// The meter knob's halves pass -1 or +1 to meter_selector_step.
const Selector meter_left{&lights.meter_selector, meter_selector_step, -1};
const Selector meter_right{&lights.meter_selector, meter_selector_step, +1};

// Codes from 2 to MeterLast give frame code-1, so 2 gives 1 and 3 gives 2. Any other code,
// including 0 and 1, gives frame 0.
int32_t meter_selector_frame(const Control& selector) {
  const int32_t code = selector.code;
  return (code >= 2 && code <= LightsCode::MeterLast) ? code - 1 : 0;
}
// control_of(r) yields the NO SMOK or SEAT BELT control, so one pair of handlers serves both sign
// switches.
int32_t m_sign_up(const MouseRect* r, const PixPoint*, uint32_t f) {
  if (pressed(f)) cabin_sign_upper(cpw(), control_of(r));
  return 1;
}
int32_t m_sign_down(const MouseRect* r, const PixPoint*, uint32_t f) {
  if (pressed(f)) cabin_sign_lower(cpw(), control_of(r));
  return 1;
}
// Only a press calls air_foil_click on the lights record.
int32_t m_air_foil(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) air_foil_click(lights);
  return 1;
}
// Only a press starts the tail button logic. The TAIL element reads tail_de_ice_cycle, not a
// control this handler names.
int32_t m_tail(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) tail_button_click(lights);
  return 1;
}

// The meter selector strip has 10 frames, matching meter_selector_frame. The TAIL strip uses
// element_control_lit on tail_de_ice_cycle.
ElementDef ice_elements[] = {
    switch_element("emergency_lights", 10, 30, 3, element_code_picture<LightsCode::EmerArm, Code::On>,
                   lights.emergency_lights),
    switch_element("no_smoking", 50, 30, 3, element_code_picture<Code::Off, Code::On>, lights.no_smoking),
    switch_element("seatbelt", 90, 30, 3, element_code_picture<Code::Off, Code::On>, lights.seatbelt),
    element_control(ElementKind::FrameStrip, "meter_selector", nullptr, 140, 30, 40, 40, 10,
                    element_control_frame<meter_selector_frame>, lights.meter_selector),
    switch_element("air_foil", 200, 30, 2, element_code_picture<Code::On>, lights.air_foil),
    // The TAIL button shows pressed while its de-ice cycle runs.
    element_control(ElementKind::FrameStrip, "TAIL", "TAIL", 240, 30, 30, 30, 2, element_control_lit,
                    lights.tail_de_ice_cycle),
    switch_element("ws_anti_fog", 290, 30, 2, element_code_picture<Code::On>, lights.ws_anti_fog),
    switch_element("ws_anti_ice", 330, 30, 2, element_code_picture<Code::On>, lights.ws_anti_ice),
    switch_element("engine_left", 370, 30, 2, element_code_picture<Code::On>, lights.engine_left),
    switch_element("engine_right", 410, 30, 2, element_code_picture<Code::On>, lights.engine_right),
    lit_overlay(458, 100),
    click_area_overlay(458, 100),
};
// The sign switches pass the address of their Control as the area context, which m_sign_up and
// m_sign_down read through control_of.
const MouseRect ice_rects[] = {
    parent_box(458, 100),
    rule_area("emergency_lights_up", 10, 30, 30, 20, emer_up, "EMER LTS: OFF / ARM / ON"),
    rule_area("emergency_lights_down", 10, 50, 30, 20, emer_down, "EMER LTS: OFF / ARM / ON"),
    click_area("no_smoking_up", 50, 30, 30, 20, Press, m_sign_up, &cockpit().lights.no_smoking,
               "NO SMOK: AUTO / OFF / ON"),
    click_area("no_smoking_down", 50, 50, 30, 20, Press, m_sign_down, &cockpit().lights.no_smoking,
               "NO SMOK: AUTO / OFF / ON"),
    click_area("seatbelt_up", 90, 30, 30, 20, Press, m_sign_up, &cockpit().lights.seatbelt,
               "SEAT BELT: AUTO / OFF / ON"),
    click_area("seatbelt_down", 90, 50, 30, 20, Press, m_sign_down, &cockpit().lights.seatbelt,
               "SEAT BELT: AUTO / OFF / ON"),
    selector_area("meter_selector_left", 140, 30, 20, 40, meter_left, "METER SEL & HEAT"),
    selector_area("meter_selector_right", 160, 30, 20, 40, meter_right, "METER SEL & HEAT"),
    click_area("air_foil", 200, 30, 30, 40, Press, m_air_foil, nullptr, "AIR FOIL anti-ice"),
    click_area("TAIL", 240, 30, 30, 30, Press, m_tail, nullptr, "Tail de-ice"),
    toggle_area("ws_anti_fog", 290, 30, 30, 40, lights.ws_anti_fog, "Windshield ANTI-FOG"),
    toggle_area("ws_anti_ice", 330, 30, 30, 40, lights.ws_anti_ice, "Windshield ANTI-ICE"),
    toggle_area("engine_left", 370, 30, 30, 40, lights.engine_left, "Left engine anti-ice"),
    toggle_area("engine_right", 410, 30, 30, 40, lights.engine_right, "Right engine anti-ice"),
    end_parent(),
    end_list(),
};

// ---- Rain -----------------------------------------------------------------------------------

const ClickRule shutoff_rule{&lights.air_condition_shutoff_override, Code::Off, LightsCode::Override, Code::Off};

// Codes from WiperOff to WiperFast give frame code-1, and anything else gives frame 0. This fits
// the 4-frame wiper strip.
int32_t wiper_selector_frame(const Control& wiper) {
  const int32_t code = wiper.code;
  return (code >= LightsCode::WiperOff && code <= LightsCode::WiperFast) ? code - 1 : 0;
}
// RES reacts to both press and release through separate step functions.
int32_t m_reserve(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) reserve_press(lights);
  if (released(f)) reserve_release(lights);
  return 1;
}
// The left wiper half needs the release too (it is registered with PressRelease), while the right
// half acts on press only.
int32_t m_wiper_left(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) wiper_left_press(lights);
  if (released(f)) wiper_left_release(lights);
  return 1;
}
// Right wiper half: a single step on press.
int32_t m_wiper_right(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) wiper_right(lights);
  return 1;
}

// The repellent discharge areas below have no drawn elements here; only RES, the wiper knob and
// three switches are drawn.
ElementDef rain_elements[] = {
    element_control(ElementKind::FrameStrip, "RES", "RES", 90, 30, 30, 30, 2,
                    element_code_picture<LightsCode::ReservePressed>, lights.reserve_button),
    element_control(ElementKind::FrameStrip, "wiper", nullptr, 140, 30, 40, 40, 4,
                    element_control_frame<wiper_selector_frame>, lights.wiper),
    switch_element("annunciator_lights_dimmer", 230, 30, 2, element_code_picture<Code::On>,
                   lights.annunciator_lights_dimmer),
    switch_element("air_condition_shutoff_override", 270, 30, 2, element_code_picture<LightsCode::Override>,
                   lights.air_condition_shutoff_override),
    switch_element("ram_air", 320, 30, 2, element_code_picture<Code::On>, lights.ram_air),
    lit_overlay(371, 100),
    click_area_overlay(371, 100),
};
// The annunciator lights test area toggles its own control and is separate from the lamp test
// gauge.
const MouseRect rain_rects[] = {
    parent_box(371, 100),
    toggle_area("repellent_discharge_left", 10, 30, 30, 30, lights.repellent_left, "Rain repellent, left windshield"),
    toggle_area("repellent_discharge_right", 50, 30, 30, 30, lights.repellent_right,
                "Rain repellent, right windshield"),
    click_area("RES", 90, 30, 30, 30, PressRelease, m_reserve, nullptr, "Rain repellent reserve"),
    click_area("wiper_left", 140, 30, 20, 40, PressRelease, m_wiper_left, nullptr, "WIPER: PARK / OFF / SLOW / FAST"),
    click_area("wiper_right", 160, 30, 20, 40, Press, m_wiper_right, nullptr, "WIPER: PARK / OFF / SLOW / FAST"),
    toggle_area("annunciator_lights_test", 190, 30, 30, 30, lights.annunciator_lights_test,
                "Annunciator and digital lights test"),
    toggle_area("annunciator_lights_dimmer", 230, 30, 30, 40, lights.annunciator_lights_dimmer,
                "Annunciator lights: PULL TO DIM"),
    rule_area("air_condition_shutoff_override", 270, 30, 30, 40, shutoff_rule, "AIR COND SHUTOFF OVRD"),
    toggle_area("ram_air", 320, 30, 30, 40, lights.ram_air, "RAM AIR"),
    end_parent(),
    end_list(),
};

// ---- Wiper -----------------------------------------------------------------------------------

ElementDef wiper_elements[] = {
    element(ElementKind::FrameStrip, "blade", nullptr, 0, 0, 920, 300, 57,
            [](const ElementDef*) -> double { return wiper_picture(lights.wipers); }),
};
// Connect wires up the wipers and BeforeUpdate advances them with the whole cockpit; other
// services are ignored. The gauge has no lit group and no click-area overlay.
void wiper_callback(GaugeHeader*, int32_t service, uint32_t) {
  if (service == Service::Connect) connect_wipers(lights);
  if (service == Service::BeforeUpdate) update_wipers(cpw());
}

// ---- Various -----------------------------------------------------------------------------------

const ClickRule yaw_damp_up{&lights.yaw_damp, LightsCode::YawDampOverride, Code::On, Code::Off};
// The yaw damper's down rule is the up rule reversed.
const ClickRule yaw_damp_down{&lights.yaw_damp, Code::Off, Code::On, LightsCode::YawDampOverride};
// The Mach trim switch toggles between MachTrimNorm and MachTrimOverride.
const ClickRule mach_trim_rule{&lights.mach_trim_comp, LightsCode::MachTrimNorm, LightsCode::MachTrimOverride,
                               LightsCode::MachTrimNorm};
// The call handler gets the whole cockpit, while the reset handler below gets only the lights
// record.
int32_t m_attendant_call(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) attendant_call(cpw());
  return 1;
}
// Only a press resets the attendant call.
int32_t m_attendant_reset(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) attendant_reset(lights);
  return 1;
}

// The Various panel mixes records: the anti-skid elements use functions from hydraulics_gear.cpp,
// the stall test reads cockpit().stall, and the overspeed test reads lights.
ElementDef various_elements[] = {
    element(ElementKind::Light, "PA", "PA", 10, 10, 40, 20, 2,
            [](const ElementDef*) { return lit(pa_lit(cockpit())); }),
    element(ElementKind::Light, "ATTENDANT CALL", "ATTENDANT CALL", 60, 10, 60, 20, 2,
            [](const ElementDef*) { return lit(attendant_lit(cockpit())); }),
    switch_element("yaw_damp", 140, 30, 3, element_code_picture<Code::On, LightsCode::YawDampOverride>,
                   lights.yaw_damp),
    switch_element("mach_trim_comp", 180, 30, 2, element_code_picture<LightsCode::MachTrimOverride>,
                   lights.mach_trim_comp),
    token_switch("LOGO LT", 220, 30, &LogoLightId),
    element_control(ElementKind::FrameStrip, "anti_skid", nullptr, 250, 60, 30, 30, 2, element_anti_skid,
                    cockpit().hyd.anti_skid),
    element_control(ElementKind::FrameStrip, "anti_skid_test", nullptr, 290, 60, 30, 30, 2, element_anti_skid_test,
                    cockpit().hyd.anti_skid_test),
    element_control(ElementKind::FrameStrip, "stall_test", nullptr, 280, 10, 30, 30, 3,
                    element_control_frame<test_switch_frame>, cockpit().stall.stall_test_switch),
    element_control(ElementKind::FrameStrip, "max_speed_warn_test", nullptr, 320, 10, 30, 30, 3,
                    element_control_frame<test_switch_frame>, lights.max_speed_warn_test),
    lit_overlay(359, 100),
    click_area_overlay(359, 100),
};
// The stall and overspeed tests are each split into two 15-px areas, and each area is delivered
// both press and release.
const MouseRect various_rects[] = {
    parent_box(359, 100),
    spring_area("pa_light", 10, 10, 40, 20, lights.pa_light, "PA"),
    click_area("attendant_light", 60, 10, 60, 20, Press, m_attendant_call, nullptr, "Attendant call"),
    click_area("attendant_light_reset", 60, 35, 60, 15, Press, m_attendant_reset, nullptr, "Attendant call reset"),
    rule_area("yaw_damp_up", 140, 30, 30, 20, yaw_damp_up, "YAW DAMP: OFF / ON / OVRD"),
    rule_area("yaw_damp_down", 140, 50, 30, 20, yaw_damp_down, "YAW DAMP: OFF / ON / OVRD"),
    rule_area("mach_trim_comp", 180, 30, 30, 40, mach_trim_rule, "MACH TRIM COMP: NORM / OVRD"),
    event_area("LOGO LT", 220, 30, 30, 40, logo_light_event, "Logo light"),
    click_area("anti_skid", 250, 60, 30, 30, Press, mouse_anti_skid, nullptr, "ANTI-SKID: OFF / ARM"),
    click_area("anti_skid_test", 290, 60, 30, 30, PressRelease, mouse_anti_skid_test, nullptr, "Anti-skid test"),
    click_area("stall_test_1", 280, 10, 30, 15, PressRelease, mouse_stall_test_1, nullptr, "Stall warning test 1"),
    click_area("stall_test_2", 280, 25, 30, 15, PressRelease, mouse_stall_test_2, nullptr, "Stall warning test 2"),
    click_area("max_speed_warn_test_1", 320, 10, 30, 15, PressRelease, mouse_overspeed_test_1, nullptr,
               "Overspeed warning test 1"),
    click_area("max_speed_warn_test_2", 320, 25, 30, 15, PressRelease, mouse_overspeed_test_2, nullptr,
               "Overspeed warning test 2"),
    end_parent(),
    end_list(),
};

// ---- Various2 -----------------------------------------------------------------------------------

const ClickRule sync_left{&lights.sync, LightsCode::SyncN2, Code::Off, LightsCode::SyncN1};
// The sync rules name N1 and N2 in swapped positions, so the left and right halves move the switch
// in opposite directions.
const ClickRule sync_right{&lights.sync, LightsCode::SyncN1, Code::Off, LightsCode::SyncN2};

// Maps three specific switch codes to frames 1 to 3; any other code shows frame 0.
int32_t gpws_switch_frame(const Control& gpws_switch) {
  switch (gpws_switch.code) {
    case 49:
      return 1;
    case 114:
      return 2;
    case 64:
      return 3;
    default:
      return 0;
  }
}

// The GPWS strip has 4 frames, matching gpws_switch_frame.
ElementDef various2_elements[] = {
    switch_element("sync", 10, 30, 3, element_code_picture<Code::Off, LightsCode::SyncN2>, lights.sync),
    element_control(ElementKind::FrameStrip, "gpws", nullptr, 70, 30, 30, 40, 4,
                    element_control_frame<gpws_switch_frame>, cockpit().gpws.gpws_switch),
    lit_overlay(120, 100),
    click_area_overlay(120, 100),
};
// The GPWS halves call mouse_gpws_switch_a and mouse_gpws_switch_b, which are not part of this
// panel's records.
const MouseRect various2_rects[] = {
    parent_box(120, 100),
    rule_area("sync_left", 10, 30, 15, 40, sync_left, "ENG SYNC: N1 / OFF / N2"),
    rule_area("sync_right", 25, 30, 15, 40, sync_right, "ENG SYNC: N1 / OFF / N2"),
    click_area("gpws_up", 70, 30, 30, 20, Press, mouse_gpws_switch_a, nullptr, "GPWS"),
    click_area("gpws_down", 70, 50, 30, 20, Press, mouse_gpws_switch_b, nullptr, "GPWS: test"),
    end_parent(),
    end_list(),
};
// Unlike the other sections, VARIOUS is handed the whole cockpit rather than the lights record.
void various2_callback(GaugeHeader* g, int32_t service, uint32_t x) {
  gauge_section(cockpit().panel, service, "VARIOUS", various2_section, cockpit());
  lit_gauge_callback<Overhead>(g, service, x);
}

// ---- Heater Current, Oxygen, recorders ---------------------------------------------------------------

ElementDef heater_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return heater_current(cockpit()); }),
};
// The lambda ignores its input. The tooltip prints it with %1!3.0f!, three wide with no decimals.
const TooltipArg heater_args[] = {{0, [](double) { return heater_current(cockpit()); }, nullptr}};
const MouseRect heater_rects[] = {
    parent_box(300, 300),
    click_area("tooltip", 0, 0, 300, 300, 0, nullptr, nullptr, "Heater current %1!3.0f!", heater_args, 1),
    end_parent(),
    end_list(),
};

// The oxygen rules use the raw codes 1 and 2, and the switch pictures key on 2 to match.
const ClickRule oxygen_supply_rule{&lights.oxygen_supply, 1, 2, 1};
const ClickRule oxygen_master_rule{&lights.oxygen_master, 1, 2, 1};

ElementDef oxygen_regulator_elements[] = {
    switch_element("supply_regulator_switch", 40, 30, 2, element_code_picture<2>, lights.oxygen_supply),
    switch_element("master_switch", 150, 30, 2, element_code_picture<2>, lights.oxygen_master),
    lit_overlay(239, 100),
    click_area_overlay(239, 100),
};
// Each oxygen switch uses one rule over its full 40-px height.
const MouseRect oxygen_regulator_rects[] = {
    parent_box(239, 100),
    rule_area("supply_regulator_switch", 40, 30, 30, 40, oxygen_supply_rule, "SUPPLY: 100% OXYGEN / NORMAL OXYGEN"),
    rule_area("master_switch", 150, 30, 30, 40, oxygen_master_rule, "REGULATED OXYGEN: ON / OFF"),
    end_parent(),
    end_list(),
};
// Saves or loads through the "OXYGEN" section, then applies the Overhead lit group.
void oxygen_regulator_callback(GaugeHeader* g, int32_t service, uint32_t x) {
  gauge_section(cockpit().panel, service, "OXYGEN", oxygen_section, cockpit().lights);
  lit_gauge_callback<Overhead>(g, service, x);
}

// A needle with no areas and no callback.
ElementDef oxygen_pressure_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return oxygen_pressure(cockpit()); }),
};

ElementDef voice_recorder_elements[] = {
    // The test button shows pressed while the test runs.
    element(ElementKind::FrameStrip, "TEST", "TEST", 30, 30, 40, 30, 2,
            [](const ElementDef*) { return lit(lights.voice_recorder.test != 0); }),
    lit_overlay(98, 100),
    click_area_overlay(98, 100),
};
// Only a press starts the recorder test; the TEST element reads voice_recorder.test.
int32_t m_voice_test(const MouseRect*, const PixPoint*, uint32_t f) {
  if (pressed(f)) voice_recorder_test(lights);
  return 1;
}
const MouseRect voice_recorder_rects[] = {
    parent_box(98, 100),
    click_area("TEST", 30, 30, 40, 30, Press, m_voice_test, nullptr, "Cockpit voice recorder test"),
    end_parent(),
    end_list(),
};

// A needle driven by voice_recorder_needle, with no areas.
ElementDef voice_recorder_meter_elements[] = {
    element(ElementKind::Needle, "needle", nullptr, 0, 0, 300, 300, 0,
            [](const ElementDef*) { return voice_recorder_needle(cockpit()); }),
};

// Both halves of the recorder switch use step functions rather than a ClickRule.
const ControlStep fdr_up{&lights.fdr_test, fdr_upper};
const ControlStep fdr_down{&lights.fdr_test, fdr_lower};
ElementDef flight_recorder_elements[] = {
    switch_element("test_switch", 100, 30, 3, element_code_picture<LightsCode::Fdr114, LightsCode::FdrGroundTest>,
                   lights.fdr_test),
    lit_overlay(238, 100),
    click_area_overlay(238, 100),
};
// The recorder switch halves are 20 px each, at y=30 and y=50.
const MouseRect flight_recorder_rects[] = {
    parent_box(238, 100),
    step_area("test_switch_up", 100, 30, 30, 20, fdr_up, "FLT RCDR: NORM / GND TEST"),
    step_area("test_switch_down", 100, 50, 30, 20, fdr_down, "FLT RCDR: NORM / GND TEST"),
    end_parent(),
    end_list(),
};
// Saves or loads through the "FDR" section, then applies the Overhead lit group.
void flight_recorder_callback(GaugeHeader* g, int32_t service, uint32_t x) {
  gauge_section(cockpit().panel, service, "FDR", fdr_section, cockpit().lights);
  lit_gauge_callback<Overhead>(g, service, x);
}

}  // namespace

// Each gauge either takes lit_gauge_callback with its light group directly or a wrapper that runs
// gauge_section first. OCL uses the wrapper.
GaugeHeader gauge_ocl = gauge("OCL", 182, 182, 100, ocl_elements, ocl_rects, ocl_callback);
GaugeHeader gauge_cpl = gauge("CPL", 221, 221, 100, cpl_elements, cpl_rects, lit_gauge_callback<Centre>);
GaugeHeader gauge_side_switches =
    gauge("Side Switches", 250, 250, 100, side_elements, side_rects, lit_gauge_callback<Instrument>);
GaugeHeader gauge_cockpit_lights =
    gauge("Cockpit_Lights", 128, 128, 80, cockpit_lights_elements, cockpit_lights_rects, cockpit_lights_callback);
GaugeHeader gauge_external_lights =
    gauge("External Lights", 161, 161, 100, external_lights_elements, external_lights_rects, external_lights_callback);
GaugeHeader gauge_external_lights_fo = gauge("External Lights FO", 169, 169, 100, external_lights_fo_elements,
                                             external_lights_fo_rects, lit_gauge_callback<Instrument>);
GaugeHeader gauge_ice_protection =
    gauge("Ice_Protection", 458, 458, 100, ice_elements, ice_rects, lit_gauge_callback<Overhead>);
GaugeHeader gauge_rain = gauge("Rain", 371, 371, 100, rain_elements, rain_rects, lit_gauge_callback<Overhead>);
// The wiper gauge is a 920x300 blade with no click areas; its state advances in wiper_callback.
GaugeHeader gauge_wiper = gauge("Wiper", 920, 920, 300, wiper_elements, nullptr, wiper_callback);
GaugeHeader gauge_various =
    gauge("Various", 359, 359, 100, various_elements, various_rects, lit_gauge_callback<Overhead>);
GaugeHeader gauge_various2 = gauge("Various2", 120, 120, 100, various2_elements, various2_rects, various2_callback);
GaugeHeader gauge_heater_current = gauge("Heater Current", 300, 300, 300, heater_elements, heater_rects, nullptr);
GaugeHeader gauge_oxygen_regulator = gauge("Oxygen Regulator", 239, 239, 100, oxygen_regulator_elements,
                                           oxygen_regulator_rects, oxygen_regulator_callback);
// The oxygen pressure and voice recorder meters have neither areas nor callbacks.
GaugeHeader gauge_oxygen_pressure = gauge("Oxygen Pressure", 300, 300, 300, oxygen_pressure_elements, nullptr, nullptr);
GaugeHeader gauge_voice_recorder =
    gauge("Voice Recorder", 98, 98, 100, voice_recorder_elements, voice_recorder_rects, lit_gauge_callback<Overhead>);
GaugeHeader gauge_voice_recorder_meter =
    gauge("Voice Recorder Meter", 300, 300, 300, voice_recorder_meter_elements, nullptr, nullptr);
GaugeHeader gauge_flight_recorder =
    gauge("Flight Recorder", 238, 238, 100, flight_recorder_elements, flight_recorder_rects, flight_recorder_callback);
