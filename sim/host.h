// The substitute simulator's host: loads the gauge module through its two
// exported tables, fills every PanelServices field, keeps the clocks, the
// panel windows and the aircraft, calls the gauge services in host order and
// dispatches mouse and keyboard input. Everything is a plain record driven by
// free functions, so tests can run a whole simulator in-process.
//
// The module's services carry no context, so one Sim at a time is the active
// host (the one sim_start attached); sim_stop detaches it.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "aircraft.h"
#include "folder.h"
#include "host/panel_abi.h"
#include "module_loader.h"
#include "panel.h"
#include "timeline.h"
#include "world.h"

struct SimConfig {
  std::string module_path;        // empty: the build's Korvale.gau
  std::string panel_path;         // empty: <data>/panel.cfg
  std::string folder;             // empty: default_sim_folder()
  std::string data_dir;           // empty: the build's data/ folder
  std::string world_path;         // empty: <data>/world/world.txt
  int frames_per_tick = 1;        // simulator frames per 1/18 s tick
  bool realtime = false;          // pace frames to the wall clock
  bool open_documents = false;    // let launch requests open the desktop viewer
  bool private_copy = false;      // load a private copy of the module (fresh state per load)
  bool verbose = false;           // also report needles, digits and sliders
  bool summaries = true;          // a flight summary line every simulated minute
  std::string audio_recording;    // when set, the module's sound mix is recorded into this file
                                  // (WAVE, or FLAC for a name ending in .flac)
  bool sound_pack = false;        // make the sound pack in the folder when it is missing (the command line's default)
  std::string sound_pack_script;  // empty: <data>/sound/make_sound_pack.sh
  // Start of the flight, UTC, and the local clock's offset.
  int year = 2026, month = 6, day = 15, hour = 8, minute = 0;
  int utc_offset_hours = 2;
};

// A UTC date and time of day, to the minute.
struct UtcTime {
  int year = 2026, month = 6, day = 15, hour = 8, minute = 0;
};
// Reads "YYYY-MM-DDTHH:MM" (a trailing "Z" allowed); false with why for
// text of another shape or a date or time that does not exist
// (2026-02-31, 25:00). Years 1970 to 2100.
bool parse_utc_time(const std::string& text, UtcTime& out, std::string& why);
// UTC seconds since 1970 of that time.
int64_t utc_epoch(const UtcTime& t);

struct Clock {
  int64_t frames = 0;
  int64_t ticks = 0;       // token 1
  double host_time = 0.0;  // seconds since start, always running
  double sim_time = 0.0;   // token 604, stands still while paused or slewing
  int64_t sim_frames = 0;  // frames that advanced the simulation time
  bool paused = false;
  bool slew = false;
  int64_t start_epoch = 0;  // UTC seconds of the flight's start
};

struct SentEvent {
  double t;
  int64_t frame;
  uint32_t id;
  uint32_t value;
};

struct SoundReport {
  double t;
  int32_t id;
  std::string file;
  int32_t action;  // a SoundAction: 1 play, 2 loop, 0 stop
};

// "play", "loop" or "stop": a report's action as the timeline and the web page name it.
const char* sound_action_name(int32_t action);

// A sound's level as the module last reported it (hosts of version 4 on):
// every start is full volume at the clip's own pitch.
struct SoundLevel {
  double volume = 1.0;           // the gain, 1 full, 0 silent
  double frequency_ratio = 1.0;  // the pitch against the clip's own sample rate
  uint64_t report = 0;           // the level report that set it (Sim::sound_level_reports); 0 a start
  std::string file;              // the file of its last start, for the timeline
};

struct LaunchRecord {
  double t;
  std::string program;
  std::string arguments;
  std::string outcome;
};

// How often one key event has been shown in the timeline.
struct EventRate {
  double last = -1e9;  // host time of its last line
  int held_back = 0;   // values not shown since
};

struct MouseHold {
  bool active = false;
  PlacedGauge* gauge = nullptr;
  const MouseRect* rect = nullptr;
  PixPoint point{0, 0};
  int64_t next_repeat_tick = 0;
};

constexpr int64_t RepeatIntervalTicks = 2;  // while a button is held: 9 repeats a second

struct Sim {
  SimConfig config;
  LoadedModule module;
  PanelServices services{};
  SimFolder folder;
  Clock clock;
  Aircraft aircraft;
  World world;  // the region the aircraft flies in, read once at open
  Panel panel;
  Timeline timeline;

