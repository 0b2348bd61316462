#include "gauges/gauge_kit.h"

#include <cstring>

double element_control_code(const ElementDef* e) {
  const auto* c = static_cast<const Control*>(e->context);
  return c != nullptr ? c->code : 0.0;
}

double element_control_lit(const ElementDef* e) {
  const auto* c = static_cast<const Control*>(e->context);
  return (c != nullptr && c->code == Code::On) ? 1.0 : 0.0;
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
  for (GaugeHeader* g : Linkage.gauges) {
    if (g != nullptr && g->name != nullptr && std::strcmp(g->name, name) == 0) return g;
  }
  return nullptr;
}

ElementDef* find_element(GaugeHeader& gauge, const char* name) {
  if (name == nullptr) return nullptr;
  for (int i = 0; i < gauge.element_count; ++i) {
    ElementDef& e = gauge.elements[i];
    if (e.name != nullptr && std::strcmp(e.name, name) == 0) return &e;
  }
  return nullptr;
}

const MouseRect* find_click_area(const GaugeHeader& gauge, const char* name) {
  if (name == nullptr || gauge.mouse_rects == nullptr) return nullptr;
  for (const MouseRect* r = gauge.mouse_rects; r->kind != RectKind::EndList; ++r) {
    if (r->name != nullptr && std::strcmp(r->name, name) == 0) return r;
  }
  return nullptr;
}
