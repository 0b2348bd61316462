// The pop-up window gauges: the drop-down menu, the options window, the
// window-close boxes, the centre window, the get-started window and the
// splash. Each shows its click-area overlay while "click_areas" is on.
#include "cockpit/cycle.h"
#include "frame/windows.h"
#include "gauges/gauge_kit.h"
#include "gauges/gauges.h"
#include "gauges/load_buttons.h"
#include "host/host.h"

namespace {

bool released(uint32_t flags) { return (flags & Mouse::LeftRelease) != 0; }

// Does nothing for a null header. Otherwise it shows the overlay while options.click_areas is
// nonzero. Every callback below calls it on Connect and BeforeUpdate, so flipping the option shows
// or hides every overlay on the next update.
void refresh_overlay(GaugeHeader* g) {
  if (g != nullptr) show_click_area_overlay(*g, cockpit().options.click_areas != 0);
}

// ---- Menu ----------------------------------------------------------------------

constexpr int MenuButtons = 13;
// The buttons sit below a 20-pixel header, so button index i spans y = 20 + i*20. For example,
// index 12 covers 260 to 280, and the whole column is 20 + 13*20 = 280 high.
constexpr int MenuButtonHeight = 20;

// Both column pictures take menu_columns_shown as their value, so they open and fold together.
double element_menu_columns(const ElementDef*) { return cockpit().windows.menu_columns_shown; }

// The two columns must stay at indices 0 and 1 because menu_callback's loop toggles exactly those.
// The overlay is 130 wide to cover the 100-pixel columns plus the 30-pixel hide strip.
ElementDef menu_elements[] = {
    element(ElementKind::Picture, "button_column", nullptr, 0, 20, 100, MenuButtons* MenuButtonHeight, 1,
            element_menu_columns),
    element(ElementKind::Picture, "label_column", nullptr, 0, 20, 100, MenuButtons* MenuButtonHeight, 1,
            element_menu_columns),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 130, 20 + MenuButtons * MenuButtonHeight, 1,
            nullptr),
};

// Returns 1 whatever the flags, so a hover and a left press both open the menu.
int32_t mouse_menu_open(const MouseRect*, const PixPoint*, uint32_t) {
  hover_menu(cockpit().windows, true);
  return 1;
}

// The hide strip runs from x 100 to 130 over the full 280-pixel height, beside the buttons. Moving
// the pointer there folds the menu.
int32_t mouse_menu_hide(const MouseRect*, const PixPoint*, uint32_t) {
  hover_menu(cockpit().windows, false);
  return 1;
}

// Gives each click area a stable int to point at through its context. Entry i holds i+1, so
// menu_button receives one-based numbers.
int button_numbers[MenuButtons] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

// A button acts only while the columns are open, then folds the menu up.
int32_t mouse_menu_button(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  Windows& w = cockpit().windows;
  // Returns 0, so the click is not taken, unless it is a press and the menu is open.
  if (!pressed(flags) || w.menu_open == 0) return 0;
  // The context points into button_numbers. For example, "button_8" is index 7 and passes 8.
  menu_button(*static_cast<const int*>(rect->context));
  hover_menu(w, false);
  return 1;
}

// Puts button index at y = 20 + index*20, so index 7 lands at y 160. It binds the area to
// button_numbers[index], which must stay in range below MenuButtons.
constexpr MouseRect menu_button_area(const char* name, int index, const char* tooltip) {
  return click_area(name, 0, 20 + index * MenuButtonHeight, 100, MenuButtonHeight, Mouse::LeftPress, mouse_menu_button,
                    &button_numbers[index], tooltip);
}

// Order: the parent box, the open square at the top left (0 to 30 by 0 to 20), the hide strip, the
// thirteen buttons, then the end markers.
const MouseRect menu_rects[] = {
    parent_box(130, 20 + MenuButtons * MenuButtonHeight),
    // Hovering opens the menu; a click there does too, for those who click.
    click_area("open", 0, 0, 30, 20, Mouse::Hover | Mouse::LeftPress, mouse_menu_open, nullptr, "Menu"),
    click_area("hide", 100, 0, 30, 20 + MenuButtons * MenuButtonHeight, Mouse::Hover, mouse_menu_hide),
    menu_button_area("button_1", 0, "Cockpit"),
    menu_button_area("button_2", 1, "Panel 2"),
    menu_button_area("button_3", 2, "Panel 3"),
    menu_button_area("button_4", 3, "Panel 4"),
    menu_button_area("button_5", 4, "Panel 5"),
    menu_button_area("button_6", 5, "Panel 6"),
    menu_button_area("button_7", 6, "Panel 7"),
    menu_button_area("button_8", 7, "Navigation computer"),
    menu_button_area("button_9", 8, "Performance management"),
    menu_button_area("button_10", 9, "Checklist"),
    menu_button_area("button_11", 10, "Speed cards"),
    menu_button_area("button_12", 11, "Pushback"),
    menu_button_area("button_13", 12, "Centre menu"),
    end_parent(),
    end_list(),
};

