// The services the module calls: the PanelServices record the host fills in
// before any gauge runs, and the key-event path they share with the mouse.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "folder.h"
#include "host.h"
#include "host/ids.h"
#include "host_internal.h"
#include "recording.h"

namespace {
// Formats the id as uppercase hex and puts the event's name in front when event_name knows it; an
// unnamed 0x10022 gives just "0x10022". Sixteen bytes hold "0x", eight hex digits and the
// terminator.
std::string event_label(uint32_t id) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%X", id);
  const char* name = event_name(id);
  return name != nullptr ? std::string(name) + " (" + hex + ")" : std::string(hex);
}

void svc_lookup_var(TokenVar* var) {
  if (var == nullptr) return;
  // The old value is kept before the refresh so a gauge can compare the two; with no active sim
  // the new value is 0.
  var->prev_value = var->value;
  var->value = active_sim != nullptr ? aircraft_token(active_sim->aircraft, var->id) : 0.0;
}

}  // namespace

// Every event goes into sim.events before anything else, so later checks see it even when no
// timeline line is printed. Window events are carried out here; any other id goes to the aircraft,
// and its return value says whether the event had any effect.
void record_event(Sim& sim, uint32_t id, uint32_t value) {
  sim.events.push_back({sim.clock.host_time, sim.clock.frames, id, value});
  const auto key = std::make_pair(id, value);
  // The test comes before the insert, so the first send in a frame does not match itself, but a
  // second identical send in the same frame counts as repeated.
  const bool repeated = sim.events_last_frame.count(key) != 0 || sim.events_this_frame.count(key) != 0;
  sim.events_this_frame.insert(key);
  const bool window_event =
      id == Event::PanelWindowOpen || id == Event::PanelWindowClose || id == Event::PanelWindowToggle;
  bool handled = true;
  if (id == Event::PanelWindowOpen) {
    sim_open_window(sim, value);
  } else if (id == Event::PanelWindowClose) {
    sim_close_window(sim, value);
  } else if (id == Event::PanelWindowToggle) {
    if (sim_window_shown(sim, value)) {
      sim_close_window(sim, value);
    } else {
      sim_open_window(sim, value);
    }
  } else {
    handled = aircraft_event(sim.aircraft, id, value);
  }
  // The same command with the same value, sent again and again (every
  // frame or every second), is shown once a minute; a command whose value
  // keeps changing (a lever the autothrottle moves) once every 5 seconds.
  if (repeated || window_event) return;
  const double now = sim.clock.host_time;
  const auto last = sim.events_printed.find(key);
  // Per id and value: printed at t=10, the same pair at t=50 is skipped and at t=70 is printed. A
  // pair skipped here does not add to held_back.
  if (last != sim.events_printed.end() && now - last->second < 60.0) return;
  EventRate& rate = sim.event_rate[id];
  // Per id: after a line at t=0, other values at t=1, 2 and 3 raise held_back to 3, and a value at
  // t=6 prints with "(3 other values since the last line)".
  if (now - rate.last < 5.0) {
    ++rate.held_back;
    return;
  }
  // Printed as signed 32-bit, so 0xFFFFFFFF shows as -1.
  std::string detail = std::to_string(static_cast<int32_t>(value));
  if (!handled) detail += " (no effect in the simulator)";
  if (rate.held_back > 0) detail += " (" + std::to_string(rate.held_back) + " other values since the last line)";
  rate.last = now;
  rate.held_back = 0;
  sim.events_printed[key] = now;
  timeline_add(sim.timeline, now, "event", event_label(id), detail);
}

