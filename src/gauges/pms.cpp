// The performance management CDU (`PMS`: keypad, line-key lights, slew
// keys), its display (`PMS Display`: five text lines) and the PMS annunciator
// (`PMS Annunciator`: the message window, three flashing lights and PERF).
// The display and the annunciator toggle the PMS window. A key press stores
// its code in the pending-key cell; the keypad's draw service hands it to the
// page machine (pms/pms_cdu.h), which then writes the page's lines.
#include <array>
#include <cmath>
#include <utility>

#include "cockpit/cockpit.h"
#include "gauges/cdu_keypad.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "host/host.h"
#include "host/ids.h"
#include "pms/pms_cdu.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"
#include "systems/lights_ice.h"

namespace {

// Bound once at static initialisation. The key handler, the light lambdas, the display lines and
// the callback all read and write this one PmsState, so a code stored by a click is what the next
// draw service finds.
PmsState& pms = cockpit().pms;

// The keypad face is square, 266 by 266 pixels. The parent click box, both overlays and the gauge
// size all use this one value.
constexpr int32_t Face = 266;

// The text shows with power and the "CPL" "digital_light" switch on.
bool text_shown() {
  const Cockpit& c = cockpit();
  return power_available(c.electrical) && centre_digital_on(c);
}

// Builds a fresh snapshot of cockpit state and host tokens for one page-machine frame.
// pms_callback calls it on every draw service, so nothing here carries over between frames.
PmsCduInputs cdu_inputs() {
  const Cockpit& c = cockpit();
  PmsCduInputs in;
  // Any nonzero units system counts as metric.
  in.metric = c.units.system != 0;
  in.pms_coupled = c.dfgs.pms_coupled != 0;
  in.altitude_preselect = c.dfgs.altitude_preselect;
  in.altitude_ft = token(Token::IndicatedAltitude);
  in.vs_fpm = token(Token::VerticalSpeed) * 0.7692307692307692;
  in.ground_speed_mps = token(Token::GroundSpeed);
  // Multiplying by degrees per radian turns the ground-track token from radians into degrees, as
  // ons.cpp does with DegPerRadian; the heading and wind tokens below pass through unconverted.
  in.true_track = token(Token::GroundTrack) * 57.29577951308232;
  in.true_heading = token(Token::TrueHeading);
  in.magnetic_heading = token(Token::MagneticHeading);
  in.magnetic_variation = token(Token::MagneticVariation);
  in.wind_direction = token(Token::WindDirection);
  in.wind_speed = token(Token::WindSpeed);
  in.outside_air_temp = c.units.outside_air_temp;
  in.thrust_rating_mode = c.thrust.thrust_rating_mode;
  in.epr_limit = c.thrust.epr_limit;
  return in;
}

// ---- PMS: the keypad ------------------------------------------------------------------------
// The keys are described as every CDU's are (label, box, key code); the PMS
// handles their presses itself (TEST and SLEW also on release, the key taken
// at the next draw).

constexpr CduKeyDef keys[] = {
    {"LSK1", 13, 28, 30, 20, PmsKey::Line1},
    {"LSK2", 13, 48, 30, 20, PmsKey::Line1 + 1},
    {"LSK3", 13, 68, 30, 20, PmsKey::Line3},
    {"CLB", 26, 105, 24, 20, PmsKey::Clb},
    {"CRZ", 26, 134, 24, 20, PmsKey::Crz},
    {"DES", 26, 163, 24, 20, PmsKey::Des},
    {"TEST", 26, 192, 24, 20, PmsKey::Test},
    {"WPTS", 57, 105, 24, 20, PmsKey::Wpts},
    {"PLAN", 57, 163, 24, 20, PmsKey::Plan},
    {"CLR", 57, 192, 24, 20, PmsKey::Clr},
    {"/", 88, 192, 24, 20, PmsKey::Slash},
    {"1", 151, 105, 24, 20, PmsKey::digit(1)},
    {"2", 183, 105, 24, 20, PmsKey::digit(2)},
    {"3", 214, 105, 24, 20, PmsKey::digit(3)},
    {"4", 151, 134, 24, 20, PmsKey::digit(4)},
    {"5", 183, 134, 24, 20, PmsKey::digit(5)},
    {"6", 214, 134, 24, 20, PmsKey::digit(6)},
    {"7", 151, 163, 24, 20, PmsKey::digit(7)},
    {"8", 183, 163, 24, 20, PmsKey::digit(8)},
    {"9", 214, 163, 24, 20, PmsKey::digit(9)},
    {".", 151, 192, 24, 20, PmsKey::Point},
    {"0", 183, 192, 24, 20, PmsKey::Digit0},
    {"SHIFT", 214, 192, 24, 20, PmsKey::Shift},
    {"SLEW UP", 117, 99, 30, 30, PmsKey::SlewUp},
    {"SLEW DOWN", 117, 129, 30, 30, PmsKey::SlewDown},
};
// 25 keys. key_rects and pms_rects size themselves from this, so a key added to the table gets its
// click area with no other change.
constexpr int KeyCount = static_cast<int>(sizeof keys / sizeof keys[0]);

// One handler for every key. The key's CduKeyDef arrives as the rect context, so a rect without a
// context is ignored and returns 0; every other call returns 1.
int32_t pms_key_click(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  if (rect == nullptr || rect->context == nullptr) return 0;
  const int32_t code = static_cast<const CduKeyDef*>(rect->context)->code;
  const bool press = pressed(flags);
  // TEST acts on both edges: the press calls pms_test_press at once, and the release queues the
  // TEST code for the next draw.
  if (code == PmsKey::Test) {
    if (press)
      pms_test_press(pms);
    else
      pms.pending_key = PmsKey::Test;
  } else if (code == PmsKey::SlewUp || code == PmsKey::SlewDown) {
    // The slew cell follows the button, 1 while held and 0 after release, and the SLEW pictures
    // show it as their pressed frame. The index is 0 for SLEW UP and reaches 1 only while
    // SlewDown's code is SlewUp + 1. Only the press queues a key.
    pms.slew_pressed[code - PmsKey::SlewUp] = press ? 1 : 0;
    if (press) pms.pending_key = code;
  } else if (press) {
    // The other keys queue on press only. There is a single pending-key cell, so a second press
    // before the next draw replaces the first.
    pms.pending_key = code;
  }
  return 1;
}

// Chooses the mouse events each key's area asks for: TEST and the two slew keys also need the
// release to reach pms_key_click, the others only the press.
constexpr uint32_t events_of(int32_t code) {
  return code == PmsKey::Test || code == PmsKey::SlewUp || code == PmsKey::SlewDown
             ? Mouse::LeftPress | Mouse::LeftRelease
             : Mouse::LeftPress;
}

// Expands the key table at compile time into the rect list: the parent box, one click area per key
// in table order, then end of parent and end of list, so KeyCount + 3 entries, 28 for the 25 keys.
// Each area carries its key definition as context; pms_key_click reads the code back through a
// const pointer.
template <int... I>
constexpr std::array<MouseRect, KeyCount + 3> key_rects(std::integer_sequence<int, I...>) {
  return {parent_box(Face, Face),
          click_area(keys[I].label, keys[I].x, keys[I].y, keys[I].w, keys[I].h, events_of(keys[I].code), pms_key_click,
                     const_cast<CduKeyDef*>(&keys[I]), keys[I].label)...,
          end_parent(), end_list()};
}
// Filled once at static initialisation; gauge_pms hands the host its data pointer.
std::array<MouseRect, KeyCount + 3> pms_rects = key_rects(std::make_integer_sequence<int, KeyCount>());

double line_light(int line) {
  const Cockpit& c = cockpit();
  if (lamp_test_on(c.lamp_test) && power_available(c.electrical)) return 1.0;
  return lit(text_shown() && pms_line_light(pms, line));
}

ElementDef pms_elements[] = {
    element(ElementKind::Light, "LSK1 light", "LSK1", 3, 33, 8, 10, 2, [](const ElementDef*) { return line_light(1); }),
    element(ElementKind::Light, "LSK2 light", "LSK2", 3, 53, 8, 10, 2, [](const ElementDef*) { return line_light(2); }),
    element(ElementKind::Light, "LSK3 light", "LSK3", 3, 73, 8, 10, 2, [](const ElementDef*) { return line_light(3); }),
    element(ElementKind::Picture, "SLEW UP", "pressed", 117, 99, 30, 30, 2,
            [](const ElementDef*) { return double(pms.slew_pressed[0]); }),
    element(ElementKind::Picture, "SLEW DOWN", "pressed", 117, 129, 30, 30, 2,
            [](const ElementDef*) { return double(pms.slew_pressed[1]); }),
    element_control(ElementKind::Light, "SHIFT", "SHIFT", 214, 192, 24, 20, 2, element_control_lit, pms.shift),
    lit_overlay(Face, Face),
    click_area_overlay(Face, Face),
};

// BeforeUpdate only updates the panel lighting. The page machine runs on BeforeDraw, where it
// takes the pending key and writes the lines that PMS Display reads. Every other service does
// nothing.
void pms_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (g == nullptr) return;
  if (service == Service::BeforeUpdate) refresh_lit_gauge(*g, PanelLightGroup::Centre);
  if (service == Service::BeforeDraw) pms_cdu_frame(pms, cdu_inputs());
}

