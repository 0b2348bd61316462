/*
 * Implements the callbacks and helpers that the gauge_kit builders wire into gauge tables. Element
 * readers take the Control record from an element's context and turn its code into a frame value,
 * giving 0 when the element or record is missing. Row callbacks cast a click area's context back
 * to the row type its *_area builder stored and act on the left press, or on press and release for
 * spring rows. Each returns 1 after acting; all but the spring row return 0 for a missing row or
 * an event without a press. The rest hides or shows elements through the ImageHidden flag and
 * finds gauges, elements and click areas by exact name.
 */
#include "gauges/gauge_kit.h"

#include <cstring>

#include "host/host.h"

double element_control_code(const ElementDef* e) {
  const Control* c = element_control_of(e);
  return c != nullptr ? c->code : 0.0;
}

double element_control_lit(const ElementDef* e) {
  const Control* c = element_control_of(e);
  return (c != nullptr && c->code == Code::On) ? 1.0 : 0.0;
}

double element_code_minus_one(const ElementDef* e) {
  const Control* c = element_control_of(e);
  // Example: code 3 gives frame 2; a missing record gives 0.
  return c != nullptr ? c->code - 1.0 : 0.0;
}

// ---- Switches as rows -----------------------------------------------------------

namespace {
template <class Row>
const Row* row_of(const MouseRect* r) {
  // The cast is valid only when the area was built by the *_area helper that pairs this callback
  // with this row type.
  return r != nullptr ? static_cast<const Row*>(r->context) : nullptr;
}
}  // namespace

int32_t mouse_toggle_row(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  const Toggle* row = row_of<Toggle>(rect);
  if (row == nullptr || !pressed(flags)) return 0;
  // Example: with on Code::On and off Code::Off, a record at Off goes to On, and a record at On or
  // any other code goes to Off.
  set_control(*row->control, row->control->code != row->off ? row->off : row->on);
  return 1;
}

int32_t mouse_spring_row(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  const Spring* row = row_of<Spring>(rect);
  if (row == nullptr) return 0;
  // Press is handled before release, so flags holding both bits leave the record at rest.
  if ((flags & Mouse::LeftPress) != 0) spring_press(*row->control, row->held);
  if ((flags & Mouse::LeftRelease) != 0) spring_release(*row->control, row->rest);
  return 1;
}

int32_t mouse_rule_row(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  const ClickRule* row = row_of<ClickRule>(rect);
  if (row == nullptr || !pressed(flags)) return 0;
  set_control(*row->control, row->control->code == row->when ? row->then : row->otherwise);
  return 1;
}

int32_t mouse_step_row(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  const ControlStep* row = row_of<ControlStep>(rect);
  if (row == nullptr || !pressed(flags)) return 0;
  row->step(*row->control);
  return 1;
}

int32_t mouse_selector_row(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  const Selector* row = row_of<Selector>(rect);
  if (row == nullptr || !pressed(flags)) return 0;
  row->step(*row->control, row->direction);
  return 1;
}

int32_t mouse_event_row(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  const EventButton* row = row_of<EventButton>(rect);
  if (row == nullptr || !pressed(flags)) return 0;
  send(row->event, row->value);
  return 1;
}

void set_element_visible(ElementDef& e, bool visible) {
  if (visible) {
    e.image_flags &= ~ImageHidden;
  } else {
    e.image_flags |= ImageHidden;
  }
}

bool element_visible(const ElementDef& e) { return (e.image_flags & ImageHidden) == 0; }

void show_click_area_overlay(GaugeHeader& gauge, bool shown) {
  for (int i = 0; i < gauge.element_count; ++i) {
    if (gauge.elements[i].kind == ElementKind::Overlay) set_element_visible(gauge.elements[i], shown);
  }
}

GaugeHeader* find_gauge(const char* name) {
  if (name == nullptr) return nullptr;
  // Null entries and unnamed gauges are skipped; if two gauges share a name, the first one in
  // Linkage.gauges wins.
  for (GaugeHeader* g : Linkage.gauges) {
    if (g != nullptr && g->name != nullptr && std::strcmp(g->name, name) == 0) return g;
  }
  return nullptr;
}

ElementDef* find_element(GaugeHeader& gauge, const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < gauge.element_count; ++i) {
    ElementDef& e = gauge.elements[i];
    // Gauges look their elements up every frame: the first letter settles most.
    if (e.name == name || (e.name != nullptr && e.name[0] == name[0] && std::strcmp(e.name, name) == 0)) return &e;
  }
  return nullptr;
}

const MouseRect* find_click_area(const GaugeHeader& gauge, const char* name) {
  if (name == nullptr || gauge.mouse_rects == nullptr) return nullptr;
  // Walks until the EndList rect, so the list must end with one; parent and end rects have null
  // names and never match.
  for (const MouseRect* r = gauge.mouse_rects; r->kind != RectKind::EndList; ++r) {
    if (r->name != nullptr && std::strcmp(r->name, name) == 0) return r;
  }
  return nullptr;
}
