// The gauge kit's click rows on a record of their own: one shared callback
// per pattern, the row as the area's context, acting on the press (a spring
// also on the release) and sending key events for event buttons.
#include "gauges/gauge_kit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "host/ids.h"
#include "support/test_host.h"

namespace {

// The one record every row acts on. Each parameterised case sets its code first through
// set_control, so the cases do not depend on the order they run in.
Control record;

// The unit's own steps, as a selector and a three-position switch would have them.
void step_up_to_five(Control& c, int direction) { set_control(c, std::clamp(c.code + direction, 1, 5)); }
// From 49 this goes to Code::Off and from any other code to 50. The step cases expect 109 after a
// press from 49, so that is the code Code::Off gives here.
void three_position_lower(Control& c) { set_control(c, c.code == 49 ? Code::Off : 50); }

// Per the toggle cases, a press turns 109 into 115 and any other code (115 or 41) into 109. A
// release leaves the code alone.
const Toggle agent_toggle{&record, 115, Code::Off};
// Per the cases, a press sets 65, a release goes back to 41 (the code Code::On gives here) and a
// held repeat changes nothing.
const Spring test_spring{&record, 65, Code::On};
// A press steps 68 to 67 and 67 to Code::Off (109). From 109 a press stays at 109, and releases
// and repeats do nothing.
const ClickRule dim_rule{&record, 68, 67, Code::Off};
const ControlStep lower_step{&record, three_position_lower};
// Both selectors share one step function and differ only in direction; the clamp holds them at 1
// and 5: left from 3 gives 2, left from 1 stays 1, right from 5 stays 5.
const Selector knob_left{&record, step_up_to_five, -1};
const Selector knob_right{&record, step_up_to_five, +1};

// The name is what row() looks up. The plain_ rows are given the bare record and, per the cases,
// switch between 41 and 109.
const MouseRect rows[] = {
    toggle_area("toggle", 0, 0, 10, 10, agent_toggle, "toggle"),
    toggle_area("plain_toggle", 0, 0, 10, 10, record, "41 / 109 toggle"),
    spring_area("spring", 0, 0, 10, 10, test_spring, "spring"),
    spring_area("plain_spring", 0, 0, 10, 10, record, "41 / 109 spring"),
    rule_area("rule", 0, 0, 10, 10, dim_rule, "rule"),
    step_area("step", 0, 0, 10, 10, lower_step, "step"),
    selector_area("left", 0, 0, 10, 10, knob_left, "selector"),
    selector_area("right", 0, 0, 10, 10, knob_right, "selector"),
};

// Linear search by name. An unknown name records a non-fatal failure and returns the first row, so
// the caller still gets a valid reference and the test goes on.
const MouseRect& row(const char* name) {
  for (const MouseRect& r : rows) {
    if (std::string(r.name) == name) return r;
  }
  ADD_FAILURE() << "no row " << name;
  return rows[0];
}

constexpr uint32_t P = Mouse::LeftPress;
constexpr uint32_t R = Mouse::LeftRelease;
constexpr uint32_t H = Mouse::RepeatHeld;

// One click: the row's name, the code set before, the mouse flags sent and the code expected
// after.
struct RowCase {
  const char* area;
  int32_t from;
  uint32_t flags;
  int32_t to;
};

// Lets gtest print a failing parameter as readable text instead of raw bytes.
void PrintTo(const RowCase& k, std::ostream* os) { *os << k.area << " from " << k.from << " flags " << k.flags; }

const RowCase row_cases[] = {
    {"toggle", 109, P, 115},
    {"toggle", 115, P, 109},
    {"toggle", 41, P, 109},
    {"toggle", 109, R, 109},
    {"plain_toggle", 109, P, 41},
    {"plain_toggle", 7, P, 109},
    {"spring", 41, P, 65},
    {"spring", 65, R, 41},
    {"spring", 65, H, 65},
    {"plain_spring", 109, P, 41},
    {"plain_spring", 41, R, 109},
    {"rule", 68, P, 67},
    {"rule", 67, P, 109},
    {"rule", 109, P, 109},
    {"rule", 68, R, 68},
    {"rule", 68, H, 68},
    {"step", 49, P, 109},
    {"step", 109, P, 50},
    {"step", 49, R, 49},
    {"left", 3, P, 2},
    {"left", 1, P, 1},
    {"right", 4, P, 5},
    {"right", 5, P, 5},
    {"right", 5, R, 5},
};

class KitRows : public ::testing::TestWithParam<RowCase> {};

// The area itself is passed as the callback's first argument, and the callback reaches its pattern
// through it. The point lies inside the 10 by 10 area.
TEST_P(KitRows, EventGivesCode) {
  const RowCase& k = GetParam();
  set_control(record, k.from);
  const MouseRect& r = row(k.area);
  PixPoint p{1, 1};
  r.callback(&r, &p, k.flags);
  EXPECT_EQ(record.code, k.to);
  // After every callback the off field must agree with the code: 1 exactly when is_off_code holds.
  EXPECT_EQ(record.off, is_off_code(record.code) ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Patterns, KitRows, ::testing::ValuesIn(row_cases));

// Spring rows, plain or not, also take the release so they can spring back; the other patterns
// listed take only the press.
TEST(KitRows, AreasTakeTheEventsOfTheirPattern) {
  EXPECT_EQ(row("toggle").event_bits, Mouse::LeftPress);
  EXPECT_EQ(row("spring").event_bits, Mouse::LeftPress | Mouse::LeftRelease);
  EXPECT_EQ(row("plain_spring").event_bits, Mouse::LeftPress | Mouse::LeftRelease);
  EXPECT_EQ(row("rule").event_bits, Mouse::LeftPress);
  EXPECT_EQ(row("left").event_bits, Mouse::LeftPress);
  // The rule row's context is the ClickRule object, not the record it acts on.
  EXPECT_EQ(row("rule").context, &dim_rule);
}

TEST(KitRows, AnAreaWithoutARowDoesNothing) {
  const MouseRect bare = click_area("bare", 0, 0, 1, 1, Mouse::LeftPress, mouse_rule_row);
  // An area made by click_area with no row gives 0; the toggle and spring callbacks also give 0
  // when the area is null.
  EXPECT_EQ(mouse_rule_row(&bare, nullptr, P), 0);
  EXPECT_EQ(mouse_toggle_row(nullptr, nullptr, P), 0);
  EXPECT_EQ(mouse_spring_row(nullptr, nullptr, P), 0);
}

// The test host records the events sent, so each test installs a fresh one and removes it
// afterwards.
class KitEventRows : public ::testing::Test {
 protected:
  void SetUp() override { install_test_host(); }
  void TearDown() override { uninstall_test_host(); }
};

TEST_F(KitEventRows, PressSendsTheEventWithItsValue) {
  const EventButton park_brake{Event::ParkingBrakes, 7};
  const MouseRect area = event_area("park_brake", 0, 0, 10, 10, park_brake, "Park brake");
  // The release comes first: an event button sends nothing on it.
  area.callback(&area, nullptr, R);
  EXPECT_TRUE(test_host().events.empty());
  // Only the press sends, and just one event, carrying the button's id and its value 7.
  area.callback(&area, nullptr, P);
  ASSERT_EQ(test_host().events.size(), 1u);
  EXPECT_EQ(test_host().events[0].id, Event::ParkingBrakes);
  EXPECT_EQ(test_host().events[0].value, 7u);
}

// The element helpers: the record as context and its code beside the frame.
TEST(KitElements, ControlElementsGiveTheRecordsCodeBesideTheirFrame) {
  Control sw;
  // Per the cases, this gives 1 for 67, 2 for 68 and 0 for any other code in the table.
  const ElementDef picture = control_strip("sw", 0, 0, 10, 10, 3, element_code_picture<67, 68>, sw);
  // Gives the code less one: 67 gives 66, 41 gives 40 and 109 gives 108.
  const ElementDef minus_one = control_strip("knob", 0, 0, 10, 10, 5, element_code_minus_one, sw);
  // Of the codes tried, only 41 lights this element.
  const ElementDef lit_switch = element_control(ElementKind::Light, "L", "L", 0, 0, 1, 1, 2, element_control_lit, sw);
  EXPECT_EQ(picture.context, &sw);
  // The code function reports the record's current code, checked on each pass of the loop below.
  EXPECT_EQ(picture.code, element_control_code);
  EXPECT_EQ(lit_switch.kind, ElementKind::Light);
  struct Case {
    int32_t code;
    double picture, minus_one, lit;
  };
  for (const Case& k : {Case{67, 1, 66, 0}, Case{68, 2, 67, 0}, Case{41, 0, 40, 1}, Case{109, 0, 108, 0}}) {
    set_control(sw, k.code);
    EXPECT_EQ(picture.value(&picture), k.picture) << k.code;
    EXPECT_EQ(minus_one.value(&minus_one), k.minus_one) << k.code;
    EXPECT_EQ(lit_switch.value(&lit_switch), k.lit) << k.code;
    EXPECT_EQ(picture.code(&picture), k.code);
  }
}

}  // namespace