// ---- PMS Display ---------------------------------------------------------------------------

constexpr int32_t DisplayWidth = 360;
// Returned instead of the page text while text_shown is false, so the five rows draw as spaces
// rather than the last page.
const char* const blank_line = "                        ";

// One instantiation per row; the Row argument matches the element name, so "line1" shows cdu_line
// row 1 and "line5" row 5.
template <int Row>
const char* display_line(const ElementDef*) {
  return text_shown() ? cdu_line(pms.display, Row) : blank_line;
}

// Shared by the display and the annunciator; it toggles only on press and returns 1 for every
// event.
int32_t toggle_pms_window(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) toggle_window(WindowId::Pms);
  return 1;
}

// Five rows 50 pixels apart from y 40, each 320 wide from x 20 on the 360-pixel face.
ElementDef display_elements[] = {
    text_line("line1", 20, 40, 320, 40, display_line<1>),  text_line("line2", 20, 90, 320, 40, display_line<2>),
    text_line("line3", 20, 140, 320, 40, display_line<3>), text_line("line4", 20, 190, 320, 40, display_line<4>),
    text_line("line5", 20, 240, 320, 40, display_line<5>), lit_overlay(DisplayWidth, DisplayWidth),
    click_area_overlay(DisplayWidth, DisplayWidth),
};

