// The training guide: header runs, lesson starts, the guide's buttons at the
// ends of a lesson and while hidden, the centre's buttons, the change value
// of the texts, the step actions of the fixed rows, and the pointer overlay.
#include "training/training.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/host.h"
#include "host/ids.h"
#include "support/cockpit_fixture.h"
#include "support/temp_folder.h"
#include "training/step_actions.h"

namespace {

using namespace WindowId;

// Each step shows the header of the run it falls in. Lesson 1's steps 4 to 7 share header 4, and
// step 8 starts header 5; lesson 14's steps 0 to 27 all fall under header 0. A step past the
// lesson's last step, a negative step or a lesson outside 1 to 19 gives -1.
TEST(TrainingLessons, EachStepShowsTheHeaderOfItsRun) {
  struct Row {
    int lesson, step, header;
  } rows[] = {
      {1, 0, 0},    {1, 3, 3},     {1, 4, 4},   {1, 7, 4},    {1, 8, 5},  {1, 68, 28}, {1, 69, -1},
      {14, 0, 0},   {14, 27, 0},   {14, 28, 1}, {14, 29, -1}, {13, 7, 7}, {13, 9, 7},  {13, 10, 8},
      {13, 17, 14}, {11, 157, 91}, {19, 36, 5}, {19, 18, 4},  {0, 0, -1}, {20, 0, -1}, {1, -1, -1},
  };
  for (const Row& r : rows) EXPECT_EQ(header_for_step(r.lesson, r.step), r.header) << r.lesson << " " << r.step;
  // The last step is the lesson's text count minus one. Lesson 1 has t0 to t68, so its last step
  // is 68; lesson 16 has t553 to t557, so its last step is 4.
  EXPECT_EQ(last_step(1), 68);
  EXPECT_EQ(last_step(16), 4);
  EXPECT_EQ(last_step(0), -1);
  EXPECT_STREQ(lesson_info(10)->name, "Parking");
  EXPECT_STREQ(lesson_info(13)->name, "APU Start");
}

// Writes an english file with a few keys from lessons 1, 2 and 13, and a custom file with only
// lesson 13's first header and first text, so every other slot shows its default.
class TrainingTest : public CockpitTest {
 protected:
  TempFolder folder;
  void SetUp() override {
    CockpitTest::SetUp();
    host().simulator_folder = folder.path.string();
    const auto dir = folder.path / "SimObjects" / "Airplanes" / "QX Korvale" / "Language";
    std::filesystem::create_directories(dir);
    write_file(dir / "english.txt",
               "[HEADER]\nh0=L1 H0\nh1=L1 H1\nh4=L1 H4\nh29=L2 H0\nh271=APU H0\nh285=APU LAST\n"
               "[TEXT]\nt0=L1 T0\nt1=L1 T1\nt69=L2 T0\nt482=APU T0\nt483=APU T1\nt499=APU T17\n");
    write_file(dir / "custom.txt", "[HEADER]\nh271=CUSTOM H0\n[TEXT]\nt482=CUSTOM T0\n");
    connect();
  }
  Training& t() { return c().training; }
  bool shown(uint32_t w) { return host().windows.count(w) != 0; }
  // The cockpit's language option is passed at each start, so it picks the file for that lesson.
  void start(int lesson) { start_lesson(t(), lesson, c().options.language); }
  void guide(const char* button) { press_release("Training Guide", button); }
};

// After connect no lesson is loaded and both texts are empty. Every guide button reads as
// released, and the centre selection is the checklists page.
TEST_F(TrainingTest, ConnectLeavesTheGuideEmptyWithItsButtonsReleased) {
  EXPECT_EQ(t().lesson, 0);
  EXPECT_STREQ(t().header_line, "");
  EXPECT_STREQ(t().description, "");
  for (const Control& b : t().buttons) EXPECT_EQ(b.code, ButtonReleased);
  EXPECT_EQ(t().selection.code, TrainingPage::Checklists);
}

// Starting a lesson closes the centre and its menu, then opens the guide and the pointer overlay;
// for lesson 13 it shows h271 and t482. Starting the same lesson again goes back to step 0, even
// from step 2.
TEST_F(TrainingTest, StartingALessonShowsStepZeroAndOpensTheGuide) {
  open_window(CentreMenu);
  open_window(TrainingCentre);
  start(13);
  EXPECT_EQ(t().lesson, 13);
  EXPECT_EQ(t().step, 0);
  EXPECT_STREQ(t().header_line, "APU H0");
  EXPECT_STREQ(t().description, "APU T0");
  EXPECT_TRUE(shown(TrainingGuide));
  EXPECT_TRUE(shown(TrainingPointers));
  EXPECT_FALSE(shown(TrainingCentre));
  EXPECT_FALSE(shown(CentreMenu));
  EXPECT_EQ(element("Training Guide", "lesson"), 13);
  EXPECT_EQ(element_text("Training Guide", "header"), "APU H0");
  guide("forward");
  guide("forward");
  EXPECT_EQ(t().step, 2);
  start(13);  // always from step 0
  EXPECT_EQ(t().step, 0);
  EXPECT_STREQ(t().description, "APU T0");
}

TEST_F(TrainingTest, ForwardStopsAtTheLastStepAndBackAtStepZero) {
  start(13);
  guide("back");
  EXPECT_EQ(t().step, 0);
  // Twenty-five presses go past lesson 13's 18 steps. Forward stops at step 17, which shows h285
  // and t499.
  for (int i = 0; i < 25; ++i) guide("forward");
  EXPECT_EQ(t().step, 17);
  EXPECT_STREQ(t().header_line, "APU LAST");
  EXPECT_STREQ(t().description, "APU T17");
  guide("back");
  EXPECT_EQ(t().step, 16);
  // t498 is not in the file, so step 16 shows the default text.
  EXPECT_STREQ(t().description, "Error loading text");
  guide("restart");
  EXPECT_EQ(t().step, 0);
  EXPECT_STREQ(t().description, "APU T0");
}

// A press only changes the button's picture. The step moves when the button is released.
TEST_F(TrainingTest, ButtonsShowTheirPressedPictureUntilReleased) {
  start(13);
  click("Training Guide", "forward", Mouse::LeftPress);
  EXPECT_EQ(element("Training Guide", "forward"), 1);  // frame of state 2
  EXPECT_EQ(t().step, 0);                              // the step moves on the release
  click("Training Guide", "forward", Mouse::LeftRelease);
  EXPECT_EQ(element("Training Guide", "forward"), 0);
  EXPECT_EQ(t().step, 1);
}

// Once exit has hidden the guide, direct calls to press and release change neither the step nor
// the button's code.
TEST_F(TrainingTest, ButtonsOfAHiddenGuideChangeNothing) {
  start(13);
  guide("forward");
  guide("exit");
  EXPECT_FALSE(shown(TrainingGuide));
  EXPECT_FALSE(shown(TrainingPointers));
  guide_button_press(t(), GuideButton::Forward);
  guide_button_release(t(), GuideButton::Forward);
  guide_button_release(t(), GuideButton::Back);
  EXPECT_EQ(t().step, 1);
  EXPECT_EQ(t().buttons[static_cast<int>(GuideButton::Forward)].code, ButtonReleased);
}

// Help opens over the guide. Return brings back the centre and its menu, hides the guide and the
// overlay, and leaves the lesson number as it was.
TEST_F(TrainingTest, ReturnHelpAndClose) {
  start(13);
  guide("help");
  EXPECT_TRUE(shown(TrainingHelp));
  press_release("Training Help", "close");
  EXPECT_FALSE(shown(TrainingHelp));
  guide("return");
  EXPECT_TRUE(shown(TrainingCentre));
  EXPECT_TRUE(shown(CentreMenu));
  EXPECT_FALSE(shown(TrainingGuide));
  EXPECT_FALSE(shown(TrainingPointers));
  EXPECT_EQ(t().lesson, 13);  // kept until another lesson starts
}

// The selected page decides what a numbered button does. On procedures, button_3 starts lesson 13,
// while button_10 has no procedure behind it: it starts nothing and leaves the centre open. On
// checklists, the button's number is the lesson started.
TEST_F(TrainingTest, CentreButtonsFollowTheSelectedPage) {
  open_window(CentreTraining);
  click("Training Center Select", "procedure_guides");
  EXPECT_EQ(t().selection.code, TrainingPage::Procedures);
  EXPECT_FALSE(shown(CentreTraining));
  EXPECT_TRUE(shown(TrainingCentre));
  // A frame must run before the page elements' visibility follows the new selection.
  run_frames(1);
  EXPECT_TRUE(element_shown("Training Center", "page_procedures"));
  EXPECT_FALSE(element_shown("Training Center", "page_checklists"));
  click("Training Center", "button_10");  // no tenth procedure
  EXPECT_EQ(t().lesson, 0);
  EXPECT_TRUE(shown(TrainingCentre));
  click("Training Center", "button_3");
  EXPECT_EQ(t().lesson, 13);

  open_window(CentreTraining);
  click("Training Center Select", "checklist_guides");
  click("Training Center", "button_10");
  EXPECT_EQ(t().lesson, 10);
  click("Training Center Select", "checklist_guides");
  click("Training Center", "button_6");
  EXPECT_EQ(t().lesson, 6);

  // Automatic configuration: a button applies its cockpit preset (the cold
  // cockpit here) and closes the centre; no lesson starts.
  open_window(CentreMenu);
  click("Training Center Select", "automatic_configuration");
  click("Training Center", "button_1");
  EXPECT_EQ(t().lesson, 6);
  EXPECT_FALSE(shown(TrainingCentre));
  EXPECT_FALSE(shown(CentreMenu));
}

// Lesson 1 step 1 and lesson 2 step 0 both add up to 2, yet the change value must differ between
// them. A restart must change the header's value too.
TEST_F(TrainingTest, TheTextsChangeValueMovesWithEveryRefresh) {
  // Lesson 1 step 1 and lesson 2 step 0 have the same lesson + step.
  start(1);
  guide("forward");
  const double a = element("Training Guide", "description");
  start(2);
  const double b = element("Training Guide", "description");
  EXPECT_NE(a, b);
  guide("restart");
  EXPECT_NE(element("Training Guide", "header"), b);
}

// The option is read only when a lesson starts. Stepping after the change still reads the english
// file, and only the next start reads custom.txt, which holds just lesson 13's first header and
// text.
TEST_F(TrainingTest, TheLanguageOptionTakesEffectAtTheNextLessonStart) {
  start(13);
  c().options.language = 0;
  guide("forward");
  guide("back");
  EXPECT_STREQ(t().header_line, "APU H0");
  start(13);
  EXPECT_STREQ(t().header_line, "CUSTOM H0");
  EXPECT_STREQ(t().description, "CUSTOM T0");
  guide("forward");
  EXPECT_STREQ(t().header_line, "Error loading header");
}

// Each value of alt_training_font shows one pair of header and description elements and hides the
// other pair. A frame must run before the change shows.
TEST_F(TrainingTest, TheFontOptionShowsOnePairOfTexts) {
  run_frames(1);
  EXPECT_TRUE(element_shown("Training Guide", "header"));
  EXPECT_FALSE(element_shown("Training Guide", "description_alt"));
  c().options.alt_training_font = 1;
  run_frames(1);
  EXPECT_FALSE(element_shown("Training Guide", "description"));
  EXPECT_TRUE(element_shown("Training Guide", "header_alt"));
}

// The fixed rows: pointer and the windows each step's view opens and closes.
TEST_F(TrainingTest, StepActionsOfTheFixedRows) {
  // Each row gives a step, the pointer the step must leave behind, and the windows its view must
  // show or hide. An empty list checks nothing.
  struct Row {
    int lesson, step, arrow, x, y, highlight;
    std::vector<uint32_t> shown, hidden;
  } rows[] = {
      {1, 0, 0, 0, 0, 0, {}, {}},
      {1, 2, 4, 470, 530, 0, {CockpitView}, {CockpitView2, CockpitView3}},
      {1, 7, 0, 0, 0, 13, {PanelPopup6}, {PanelPopup7, Ons, Pms, Checklist, SpeedCards}},
      {1,
       9,
       2,
       461,
       730,
       0,
       {PanelPopup3},
       {PanelPopup2, PanelPopup4, PanelPopup5, PanelPopup6, PanelPopup7, Ons, Pms, Checklist, SpeedCards}},
      {1, 13, 2, 882, 547, 0, {PanelPopup5}, {PanelPopup6, PanelPopup7, Ons, Pms}},
      {1, 34, 0, 0, 0, 4, {CockpitView}, {}},
      {2, 7, 0, 0, 0, 14, {PanelPopup3}, {}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.lesson << ", " << r.step);
    // Every window that some row expects hidden is opened before each row, so a window found
    // hidden proves the step closed it.
    for (uint32_t w : {CockpitView2, CockpitView3, PanelPopup2, PanelPopup4, PanelPopup5, PanelPopup6, PanelPopup7, Ons,
                       Pms, Checklist, SpeedCards}) {
      open_window(w);
    }
    // Lesson and step are set directly, so refresh_step is tried on its own, without the guide's
    // buttons.
    t().lesson = r.lesson;
    t().step = r.step;
    // A pointer that no row expects. A row expecting zeros then shows that refresh_step wrote
    // every field.
    t().pointer = TrainingPointer{3, 9, 9, 9};
    refresh_step(t());
    EXPECT_EQ(t().pointer.arrow, r.arrow);
    EXPECT_EQ(t().pointer.x, r.x);
    EXPECT_EQ(t().pointer.y, r.y);
    EXPECT_EQ(t().pointer.highlight, r.highlight);
    for (uint32_t w : r.shown) EXPECT_TRUE(shown(w)) << w;
    for (uint32_t w : r.hidden) EXPECT_FALSE(shown(w)) << w;
  }
}

// The two control display units open beside the panel shown and close each
// other; a step about something off the panels leaves every window as it is.
TEST_F(TrainingTest, StepViewsOfTheControlDisplayUnitsAndOffPanelSteps) {
  // Only whether an arrow shows is checked here. A step without an arrow must also clear x, and
  // none of these steps has a frame.
  struct Row {
    int lesson, step;
    bool arrow;
    std::vector<uint32_t> shown, hidden;
  } rows[] = {
      {18, 1, true, {Ons, PanelPopup5}, {Pms}},                // ON key of the navigation computer
      {19, 3, true, {Pms, PanelPopup5}, {Ons}},                // PLAN key of the performance computer
      {11, 0, false, {Ons, Pms, PanelPopup5}, {}},             // the inspection's opening words
      {1, 67, false, {Ons, Pms, PanelPopup5}, {}},             // the departure briefing
      {17, 0, false, {CockpitView}, {Ons, Pms, PanelPopup5}},  // the guidance panel: back to the cockpit
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.lesson << ", " << r.step);
    // Both control display units and the popup are opened first, so a window in a row's hidden
    // list shows that the step closed it.
    for (uint32_t w : {Ons, Pms, PanelPopup5}) open_window(w);
    t().lesson = r.lesson;
    t().step = r.step;
    t().pointer = TrainingPointer{3, 9, 9, 9};
    refresh_step(t());
    EXPECT_EQ(t().pointer.arrow != 0, r.arrow);
    EXPECT_EQ(t().pointer.highlight, 0);
    if (!r.arrow) {
      EXPECT_EQ(t().pointer.x, 0);
    }
    for (uint32_t w : r.shown) EXPECT_TRUE(shown(w)) << w;
    for (uint32_t w : r.hidden) EXPECT_FALSE(shown(w)) << w;
  }
}

