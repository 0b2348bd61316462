// The cockpit's pop-up windows: the view rule that keeps mutually exclusive
// windows apart, the drop-down menu, the hotspots and window-close buttons,
// the centre window's buttons, the get-started window and the splash.
// Windows are opened, closed and toggled with the simulator's window events;
// their contents come from the panel configuration.
#pragma once

#include <cstdint>

#include "frame/controls.h"
#include "frame/frame.h"
#include "frame/options.h"

// Opens one window and closes those that must not be open beside it (the
// open first, then the closes). Ident 1 means "back to the cockpit": close
// the pop-ups and, when no cockpit view is shown, open the main view.
// Idents without a rule do nothing.
void select_view(uint32_t ident);

// What a menu button, hotspot area or window-close box does.
struct WindowAction {
  enum Kind : uint8_t {
    None,
    Open,        // open `ident`
    Close,       // close `ident`
    Toggle,      // toggle `ident`
    SelectView,  // select_view(ident)
    MenuButton,  // the action of menu button `ident` (1..13)
    ViewHotspot1,
    ViewHotspot2,
    ViewHotspot10,
    ClosePopups4And5,  // close 10030 and 10040
    ChecklistStep,     // steps the voice checklist
  };
  Kind kind = None;
  uint32_t ident = 0;
};

struct Windows {
  // Drop-down menu: the hover flag (the button columns should show) and what
  // the two column elements show, refreshed every pulse_167ms.
  int32_t menu_open = 0;
  int32_t menu_columns_shown = 0;
  // Hotspot 30 clicks not yet taken by the voice checklist.
  int32_t checklist_step_requests = 0;
  // Splash: 41 while it shows, 120 when its time is up.
  Control splash;
  int32_t splash_done = 1;
  // Centre window buttons (close, three tabs, reload, departure plan) and
  // the get-started close box: 41 while pressed.
  Control centre_close, centre_tab_home, centre_tab_training, centre_tab_load, centre_reload, centre_plan;
  Control get_started_close;
};

// The actions: buttons 1..13 of the drop-down menu, then every other action.
void menu_button(int button);
void run_window_action(Windows& w, const WindowAction& a);

// Connect: the menu's hover flags cleared.
void init_menu(Windows& w);
// Hovering over the menu's top-left box opens it, over its right edge closes.
void hover_menu(Windows& w, bool open);
// The menu gauge's frame step: the columns follow the hover flag every
// pulse_167ms while the simulation runs.
void refresh_menu(Windows& w, const Frame& f);

// "drop_menu" 1 keeps the menu window open: called once per frame by the
// attitude indicator gauge, it reopens window 10090 whenever it is not shown.
void keep_drop_menu_open(const Options& o);
// End of connect: with a drop-menu mode other than 0 the menu opens once.
void open_drop_menu_at_connect(const Options& o);

// A click on the attitude indicator's face: toggles between the third
// cockpit view and the main view.
void adi_face_click();

// Centre window: a tab or the close box released.
void centre_close();
void centre_tab(uint32_t tab);  // CentreHome, CentreTraining or CentreLoad
// The reload and departure plan buttons are live only while the weight and
// balance tab is shown.
bool centre_load_buttons_live();

// Splash: started at the splash gauge's connect, stepped every frame; at the
// end (time up or a click) the splash closes and the get-started and centre
// windows open as the options ask.
void start_splash(Windows& w);
void update_splash(Windows& w, const Options& o);
void end_splash(Windows& w, const Options& o);
