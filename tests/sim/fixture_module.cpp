// A tiny gauge module for the simulator's own tests: its own ImportTable and
// Linkage with three gauges, named elements and click areas, tooltips, a
// keyboard reader, a sound report, file writes with launch requests, and a
// log of every service call. Built only as the fixture library
// (KORVALE_FIXTURE_MODULE); in the test program this file is empty.
#ifdef KORVALE_FIXTURE_MODULE

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>

#include "host/panel_abi.h"

extern "C" {
// The host fills in the services pointer of the panels record. The {0, nullptr} record ends the
// table.
KORVALE_EXPORT ImportTableRecord ImportTable = {{ImportPanelsId, nullptr}, {0, nullptr}};
}

namespace {
// Stays null until the host has filled ImportTable in, which is why every caller below checks it.
const PanelServices* host() { return ImportTable.panels.services; }

// Gives 0.0 when there is no host or no lookup service, since the value field starts at 0.0 and is
// left untouched.
double read_token(int32_t id) {
  TokenVar v{id, nullptr, 0, 0.0, 0.0};
  if (host() != nullptr && host()->lookup_var != nullptr) host()->lookup_var(&v);
  return v.value;
}
// Without a host or trigger service the event is simply dropped.
void send(uint32_t id, uint32_t value) {
  if (host() != nullptr && host()->trigger_key_event != nullptr) host()->trigger_key_event(id, value);
}

constexpr uint32_t WindowToggle = 66506;
constexpr uint32_t WindowClose = 66508;
constexpr uint32_t GearToggleEvent = 0x10022;
constexpr uint32_t ParkingBrakeEvent = 0x100D8;
constexpr uint32_t ThrottleOneEvent = 0x1011C;

// One state is shared by all three gauges. Click callbacks and the system gauge write it, and
// element callbacks read it.
struct State {
  bool connected = false;
  bool switch_on = false;
  int counter = 0;
  int lever = 0;
  int hovers = 0;
  int spaces = 0;
  int frames = 0;
  bool keyboard = false;
  uint8_t keys[256] = {};
  bool space_was_down = false;
  // Matches what display_text makes of a zero counter: "%3d" pads 0 to "  0".
  char display[32] = "COUNT   0";
  int page = 1;  // the pop-up's screen page (NEXT turns it)
  // Three lines of 24 bytes each. snprintf cuts a longer page title short rather than overrunning.
  char screen[3][24] = {};
};
State state;

// Service log: gauge index * 100 + service id.
int service_log[512];
// Entries past 512 are dropped. For example, the panel gauge (index 1) logging service 7 stores
// 107.
int service_log_count = 0;
void log_service(int gauge, int32_t service) {
  if (service_log_count < 512) service_log[service_log_count++] = gauge * 100 + service;
}

// Joins the host's simulator folder and the relative path with a '/'.
std::string sim_path(const char* relative) {
  const char* root = host() != nullptr && host()->simulator_folder != nullptr ? host()->simulator_folder() : "";
  return std::string(root) + "/" + relative;
}

// ---- Elements ------------------------------------------------------------------
double switch_lit(const ElementDef*) { return state.switch_on ? 1.0 : 0.0; }
double switch_frame(const ElementDef*) { return state.switch_on ? 1.0 : 0.0; }
double ticks_needle(const ElementDef*) { return read_token(1); }
double lever_value(const ElementDef*) { return state.lever; }
double spaces_value(const ElementDef*) { return state.spaces; }
double always_on(const ElementDef*) { return 1.0; }
// Flashes twice a second while the switch is on.
double flasher(const ElementDef*) {
  // Lit while the integer part of token 1 divided by 9 is even. A value of 20 gives 2, so the
  // light is on; 27 gives 3, so it is off.
  return state.switch_on && static_cast<long>(read_token(1) / 9.0) % 2 == 0 ? 1.0 : 0.0;
}
const char* display_text(const ElementDef*) {
  // The text lives in the shared state, so the returned pointer stays valid after the call. A
  // counter of 7 gives "COUNT   7".
  std::snprintf(state.display, sizeof state.display, "COUNT %3d", state.counter);
  return state.display;
}

// The switch's state code, as a cockpit control keeps it: 41 on, 109 off.
double switch_code(const ElementDef*) { return state.switch_on ? 41.0 : 109.0; }

// The order matters: panel_callback reaches the hidden light as index 5, and gauge_panel states
// the count as a literal 8. An entry added here must keep both in step.
ElementDef panel_elements[] = {
    {ElementKind::Light, "SWITCH LIGHT", "ON", 0, 0, 20, 20, 2, switch_lit, nullptr, nullptr, nullptr, 0},
    {ElementKind::FrameStrip, "SWITCH", nullptr, 0, 20, 20, 20, 2, switch_frame, nullptr, switch_code, nullptr, 0},
    {ElementKind::TextLine, "DISPLAY", nullptr, 0, 40, 100, 10, 0, nullptr, display_text, nullptr, nullptr, 0},
    {ElementKind::Needle, "TICKS", nullptr, 0, 50, 50, 50, 0, ticks_needle, nullptr, nullptr, nullptr, 0},
    {ElementKind::Digits, "LEVER", nullptr, 50, 50, 50, 10, 0, lever_value, nullptr, nullptr, nullptr, 0},
    {ElementKind::Light, "HIDDEN LIGHT", "HID", 100, 0, 20, 20, 2, always_on, nullptr, nullptr, nullptr, ImageHidden},
    {ElementKind::Digits, "SPACES", nullptr, 100, 50, 20, 10, 0, spaces_value, nullptr, nullptr, nullptr, 0},
    {ElementKind::Light, "FLASHER", "FLASH", 120, 50, 20, 10, 2, flasher, nullptr, nullptr, nullptr, 0},
};

// The pop-up's screen of three text lines: its page title, the counter, a
// fixed line.
const char* screen_line1(const ElementDef*) {
  std::snprintf(state.screen[0], sizeof state.screen[0], "PAGE %d", state.page);
  return state.screen[0];
}
const char* screen_line2(const ElementDef*) {
  std::snprintf(state.screen[1], sizeof state.screen[1], "COUNT %3d", state.counter);
  return state.screen[1];
}
const char* screen_line3(const ElementDef*) { return "FIXTURE"; }

// The counter as a row of two digit pictures (0..9, 10 blank): tens, units.
template <int Place>
double counter_digit(const ElementDef*) {
  // Place 0 gives units and Place 1 gives tens. A counter of 7 shows blank (frame 10) then 7, 42
  // shows 4 then 2, and 123 shows 2 then 3.
  const int weight = Place == 0 ? 1 : 10;
  if (Place > 0 && state.counter < weight) return 10.0;
  return (state.counter / weight) % 10;
}

// Counted with std::size in gauge_popup, so entries can be added here without touching the header.
ElementDef popup_elements[] = {
    {ElementKind::Light, "POPUP LIGHT", "POP", 0, 0, 20, 20, 2, always_on, nullptr, nullptr, nullptr, 0},
    {ElementKind::FrameStrip, "COUNT_1", nullptr, 60, 0, 10, 10, 11, counter_digit<1>, nullptr, nullptr, nullptr, 0},
    {ElementKind::FrameStrip, "COUNT_0", nullptr, 70, 0, 10, 10, 11, counter_digit<0>, nullptr, nullptr, nullptr, 0},
    {ElementKind::TextLine, "line1", nullptr, 0, 20, 50, 10, 0, nullptr, screen_line1, nullptr, nullptr, 0},
    {ElementKind::TextLine, "line2", nullptr, 0, 30, 50, 10, 0, nullptr, screen_line2, nullptr, nullptr, 0},
    {ElementKind::TextLine, "line3", nullptr, 0, 40, 50, 10, 0, nullptr, screen_line3, nullptr, nullptr, 0},
};

// ---- Click areas ------------------------------------------------------------------
int32_t click_switch(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Returns 0 for any event without a left press. The sound is reported only when the switch turns
  // on, not when it turns off.
  if ((flags & Mouse::LeftPress) == 0) return 0;
  state.switch_on = !state.switch_on;
  if (state.switch_on && host() != nullptr && host()->report_sound != nullptr) {
    host()->report_sound(5, "Sound\\Korvale\\VUDI80 TO Flaps.wav", 1);
  }
  return 1;
}
int32_t click_counter(const MouseRect*, const PixPoint*, uint32_t flags) {
  // Counts both the first press and each held repeat.
  if ((flags & (Mouse::LeftPress | Mouse::RepeatHeld)) != 0) ++state.counter;
  return 1;
}
int32_t drag_lever(const MouseRect*, const PixPoint* p, uint32_t flags) {
  if ((flags & Mouse::Drag) != 0) {
    // The lever takes the drag point's y, and the throttle gets y × 100, so y = 37 sends 3700.
    state.lever = p->y;
    send(ThrottleOneEvent, static_cast<uint32_t>(p->y * 100));
  }
  return 1;
}
int32_t click_next(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) != 0) ++state.page;
  return 1;
}
int32_t click_gear(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) != 0) send(GearToggleEvent, 0);
  return 1;
}
int32_t click_popup(const MouseRect*, const PixPoint*, uint32_t flags) {
  // The rect asks for press and release, but only the release toggles the window, so one click
  // toggles it once.
  if ((flags & Mouse::LeftRelease) != 0) send(WindowToggle, 10020);
  return 1;
}
int32_t hover_area(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::Hover) != 0) ++state.hovers;
  return 1;
}
int32_t click_print(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) == 0) return 0;
  // The file is written whether or not the host offers launch. The launch request then names it by
  // a backslash path relative to the simulator folder.
  const std::string path = sim_path("SimObjects/Airplanes/QX Korvale/dept_plan.txt");
  if (std::FILE* f = std::fopen(path.c_str(), "w")) {
    std::fputs("DEPARTURE PLAN\n", f);
    std::fclose(f);
  }
  if (host() != nullptr && host()->launch != nullptr) {
    host()->launch("notepad.exe", ".\\SimObjects\\Airplanes\\QX Korvale\\dept_plan.txt");
  }
  return 1;
}
int32_t click_reload(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) == 0) return 0;
  // Writes a flight file with three fuel tank entries before asking the host to launch it.
  const std::string path = sim_path("RA80Deruve.FLT");
  if (std::FILE* f = std::fopen(path.c_str(), "w")) {
    std::fputs("[Fuel.0]\nCenter=50.000000\nLeftMain=100.000000\nRightMain=100.000000\n", f);
    std::fclose(f);
  }
  if (host() != nullptr && host()->launch != nullptr) host()->launch(".\\fsx.exe", ".\\RA80Deruve.FLT");
  return 1;
}
int32_t click_evil(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) != 0 && host() != nullptr && host()->launch != nullptr) {
    host()->launch("/bin/sh", "-c 'touch /tmp/korvale-fixture-evil'");
  }
  return 1;
}
int32_t click_close(const MouseRect*, const PixPoint*, uint32_t flags) {
  if ((flags & Mouse::LeftPress) != 0) send(WindowClose, 10020);
  return 1;
}

