// The inside of the scenario runner: the verb table's row type, the checks a
// step gets when the script is read, and the runner state its run functions
// share. Only the scenario files include it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host.h"
#include "scenario.h"

using Words = std::vector<std::string>;

// ---- Reading numbers and names ----------------------------------------------------
// A finite number, or a hexadecimal integer (0x10022).
bool script_number(const std::string& s, double& out);
bool is_comparison(const std::string& s);
// a OP b; with a tolerance >= 0 equality is |a - b| <= tolerance.
bool compare(double a, const std::string& op, double b, double tolerance = -1.0);
std::string fmt(double v);
std::string lower(std::string s);

constexpr double MaxCoordinate = 100000.0;       // pixels
constexpr double MinEventValue = -2147483648.0;  // a 32-bit value, signed or not
constexpr double MaxEventValue = 4294967295.0;

// The checks shared by parsing (names must exist, numbers in range) and
// running; each says what is wrong in `error`.
struct Checker {
  Sim& sim;
  std::string script_dir;  // where files a script copies are taken from
  std::string error;

  PlacedGauge* gauge(const std::string& name);
  // An area by name, or coordinates (rect null, point set).
  bool area(PlacedGauge& g, const std::string& name, const MouseRect*& rect, PixPoint& point);
  const ElementDef* element(PlacedGauge& g, const std::string& name);
  PanelWindow* window(const std::string& name);
  bool token(const std::string& name, int32_t& id);
  bool event(const std::string& name, uint32_t& id);
  bool num(const std::string& s, double& v);
  bool num_in(const std::string& s, double& v, double lo, double hi);
  bool comparison(const std::string& op);
  // An optional "within TOLERANCE" at word `at` (the end of the words, or two more).
  bool tolerance(const Words& w, size_t at);
  // A world point by name (find_point) or "LAT,LON" in decimal degrees.
  bool point(const std::string& name, GeoPoint& out);
  // A path in the simulator folder a script names (see sim_folder_path).
  bool folder_path(const std::string& path, std::string& full);
  // A cockpit sound by id or by a part of its file name: one of the list of
  // cockpit sounds (<data>/sound/sound_list.txt) or of the sound files in the
  // folder's Sound/Korvale/. Without a list to check against, any is taken.
  bool sound(const std::string& word);

  struct KnownSound {
    long id;           // -1 for a file of the folder that is not on the list
    std::string name;  // the file name without ".wav"
  };
  std::vector<KnownSound> sounds{};
  bool sounds_read = false;
};

// The state of a running script.
struct Runner {
  Sim& sim;
  const Scenario& scenario;
  size_t event_mark = 0;  // what happened since the last action step
  size_t sound_mark = 0;
  size_t launch_mark = 0;
  std::string failure;      // the last failure, "FILE:LINE: why"
  ScenarioResult result{};  // every check that held or failed

  bool fail(const Step& s, const std::string& why);
  void pass(const Step& s, const std::string& found);
};

// ---- The verb table -----------------------------------------------------------------
// Parse time: the step's names exist and its numbers are in range.
using CheckFn = bool (*)(Checker& c, const Words& w);
// Actions: carry the step out; false after runner.fail.
using RunFn = bool (*)(Runner& r, const Step& s);
// Expectations: whether it holds now (reads only, runs no frames); false with
// what was expected and found in `why`; `found` is what the timeline shows.
using HoldsFn = bool (*)(Runner& r, const Words& w, std::string& why, std::string& found);

namespace VerbFlag {
constexpr unsigned Action = 1;         // resets "since the last action step", a step line in the timeline
constexpr unsigned AfterTeardown = 2;  // may follow 'teardown' (touches no gauge)
}  // namespace VerbFlag

struct Verb {
  const char* name;   // one or more words: "click", "expect element", "expect no event"
  int min_args;       // words after the name
  int max_args;       // -1: any number
  const char* usage;  // the words after the name, as the help shows them
  CheckFn check;      // null: the arity is all there is to check
  RunFn run;          // an action
  HoldsFn holds;      // an expectation
  unsigned flags;
};

