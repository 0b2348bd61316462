// The binary boundary between the gauge module and the simulator that loads it.
//
// The module exports two symbols: `ImportTable`, whose panels entry the host
// fills with a pointer to its PanelServices before it calls any gauge, and
// `Linkage`, the gauge table; a third, `ControlGuide`, is optional (below). Everything the host and the module exchange
// is described here as plain, standard-layout records, so a host written against this header (the substitute simulator,
// or an adapter onto a real panel system) needs nothing else from the module.
#pragma once

#include <cstdint>

// Service ids the host passes to a gauge callback.
namespace Service {
constexpr int32_t BeforeInitialise = 4;
constexpr int32_t BeforeUpdate = 6;  // once per simulator frame
constexpr int32_t BeforeDraw = 10;
constexpr int32_t BeforeKill = 12;
constexpr int32_t Connect = 14;
constexpr int32_t Disconnect = 15;
constexpr int32_t WindowOpened = 16;
}  // namespace Service

// What report_sound tells of a sound (PanelServices below).
namespace SoundAction {
constexpr int32_t Stop = 0;
constexpr int32_t Play = 1;
constexpr int32_t Loop = 2;
}  // namespace SoundAction

// Mouse event bits, both what a click area subscribes to and what a callback
// receives.
namespace Mouse {
constexpr uint32_t LeftPress = 0x20000000;
constexpr uint32_t LeftRelease = 0x00020000;
constexpr uint32_t RepeatHeld = 0x00200000;
constexpr uint32_t Drag = 0x00800000;
constexpr uint32_t Hover = 0x00400000;
}  // namespace Mouse

// Bit 30 of an element's image flags hides the element.
constexpr uint32_t ImageHidden = 0x40000000;

// A host-maintained simulator quantity. The reader fills `id`, asks the host
// to look it up, and reads `value` as a double.
struct TokenVar {
  int32_t id;
  void* var_ptr;
  int32_t var_type;
  double value;
  double prev_value;
};

struct PixPoint {
  int32_t x;
  int32_t y;
};

struct ElementDef;
struct MouseRect;
struct GaugeHeader;

using GaugeCallback = void (*)(GaugeHeader* gauge, int32_t service_id, uint32_t extra);
// Returns the number that selects an element's frame, needle angle (degrees)
// or offset (pixels).
using ElementCallback = double (*)(const ElementDef* element);
// Returns the text of a text line; the buffer belongs to the module and stays
// valid until the next frame.
using TextCallback = const char* (*)(const ElementDef* element);
// Point is relative to the gauge; returns non-zero when the event was taken.
using MouseCallback = int32_t (*)(const MouseRect* rect, const PixPoint* point, uint32_t mouse_flags);

enum class ElementKind : int32_t {
  Picture = 0,     // a static or frame-selected bitmap
  Light = 1,       // a legend that is lit (frame 1) or dark (frame 0)
  Needle = 2,      // value is an angle in degrees
  Slider = 3,      // value is an offset in pixels
  FrameStrip = 4,  // value selects one of `frames` pictures (switches, knobs, drums)
  Digits = 5,      // value is a number shown on a digit strip
  TextLine = 6,    // `text` gives a fixed-width display line
  Overlay = 7,     // the click-area overlay
};

struct ElementDef {
  ElementKind kind;
  const char* name;    // the legend or key the cockpit uses for it
  const char* legend;  // for lights and pictures: what it shows when lit
  int32_t x, y, w, h;  // box in the gauge's pixels
  int32_t frames;      // number of pictures of a frame strip or light
  ElementCallback value;
  TextCallback text;
  // For an element that shows a cockpit control: the control's state code
  // (41 on, 109 off, ...), so a host can tell the switch position and not
  // only the picture frame. Null for elements that show no control.
  ElementCallback code;
  const void* context;   // record the callbacks read (a control, a light)
  uint32_t image_flags;  // ImageHidden while the element is hidden
};

enum class RectKind : int32_t {
  Parent = 0,  // the gauge's own box; opens the list
  Child = 1,   // one click area
  EndParent = 2,
  TooltipText = 3,  // a tooltip for the gauge's box as a whole
  EndList = 4,
};

// One argument of a tooltip: "%1!4.1f!" is replaced by argument 1 formatted
// with "%4.1f". `numeric` (or `text` for "%1!s!") gets the token's value when
// `token` is non-zero, else 0.
struct TooltipArg {
  int32_t token;
  double (*numeric)(double token_value);
  const char* (*text)(double token_value);
};

struct MouseRect {
  RectKind kind;
  int32_t x, y, w, h;
  int32_t cursor;
  int32_t help_id;
  uint32_t event_bits;
  uint32_t key_event;  // sent by the host on a press when no callback is set
  MouseCallback callback;
  const char* name;  // the key the cockpit uses for the control
  const char* tooltip;
  const TooltipArg* tooltip_args;
  int32_t tooltip_arg_count;
  void* context;  // record the callback changes
};

struct GaugeHeader {
  uint32_t version;  // 0x320
  const char* name;
  ElementDef* elements;  // owned by the module; the module sets their image flags
  int32_t element_count;
  uint32_t default_width_mm;
  int32_t width_px;  // the gauge's own pixel box, 0 where not laid out yet
  int32_t height_px;
  const MouseRect* mouse_rects;  // ends with RectKind::EndList, or null
  GaugeCallback callback;        // null for a gauge that only draws
};

constexpr uint32_t GaugeHeaderVersion = 0x320;
constexpr uint32_t LinkageVersion = 0x900;
constexpr uint32_t ModuleId = 0x13;
constexpr int GaugeCount = 186;

