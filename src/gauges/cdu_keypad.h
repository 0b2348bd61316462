// The gauge kind of a control display unit: a text display above a keypad.
// A unit describes its keys as a table (label, box, key code) and its lit
// labels as another, gives its page and its key handler, and gets a gauge
// whose click areas are named by the key labels ("LSK1", "ENT", "CLR", "0",
// "A", ...) and whose elements are the text lines "line1".."lineN", the
// "scratchpad" line and one light per lit label, named by its legend:
//
//   const CduKeyDef ons_keys[] = {
//       {"LSK1", 30, 176, 27, 16, CduKey::line_left(1)},
//       {"CLR", 190, 176, 27, 16, CduKey::Clear},
//       {"1", 164, 61, 23, 19, '1'},
//       {"MENU", 191, 10, 26, 16, OnsKey::Menu},
//       ...
//   };
//   const CduLightDef ons_lights[] = {{"ENT", 170, 168, 8, 7, OnsLight::Ent}};
//   CduKeypad ons_keypad;
//   GaugeHeader gauge_ons = cdu_keypad_gauge(ons_keypad, OnsLayout, ons_keys, ons_lights, ons_page,
//                                            ons_key, ons_callback);
//
// A press of a key goes to press_cdu_key (frame/cdu_page.h): dead without
// power, else the unit's handler first and the scratchpad rules for the rest.
// CLR held for a second clears the whole scratchpad. The gauge callback is
// the unit's: it formats the page's lines every frame.
#pragma once

#include <cstdint>

#include "frame/cdu_page.h"
#include "host/panel_abi.h"

constexpr int CduMaxKeys = 80;
constexpr int CduMaxLabelLights = 8;
// Ticks CLR must be held before it clears the whole scratchpad.
constexpr double CduLongClearTicks = 18.0;

// One key: its label (the click area's name), its box on the gauge face and
// the key code the unit receives (a character, a CduKey code or the unit's own).
struct CduKeyDef {
  const char* label;
  int32_t x, y, w, h;
  int32_t code;
};

// One lit label (a light element named by its legend) and the page light it shows.
struct CduLightDef {
  const char* legend;
  int32_t x, y, w, h;
  int light;
};

// Where the gauge sits and where its text goes: line k at
// (line_x, line_y + (k - 1) * line_h), `line_w` wide; the scratchpad line below
// at (line_x, scratchpad_y).
struct CduLayout {
  const char* name;
  uint32_t width_mm;
  int32_t width_px, height_px;
  int32_t line_x, line_y, line_w, line_h;
  int32_t scratchpad_y;
};

// What a text or light element reads: the page and its row (0 for the
// scratchpad) or light.
struct CduElementRef {
  const CduPage* page;
  int index;
};

// The storage of one keypad gauge, a module-global record of its unit.
struct CduKeypad {
  CduPage* page = nullptr;
  CduKeyHandler handler = nullptr;
  const CduKeyDef* keys = nullptr;
  int key_count = 0;
  ElementDef elements[CduMaxRows + 1 + CduMaxLabelLights]{};
  CduElementRef refs[CduMaxRows + 1 + CduMaxLabelLights]{};
  MouseRect rects[CduMaxKeys + 3]{};  // the gauge's box, the keys, the two end marks
  double clear_pressed_at = 0.0;      // tick of the last CLR press
  bool clear_all_sent = false;        // CLR held has cleared everything this press
};

// Lays the keypad gauge out in `keypad` and returns its header. The key and
// light tables must outlive the gauge (they are module-global tables).
GaugeHeader lay_out_cdu_keypad(CduKeypad& keypad, const CduLayout& layout, const CduKeyDef* keys, int key_count,
                               const CduLightDef* lights, int light_count, CduPage& page, CduKeyHandler handler,
                               GaugeCallback callback);

template <int Keys, int Lights>
GaugeHeader cdu_keypad_gauge(CduKeypad& keypad, const CduLayout& layout, const CduKeyDef (&keys)[Keys],
                             const CduLightDef (&lights)[Lights], CduPage& page, CduKeyHandler handler,
                             GaugeCallback callback) {
  static_assert(Keys <= CduMaxKeys, "more keys than a keypad gauge holds");
  static_assert(Lights <= CduMaxLabelLights, "more lit labels than a keypad gauge holds");
  return lay_out_cdu_keypad(keypad, layout, keys, Keys, lights, Lights, page, handler, callback);
}

// A keypad without lit labels.
template <int Keys>
GaugeHeader cdu_keypad_gauge(CduKeypad& keypad, const CduLayout& layout, const CduKeyDef (&keys)[Keys], CduPage& page,
                             CduKeyHandler handler, GaugeCallback callback) {
  static_assert(Keys <= CduMaxKeys, "more keys than a keypad gauge holds");
  return lay_out_cdu_keypad(keypad, layout, keys, Keys, nullptr, 0, page, handler, callback);
}

// The click callback of every key (context = the CduKeypad).
int32_t mouse_cdu_key(const MouseRect* rect, const PixPoint* point, uint32_t flags);
