/*
 * Drives the checklist window's page and item, the spoken items of pages 1..10 and the mechanical
 * slide checklist. The stepping functions change the page through set_page, which always returns
 * the item to the title. They then call speak_checklist_item, which stops the voice before the
 * current item and the voice last started before it plays the new one. checklist_update consumes
 * the queued step requests. The slide functions recompute all ten lights after any change.
 */
#include "sound/checklists.h"

#include "cockpit/cockpit.h"
#include "frame/section_io.h"
#include "sound/sound_bank.h"

namespace {

// Indexed by page - 1. Items run from 0 (the title) up to this value, so page 1 has 28 positions.
constexpr std::array<int32_t, ChecklistPageCount> last_item = {27, 7, 11, 10, 14, 3, 13, 8, 12, 24, 21, 30, 27, 12, 28};

// From item `from` on (to the next row of the page) the bar steps `offset`
// pixels further down, over the page's headings.
struct BarStep {
  int32_t from;
  int32_t offset;
};
struct BarSteps {
  std::array<BarStep, 5> step;
  int32_t count;
};
// Each page's steps are listed in ascending `from` order, and the loop in checklist_bar_offset
// keeps the last step reached. On page 1, item 13 takes offset 26, putting the bar at 13 x 11 + 26
// = 169.
constexpr std::array<BarSteps, ChecklistPageCount> bar_steps = {{
    {{{{0, 0}, {3, 14}, {13, 26}, {14, 38}, {27, 63}}}, 5},
    {{{{0, 0}, {6, 12}}}, 2},
    {{{{0, 0}, {5, 14}}}, 2},
    {{{{0, 1}}}, 1},
    {{{{0, 0}, {6, 13}, {12, 25}}}, 3},
    {{{{0, 0}}}, 1},
    {{{{0, 0}, {8, 13}, {9, 25}, {12, 37}}}, 4},
    {{{{0, 0}}}, 1},
    {{{{0, 1}, {2, 13}}}, 2},
    {{{{0, 0}, {6, 13}, {8, 25}, {17, 37}, {20, 60}}}, 5},
    {{{{0, 0}, {2, 12}, {8, 24}, {14, 36}, {15, 48}}}, 5},
    {{{{0, 0}, {3, 12}, {4, 24}, {7, 36}, {8, 48}}}, 5},
    {{{{0, 0}, {2, 13}, {25, 27}}}, 3},
    {{{{0, 0}}}, 1},
    {{{{0, 0}, {5, 12}, {18, 24}, {19, 36}, {22, 50}}}, 5},
}};

bool voiced(int32_t page) { return page >= 1 && page <= VoicedChecklistPages; }

void set_page(Checklists& k, int32_t page) {
  set_control(k.page, page);
  k.item = 0;
}

void say(Cockpit& c, int32_t id) {
  play_sound(c, id);
  c.checklists.voice = id;
}
}  // namespace

bool checklist_page_valid(int32_t page) { return page >= 1 && page <= ChecklistPageCount; }

int32_t checklist_last_item(int32_t page) {
  return checklist_page_valid(page) ? last_item[static_cast<size_t>(page - 1)] : -1;
}

int32_t checklist_first_voice(int32_t page) { return voiced(page) ? checklist_sound(page, 0) : -1; }

int32_t checklist_bar_offset(int32_t page, int32_t item) {
  if (!checklist_page_valid(page) || item < 0 || item > checklist_last_item(page)) return 0;
  const BarSteps& steps = bar_steps[static_cast<size_t>(page - 1)];
  int32_t offset = 0;
  for (int32_t i = 0; i < steps.count; ++i) {
    if (item >= steps.step[static_cast<size_t>(i)].from) offset = steps.step[static_cast<size_t>(i)].offset;
  }
  return item * 11 + offset;
}

void init_checklists(Checklists& k) {
  set_control(k.page, DefaultChecklistPage);
  k.item = 0;
  k.voice = -1;
  for (Control& s : k.slide) set_control(s, SlideCode::One);
  checklist_slide_lights(k);
}

