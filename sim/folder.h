// The simulator folder, laid out like the real simulator's: Gauges/,
// Sound/Korvale/, SimObjects/Airplanes/QX Korvale/ (Aircraft.cfg,
// Language/), and a documents folder holding "Flight Simulator X Files".
// Created on first run from data/; files already there are kept.
#pragma once

#include <string>

struct SimFolder {
  std::string root;       // the simulator folder
  std::string documents;  // the user's documents folder
};

// $KORVALE_SIM_FOLDER, else $XDG_DATA_HOME/korvale-sim, else
// $HOME/.local/share/korvale-sim, else ./korvale-sim-folder.
std::string default_sim_folder();

// Creates what is missing under `root` (default_sim_folder() when empty),
// copying the shipped files from `data_dir`. On failure says why.
bool prepare_sim_folder(const std::string& root, const std::string& data_dir, SimFolder& out, std::string& error);

// Maps a path the module gives (".\SimObjects\...\dept_plan.txt", with
// backslashes, relative to the simulator folder, or absolute) to a local
// path. Returns "" for a path that would leave the simulator and documents
// folders ("..").
std::string resolve_sim_path(const SimFolder& f, const std::string& path);

// A path a scenario script names in the simulator folder: relative to it,
// backslashes mapped as in resolve_sim_path, no ".." part, and no part that
// exists as a link leading out of the folder. Gives the local path in
// `full`; false with why otherwise.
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

bool read_text_file(const std::string& path, std::string& out);

// The value of a key in an INI-style text ([section] key=value; sections and
// keys without regard to case, blanks trimmed); "" when missing.
std::string profile_value(const std::string& text, const std::string& section, const std::string& key);
