// The training guide: lessons of steps that walk the crew through the
// aircraft's checklists and procedures. Each step shows a header line (the
// checklist item) and a description, brings up the panel view that holds the
// control concerned and points at it with an arrow or frames it. The guide
// checks nothing and moves nothing; the crew steps forward and back at will.
//
// Windows: 10180 the training centre's selection tab, 10140 the centre's ten
// lesson buttons, 10120 the guide, 10130 the pointer overlay over the panel,
// 10150 the guide's help page.
#pragma once

#include <array>
#include <cstdint>

#include "frame/controls.h"
#include "training/language.h"

// The training centre's pages (the selection record's codes).
namespace TrainingPage {
constexpr int32_t Checklists = 98;      // "Checklist Guides": lessons 1 to 10
constexpr int32_t Procedures = 99;      // "Procedure Guides": lessons 11 to 19
constexpr int32_t Configuration = 100;  // "Automatic Aircraft Configuration"
}  // namespace TrainingPage

// The guide window's six buttons, in their order on the window.
enum class GuideButton : uint8_t { Exit, Return, Help, Restart, Back, Forward };
inline constexpr int GuideButtonCount = 6;
inline constexpr int32_t ButtonReleased = 1;
inline constexpr int32_t ButtonPressed = 2;

inline constexpr int ArrowKinds = 4;            // 1..4, one per diagonal direction; 0 none
inline constexpr int HighlightFrameCount = 52;  // 1..52; 0 none

// Where the overlay points: arrow kind and position (pixels of the
// 1280 x 960 overlay) and the highlight frame.
struct TrainingPointer {
  int32_t arrow = 0;
  double x = 0.0;
  double y = 0.0;
  int32_t highlight = 0;
};

struct Training {
  Control selection;   // TrainingPage code
  int32_t lesson = 0;  // 1..19 once a lesson is loaded, 0 before
  int32_t step = 0;    // 0-based within the lesson
  char header_line[HeaderSlotSize] = {};
  char description[TextSlotSize] = {};
  TrainingPointer pointer;
  std::array<Control, GuideButtonCount> buttons;  // ButtonReleased or ButtonPressed
  // Bumped by every refresh of the texts, so a host that redraws a text only
  // when its change value moves redraws it after each step, restart or new
  // lesson (lesson + step would repeat: lesson 1 step 1 and lesson 2 step 0).
  uint32_t refresh_count = 0;
  LessonTexts texts;
};

// ---- Lessons ----------------------------------------------------------------------

struct Lesson {
  const char* name;  // the training centre's button text
  int32_t steps;
  int32_t headers;
  const uint8_t* runs;  // steps per header, in order (`headers` of them)
};
// Lesson 1..19, or null.
const Lesson* lesson_info(int32_t lesson);
// The header slot shown at `step` of `lesson` (the run that holds the step),
// or -1 outside the lesson.
int32_t header_for_step(int32_t lesson, int32_t step);
// The last step of the lesson (its step count minus 1), -1 outside 1..19.
int32_t last_step(int32_t lesson);

// ---- What the guide does ------------------------------------------------------------

// Connect: the guide's buttons released, the page at "Checklist Guides", the
// texts refreshed (empty until a lesson is loaded). Lesson and step stay as
// they are: they last until the module is unloaded.
void init_training(Training& t);

// Loads the lesson's texts from the language file the option names, starts
// at step 0 and shows it; the training centre closes and the guide and the
// pointer overlay open. Lessons outside 1..19 do nothing.
void start_lesson(Training& t, int32_t lesson, int32_t language);

// The header line and description of the current step.
void refresh_texts(Training& t);
// The step's pointer and view (step_actions.cpp).
void apply_step_action(Training& t);
// Both.
void refresh_step(Training& t);

// The selection tab's buttons: the page shown, the tab closed, the centre's
// lesson buttons opened.
void select_training_page(Training& t, int32_t page);
// One of the ten lesson buttons (0..9: left column top to bottom, then the
// right column) pressed.
void training_centre_button(Training& t, int32_t index, int32_t language);

// The guide's buttons: the press shows the pressed picture (back and forward
// also refresh the texts); the release shows the released one and acts.
// Clicks on a guide that is not shown change nothing.
void guide_button_press(Training& t, GuideButton b);
void guide_button_release(Training& t, GuideButton b);

// The help page's close box.
void close_training_help();