void checklist_section(SectionIo& io, Checklists& k) { io.code("current_checklist", k.page, DefaultChecklistPage); }

void checklist_slides_section(SectionIo& io, Checklists& k) {
  static constexpr const char* keys[ChecklistSlideCount] = {"switch0", "switch1", "switch2", "switch3",
                                                            "switch4", "switch5", "switch6", "switch7",
                                                            "switch8", "switch9", "switch10"};
  for (int32_t i = 0; i < ChecklistSlideCount; ++i) {
    Control& s = k.slide[static_cast<size_t>(i)];
    io.code(keys[i], s, SlideCode::One);
    if (io.reading() && s.code != SlideCode::One && s.code != SlideCode::Two) set_control(s, SlideCode::One);
  }
}

void speak_checklist_item(Cockpit& c) {
  Checklists& k = c.checklists;
  const int32_t page = k.page.code;
  if (!voiced(page) || k.item < 0 || k.item > checklist_last_item(page)) return;
  const int32_t first = checklist_first_voice(page);
  // Within a page the voices run consecutively from the title, so the previous item's voice is
  // first + item - 1. At a title, the previous page's title and the id just before this title are
  // stopped; page 1 reaches back to page 10's title and last item.
  if (k.item > 0) {
    stop_sound(c, first + k.item - 1);
  } else if (page == 1) {
    stop_sound(c, checklist_first_voice(VoicedChecklistPages));
    stop_sound(c, checklist_first_voice(VoicedChecklistPages) + checklist_last_item(VoicedChecklistPages));
  } else {
    stop_sound(c, checklist_first_voice(page - 1));
    stop_sound(c, first - 1);
  }
  // Paging backwards or away mid-page leaves another voice sounding: it is
  // cut off as well, so two items are never read over each other.
  if (k.voice >= 0) stop_sound(c, k.voice);
  say(c, first + k.item);
}

void next_checklist_item(Cockpit& c) {
  Checklists& k = c.checklists;
  const int32_t page = k.page.code;
  if (checklist_page_valid(page)) {
    if (k.item < checklist_last_item(page)) {
      ++k.item;
    } else {
      // After the last item the page advances, with 15 wrapping to 1. An invalid page stays as it
      // is, and the speak call below then does nothing.
      set_page(k, page == ChecklistPageCount ? 1 : page + 1);
    }
  }
  speak_checklist_item(c);
}

void next_checklist_page(Cockpit& c) {
  const int32_t page = c.checklists.page.code;
  // page % 15 + 1 maps 15 to 1 and 3 to 4.
  set_page(c.checklists, !checklist_page_valid(page) ? DefaultChecklistPage : page % ChecklistPageCount + 1);
  speak_checklist_item(c);
}

void previous_checklist_page(Cockpit& c) {
  const int32_t page = c.checklists.page.code;
  set_page(c.checklists, !checklist_page_valid(page) ? DefaultChecklistPage
                         : page == 1                 ? ChecklistPageCount
                                                     : page - 1);
  speak_checklist_item(c);
}

void checklist_update(Cockpit& c) {
  // Each queued click steps one item, and the counter is left at 0.
  for (; c.windows.checklist_step_requests > 0; --c.windows.checklist_step_requests) next_checklist_item(c);
}

void checklist_slide_lights(Checklists& k) {
  const int32_t reference = k.slide[0].code;
  for (size_t i = 0; i < k.light.size(); ++i) {
    // Light i belongs to slide i + 1. After init every slide stands at One, so every light starts
    // lit.
    set_control(k.light[i], k.slide[i + 1].code == reference ? Code::On : Code::Off);
  }
}

void checklist_slide_click(Checklists& k, int32_t slide) {
  if (slide < 0 || slide >= ChecklistSlideCount) return;
  Control& s = k.slide[static_cast<size_t>(slide)];
  // Any code other than Two, including an unknown one, toggles to Two.
  set_control(s, s.code == SlideCode::Two ? SlideCode::One : SlideCode::Two);
  checklist_slide_lights(k);
}