// Ignores every service but Connect and BeforeUpdate.
void menu_callback(GaugeHeader* g, int32_t service, uint32_t) {
  Cockpit& c = cockpit();
  if (service != Service::Connect && service != Service::BeforeUpdate) return;
  // On BeforeUpdate the menu state is refreshed first, so the visibility set below uses the
  // current menu_columns_shown.
  if (service == Service::BeforeUpdate) refresh_menu(c.windows, c.frame);
  // Runs over indices 0 and 1 only, the two columns, and leaves the overlay to refresh_overlay.
  for (int i = 0; i < 2; ++i) set_element_visible(menu_elements[i], c.windows.menu_columns_shown != 0);
  refresh_overlay(g);
}

// ---- Options -------------------------------------------------------------------

struct OptionBox {
  // Picks how mouse_option changes the value: a flag flip, the language switch, or a step through
  // the drop-down menu states.
  enum Kind { Flag, Language, DropMenu } kind;
  // Pointer to a member of Options. element_option reads it and mouse_option changes it.
  int32_t Options::*member;
};

// The row index passed to option_element and option_area both places the row and selects
// &option_boxes[row]. This order must therefore match options_elements and options_rects row for
// row.
OptionBox option_boxes[] = {
    {OptionBox::Flag, &Options::fma_fl},
    {OptionBox::Flag, &Options::spacebar},
    {OptionBox::Flag, &Options::sound},
    {OptionBox::Flag, &Options::center_startup},
    {OptionBox::Flag, &Options::popup_annunciator},
    {OptionBox::Language, &Options::language},
    {OptionBox::Flag, &Options::hotspots},
    {OptionBox::Flag, &Options::click_areas},
    {OptionBox::Flag, &Options::preload_windows},
    {OptionBox::Flag, &Options::crossbar_fd},
    {OptionBox::Flag, &Options::smooth_adi},
    {OptionBox::Flag, &Options::alt_training_font},
    {OptionBox::Flag, &Options::one_nav_ils},
    {OptionBox::DropMenu, &Options::drop_menu},
};

// Returns the option's current value as the strip frame: 0 or 1 for the two-frame flags, and one
// of three frames for drop_menu.
double element_option(const ElementDef* e) {
  const auto* box = static_cast<const OptionBox*>(e->context);
  return cockpit().options.*(box->member);
}

int32_t mouse_option(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  // Only a press changes an option. Other mouse events return 0.
  if (!pressed(flags)) return 0;
  const auto* box = static_cast<const OptionBox*>(rect->context);
  Options& o = cockpit().options;
  switch (box->kind) {
    case OptionBox::Flag:
      // Hands the Options member selected by the box to flip_option_flag.
      flip_option_flag(o.*(box->member));
      break;
    case OptionBox::Language:
      // The language and drop-down rows ignore their member here. They are changed through the
      // whole Options object instead.
      flip_language(o);
      break;
    case OptionBox::DropMenu:
      step_drop_menu(o);
      break;
  }
  return 1;
}

constexpr int OptionX = 778;
constexpr int OptionY = 64;
// Rows start at y 64 and step 42, each 34 high. For example, row 13 sits at 64 + 13*42 = 610 and
// ends at 644, inside the 700-high window.
constexpr int OptionPitch = 42;

// Builds one option strip at its row with a value read by element_option. Its context is the
// matching OptionBox.
constexpr ElementDef option_element(const char* key, int row, int width, int frames) {
  return element(ElementKind::FrameStrip, key, nullptr, OptionX, OptionY + row * OptionPitch, width, 34, frames,
                 element_option, &option_boxes[row]);
}

// Builds the click area over the same rectangle as option_element for that row, with the same
// OptionBox as context.
constexpr MouseRect option_area(const char* key, int row, int width, const char* tooltip) {
  return click_area(key, OptionX, OptionY + row * OptionPitch, width, 34, Mouse::LeftPress, mouse_option,
                    &option_boxes[row], tooltip);
}

