/*
 * Holds the fixed lesson table and drives the training guide's state: which lesson and step are
 * shown, the header line and description copied out of the loaded language texts, the guide's
 * button pictures and which windows are open. Each lesson's steps fall into consecutive runs, one
 * per header, and header_for_step walks those runs to find a step's header. start_lesson loads the
 * texts and resets the step before it shows anything, and every step change goes through
 * refresh_step, which refreshes the texts and then applies the step's action. A compile-time check
 * ties each lesson's counts to its language keys.
 */
#include "training/training.h"

#include <cstring>

#include "host/host.h"
#include "host/ids.h"

namespace {

using namespace WindowId;

// Steps per header of each lesson, in order.
constexpr uint8_t runs1[] = {1, 1, 1, 1, 4, 1, 3, 1, 2, 3, 1, 9, 12, 5, 1, 5, 3, 1, 1, 1, 1, 3, 2, 1, 1, 1, 1, 1, 1};
constexpr uint8_t runs2[] = {1, 1, 1, 1, 1, 2, 1, 1, 1};
constexpr uint8_t runs3[] = {1, 1, 1, 1, 4, 1, 3, 1, 1, 1, 3, 3, 1};
constexpr uint8_t runs4[] = {1, 10, 1, 2, 1, 3, 3, 1, 3, 2, 1, 1};
constexpr uint8_t runs5[] = {1, 1, 1, 2, 3, 5, 1, 1, 1, 1, 1, 4, 1, 1, 1, 1};
constexpr uint8_t runs6[] = {1, 4, 1, 1, 1};
constexpr uint8_t runs7[] = {1, 1, 4, 1, 1, 1, 1, 1, 1, 1, 2, 5, 1, 1, 1};
constexpr uint8_t runs8[] = {2, 2, 1, 3, 1, 1, 2, 1, 1, 1};
constexpr uint8_t runs9[] = {1, 2, 1, 1, 2, 1, 3, 1, 1, 1, 1, 3, 3, 1};
constexpr uint8_t runs10[] = {1, 1, 1, 1, 5, 3, 2, 1, 1, 1, 1, 4, 1, 3, 1, 1, 1, 2, 4, 1, 1, 1, 1, 1, 1, 1};
constexpr uint8_t runs11[] = {1, 1, 1, 1, 4, 3, 1, 1, 1, 1, 3, 1, 1, 2, 8, 1, 2, 3, 3, 1, 1, 1, 1,
                              1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 1, 2, 4, 3, 1, 3, 1, 1, 1, 1, 1, 1,
                              1, 1, 1, 1, 1, 3, 2, 1, 1, 1, 3, 2, 2, 2, 1, 1, 6, 1, 1, 1, 6, 1, 1,
                              1, 3, 1, 1, 3, 1, 2, 1, 7, 1, 1, 7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1};
constexpr uint8_t runs12[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 3, 1, 3, 1, 1, 2, 8, 5, 6, 2, 1, 1, 2, 1, 1, 5, 1, 1};
constexpr uint8_t runs13[] = {1, 1, 1, 1, 1, 1, 1, 3, 2, 1, 1, 1, 1, 1, 1};
constexpr uint8_t runs14[] = {28, 1};
constexpr uint8_t runs15[] = {13, 3, 5, 2, 1};
constexpr uint8_t runs16[] = {4, 1};
constexpr uint8_t runs17[] = {1, 2, 8, 5, 13, 1};
constexpr uint8_t runs18[] = {1, 1, 5, 2, 3, 3, 3, 1};
constexpr uint8_t runs19[] = {1, 10, 3, 4, 18, 1};

template <std::size_t N>
constexpr Lesson lesson(const char* name, int32_t steps, const uint8_t (&runs)[N]) {
  return Lesson{name, steps, static_cast<int32_t>(N), runs};
}

// Lesson n is entry n - 1. The checklist page starts lessons 1 to 10 and the procedure page starts
// lessons 11 to 19.
constexpr Lesson lessons[LessonCount] = {
    lesson("Before Starting Engines", 69, runs1),
    lesson("Prior to Engine Start or Push-out", 10, runs2),
    lesson("Taxi", 22, runs3),
    lesson("Before Take-Off", 29, runs4),
    lesson("After Take-Off - Climb", 26, runs5),
    lesson("Cruise", 8, runs6),
    lesson("Descent", 23, runs7),
    lesson("Before Landing", 15, runs8),
    lesson("After Landing - Taxi", 22, runs9),
    lesson("Parking", 42, runs10),
    lesson("Origination Pre-Flight Inspection", 158, runs11),
    lesson("Cockpit Clean-Up Inspection", 58, runs12),
    lesson("APU Start", 18, runs13),
    lesson("Engine Start", 29, runs14),
    lesson("Take-Off", 24, runs15),
    lesson("Landing", 5, runs16),
    lesson("DFGS", 30, runs17),
    lesson("ONS", 19, runs18),
    lesson("PMS", 37, runs19),
};

// Every lesson's runs add up to its steps, and its step and header counts
// are those of its language keys, so a step never reads past its slots.
constexpr bool lessons_agree_with_keys() {
  for (int i = 0; i < LessonCount; ++i) {
    const Lesson& l = lessons[i];
    int32_t sum = 0;
    for (int32_t h = 0; h < l.headers; ++h) sum += l.runs[h];
    LessonKeys k;
    // lesson_keys counts lessons from 1, so entry i is passed as i + 1. A lesson that has no keys
    // also fails the check.
    if (!lesson_keys(i + 1, k)) return false;
    if (sum != l.steps || k.texts != l.steps || k.headers != l.headers) return false;
  }
  return true;
}
// The check runs at compile time, so changing a runs table or a step count without changing the
// language keys stops the build.
static_assert(lessons_agree_with_keys());

// Copies at most size - 1 characters and always terminates the result, so size must be at least 1.
// A null text gives an empty string. For example, size 4 with "Taxi" gives "Tax".
void set_text(char* out, std::size_t size, const char* text) {
  std::size_t n = 0;
  if (text != nullptr) {
    n = strnlen(text, size - 1);
    std::memcpy(out, text, n);
  }
  out[n] = '\0';
}

// Indexes buttons by the enum's value, from Exit at 0 to Forward at 5.
Control& button(Training& t, GuideButton b) { return t.buttons[static_cast<std::size_t>(b)]; }

}  // namespace

