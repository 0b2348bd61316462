// The training centre and guide windows: "Training Center Select" (the
// centre's tab with the three pages), "Training Center" (ten lesson
// buttons), "Training Guide" (header, description, six buttons),
// "Training Pointers" (the arrow and the highlight frames over the panel)
// and "Training Help".
#include "training/training.h"

#include <array>

#include "cockpit/cockpit.h"
#include "cockpit/presets.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"
#include "training/step_actions.h"

namespace {

// The flags the guide's click areas ask for, so that mouse_guide_button is called both when the
// left button goes down and when it comes up.
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;

// Every training window reads and changes this one Training record in the cockpit, so the windows
// stay in step: the page picked in the select window is the page the centre window draws.
Training& training() { return cockpit().training; }
// Counterpart of pressed for the release edge; only the guide buttons use it, since only they act
// on release as well as on press.
bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }

// Value callback for pictures that never change: the constant 0 gives the host nothing to redraw.
double element_background(const ElementDef*) { return 0.0; }

// Shows the click-area overlay while the click_areas option is non-zero and hides it otherwise; a
// null header is ignored.
void refresh_overlay(GaugeHeader* g) {
  if (g != nullptr) show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

// ---- Training Center Select: the three pages ------------------------------------------

constexpr int32_t CentreW = 966;
// The select and centre windows share this size, so the centre's buttons and the select window's
// tabs are laid out on canvases of the same size.
constexpr int32_t CentreH = 700;

// The select window draws only a background and the overlay; its pages are reached through its
// click areas, not shown here.
ElementDef select_elements[] = {
    element(ElementKind::Picture, "background", nullptr, 0, 0, CentreW, CentreH, 1, element_background),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, CentreW, CentreH, 1, nullptr),
};

// Page codes carried as click-area context; they live in a static array so the pointers stay valid
// for as long as the rect table holds them. Index 0 is checklists, 1 procedures, 2 configuration,
// matching the i passed to page_area.
constexpr int32_t pages[] = {TrainingPage::Checklists, TrainingPage::Procedures, TrainingPage::Configuration};

// Reads the page code from the rect's context and selects it on press; any other event returns 0,
// left unhandled.
int32_t mouse_select_page(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  select_training_page(training(), *static_cast<const int32_t*>(rect->context));
  return 1;
}

// Every tab is 392 by 98 at x 98; tabs differ only in y and in which pages entry they carry. The
// const_cast is needed only because the context field is not const; mouse_select_page just reads
// through it.
constexpr MouseRect page_area(const char* name, int32_t y, int i, const char* tooltip) {
  return click_area(name, 98, y, 392, 98, Mouse::LeftPress, mouse_select_page, const_cast<int32_t*>(&pages[i]),
                    tooltip);
}

const MouseRect select_rects[] = {
    parent_box(CentreW, CentreH),
    page_area("checklist_guides", 165, 0, "Checklist Guides"),
    page_area("procedure_guides", 270, 1, "Procedure Guides"),
    page_area("automatic_configuration", 376, 2, "Automatic Aircraft Configuration"),
    end_parent(),
    end_list(),
};

// Refreshes the overlay on connect and before every update, so a change to the click_areas option
// shows on the next frame. The select and help windows both use it.
void overlay_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (service == Service::Connect || service == Service::BeforeUpdate) refresh_overlay(g);
}

// ---- Training Center: the ten buttons ---------------------------------------------------

constexpr int32_t centre_buttons[10] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};

