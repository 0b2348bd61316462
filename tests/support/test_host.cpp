/*
 * Implements the module's host services as free functions over one static TestHost.
 * install_test_host resets that host, points each PanelServices entry at these functions and hands
 * the table to the module's ImportTable. From then on, module calls read the tokens a test has set
 * and append events, sounds, levels, launches and notes to the host, in call order. The count
 * helpers tally those records for the test's assertions.
 */
#include "support/test_host.h"

#include <filesystem>

#include "host/ids.h"
#include "platform/notes.h"

namespace {
// The only host; test_host() hands it out and install_test_host() overwrites it whole, so nothing
// survives from one test to the next.
TestHost the_host;

// Moves the old value into prev_value before reading, so the module can tell whether a token
// changed between reads; an id no test has set reads as 0.
void lookup_var(TokenVar* var) {
  var->prev_value = var->value;
  auto it = the_host.tokens.find(var->id);
  var->value = it == the_host.tokens.end() ? 0.0 : it->second;
}

// Every event is recorded, including window events, which also update the set of shown windows
// that window_visible answers from.
void trigger_key_event(uint32_t id, uint32_t value) {
  the_host.events.push_back({id, value});
  if (id == Event::PanelWindowOpen) the_host.windows.insert(value);
  if (id == Event::PanelWindowClose) the_host.windows.erase(value);
  // erase returns 0 when the ident is absent, so one toggle shows a hidden window and hides a
  // shown one.
  if (id == Event::PanelWindowToggle) {
    if (!the_host.windows.erase(value)) the_host.windows.insert(value);
  }
}

int32_t window_visible(uint32_t ident) { return the_host.windows.count(ident) ? 1 : 0; }

// Answers success with zero, 0 and an empty string, writing each output only when its pointer is
// non-null.
int32_t calculator(const char*, double* f, int32_t* i, const char** s) {
  if (f) *f = 0;
  if (i) *i = 0;
  if (s) *s = "";
  return 1;
}

// Counts every attempt, and the keyboard counts as open only when the error a test set is
// non-negative; that same error is the answer.
int32_t keyboard_open(void*, int32_t) {
  ++the_host.keyboard_opens;
  the_host.keyboard_is_open = the_host.keyboard_open_error >= 0;
  return the_host.keyboard_open_error;
}

// A negative read error is returned before copying, leaving the caller's state untouched.
int32_t keyboard_read(uint8_t state[256]) {
  if (the_host.keyboard_read_error < 0) return the_host.keyboard_read_error;
  for (int i = 0; i < 256; ++i) state[i] = the_host.keys[static_cast<size_t>(i)];
  return 0;
}

void keyboard_close() { the_host.keyboard_is_open = false; }

// The host's own address serves only as a non-null window handle.
void* find_window(const char*) { return &the_host; }

// Null arguments are kept as empty strings so a test can compare them.
int32_t launch(const char* path, const char* args) {
  the_host.launches.emplace_back(path ? path : "", args ? args : "");
  return 1;
}

const char* simulator_folder() { return the_host.simulator_folder.c_str(); }
const char* documents_folder() { return the_host.documents_folder.c_str(); }

// Each sound is stamped with the tick counter at the moment it is reported, 0 before any tick was
// set.
void report_sound(int32_t id, const char* file, int32_t action) {
  auto it = the_host.tokens.find(Token::TickCount);
  the_host.sounds.push_back({id, file ? file : "", action, it == the_host.tokens.end() ? 0.0 : it->second});
}

void report_sound_level(int32_t id, double volume, double frequency_ratio) {
  the_host.levels.push_back({id, volume, frequency_ratio});
}

const char* audio_recording_path() { return the_host.recording_path.c_str(); }

void report_note(const char* subject, const char* text) {
  the_host.notes.emplace_back(subject ? subject : "", text ? text : "");
}

const char* panel_state_file() { return the_host.panel_state_file.c_str(); }
}  // namespace

TestHost& test_host() { return the_host; }

void install_test_host() {
  // Resetting first also clears the services table, so every entry is assigned afresh below.
  the_host = TestHost{};
  // A simulator folder that does not exist, so that a test which makes no
  // folder of its own never writes the cockpit's files into the current
  // directory (an empty folder means the current directory to the module).
  the_host.simulator_folder = (std::filesystem::temp_directory_path() / "korvale-test-host-no-folder").string();
  PanelServices& s = the_host.services;
  s.version = PanelServicesVersion;
  s.lookup_var = lookup_var;
  s.trigger_key_event = trigger_key_event;
  s.is_panel_window_visible_ident = window_visible;
  s.execute_calculator_code = calculator;
  s.keyboard_open = keyboard_open;
  s.keyboard_read = keyboard_read;
  s.keyboard_close = keyboard_close;
  s.find_window = find_window;
  s.launch = launch;
  s.simulator_folder = simulator_folder;
  s.documents_folder = documents_folder;
  s.report_sound = report_sound;
  s.audio_recording_path = audio_recording_path;
  s.report_note = report_note;
  s.panel_state_file = panel_state_file;
  s.report_sound_level = report_sound_level;
  forget_notes();  // a fresh host stands for a fresh load of the module
  // Room for a long run of reports, so a frame's own allocations stay
  // countable.
  the_host.sounds.reserve(4096);
  the_host.levels.reserve(4096);
  // Done last, once the table is complete; the pointer leads into the static host and stays valid
  // until uninstall_test_host clears it.
  ImportTable.panels.services = &s;
}

void uninstall_test_host() { ImportTable.panels.services = nullptr; }

// Counts a linear pass over all recorded events, so repeated sends of one event each count.
int count_events(uint32_t id) {
  int n = 0;
  for (const KeyEvent& e : the_host.events) n += e.id == id ? 1 : 0;
  return n;
}

int count_events(uint32_t id, uint32_t value) {
  int n = 0;
  for (const KeyEvent& e : the_host.events) n += (e.id == id && e.value == value) ? 1 : 0;
  return n;
}

int count_sounds(int32_t id, int32_t action) {
  int n = 0;
  for (const ReportedSound& r : the_host.sounds) n += (r.id == id && r.action == action) ? 1 : 0;
  return n;
}