// ias_arg scales its input by 1.5, so 100 shows as 150.0. mode_arg maps any nonzero value to
// GROUND.
double on_ground_arg(double v) { return v; }
double ias_arg(double v) { return v * 1.5; }
const char* mode_arg(double v) { return v != 0.0 ? "GROUND" : "AIR"; }
// In tooltip order %1, %2 and %3. The first and third both read id 60, once as a number and once
// as text.
const TooltipArg switch_args[] = {{60, on_ground_arg, nullptr}, {61, ias_arg, nullptr}, {60, nullptr, mode_arg}};

// Children sit between Parent and EndParent, and EndList closes the table. The park-brake rect has
// no callback and instead carries ParkingBrakeEvent in the field the others leave 0.
const MouseRect panel_rects[] = {
    {RectKind::Parent, 0, 0, 200, 100, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {RectKind::Child, 0, 0, 20, 20, 1, 0, Mouse::LeftPress, 0, click_switch, "SWITCH",
     "Switch.\nOn ground: %1!d!, speed %2!5.1f! kt, %3!s! %% done", switch_args, 3, nullptr},
    {RectKind::Child, 20, 0, 20, 20, 1, 0, Mouse::LeftPress | Mouse::RepeatHeld, 0, click_counter, "COUNTER", nullptr,
     nullptr, 0, nullptr},
    {RectKind::Child, 40, 0, 20, 100, 1, 0, Mouse::Drag, 0, drag_lever, "LEVER", nullptr, nullptr, 0, nullptr},
    {RectKind::Child, 60, 0, 20, 20, 1, 0, Mouse::LeftPress, 0, click_gear, "Gear Lever", "Gear", nullptr, 0, nullptr},
    {RectKind::Child, 80, 0, 20, 20, 1, 0, Mouse::LeftPress | Mouse::LeftRelease, 0, click_popup, "POPUP", nullptr,
     nullptr, 0, nullptr},
    {RectKind::Child, 100, 0, 20, 20, 1, 0, Mouse::Hover, 0, hover_area, "HOVER", "Bad %1!999999999f! and %9!d!",
     nullptr, 0, nullptr},
    {RectKind::Child, 120, 0, 20, 20, 1, 0, Mouse::LeftPress, ParkingBrakeEvent, nullptr, "PARK BRAKE", nullptr,
     nullptr, 0, nullptr},
    {RectKind::Child, 140, 0, 20, 20, 1, 0, Mouse::LeftPress, 0, click_print, "PRINT", nullptr, nullptr, 0, nullptr},
    {RectKind::Child, 160, 0, 20, 20, 1, 0, Mouse::LeftPress, 0, click_reload, "RELOAD", nullptr, nullptr, 0, nullptr},
    {RectKind::Child, 180, 0, 20, 20, 1, 0, Mouse::LeftPress, 0, click_evil, "EVIL", nullptr, nullptr, 0, nullptr},
    {RectKind::EndParent, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {RectKind::EndList, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

const MouseRect popup_rects[] = {
    {RectKind::Parent, 0, 0, 50, 50, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {RectKind::Child, 30, 0, 20, 20, 1, 0, Mouse::LeftPress, 0, click_close, "close", nullptr, nullptr, 0, nullptr},
    {RectKind::Child, 0, 20, 20, 20, 1, 0, Mouse::LeftPress, 0, click_next, "NEXT", nullptr, nullptr, 0, nullptr},
    {RectKind::EndParent, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
    {RectKind::EndList, 0, 0, 0, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, 0, nullptr},
};

// Every service is logged before it is handled, so a repeated Connect still shows in the log even
// though it changes nothing.
void system_callback(GaugeHeader*, int32_t service, uint32_t) {
  log_service(0, service);
  switch (service) {
    case Service::Connect:
      if (state.connected) return;
      state.connected = true;
      if (host() != nullptr && host()->keyboard_open != nullptr) {
        // The keyboard counts as open only when keyboard_open returns zero or more. Without
        // find_window it is opened with a null window.
        state.keyboard = host()->keyboard_open(host()->find_window ? host()->find_window("FS98MAIN") : nullptr, 0) >= 0;
      }
      break;
    case Service::BeforeUpdate: {
      ++state.frames;
      // state.keyboard is true only after host()->keyboard_open succeeded at Connect.
      if (state.keyboard && host()->keyboard_read(state.keys) >= 0) {
        const bool down = (state.keys[57] & 0x80) != 0;
        // Counts rising edges of bit 0x80 of key 57, so a key held over many frames counts once.
        if (down && !state.space_was_down) ++state.spaces;
        state.space_was_down = down;
      }
      break;
    }
    case Service::Disconnect: {
      const std::string path = sim_path("Gauges/Fixture.ini");
      if (std::FILE* f = std::fopen(path.c_str(), "w")) {
        // Leaves the final switch, counter and frame count on disk, for example switch=1,
        // counter=3. The keyboard is closed only after the file is written.
        std::fprintf(f, "[FIXTURE]\nswitch=%d\ncounter=%d\nframes=%d\nstate=disconnected\n", state.switch_on ? 1 : 0,
                     state.counter, state.frames);
        std::fclose(f);
      }
      if (host() != nullptr && host()->keyboard_close != nullptr) host()->keyboard_close();
      break;
    }
    default:
      break;
  }
}

void panel_callback(GaugeHeader* g, int32_t service, uint32_t) {
  log_service(1, service);
  // The hidden light shows while the switch is on.
  if (service == Service::BeforeUpdate) {
    if (state.switch_on) {
      // Re-evaluated on every BeforeUpdate, so the light follows the switch from the next frame.
      g->elements[5].image_flags &= ~ImageHidden;
    } else {
      g->elements[5].image_flags |= ImageHidden;
    }
  }
}

// The pop-up only logs its services.
void popup_callback(GaugeHeader*, int32_t service, uint32_t) { log_service(2, service); }

// The system gauge has no elements, no rects and a 1 × 0 size. Only its callback does any work.
GaugeHeader gauge_system = {GaugeHeaderVersion, "System_Simulator", nullptr, 0, 1, 0, 0, nullptr, system_callback};
GaugeHeader gauge_panel = {GaugeHeaderVersion, "Test Panel",  panel_elements, 8, 200, 200, 100,
                           panel_rects,        panel_callback};
GaugeHeader gauge_popup = {
    GaugeHeaderVersion, "Test Popup",  popup_elements, static_cast<int32_t>(std::size(popup_elements)), 50, 50, 50,
    popup_rects,        popup_callback};

void module_init() {}
void module_deinit() {}
}  // namespace

extern "C" {
// The list order gives indices 0, 1 and 2, which agree with the indices each callback passes to
// log_service. The nullptr ends the list.
KORVALE_EXPORT GaugeTable Linkage = {
    ModuleId, module_init, module_deinit, 0, 0, LinkageVersion, {&gauge_system, &gauge_panel, &gauge_popup, nullptr}};

// The service log, for the tests: gauge index * 100 + service id, in order.
KORVALE_EXPORT const int* fixture_service_log(int* count) {
  *count = service_log_count;
  // Hands out the static array itself. The count written through the pointer is at most 512.
  return service_log;
}
}

#endif  // KORVALE_FIXTURE_MODULE
