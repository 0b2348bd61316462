// The cockpit hotspots: clickable areas of the panels that open, close and
// toggle pop-up windows or change the cockpit view. Each shows its highlight
// while "hotspots" is on and its click-area overlay while "click_areas" is on.
// Areas of one hotspot sit side by side, left to right.
#include "cockpit/cycle.h"
#include "frame/windows.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "host/ids.h"

namespace {

// Every hotspot gauge is this many pixels tall. So are its parent box, highlight, overlay and each
// click area, so they all fill the full height and differ only in width.
constexpr int32_t HotspotHeight = 40;

// Frame value for the single-frame highlight picture: the hotspots option as it reads each time
// the host asks. Whether the picture is drawn at all is decided separately by hotspot_callback
// through the hidden flag.
double element_hotspot_highlight(const ElementDef*) { return cockpit().options.hotspots; }

// Shared click callback for every hotspot area. A non-press event returns 0 before the context is
// touched. A press casts the context to the WindowAction that area() stored, hands it to
// run_window_action on the cockpit's window state and returns 1.
int32_t mouse_hotspot(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) == 0) return 0;
  run_window_action(cockpit().windows, *static_cast<const WindowAction*>(rect->context));
  return 1;
}

// Gauge callback shared by every hotspot gauge. It acts only for the Connect and BeforeUpdate
// services, so visibility is set when the gauge connects and again before each update. Other
// services and the third argument are ignored.
void hotspot_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (service != Service::Connect && service != Service::BeforeUpdate) return;
  const Options& o = cockpit().options;
  // Only Picture elements, the highlights, follow the hotspots option here; Overlay elements are
  // left to show_click_area_overlay below. With hotspots at 0 the highlight is hidden outright,
  // not just drawn at frame 0.
  for (int i = 0; i < g->element_count; ++i) {
    ElementDef& e = g->elements[i];
    if (e.kind == ElementKind::Picture) set_element_visible(e, o.hotspots != 0);
  }
  // Runs after the highlight pass and applies click_areas to every Overlay element. Hotspots 6 and
  // 17 have no overlay, so this changes nothing there.
  show_click_area_overlay(*g, o.click_areas != 0);
}

// Builds a hotspot's highlight: a one-frame Picture at the gauge origin, w wide and HotspotHeight
// tall. Every highlight has the same name, so find_element tells them apart only through the gauge
// passed to it.
constexpr ElementDef highlight(int32_t w) {
  return element(ElementKind::Picture, "highlight", nullptr, 0, 0, w, HotspotHeight, 1, element_hotspot_highlight);
}

// Builds the click-area overlay: an Overlay element with no value callback that covers the same
// box as the highlight, so it appears only through the hidden flag.
constexpr ElementDef overlay(int32_t w) {
  return element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, w, HotspotHeight, 1, nullptr);
}

// Area `index` of `count` side-by-side areas of a hotspot `w` pixels wide.
constexpr MouseRect area(const char* name, int32_t w, int index, int count, WindowAction& action, const char* tooltip) {
  // Integer division gives each area the same width and drops any remainder at the right edge.
  // Example: w 616 with count 4 gives aw 154 and x 0, 154, 308, 462, filling all 616 pixels. With
  // w 538, aw is 134, so the four areas end at 536 and the last 2 pixels take no click.
  const int32_t aw = w / count;
  // The action's address becomes the area's context, so the action must outlive the gauge; the
  // namespace-scope arrays below do.
  return click_area(name, aw * index, 0, aw, HotspotHeight, Mouse::LeftPress, mouse_hotspot, &action, tooltip);
}

