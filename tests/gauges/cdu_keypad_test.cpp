// The CDU keypad gauge kind, on a small test unit: click areas named by the
// key labels, text lines and lit labels as named elements, keys routed to the
// unit, CLR held, and a dead, blank gauge without power.
#include "gauges/cdu_keypad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gauges/gauge_kit.h"
#include "host/ids.h"
#include "support/test_host.h"

namespace {

// A key code just past CduKey::Unit. The keypad passes it on, and only test_unit_key gives it
// meaning.
constexpr int32_t ExecKey = CduKey::Unit + 1;
// Light indexes given to set_cdu_light. They match the index fields in test_lights.
constexpr int ExecLight = 0;
constexpr int MsgLight = 3;

// The tests show 16-character lines, four of them, and a 10-character scratchpad.
CduPage test_page = cdu_page(CduShape{16, 4, 10});

// Each key's label, click rectangle (x, y, w, h) and the code it sends. Only CLR also takes
// RepeatHeld, as the first test checks.
const CduKeyDef test_keys[] = {
    {"LSK1", 0, 20, 10, 10, CduKey::line_left(1)},
    {"LSK2", 0, 30, 10, 10, CduKey::line_left(2)},
    {"RSK1", 190, 20, 10, 10, CduKey::line_right(1)},
    {"RSK2", 190, 30, 10, 10, CduKey::line_right(2)},
    {"1", 20, 100, 15, 15, '1'},
    {"2", 40, 100, 15, 15, '2'},
    {"A", 60, 100, 15, 15, 'A'},
    {"/", 80, 100, 15, 15, '/'},
    {"CLR", 100, 100, 15, 15, CduKey::Clear},
    {"EXEC", 120, 100, 20, 15, ExecKey},
};
const CduLightDef test_lights[] = {
    {"EXEC", 120, 92, 20, 6, ExecLight},
    {"MSG", 150, 92, 20, 6, MsgLight},
};
// The tests read back the name, a gauge 200 wide and 130 high, lines starting at (20, 20) ten
// pixels apart, and the scratchpad at y 62.
constexpr CduLayout TestLayout{"Test CDU", 200, 200, 130, 20, 20, 160, 10, 62};

// Every key that reaches the unit, in order. SetUp clears it.
std::vector<int32_t> unit_keys;

// The test unit: a left line-select key with an entry writes it on its line;
// EXEC lights MSG; the rest follows the keypad's rules.
bool test_unit_key(CduPage& page, int32_t key) {
  // Recorded before deciding, so keys the unit declines are listed too.
  unit_keys.push_back(key);
  // A left line key with something typed puts that entry on the key's line and empties the
  // scratchpad. With nothing typed it falls through to false.
  if (is_left_line_key(key) && !scratchpad_empty(page)) {
    format_line(page, line_key_number(key), "%s", scratchpad_entry(page));
    clear_scratchpad_entry(page);
    return true;
  }
  if (key == ExecKey) {
    set_cdu_light(page, MsgLight, true);
    return true;
  }
  // False hands the key back to the keypad, which types, deletes or ignores it by its own rules.
  return false;
}

// Built once at static initialisation around test_page. That is why SetUp assigns a new page into
// it instead of replacing the object.
CduKeypad test_keypad;
GaugeHeader test_gauge =
    cdu_keypad_gauge(test_keypad, TestLayout, test_keys, test_lights, test_page, test_unit_key, nullptr);

class CduKeypadGauge : public ::testing::Test {
 protected:
  void SetUp() override {
    install_test_host();
    // A nonzero start, so advance_ticks can measure how long CLR has been held.
    test_host().tokens[Token::TickCount] = 1000;
    test_page = cdu_page(CduShape{16, 4, 10});  // the keypad keeps pointing at it
    set_cdu_power(test_page, true);
    unit_keys.clear();
  }
  void TearDown() override { uninstall_test_host(); }

