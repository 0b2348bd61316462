// The control guide the module exports: the positions of a control an
// element shows (label, code, frame) and what a click does, worked out from
// the click rows, on copies, so that asking changes nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cockpit/cockpit.h"
#include "gauges/control_labels.h"
#include "gauges/gauge_kit.h"
#include "host/host.h"
#include "host/ids.h"
#include "support/cockpit_fixture.h"
#include "support/test_host.h"

namespace {

// A small panel of its own: a guarded switch whose rows the guide must read.
Control guarded;
Control lamp;

void guarded_lower(Control& c) { set_control(c, c.code == 49 ? Code::Off : 50); }
double guarded_frame(const ElementDef* e) {
  const Control* c = element_control_of(e);
  return c->code == 49 ? 0.0 : c->code == Code::Off ? 1.0 : 2.0;
}

const ClickRule guarded_up{&guarded, 50, Code::Off, 49};
const ControlStep guarded_down{&guarded, guarded_lower};
const Spring lamp_press{&lamp, 65, Code::Off};
const EventButton horn{0x1010A, 3};

ElementDef test_elements[] = {
    control_strip("guard", 0, 0, 10, 10, 3, guarded_frame, guarded),
    element_control(ElementKind::Light, "LAMP", "LAMP", 0, 0, 10, 10, 2, element_control_lit, lamp),
    element(ElementKind::Light, "PLAIN", "PLAIN", 0, 0, 10, 10, 2, element_control_lit),
};
const MouseRect test_rects[] = {
    parent_box(10, 10),
    rule_area("guard_up", 0, 0, 10, 10, guarded_up, "guard"),
    step_area("guard_down", 0, 0, 10, 10, guarded_down, "guard"),
    spring_area("lamp", 0, 0, 10, 10, lamp_press, "lamp"),
    toggle_area("lamp_toggle", 0, 0, 10, 10, lamp, "lamp"),
    event_area("horn", 0, 0, 10, 10, horn, "horn"),
    click_area("own", 0, 0, 10, 10, Mouse::LeftPress, mouse_toggle_row, nullptr, "own"),
    end_parent(),
    end_list(),
};
GaugeHeader test_gauge = gauge("Guide Test", 10, 10, 10, test_elements, test_rects, nullptr);

std::string positions(const GaugeHeader& g, const char* element) {
  ElementDef* e = find_element(const_cast<GaugeHeader&>(g), element);
  if (e == nullptr) return "no element";
  std::array<ControlState, 16> s{};
  const int32_t n = ControlGuide.element_states(&g, e, s.data(), 16);
  std::string out;
  for (int32_t i = 0; i < n; ++i) {
    const ControlState& c = s[static_cast<size_t>(i)];
    out += (i > 0 ? ", " : "") + std::string(c.label != nullptr ? c.label : "?") + " " + std::to_string(c.code) + "/" +
           std::to_string(c.frame);
  }
  return out;
}

std::string action(const GaugeHeader& g, const char* area) {
  const MouseRect* r = find_click_area(g, area);
  if (r == nullptr) return "no area";
  std::array<char, 256> text{};
  const int32_t n = ControlGuide.click_action(&g, r, text.data(), 256);
  return n > 0 ? std::string(text.data()) : std::string();
}

struct GuideCase {
  const char* gauge;  // null: the test panel
  const char* name;
  const char* positions;  // of an element, or null
  const char* click;      // of an area, or null
};
void PrintTo(const GuideCase& k, std::ostream* os) { *os << (k.gauge ? k.gauge : "test") << " / " << k.name; }

class ControlGuideCases : public ::testing::TestWithParam<GuideCase> {};

TEST_P(ControlGuideCases, SaysWhatTheControlIsAndDoes) {
  const GuideCase& k = GetParam();
  set_control(guarded, Code::Off);
  set_control(lamp, Code::Off);
  GaugeHeader* g = k.gauge != nullptr ? find_gauge(k.gauge) : &test_gauge;
  ASSERT_NE(g, nullptr);
  if (k.positions != nullptr) {
    EXPECT_EQ(positions(*g, k.name), k.positions);
  }
  if (k.click != nullptr) {
    EXPECT_EQ(action(*g, k.name), k.click);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ControlGuideCases,
    ::testing::Values(
        // Positions found from the rows: the present code, then where each area leads.
        GuideCase{nullptr, "guard", "OFF 109/1, ? 49/0, ? 50/2", nullptr},
        GuideCase{nullptr, "LAMP", "OFF 109/0, ? 65/0, ON 41/1", nullptr},
        GuideCase{nullptr, "PLAIN", "", nullptr},  // shows no control
        GuideCase{nullptr, "guard_up", nullptr, "\"guard\" press: OFF -> code 49, code 49 -> code 49, code 50 -> OFF"},
        GuideCase{nullptr, "guard_down", nullptr,
                  "\"guard\" press: OFF -> code 50, code 49 -> OFF, code 50 -> code 50"},
        GuideCase{nullptr, "lamp", nullptr, "\"LAMP\" press: code 65, release: OFF"},
        GuideCase{nullptr, "lamp_toggle", nullptr, "\"LAMP\" press: OFF -> ON, code 65 -> OFF, ON -> OFF"},
        GuideCase{nullptr, "horn", nullptr, "press: sends key event 0x1010a value 3"},
        GuideCase{nullptr, "own", nullptr, ""},  // a handler the guide cannot read
        // The cockpit's own panels, with the names a person reads.
        GuideCase{"Engine_Starter", "starter_left", "FLT START 51/0, OFF 109/1, GND 114/2, GND START 52/3", nullptr},
        GuideCase{"Engine_Starter", "ignition", "UPPER 49/0, OFF 109/1, LOWER 50/2", nullptr},
        GuideCase{"Engine_Starter", "ignition_up", nullptr,
                  "\"ignition\" press: UPPER -> UPPER, OFF -> UPPER, LOWER -> OFF"},
        GuideCase{"Engine_Starter", "ignition_down", nullptr,
                  "\"ignition\" press: UPPER -> OFF, OFF -> LOWER, LOWER -> LOWER"},
        GuideCase{"Engine_Starter", "starter_left_up", nullptr, ""},  // its own handler (it also sends the start)
        // Named positions from the label table; a knob whose picture callback
        // reads its unit's record (not the element's) still gets each frame.
        GuideCase{"Radar", "mode_switch", "OFF 109/0, TEST 64/1, WX 107/2, MAP 108/3", nullptr},
        GuideCase{"Hydraulic Pumps", "engine1", "HI 92/0, LO 93/1, OFF 109/2", nullptr},
        GuideCase{"Hydraulic Pumps", "engine1_down", nullptr, "\"engine1\" press: HI -> LO, LO -> OFF, OFF -> OFF"}));

TEST(ControlGuide, ShortBufferIsCutAndClosed) {
  set_control(guarded, Code::Off);
  const MouseRect* r = find_click_area(test_gauge, "guard_up");
  ASSERT_NE(r, nullptr);
  std::array<char, 12> text;
  text.fill('#');
  const int32_t n = ControlGuide.click_action(&test_gauge, r, text.data(), 8);
  EXPECT_EQ(n, 7);
  EXPECT_EQ(std::string(text.data()), "\"guard\"");
  EXPECT_EQ(text[8], '#');  // nothing written past the size given
  ControlState one{};
  EXPECT_EQ(ControlGuide.element_states(&test_gauge, &test_elements[0], &one, 1), 3);  // how many there are
  EXPECT_EQ(one.code, Code::Off);
}

TEST(ControlGuide, FuelRowsReadInTheCockpitsUnit) {
  const GaugeHeader* fuel = find_gauge("Fuel_Quantity");
  ASSERT_NE(fuel, nullptr);
  const int32_t system = cockpit().units.system;
  cockpit().units.system = 0;
  EXPECT_STREQ(ControlGuide.digit_row_unit(fuel, "total"), "lb");
  cockpit().units.system = 1;
  EXPECT_STREQ(ControlGuide.digit_row_unit(fuel, "total"), "kg");
  EXPECT_EQ(ControlGuide.digit_row_unit(fuel, "nothing"), nullptr);
  EXPECT_EQ(ControlGuide.digit_row_unit(find_gauge("Engine_Starter"), "total"), nullptr);
  cockpit().units.system = system;
}

// Asking about every element and area of every gauge sends no key event and
// moves no control: the guide works on copies.
TEST(ControlGuide, AskingChangesNothing) {
  install_test_host();
  for (GaugeHeader* g : Linkage.gauges) {
    if (g == nullptr) continue;
    for (int i = 0; i < g->element_count; ++i) {
      ElementDef& e = g->elements[i];
      const Control* c = element_control_of(&e);
      const int32_t before = e.code == element_control_code && c != nullptr ? c->code : -1;
      std::array<ControlState, 16> s{};
      const int32_t n = ControlGuide.element_states(g, &e, s.data(), 16);
      if (before >= 0) {
        EXPECT_GE(n, 1) << g->name << " / " << e.name;
        EXPECT_EQ(c->code, before) << g->name << " / " << e.name;
      }
      for (const KeyEvent& sent : test_host().events)
        ADD_FAILURE() << g->name << " / " << (e.name ? e.name : "?") << " sent " << std::hex << sent.id;
      test_host().events.clear();
    }
    for (const MouseRect* r = g->mouse_rects; r != nullptr && r->kind != RectKind::EndList; ++r) {
      std::array<char, 512> text{};
      ControlGuide.click_action(g, r, text.data(), 512);
      for (const KeyEvent& sent : test_host().events)
        ADD_FAILURE() << g->name << " / " << (r->name ? r->name : "?") << " sent " << std::hex << sent.id;
      test_host().events.clear();
    }
  }
  EXPECT_TRUE(test_host().sounds.empty());
  send(Event::PanelLightsToggle);  // and the guide has let the events go again
  EXPECT_EQ(test_host().events.size(), 1u);
  uninstall_test_host();
}

// ---- The table of position names, against the panels' own clicks ------------------

// Every code a control takes when a person clicks its gauge: from the code
// it has on a connected cockpit, each area of the gauge is pressed and
// released at every code found so far, on the live record (put back after
// each click, the rest of the cockpit after each control), until no new
// code turns up. This runs the gauge's real handlers, not the guide's
// reading of them.
std::set<int32_t> clicked_codes(GaugeHeader& g, Control& control) {
  const Cockpit start = cockpit();
  std::set<int32_t> codes{control.code};
  std::vector<int32_t> todo{control.code};
  while (!todo.empty()) {
    const int32_t from = todo.back();
    todo.pop_back();
    for (const MouseRect* r = g.mouse_rects; r != nullptr && r->kind != RectKind::EndList; ++r) {
      if (r->kind != RectKind::Child || r->callback == nullptr) continue;
      const Control saved = control;
      set_control(control, from);
      const PixPoint p{r->x + r->w / 2, r->y + r->h / 2};
      for (const uint32_t flags : {Mouse::LeftPress, Mouse::LeftRelease}) {
        r->callback(r, &p, flags);
        if (codes.insert(control.code).second) todo.push_back(control.code);
      }
      control = saved;
    }
  }
  cockpit() = start;
  test_host().events.clear();
  return codes;
}

// Records whose codes are picture frames of a lever, wheel or knob that
// moves through a scale without named stops (the crew reads the scale), and
// the training guide's own button picture: these keep their numbers.
bool shows_a_scale(const char* gauge, const char* element) {
  static const std::set<std::string> scales = {
      "Cabin_Pressure/rate_limit", "Cabin_Pressure/manual_lever", "Cabin_Pressure/rate_wheel",
      "Rudder Trim/trim",          "Aileron Trim/trim_knob",      "Training Guide/exit",
  };
  return scales.count(std::string(gauge) + "/" + element) > 0;
}

class ControlLabelTable : public CockpitTest {};

TEST_F(ControlLabelTable, EveryLabelIsAPositionAndEveryMultiPositionControlIsNamed) {
  connect();
  std::set<std::string> labelled;
  for (const ControlLabelRow& row : control_label_rows()) {
    const std::string where = std::string(row.gauge) + "/" + row.element;
    EXPECT_TRUE(labelled.insert(where).second) << where << " has two rows";
    GaugeHeader* g = find_gauge(row.gauge);
    ElementDef* e = g != nullptr ? find_element(*g, row.element) : nullptr;
    if (e == nullptr || e->code != element_control_code || element_control_of(e) == nullptr) {
      ADD_FAILURE() << where << " is no element that shows a control";
      continue;
    }
    const std::set<int32_t> codes = clicked_codes(*g, *const_cast<Control*>(element_control_of(e)));
    std::set<int32_t> named;
    for (const PositionLabel& p : row.positions) {
      if (p.label == nullptr) continue;
      EXPECT_TRUE(codes.count(p.code) > 0)
          << where << ": \"" << p.label << "\" names code " << p.code << ", which no click on the panel gives";
      EXPECT_TRUE(named.insert(p.code).second) << where << ": code " << p.code << " named twice";
    }
    for (const int32_t code : codes) EXPECT_TRUE(named.count(code) > 0) << where << ": code " << code << " has no name";
  }
  // A control that clicks take to a code other than the plain 41 / 109 needs a row.
  for (GaugeHeader* g : Linkage.gauges) {
    if (g == nullptr) continue;
    for (int i = 0; i < g->element_count; ++i) {
      ElementDef& e = g->elements[i];
      if (e.code != element_control_code || element_control_of(&e) == nullptr || e.name == nullptr) continue;
      const std::string where = std::string(g->name) + "/" + e.name;
      if (labelled.count(where) > 0 || shows_a_scale(g->name, e.name)) continue;
      const std::set<int32_t> codes = clicked_codes(*g, *const_cast<Control*>(element_control_of(&e)));
      const bool plain =
          std::all_of(codes.begin(), codes.end(), [](int32_t c) { return c == Code::On || c == Code::Off; });
      if (codes.size() > 1 && !plain) {
        std::string list;
        for (const int32_t code : codes) list += " " + std::to_string(code);
        ADD_FAILURE() << where << " takes codes" << list << " and has no position names";
      }
    }
  }
}

}  // namespace
