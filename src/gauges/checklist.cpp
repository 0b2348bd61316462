// The checklist window: "Checklist", the mechanical checklist's eleven
// slides and ten lights, and "Checklist2", the voice checklist's page with
// its highlight bar, the page and item buttons, the close box and the space
// bar.
#include "cockpit/cockpit.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/host.h"
#include "host/ids.h"
#include "sound/checklists.h"

namespace {

// Shorthand for the cockpit's checklist record, which the handlers below read and change.
Checklists& lists() { return cockpit().checklists; }

// A background picture: always its one frame.
double element_background(const ElementDef*) { return 0.0; }

// The central panel lights light the window's lit overlay while there is power.
double element_panel_lit(const ElementDef*) {
  // The overlay frame is lit only while the central panel light switch is On and power is
  // available.
  const Cockpit& c = cockpit();
  return lit(c.lights.cpl_panel.code == Code::On && power_available(c.electrical));
}

// ---- Checklist: the mechanical checklist --------------------------------------------

constexpr int32_t SlideX = 20;
// Slide i sits at y = 12 + 22i. Slide 10 is at 232, so its 20 px box ends at 252, inside the 270
// px face.
constexpr int32_t SlideY = 12;
constexpr int32_t SlidePitch = 22;
constexpr int32_t SlideW = 150;
constexpr int32_t SlideH = 20;
constexpr int32_t LightX = 200;

// A light shows only with power, and then either under lamp test or when its control is On. A null
// control stays dark.
double element_slide_light(const ElementDef* e) {
  const Control* light = element_control_of(e);
  const Cockpit& c = cockpit();
  return lit(light != nullptr && power_available(c.electrical) &&
             (lamp_test_on(c.lamp_test) || light->code == Code::On));
}

// Slide i draws checklists.slide[i] through element_code_minus_one.
ElementDef slide(const char* key, int32_t i) {
  return control_strip(key, SlideX, SlideY + i * SlidePitch, SlideW, SlideH, 2, element_code_minus_one,
                       cockpit().checklists.slide[static_cast<size_t>(i)]);
}
// Light i (1..10) reads light[i - 1] and is drawn on the row of slide i, so slide 0 has no light
// beside it.
ElementDef slide_light(const char* name, int32_t i) {
  return element_control(ElementKind::Light, name, nullptr, LightX, SlideY + i * SlidePitch, SlideH, SlideH, 2,
                         element_slide_light, cockpit().checklists.light[static_cast<size_t>(i - 1)]);
}

ElementDef checklist_elements[] = {
    element(ElementKind::Picture, "background", nullptr, 0, 0, 270, 270, 1, element_background),
    slide("switch0", 0),
    slide("switch1", 1),
    slide("switch2", 2),
    slide("switch3", 3),
    slide("switch4", 4),
    slide("switch5", 5),
    slide("switch6", 6),
    slide("switch7", 7),
    slide("switch8", 8),
    slide("switch9", 9),
    slide("switch10", 10),
    slide_light("light1", 1),
    slide_light("light2", 2),
    slide_light("light3", 3),
    slide_light("light4", 4),
    slide_light("light5", 5),
    slide_light("light6", 6),
    slide_light("light7", 7),
    slide_light("light8", 8),
    slide_light("light9", 9),
    slide_light("light10", 10),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, 270, 270, 2, element_panel_lit),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 270, 270, 1, nullptr),
};

// Each slide area's context points at its own entry here, and mouse_slide reads the number back.
// The const_cast only fits the context pointer type; the handler reads the value and never writes
// it.
constexpr int32_t slide_numbers[ChecklistSlideCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};

// A non-press event returns 0 and changes nothing.
int32_t mouse_slide(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  checklist_slide_click(lists(), *static_cast<const int32_t*>(rect->context));
  return 1;
}

constexpr MouseRect slide_area(const char* key, int32_t i) {
  return click_area(key, SlideX, SlideY + i * SlidePitch, SlideW, SlideH, Mouse::LeftPress, mouse_slide,
                    const_cast<int32_t*>(&slide_numbers[i]), "Checklist slide");
}

const MouseRect checklist_rects[] = {
    parent_box(270, 270),
    slide_area("switch0", 0),
    slide_area("switch1", 1),
    slide_area("switch2", 2),
    slide_area("switch3", 3),
    slide_area("switch4", 4),
    slide_area("switch5", 5),
    slide_area("switch6", 6),
    slide_area("switch7", 7),
    slide_area("switch8", 8),
    slide_area("switch9", 9),
    slide_area("switch10", 10),
    end_parent(),
    end_list(),
};

// The slides are this gauge's keys of "CHECKLIST": read at its connect,
// written at its kill, beside the page the cockpit writes at disconnect.
void checklist_callback(GaugeHeader* g, int32_t service, uint32_t) {
  // gauge_section runs first, so at Connect the slide lights are set from the slides it has just
  // read. The click-area overlay then follows the option at Connect and on every frame.
  gauge_section(cockpit().panel, service, "CHECKLIST", checklist_slides_section, lists());
  if (service == Service::Connect) checklist_slide_lights(lists());
  if (service == Service::Connect || service == Service::BeforeUpdate) {
    show_click_area_overlay(*g, cockpit().options.click_areas != 0);
  }
}

// ---- Checklist2: the voice checklist --------------------------------------------------