// The text on button `i` (0..9, left column down, then the right) of a page:
// the lesson it starts, or the cockpit preset it applies; empty for a button
// that does nothing.
const char* centre_button_text(int32_t page, int32_t i) {
  // Starts null, so a page without a lesson for button i falls through to the empty string.
  const Lesson* lesson = nullptr;
  // The configuration page names the preset directly for every button index.
  if (page == TrainingPage::Configuration) return preset_name(i);
  // Checklist lessons are numbered from 1, so button i shows lesson i + 1: button 0 shows lesson
  // 1, button 9 lesson 10.
  if (page == TrainingPage::Checklists) lesson = lesson_info(i + 1);
  // Procedure lessons start at 11 and only buttons 0..8 carry one: i = 8 gives lesson 19, while i
  // = 9 keeps a null lesson and shows "". A null from lesson_info gives "" the same way.
  if (page == TrainingPage::Procedures && i < 9) lesson = lesson_info(i + 11);
  return lesson != nullptr ? lesson->name : "";
}
// Reads the button index from the element's context and asks for its text on the currently
// selected page.
const char* text_button_legend(const ElementDef* e) {
  return centre_button_text(training().selection.code, *static_cast<const int32_t*>(e->context));
}
// The legends' change value: every legend is redrawn when the selected page changes.
double element_selection(const ElementDef*) { return training().selection.code; }

// Each button's legend in its 392 x 98 box; redrawn when the page changes.
constexpr ElementDef legend_element(const char* name, int i) {
  // Same geometry as lesson_area: x 93 for the left column, 501 for the right, rows 105 apart from
  // y 83. For i = 7: right column, row 7 % 5 = 2, so y = 83 + 210 = 293. The two must stay in step
  // or a legend leaves its click area.
  ElementDef e = text_line(name, i < 5 ? 93 : 501, 83 + (i % 5) * 105, 392, 98, text_button_legend, &centre_buttons[i]);
  // Drives redraw from the page code rather than from the text callback's value.
  e.value = element_selection;
  return e;
}

// Order matters: index 0 is the page strip and indices 1..3 are the page pictures that
// centre_callback reaches through FirstPagePicture.
ElementDef centre_elements[] = {
    element_control(
        ElementKind::FrameStrip, "page", nullptr, 0, 0, CentreW, CentreH, 3,
        [](const ElementDef*) -> double {
          // Maps the three page codes to frames 0..2 of the three-frame strip; any other code
          // shows frame 0.
          const int32_t code = training().selection.code;
          return code >= TrainingPage::Checklists && code <= TrainingPage::Configuration
                     ? code - TrainingPage::Checklists
                     : 0;
        },
        cockpit().training.selection),
    element(ElementKind::Picture, "page_checklists", "Checklist Guides", 0, 0, CentreW, CentreH, 1, element_background),
    element(ElementKind::Picture, "page_procedures", "Procedure Guides", 0, 0, CentreW, CentreH, 1, element_background),
    element(ElementKind::Picture, "page_configuration", "Automatic Aircraft Configuration", 0, 0, CentreW, CentreH, 1,
            element_background),
    legend_element("button_1", 0),
    legend_element("button_2", 1),
    legend_element("button_3", 2),
    legend_element("button_4", 3),
    legend_element("button_5", 4),
    legend_element("button_6", 5),
    legend_element("button_7", 6),
    legend_element("button_8", 7),
    legend_element("button_9", 8),
    legend_element("button_10", 9),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, CentreW, CentreH, 1, nullptr),
};
// Index of the first page picture in centre_elements; centre_callback adds the page offset to it,
// so inserting an element before them would toggle the wrong ones.
constexpr int FirstPagePicture = 1;

// On "Automatic Aircraft Configuration" a button applies its cockpit preset
// and closes the training centre; on the other two pages it starts a lesson.
int32_t mouse_centre_lesson(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  // Acts on press only.
  if (!pressed(flags)) return 0;
  const int32_t index = *static_cast<const int32_t*>(rect->context);
  // The page decides what the index means: a preset number on the configuration page, otherwise a
  // button index handed to training_centre_button with the chosen language.
  if (training().selection.code == TrainingPage::Configuration) {
    apply_preset(index);
    // After a preset is applied, both the centre window and its menu window close.
    close_window(WindowId::TrainingCentre);
    close_window(WindowId::CentreMenu);
  } else {
    training_centre_button(training(), index, cockpit().options.language);
  }
  return 1;
}

