// The ONS control display unit: eight green text lines above the keyboard,
// the ENT light, the lit key labels, the click-area overlay and the hotspot.
// Every key area stores its code for the next frame; the display area opens
// and closes the ONS window. The page machine is nav/ons_cdu.h.
#include "nav/ons.h"

#include <algorithm>

#include "cockpit/cockpit.h"
#include "gauges/cdu_keypad.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "host/host.h"
#include "systems/electrical.h"

namespace {

OnsComputer& ons = cockpit().ons;

constexpr int EntLight = 0;  // the page light the "ENT light" element shows

const CduKeyDef ons_keys[] = {
    {"ON", 3, 32, 17, 15, OnsKey::On},
    {"OFF", 3, 47, 17, 15, OnsKey::Off},
    {"HLD", 167, 10, 20, 16, OnsKey::Hld},
    {"MENU", 191, 10, 26, 16, OnsKey::Menu},
    {"NAV", 164, 36, 23, 19, OnsKey::Nav},
    {"TKC", 191, 36, 23, 19, OnsKey::Tkc},
    {"RTE", 217, 36, 23, 19, OnsKey::Rte},
    {"1", 164, 61, 23, 19, OnsKey::digit(1)},
    {"2", 191, 61, 23, 19, OnsKey::digit(2)},
    {"3", 217, 61, 23, 19, OnsKey::digit(3)},
    {"4", 164, 88, 23, 19, OnsKey::digit(4)},
    {"5", 191, 88, 23, 19, OnsKey::digit(5)},
    {"6", 217, 88, 23, 19, OnsKey::digit(6)},
    {"7", 164, 115, 23, 19, OnsKey::digit(7)},
    {"8", 191, 115, 23, 19, OnsKey::digit(8)},
    {"9", 217, 115, 23, 19, OnsKey::digit(9)},
    {"REV", 164, 141, 23, 19, OnsKey::Rev},
    {"0", 191, 141, 23, 19, OnsKey::digit(0)},
    {"FWD", 217, 141, 23, 19, OnsKey::Fwd},
    {"LSK1", 30, 176, 27, 16, OnsKey::Line1},
    {"LSK2", 62, 176, 27, 16, OnsKey::Line1 + 1},
    {"LSK3", 94, 176, 27, 16, OnsKey::Line1 + 2},
    {"LSK4", 126, 176, 27, 16, OnsKey::Line4},
    {"ENT", 160, 176, 27, 16, OnsKey::Ent},
    {"CLR", 190, 176, 27, 16, OnsKey::Clr},
    {"display", 24, 23, 136, 140, OnsKey::Display},
};

const CduLightDef ons_lights[] = {{"ENT light", 170, 168, 8, 7, EntLight}};

// Line k at x 24, y 26 + 17 (k - 1), 140 x 17 pixels of the 256 x 204 face.
constexpr CduLayout OnsLayout{"ONS", 256, 256, 204, 24, 26, 140, 17, 26 + 17 * 8};

// Every key waits for the next frame, one a frame; the display area toggles
// the ONS window at once.
bool ons_key(CduPage&, int32_t key) {
  if (key == OnsKey::Display)
    toggle_window(WindowId::Ons);
  else
    press_ons_key(ons, key);
  return true;
}

void ons_callback(GaugeHeader* g, int32_t service, uint32_t);

CduKeypad ons_keypad;
const GaugeHeader ons_kit =
    cdu_keypad_gauge(ons_keypad, OnsLayout, ons_keys, ons_lights, ons.cdu.display, ons_key, ons_callback);

// The kit's lines and light, then the lit key labels, the click-area overlay
// and the hotspot.
constexpr int OnsExtraElements = 3;
ElementDef ons_elements[CduMaxRows + 1 + CduMaxLabelLights + OnsExtraElements];

int lay_out_ons_elements() {
  const int kit = std::clamp(ons_kit.element_count, 0, CduMaxRows + 1 + CduMaxLabelLights);
  std::copy(ons_kit.elements, ons_kit.elements + kit, ons_elements);
  ons_elements[kit] = lit_overlay(256, 204);
  ons_elements[kit + 1] = click_area_overlay(256, 204);
  ons_elements[kit + 2] =
      element(ElementKind::Picture, "hotspot", nullptr, 0, 0, 256, 204, 1, [](const ElementDef*) { return 0.0; });
  return kit + OnsExtraElements;
}

OnsCduInputs cdu_inputs() {
  const Cockpit& c = cockpit();
  const PresentPosition p = present_position();
  OnsCduInputs in;
  in.power_state = c.electrical.power_state;
  in.power_available = power_available(c.electrical);
  in.seconds_counter = token(Token::SecondsCounter);
  in.simulation_time = token(Token::SimulationTime);
  in.zulu_hour = token(Token::ZuluHour);
  in.zulu_minute = token(Token::ZuluMinute);
  in.second = token(Token::LocalSecond);
  in.day_of_year = token(Token::ZuluDayOfYear);
  in.year = token(Token::ZuluYear);
  in.lat = p.lat;
  in.lon = p.lon;
  in.on_ground = token(Token::OnGround) != 0.0;
  in.ground_speed = token(Token::GroundSpeed);
  in.true_track = token(Token::GroundTrack) * DegPerRadian;
  in.true_heading = token(Token::TrueHeading);
  in.magnetic_heading = token(Token::MagneticHeading);
  in.wind_direction = token(Token::WindDirection);
  in.wind_speed = token(Token::WindSpeed);
  const PanelServices* host = host_services();
  in.uplink.dept_sta = c.acars.dept_sta;
  in.uplink.dest_sta = c.acars.dest_sta;
  in.uplink.flt_no = c.acars.flt_no;
  in.uplink.folder_override = c.options.acars_fp_path_override == 1;
  in.uplink.override_folder = c.options.acars_flightplan_path;
  const char* documents = host != nullptr && host->documents_folder != nullptr ? host->documents_folder() : nullptr;
  const char* simulator = host != nullptr && host->simulator_folder != nullptr ? host->simulator_folder() : nullptr;
  in.uplink.documents_folder = documents != nullptr ? documents : "";
  in.uplink.simulator_folder = simulator != nullptr ? simulator : "";
  return in;
}

void ons_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g == nullptr || service != Service::BeforeUpdate) return;
  refresh_lit_gauge(*g, PanelLightGroup::Centre);
  if (ElementDef* hotspot = find_element(*g, "hotspot")) set_element_visible(*hotspot, cockpit().options.hotspots != 0);
  ons_cdu_frame(ons, cdu_inputs());
  set_cdu_light(ons.cdu.display, EntLight, ons.ent_light == 1);
}

}  // namespace

GaugeHeader gauge_ons = GaugeHeader{GaugeHeaderVersion,     OnsLayout.name,     ons_elements,
                                    lay_out_ons_elements(), OnsLayout.width_mm, OnsLayout.width_px,
                                    OnsLayout.height_px,    ons_keypad.rects,   ons_callback};