// The language and drop_menu rows are 170 wide. drop_menu has three frames, matching the off,
// always-open and opened-at-start states in its tooltip.
ElementDef options_elements[] = {
    option_element("fma_fl", 0, 34, 2),
    option_element("spacebar", 1, 34, 2),
    option_element("sound", 2, 34, 2),
    option_element("center_startup", 3, 34, 2),
    option_element("popup_annunciator", 4, 34, 2),
    option_element("language", 5, 170, 2),
    option_element("hotspots", 6, 34, 2),
    option_element("click_areas", 7, 34, 2),
    option_element("preload_windows", 8, 34, 2),
    option_element("crossbar_fd", 9, 34, 2),
    option_element("smooth_adi", 10, 34, 2),
    option_element("alt_training_font", 11, 34, 2),
    option_element("one_nav_ils", 12, 34, 2),
    option_element("drop_menu", 13, 170, 3),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 966, 700, 1, nullptr),
};

// Each area here overlays its strip in options_elements with the same key, row and width.
const MouseRect options_rects[] = {
    parent_box(966, 700),
    option_area("fma_fl", 0, 34, "Flight level display on the FMA"),
    option_area("spacebar", 1, 34, "Space bar steps the voice checklist"),
    option_area("sound", 2, 34, "Mute the cockpit sounds"),
    option_area("center_startup", 3, 34, "Show the centre window at start"),
    option_area("popup_annunciator", 4, 34, "Annunciator pop-up on warnings"),
    option_area("language", 5, 170, "Language of the training texts"),
    option_area("hotspots", 6, 34, "Highlight the cockpit hotspots"),
    option_area("click_areas", 7, 34, "Show the click areas"),
    option_area("preload_windows", 8, 34, "Preload windows"),
    option_area("crossbar_fd", 9, 34, "Crossbar flight director"),
    option_area("smooth_adi", 10, 34, "Smooth attitude indicator"),
    option_area("alt_training_font", 11, 34, "Alternative training font"),
    option_area("one_nav_ils", 12, 34, "Single NAV receiver ILS"),
    option_area("drop_menu", 13, 170, "Drop-down menu: off, always open, opened at start"),
    end_parent(),
    end_list(),
};

// Shared by the options window and every close box. It only keeps the click-area overlay in step
// with the option.
void overlay_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (service == Service::Connect || service == Service::BeforeUpdate) refresh_overlay(g);
}

// ---- Window-close boxes ----------------------------------------------------------

int32_t mouse_window_action(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  // Only a press acts.
  if (!pressed(flags)) return 0;
  // The context points at this gauge's entry in close_actions.
  run_window_action(cockpit().windows, *static_cast<const WindowAction*>(rect->context));
  return 1;
}

// close_area(k) binds close_rects[k] to entry k. Reordering this array changes which window each
// close box closes.
WindowAction close_actions[] = {
    {WindowAction::Close, WindowId::PanelPopup3}, {WindowAction::Close, WindowId::PanelPopup4},
    {WindowAction::Close, WindowId::PanelPopup5}, {WindowAction::Close, WindowId::PanelPopup6},
    {WindowAction::Close, WindowId::PanelPopup7}, {WindowAction::Close, WindowId::Ons},
    {WindowAction::Close, WindowId::Annunciator}, {WindowAction::Close, WindowId::PanelPopup2},
    {WindowAction::Close, WindowId::Pms},
};

// One 15 by 15 area covers the whole close-box gauge.
constexpr MouseRect close_area(int index) {
  return click_area("close", 0, 0, 15, 15, Mouse::LeftPress, mouse_window_action, &close_actions[index],
                    "Close window");
}

// Each close gauge gets its own one-element overlay list, so each can show or hide its overlay
// separately.
ElementDef close_elements[9][1] = {
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
    {element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 15, 15, 1, nullptr)},
};

// Each row holds the four entries a gauge's click list needs: parent box, close area, end of
// parent, end of list.
const MouseRect close_rects[9][4] = {
    {parent_box(15, 15), close_area(0), end_parent(), end_list()},
    {parent_box(15, 15), close_area(1), end_parent(), end_list()},
    {parent_box(15, 15), close_area(2), end_parent(), end_list()},
    {parent_box(15, 15), close_area(3), end_parent(), end_list()},
    {parent_box(15, 15), close_area(4), end_parent(), end_list()},
    {parent_box(15, 15), close_area(5), end_parent(), end_list()},
    {parent_box(15, 15), close_area(6), end_parent(), end_list()},
    {parent_box(15, 15), close_area(7), end_parent(), end_list()},
    {parent_box(15, 15), close_area(8), end_parent(), end_list()},
};