// Two columns of five: the left column holds buttons 1 to 5, the right 6 to 10.
constexpr MouseRect lesson_area(const char* name, int i) {
  // Must keep the same boxes as legend_element so each click lands on the legend it shows.
  return click_area(name, i < 5 ? 93 : 501, 83 + (i % 5) * 105, 392, 98, Mouse::LeftPress, mouse_centre_lesson,
                    const_cast<int32_t*>(&centre_buttons[i]),
                    "Start the lesson or apply the configuration of this button");
}

// One area per button, in button order, each carrying its index from centre_buttons.
const MouseRect centre_rects[] = {
    parent_box(CentreW, CentreH),
    lesson_area("button_1", 0),
    lesson_area("button_2", 1),
    lesson_area("button_3", 2),
    lesson_area("button_4", 3),
    lesson_area("button_5", 4),
    lesson_area("button_6", 5),
    lesson_area("button_7", 6),
    lesson_area("button_8", 7),
    lesson_area("button_9", 8),
    lesson_area("button_10", 9),
    end_parent(),
    end_list(),
};

void centre_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (service != Service::Connect && service != Service::BeforeUpdate) return;
  // Offset of the selected page from Checklists: 0, 1 or 2. Any other code gives an offset no i
  // matches, so all three pictures are hidden.
  const int32_t shown = training().selection.code - TrainingPage::Checklists;
  // Exactly one page picture is visible when the page is valid.
  for (int i = 0; i < 3; ++i) set_element_visible(centre_elements[FirstPagePicture + i], i == shown);
  refresh_overlay(g);
}

// ---- Training Guide ----------------------------------------------------------------------

constexpr int32_t GuideW = 400;
constexpr int32_t GuideH = 216;

// The texts are read from Training every draw; the guide_text change value decides when they are
// redrawn.
const char* text_header(const ElementDef*) { return training().header_line; }
const char* text_description(const ElementDef*) { return training().description; }
// The texts' change value: moves with every refresh of the texts.
double element_refresh_count(const ElementDef*) { return training().refresh_count; }
double element_lesson(const ElementDef*) { return training().lesson; }
double element_step(const ElementDef*) { return training().step; }

// All four text lines share x 10, width 380 and element_refresh_count as their change value;
// headers are 20 tall at y 10, descriptions 140 tall at y 36.
constexpr ElementDef guide_text(const char* name, int32_t y, int32_t h, TextCallback text) {
  return ElementDef{ElementKind::TextLine, name, nullptr, 10,      y, 380, h, 0,
                    element_refresh_count, text, nullptr, nullptr, 0};
}

// All six buttons share this y and are 25 tall.
constexpr int32_t ButtonY = 182;
// Pairs a guide button with its x and width; a pointer to an entry is the click area's context, so
// mouse_guide_button learns which button was hit.
struct GuideButtonBox {
  GuideButton button;
  int32_t x, w;
};
// Indexed 0..5 by both guide_button_element and guide_area; the same index must mean the same
// button in both so picture and click area coincide. Back and Forward are 52 wide, the other four
// 25.
constexpr GuideButtonBox guide_boxes[GuideButtonCount] = {
    {GuideButton::Exit, 14, 25},     {GuideButton::Return, 49, 25}, {GuideButton::Help, 85, 25},
    {GuideButton::Restart, 120, 25}, {GuideButton::Back, 270, 52},  {GuideButton::Forward, 330, 52},
};

// A two-frame strip whose value comes from element_code_minus_one over the training button state
// with the same index.
ElementDef guide_button_element(const char* name, int i) {
  return control_strip(name, guide_boxes[i].x, ButtonY, guide_boxes[i].w, 25, 2, element_code_minus_one,
                       cockpit().training.buttons[static_cast<std::size_t>(i)]);
}