constexpr int32_t PageW = 302;
constexpr int32_t PageH = 590;
constexpr int32_t BarX = 20;
// The bar element's box starts at BarTop - 11 = 85 and is 11 px high.
constexpr int32_t BarTop = 96;  // the bar on the first item row at offset 11

// A valid page code selects frame page - 1, so page 3 shows frame 2. An invalid code shows frame
// 0, but the callback hides the element in that case.
double element_page(const ElementDef*) {
  const int32_t page = lists().page.code;
  return checklist_page_valid(page) ? page - 1 : 0;
}
double element_item(const ElementDef*) { return lists().item; }
double element_bar(const ElementDef*) { return checklist_bar_offset(lists().page.code, lists().item); }

// These values follow the order of checklist2_elements, and checklist2_callback indexes
// g->elements by them. The static_assert below catches a count mismatch.
enum Checklist2Element {
  PageElement,
  Background2Element,
  ItemElement,
  BarElement,
  LitElement,
  OverlayElement,
  Checklist2Count
};

ElementDef checklist2_elements[] = {
    element_control(ElementKind::FrameStrip, "page", nullptr, 0, 0, PageW, PageH, ChecklistPageCount, element_page,
                    cockpit().checklists.page),
    element(ElementKind::Picture, "background2", nullptr, 0, 0, PageW, PageH, 1, element_background),
    element(ElementKind::Digits, "item", nullptr, 0, 0, 0, 0, 1, element_item),
    element(ElementKind::Slider, "bar", nullptr, BarX, BarTop - 11, 262, 11, 1, element_bar),
    element(ElementKind::Picture, "lit", nullptr, 0, 0, PageW, PageH, 2, element_panel_lit),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, PageW, PageH, 1, nullptr),
};
static_assert(sizeof checklist2_elements / sizeof checklist2_elements[0] == Checklist2Count);

// The two page areas split the 302 px face at x 151: the left half goes back a page and the right
// half goes forward.
int32_t mouse_previous_page(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  previous_checklist_page(cockpit());
  return 1;
}
int32_t mouse_next_page(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  next_checklist_page(cockpit());
  return 1;
}
int32_t mouse_next_item(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  next_checklist_item(cockpit());
  return 1;
}
// The close area passes this record as its context, and mouse_close hands it to run_window_action.
const WindowAction close_checklist{WindowAction::Close, WindowId::Checklist};
int32_t mouse_close(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  run_window_action(cockpit().windows, *static_cast<const WindowAction*>(rect->context));
  return 1;
}

const MouseRect checklist2_rects[] = {
    parent_box(PageW, PageH),
    click_area("close", 274, 6, 17, 17, Mouse::LeftPress, mouse_close, const_cast<WindowAction*>(&close_checklist),
               "Close"),
    click_area("previous", 0, 70, 151, 420, Mouse::LeftPress, mouse_previous_page, nullptr, "Previous checklist"),
    click_area("next", 151, 70, 151, 420, Mouse::LeftPress, mouse_next_page, nullptr, "Next checklist"),
    click_area("next_item", 41, 557, 220, 28, Mouse::LeftPress, mouse_next_item, nullptr, "Next checklist item"),
    end_parent(),
    end_list(),
};

// The space bar steps the checklist: the keyboard opens at the gauge's
// before-initialise service, is read every frame and opened again when a
// read fails; a held bar steps once. The cockpit closes it at disconnect.
void open_checklist_keyboard() {
  // The main window is looked up only when the host offers find_window. Otherwise open_keyboard
  // gets a null window.
  const PanelServices* s = host_services();
  void* window = (s != nullptr && s->find_window != nullptr) ? s->find_window("FS98MAIN") : nullptr;
  open_keyboard(cockpit().keyboard, window, 0);
}

void poll_space_bar() {
  Cockpit& c = cockpit();
  // A negative poll means the read failed. The keyboard is reopened, and no step is taken on this
  // frame.
  if (poll_keyboard(c.keyboard) < 0) {
    open_checklist_keyboard();
    return;
  }
  // Only the pressed edge counts, so a held bar steps once. The step is also skipped while the
  // spacebar option is 0.
  if (key_pressed_edge(c.keyboard, ScanSpace) && c.options.spacebar != 0) next_checklist_item(c);
}

void checklist2_callback(GaugeHeader* g, int32_t service, uint32_t) {
  // The keyboard opens before initialisation and is polled on each BeforeUpdate. Element
  // visibility is set only at Connect and BeforeUpdate.
  if (service == Service::BeforeInitialise) open_checklist_keyboard();
  if (service == Service::BeforeUpdate) poll_space_bar();
  if (service != Service::Connect && service != Service::BeforeUpdate) return;
  const Checklists& k = lists();
  const int32_t page = k.page.code;
  set_element_visible(g->elements[PageElement], checklist_page_valid(page));
  // The second background shows only for pages 11 through ChecklistPageCount.
  set_element_visible(g->elements[Background2Element], page >= 11 && page <= ChecklistPageCount);
  // The bar shows only while an item is selected (item > 0) on a valid page.
  set_element_visible(g->elements[BarElement], k.item > 0 && checklist_page_valid(page));
  show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}
}  // namespace

GaugeHeader gauge_checklist =
    gauge("Checklist", 270, 270, 270, checklist_elements, checklist_rects, checklist_callback);
GaugeHeader gauge_checklist2 =
    gauge("Checklist2", 302, PageW, PageH, checklist2_elements, checklist2_rects, checklist2_callback);