namespace {
void svc_trigger(uint32_t id, uint32_t value) {
  if (active_sim != nullptr) record_event(*active_sim, id, value);
}

int32_t svc_visible(uint32_t ident) { return active_sim != nullptr && sim_window_shown(*active_sim, ident) ? 1 : 0; }

// The outputs are zeroed first so the caller never reads old values. Only code that asks for the
// aircraft title, with or without the space, returns 1, and the string points into
// active_sim->title.
int32_t svc_calculator(const char* code, double* f, int32_t* i, const char** s) {
  if (f != nullptr) *f = 0.0;
  if (i != nullptr) *i = 0;
  if (s != nullptr) *s = "";
  if (active_sim == nullptr || code == nullptr) return 0;
  if (std::strstr(code, "(A:TITLE,string)") != nullptr || std::strstr(code, "(A:TITLE, string)") != nullptr) {
    if (s != nullptr) *s = active_sim->title.c_str();
    return 1;
  }
  return 0;
}

int32_t svc_keyboard_open(void*, int32_t) {
  if (active_sim == nullptr) return -1;
  active_sim->keyboard_open = true;
  return 0;
}

// Needs svc_keyboard_open first, and after svc_keyboard_close it returns -1 again; the read copies
// all 256 key bytes.
int32_t svc_keyboard_read(uint8_t state[256]) {
  if (active_sim == nullptr || !active_sim->keyboard_open || state == nullptr) return -1;
  std::memcpy(state, active_sim->keys.data(), 256);
  return 0;
}

void svc_keyboard_close() {
  if (active_sim != nullptr) active_sim->keyboard_open = false;
}

void* svc_find_window(const char* class_name) {
  // Only the class name "FS98MAIN" gets an answer, and that answer is the Sim itself used as a
  // handle.
  if (active_sim == nullptr || class_name == nullptr || std::strcmp(class_name, "FS98MAIN") != 0) return nullptr;
  return active_sim;
}

// Every launch is added to sim.launches and the timeline, whatever its outcome. A document counts
// as launched even when --open-documents is off. A reload succeeds only when the flight file can
// be read. A refused launch returns 0.
int32_t svc_launch(const char* path, const char* arguments) {
  if (active_sim == nullptr) return 0;
  Sim& sim = *active_sim;
  const std::string program = path != nullptr ? path : "";
  const std::string args = arguments != nullptr ? arguments : "";
  const LaunchRequest req = classify_launch(sim.folder, program, args);
  std::string outcome;
  int32_t ok = 0;
  switch (req.kind) {
    case LaunchKind::OpenDocument:
      if (sim.config.open_documents) {
        std::string error;
        ok = open_with_viewer(req.file, error) > 0 ? 1 : 0;
        outcome = ok ? "opened " + req.file + " in the desktop viewer" : error;
      } else {
        ok = 1;
        outcome = "document " + req.file + " (not opened; --open-documents opens it)";
      }
      break;
    case LaunchKind::ReloadFlight: {
      std::string text;
      if (!read_text_file(req.file, text)) {
        outcome = "cannot read the flight file " + req.file;
        break;
      }
      ok = 1;
      outcome = "reload from " + req.file;
      break;
    }
    case LaunchKind::Refused:
      outcome = "refused: " + req.why;
      break;
  }
  sim.launches.push_back({sim.clock.host_time, program, args, outcome});
  timeline_add(sim.timeline, sim.clock.host_time, "launch", program + (args.empty() ? "" : " " + args), outcome);
  // The reload comes after the launch is recorded, so the launch line appears before whatever the
  // reload adds.
  if (ok && req.kind == LaunchKind::ReloadFlight) sim_reload_flight(sim, req.file);
  return ok;
}

const char* svc_simulator_folder() { return active_sim != nullptr ? active_sim->folder.root.c_str() : ""; }
const char* svc_documents_folder() { return active_sim != nullptr ? active_sim->folder.documents.c_str() : ""; }

// The length of the file the module plays for a sound ("Sound\\Korvale\\...",
// named from the simulator folder), read once per sound; 0 when unknown.
double sound_file_seconds(Sim& sim, int32_t id, const std::string& file) {
  // A miss is cached as 0 as well, so a file whose length is unknown is not read again.
  const auto known = sim.sound_seconds.find(id);
  if (known != sim.sound_seconds.end()) return known->second;
  std::string path = file;
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.rfind("./", 0) == 0) path.erase(0, 2);
  double seconds = 0.0;
  // Backslashes become slashes and a leading "./" is dropped. Absolute paths and paths with ".."
  // stay at 0, so only files under the folder root are read. For example, "Sound\\Korvale\\x.wav"
  // is read as root + "/Sound/Korvale/x.wav".
  if (!path.empty() && path.front() != '/' && path.find("..") == std::string::npos)
    seconds = recording_seconds(sim.folder.root + "/" + path);
  sim.sound_seconds[id] = seconds > 0.0 ? seconds : 0.0;
  return sim.sound_seconds[id];
}