// The row whose name the words start with (the longest such name), and how
// many words that name takes; null when none.
const Verb* find_verb(const Words& w, size_t& name_words);
// Finds the verb and checks the arity and the step's own check; false with
// c.error set.
bool check_words(Checker& c, const Words& w, const Verb*& verb);

// ---- Actions (scenario_actions.cpp) -----------------------------------------------------
bool check_gauge_area(Checker& c, const Words& w);
bool check_release(Checker& c, const Words& w);
bool check_hold(Checker& c, const Words& w);
bool check_drag(Checker& c, const Words& w);
bool check_key(Checker& c, const Words& w);
bool check_send(Checker& c, const Words& w);
bool check_set(Checker& c, const Words& w);
bool check_unpin(Checker& c, const Words& w);
bool check_count(Checker& c, const Words& w);
bool check_wait(Checker& c, const Words& w);
bool check_slew(Checker& c, const Words& w);
bool check_clock(Checker& c, const Words& w);
bool check_place(Checker& c, const Words& w);
bool check_window(Checker& c, const Words& w);
bool check_write(Checker& c, const Words& w);
bool check_remove(Checker& c, const Words& w);
bool check_copy(Checker& c, const Words& w);

bool run_click(Runner& r, const Step& s);
bool run_press(Runner& r, const Step& s);
bool run_release(Runner& r, const Step& s);
bool run_hold(Runner& r, const Step& s);
bool run_drag(Runner& r, const Step& s);
bool run_hover(Runner& r, const Step& s);
bool run_key(Runner& r, const Step& s);
bool run_set(Runner& r, const Step& s);
bool run_pin(Runner& r, const Step& s);
bool run_unpin(Runner& r, const Step& s);
bool run_send(Runner& r, const Step& s);
bool run_seconds(Runner& r, const Step& s);
bool run_frames(Runner& r, const Step& s);
bool run_wait(Runner& r, const Step& s);
bool run_pause(Runner& r, const Step& s);
bool run_resume(Runner& r, const Step& s);
bool run_slew(Runner& r, const Step& s);
bool run_clock(Runner& r, const Step& s);
bool run_place(Runner& r, const Step& s);
bool run_open(Runner& r, const Step& s);
bool run_close(Runner& r, const Step& s);
bool run_toggle(Runner& r, const Step& s);
bool run_write(Runner& r, const Step& s);
bool run_remove(Runner& r, const Step& s);
bool run_copy(Runner& r, const Step& s);
bool run_say(Runner& r, const Step& s);
bool run_teardown(Runner& r, const Step& s);
bool run_restart(Runner& r, const Step& s);

// ---- Expectations (scenario_expect.cpp) ------------------------------------------------
bool check_element(Checker& c, const Words& w);
bool check_light(Checker& c, const Words& w);
bool check_text(Checker& c, const Words& w);
bool check_tooltip(Checker& c, const Words& w);
bool check_expect_window(Checker& c, const Words& w);
bool check_no_sound(Checker& c, const Words& w);
bool check_sound(Checker& c, const Words& w);
bool check_token(Checker& c, const Words& w);
bool check_event(Checker& c, const Words& w);
bool check_no_event(Checker& c, const Words& w);
bool check_file(Checker& c, const Words& w);
bool check_near(Checker& c, const Words& w);

bool holds_element(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_light(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_text(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_tooltip(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_window(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_sound(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_token(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_event(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_no_event(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_no_sound(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_launch(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_no_launch(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_file(Runner& r, const Words& w, std::string& why, std::string& found);
bool holds_near(Runner& r, const Words& w, std::string& why, std::string& found);

// Whether the expectation in `w` (starting with "expect") holds now.
bool expectation_holds(Runner& r, const Words& w, std::string& why, std::string& found);