  // Presses one pixel inside the area's top-left corner, calling its callback as the host would.
  void click(const char* label, uint32_t flags = Mouse::LeftPress) {
    const MouseRect* r = find_click_area(test_gauge, label);
    ASSERT_NE(r, nullptr) << label;
    PixPoint p{r->x + 1, r->y + 1};
    r->callback(r, &p, flags);
  }
  std::string text(const char* name) {
    ElementDef* e = find_element(test_gauge, name);
    EXPECT_NE(e, nullptr) << name;
    return e != nullptr && e->text != nullptr ? e->text(e) : "<none>";
  }
  double value(const char* name) {
    ElementDef* e = find_element(test_gauge, name);
    EXPECT_NE(e, nullptr) << name;
    return e != nullptr && e->value != nullptr ? e->value(e) : -1.0;
  }
  // Moves the host's tick count. The CLR hold is timed against CduLongClearTicks.
  void advance_ticks(double n) { test_host().tokens[Token::TickCount] += n; }
};

TEST_F(CduKeypadGauge, EveryKeyIsAClickAreaNamedByItsLabel) {
  for (const CduKeyDef& k : test_keys) {
    const MouseRect* r = find_click_area(test_gauge, k.label);
    ASSERT_NE(r, nullptr) << k.label;
    EXPECT_EQ(r->callback, mouse_cdu_key) << k.label;
    EXPECT_EQ(r->x, k.x);
    EXPECT_EQ(r->y, k.y);
    EXPECT_EQ(r->w, k.w);
    EXPECT_EQ(r->h, k.h);
    const uint32_t events = k.code == CduKey::Clear ? Mouse::LeftPress | Mouse::RepeatHeld : Mouse::LeftPress;
    EXPECT_EQ(r->event_bits, events) << k.label;
  }
  EXPECT_EQ(find_click_area(test_gauge, "LSK3"), nullptr);
  EXPECT_EQ(test_gauge.width_px, 200);
  EXPECT_EQ(test_gauge.height_px, 130);
  EXPECT_STREQ(test_gauge.name, "Test CDU");
}

TEST_F(CduKeypadGauge, LinesScratchpadAndLightsAreNamedElements) {
  EXPECT_EQ(test_gauge.element_count, 4 + 1 + 2);
  const char* lines[] = {"line1", "line2", "line3", "line4"};
  for (int k = 0; k < 4; ++k) {
    ElementDef* e = find_element(test_gauge, lines[k]);
    ASSERT_NE(e, nullptr) << lines[k];
    EXPECT_EQ(e->kind, ElementKind::TextLine);
    EXPECT_EQ(e->x, 20);
    EXPECT_EQ(e->y, 20 + 10 * k);  // one line pitch apart
  }
  EXPECT_EQ(find_element(test_gauge, "line5"), nullptr);
  ElementDef* pad = find_element(test_gauge, "scratchpad");
  ASSERT_NE(pad, nullptr);
  EXPECT_EQ(pad->y, 62);
  ElementDef* exec = find_element(test_gauge, "EXEC");
  ASSERT_NE(exec, nullptr);
  EXPECT_EQ(exec->kind, ElementKind::Light);
  EXPECT_STREQ(exec->legend, "EXEC");
}

TEST_F(CduKeypadGauge, TheElementsShowThePage) {
  format_line(test_page, 2, "WPT  %02d %-6s", 3, "KSEATTLE");
  set_cdu_light(test_page, ExecLight, true);
  EXPECT_EQ(text("line2"), "WPT  03 KSEATTLE");
  EXPECT_EQ(text("line1"), std::string(16, ' '));
  EXPECT_EQ(value("EXEC"), 1.0);
  EXPECT_EQ(value("MSG"), 0.0);
}

TEST_F(CduKeypadGauge, KeysTypeIntoTheScratchpadAndLineKeysReachTheUnit) {
  click("1");
  click("A");
  click("/");
  click("2");
  EXPECT_EQ(text("scratchpad"), "1A/2      ");
  click("CLR");
  EXPECT_EQ(text("scratchpad"), "1A/       ");
  click("LSK2");
  EXPECT_EQ(text("line2"), "1A/             ");
  EXPECT_EQ(text("scratchpad"), std::string(10, ' '));
  click("RSK1");
  click("EXEC");
  EXPECT_EQ(value("MSG"), 1.0);
  EXPECT_EQ(unit_keys, (std::vector<int32_t>{'1', 'A', '/', '2', CduKey::Clear, CduKey::line_left(2),
                                             CduKey::line_right(1), ExecKey}));
  // A release is not a key.
  click("1", Mouse::LeftRelease);
  EXPECT_EQ(unit_keys.size(), 8u);
}

// The held CLR clears the whole scratchpad only once CduLongClearTicks have passed since the
// press. It sends ClearAll once, and later repeats of the same hold do nothing.
TEST_F(CduKeypadGauge, ClrHeldClearsTheWholeScratchpadOnce) {
  click("1");
  click("2");
  click("A");
  click("CLR");  // deletes 'A'
  advance_ticks(CduLongClearTicks - 1);
  click("CLR", Mouse::RepeatHeld);  // not held long enough yet
  EXPECT_EQ(text("scratchpad"), "12        ");
  advance_ticks(1);
  click("CLR", Mouse::RepeatHeld);
  EXPECT_EQ(text("scratchpad"), std::string(10, ' '));
  // Still held: nothing more reaches the unit.
  click("1");
  const auto seen = unit_keys.size();
  advance_ticks(2);
  click("CLR", Mouse::RepeatHeld);
  EXPECT_EQ(unit_keys.size(), seen);
  EXPECT_EQ(text("scratchpad"), "1         ");
  // seen was taken after the '1' press, so seen - 1 is that '1' and seen - 2 is the ClearAll
  // before it.
  EXPECT_EQ(unit_keys[seen - 2], CduKey::ClearAll);
}

// The 16-character message is cut to the 10-character pad. Typing is refused while it shows, and
// CLR brings back the earlier entry.
TEST_F(CduKeypadGauge, AMessageTakesTheScratchpadUntilClr) {
  click("1");
  show_cdu_message(test_page, "NOT IN DATA BASE");
  EXPECT_EQ(text("scratchpad"), "NOT IN DAT");
  click("2");  // refused while the message shows
  click("CLR");
  EXPECT_EQ(text("scratchpad"), "1         ");
}

// With power off, all text and lights read blank and no key reaches the unit. The page content is
// kept, so it shows again when power returns.
TEST_F(CduKeypadGauge, WithoutPowerEverythingIsBlankAndNoKeyWorks) {
  format_line(test_page, 1, "%s", "  CDU POWER ON  ");
  click("1");
  set_cdu_light(test_page, ExecLight, true);
  set_cdu_power(test_page, false);
  unit_keys.clear();
  for (const char* k : {"2", "CLR", "LSK1", "EXEC"}) click(k);
  advance_ticks(CduLongClearTicks * 2);
  click("CLR", Mouse::RepeatHeld);
  EXPECT_TRUE(unit_keys.empty());
  for (const char* line : {"line1", "line2", "line3", "line4"}) EXPECT_EQ(text(line), std::string(16, ' ')) << line;
  EXPECT_EQ(text("scratchpad"), std::string(10, ' '));
  EXPECT_EQ(value("EXEC"), 0.0);
  set_cdu_power(test_page, true);
  EXPECT_EQ(text("line1"), "  CDU POWER ON  ");
  EXPECT_EQ(text("scratchpad"), "1         ");
}

}  // namespace