// Positions of the four text lines at the start of guide_elements; guide_callback toggles them by
// these indices, so the texts must stay first and in this order.
enum GuideElement { HeaderCourier, DescriptionCourier, HeaderLucida, DescriptionLucida, GuideTextCount };

ElementDef guide_elements[] = {
    // Each text in both fonts; the font option shows one pair.
    guide_text("header", 10, 20, text_header),             // Courier New
    guide_text("description", 36, 140, text_description),  // Courier New
    guide_text("header_alt", 10, 20, text_header),         // Lucida Console
    guide_text("description_alt", 36, 140, text_description),
    element(ElementKind::Picture, "background", nullptr, 0, 0, GuideW, GuideH, 1, element_background),
    guide_button_element("exit", 0),
    guide_button_element("return", 1),
    guide_button_element("help", 2),
    guide_button_element("restart", 3),
    guide_button_element("back", 4),
    guide_button_element("forward", 5),
    element(ElementKind::Digits, "lesson", nullptr, 0, 0, 0, 0, 1, element_lesson),
    element(ElementKind::Digits, "step", nullptr, 0, 0, 0, 0, 1, element_step),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, GuideW, GuideH, 1, nullptr),
};

int32_t mouse_guide_button(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  // The context is a GuideButtonBox entry from guide_boxes.
  const GuideButton b = static_cast<const GuideButtonBox*>(rect->context)->button;
  // An event carrying both flags is handled as a press only, since this returns first.
  if (pressed(flags)) {
    guide_button_press(training(), b);
    return 1;
  }
  // Neither press nor release: unhandled.
  if (!released(flags)) return 0;
  guide_button_release(training(), b);
  return 1;
}

// Covers the same box as the button's picture and asks for both press and release.
constexpr MouseRect guide_area(const char* name, int i, const char* tooltip) {
  return click_area(name, guide_boxes[i].x, ButtonY, guide_boxes[i].w, 25, PressRelease, mouse_guide_button,
                    const_cast<GuideButtonBox*>(&guide_boxes[i]), tooltip);
}

const MouseRect guide_rects[] = {
    parent_box(GuideW, GuideH),
    guide_area("exit", 0, "Close the training guide"),
    guide_area("return", 1, "Back to the training centre"),
    guide_area("help", 2, "Help"),
    guide_area("restart", 3, "Restart the lesson"),
    guide_area("back", 4, "Previous step"),
    guide_area("forward", 5, "Next step"),
    end_parent(),
    end_list(),
};

void guide_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (service != Service::Connect && service != Service::BeforeUpdate) return;
  // A non-zero alt_training_font shows the Lucida pair; otherwise the Courier pair shows.
  const bool lucida = cockpit().options.alt_training_font != 0;
  set_element_visible(guide_elements[HeaderCourier], !lucida);
  set_element_visible(guide_elements[DescriptionCourier], !lucida);
  set_element_visible(guide_elements[HeaderLucida], lucida);
  set_element_visible(guide_elements[DescriptionLucida], lucida);
  refresh_overlay(g);
}

// ---- Training Pointers ----------------------------------------------------------------------

constexpr int32_t OverlayW = 1280;
// The pointer window spans the whole panel so frames and arrows can sit anywhere on it.
constexpr int32_t OverlayH = 960;
constexpr int32_t ArrowSize = 40;

// The arrow kind shown: 1..4, anything else none.
int32_t shown_arrow() {
  // Kinds outside 1..ArrowKinds map to 0, which shows no arrow.
  const int32_t k = training().pointer.arrow;
  return k >= 1 && k <= ArrowKinds ? k : 0;
}
// The frame shown: 1..52, anything else none.
int32_t shown_frame() {
  // Values outside 1..HighlightFrameCount map to 0, frame none.
  const int32_t h = training().pointer.highlight;
  return h >= 1 && h <= HighlightFrameCount ? h : 0;
}
double element_arrow(const ElementDef*) { return shown_arrow(); }
// The arrow tip's panel position, taken from the training pointer.
double element_arrow_x(const ElementDef*) { return training().pointer.x; }
double element_arrow_y(const ElementDef*) { return training().pointer.y; }
double element_highlight(const ElementDef*) { return shown_frame(); }

