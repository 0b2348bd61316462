/*
 * Builds a keypad gauge's element and click-area tables inside a caller-owned CduKeypad and turns
 * key clicks into page key presses. Elements point at CduElementRef entries stored in the same
 * keypad, and each key's click area carries the keypad as context. mouse_cdu_key finds the key
 * from the area's position in keypad.rects. The keypad must therefore stay at one address for the
 * gauge's life; laying it out again overwrites its tables in place.
 */
#include "gauges/cdu_keypad.h"

#include <algorithm>
#include <cstddef>

#include "gauges/gauge_kit.h"
#include "host/host.h"

namespace {

// Indexed by row - 1. page.shape.rows is not clamped, so it must not exceed CduMaxRows.
const char* const line_names[CduMaxRows] = {"line1",  "line2",  "line3",  "line4",  "line5",  "line6",
                                            "line7",  "line8",  "line9",  "line10", "line11", "line12",
                                            "line13", "line14", "line15", "line16"};

const CduElementRef& ref_of(const ElementDef* e) { return *static_cast<const CduElementRef*>(e->context); }

const char* element_cdu_line(const ElementDef* e) { return cdu_line(*ref_of(e).page, ref_of(e).index); }
const char* element_cdu_scratchpad(const ElementDef* e) { return cdu_scratchpad_line(*ref_of(e).page); }
double element_cdu_light(const ElementDef* e) { return lit(cdu_light_lit(*ref_of(e).page, ref_of(e).index)); }

}  // namespace

GaugeHeader lay_out_cdu_keypad(CduKeypad& keypad, const CduLayout& layout, const CduKeyDef* keys, int key_count,
                               const CduLightDef* lights, int light_count, CduPage& page, CduKeyHandler handler,
                               GaugeCallback callback) {
  keypad.page = &page;
  keypad.handler = handler;
  keypad.keys = keys;
  // Clamping keeps rects within CduMaxKeys + 3 slots: 90 keys become 80, and a null table gives
  // none. The same count bounds the index check in mouse_cdu_key.
  keypad.key_count = keys != nullptr ? std::clamp(key_count, 0, CduMaxKeys) : 0;
  keypad.clear_pressed_at = 0.0;
  keypad.clear_all_sent = false;

  int e = 0;
  // e counts elements: rows 1..N, then the scratchpad, then the lights. Its maximum, CduMaxRows +
  // 1 + CduMaxLabelLights, matches the array sizes.
  for (int row = 1; row <= page.shape.rows; ++row, ++e) {
    keypad.refs[e] = CduElementRef{&page, row};
    keypad.elements[e] = text_line(line_names[row - 1], layout.line_x, layout.line_y + (row - 1) * layout.line_h,
                                   layout.line_w, layout.line_h, element_cdu_line, &keypad.refs[e]);
  }
  // Index 0 marks the scratchpad ref.
  keypad.refs[e] = CduElementRef{&page, 0};
  keypad.elements[e] = text_line("scratchpad", layout.line_x, layout.scratchpad_y, layout.line_w, layout.line_h,
                                 element_cdu_scratchpad, &keypad.refs[e]);
  ++e;
  const int shown_lights = lights != nullptr ? std::clamp(light_count, 0, CduMaxLabelLights) : 0;
  for (int i = 0; i < shown_lights; ++i, ++e) {
    const CduLightDef& l = lights[i];
    keypad.refs[e] = CduElementRef{&page, l.light};
    keypad.elements[e] =
        element(ElementKind::Light, l.legend, l.legend, l.x, l.y, l.w, l.h, 2, element_cdu_light, &keypad.refs[e]);
  }

  int r = 0;
  keypad.rects[r++] = parent_box(layout.width_px, layout.height_px);
  for (int i = 0; i < keypad.key_count; ++i) {
    const CduKeyDef& k = keys[i];
    // CLR also takes the repeat while it is held, to clear everything.
    const uint32_t events = k.code == CduKey::Clear ? Mouse::LeftPress | Mouse::RepeatHeld : Mouse::LeftPress;
    keypad.rects[r++] = click_area(k.label, k.x, k.y, k.w, k.h, events, mouse_cdu_key, &keypad, k.label);
  }
  keypad.rects[r++] = end_parent();
  keypad.rects[r++] = end_list();

  // e becomes the header's element count. The click areas carry no count and end at the two end
  // marks.
  return GaugeHeader{GaugeHeaderVersion, layout.name,      keypad.elements, e,       layout.width_mm,
                     layout.width_px,    layout.height_px, keypad.rects,    callback};
}

int32_t mouse_cdu_key(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  auto* keypad = rect != nullptr ? static_cast<CduKeypad*>(rect->context) : nullptr;
  if (keypad == nullptr || keypad->page == nullptr) return 0;
  // Key i sits at rects[i + 1]; for example, a click on rects[3] gives key index 2. Anything
  // outside 0..key_count-1 returns 0.
  const std::ptrdiff_t index = rect - (keypad->rects + 1);  // the gauge's box comes first
  if (index < 0 || index >= keypad->key_count) return 0;
  const int32_t code = keypad->keys[index].code;
  // A CLR press records its tick and re-arms ClearAll. A held CLR sends ClearAll once, after 18
  // ticks, for each press.
  if ((flags & Mouse::LeftPress) != 0) {
    if (code == CduKey::Clear) {
      keypad->clear_pressed_at = now_ticks();
      keypad->clear_all_sent = false;
    }
    press_cdu_key(*keypad->page, keypad->handler, code);
  } else if ((flags & Mouse::RepeatHeld) != 0 && code == CduKey::Clear && !keypad->clear_all_sent &&
             now_ticks() - keypad->clear_pressed_at >= CduLongClearTicks) {
    keypad->clear_all_sent = true;
    press_cdu_key(*keypad->page, keypad->handler, CduKey::ClearAll);
  }
  return 1;
}
