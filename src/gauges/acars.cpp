// The ACARS control panel: the eight-cell display ("cell1".."cell8", and
// "display" with the eight characters as drawn), its backlight, the clock and
// OOOI keys, the keypad, the station and flight-number keys, the four
// character selectors and the keys that do nothing in this cockpit. The
// panel's logic is nav/acars.h.
#include "nav/acars.h"

#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/panel_lighting.h"
#include "host/host.h"
#include "host/ids.h"
#include "nav/ons.h"
#include "systems/electrical.h"
#include "systems/lamp_test.h"

namespace {

// Digit, command and one-shot selector keys act on the press alone.
constexpr uint32_t Press = Mouse::LeftPress;
// The OUT, OFF, ON and IN areas ask for the release too, so click_time_key can forward it.
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;
// Repeating selectors get a call for each auto-repeat while the button is held.
constexpr uint32_t PressRepeat = Mouse::LeftPress | Mouse::RepeatHeld;

// Every display and key function shares this one identity inside the cockpit state.
AcarsIdentity& acars = cockpit().acars;

// Hour and minute come from the Zulu tokens and the second from the local-second token, each
// through whole().
AcarsClock clock_now() {
  AcarsClock c;
  c.hour = whole(token(Token::ZuluHour));
  c.minute = whole(token(Token::ZuluMinute));
  c.second = whole(token(Token::LocalSecond));
  return c;
}

bool powered() { return power_available(cockpit().electrical); }
bool lamp_test() { return lamp_test_on(cockpit().lamp_test); }

// Cell is zero-based: ACARS_CELL(1) draws cell 0.
template <int Cell>
double cell_image(const ElementDef*) {
  // Power and lamp test are read on every draw, so the cells follow them with no stored state
  // here.
  return acars_cell_image(acars, Cell, powered(), lamp_test());
}

// Shared buffer: the pointer display_value returns stays valid but is rewritten on each call.
char display_text[9] = "        ";
const char* display_value(const ElementDef*) {
  for (int i = 0; i < 8; ++i)
    display_text[i] = acars_image_character(acars_cell_image(acars, i, powered(), lamp_test()));
  display_text[8] = 0;
  return display_text;
}

// Cell N sits at x = 20 + 14(N - 1): cell 1 at 20, cell 8 at 118; each is 13 wide, leaving one
// pixel between cells and ending at 131, inside the 112-wide display line that starts at 20.
#define ACARS_CELL(N) \
  element(ElementKind::FrameStrip, "cell" #N, nullptr, 20 + 14 * (N - 1), 2, 13, 18, 42, cell_image<N - 1>)

ElementDef acars_elements[] = {
    ACARS_CELL(1),
    ACARS_CELL(2),
    ACARS_CELL(3),
    ACARS_CELL(4),
    ACARS_CELL(5),
    ACARS_CELL(6),
    ACARS_CELL(7),
    ACARS_CELL(8),
    text_line("display", 20, 2, 112, 18, display_value),
    lit_overlay(253, 253),
    click_area_overlay(253, 253),
};

// ---- Keys ----------------------------------------------------------------------------------

bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }
// True on the first press and on every auto-repeat while held.
bool acts(uint32_t flags) { return (flags & (Mouse::LeftPress | Mouse::RepeatHeld)) != 0; }

template <AcarsKey Key>
int32_t click_key(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Releases are ignored; the area is registered for the press only.
  if (pressed(flags)) acars_press(acars, Key, clock_now());
  return 1;
}

// OUT, OFF, ON, IN: the time shows while the key is held.
template <AcarsKey Key>
int32_t click_time_key(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) acars_press(acars, Key, clock_now());
  if (released(flags)) acars_release(acars, Key, clock_now());
  return 1;
}

// Direction -1 is the upper area and +1 the lower; Character is 1 to 4 as SELECTOR passes it.
template <int Character, int Direction>
int32_t click_selector(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (acts(flags)) acars_step_character(acars, Character, Direction);
  return 1;
}
// Steps once per press even if a repeat arrives; these areas sit below the repeating ones, for
// characters 2 to 4.
template <int Character, int Direction>
int32_t click_selector_once(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (pressed(flags)) acars_step_character(acars, Character, Direction);
  return 1;
}

// VOX MODE, DATA MODE, FUEL, DLA, LINK TEST, SEND, GND ADRS, CODE, MISC.
int32_t click_dead_key(const MouseRect*, const PixPoint*, uint32_t) { return 1; }