// ---- Centre window -----------------------------------------------------------------

enum CentreButton {
  CentreClose,
  CentreTabHome,
  CentreTabTraining,
  CentreTabLoad,
  CentreReload,
  CentrePlan,
  // Kept last so it equals the button count, 6. It sizes centre_ids and bounds the reset loop in
  // centre_callback.
  CentreCount
};

// Maps a button id to its Control record. Any value outside the listed cases, CentreClose
// included, falls to centre_close.
Control& centre_record(Windows& w, int button) {
  switch (button) {
    case CentreTabHome:
      return w.centre_tab_home;
    case CentreTabTraining:
      return w.centre_tab_training;
    case CentreTabLoad:
      return w.centre_tab_load;
    case CentreReload:
      return w.centre_reload;
    case CentrePlan:
      return w.centre_plan;
    default:
      return w.centre_close;
  }
}

// Entry i holds i, so each element and click area can point its context at a stable int.
int centre_ids[CentreCount] = {CentreClose, CentreTabHome, CentreTabTraining, CentreTabLoad, CentreReload, CentrePlan};

// Shows the pressed frame 1 while the button's record is On, otherwise frame 0.
double element_centre_button(const ElementDef* e) {
  const int button = *static_cast<const int*>(e->context);
  return centre_record(cockpit().windows, button).code == Code::On ? 1.0 : 0.0;
}

// Pressed frame while the button is down; the action on release. The reload
// and departure plan buttons take clicks only while the weight and balance
// tab is shown; their actions belong to load planning, which is not part of
// this cockpit build yet, so they show their pressed frame and do no more.
int32_t mouse_centre_button(const MouseRect* rect, const PixPoint*, uint32_t flags) {
  const int button = *static_cast<const int*>(rect->context);
  // While the load buttons are not live, reload and plan take neither press nor release.
  if ((button == CentreReload || button == CentrePlan) && !centre_load_buttons_live()) return 0;
  Control& rec = centre_record(cockpit().windows, button);
  // A press only arms the button: its record goes On and the frame shows pressed.
  if (pressed(flags)) {
    spring_press(rec, Code::On);
    return 1;
  }
  // A release acts only after a matching press left the record On. A stray release, or one after
  // centre_callback forced the record Off, does nothing.
  if (!released(flags) || rec.code != Code::On) return 0;
  // The record returns to Off before the action runs, so the button is drawn released afterwards.
  spring_release(rec, Code::Off);
  switch (button) {
    case CentreClose:
      centre_close();
      break;
    case CentreTabHome:
      centre_tab(WindowId::CentreHome);
      break;
    case CentreTabTraining:
      centre_tab(WindowId::CentreTraining);
      break;
    case CentreTabLoad:
      centre_tab(WindowId::CentreLoad);
      break;
    case CentreReload:
      press_update_fs();
      break;
    case CentrePlan:
      press_print_dp();
      break;
    default:
      break;
  }
  return 1;
}

// Centre buttons need both events: the press draws the pressed frame and the release fires the
// action.
constexpr uint32_t PressRelease = Mouse::LeftPress | Mouse::LeftRelease;

// Reload must stay at index 4 and departure_plan at index 5, because centre_callback hides and
// shows those indices.
ElementDef centre_elements[] = {
    element(ElementKind::FrameStrip, "close", nullptr, 1164, 11, 25, 25, 2, element_centre_button,
            &centre_ids[CentreClose]),
    element(ElementKind::FrameStrip, "tab_home", nullptr, 32, 180, 137, 125, 2, element_centre_button,
            &centre_ids[CentreTabHome]),
    element(ElementKind::FrameStrip, "tab_training", nullptr, 32, 360, 137, 125, 2, element_centre_button,
            &centre_ids[CentreTabTraining]),
    element(ElementKind::FrameStrip, "tab_weight_balance", nullptr, 32, 540, 137, 125, 2, element_centre_button,
            &centre_ids[CentreTabLoad]),
    element(ElementKind::FrameStrip, "reload", nullptr, 951, 802, 169, 55, 2, element_centre_button,
            &centre_ids[CentreReload]),
    element(ElementKind::FrameStrip, "departure_plan", nullptr, 756, 802, 169, 55, 2, element_centre_button,
            &centre_ids[CentrePlan]),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 1200, 900, 1, nullptr),
};