void svc_report_sound(int32_t id, const char* file, int32_t action) {
  if (active_sim == nullptr) return;
  Sim& sim = *active_sim;
  const std::string name = file != nullptr ? file : "";
  sim.sounds.push_back({sim.clock.host_time, id, name, action});
  // Stop takes the id out of the playing set; any other action puts it in.
  if (action == SoundAction::Stop) {
    sim.sounds_playing.erase(id);
  } else {
    sim.sounds_playing.insert(id);
  }
  // Cleared on every report, so a Stop or a Loop drops an earlier end time; only Play with a known
  // length sets a new one.
  sim.sound_ends.erase(id);
  if (action == SoundAction::Play) {
    const double seconds = sound_file_seconds(sim, id, name);
    if (seconds > 0.0) sim.sound_ends[id] = Sim::SoundEnd{sim.clock.host_time + seconds, name};
  }
  if (action == SoundAction::Play || action == SoundAction::Loop) {
    // A start: a fresh voice at full volume and its own pitch.
    SoundLevel& level = sim.sound_levels[id];
    level.volume = 1.0;
    level.frequency_ratio = 1.0;
    level.report = 0;
    level.file = name;
  }
  timeline_add(sim.timeline, sim.clock.host_time, "sound", (name.empty() ? "sound" : name) + " #" + std::to_string(id),
               sound_action_name(action));
}

// A sounding sound's new volume (gain) and pitch (ratio to the clip's own
// rate). Kept as the sound's latest level; the timeline tells it only with
// --verbose (a fading wind changes it every frame). A value that is no level
// (not a number, a negative gain, a pitch at or below zero) is a note and
// changes nothing.
void svc_report_sound_level(int32_t id, double volume, double frequency_ratio) {
  if (active_sim == nullptr) return;
  Sim& sim = *active_sim;
  if (!std::isfinite(volume) || !std::isfinite(frequency_ratio) || volume < 0.0 || frequency_ratio <= 0.0) {
    char text[128];
    std::snprintf(text, sizeof text, "sound #%d: level ignored (volume %g, pitch %g)", id, volume, frequency_ratio);
    timeline_add(sim.timeline, sim.clock.host_time, "note", "sound", text);
    return;
  }
  SoundLevel& level = sim.sound_levels[id];
  // The gain is capped at 1 but the pitch is not; the rising report counter lets a later level
  // report be told apart from an earlier one, and a fresh start sets it back to 0.
  level.volume = std::min(volume, 1.0);
  level.frequency_ratio = frequency_ratio;
  level.report = ++sim.sound_level_reports;
  if (sim.config.verbose) {
    char text[96];
    std::snprintf(text, sizeof text, "volume %.3f, pitch %.2f", level.volume, level.frequency_ratio);
    timeline_add(sim.timeline, sim.clock.host_time, "sound",
                 (level.file.empty() ? "sound" : level.file) + " #" + std::to_string(id), text);
  }
}

const char* svc_audio_recording_path() { return active_sim != nullptr ? active_sim->recording_wave.c_str() : ""; }

void svc_report_note(const char* subject, const char* text) {
  // A null subject or null text is written as an empty string.
  if (active_sim != nullptr)
    timeline_add(active_sim->timeline, active_sim->clock.host_time, "note", subject ? subject : "", text ? text : "");
}

// The flight's own calendar time: the start the script or --start gave plus
// the simulated time, so a script draws the same random numbers every run.
int64_t svc_calendar_time() {
  if (active_sim == nullptr) return 0;
  const Clock& c = active_sim->clock;
  // Each part is truncated on its own: start 1000, sim_time 12.7 and offset 3600.9 give 1000 + 12
  // + 3600 = 4612.
  return c.start_epoch + static_cast<int64_t>(c.sim_time) + static_cast<int64_t>(active_sim->aircraft.clock_offset_s);
}
const char* svc_panel_state_file() { return active_sim != nullptr ? active_sim->folder.panel_state.c_str() : ""; }

}  // namespace

const char* sound_action_name(int32_t action) {
  // Any action other than Play or Loop is named "stop".
  return action == SoundAction::Play ? "play" : action == SoundAction::Loop ? "loop" : "stop";
}

void fill_services(PanelServices& s) {
  // The record is reset first, so every field not set below keeps its value-initialised default.
  s = PanelServices{};
  s.version = PanelServicesVersion;
  s.lookup_var = svc_lookup_var;
  s.trigger_key_event = svc_trigger;
  s.is_panel_window_visible_ident = svc_visible;
  s.execute_calculator_code = svc_calculator;
  s.keyboard_open = svc_keyboard_open;
  s.keyboard_read = svc_keyboard_read;
  s.keyboard_close = svc_keyboard_close;
  s.find_window = svc_find_window;
  s.launch = svc_launch;
  s.simulator_folder = svc_simulator_folder;
  s.documents_folder = svc_documents_folder;
  s.report_sound = svc_report_sound;
  s.audio_recording_path = svc_audio_recording_path;
  s.report_note = svc_report_note;
  s.panel_state_file = svc_panel_state_file;
  s.calendar_time = svc_calendar_time;
  s.report_sound_level = svc_report_sound_level;
}