// One click area covers the whole display, so a press anywhere on it opens or closes the PMS
// window.
MouseRect display_rects[] = {
    parent_box(DisplayWidth, DisplayWidth),
    click_area("display", 0, 0, DisplayWidth, DisplayWidth, Mouse::LeftPress, toggle_pms_window, nullptr,
               "Performance management window"),
    end_parent(),
    end_list(),
};

// ---- PMS Annunciator -----------------------------------------------------------------------

constexpr int32_t AnnunciatorWidth = 33;

// Flooring now_ticks divided by PmsMessageLightTicks counts whole periods, and even periods are
// on. With a period of P ticks, ticks 0 to P-1 are on, P to 2P-1 off, 2P on again. All three
// flashing lights share this phase, so they blink together.
bool flashing_on() {
  const double phase = std::fmod(std::floor(now_ticks() / PmsMessageLightTicks), 2.0);
  return phase == 0.0;
}

// Power is checked first, so without power the light stays dark even during lamp test. Lamp test
// lights it steady; otherwise it flashes only while the flag holds.
double annunciator_light(bool flag) {
  const Cockpit& c = cockpit();
  if (!power_available(c.electrical)) return 0.0;
  if (lamp_test_on(c.lamp_test)) return 1.0;
  return lit(flag && flashing_on());
}

const char* message_text(const ElementDef*) {
  // Returns a line of spaces while power is off or no message is shown, so pms.message.text is
  // read only while shown is nonzero.
  if (!power_available(cockpit().electrical) || pms.message.shown == 0) return "            ";
  return pms.message.text;
}

ElementDef annunciator_elements[] = {
    text_line("message", 2, 2, 29, 8, message_text),
    element(ElementKind::Light, "MSG", "MSG", 2, 12, 9, 8, 2,
            [](const ElementDef*) { return annunciator_light(pms.message.shown != 0); }),
    element(ElementKind::Light, "DISC", "DISC", 12, 12, 9, 8, 2,
            [](const ElementDef*) {
              // DISC flashes only for a PmsDisc message and ALT only for ArmAlt, while MSG flashes
              // for any shown message, so such a message lights two lights.
              return annunciator_light(pms.message.shown != 0 && pms.message.type == PmsMessageType::PmsDisc);
            }),
    element(ElementKind::Light, "ALT", "ALT", 22, 12, 9, 8, 2,
            [](const ElementDef*) {
              return annunciator_light(pms.message.shown != 0 && pms.message.type == PmsMessageType::ArmAlt);
            }),
    element(ElementKind::Light, "PERF", "PERF", 2, 22, 29, 9, 2,
            [](const ElementDef*) {
              // PERF does not flash: it is dark without power and lit steady under lamp test or
              // while the DFGS reports PMS coupled.
              const Cockpit& c = cockpit();
              if (!power_available(c.electrical)) return 0.0;
              return lit(lamp_test_on(c.lamp_test) || c.dfgs.pms_coupled != 0);
            }),
};

// The whole annunciator is one click area with the display's handler, toggling the PMS window on
// press.
MouseRect annunciator_rects[] = {
    parent_box(AnnunciatorWidth, AnnunciatorWidth),
    click_area("annunciator", 0, 0, AnnunciatorWidth, AnnunciatorWidth, Mouse::LeftPress, toggle_pms_window, nullptr,
               "Performance management window"),
    end_parent(),
    end_list(),
};

}  // namespace

// The keypad runs pms_callback, the display the generic lit callback of the centre group, and the
// annunciator none; its elements carry no lit or click-area overlay for a callback to drive.
GaugeHeader gauge_pms = gauge("PMS", 266, Face, Face, pms_elements, pms_rects.data(), pms_callback);
GaugeHeader gauge_pms_display = gauge("PMS Display", 360, DisplayWidth, DisplayWidth, display_elements, display_rects,
                                      lit_gauge_callback<PanelLightGroup::Centre>);
GaugeHeader gauge_pms_annunciator =
    gauge("PMS Annunciator", 33, AnnunciatorWidth, AnnunciatorWidth, annunciator_elements, annunciator_rects, nullptr);
