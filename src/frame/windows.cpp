/*
 * Opens and closes the cockpit's pop-up windows through open_window, close_window, toggle_window
 * and window_shown, driven by a table of view rules that says which windows an opened window
 * pushes out. select_view is the hub: menu buttons, window actions, hotspots and the attitude
 * indicator's face all reach it. Ident 1 takes its own path, closing every cockpit pop-up. The
 * Windows struct holds the only state: the menu's hover and column flags, a count of
 * checklist-step clicks, and the splash control with its done flag. Because splash_done starts at
 * 1, start_splash must run before the other splash steps do anything.
 */
#include "frame/windows.h"

#include "host/host.h"

namespace {

using namespace WindowId;

// The pop-ups that "back to the cockpit" closes, in closing order.
constexpr uint32_t cockpit_closes[] = {PanelPopup3, PanelPopup2, PanelPopup4, PanelPopup5, PanelPopup6,
                                       PanelPopup7, Ons,         Pms,         Checklist,   SpeedCards};

struct ViewRule {
  uint32_t ident;
  uint32_t closes[4];  // closed first, in this order (0 ends)
  // True only for the three cockpit views: after their own closes, every window in cockpit_closes
  // is closed too.
  bool then_cockpit_list;
  const uint32_t* more;  // further closes (0 ends), for the pop-up rules
};

// Each pop-up list holds the pop-ups that follow it in cockpit_closes, so opening PanelPopup4
// closes 5, 6, 7 and the later windows but leaves PanelPopup3 and PanelPopup2 open; popup5_closes
// stops after Pms.
constexpr uint32_t popup3_closes[] = {PanelPopup2, PanelPopup4, PanelPopup5, PanelPopup6, PanelPopup7,
                                      Ons,         Pms,         Checklist,   SpeedCards,  0};
constexpr uint32_t popup2_closes[] = {
    PanelPopup4, PanelPopup5, PanelPopup6, PanelPopup7, Ons, Pms, Checklist, SpeedCards, 0};
constexpr uint32_t popup4_closes[] = {PanelPopup5, PanelPopup6, PanelPopup7, Ons, Pms, Checklist, SpeedCards, 0};
constexpr uint32_t popup5_closes[] = {PanelPopup6, PanelPopup7, Ons, Pms, 0};
constexpr uint32_t popup6_closes[] = {PanelPopup7, Ons, Pms, Checklist, SpeedCards, 0};
constexpr uint32_t popup7_closes[] = {Ons, Pms, Checklist, SpeedCards, 0};
// A lone terminator for rules with nothing more to close; every more pointer must reach a 0,
// because select_view reads until it finds one.
constexpr uint32_t no_closes[] = {0};

constexpr ViewRule view_rules[] = {
    {CockpitView, {CockpitView3, CockpitView2, 0, 0}, true, no_closes},
    {CockpitView2, {CockpitView, CockpitView3, ViewOverlay, 0}, true, no_closes},
    {CockpitView3, {CockpitView, CockpitView2, ViewOverlay, 0}, true, no_closes},
    {PanelPopup3, {0, 0, 0, 0}, false, popup3_closes},
    {PanelPopup2, {0, 0, 0, 0}, false, popup2_closes},
    {PanelPopup4, {0, 0, 0, 0}, false, popup4_closes},
    {PanelPopup5, {0, 0, 0, 0}, false, popup5_closes},
    {PanelPopup6, {0, 0, 0, 0}, false, popup6_closes},
    {PanelPopup7, {0, 0, 0, 0}, false, popup7_closes},
    {Checklist, {0, 0, 0, 0}, false, no_closes},
    {SpeedCards, {0, 0, 0, 0}, false, no_closes},
};

void close_cockpit_popups() {
  for (uint32_t w : cockpit_closes) close_window(w);
}

// Every change of cockpit view closes the two hotspot pop-ups.
void close_hotspot_popups() {
  close_window(HotspotPopupA);
  close_window(HotspotPopupB);
}

}  // namespace

void select_view(uint32_t ident) {
  if (ident == 1) {
    close_cockpit_popups();
    // The main view opens only when none of the three views is shown, so a user on view 2 or 3
    // stays there.
    if (!window_shown(CockpitView) && !window_shown(CockpitView3) && !window_shown(CockpitView2)) {
      open_window(CockpitView);
    }
    return;
  }
  for (const ViewRule& r : view_rules) {
    if (r.ident != ident) continue;
    open_window(ident);
    // All four slots are visited and 0 entries are skipped, unlike more, where the first 0 ends
    // the list.
    for (uint32_t w : r.closes) {
      if (w != 0) close_window(w);
    }
    if (r.then_cockpit_list) close_cockpit_popups();
    // Example: PanelPopup6 opens, then PanelPopup7, Ons, Pms, Checklist and SpeedCards close in
    // that order.
    for (const uint32_t* w = r.more; *w != 0; ++w) close_window(*w);
    return;
  }
}