const Lesson* lesson_info(int32_t n) {
  if (n < 1 || n > LessonCount) return nullptr;
  return &lessons[n - 1];
}

// Adds up the runs until the sum passes the step. With lesson 16's runs {4, 1}, steps 0 to 3 give
// header 0, step 4 gives header 1, and step 5 is outside the lesson's 5 steps and gives -1.
int32_t header_for_step(int32_t n, int32_t step) {
  const Lesson* l = lesson_info(n);
  if (l == nullptr || step < 0 || step >= l->steps) return -1;
  int32_t first = 0;
  for (int32_t h = 0; h < l->headers; ++h) {
    first += l->runs[h];
    if (step < first) return h;
  }
  // This line is reached only if a lesson's runs add up to fewer than its steps, which the
  // compile-time check rules out.
  return -1;
}

int32_t last_step(int32_t n) {
  const Lesson* l = lesson_info(n);
  return l != nullptr ? l->steps - 1 : -1;
}

void init_training(Training& t) {
  set_control(t.selection, TrainingPage::Checklists);
  for (Control& b : t.buttons) set_control(b, ButtonReleased);
  refresh_texts(t);
}

void refresh_texts(Training& t) {
  const Lesson* l = lesson_info(t.lesson);
  // Before any lesson is loaded, lesson is 0, so h is -1 and in_lesson is false. Both lines are
  // then emptied, but refresh_count still moves.
  const int32_t h = header_for_step(t.lesson, t.step);
  const bool in_lesson = l != nullptr && t.step >= 0 && t.step < l->steps;
  set_text(t.header_line, sizeof t.header_line, h >= 0 ? t.texts.header[h] : "");
  set_text(t.description, sizeof t.description, in_lesson ? t.texts.text[t.step] : "");
  ++t.refresh_count;
}

void refresh_step(Training& t) {
  refresh_texts(t);
  apply_step_action(t);
}

void start_lesson(Training& t, int32_t n, int32_t language) {
  // An invalid lesson number leaves the lesson, the step, the texts and the windows untouched.
  if (lesson_info(n) == nullptr) return;
  t.lesson = n;
  t.step = 0;
  // The texts must be loaded before refresh_step, or the refresh would copy the previous lesson's
  // lines.
  load_lesson_texts(t.texts, n, language);
  refresh_step(t);
  close_window(TrainingCentre);
  close_window(CentreMenu);
  open_window(TrainingGuide);
  open_window(TrainingPointers);
}

void select_training_page(Training& t, int32_t page) {
  // Any other code is ignored, so the selection and the windows stay as they are.
  if (page != TrainingPage::Checklists && page != TrainingPage::Procedures && page != TrainingPage::Configuration) {
    return;
  }
  set_control(t.selection, page);
  close_window(CentreTraining);
  open_window(TrainingCentre);
}

void training_centre_button(Training& t, int32_t index, int32_t language) {
  if (index < 0 || index > 9) return;
  switch (t.selection.code) {
    case TrainingPage::Checklists:
      start_lesson(t, index + 1, language);
      break;
    case TrainingPage::Procedures:
      // Buttons 0 to 8 map to lessons 11 to 19.
      if (index < 9) start_lesson(t, index + 11, language);  // the tenth button has no lesson
      break;
    default:
      // "Automatic Aircraft Configuration": the training centre gauge applies
      // the cockpit presets itself (they reach every unit's records, from
      // above this one); here these buttons start nothing.
      break;
  }
}

void guide_button_press(Training& t, GuideButton b) {
  if (!window_shown(TrainingGuide)) return;
  set_control(button(t, b), ButtonPressed);
  // Only the texts refresh on press. The step itself moves on release.
  if (b == GuideButton::Back || b == GuideButton::Forward) refresh_texts(t);
}

void guide_button_release(Training& t, GuideButton b) {
  // The released picture is set before the shown check, so a button cannot stay pressed when the
  // guide has closed between its press and its release.
  set_control(button(t, b), ButtonReleased);
  if (!window_shown(TrainingGuide)) return;
  switch (b) {
    case GuideButton::Exit:
      close_window(TrainingGuide);
      close_window(TrainingPointers);
      break;
    case GuideButton::Return:
      open_window(TrainingCentre);
      open_window(CentreMenu);
      close_window(TrainingGuide);
      close_window(TrainingPointers);
      break;
    case GuideButton::Help:
      open_window(TrainingHelp);
      break;
    case GuideButton::Restart:
      t.step = 0;
      refresh_step(t);
      break;
    case GuideButton::Back:
      // At step 0, Back stays at 0 but still refreshes the step.
      if (t.step > 0) --t.step;
      refresh_step(t);
      break;
    case GuideButton::Forward:
      // Forward stops at the last step. With no lesson loaded, the step stays where it is.
      if (lesson_info(t.lesson) != nullptr && t.step < last_step(t.lesson)) ++t.step;
      refresh_step(t);
      break;
  }
}

void close_training_help() { close_window(TrainingHelp); }
