// The voice checklists and the mechanical checklist.
//
// The checklist window shows one of fifteen checklist pages with a highlight
// bar on the current item; stepping to the next item reads it aloud on the
// first ten checklists (the first officer's voice, sounds 24..162). The
// mechanical checklist is a row of eleven two-position slides: slide 0 is
// the reference, and each of slides 1..10 shows its light while it stands
// where the reference stands (the item still to do).
#pragma once

#include <array>
#include <cstdint>

#include "frame/controls.h"

struct Cockpit;
struct SectionIo;

constexpr int32_t ChecklistPageCount = 15;
constexpr int32_t VoicedChecklistPages = 10;
constexpr int32_t DefaultChecklistPage = 11;
constexpr int32_t ChecklistSlideCount = 11;  // "switch0".."switch10"

namespace SlideCode {
constexpr int32_t One = 1;
constexpr int32_t Two = 2;
}  // namespace SlideCode

struct Checklists {
  Control page{DefaultChecklistPage, 0};  // "CHECKLIST" "current_checklist": 1..15
  int32_t item = 0;                       // 0 the page title; not stored
  int32_t voice = -1;                     // the checklist voice last started, -1 none
  std::array<Control, ChecklistSlideCount> slide{};
  std::array<Control, ChecklistSlideCount - 1> light{};  // slides 1..10: 41 lit, 109 dark
};

// The page's last item, its first voice (the title, "Checklist NN 00"), -1
// outside the pages (voices: outside 1..10).
int32_t checklist_last_item(int32_t page);
int32_t checklist_first_voice(int32_t page);
// The highlight bar's vertical offset in pixels: item x 11 plus the page's
// step over its headings; 0 (parked) past the page's last item or on a page
// outside 1..15.
int32_t checklist_bar_offset(int32_t page, int32_t item);
bool checklist_page_valid(int32_t page);

// Connect: the page at its default, item 0, no voice.
void init_checklists(Checklists& k);
// "CHECKLIST": the page, written at disconnect.
void checklist_section(SectionIo& io, Checklists& k);
// "CHECKLIST": the slides, read at the Checklist gauge's connect and written
// at its kill. A stored code other than 1 or 2 reads as 1.
void checklist_slides_section(SectionIo& io, Checklists& k);

// Steps one item (to the next page's title after the last item; 15 wraps to
// 1) and speaks it. On a page outside 1..15 only speaks.
void next_checklist_item(Cockpit& c);
// Speaks the current item of pages 1..10, cutting off the voice before it.
void speak_checklist_item(Cockpit& c);
// The next or previous page (wrapping), item 0, its title spoken; a page
// outside 1..15 goes to 11.
void next_checklist_page(Cockpit& c);
void previous_checklist_page(Cockpit& c);
// Update step: the Hotspot 30 clicks since the last frame, each one item.
void checklist_update(Cockpit& c);

// The mechanical checklist: the lights from the slides, and a slide clicked.
void checklist_slide_lights(Checklists& k);
void checklist_slide_click(Checklists& k, int32_t slide);