// Not const: the reload and departure plan areas show their cursor only
// while they are live.
MouseRect centre_rects[] = {
    parent_box(1200, 900),
    click_area("close", 1164, 11, 25, 25, PressRelease, mouse_centre_button, &centre_ids[CentreClose], "Close"),
    click_area("tab_home", 32, 180, 137, 125, PressRelease, mouse_centre_button, &centre_ids[CentreTabHome], "Home"),
    click_area("tab_training", 32, 360, 137, 125, PressRelease, mouse_centre_button, &centre_ids[CentreTabTraining],
               "Training"),
    click_area("tab_weight_balance", 32, 540, 137, 125, PressRelease, mouse_centre_button, &centre_ids[CentreTabLoad],
               "Weight and balance"),
    click_area("reload", 951, 802, 169, 55, PressRelease, mouse_centre_button, &centre_ids[CentreReload],
               "Reload the aircraft"),
    click_area("departure_plan", 756, 802, 169, 55, PressRelease, mouse_centre_button, &centre_ids[CentrePlan],
               "Departure plan"),
    end_parent(),
    end_list(),
};

// Runs on every service but acts only on Connect and BeforeUpdate.
void centre_callback(GaugeHeader* g, int32_t service, uint32_t) {
  Windows& w = cockpit().windows;
  if (service == Service::Connect) {
    // On Connect every centre button starts released.
    for (int b = 0; b < CentreCount; ++b) set_control(centre_record(w, b), Code::Off);
  }
  if (service != Service::Connect && service != Service::BeforeUpdate) return;
  // Checked on each Connect and BeforeUpdate, so the load buttons appear and vanish as the tab
  // changes.
  const bool live = centre_load_buttons_live();
  set_element_visible(centre_elements[4], live);
  set_element_visible(centre_elements[5], live);
  // Indices 5 and 6 in centre_rects are reload and departure_plan, one past their element indices
  // because parent_box is entry 0.
  centre_rects[5].cursor = live ? 1 : 0;
  centre_rects[6].cursor = live ? 1 : 0;
  // When not live, any armed reload or plan record is dropped to Off, so a later release cannot
  // fire it.
  if (!live) {
    set_control(w.centre_reload, Code::Off);
    set_control(w.centre_plan, Code::Off);
  }
  refresh_overlay(g);
}

// ---- Get started -------------------------------------------------------------------

// The check box shows frame 0 while "get_started" is on.
double element_get_started(const ElementDef*) { return cockpit().options.get_started != 0 ? 0.0 : 1.0; }
// Shows the pressed frame of the close button while its record is On.
double element_get_started_close(const ElementDef*) {
  return cockpit().windows.get_started_close.code == Code::On ? 1.0 : 0.0;
}

int32_t mouse_get_started(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Each press toggles the option that decides whether this window shows at start.
  if (!pressed(flags)) return 0;
  flip_option_flag(cockpit().options.get_started);
  return 1;
}

// Uses the same press-to-arm, release-to-act pattern as the centre buttons.
int32_t mouse_get_started_close(const MouseRect*, const PixPoint*, uint32_t flags) {
  Control& rec = cockpit().windows.get_started_close;
  if (pressed(flags)) {
    spring_press(rec, Code::On);
    return 1;
  }
  if (!released(flags) || rec.code != Code::On) return 0;
  spring_release(rec, Code::Off);
  // The window closes only on a release that follows a press on this area.
  close_window(WindowId::GetStarted);
  return 1;
}

// The check box and close button take their frames from the two functions above.
ElementDef get_started_elements[] = {
    element(ElementKind::FrameStrip, "get_started", nullptr, 55, 817, 40, 40, 2, element_get_started),
    element(ElementKind::FrameStrip, "close", nullptr, 1164, 11, 25, 25, 2, element_get_started_close),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 1200, 900, 1, nullptr),
};

// The check box acts on press alone; the close area needs press and release.
const MouseRect get_started_rects[] = {
    parent_box(1200, 900),
    click_area("get_started", 55, 817, 40, 40, Mouse::LeftPress, mouse_get_started, nullptr,
               "Show this window at start"),
    click_area("close", 1164, 11, 25, 25, PressRelease, mouse_get_started_close, nullptr, "Close"),
    end_parent(),
    end_list(),
};

