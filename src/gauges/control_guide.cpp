// The control guide the module exports beside its gauge table: the positions
// of every control an element shows (code, frame and the label a person
// reads) and what a click on each area does.
//
// The click actions are read from the gauge kit's rows (toggle, spring, rule,
// step, selector, event button) and the generic control callbacks, and the
// transitions are worked out by running the row's own rule on a copy of the
// record, so the guide says what the click does and cannot drift from it.
// Labels come from the table of position names (control_labels.cpp); a
// control without a row there reads 41 "ON" and 109 "OFF".
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <span>

#include "cockpit/cockpit.h"
#include "gauges/control_labels.h"
#include "gauges/gauge_kit.h"
#include "host/host_quiet.h"
#include "host/panel_abi.h"

namespace {

// The label rows (control_labels.cpp) name gauge elements; the guide looks a
// control up by its record, so the rows are resolved to the records their
// elements show once, on first use (the gauge table is fixed for the load).
constexpr size_t MaxLabelRows = MaxControlLabelRows;

const ControlLabelRow* labels_of(const Control* control) {
  static std::array<const Control*, MaxLabelRows> shown{};
  static bool resolved = false;
  const std::span<const ControlLabelRow> rows = control_label_rows();
  if (!resolved) {
    for (size_t i = 0; i < rows.size() && i < MaxLabelRows; ++i) {
      GaugeHeader* g = find_gauge(rows[i].gauge);
      ElementDef* e = g != nullptr ? find_element(*g, rows[i].element) : nullptr;
      shown[i] = e != nullptr && e->code == element_control_code ? element_control_of(e) : nullptr;
    }
    resolved = true;
  }
  if (control == nullptr) return nullptr;
  for (size_t i = 0; i < rows.size() && i < MaxLabelRows; ++i) {
    if (shown[i] == control) return &rows[i];
  }
  return nullptr;
}

// What a person reads at a position; a code the control does not name is
// given as its number in the caller.
const char* label_of(const Control* control, int32_t code) {
  if (const ControlLabelRow* l = labels_of(control)) {
    for (const PositionLabel& cl : l->positions) {
      if (cl.label != nullptr && cl.code == code) return cl.label;
    }
  }
  if (code == Code::On) return "ON";
  if (code == Code::Off) return "OFF";
  return nullptr;
}

// ---- What an area does to its record ----------------------------------------------

enum class Pattern {
  None,
  Toggle41,
  Spring41,
  Momentary41,
  ToggleRow,
  SpringRow,
  RuleRow,
  StepRow,
  SelectorRow,
  Event
};

Pattern pattern_of(const MouseRect& r) {
  if (r.callback == nullptr || r.context == nullptr) return Pattern::None;
  if (r.callback == mouse_toggle) return Pattern::Toggle41;
  if (r.callback == mouse_spring_button) return Pattern::Spring41;
  if (r.callback == mouse_momentary) return Pattern::Momentary41;
  if (r.callback == mouse_toggle_row) return Pattern::ToggleRow;
  if (r.callback == mouse_spring_row) return Pattern::SpringRow;
  if (r.callback == mouse_rule_row) return Pattern::RuleRow;
  if (r.callback == mouse_step_row) return Pattern::StepRow;
  if (r.callback == mouse_selector_row) return Pattern::SelectorRow;
  if (r.callback == mouse_event_row) return Pattern::Event;
  return Pattern::None;
}

// The record an area changes, or null.
const Control* control_of(const MouseRect& r) {
  switch (pattern_of(r)) {
    case Pattern::Toggle41:
    case Pattern::Spring41:
    case Pattern::Momentary41:
      return static_cast<const Control*>(r.context);
    case Pattern::ToggleRow:
      return static_cast<const Toggle*>(r.context)->control;
    case Pattern::SpringRow:
      return static_cast<const Spring*>(r.context)->control;
    case Pattern::RuleRow:
      return static_cast<const ClickRule*>(r.context)->control;
    case Pattern::StepRow:
      return static_cast<const ControlStep*>(r.context)->control;
    case Pattern::SelectorRow:
      return static_cast<const Selector*>(r.context)->control;
    case Pattern::None:
    case Pattern::Event:
      break;
  }
  return nullptr;
}

// The code a press leaves on a record at `code`, by the area's own rule, run
// on a copy.
int32_t after_press(const MouseRect& r, int32_t code) {
  const HostQuiet quiet;  // a unit's step may also send its events: not from here
  Control copy;
  set_control(copy, code);
  switch (pattern_of(r)) {
    case Pattern::Toggle41:
      toggle_control(copy);
      break;
    case Pattern::Spring41:
    case Pattern::Momentary41:
      set_control(copy, Code::On);
      break;
    case Pattern::ToggleRow: {
      const Toggle& row = *static_cast<const Toggle*>(r.context);
      set_control(copy, copy.code != row.off ? row.off : row.on);
      break;
    }
    case Pattern::SpringRow:
      set_control(copy, static_cast<const Spring*>(r.context)->held);
      break;
    case Pattern::RuleRow: {
      const ClickRule& row = *static_cast<const ClickRule*>(r.context);
      set_control(copy, copy.code == row.when ? row.then : row.otherwise);
      break;
    }
    case Pattern::StepRow:
      static_cast<const ControlStep*>(r.context)->step(copy);
      break;
    case Pattern::SelectorRow: {
      const Selector& row = *static_cast<const Selector*>(r.context);
      row.step(copy, row.direction);
      break;
    }
    case Pattern::None:
    case Pattern::Event:
      break;
  }
  return copy.code;
}

// The codes a release leaves (spring rows and the generic spring button), or -1.
int32_t after_release(const MouseRect& r) {
  switch (pattern_of(r)) {
    case Pattern::Spring41:
      return Code::Off;
    case Pattern::SpringRow:
      return static_cast<const Spring*>(r.context)->rest;
    default:
      return -1;
  }
}

// ---- The positions of one control ---------------------------------------------------

constexpr int MaxStates = 16;
struct Positions {
  std::array<int32_t, MaxStates> code{};
  int count = 0;
  void add(int32_t c) {
    if (count < MaxStates && std::find(code.begin(), code.begin() + count, c) == code.begin() + count)
      code[count++] = c;
  }
};

// Every position the control can take: its named positions, its present
// code, and whatever the gauge's areas on it lead to from those, until no
// new one turns up.
Positions positions_of(const GaugeHeader& g, const Control& control) {
  Positions p;
  if (const ControlLabelRow* l = labels_of(&control)) {
    for (const PositionLabel& cl : l->positions) {
      if (cl.label != nullptr) p.add(cl.code);
    }
  }
  p.add(control.code);
  for (int seen = 0; seen < p.count;) {
    const int before = p.count;
    for (const MouseRect* r = g.mouse_rects; r != nullptr && r->kind != RectKind::EndList; ++r) {
      if (r->kind != RectKind::Child || control_of(*r) != &control) continue;
      for (int i = seen; i < before; ++i) p.add(after_press(*r, p.code[static_cast<size_t>(i)]));
      if (after_release(*r) >= 0) p.add(after_release(*r));
    }
    seen = before;
  }
  return p;
}

// The frame the element draws with its record at `code`: the element's own
// callback, run with the record at that code. Many callbacks read their
// unit's record directly rather than the element's context (the radar knobs,
// the transponder mode), so the live record itself is set for the call and
// put back, byte for byte, before anything else runs; nothing is sent.
int32_t frame_at(const ElementDef& e, const Control& control, int32_t code) {
  if (e.value == nullptr) return -1;
  Control& live = const_cast<Control&>(control);  // the records are the cockpit's own, never const objects
  const HostQuiet quiet;
  const Control kept = live;
  set_control(live, code);
  const double frame = e.value(&e);
  live = kept;
  if (!std::isfinite(frame) || frame < 0.0 || frame > 1.0e6) return -1;  // no picture for it
  return static_cast<int32_t>(std::lround(frame));
}

int32_t element_states(const GaugeHeader* gauge, const ElementDef* element, ControlState* out, int32_t max) {
  if (gauge == nullptr || element == nullptr || element->code != element_control_code) return 0;
  const Control* control = element_control_of(element);
  if (control == nullptr) return 0;
  Positions p = positions_of(*gauge, *control);
  // A control the gauge moves by a handler of its own and that has no named
  // positions: the generic off and on codes, when the element tells them apart.
  if (p.count == 1 && frame_at(*element, *control, Code::Off) != frame_at(*element, *control, Code::On)) {
    p.add(Code::Off);
    p.add(Code::On);
  }
  for (int i = 0; i < p.count && i < max && out != nullptr; ++i) {
    const int32_t code = p.code[static_cast<size_t>(i)];
    out[i] = ControlState{code, frame_at(*element, *control, code), label_of(control, code)};
  }
  return p.count;
}

// ---- Click actions in words --------------------------------------------------------

struct Line {
  char* out;
  int32_t size;
  int32_t length = 0;
  __attribute__((format(printf, 2, 3))) void put(const char* fmt, ...) {
    if (length >= size - 1) return;
    va_list args;
    va_start(args, fmt);
    const int n = std::vsnprintf(out + length, static_cast<size_t>(size - length), fmt, args);
    va_end(args);
    if (n > 0) length = std::min(size - 1, length + n);
  }
  void position(const Control* control, int32_t code) {
    const char* label = label_of(control, code);
    if (label != nullptr) {
      put("%s", label);
    } else {
      put("code %d", code);
    }
  }
};

// The element that shows the record, for the words "switch NAME".
const ElementDef* shown_by(const GaugeHeader& g, const Control* control) {
  for (int i = 0; i < g.element_count; ++i) {
    const ElementDef& e = g.elements[i];
    if (e.code == element_control_code && e.context == control) return &e;
  }
  return nullptr;
}

int32_t click_action(const GaugeHeader* gauge, const MouseRect* area, char* out, int32_t size) {
  if (gauge == nullptr || area == nullptr || out == nullptr || size <= 0) return 0;
  out[0] = '\0';
  Line line{out, size};
  const Pattern pattern = pattern_of(*area);
  if (pattern == Pattern::None) return 0;
  if (pattern == Pattern::Event) {
    const EventButton& row = *static_cast<const EventButton*>(area->context);
    line.put("press: sends key event %#x value %u", row.event, row.value);
    return line.length;
  }
  const Control* control = control_of(*area);
  if (control == nullptr) return 0;
  const ElementDef* e = shown_by(*gauge, control);
  if (e != nullptr && e->name != nullptr) line.put("\"%s\" ", e->name);
  const int32_t release = after_release(*area);
  if (pattern == Pattern::Spring41 || pattern == Pattern::SpringRow || pattern == Pattern::Momentary41) {
    line.put("press: ");
    line.position(control, after_press(*area, control->code));
    if (release >= 0) {
      line.put(", release: ");
      line.position(control, release);
    } else {
      line.put(", back by itself after its time");
    }
    return line.length;
  }
  line.put("press:");
  const Positions p = positions_of(*gauge, *control);
  for (int i = 0; i < p.count; ++i) {
    const int32_t from = p.code[static_cast<size_t>(i)];
    line.put(i == 0 ? " " : ", ");
    line.position(control, from);
    line.put(" -> ");
    line.position(control, after_press(*area, from));
  }
  return line.length;
}

// ---- Units of digit rows ----------------------------------------------------------

const char* digit_row_unit(const GaugeHeader* gauge, const char* row) {
  if (gauge == nullptr || gauge->name == nullptr || row == nullptr) return nullptr;
  if (std::strcmp(gauge->name, "Fuel_Quantity") == 0) {
    static constexpr const char* rows[] = {"left", "centre", "right", "total", "weight"};
    for (const char* r : rows) {
      if (std::strcmp(r, row) == 0) return cockpit().units.system == 1 || cockpit().units.system == 2 ? "kg" : "lb";
    }
  }
  return nullptr;
}

}  // namespace

// Exported under its plain name (declared in panel_abi.h).
const ControlGuideTable ControlGuide = {ControlGuideVersion, element_states, click_action, digit_row_unit};