void menu_button(int button) {
  // Buttons 1 to 5 follow the view rule; 6 to 13 only open their window.
  static constexpr uint32_t opens[] = {PanelPopup6, PanelPopup7, Ons, Pms, Checklist, SpeedCards, Pushback, CentreMenu};
  switch (button) {
    case 1:
      select_view(1);
      break;
    case 2:
      select_view(PanelPopup2);
      break;
    case 3:
      select_view(PanelPopup3);
      break;
    case 4:
      select_view(PanelPopup4);
      break;
    case 5:
      select_view(PanelPopup5);
      break;
    default:
      if (button >= 6 && button <= 13) open_window(opens[button - 6]);
      break;
  }
}

void run_window_action(Windows& w, const WindowAction& a) {
  switch (a.kind) {
    case WindowAction::None:
      break;
    case WindowAction::Open:
      open_window(a.ident);
      break;
    case WindowAction::Close:
      close_window(a.ident);
      break;
    case WindowAction::Toggle:
      toggle_window(a.ident);
      break;
    case WindowAction::SelectView:
      select_view(a.ident);
      break;
    case WindowAction::MenuButton:
      menu_button(static_cast<int>(a.ident));
      break;
    case WindowAction::ViewHotspot1:
      // An alternative view is swapped for the main view first; select_view(CockpitView) does not
      // close ViewOverlay, so the toggle flips its current state.
      if (window_shown(CockpitView2) || window_shown(CockpitView3)) select_view(CockpitView);
      toggle_window(ViewOverlay);
      close_hotspot_popups();
      break;
    case WindowAction::ViewHotspot2:
      // From view 2 to the main view, from anything else to view 2.
      select_view(window_shown(CockpitView2) ? CockpitView : CockpitView2);
      close_hotspot_popups();
      break;
    case WindowAction::ViewHotspot10:
      select_view(window_shown(CockpitView) ? CockpitView2 : CockpitView);
      close_hotspot_popups();
      break;
    case WindowAction::ClosePopups4And5:
      close_window(PanelPopup4);
      close_window(PanelPopup5);
      break;
    case WindowAction::ChecklistStep:
      // A count rather than a flag, so clicks arriving before they are taken add up instead of
      // merging.
      ++w.checklist_step_requests;
      break;
  }
}

void init_menu(Windows& w) {
  w.menu_open = 0;
  w.menu_columns_shown = 0;
}

void hover_menu(Windows& w, bool open) { w.menu_open = open ? 1 : 0; }

void refresh_menu(Windows& w, const Frame& f) {
  // While frozen or between pulses the columns keep their last value, so a hover change shows at
  // most one pulse later.
  if (f.sim_frozen || !f.pulse[pulse_167ms]) return;
  w.menu_columns_shown = w.menu_open;
}

void keep_drop_menu_open(const Options& o) {
  if (o.drop_menu == 1 && !window_shown(DropMenu)) open_window(DropMenu);
}

void open_drop_menu_at_connect(const Options& o) {
  if (o.drop_menu != 0) open_window(DropMenu);
}

void adi_face_click() {
  select_view(window_shown(CockpitView3) ? CockpitView : CockpitView3);
  close_hotspot_popups();
}

void centre_close() {
  for (uint32_t w : {CentreMenu, TrainingCentre, CentreTraining, CentreLoad, CentreHome}) close_window(w);
}

void centre_tab(uint32_t tab) {
  // The chosen tab opens before the others close; a window other than the three tabs would open
  // while all three tabs close.
  open_window(tab);
  for (uint32_t w : {CentreHome, CentreTraining, CentreLoad}) {
    if (w != tab) close_window(w);
  }
  close_window(TrainingCentre);
}

bool centre_load_buttons_live() { return window_shown(CentreLoad); }

void start_splash(Windows& w) {
  set_control(w.splash, Code::On);
  w.splash.delay = 90.0;  // five seconds
  // Setting 0 arms update_splash and end_splash, which both return at once while it is non-zero.
  w.splash_done = 0;
}

void update_splash(Windows& w, const Options& o) {
  if (w.splash_done != 0) return;
  momentary_return(w.splash, Code::On, 120);
  if (w.splash.code == 120) end_splash(w, o);
}

void end_splash(Windows& w, const Options& o) {
  if (w.splash_done != 0) return;
  // Set first, so a second call from either path returns at once and the windows open only once.
  w.splash_done = 1;
  set_control(w.splash, 120);
  close_window(Splash);
  if (o.get_started != 0) open_window(GetStarted);
  if (o.center_startup != 0) open_window(CentreMenu);
}