// Builds picture frameN with an empty box; pointers_callback fills in its box on connect from
// highlight_frame(N).
#define KORVALE_FRAME(n) element(ElementKind::Picture, "frame" #n, nullptr, 0, 0, 0, 0, 1, element_background)

// Slots in pointer_elements: four value elements, then ArrowKinds arrow pictures, then the
// highlight frames.
enum PointerElement {
  ArrowKind,
  ArrowX,
  ArrowY,
  Highlight,
  FirstArrowImage,
  FirstFrame = FirstArrowImage + ArrowKinds
};

// Strips have one frame more than their kinds so that frame 0 stands for none.
ElementDef pointer_elements[] = {
    element(ElementKind::FrameStrip, "arrow", nullptr, 0, 0, OverlayW, OverlayH, ArrowKinds + 1, element_arrow),
    element(ElementKind::Slider, "arrow_x", nullptr, 0, 0, ArrowSize, ArrowSize, 1, element_arrow_x),
    element(ElementKind::Slider, "arrow_y", nullptr, 0, 0, ArrowSize, ArrowSize, 1, element_arrow_y),
    element(ElementKind::FrameStrip, "highlight", nullptr, 0, 0, OverlayW, OverlayH, HighlightFrameCount + 1,
            element_highlight),
    // The four arrow pictures, each pointing along one diagonal with its tip
    // at the group's position: up-left, up-right, down-left, down-right.
    element(ElementKind::Picture, "arrow_up_left", nullptr, 0, 0, ArrowSize, ArrowSize, 1, element_background),
    element(ElementKind::Picture, "arrow_up_right", nullptr, 0, 0, ArrowSize, ArrowSize, 1, element_background),
    element(ElementKind::Picture, "arrow_down_left", nullptr, 0, 0, ArrowSize, ArrowSize, 1, element_background),
    element(ElementKind::Picture, "arrow_down_right", nullptr, 0, 0, ArrowSize, ArrowSize, 1, element_background),
    KORVALE_FRAME(1),
    KORVALE_FRAME(2),
    KORVALE_FRAME(3),
    KORVALE_FRAME(4),
    KORVALE_FRAME(5),
    KORVALE_FRAME(6),
    KORVALE_FRAME(7),
    KORVALE_FRAME(8),
    KORVALE_FRAME(9),
    KORVALE_FRAME(10),
    KORVALE_FRAME(11),
    KORVALE_FRAME(12),
    KORVALE_FRAME(13),
    KORVALE_FRAME(14),
    KORVALE_FRAME(15),
    KORVALE_FRAME(16),
    KORVALE_FRAME(17),
    KORVALE_FRAME(18),
    KORVALE_FRAME(19),
    KORVALE_FRAME(20),
    KORVALE_FRAME(21),
    KORVALE_FRAME(22),
    KORVALE_FRAME(23),
    KORVALE_FRAME(24),
    KORVALE_FRAME(25),
    KORVALE_FRAME(26),
    KORVALE_FRAME(27),
    KORVALE_FRAME(28),
    KORVALE_FRAME(29),
    KORVALE_FRAME(30),
    KORVALE_FRAME(31),
    KORVALE_FRAME(32),
    KORVALE_FRAME(33),
    KORVALE_FRAME(34),
    KORVALE_FRAME(35),
    KORVALE_FRAME(36),
    KORVALE_FRAME(37),
    KORVALE_FRAME(38),
    KORVALE_FRAME(39),
    KORVALE_FRAME(40),
    KORVALE_FRAME(41),
    KORVALE_FRAME(42),
    KORVALE_FRAME(43),
    KORVALE_FRAME(44),
    KORVALE_FRAME(45),
    KORVALE_FRAME(46),
    KORVALE_FRAME(47),
    KORVALE_FRAME(48),
    KORVALE_FRAME(49),
    KORVALE_FRAME(50),
    KORVALE_FRAME(51),
    KORVALE_FRAME(52),
};
#undef KORVALE_FRAME
// Adding or dropping an arrow picture or a frame without changing the counts stops the build here.
static_assert(sizeof pointer_elements / sizeof pointer_elements[0] == FirstFrame + HighlightFrameCount);