struct GaugeTable {
  uint32_t module_id;
  void (*module_init)();
  void (*module_deinit)();
  uint32_t flags;
  uint32_t module_status;
  uint32_t version;
  GaugeHeader* gauges[GaugeCount + 1];  // null-terminated
};

// What the host offers the module. The first five are the panel services
// proper; the rest are the platform services that the host provides on the
// machine it runs on (keyboard, launching, folders).
struct PanelServices {
  uint32_t version;
  void (*lookup_var)(TokenVar* var);
  void (*trigger_key_event)(uint32_t event_id, uint32_t value);
  int32_t (*is_panel_window_visible_ident)(uint32_t ident);
  // Evaluates calculator code; any of the result pointers may be null.
  int32_t (*execute_calculator_code)(const char* code, double* f, int32_t* i, const char** s);

  // Keyboard device: open returns 0 or a negative error; read fills a
  // 256-byte snapshot (bit 7 set while a key is down) and returns 0 or a
  // negative error.
  int32_t (*keyboard_open)(void* window, int32_t mode);
  int32_t (*keyboard_read)(uint8_t state[256]);
  void (*keyboard_close)();
  // The simulator's main window, found by its class name "FS98MAIN".
  void* (*find_window)(const char* class_name);
  // Opens a document or starts a program; returns non-zero on success.
  int32_t (*launch)(const char* path, const char* arguments);
  // The simulator folder (where ".\Gauges\..." resolves) and the user's
  // documents folder; null or empty means the current directory.
  const char* (*simulator_folder)();
  const char* (*documents_folder)();

  // Sound hooks of the substitute host (either may be null). The module
  // reports each sound it starts, loops or stops (action 1 play, 2 loop,
  // 0 stop) so the host can show and check what the crew hears.
  void (*report_sound)(int32_t sound_id, const char* file_name, int32_t action);
  // When this returns a non-empty path, the module renders its sound mix in
  // step with the tick counter (not the wall clock) into that WAVE file
  // instead of playing it, so that a run faster than real time still yields
  // a true recording.
  const char* (*audio_recording_path)();

  // More hooks of the substitute host, offered from version 2 on (either may
  // be null). A note for the person running the simulator about something
  // the module met and went past without stopping: a file of the wrong kind
  // or size, a save it had to leave undone, no sound device.
  void (*report_note)(const char* subject, const char* text);
  // When this returns a non-empty name, the module keeps its panel state in
  // that file, named relative to the simulator folder like its own
  // ".\Gauges\Korvale.ini", instead of its own (the demo flight runs on a
  // panel-state file of its own so that the user's stays untouched).
  const char* (*panel_state_file)();

  // From version 3 on (may be null): the calendar time in seconds since
  // 1970 UTC, as the host's world sees it. The module seeds its random
  // generator from it at connect; a host without it leaves the module on the
  // machine's clock. The substitute host answers with its flight's own time,
  // so that a script runs the same every time.
  int64_t (*calendar_time)();

  // From version 4 on (may be null): the level of a reported sound changed
  // while it sounds. `volume` is its gain (1 full, 0 silent) and
  // `frequency_ratio` its pitch against the clip's own sample rate (1 as
  // recorded, 2 an octave up). Every start (play or loop) begins at 1 and 1;
  // the module calls this only when one of the two changes.
  void (*report_sound_level)(int32_t sound_id, double volume, double frequency_ratio);
};

constexpr uint32_t PanelServicesVersion = 4;
constexpr uint32_t ImportPanelsId = 0x0000000F;

struct ImportEntry {
  uint32_t id;
  const PanelServices* services;
};

struct ImportTableRecord {
  ImportEntry panels;
  ImportEntry end;
};

// ---- The control guide (optional) -----------------------------------------------
// A module may export a third symbol, `ControlGuide`, beside the gauge table:
// what the cockpit's controls mean to a person, so a host can list them
// (korvale-sim's --describe) and name readings in the timeline. A host finds
// it by name and goes without when it is not there; every entry may be null.

// One position of a control that an element shows.
struct ControlState {
  int32_t code;       // the control record's state code (41 on, 109 off, ...)
  int32_t frame;      // the frame the element draws at that code; -1 when it draws none
  const char* label;  // what a person reads at that position: "OFF", "ON", "GND START"
};

struct ControlGuideTable {
  uint32_t version;  // ControlGuideVersion
  // The positions of the control `element` of `gauge` shows, at most `max`
  // of them into `out`; returns how many the control has (0 for an element
  // that shows no control). The module works them out on copies: asking
  // changes nothing in the cockpit and sends nothing.
  int32_t (*element_states)(const GaugeHeader* gauge, const ElementDef* element, ControlState* out, int32_t max);
  // What a click on `area` does, in a line of words ("press: OFF -> ON,
  // ON -> OFF"), written into `out` (at most `size` bytes with the closing
  // zero); returns the length, 0 when the area does something of its own
  // that the guide cannot tell.
  int32_t (*click_action)(const GaugeHeader* gauge, const MouseRect* area, char* out, int32_t size);
  // The unit of the number a row of digit elements shows ("lb", "kg"); the
  // row is named by its elements' common prefix ("total" for "total_4" ..
  // "total_0"). Null when the row has no unit or is not known.
  const char* (*digit_row_unit)(const GaugeHeader* gauge, const char* row);
};

constexpr uint32_t ControlGuideVersion = 1;

#if defined(_WIN32)
#define KORVALE_EXPORT __declspec(dllexport)
#else
#define KORVALE_EXPORT __attribute__((visibility("default")))
#endif

extern "C" {
KORVALE_EXPORT extern ImportTableRecord ImportTable;
KORVALE_EXPORT extern GaugeTable Linkage;
KORVALE_EXPORT extern const ControlGuideTable ControlGuide;
}