// D is stringized for the area name and tooltip, and acars_digit(D) must be a constant expression
// because it is a template argument.
#define DIGIT_KEY(D, X, Y) click_area(#D, X, Y, 22, 22, Press, click_key<acars_digit(D)>, nullptr, #D)
#define SELECTOR(K, X)                                                                                             \
  click_area("char" #K " up", X, 8, 16, 15, PressRepeat, click_selector<K, -1>, nullptr, "Character " #K " back"), \
      click_area("char" #K " down", X, 23, 16, 15, PressRepeat, click_selector<K, 1>, nullptr,                     \
                 "Character " #K " forward")
#define SELECTOR_ONCE(K, X)                                                                        \
  click_area("char" #K " up once", X, 40, 16, 18, Press, click_selector_once<K, -1>, nullptr,      \
             "Character " #K " back"),                                                             \
      click_area("char" #K " down once", X, 58, 16, 18, Press, click_selector_once<K, 1>, nullptr, \
                 "Character " #K " forward")
#define DEAD_KEY(NAME, X, Y) click_area(NAME, X, Y, 22, 22, Press, click_dead_key, nullptr, NAME)

// parent_box opens the list and end_parent and end_list close it; every area lies inside the 253
// by 253 box, the furthest ending at x 234 and y 182.
const MouseRect acars_rects[] = {
    parent_box(253, 253),
    click_area("GMT", 33, 23, 22, 22, Press, click_key<AcarsKey::Gmt>, nullptr, "UTC clock"),
    click_area("OUT", 20, 51, 22, 22, PressRelease, click_time_key<AcarsKey::Out>, nullptr, "Gate OUT time"),
    click_area("OFF", 20, 78, 22, 22, PressRelease, click_time_key<AcarsKey::Off>, nullptr, "Wheels OFF time"),
    click_area("ON", 20, 105, 22, 22, PressRelease, click_time_key<AcarsKey::On>, nullptr, "Wheels ON time"),
    click_area("IN", 20, 131, 22, 22, PressRelease, click_time_key<AcarsKey::In>, nullptr, "Gate IN time"),
    DIGIT_KEY(1, 47, 51),
    DIGIT_KEY(2, 74, 51),
    DIGIT_KEY(3, 102, 51),
    DIGIT_KEY(4, 47, 78),
    DIGIT_KEY(5, 74, 78),
    DIGIT_KEY(6, 102, 78),
    DIGIT_KEY(7, 47, 105),
    DIGIT_KEY(8, 74, 105),
    DIGIT_KEY(9, 102, 105),
    click_area("CLR", 47, 131, 22, 22, Press, click_key<AcarsKey::Clr>, nullptr, "Clear"),
    DIGIT_KEY(0, 74, 131),
    click_area("ENT", 102, 131, 22, 22, Press, click_key<AcarsKey::Ent>, nullptr, "Enter"),
    click_area("FLT NO", 157, 78, 22, 22, Press, click_key<AcarsKey::FltNo>, nullptr, "Flight number"),
    click_area("DEPT STA", 184, 78, 22, 22, Press, click_key<AcarsKey::DeptSta>, nullptr, "Departure station"),
    click_area("DEST STA", 212, 78, 22, 22, Press, click_key<AcarsKey::DestSta>, nullptr, "Destination station"),
    SELECTOR(1, 142),
    SELECTOR(2, 160),
    SELECTOR(3, 178),
    SELECTOR(4, 196),
    SELECTOR_ONCE(2, 160),
    SELECTOR_ONCE(3, 178),
    SELECTOR_ONCE(4, 196),
    DEAD_KEY("VOX MODE", 157, 105),
    DEAD_KEY("DATA MODE", 184, 105),
    DEAD_KEY("FUEL", 212, 105),
    DEAD_KEY("DLA", 157, 131),
    DEAD_KEY("LINK TEST", 184, 131),
    DEAD_KEY("SEND", 212, 131),
    DEAD_KEY("GND ADRS", 157, 160),
    DEAD_KEY("CODE", 184, 160),
    DEAD_KEY("MISC", 212, 160),
    end_parent(),
    end_list(),
};

// Every frame: the clock's text, the backlight with the centre panel's
// lights, the click-area overlay.
void acars_callback(GaugeHeader* gauge, int32_t service_id, uint32_t) {
  // Only the before-update service does work; other services and a null gauge return at once.
  if (gauge == nullptr || service_id != Service::BeforeUpdate) return;
  // The ACARS state is stepped with the current clock before the backlight is refreshed.
  acars_frame(acars, clock_now());
  refresh_lit_gauge(*gauge, PanelLightGroup::Centre);
}

}  // namespace

// Width and height match the 253 by 253 parent box of the click areas.
GaugeHeader gauge_acars = gauge("ACARS", 253, 253, 253, acars_elements, acars_rects, acars_callback);
