// The simulator folder, laid out like the real simulator's: Gauges/,
// Sound/Korvale/, SimObjects/Airplanes/QX Korvale/ (Aircraft.cfg,
// Language/), and a documents folder holding "Flight Simulator X Files".
// Created on first run from data/; files already there are kept.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct SimFolder {
  std::string root;       // the simulator folder
  std::string documents;  // the user's documents folder
  // The panel-state file the module keeps, relative to the folder, when it
  // is not the module's own "Gauges\Korvale.ini" (the demo flight's).
  std::string panel_state{};
  // What preparing the folder found and did that the person running the
  // simulator should hear of (one line each, for the timeline).
  std::vector<std::string> notes{};
};

// Text files from outside (scripts, the panel configuration, the aircraft
// configuration, flight files) are read whole only up to this size: the
// largest of them, a long script, is some hundred kilobytes.
constexpr std::size_t MaxTextFileBytes = 16u * 1024u * 1024u;

// $KORVALE_SIM_FOLDER, else $XDG_DATA_HOME/korvale-sim, else
// $HOME/.local/share/korvale-sim, else ./korvale-sim-folder.
std::string default_sim_folder();

// Creates what is missing under `root` (default_sim_folder() when empty),
// copying the shipped files from `data_dir`. On failure says why. Puts back
// a panel-state file that an interrupted demo of an earlier version left
// aside, and notes files of the wrong kind or size where the simulator reads
// its own (the aircraft configuration).
bool prepare_sim_folder(const std::string& root, const std::string& data_dir, SimFolder& out, std::string& error);

// Maps a path the module gives (".\SimObjects\...\dept_plan.txt", with
// backslashes, relative to the simulator folder, or absolute) to a local
// path. Returns "" for a path that would leave the simulator and documents
// folders ("..").
std::string resolve_sim_path(const SimFolder& f, const std::string& path);

// A path a scenario script names in the simulator folder: relative to it,
// backslashes mapped as in resolve_sim_path, no ".." part, and no part that
// exists as a link leading out of the folder. Gives the local path in
// `full`; false with why otherwise. "Gauges\Korvale.ini", the cockpit's
// panel-state file, names the file the module keeps it in now (the run's
// own, see use_fresh_panel_state).
bool sim_folder_path(const SimFolder& f, const std::string& path, std::string& full, std::string& why);

// What a launch request asks for.
enum class LaunchKind {
  OpenDocument,  // a text file for the desktop viewer
  ReloadFlight,  // the simulator program with a flight file
  Refused,       // anything else
};
struct LaunchRequest {
  LaunchKind kind = LaunchKind::Refused;
  std::string file;  // the resolved document or flight file
  std::string why;   // for a refused launch
};
LaunchRequest classify_launch(const SimFolder& f, const std::string& program, const std::string& arguments);

// Opens a file with the desktop viewer (xdg-open), without a shell: the file
// name goes to the program as one argument. Does not wait for it: returns the
// viewer's process id (> 0), or 0 with why in `error`.
int open_with_viewer(const std::string& file, std::string& error);
// Collects viewers that have finished (never blocks).
void reap_viewers();

// Reads a whole text file from outside. Only a regular file of at most
// MaxTextFileBytes is read; a named pipe, a device or a folder in its place is
// never opened for reading (a pipe would wait for a writer forever). False,
// with `out` empty and in `why` a few words ("is a folder, not a file"),
// when it is not read.
bool read_text_file(const std::string& path, std::string& out, std::string& why);
bool read_text_file(const std::string& path, std::string& out);

// A scenario run starts from a cold cockpit whatever switches the folder's
// own panel-state file holds, so the same script gives the same result on
// every run: the module keeps its panel state in a file of the run's own,
// "Gauges/<file_name>" ("Korvale script.ini"; the demo's "Korvale demo.ini"),
// removed first. The user's "Gauges/Korvale.ini" is never moved or changed.
void use_fresh_panel_state(SimFolder& f, const std::string& file_name);
constexpr const char* ScriptPanelStateName = "Korvale script.ini";
constexpr const char* DemoPanelStateName = "Korvale demo.ini";
// The panel-state file the module reads and writes now, as a path in the
// folder ("Gauges/Korvale.ini" when the module keeps its own).
std::string panel_state_path(const SimFolder& f);
// A description reads the user's switches from a copy of their panel-state
// file, "Gauges/Korvale describe.ini", so the user's own file is never written
// by it; drop_describe_panel_state removes the copy afterwards.
void use_describe_panel_state(SimFolder& f);
void drop_describe_panel_state(const SimFolder& f);

// The value of a key in an INI-style text ([section] key=value; sections and
// keys without regard to case, blanks trimmed); "" when missing.
std::string profile_value(const std::string& text, const std::string& section, const std::string& key);
