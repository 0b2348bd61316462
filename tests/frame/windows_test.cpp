/*
 * Checks the cockpit frame's window rules through a CockpitTest fixture. Each test sets up the
 * host's set of shown windows, then drives the rules: view selection, menu hovers and clicks,
 * option boxes, close boxes, hotspots, the centre window and the splash timer. It then compares
 * the open, close and toggle events the host recorded, written as strings like "O10010 C10290".
 * Parameterized suites pair one input with its expected string, and cockpit_list is the tail of
 * closes many of them share. Tests clear the recorded events before the step they compare, unless
 * nothing has run before it.
 */
#include "frame/windows.h"

#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cockpit/cycle.h"
#include "gauges/gauge_kit.h"
#include "support/cockpit_fixture.h"

namespace {

using namespace WindowId;

// Every window the rules know, for starting a test with all of them open.
const std::vector<uint32_t> all_windows = {
    CockpitView,   PanelPopup3,   PanelPopup4, PanelPopup5, PanelPopup6,    PanelPopup7, Ons,          DropMenu,
    CentreMenu,    Checklist,     SpeedCards,  PanelPopup2, CentreTraining, CentreLoad,  CentreHome,   CockpitView2,
    GetStarted,    Splash,        Annunciator, Pms,         Pushback,       ViewOverlay, CockpitView3, HotspotPopupA,
    HotspotPopupB, TrainingCentre};

// Helpers over CockpitTest. show and show_all write straight into host().windows, so they set up
// state without running the rules or recording any event.
class WindowsTest : public CockpitTest {
 protected:
  void show(std::initializer_list<uint32_t> idents) {
    // host().windows is a std::set, so showing a window twice leaves a single entry.
    for (uint32_t w : idents) host().windows.insert(w);
  }
  void show_all() {
    for (uint32_t w : all_windows) host().windows.insert(w);
  }
  // A set's count is 0 or 1, so this is a plain membership test.
  bool shown(uint32_t w) { return host().windows.count(w) != 0; }
  // The window events since the last clear, as "O10010 C10290 T10280".
  std::string window_events() {
    std::string s;
    for (const KeyEvent& e : host().events) {
      // Only the three panel-window events map to a letter; every other event, such as those from
      // controls or sounds, maps to nullptr and is skipped.
      const char* k = e.id == Event::PanelWindowOpen     ? "O"
                      : e.id == Event::PanelWindowClose  ? "C"
                      : e.id == Event::PanelWindowToggle ? "T"
                                                         : nullptr;
      if (k == nullptr) continue;
      // A separator goes only between entries, so no window events gives "" and tests can expect
      // "" for "nothing happened".
      if (!s.empty()) s += ' ';
      // The event value carries the window ident, so opening window 10010 appends "O10010".
      s += k + std::to_string(e.value);
    }
    return s;
  }
  void clear_events() { host().events.clear(); }
  // Hover over "open" sets menu_open and hover over "hide" folds the menu, as the menu tests below
  // show.
  void hover(const char* area) { click("Menu", area, Mouse::Hover); }
};

// The ten closes that selecting the cockpit (ident 1) emits, in this order. Other views append it
// after their own open and closes.
const std::string cockpit_list = "C10020 C10170 C10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160";

// One select_view case: the ident passed in and the exact event string expected.
struct ViewCase {
  uint32_t ident;
  std::string events;
};
// Lets gtest name a failing case by its ident instead of dumping raw bytes.
void PrintTo(const ViewCase& p, std::ostream* os) { *os << p.ident; }

class SelectView : public WindowsTest, public ::testing::WithParamInterface<ViewCase> {};

// Every window is shown first, so every close the rules emit is visible. The chosen window is
// opened first, then the closes follow in a fixed order.
TEST_P(SelectView, OpensFirstThenClosesInOrder) {
  show_all();
  select_view(GetParam().ident);
  EXPECT_EQ(window_events(), GetParam().events);
}

// Traces: 10020 opens itself, then closes the other nine entries of cockpit_list. 10040 closes
// only 10050 through 10260, leaving 10110 and 10160. 10110 and 10160 only open. 10070, 0 and 10000
// produce no event at all.
INSTANTIATE_TEST_SUITE_P(
    Lists, SelectView,
    ::testing::Values(ViewCase{1, cockpit_list}, ViewCase{10010, "O10010 C10290 C10220 " + cockpit_list},
                      ViewCase{10220, "O10220 C10010 C10290 C10280 " + cockpit_list},
                      ViewCase{10290, "O10290 C10010 C10220 C10280 " + cockpit_list},
                      ViewCase{10020, "O10020 C10170 C10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
                      ViewCase{10170, "O10170 C10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
                      ViewCase{10030, "O10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
                      ViewCase{10040, "O10040 C10050 C10060 C10070 C10260"},
                      ViewCase{10050, "O10050 C10060 C10070 C10260 C10110 C10160"},
                      ViewCase{10060, "O10060 C10070 C10260 C10110 C10160"}, ViewCase{10110, "O10110"},
                      ViewCase{10160, "O10160"}, ViewCase{10070, ""}, ViewCase{0, ""}, ViewCase{10000, ""}));

// Returning to the cockpit keeps a shown CockpitView2 and drops the popup. With no view shown at
// all, CockpitView is opened instead. clear() edits the set directly and records nothing.
TEST_F(WindowsTest, BackToTheCockpitKeepsTheShownView) {
  show({CockpitView2, PanelPopup3});
  select_view(1);
  EXPECT_EQ(host().windows, (std::set<uint32_t>{CockpitView2}));
  host().windows.clear();
  select_view(1);
  EXPECT_EQ(host().windows, (std::set<uint32_t>{CockpitView}));
}

// ---- Drop-down menu --------------------------------------------------------------

TEST_F(WindowsTest, MenuColumnsFollowTheHoverAtTheNextRefresh) {
  // Connect first, so the menu gauge has a live cockpit to read on each frame.
  connect();
  run_frames(4);
  EXPECT_FALSE(element_shown("Menu", "button_column"));
  hover("open");
  EXPECT_TRUE(c().windows.menu_open);
  // The columns follow menu_open only on a refresh pulse, not at the hover itself. Four frames is
  // enough for one pulse to pass.
  run_frames(4);  // a pulse_167ms passes
  EXPECT_TRUE(element_shown("Menu", "button_column"));
  EXPECT_TRUE(element_shown("Menu", "label_column"));
  hover("hide");
  run_frames(4);
  EXPECT_FALSE(element_shown("Menu", "button_column"));
  EXPECT_FALSE(element_shown("Menu", "label_column"));
}

// Frozen frames don't advance the pulse. After ten of them the columns are still hidden, and the
// next four normal frames show them.
TEST_F(WindowsTest, MenuColumnsHoldWhileFrozen) {
  connect();
  run_frames(4);
  hover("open");
  run_frozen_frames(10);
  EXPECT_FALSE(element_shown("Menu", "button_column"));
  run_frames(4);
  EXPECT_TRUE(element_shown("Menu", "button_column"));
}

// A menu button does nothing while the menu is folded. Once the menu is open it acts, here opening
// 10050, and folds the menu again.
TEST_F(WindowsTest, MenuButtonActsOnlyWhileOpenAndFoldsTheMenu) {
  connect();
  clear_events();
  click("Menu", "button_6");
  EXPECT_EQ(window_events(), "");
  hover("open");
  click("Menu", "button_6");
  EXPECT_EQ(window_events(), "O10050");
  EXPECT_FALSE(c().windows.menu_open);
}

// Button 5 closes 10050, 10060, 10070 and 10260 only, so the five windows listed first stay shown.
TEST_F(WindowsTest, MenuButton5LeavesTheUpperPanelsOpen) {
  connect();
  show_all();
  hover("open");
  click("Menu", "button_5");
  for (uint32_t w : {PanelPopup3, PanelPopup4, Checklist, SpeedCards, PanelPopup5}) EXPECT_TRUE(shown(w)) << w;
  for (uint32_t w : {PanelPopup6, PanelPopup7, Ons, Pms}) EXPECT_FALSE(shown(w)) << w;
}

// Button 4 closes more than button 5: besides its four, it also closes 10110 and 10160, so only
// the two lower-numbered panels stay.
TEST_F(WindowsTest, MenuButton4LeavesPanel3Open) {
  connect();
  show_all();
  hover("open");
  click("Menu", "button_4");
  EXPECT_TRUE(shown(PanelPopup3));
  EXPECT_TRUE(shown(PanelPopup4));
  for (uint32_t w : {PanelPopup5, PanelPopup6, PanelPopup7, Ons, Pms, Checklist, SpeedCards}) {
    EXPECT_FALSE(shown(w)) << w;
  }
}

// A menu button's click-area name and the exact window events its click produces.
struct ButtonCase {
  const char* button;
  std::string events;
};
void PrintTo(const ButtonCase& p, std::ostream* os) { *os << p.button; }

class MenuButtons : public WindowsTest, public ::testing::WithParamInterface<ButtonCase> {};

// CockpitView is shown after clear_events, so the compared string holds only the button's own
// events.
TEST_P(MenuButtons, DoTheirAction) {
  connect();
  show({CockpitView});
  clear_events();
  hover("open");
  click("Menu", GetParam().button);
  EXPECT_EQ(window_events(), GetParam().events) << GetParam().button;
}

// Buttons 1 to 5 emit the same strings as select_view for 1, 10170, 10020, 10030 and 10040.
// Buttons 6 to 13 each emit a single open.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MenuButtons,
    ::testing::Values(ButtonCase{"button_1", cockpit_list},
                      ButtonCase{"button_2", "O10170 C10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
                      ButtonCase{"button_3", "O10020 C10170 C10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
                      ButtonCase{"button_4", "O10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
                      ButtonCase{"button_5", "O10040 C10050 C10060 C10070 C10260"}, ButtonCase{"button_6", "O10050"},
                      ButtonCase{"button_7", "O10060"}, ButtonCase{"button_8", "O10070"},
                      ButtonCase{"button_9", "O10260"}, ButtonCase{"button_10", "O10110"},
                      ButtonCase{"button_11", "O10160"}, ButtonCase{"button_12", "O10270"},
                      ButtonCase{"button_13", "O10100"}));

// In mode 1 the rules put DropMenu back on every frame, however often it is removed.
TEST_F(WindowsTest, DropMenuModeOneReopensTheMenuEveryFrame) {
  connect();
  c().options.drop_menu = 1;
  host().windows.erase(DropMenu);
  run_frames(1);
  EXPECT_TRUE(shown(DropMenu));
  host().windows.erase(DropMenu);
  run_frames(1);
  EXPECT_TRUE(shown(DropMenu));
}

// The option click cycles the mode 0 to 1 to 2. The new mode applies on the next frame without
// reconnecting: mode 1 reopens the menu, mode 2 leaves it closed.
TEST_F(WindowsTest, DropMenuModeSetInTheOptionsWindowActsAtOnce) {
  connect();
  c().options.drop_menu = 0;
  host().windows.erase(DropMenu);
  click("Options", "drop_menu");  // 0 -> 1
  run_frames(1);
  EXPECT_TRUE(shown(DropMenu));
  click("Options", "drop_menu");  // 1 -> 2
  host().windows.erase(DropMenu);
  run_frames(1);
  EXPECT_FALSE(shown(DropMenu));
}

// Uses the drop_menu value connect leaves in place: the menu is opened once at connect and never
// again.
TEST_F(WindowsTest, DropMenuModeTwoLetsTheMenuStayClosed) {
  connect();
  EXPECT_TRUE(shown(DropMenu));  // opened once at connect
  host().windows.erase(DropMenu);
  run_frames(20);
  EXPECT_FALSE(shown(DropMenu));
}

// ---- Options window -------------------------------------------------------------

TEST_F(WindowsTest, OptionBoxesFlipAndShowTheirValue) {
  connect();
  const char* flags[] = {
      "fma_fl",      "spacebar",        "sound",       "center_startup", "popup_annunciator", "hotspots",
      "click_areas", "preload_windows", "crossbar_fd", "smooth_adi",     "alt_training_font", "one_nav_ils"};
  // Each box reads 0 or 1. One click flips it and a second puts it back, so the loop leaves every
  // option as it found it.
  for (const char* key : flags) {
    const double before = element("Options", key);
    click("Options", key);
    EXPECT_EQ(element("Options", key), 1.0 - before) << key;
    click("Options", key);
    EXPECT_EQ(element("Options", key), before) << key;
  }
}

// Language shows its value the same way: 1 flips to 0 and back to 1.
TEST_F(WindowsTest, LanguageFlipsAndReturns) {
  connect();
  c().options.language = 1;
  click("Options", "language");
  EXPECT_EQ(element("Options", "language"), 0.0);
  click("Options", "language");
  EXPECT_EQ(element("Options", "language"), 1.0);
}

// drop_menu has three steps and wraps after 2, so four clicks from 0 read 1, 2, 0, 1.
TEST_F(WindowsTest, DropMenuSteps) {
  connect();
  c().options.drop_menu = 0;
  std::vector<double> seen;
  for (int i = 0; i < 4; ++i) {
    click("Options", "drop_menu");
    seen.push_back(element("Options", "drop_menu"));
  }
  EXPECT_EQ(seen, (std::vector<double>{1, 2, 0, 1}));
}

// After connect both options are off. click_areas turns on the overlay of every listed gauge, and
// hotspots turns on the hotspot highlights.
TEST_F(WindowsTest, OverlaysAndHighlightsFollowTheOptions) {
  connect();
  run_frames(1);
  const char* gauges[] = {"Menu", "Options", "Window Close 1", "Center Menu", "Get Started", "Splash", "Hotspot 3"};
  for (const char* g : gauges) EXPECT_FALSE(element_shown(g, "click_area_overlay")) << g;
  EXPECT_FALSE(element_shown("Hotspot 3", "highlight"));
  click("Options", "click_areas");
  click("Options", "hotspots");
  run_frames(1);
  for (const char* g : gauges) EXPECT_TRUE(element_shown(g, "click_area_overlay")) << g;
  EXPECT_TRUE(element_shown("Hotspot 3", "highlight"));
  EXPECT_TRUE(element_shown("Hotspot 17", "highlight"));
}

// ---- Window-close boxes and hotspots -------------------------------------------

struct ClickCase {
  // Name of the gauge whose click area is pressed.
  const char* gauge;
  const char* area;
  std::vector<uint32_t> before;  // windows shown before the click
  std::string events;
};
void PrintTo(const ClickCase& p, std::ostream* os) { *os << p.gauge << " " << p.area; }

class WindowClicks : public WindowsTest, public ::testing::WithParamInterface<ClickCase> {};

// The shown set is emptied after connect, so only p.before sets up state, and connect's own events
// are dropped before the click.
TEST_P(WindowClicks, DoTheirAction) {
  const ClickCase& p = GetParam();
  connect();
  host().windows.clear();
  for (uint32_t w : p.before) host().windows.insert(w);
  clear_events();
  click(p.gauge, p.area);
  EXPECT_EQ(window_events(), p.events) << p.gauge << " " << p.area;
}

// Each close box emits exactly one close, whether or not its window is shown.
INSTANTIATE_TEST_SUITE_P(CloseBoxes, WindowClicks,
                         ::testing::Values(ClickCase{"Window Close 1", "close", {}, "C10020"},
                                           ClickCase{"Window Close 2", "close", {}, "C10030"},
                                           ClickCase{"Window Close 3", "close", {}, "C10040"},
                                           ClickCase{"Window Close 4", "close", {}, "C10050"},
                                           ClickCase{"Window Close 5", "close", {}, "C10060"},
                                           ClickCase{"Window Close 6", "close", {}, "C10070"},
                                           ClickCase{"Window Close 8", "close", {}, "C10250"},
                                           ClickCase{"Window Close 9", "close", {}, "C10170"},
                                           ClickCase{"Window Close 10", "close", {}, "C10260"}));

// Hotspot 1 on the cockpit view toggles 10280 and closes 10300 and 10310. From CockpitView2 it
// first returns to the cockpit with the same events as select_view(10010). Hotspots 2 and 10 swap
// between the views.
INSTANTIATE_TEST_SUITE_P(
    Hotspots, WindowClicks,
    ::testing::Values(
        ClickCase{"Hotspot 1", "view", {CockpitView}, "T10280 C10300 C10310"},
        ClickCase{
            "Hotspot 1", "view", {CockpitView2}, "O10010 C10290 C10220 " + cockpit_list + " T10280 C10300 C10310"},
        ClickCase{"Hotspot 2", "view", {CockpitView2}, "O10010 C10290 C10220 " + cockpit_list + " C10300 C10310"},
        ClickCase{"Hotspot 2", "view", {CockpitView}, "O10220 C10010 C10290 C10280 " + cockpit_list + " C10300 C10310"},
        ClickCase{
            "Hotspot 10", "view", {CockpitView}, "O10220 C10010 C10290 C10280 " + cockpit_list + " C10300 C10310"},
        ClickCase{"Hotspot 10", "view", {CockpitView3}, "O10010 C10290 C10220 " + cockpit_list + " C10300 C10310"},
        ClickCase{"Hotspot 3", "ons", {}, "T10070"}, ClickCase{"Hotspot 3", "panel_4", {}, "T10030"},
        ClickCase{"Hotspot 3", "panel_5", {}, "T10040"}, ClickCase{"Hotspot 3", "pms", {}, "T10260"},
        ClickCase{"Hotspot 12", "ons", {}, "T10070"}, ClickCase{"Hotspot 12", "pms", {}, "T10260"},
        ClickCase{"Hotspot 25", "panel_4", {}, "T10030"}, ClickCase{"Hotspot 25", "panel_5", {}, "T10040"},
        ClickCase{"Hotspot 4", "panel_7", {}, "T10060"}, ClickCase{"Hotspot 5", "annunciator", {}, "T10250"},
        ClickCase{"Hotspot 7", "speed_cards", {}, "T10160"}, ClickCase{"Hotspot 8", "panel_6", {}, "T10050"},
        ClickCase{"Hotspot 11", "panel_6", {}, "T10050"}, ClickCase{"Hotspot 9", "panel_2", {}, "T10170"},
        ClickCase{"Hotspot 9", "panel_3", {}, "T10020"},
        ClickCase{"Hotspot 13", "view_panel_2", {}, "O10170 C10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
        ClickCase{"Hotspot 13", "panel_3", {}, "T10020"}, ClickCase{"Hotspot 14", "panel_2", {}, "T10170"},
        ClickCase{"Hotspot 15", "panel_4", {}, "T10030"},
        ClickCase{"Hotspot 15", "menu_button_5", {}, "O10040 C10050 C10060 C10070 C10260"},
        ClickCase{"Hotspot 16", "menu_button_4", {}, "O10030 C10040 C10050 C10060 C10070 C10260 C10110 C10160"},
        ClickCase{"Hotspot 16", "close_panels_4_5", {}, "C10030 C10040"},
        ClickCase{"Hotspot 20", "close_panel_6", {}, "C10050"}, ClickCase{"Hotspot 21", "close_panel_7", {}, "C10060"},
        ClickCase{"Hotspot 22", "checklist", {}, "T10110"}, ClickCase{"Hotspot 23", "centre_menu", {}, "T10100"},
        ClickCase{"Hotspot 26", "popup_a", {}, "T10300"}, ClickCase{"Hotspot 27", "popup_a", {}, "T10300"},
        ClickCase{"Hotspot 28", "popup_b", {}, "T10310"}));

// Runs without connect: these two gauges have no mouse table at all.
TEST_F(WindowsTest, HotspotsWithoutClickAreas) {
  for (const char* g : {"Hotspot 6", "Hotspot 17"}) {
    EXPECT_EQ(find_gauge(g)->mouse_rects, nullptr) << g;
  }
}

// Hotspot 30 counts step requests instead of emitting window events, so two clicks leave the count
// at 2.
TEST_F(WindowsTest, Hotspot30AsksTheChecklistForAStep) {
  connect();
  click("Hotspot 30", "checklist_step");
  click("Hotspot 30", "checklist_step");
  EXPECT_EQ(c().windows.checklist_step_requests, 2);
}

// The first click on the attitude indicator face selects 10290 and closes the two popups. The
// second goes back to 10010 with the same closes.
TEST_F(WindowsTest, AttitudeIndicatorFaceTogglesTheThirdView) {
  show({CockpitView});
  adi_face_click();
  EXPECT_EQ(window_events(), "O10290 C10010 C10220 C10280 " + cockpit_list + " C10300 C10310");
  clear_events();
  adi_face_click();
  EXPECT_EQ(window_events(), "O10010 C10290 C10220 " + cockpit_list + " C10300 C10310");
}

// ---- Centre window, get started, splash ------------------------------------------

TEST_F(WindowsTest, CentreButtonsShowPressedAndActOnRelease) {
  // A centre button shows pressed (1) on the press and does nothing yet. The release draws it up
  // again and applies its window changes.
  connect();
  run_frames(1);
  EXPECT_EQ(element("Center Menu", "tab_training"), 0.0);
  clear_events();
  click("Center Menu", "tab_training", Mouse::LeftPress);
  EXPECT_EQ(element("Center Menu", "tab_training"), 1.0);
  EXPECT_EQ(window_events(), "");
  click("Center Menu", "tab_training", Mouse::LeftRelease);
  EXPECT_EQ(element("Center Menu", "tab_training"), 0.0);
  EXPECT_EQ(window_events(), "O10180 C10210 C10190 C10140");
  clear_events();
  press_release("Center Menu", "close");
  EXPECT_EQ(window_events(), "C10100 C10140 C10180 C10190 C10210");
}

// Before the weight-and-balance tab, reload is hidden, ignores a press (it stays 0) and has cursor
// 0.
TEST_F(WindowsTest, LoadButtonsLiveOnlyOnTheWeightAndBalanceTab) {
  connect();
  run_frames(1);
  EXPECT_FALSE(element_shown("Center Menu", "reload"));
  click("Center Menu", "reload", Mouse::LeftPress);
  EXPECT_EQ(element("Center Menu", "reload"), 0.0);
  EXPECT_EQ(find_click_area(*find_gauge("Center Menu"), "reload")->cursor, 0);
  press_release("Center Menu", "tab_weight_balance");
  run_frames(1);
  EXPECT_TRUE(element_shown("Center Menu", "reload"));
  EXPECT_TRUE(element_shown("Center Menu", "departure_plan"));
  EXPECT_NE(find_click_area(*find_gauge("Center Menu"), "reload")->cursor, 0);
  click("Center Menu", "departure_plan", Mouse::LeftPress);
  EXPECT_EQ(element("Center Menu", "departure_plan"), 1.0);
  click("Center Menu", "departure_plan", Mouse::LeftRelease);
  EXPECT_EQ(element("Center Menu", "departure_plan"), 0.0);
}

// The box shows the inverse of the option: get_started 1 reads 0, and the click sets the option to
// 0, which reads 1. Close, like the centre buttons, acts only on release.
TEST_F(WindowsTest, GetStartedCheckBoxAndClose) {
  connect();
  c().options.get_started = 1;
  EXPECT_EQ(element("Get Started", "get_started"), 0.0);
  click("Get Started", "get_started");
  EXPECT_EQ(c().options.get_started, 0);
  EXPECT_EQ(element("Get Started", "get_started"), 1.0);
  show({GetStarted});
  click("Get Started", "close", Mouse::LeftPress);
  EXPECT_EQ(element("Get Started", "close"), 1.0);
  EXPECT_TRUE(shown(GetStarted));
  click("Get Started", "close", Mouse::LeftRelease);
  EXPECT_FALSE(shown(GetStarted));
  EXPECT_EQ(element("Get Started", "close"), 0.0);
}

// The two options set before the splash ends, and the exact events its end produces.
struct SplashCase {
  int32_t get_started;
  int32_t center_startup;
  std::string events;
};
void PrintTo(const SplashCase& p, std::ostream* os) {
  *os << "get_started " << p.get_started << " center_startup " << p.center_startup;
}

class SplashEnd : public WindowsTest, public ::testing::WithParamInterface<SplashCase> {};

// At 4.5 s nothing has happened and the splash still shows. By 5.5 s it has closed and opened what
// the options ask. A click ten seconds later emits nothing.
TEST_P(SplashEnd, ClosesAfterFiveSecondsAndOpensWhatTheOptionsAsk) {
  connect();
  c().options.get_started = GetParam().get_started;
  c().options.center_startup = GetParam().center_startup;
  clear_events();
  run_seconds(4.5);
  EXPECT_EQ(window_events(), "");
  EXPECT_EQ(element("Splash", "splash"), 1.0);
  run_seconds(1);
  EXPECT_EQ(window_events(), GetParam().events);
  clear_events();
  run_seconds(10);
  click("Splash", "splash");
  EXPECT_EQ(window_events(), "");  // once only
}

// get_started adds an open of 10230 and center_startup an open of 10100, always after the splash's
// own close and in that order.
INSTANTIATE_TEST_SUITE_P(Options, SplashEnd,
                         ::testing::Values(SplashCase{0, 0, "C10240"}, SplashCase{1, 0, "C10240 O10230"},
                                           SplashCase{0, 1, "C10240 O10100"},
                                           SplashCase{1, 1, "C10240 O10230 O10100"}));

// A click one second in ends the splash at once, with the options connect leaves: 10230 opens and
// 10100 doesn't.
TEST_F(WindowsTest, ClickEndsTheSplashAtOnce) {
  connect();
  clear_events();
  run_seconds(1);
  click("Splash", "splash");
  EXPECT_EQ(window_events(), "C10240 O10230");
}

// Walks each gauge's mouse table up to its EndList entry and counts only Child entries. Every one
// needs a name and a callback, and a tooltip where it takes a left press.
TEST_F(WindowsTest, EveryClickAreaHasANameACallbackAndATooltip) {
  for (const char* name : {"Menu", "Options", "Window Close 1", "Window Close 10", "Center Menu", "Get Started",
                           "Splash", "Hotspot 1", "Hotspot 30"}) {
    const GaugeHeader* g = find_gauge(name);
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g->mouse_rects, nullptr) << name;
    int areas = 0;
    for (const MouseRect* r = g->mouse_rects; r->kind != RectKind::EndList; ++r) {
      if (r->kind != RectKind::Child) continue;
      ++areas;
      EXPECT_NE(r->name, nullptr) << name;
      EXPECT_NE(r->callback, nullptr) << name;
      if ((r->event_bits & Mouse::LeftPress) != 0) {
        EXPECT_NE(r->tooltip, nullptr) << name << " " << r->name;
      }
    }
    EXPECT_GT(areas, 0) << name;
  }
}

}  // namespace