// Each hotspot pairs an action array, an element array and a rect list. The action arrays are
// non-const because area() takes a mutable reference to each action. View actions carry 0 as their
// second field.
WindowAction hotspot_1_actions[] = {{WindowAction::ViewHotspot1, 0}};
ElementDef hotspot_1_elements[] = {highlight(139), overlay(139)};
// Each rect list is a parent box the size of the hotspot, then its child areas, end_parent and
// end_list; find_click_area stops at the end_list entry.
const MouseRect hotspot_1_rects[] = {
    parent_box(139, HotspotHeight),
    area("view", 139, 0, 1, hotspot_1_actions[0], "Cockpit view"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_2_actions[] = {{WindowAction::ViewHotspot2, 0}};
ElementDef hotspot_2_elements[] = {highlight(170), overlay(170)};
const MouseRect hotspot_2_rects[] = {
    parent_box(170, HotspotHeight),
    area("view", 170, 0, 1, hotspot_2_actions[0], "Cockpit view"),
    end_parent(),
    end_list(),
};

// Four side-by-side toggles in tooltip order: navigation computer, panel 4, panel 5 and
// performance management. Each is 154 pixels wide.
WindowAction hotspot_3_actions[] = {{WindowAction::Toggle, WindowId::Ons},
                                    {WindowAction::Toggle, WindowId::PanelPopup4},
                                    {WindowAction::Toggle, WindowId::PanelPopup5},
                                    {WindowAction::Toggle, WindowId::Pms}};
ElementDef hotspot_3_elements[] = {highlight(616), overlay(616)};
const MouseRect hotspot_3_rects[] = {
    parent_box(616, HotspotHeight),
    area("ons", 616, 0, 4, hotspot_3_actions[0], "Navigation computer"),
    area("panel_4", 616, 1, 4, hotspot_3_actions[1], "Panel 4"),
    area("panel_5", 616, 2, 4, hotspot_3_actions[2], "Panel 5"),
    area("pms", 616, 3, 4, hotspot_3_actions[3], "Performance management"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_4_actions[] = {{WindowAction::Toggle, WindowId::PanelPopup7}};
ElementDef hotspot_4_elements[] = {highlight(98), overlay(98)};
const MouseRect hotspot_4_rects[] = {
    parent_box(98, HotspotHeight),
    area("panel_7", 98, 0, 1, hotspot_4_actions[0], "Panel 7"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_5_actions[] = {{WindowAction::Toggle, WindowId::Annunciator}};
ElementDef hotspot_5_elements[] = {highlight(132), overlay(132)};
const MouseRect hotspot_5_rects[] = {
    parent_box(132, HotspotHeight),
    area("annunciator", 132, 0, 1, hotspot_5_actions[0], "Annunciator panel"),
    end_parent(),
    end_list(),
};

// Hotspot 6 only highlights a part of the panel; it takes no clicks.
ElementDef hotspot_6_elements[] = {highlight(131)};

WindowAction hotspot_7_actions[] = {{WindowAction::Toggle, WindowId::SpeedCards}};
ElementDef hotspot_7_elements[] = {highlight(109), overlay(109)};
const MouseRect hotspot_7_rects[] = {
    parent_box(109, HotspotHeight),
    area("speed_cards", 109, 0, 1, hotspot_7_actions[0], "Speed cards"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_8_actions[] = {{WindowAction::Toggle, WindowId::PanelPopup6}};
ElementDef hotspot_8_elements[] = {highlight(104), overlay(104)};
const MouseRect hotspot_8_rects[] = {
    parent_box(104, HotspotHeight),
    area("panel_6", 104, 0, 1, hotspot_8_actions[0], "Panel 6"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_9_actions[] = {{WindowAction::Toggle, WindowId::PanelPopup2},
                                    {WindowAction::Toggle, WindowId::PanelPopup3}};
ElementDef hotspot_9_elements[] = {highlight(172), overlay(172)};
// Two halves of 86 pixels each: the left half toggles panel 2 and the right half toggles panel 3.
const MouseRect hotspot_9_rects[] = {
    parent_box(172, HotspotHeight),
    area("panel_2", 172, 0, 2, hotspot_9_actions[0], "Panel 2"),
    area("panel_3", 172, 1, 2, hotspot_9_actions[1], "Panel 3"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_10_actions[] = {{WindowAction::ViewHotspot10, 0}};
ElementDef hotspot_10_elements[] = {highlight(211), overlay(211)};
const MouseRect hotspot_10_rects[] = {
    parent_box(211, HotspotHeight),
    area("view", 211, 0, 1, hotspot_10_actions[0], "Cockpit view"),
    end_parent(),
    end_list(),
};

// Same action as hotspot 8, on a 94-pixel hotspot; both toggle the same window.
WindowAction hotspot_11_actions[] = {{WindowAction::Toggle, WindowId::PanelPopup6}};
ElementDef hotspot_11_elements[] = {highlight(94), overlay(94)};
const MouseRect hotspot_11_rects[] = {
    parent_box(94, HotspotHeight),
    area("panel_6", 94, 0, 1, hotspot_11_actions[0], "Panel 6"),
    end_parent(),
    end_list(),
};

// Same four actions as hotspot 3 in the same order, here on 538 pixels, so each area is 134 wide.
WindowAction hotspot_12_actions[] = {{WindowAction::Toggle, WindowId::Ons},
                                     {WindowAction::Toggle, WindowId::PanelPopup4},
                                     {WindowAction::Toggle, WindowId::PanelPopup5},
                                     {WindowAction::Toggle, WindowId::Pms}};
ElementDef hotspot_12_elements[] = {highlight(538), overlay(538)};
const MouseRect hotspot_12_rects[] = {
    parent_box(538, HotspotHeight),
    area("ons", 538, 0, 4, hotspot_12_actions[0], "Navigation computer"),
    area("panel_4", 538, 1, 4, hotspot_12_actions[1], "Panel 4"),
    area("panel_5", 538, 2, 4, hotspot_12_actions[2], "Panel 5"),
    area("pms", 538, 3, 4, hotspot_12_actions[3], "Performance management"),
    end_parent(),
    end_list(),
};

// The left half selects a view for the panel 2 window instead of toggling it; the right half
// toggles panel 3. Each half is 97 pixels wide.
WindowAction hotspot_13_actions[] = {{WindowAction::SelectView, WindowId::PanelPopup2},
                                     {WindowAction::Toggle, WindowId::PanelPopup3}};
ElementDef hotspot_13_elements[] = {highlight(194), overlay(194)};
const MouseRect hotspot_13_rects[] = {
    parent_box(194, HotspotHeight),
    area("view_panel_2", 194, 0, 2, hotspot_13_actions[0], "Panel 2"),
    area("panel_3", 194, 1, 2, hotspot_13_actions[1], "Panel 3"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_14_actions[] = {{WindowAction::Toggle, WindowId::PanelPopup2}};
ElementDef hotspot_14_elements[] = {highlight(230), overlay(230)};
const MouseRect hotspot_14_rects[] = {
    parent_box(230, HotspotHeight),
    area("panel_2", 230, 0, 1, hotspot_14_actions[0], "Panel 2"),
    end_parent(),
    end_list(),
};

// The right half holds a MenuButton action whose second field is the number 5 rather than a window
// id; the left half toggles panel 4.
WindowAction hotspot_15_actions[] = {{WindowAction::Toggle, WindowId::PanelPopup4}, {WindowAction::MenuButton, 5}};
ElementDef hotspot_15_elements[] = {highlight(194), overlay(194)};
const MouseRect hotspot_15_rects[] = {
    parent_box(194, HotspotHeight),
    area("panel_4", 194, 0, 2, hotspot_15_actions[0], "Panel 4"),
    area("menu_button_5", 194, 1, 2, hotspot_15_actions[1], "Panel 5"),
    end_parent(),
    end_list(),
};

// The left half is a MenuButton action with 4. The right half is a single action that closes
// popups 4 and 5 together. Each half is 121 pixels wide.
WindowAction hotspot_16_actions[] = {{WindowAction::MenuButton, 4}, {WindowAction::ClosePopups4And5, 0}};
ElementDef hotspot_16_elements[] = {highlight(242), overlay(242)};
const MouseRect hotspot_16_rects[] = {
    parent_box(242, HotspotHeight),
    area("menu_button_4", 242, 0, 2, hotspot_16_actions[0], "Panel 4"),
    area("close_panels_4_5", 242, 1, 2, hotspot_16_actions[1], "Close panels 4 and 5"),
    end_parent(),
    end_list(),
};

// Hotspot 17 only highlights a part of the panel; it takes no clicks.
ElementDef hotspot_17_elements[] = {highlight(795)};

// Hotspots 20 and 21 only close their window. A click while the window is already closed still
// goes to run_window_action.
WindowAction hotspot_20_actions[] = {{WindowAction::Close, WindowId::PanelPopup6}};
ElementDef hotspot_20_elements[] = {highlight(110), overlay(110)};
const MouseRect hotspot_20_rects[] = {
    parent_box(110, HotspotHeight),
    area("close_panel_6", 110, 0, 1, hotspot_20_actions[0], "Close panel 6"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_21_actions[] = {{WindowAction::Close, WindowId::PanelPopup7}};
ElementDef hotspot_21_elements[] = {highlight(70), overlay(70)};
const MouseRect hotspot_21_rects[] = {
    parent_box(70, HotspotHeight),
    area("close_panel_7", 70, 0, 1, hotspot_21_actions[0], "Close panel 7"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_22_actions[] = {{WindowAction::Toggle, WindowId::Checklist}};
ElementDef hotspot_22_elements[] = {highlight(123), overlay(123)};
const MouseRect hotspot_22_rects[] = {
    parent_box(123, HotspotHeight),
    area("checklist", 123, 0, 1, hotspot_22_actions[0], "Checklist"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_23_actions[] = {{WindowAction::Toggle, WindowId::CentreMenu}};
ElementDef hotspot_23_elements[] = {highlight(459), overlay(459)};
const MouseRect hotspot_23_rects[] = {
    parent_box(459, HotspotHeight),
    area("centre_menu", 459, 0, 1, hotspot_23_actions[0], "Centre menu"),
    end_parent(),
    end_list(),
};

// Same four actions as hotspot 3. At 302 pixels each area is 75 wide, and the last 2 pixels take
// no click.
WindowAction hotspot_25_actions[] = {{WindowAction::Toggle, WindowId::Ons},
                                     {WindowAction::Toggle, WindowId::PanelPopup4},
                                     {WindowAction::Toggle, WindowId::PanelPopup5},
                                     {WindowAction::Toggle, WindowId::Pms}};
ElementDef hotspot_25_elements[] = {highlight(302), overlay(302)};
const MouseRect hotspot_25_rects[] = {
    parent_box(302, HotspotHeight),
    area("ons", 302, 0, 4, hotspot_25_actions[0], "Navigation computer"),
    area("panel_4", 302, 1, 4, hotspot_25_actions[1], "Panel 4"),
    area("panel_5", 302, 2, 4, hotspot_25_actions[2], "Panel 5"),
    area("pms", 302, 3, 4, hotspot_25_actions[3], "Performance management"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_26_actions[] = {{WindowAction::Toggle, WindowId::HotspotPopupA}};
ElementDef hotspot_26_elements[] = {highlight(76), overlay(76)};
const MouseRect hotspot_26_rects[] = {
    parent_box(76, HotspotHeight),
    area("popup_a", 76, 0, 1, hotspot_26_actions[0], "Pop-up"),
    end_parent(),
    end_list(),
};

// Same action as hotspot 26, on a wider 146-pixel hotspot.
WindowAction hotspot_27_actions[] = {{WindowAction::Toggle, WindowId::HotspotPopupA}};
ElementDef hotspot_27_elements[] = {highlight(146), overlay(146)};
const MouseRect hotspot_27_rects[] = {
    parent_box(146, HotspotHeight),
    area("popup_a", 146, 0, 1, hotspot_27_actions[0], "Pop-up"),
    end_parent(),
    end_list(),
};

WindowAction hotspot_28_actions[] = {{WindowAction::Toggle, WindowId::HotspotPopupB}};
ElementDef hotspot_28_elements[] = {highlight(321), overlay(321)};
const MouseRect hotspot_28_rects[] = {
    parent_box(321, HotspotHeight),
    area("popup_b", 321, 0, 1, hotspot_28_actions[0], "Pop-up"),
    end_parent(),
    end_list(),
};

// A single area that advances the checklist through ChecklistStep; its second field is 0.
WindowAction hotspot_30_actions[] = {{WindowAction::ChecklistStep, 0}};
ElementDef hotspot_30_elements[] = {highlight(84), overlay(84)};
const MouseRect hotspot_30_rects[] = {
    parent_box(84, HotspotHeight),
    area("checklist_step", 84, 0, 1, hotspot_30_actions[0], "Next checklist item"),
    end_parent(),
    end_list(),
};

}  // namespace

// Each hotspot gauge passes its pixel width as its width in millimetres as well, and HotspotHeight
// as its height. Every one uses hotspot_callback to keep its highlight and overlay in step with
// the options.
GaugeHeader gauge_hotspot_1 =
    gauge("Hotspot 1", 139, 139, HotspotHeight, hotspot_1_elements, hotspot_1_rects, hotspot_callback);
GaugeHeader gauge_hotspot_2 =
    gauge("Hotspot 2", 170, 170, HotspotHeight, hotspot_2_elements, hotspot_2_rects, hotspot_callback);
GaugeHeader gauge_hotspot_3 =
    gauge("Hotspot 3", 616, 616, HotspotHeight, hotspot_3_elements, hotspot_3_rects, hotspot_callback);
GaugeHeader gauge_hotspot_4 =
    gauge("Hotspot 4", 98, 98, HotspotHeight, hotspot_4_elements, hotspot_4_rects, hotspot_callback);
GaugeHeader gauge_hotspot_5 =
    gauge("Hotspot 5", 132, 132, HotspotHeight, hotspot_5_elements, hotspot_5_rects, hotspot_callback);
// No rect list, so the gauge takes no clicks and find_click_area returns null for it at once.
GaugeHeader gauge_hotspot_6 =
    gauge("Hotspot 6", 131, 131, HotspotHeight, hotspot_6_elements, nullptr, hotspot_callback);
GaugeHeader gauge_hotspot_7 =
    gauge("Hotspot 7", 109, 109, HotspotHeight, hotspot_7_elements, hotspot_7_rects, hotspot_callback);
GaugeHeader gauge_hotspot_8 =
    gauge("Hotspot 8", 104, 104, HotspotHeight, hotspot_8_elements, hotspot_8_rects, hotspot_callback);
GaugeHeader gauge_hotspot_9 =
    gauge("Hotspot 9", 172, 172, HotspotHeight, hotspot_9_elements, hotspot_9_rects, hotspot_callback);
GaugeHeader gauge_hotspot_10 =
    gauge("Hotspot 10", 211, 211, HotspotHeight, hotspot_10_elements, hotspot_10_rects, hotspot_callback);
GaugeHeader gauge_hotspot_11 =
    gauge("Hotspot 11", 94, 94, HotspotHeight, hotspot_11_elements, hotspot_11_rects, hotspot_callback);
GaugeHeader gauge_hotspot_12 =
    gauge("Hotspot 12", 538, 538, HotspotHeight, hotspot_12_elements, hotspot_12_rects, hotspot_callback);
GaugeHeader gauge_hotspot_13 =
    gauge("Hotspot 13", 194, 194, HotspotHeight, hotspot_13_elements, hotspot_13_rects, hotspot_callback);
GaugeHeader gauge_hotspot_14 =
    gauge("Hotspot 14", 230, 230, HotspotHeight, hotspot_14_elements, hotspot_14_rects, hotspot_callback);
GaugeHeader gauge_hotspot_15 =
    gauge("Hotspot 15", 194, 194, HotspotHeight, hotspot_15_elements, hotspot_15_rects, hotspot_callback);
GaugeHeader gauge_hotspot_16 =
    gauge("Hotspot 16", 242, 242, HotspotHeight, hotspot_16_elements, hotspot_16_rects, hotspot_callback);
// Like hotspot 6: a highlight only, with a null rect list.
GaugeHeader gauge_hotspot_17 =
    gauge("Hotspot 17", 795, 795, HotspotHeight, hotspot_17_elements, nullptr, hotspot_callback);
GaugeHeader gauge_hotspot_20 =
    gauge("Hotspot 20", 110, 110, HotspotHeight, hotspot_20_elements, hotspot_20_rects, hotspot_callback);
GaugeHeader gauge_hotspot_21 =
    gauge("Hotspot 21", 70, 70, HotspotHeight, hotspot_21_elements, hotspot_21_rects, hotspot_callback);
GaugeHeader gauge_hotspot_22 =
    gauge("Hotspot 22", 123, 123, HotspotHeight, hotspot_22_elements, hotspot_22_rects, hotspot_callback);
GaugeHeader gauge_hotspot_23 =
    gauge("Hotspot 23", 459, 459, HotspotHeight, hotspot_23_elements, hotspot_23_rects, hotspot_callback);
GaugeHeader gauge_hotspot_25 =
    gauge("Hotspot 25", 302, 302, HotspotHeight, hotspot_25_elements, hotspot_25_rects, hotspot_callback);
GaugeHeader gauge_hotspot_26 =
    gauge("Hotspot 26", 76, 76, HotspotHeight, hotspot_26_elements, hotspot_26_rects, hotspot_callback);
GaugeHeader gauge_hotspot_27 =
    gauge("Hotspot 27", 146, 146, HotspotHeight, hotspot_27_elements, hotspot_27_rects, hotspot_callback);
GaugeHeader gauge_hotspot_28 =
    gauge("Hotspot 28", 321, 321, HotspotHeight, hotspot_28_elements, hotspot_28_rects, hotspot_callback);
GaugeHeader gauge_hotspot_30 =
    gauge("Hotspot 30", 84, 84, HotspotHeight, hotspot_30_elements, hotspot_30_rects, hotspot_callback);