// Arrow code 2 shows arrow_up_right alone, and highlight 7 shows frame7 alone. Codes outside those
// ranges, such as arrow 5, frame 53 and negative codes, show no arrow and no frame and read back
// as 0.
TEST_F(TrainingTest, TheOverlayShowsOneArrowAndOneFrameOrNothingOutOfRange) {
  t().pointer = TrainingPointer{2, 500, 300, 7};
  run_frames(1);
  EXPECT_EQ(element("Training Pointers", "arrow"), 2);
  EXPECT_TRUE(element_shown("Training Pointers", "arrow_up_right"));
  EXPECT_FALSE(element_shown("Training Pointers", "arrow_up_left"));
  EXPECT_TRUE(element_shown("Training Pointers", "frame7"));
  EXPECT_FALSE(element_shown("Training Pointers", "frame8"));
  t().pointer = TrainingPointer{5, 500, 300, 53};
  run_frames(1);
  EXPECT_EQ(element("Training Pointers", "arrow"), 0);
  EXPECT_EQ(element("Training Pointers", "highlight"), 0);
  for (const char* a : {"arrow_up_left", "arrow_up_right", "arrow_down_left", "arrow_down_right"}) {
    EXPECT_FALSE(element_shown("Training Pointers", a)) << a;
  }
  for (int i = 1; i <= HighlightFrameCount; ++i) {
    EXPECT_FALSE(element_shown("Training Pointers", ("frame" + std::to_string(i)).c_str())) << i;
  }
  t().pointer = TrainingPointer{-1, 0, 0, -4};
  run_frames(1);
  EXPECT_EQ(element("Training Pointers", "arrow"), 0);
  EXPECT_EQ(element("Training Pointers", "highlight"), 0);
}

}  // namespace