// Connect resets the close button to released before the first draw.
void get_started_callback(GaugeHeader* g, int32_t service, uint32_t) {
  if (service == Service::Connect) set_control(cockpit().windows.get_started_close, Code::Off);
  if (service == Service::Connect || service == Service::BeforeUpdate) refresh_overlay(g);
}

// ---- Splash ----------------------------------------------------------------------------

double element_splash(const ElementDef*) { return cockpit().windows.splash_done == 0 ? 1.0 : 0.0; }

// A press anywhere on the 600 by 500 picture ends the splash.
int32_t mouse_splash(const MouseRect*, const PixPoint*, uint32_t flags) {
  if (!pressed(flags)) return 0;
  Cockpit& c = cockpit();
  end_splash(c.windows, c.options);
  return 1;
}

// The picture is drawn while splash_done is 0 and hidden once it is set.
ElementDef splash_elements[] = {
    element(ElementKind::Picture, "splash", nullptr, 0, 0, 600, 500, 1, element_splash),
    element(ElementKind::Overlay, "click_area_overlay", nullptr, 0, 0, 600, 500, 1, nullptr),
};

// The single click area covers the whole splash.
const MouseRect splash_rects[] = {
    parent_box(600, 500),
    click_area("splash", 0, 0, 600, 500, Mouse::LeftPress, mouse_splash, nullptr, "Click to continue"),
    end_parent(),
    end_list(),
};

// Connect starts the splash; each BeforeUpdate advances it with the current options.
void splash_callback(GaugeHeader* g, int32_t service, uint32_t) {
  Cockpit& c = cockpit();
  if (service == Service::Connect) start_splash(c.windows);
  if (service == Service::BeforeUpdate) update_splash(c.windows, c.options);
  if (service == Service::Connect || service == Service::BeforeUpdate) refresh_overlay(g);
}

}  // namespace

// The height 20 + 13*20 = 280 matches the menu's parent box and overlay.
GaugeHeader gauge_menu =
    gauge("Menu", 300, 130, 20 + MenuButtons * MenuButtonHeight, menu_elements, menu_rects, menu_callback);
// The options window uses overlay_callback because its strips read their values directly through
// element_option.
GaugeHeader gauge_options = gauge("Options", 966, 966, 700, options_elements, options_rects, overlay_callback);

// Each close gauge pairs close_elements[k] with close_rects[k]. Its click area acts on
// close_actions[k].
GaugeHeader gauge_window_close_1 =
    gauge("Window Close 1", 15, 15, 15, close_elements[0], close_rects[0], overlay_callback);
GaugeHeader gauge_window_close_2 =
    gauge("Window Close 2", 15, 15, 15, close_elements[1], close_rects[1], overlay_callback);
GaugeHeader gauge_window_close_3 =
    gauge("Window Close 3", 15, 15, 15, close_elements[2], close_rects[2], overlay_callback);
GaugeHeader gauge_window_close_4 =
    gauge("Window Close 4", 15, 15, 15, close_elements[3], close_rects[3], overlay_callback);
GaugeHeader gauge_window_close_5 =
    gauge("Window Close 5", 15, 15, 15, close_elements[4], close_rects[4], overlay_callback);
GaugeHeader gauge_window_close_6 =
    gauge("Window Close 6", 15, 15, 15, close_elements[5], close_rects[5], overlay_callback);
GaugeHeader gauge_window_close_8 =
    gauge("Window Close 8", 15, 15, 15, close_elements[6], close_rects[6], overlay_callback);
GaugeHeader gauge_window_close_9 =
    gauge("Window Close 9", 15, 15, 15, close_elements[7], close_rects[7], overlay_callback);
GaugeHeader gauge_window_close_10 =
    gauge("Window Close 10", 15, 15, 15, close_elements[8], close_rects[8], overlay_callback);

// Uses the mutable centre_rects, which centre_callback edits each update.
GaugeHeader gauge_center_menu = gauge("Center Menu", 1200, 1200, 900, centre_elements, centre_rects, centre_callback);
// Its size, 1200 by 900, and close button position match the centre window's.
GaugeHeader gauge_get_started =
    gauge("Get Started", 1200, 1200, 900, get_started_elements, get_started_rects, get_started_callback);
// Its size matches the 600 by 500 splash picture and click area.
GaugeHeader gauge_splash = gauge("Splash", 600, 600, 500, splash_elements, splash_rects, splash_callback);