void pointers_callback(GaugeHeader*, int32_t service, uint32_t) {
  // Frame boxes are copied once, on connect, from the highlight_frame table.
  if (service == Service::Connect) {
    for (int32_t i = 1; i <= HighlightFrameCount; ++i) {
      const HighlightFrame* f = highlight_frame(i);
      // Frame i is 1-based, so it sits at FirstFrame + i - 1.
      ElementDef& e = pointer_elements[FirstFrame + i - 1];
      e.x = f->x;
      e.y = f->y;
      e.w = f->w;
      e.h = f->h;
    }
  }
  // Connect falls through as well, so arrow and frame visibility are set before the first draw.
  if (service != Service::Connect && service != Service::BeforeUpdate) return;
  const TrainingPointer& p = training().pointer;
  const int32_t kind = shown_arrow();
  for (int32_t k = 1; k <= ArrowKinds; ++k) {
    ElementDef& e = pointer_elements[FirstArrowImage + k - 1];
    const bool right = k == 2 || k == 4;  // the tip is on the picture's right side
    const bool down = k == 3 || k == 4;   // the tip is on its lower side
    // Shifts the picture so its tip lands on the pointer: with p at (300, 200) and kind 4, the
    // picture sits at (260, 160) with its lower-right corner on (300, 200).
    e.x = static_cast<int32_t>(p.x) - (right ? ArrowSize : 0);
    e.y = static_cast<int32_t>(p.y) - (down ? ArrowSize : 0);
    // Only the shown kind's picture is visible; kind 0 hides all four.
    set_element_visible(e, k == kind);
  }
  const int32_t frame = shown_frame();
  for (int32_t i = 1; i <= HighlightFrameCount; ++i) {
    // At most one frame is visible at a time.
    set_element_visible(pointer_elements[FirstFrame + i - 1], i == frame);
  }
}

// ---- Training Help ----------------------------------------------------------------------

ElementDef help_elements[] = {
    element(ElementKind::Picture, "help_page", nullptr, 0, 0, 900, 600, 1, element_background),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 900, 600, 1, nullptr),
};

// Closes the help window on press.
int32_t mouse_help_close(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  close_training_help();
  return 1;
}

// A single close box near the top-right corner of the 900 by 600 page.
const MouseRect help_rects[] = {
    parent_box(900, 600),
    click_area("close", 862, 10, 25, 26, Mouse::LeftPress, mouse_help_close, nullptr, "Close"),
    end_parent(),
    end_list(),
};

}  // namespace

GaugeHeader gauge_training_center_select =
    gauge("Training Center Select", 966, CentreW, CentreH, select_elements, select_rects, overlay_callback);
GaugeHeader gauge_training_center =
    gauge("Training Center", 966, CentreW, CentreH, centre_elements, centre_rects, centre_callback);
GaugeHeader gauge_training_guide =
    gauge("Training Guide", 400, GuideW, GuideH, guide_elements, guide_rects, guide_callback);
// The pointer window has no click-area list.
GaugeHeader gauge_training_pointers =
    gauge("Training Pointers", 1280, OverlayW, OverlayH, pointer_elements, nullptr, pointers_callback);
// Help reuses overlay_callback, since its only per-frame work is the overlay.
GaugeHeader gauge_training_help = gauge("Training Help", 900, 900, 600, help_elements, help_rects, overlay_callback);