  std::vector<SentEvent> events;     // every key event, in order
  std::vector<SoundReport> sounds;   // every sound report, in order
  std::set<int32_t> sounds_playing;  // ids whose last report was play or loop
  // One-shot sounds under way: when each ends (its file's length after the
  // play) and its name, so the timeline says when it stops by itself.
  struct SoundEnd {
    double t = 0.0;
    std::string name;
  };
  std::map<int32_t, SoundEnd> sound_ends;
  std::map<int32_t, double> sound_seconds;     // each played file's length, read once; <= 0 unknown
  std::map<int32_t, SoundLevel> sound_levels;  // each started sound's latest level
  uint64_t sound_level_reports = 0;            // level reports so far
  std::vector<LaunchRecord> launches;
  std::array<uint8_t, 256> keys{};
  std::array<int64_t, 256> key_release_tick{};
  bool keyboard_open = false;
  MouseHold hold;
  std::vector<uint32_t> pending_opens;  // windows whose gauges get services at the next frame
  std::set<std::pair<uint32_t, uint32_t>> events_this_frame, events_last_frame;
  std::map<std::pair<uint32_t, uint32_t>, double> events_printed;  // host time last shown
  std::map<uint32_t, EventRate> event_rate;
  std::string module_copy;              // private copy removed at close
  int flight = 1;                       // 1, then one more at every restart
  std::string recording;                // this flight's audio recording ("" when none)
  std::string recording_wave;           // the WAVE the module renders it into
  std::vector<std::string> recordings;  // every flight's recording, in order
  std::string title = "QX Korvale MD-81";
  // Lights that changed in this frame, held back until the frame is drawn:
  // a power blank (ten or more lights dark at once, lit again soon after) is
  // one timeline line, not one per light.
  std::vector<TimelineEntry> frame_lights;
  struct PowerBlank {
    bool pending = false;
    double start = 0.0;  // when the lights went dark
    int lights = 0;
  } blank;
  double next_summary = 60.0;
  std::string last_summary;
  bool started = false;
  bool stopped = false;
  // korvale-sim --serve: the web cockpit's work after every frame, and the
  // flight flying on when its script ends (the person at the page takes over).
  std::function<void(Sim&)> after_frame{};
  bool fly_on_after_script = false;
};

// Prepares the folder, loads the module, the panel configuration and the
// world, and puts the aircraft at its start (the world's demo gate); nothing
// of the module runs yet. On failure says why in one line (a malformed world
// file "FILE:LINE: what is wrong").
bool sim_open(Sim& sim, const SimConfig& config, std::string& error);
// Attaches the services and shows the windows visible at start
// (System_Simulator first: services 4 and 14, then 16).
void sim_start(Sim& sim);
// One simulator frame.
void sim_frame(Sim& sim);
void sim_run_frames(Sim& sim, int64_t frames);
void sim_run_seconds(Sim& sim, double seconds);
// Teardown: service 12 to every loaded gauge, 15 to System_Simulator last.
void sim_stop(Sim& sim);
// Stops if needed and unloads the module.
void sim_close(Sim& sim);
// A new flight: the panel is torn down (the module writes its state), the
// module is unloaded and a fresh private copy loaded, so every static of the
// module starts anew; the panel configuration is placed again on the new
// module's gauges and started as at the beginning. The aircraft, the clocks,
// the folder and the logs carry on. A recording goes on in a file of its own
// per flight ("demo.flac", then "demo-flight2.flac"). False with why when the
// module cannot be loaded again (the simulator is then stopped).
bool sim_restart(Sim& sim, std::string& error);

// The cockpit's sound files, when the folder lacks any of them: runs the
// sound-pack recipe (no shell: an argument list), its output in
// Sound/Korvale/make_sound_pack.log, and says in the timeline what it did.
// A failure leaves the cockpit silent and is one timeline line, never fatal.
// Returns the number of sound files still missing afterwards (-1 when the
// list of sounds cannot be read).
int sim_prepare_sound_pack(Sim& sim);

// The simulator's UTC clocks (tokens 3..9) read this time from now on; the
// simulation time and the tick counter run on undisturbed.
void sim_set_utc(Sim& sim, const UtcTime& t);

// A key event sent to the simulator as the module or a click would send it
// (window events open and close windows, the rest go to the aircraft).
void sim_send_event(Sim& sim, uint32_t id, uint32_t value);

// Panel windows, as the window key events do.
bool sim_window_shown(const Sim& sim, uint32_t ident);
void sim_open_window(Sim& sim, uint32_t ident);
void sim_close_window(Sim& sim, uint32_t ident);

// Mouse input on a placed gauge at a gauge-relative point. The area is found
// by the point unless `rect` is given. False (with why) when the gauge's
// window is not shown or nothing there takes the event.
bool sim_mouse(Sim& sim, PlacedGauge& gauge, const MouseRect* rect, PixPoint point, uint32_t flags, std::string& error);
// Starts and ends a held press (repeats go out while it lasts).
bool sim_press(Sim& sim, PlacedGauge& gauge, const MouseRect* rect, PixPoint point, std::string& error);
bool sim_release(Sim& sim, std::string& error);
// A click at window coordinates: the gauge under the point, then its area.
bool sim_click_window(Sim& sim, uint32_t ident, int32_t x, int32_t y, std::string& error);

// The tooltip a click area shows now.
std::string sim_tooltip(Sim& sim, const MouseRect& rect);

// Keyboard: the key (DirectInput scan code) is down for `ticks` ticks.
void sim_key(Sim& sim, int scan_code, int64_t ticks = 3);
int scan_code_by_name(const std::string& name);  // -1 when unknown

// What an element shows now (its callbacks are called).
struct ElementReading {
  bool shown = true;
  double value = 0.0;
  std::string text;
  ElementKind kind = ElementKind::Picture;
  bool has_code = false;  // the element shows a cockpit control
  double code = 0.0;      // that control's state code (41 on, 109 off, ...)
};
bool sim_read_element(Sim& sim, const std::string& gauge, const std::string& element, ElementReading& out,
                      std::string& error);
// A reading as the timeline shows it: "on", "frame 1 code 41", "\"TEXT\"".
std::string describe_reading(const ElementReading& r);

// Tokens through the host's store.
double sim_token(const Sim& sim, int32_t id);
void sim_set_token(Sim& sim, int32_t id, double value);

// The simulated aircraft reloaded from a flight file (what a launch of the
// simulator with a flight file does).
void sim_reload_flight(Sim& sim, const std::string& file);
