// An in-memory host for the module: tokens that tests set, key events
// recorded in order, panel windows tracked, a tick counter the test advances
// and a keyboard the test presses. install_test_host() puts it into the
// module's ImportTable.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "host/panel_abi.h"

struct KeyEvent {
  uint32_t id;
  uint32_t value;
};

// One sound the module reported: started (1), looped (2) or stopped (0).
struct ReportedSound {
  int32_t id;
  std::string file;
  int32_t action;
  double tick;  // the tick counter when it was reported
};

// One change of a sounding sound's level the module reported.
struct ReportedLevel {
  int32_t id;
  double volume;
  double frequency_ratio;
};

struct TestHost {
  std::map<int32_t, double> tokens;
  std::vector<KeyEvent> events;
  std::set<uint32_t> windows;  // idents of shown windows
  std::array<uint8_t, 256> keys{};
  int32_t keyboard_open_error = 0;  // what keyboard_open answers
  int32_t keyboard_read_error = 0;  // what keyboard_read answers
  int keyboard_opens = 0;
  bool keyboard_is_open = false;
  std::string simulator_folder;
  std::string documents_folder;
  std::vector<std::pair<std::string, std::string>> launches;
  std::vector<ReportedSound> sounds;  // in the order reported
  std::vector<ReportedLevel> levels;  // in the order reported
  std::string recording_path;         // non-empty: the module records its mix here
  // The module's notes (subject and text), in the order noted.
  std::vector<std::pair<std::string, std::string>> notes;
  // Non-empty: the module keeps its panel state in this file instead of its own.
  std::string panel_state_file;
  PanelServices services{};
};

// The one test host; install_test_host() resets it and attaches it.
TestHost& test_host();
void install_test_host();
void uninstall_test_host();

// Number of recorded events with this id (and value, when given).
int count_events(uint32_t id);
int count_events(uint32_t id, uint32_t value);

// Number of reported sounds with this id and action.
int count_sounds(int32_t id, int32_t action);
